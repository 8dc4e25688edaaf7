/*
 * Turns a class known only at run time into a controller test that holds its own copy of the type,
 * so it can outlive the call.
 */
#include "ui_kit/screens/IGuiManager.h"

#include "platform/core/TypeRegistry.h"
#include "ui_kit/screens/GuiControllerBase.h"

IGuiManager::ClassTest IGuiManager::IsA(std::type_index type) {
    return [type](GuiControllerBase& controller) {
        return platform::TypeRegistry::IsAssignable(typeid(controller), type);
    };
}
