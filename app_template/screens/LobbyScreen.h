#pragma once
// LobbyScreen: the lobby: the play button that starts a round and the DNA bar of the region progress.
#include "ui_kit/screens/GuiController.h"

class LobbyScreen : public GuiController {};
