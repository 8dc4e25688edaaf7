#include "ui_kit/UiKitTypes.h"

void RegisterUiKitPoolTypes() {}
