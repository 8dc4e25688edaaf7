#pragma once
// CheatsScreen: the persistent panel of development builds whose button opens the cheat menu.
#include "ui_kit/screens/GuiController.h"

class CheatsScreen : public GuiController {};
