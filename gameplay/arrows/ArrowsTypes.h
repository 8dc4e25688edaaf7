#pragma once
// Registration of the arrows folder: the danger arrows CArrowPoints and their system ESArrows.
// Idempotent.
void RegisterArrowsTypes();
