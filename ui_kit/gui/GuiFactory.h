#pragma once
// GuiFactory: makes the GUI objects of the GUI manager and its modal blocker as copies of the
// templates of the GUI pool, the pool registered under the name "GuiPool" (the same pool as
// MPool::GUIPool()), looked up once when the factory is made.
//
// Decisions:
// - A class's template is named after the last '.'-segment of the class's registered full name
//   (a screen registered as "Vornek.Corvale.Gui.LobbyScreen" uses "LobbyScreen"; the kit's own
//   classes have no namespace, so their template is their name). The blocker is the class Modal,
//   so its template is "Modal".
// - A copy comes active from the pool, under the pool's own object.
// - A missing template (or no live pool of that name) writes "No such gui in GuiPool: {0}" with
//   the class's full name through VxLog's format-error call and raises GuiTemplateError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/SceneObject.h"
#include "platform/pool/SpawnPool.h"

// A GUI object that could not be made: its template is missing, or lacks the class's component.
class GuiTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GuiFactory {
public:
    GuiFactory();
    virtual ~GuiFactory() = default;

    template <class T>
    platform::Ref<platform::SceneObject> CreateGuiObject() {
        return CreateGuiObject(typeid(T));
    }
    virtual platform::Ref<platform::SceneObject> CreateGuiObject(std::type_index guiType);
    virtual platform::Ref<platform::SceneObject> CreateModalObject();

    // Reports a missing template exactly as the creation would, without making anything.
    void RequireTemplate(std::type_index guiType);

    // The pool found at construction, or null when there was none or it has gone.
    platform::SpawnPool* Pool() const;
    // "Vornek.Corvale.Gui.LobbyScreen" -> "LobbyScreen".
    static std::string TemplateName(std::string_view fullName);

private:
    bool HasTemplate(const std::string& templateName);
    [[noreturn]] static void Missing(const std::string& fullName);

    platform::Ref<platform::SpawnPool> _spawnPool;
};
