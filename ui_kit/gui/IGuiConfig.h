#pragma once
// IGuiConfig: what the GUI manager needs of the application's configuration manager. That manager
// belongs to the layer above the kit, so the kit knows it only through this interface; the GUI
// manager's editor-set `_config` names a manager component that implements it. ShowUI shows (true)
// or hides (false) everything on the static canvas.
#include "platform/rx/ReactiveProperty.h"

class IGuiConfig {
public:
    virtual ~IGuiConfig() = default;

    virtual platform::rx::ReadOnlyReactiveProperty<bool>& ShowUI() = 0;
};
