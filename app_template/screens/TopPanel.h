#pragma once
// TopPanel: the persistent top panel: level, money and restart.
#include "ui_kit/screens/GuiController.h"

class TopPanel : public GuiController {};
