#pragma once
// MGui: the application's manager of GUIs (the stack of shown GUIs, the six display modes, the
// modal blocker, the back key and the screen fades). To be completed with the manager itself.
#include "architecture/Manager.h"
#include "ui_kit/gui/IGuiManager.h"

class MGui : public Manager<MGui>, public IGuiManager {};
