#include "ui_kit/UiKitTypes.h"

void RegisterUiKitEffectTypes() {}
