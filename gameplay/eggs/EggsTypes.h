#pragma once
// Registration of the eggs folder: the region egg CEgg with its system ESEgg and the finish egg
// CEggForFinish with ESEggForFinish (both created automatically). Idempotent.
void RegisterEggsTypes();
