#pragma once
// Registration of the outline folder: the outline hint COutlineData and its system ESOutlineControl.
// Idempotent.
void RegisterOutlineTypes();
