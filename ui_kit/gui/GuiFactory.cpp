/*
 * Turns a registered class into a live copy of its pool template: the type registry gives the full
 * name, its last segment picks the template, and the pool spawns it. The advance check and the
 * creation use the same name rule and the same failure path, so a missing template is reported
 * alike by both.
 */
#include "ui_kit/gui/GuiFactory.h"

#include "platform/core/TypeRegistry.h"
#include "platform/pool/PoolManager.h"
#include "ui_kit/gui/Modal.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

GuiFactory::GuiFactory() : _spawnPool(PoolManager::Pools().TryGet("GuiPool")) {}

SpawnPool* GuiFactory::Pool() const {
    return _spawnPool ? _spawnPool.get() : nullptr;
}

std::string GuiFactory::TemplateName(std::string_view fullName) {
    const size_t dot = fullName.find_last_of('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

bool GuiFactory::HasTemplate(const std::string& templateName) {
    SpawnPool* pool = Pool();
    return pool && pool->HasTemplate(templateName);
}

void GuiFactory::Missing(const std::string& fullName) {
    const std::string message = "No such gui in GuiPool: " + fullName;
    VxLog::LogErrorFormat(message);
    throw GuiTemplateError(message);
}

void GuiFactory::RequireTemplate(std::type_index guiType) {
    const std::string fullName = TypeRegistry::NameOf(guiType);
    if (!HasTemplate(TemplateName(fullName))) Missing(fullName);
}

Ref<SceneObject> GuiFactory::CreateGuiObject(std::type_index guiType) {
    const std::string fullName = TypeRegistry::NameOf(guiType);
    const std::string templateName = TemplateName(fullName);
    // Pool() is dereferenced only after HasTemplate has found it non-null. A spawn that yields
    // nothing is reported like a missing template.
    Ref<SceneObject> copy = HasTemplate(templateName) ? Pool()->Spawn(templateName) : Ref<SceneObject>();
    if (!copy) Missing(fullName);
    return copy;
}

Ref<SceneObject> GuiFactory::CreateModalObject() {
    return CreateGuiObject(typeid(Modal));
}
