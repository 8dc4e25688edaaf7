#pragma once
// GameScreen: the in-round screen: the round's DNA bar, the bonus-level text and the steering tutorial.
#include "ui_kit/screens/GuiController.h"

class GameScreen : public GuiController {};
