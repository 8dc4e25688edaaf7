/*
 * Builds the small scene that the GUI manager tests run in and turns its state into lists of text
 * that are easy to compare. Build makes the pools, the canvas and the managers in that order,
 * because the managers are wired to the other two, and then steps one frame; Start does this with
 * the default templates and empties the log and the journal. The other helpers read the stack, the
 * children, the log and the journal that FollowEvents fills.
 */
#include "tests/ui_kit/gui/GuiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "ui_kit/gui/Modal.h"

using namespace platform;

namespace guitests {

// One list for the whole process, so lines outlive a test until TakeJournal or Start empties it.
Lines& Journal() {
    static Lines journal;
    return journal;
}

Lines TakeJournal() {
    return std::exchange(Journal(), {});
}

void RegisterGuiTestTypes() {
    // A static initialiser runs once per process, so repeated calls do not register the types
    // again.
    static const bool done = [] {
        RegisterType<TopPanel, GuiController>("TopPanel");
        RegisterType<CheatsPanel, GuiController>("CheatsPanel");
        RegisterType<LobbyScreen, GuiController>("Vornek.Corvale.Gui.LobbyScreen");
        RegisterType<SpecialLobby, LobbyScreen>("Vornek.Corvale.Gui.SpecialLobby");
        RegisterType<GameScreen, GuiController>("GameScreen");
        RegisterType<IRated>("IRated");
        RegisterType<RateUsDialog, GuiController, IRated>("RateUsDialog");
        RegisterType<OtherDialog, GuiController>("OtherDialog");
        RegisterType<FadeScreen, GuiController>("FadeScreen");
        RegisterType<FadeDialog, GuiController>("FadeDialog");
        // NoTemplate has no entry in DefaultTemplates, and the template of Hollow carries no
        // controller.
        RegisterType<NoTemplate, GuiController>("Vornek.Corvale.Gui.NoTemplate");
        RegisterType<Hollow, GuiController>("Hollow");
        RegisterType<TestConfig, Manager<>>("TestConfig");
        RegisterType<TestMGui, MGui>("TestMGui");
        return true;
    }();
    (void)done;
}

namespace {

Ref<Prefab> Parse(const std::string& name, const std::string& text) {
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(text, name + ".prefab.json", error);
    // ASSERT_ macros need a void function, so the failure is only recorded and the caller gets the
    // null prefab.
    if (!prefab) ADD_FAILURE() << error;
    return prefab;
}

}  // namespace

Ref<Prefab> GuiTemplate(const std::string& name, const std::string& component, bool active) {
    std::string components = R"({"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                 "sizeDelta": [-40, -40]},
                                {"type": "Platform.UI.CanvasGroup"})";
    // An empty name leaves the controller out. Reference 1 is the id of the template's single
    // object, so the controller is given the CanvasGroup beside it.
    if (!component.empty())
        components += R"(, {"type": ")" + component +
                      R"(", "m_CanvasGroup": {"ref": 1, "component": "Platform.UI.CanvasGroup"}})";
    return Parse(name, R"({"objects": [{"id": 1, "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                           R"(, "components": [)" + components + "]}]}");
}

std::vector<Ref<Prefab>> GuiTest::DefaultTemplates() {
    std::vector<Ref<Prefab>> templates;
    for (const char* name :
         {"TopPanel", "CheatsPanel", "GameScreen", "RateUsDialog", "OtherDialog", "FadeScreen", "FadeDialog"})
        templates.push_back(GuiTemplate(name, name));
    templates.push_back(GuiTemplate("LobbyScreen", "Vornek.Corvale.Gui.LobbyScreen"));
    templates.push_back(GuiTemplate("SpecialLobby", "Vornek.Corvale.Gui.SpecialLobby"));
    templates.push_back(GuiTemplate("Hollow", ""));
    // The button calls OnClicked on the Modal component of its own object, which comes after it in
    // the list.
    templates.push_back(Parse("Modal", R"({"objects": [{"id": 1, "name": "Modal", "components": [
        {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Platform.UI.Image"},
        {"type": "Platform.UI.Button",
         "onClick": {"persistentCalls": [{"target": {"ref": 1, "component": "Modal"}, "method": "OnClicked"}]}},
        {"type": "Modal"}]}]})"));
    return templates;
}

GuiTest::GuiTest() = default;

GuiTest::~GuiTest() {
    // This body runs before the members are destroyed, so the engine shuts down while the host and
    // the scene references still exist.
    host.engine().Shutdown();
}

void GuiTest::Build(std::vector<Ref<Prefab>> templates, bool withFadeCover, const std::function<void()>& beforeStart) {
    guiPoolObject = SceneObject::Create("GuiPool");
    guiPoolObject->SetActive(false);
    guiPool = guiPoolObject->AddComponent<SpawnPool>();
    guiPool->poolName = "GuiPool";
    guiPool->templates = std::move(templates);
    guiPoolObject->SetActive(true);
    mainPoolObject = SceneObject::Create("MainPool");
    auto* mainPool = mainPoolObject->AddComponent<SpawnPool>();

    canvasObject = SceneObject::Create("StaticCanvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(kBaseOrder);
    canvasObject->AddComponent<ui::CanvasScaler>();
    canvasObject->AddComponent<ui::CanvasGroup>();
    staticCanvas = canvasObject->AddComponent<StaticCanvas>();
    if (withFadeCover) {
        Ref<SceneObject> fade = SceneObject::Create("Fade");
        fade->transform().SetParent(&canvasObject->transform(), false);
        fade->AddComponent<ui::RectTransform>();
        fadeCover = fade->AddComponent<ui::CanvasGroup>();
        // Starts invisible and lets clicks through, so the cover has no effect until it is faded
        // in.
        fadeCover->SetAlpha(0);
        fadeCover->SetBlocksRaycasts(false);
        staticCanvas->fadeCanvasGroup = fadeCover;
    }
    canvasObject->SetActive(true);

    managers = SceneObject::Create("Managers");
    managers->SetActive(false);
    auto* pool = managers->AddComponent<MPool>();
    pool->_spawnPool = mainPool;
    pool->_guiPool = guiPool;
    config = managers->AddComponent<TestConfig>();
    gui = managers->AddComponent<TestMGui>();
    gui->_config = config;
    gui->_staticCanvas = staticCanvas;
    // The managers are wired but still inactive here, so a test can change them before they start.
    // Calling an empty std::function would throw, hence the check.
    if (beforeStart) beforeStart();
    managers->SetActive(true);
    host.Step();
}

void GuiTest::Start() {
    Build(DefaultTemplates());
    // The log is taken only if the assertion fails. A failed ASSERT_ leaves just this function,
    // not the test that called it.
    ASSERT_TRUE(Managers::Resolve<MGui>()) << ::testing::PrintToString(TakeLog());
    host.log().Clear();
    Journal().clear();
}

Lines GuiTest::TakeLog() {
    Lines lines;
    for (auto& e : host.log().Entries()) lines.push_back(std::string(ToString(e.type)) + ": " + e.text);
    host.log().Clear();
    return lines;
}

std::string GuiTest::NameOf(const GuiControllerBase* controller) {
    // typeid gives the dynamic type, so a SpecialLobby is not reported as a LobbyScreen.
    return controller ? GuiFactory::TemplateName(TypeRegistry::NameOf(typeid(*controller))) : "none";
}

Lines GuiTest::Stack() const {
    Lines lines;
    for (GuiControllerBase* c : gui->StackControllers())
        lines.push_back(NameOf(c) + ":" + DisplayModeName(c->GetDisplayMode()));
    return lines;
}

Lines GuiTest::Children() const {
    Lines names;
    for (Transform* child : Root().children()) {
        std::string name = child->ownerOrNull()->name();
        // Cuts from the suffix to the end: "GameScreen (Clone)" becomes "GameScreen".
        if (auto at = name.find(" (Clone)"); at != std::string::npos) name.erase(at);
        names.push_back(name);
    }
    return names;
}

SceneObject* GuiTest::Blocker() const {
    // The blocker is found by its Modal component, not by its name; the first one in child order
    // wins.
    for (Transform* child : Root().children())
        if (child->ownerOrNull()->GetComponent<Modal>()) return child->ownerOrNull();
    return nullptr;
}

void GuiTest::FollowEvents() {
    // Needs gui, which Build sets, and Start empties the journal, so call this after Start. A null
    // top is written as "top none".
    gui->AddTopChanged(IGuiManager::TopChangedHandler(
        "GuiTest", "Top", [](GuiControllerBase* top) { Journal().push_back("top " + NameOf(top)); }));
    gui->AddOnGuiStackChanged(
        IGuiManager::StackChangedHandler("GuiTest", "Stack", [](GuiControllerBase* controller, bool added) {
            Journal().push_back((added ? "added " : "removed ") + NameOf(controller));
        }));
}

int GuiTest::OrderOf(const GuiControllerBase& controller) {
    ui::Canvas* canvas = controller.OwnCanvas();
    // -1 means that the controller has no canvas of its own.
    return canvas ? canvas->sortingOrder() : -1;
}

bool GuiTest::LayerEnabled(const GuiControllerBase& controller) {
    ui::Canvas* canvas = controller.OwnCanvas();
    return canvas && canvas->enabled();
}

}  // namespace guitests
