// Tabs: selection rules, disabled tabs and their effect, callbacks bound by method name, and a
// row of tabs stored as a template.
#include "ui_kit/widgets/DialogTabsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Shader.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/effects/GuiEffect.h"
#include "ui_kit/widgets/ActionEntry.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Records the calls that reach it, in order. The fixture registers its methods by name, which is
// how an ActionEntry finds them.
class TabCalls : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnFirst() { calls.push_back("first"); }
    void OnSecond() { calls.push_back("second"); }
    void OnThird() { calls.push_back("third"); }
};

// Has no methods registered under its own type, so a name that resolves on it must have been found
// through the base type.
class SpecialTabCalls final : public TabCalls {};

// Handles to the parts of one tab that the tests inspect. The raw pointers are to components of
// scene objects and are valid as long as those objects live.
struct TabParts {
    DialogTab* tab;
    Ref<SceneObject> selectedView, deselectedView;
    ui::Image* deselectedImage;
    ui::Text* deselectedText;
};

class DialogTabsTest : public ::testing::Test {
protected:
    // Declared first so that it runs first: the members below create components of these types,
    // and the names must be known by then.
    bool registered_ = [] {
        RegisterUiKitTypes();
        RegisterType<TabCalls, Behaviour>("Tests.TabCalls")
            .Method("OnFirst", &TabCalls::OnFirst)
            .Method("OnSecond", &TabCalls::OnSecond)
            .Method("OnThird", &TabCalls::OnThird);
        RegisterType<SpecialTabCalls, TabCalls>("Tests.SpecialTabCalls");
        return true;
    }();
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<Material> desaturate = [] {
        Ref<Material> m = New<Material>(Shader::Find("UI"));
        m->SetName("Desaturate");
        return m;
    }();
    TabCalls* calls = SceneObject::Create("Calls")->AddComponent<TabCalls>();

    // The effect needs its material before a tab is disabled, because that is what the greyed
    // images are given.
    DialogTabsTest() { SceneObject::Create("GuiEffect")->AddComponent<GuiEffect>()->desaturateMaterial = desaturate; }

    // Builds a tab with its button on the same object and its two looks as children. The label
    // lies one level below the deselected look, so a test on its colour shows that the grey
    // reaches nested children too.
    TabParts MakeTab(SceneObject& row, const std::string& id) {
        Ref<SceneObject> o = MakeRect(row, id.c_str(), {0, 0, 50, 20});
        auto* tab = o->AddComponent<DialogTab>();
        tab->_id = id;
        tab->_button = Ref<ui::Button>(o->AddComponent<ui::Button>());
        TabParts parts{tab, MakeRect(*o, "Selected", {0, 0, 50, 20}), MakeRect(*o, "Deselected", {0, 0, 50, 20}),
                       nullptr, nullptr};
        parts.deselectedImage = parts.deselectedView->AddComponent<ui::Image>();
        parts.deselectedImage->SetColor(Color(0, 0, 1, 1));
        Ref<SceneObject> label = MakeRect(*parts.deselectedView, "Label", {0, 0, 50, 20});
        parts.deselectedText = label->AddComponent<ui::Text>();
        parts.deselectedText->SetColor(Color(1, 1, 1, 1));
        tab->_selectedView = parts.selectedView;
        tab->_deselectedView = parts.deselectedView;
        return parts;
    }

    // A manager made on an inactive object, so that its entries are in place when it is created.
    DialogTabsManager* MakeManager(std::vector<TabParts>& tabs, const std::vector<ActionEntry>& callbacks) {
        Ref<SceneObject> row = MakeRect(*canvas, "Tabs", {0, 0, 200, 20});
        row->SetActive(false);
        auto* manager = row->AddComponent<DialogTabsManager>();
        // One tab is made for each callback, so an index means the same in tabs, in the manager's
        // entries and in Init(). That holds if the caller passes an empty vector.
        for (size_t i = 0; i < callbacks.size(); ++i) {
            tabs.push_back(MakeTab(*row, "tab" + std::to_string(i)));
            TabCallbackEntry entry;
            entry.Tab = Ref<DialogTab>(tabs.back().tab);
            entry._callback = callbacks[i];
            manager->_tabCallbacks.push_back(entry);
        }
        row->SetActive(true);
        return manager;
    }

    // Fills in names and references without resolving them, so a wrong method name goes unnoticed
    // until the entry is bound.
    ActionEntry Entry(const char* method) {
        ActionEntry e;
        e._component = Ref<Object>(calls);
        e._method = method;
        return e;
    }

    // A tab's button can be pressed if the tab is enabled and not the selected one. Returning the
    // whole row lets one comparison cover the neighbours as well.
    static std::vector<bool> Interactable(const std::vector<TabParts>& tabs) {
        std::vector<bool> out;
        for (auto& t : tabs) out.push_back(t.tab->Button()->interactable());
        return out;
    }
    // Besides collecting the result, this checks for each tab that its two views are never both on
    // or both off.
    static std::vector<bool> SelectedLooks(const std::vector<TabParts>& tabs) {
        std::vector<bool> out;
        for (auto& t : tabs) {
            EXPECT_NE(t.selectedView->activeSelf(), t.deselectedView->activeSelf()) << "exactly one look is active";
            out.push_back(t.selectedView->activeSelf());
        }
        return out;
    }
};

TEST_F(DialogTabsTest, SelectingRunsTheCallbackOnlyWhenTheChoiceChanges) {
    std::vector<TabParts> tabs;
    DialogTabsManager* manager = MakeManager(tabs, {Entry("OnFirst"), Entry("OnSecond"), Entry("OnThird")});
    EXPECT_EQ(manager->SelectedTab(), -1);
    EXPECT_EQ(manager->Tabs(), (std::vector<Ref<DialogTab>>{Ref<DialogTab>(tabs[0].tab), Ref<DialogTab>(tabs[1].tab),
                                                            Ref<DialogTab>(tabs[2].tab)}));

    // Init selects and runs the callback as a press does, so "first" is already recorded here.
    // Pressing tab 0 again adds nothing, and tab 1 then adds "second".
    manager->Init(0);
    EXPECT_EQ(manager->SelectedTab(), 0);
    EXPECT_EQ(SelectedLooks(tabs), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Interactable(tabs), (std::vector<bool>{false, true, true}));

    manager->OnTabSelected(tabs[0].tab->sceneObject().get());
    manager->OnTabSelected(tabs[1].tab->sceneObject().get());
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"first", "second"})) << "reselecting runs nothing";
    EXPECT_EQ(SelectedLooks(tabs), (std::vector<bool>{false, true, false}));

    // Disabled before the choice is cleared, to show that clearing it does not make the buttons of
    // disabled tabs pressable again.
    tabs[2].tab->SetTabEnabled(false);
    Ref<SceneObject> stranger = MakeRect(*canvas, "Stranger", {0, 0, 1, 1});
    // An object that belongs to no tab clears the choice, so no tab is left selected and no
    // callback runs.
    manager->OnTabSelected(stranger.get());
    EXPECT_EQ(manager->SelectedTab(), -1);
    EXPECT_EQ(SelectedLooks(tabs), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Interactable(tabs), (std::vector<bool>{true, true, false})) << "only enabled tabs become interactable";
    EXPECT_EQ(calls->calls.size(), 2u);

    manager->OnTabSelected(tabs[1].tab);  // a component, not a scene object: counts as none
    EXPECT_EQ(manager->SelectedTab(), -1);
    EXPECT_EQ(calls->calls.size(), 2u);

    // Tab 2 is still disabled at this point; Init selects it all the same and runs its callback.
    manager->Init(2);
    EXPECT_EQ(calls->calls.back(), "third") << "Init clears the choice first, so the same tab runs again";
    EXPECT_EQ(manager->SelectedTab(), 2);
}

TEST_F(DialogTabsTest, DisablingATabGreysItsDeselectedLookAndEnablingTakesOnlyItsOwnEffectAway) {
    std::vector<TabParts> tabs;
    DialogTabsManager* manager = MakeManager(tabs, {Entry("OnFirst"), Entry("OnSecond")});
    manager->Init(0);
    TabParts& t = tabs[0];
    Ref<SceneObject> other = SceneObject::Create("OtherOwner");
    // A second owner greys the same view first. Effects are kept per owner, so enabling the tab
    // must lift the tab's grey and leave this one.
    GuiEffect::GrayEffect(*t.deselectedView, other);

    t.tab->SetTabEnabled(false);
    EXPECT_FALSE(t.tab->Enabled());
    EXPECT_FALSE(t.tab->Selected());
    EXPECT_EQ(SelectedLooks(tabs), (std::vector<bool>{false, false}));
    EXPECT_FALSE(t.tab->Button()->interactable());
    // With both effects on, the image has the tab's desaturating material. Once the tab's effect
    // is gone the material is none and the other owner's flat grey is what is seen.
    EXPECT_EQ(t.deselectedImage->material(), desaturate.get());
    EXPECT_EQ(t.deselectedText->color(), Color(0.25f, 0.25f, 0.25f, 1)) << "texts are darkened";
    EXPECT_EQ(manager->SelectedTab(), 0) << "the manager is not told";

    t.tab->SetTabEnabled(true);
    EXPECT_TRUE(t.tab->Button()->interactable());
    EXPECT_EQ(t.deselectedImage->color(), Color(0.5f, 0.5f, 0.5f, 1)) << "the other owner's grey remains";
    EXPECT_EQ(t.deselectedImage->material(), nullptr);
    // With the last owner gone the colours from before the first grey return: blue for the image
    // and white for the text, not a grey picked up in between.
    GuiEffect::Reset(*t.deselectedView, other);
    EXPECT_EQ(t.deselectedImage->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(t.deselectedText->color(), Color(1, 1, 1, 1));
}

TEST_F(DialogTabsTest, InitOutsideTheListLogsAndSelectsNothing) {
    std::vector<TabParts> tabs;
    DialogTabsManager* manager = MakeManager(tabs, {Entry("OnFirst"), Entry("OnSecond")});
    // Starts from a valid choice, so the -1 after a bad index shows that the old choice is dropped
    // and not kept. The call list still holds one "second" at the end, so the bad indices ran
    // nothing.
    manager->Init(1);
    for (int index : {2, -1}) {
        // The log is compared as a whole, so the message of the previous round has to go first.
        host.log().Clear();
        manager->Init(index);
        EXPECT_EQ(host.log().Texts(LogType::Error),
                  std::vector<std::string>{"<color=#adadad>DialogTabsManager on 'Tabs': tab index " +
                                           std::to_string(index) + " is out of range (2 tabs)</color>"});
        EXPECT_EQ(manager->SelectedTab(), -1);
    }
    EXPECT_EQ(calls->calls, std::vector<std::string>{"second"});

    // The index is in range here but leads to no tab, which is treated as nothing to select and
    // not as an error.
    manager->_tabCallbacks[0].Tab = none;
    host.log().Clear();
    manager->Init(0);
    EXPECT_TRUE(host.log().Entries().empty()) << "an entry without a tab is passed over";
    EXPECT_EQ(manager->SelectedTab(), -1);
}

TEST_F(DialogTabsTest, ActionEntriesBindByNameAndABadOneEndsOnlyItsOwnBinding) {
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    auto* special = holder->AddComponent<SpecialTabCalls>();
    struct Case {
        const char* name;
        Ref<Object> target, component;
        const char* method;
        bool resolves;
        std::vector<std::string> calledOnCalls, calledOnSpecial;
        std::string error;
    };
    // The component is used if there is one, otherwise the target. An entry with neither object
    // nor name counts as resolved but yields no action, while a name without an object is an
    // error.
    const std::vector<Case> cases = {
        {"the component wins over the target",
         Ref<Object>(calls),
         Ref<Object>(special),
         "OnFirst",
         true,
         {},
         {"first"},
         ""},
        {"the target alone", Ref<Object>(calls), none, "OnSecond", true, {"second"}, {}, ""},
        {"a method of a base type", none, Ref<Object>(special), "OnThird", true, {}, {"third"}, ""},
        {"a scene object has no methods",
         Ref<Object>(holder),
         none,
         "OnFirst",
         false,
         {},
         {},
         "<color=#adadad>ActionEntry: Platform.SceneObject has no method 'OnFirst'</color>"},
        {"an unknown name",
         Ref<Object>(calls),
         none,
         "OnFourth",
         false,
         {},
         {},
         "<color=#adadad>ActionEntry: Tests.TabCalls has no method 'OnFourth'</color>"},
        {"no object",
         none,
         none,
         "OnFirst",
         false,
         {},
         {},
         "<color=#adadad>ActionEntry: no object to call 'OnFirst' on</color>"},
        {"an empty entry", none, none, "", true, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->calls.clear();
        special->calls.clear();
        host.log().Clear();
        ActionEntry entry;
        entry._target = c.target;
        entry._component = c.component;
        entry._method = c.method;
        EXPECT_EQ(entry.ResolveAction(), c.resolves);
        if (entry.Action()) entry.Action()();
        // An action must exist exactly when the case expects a call, so a failed or empty entry
        // may not leave something callable behind.
        EXPECT_EQ(static_cast<bool>(entry.Action()), !c.calledOnCalls.empty() || !c.calledOnSpecial.empty());
        EXPECT_EQ(calls->calls, c.calledOnCalls);
        EXPECT_EQ(special->calls, c.calledOnSpecial);
        EXPECT_EQ(host.log().Texts(LogType::Error),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }

    // A manager with a bad entry still binds the others, and the bad tab selects without a call.
    std::vector<TabParts> tabs;
    // The manager binds its entries one by one. Tab 0 can still be selected and just runs nothing,
    // and tab 1 keeps its callback.
    DialogTabsManager* manager = MakeManager(tabs, {Entry("Missing"), Entry("OnSecond")});
    calls->calls.clear();
    manager->Init(0);
    EXPECT_EQ(manager->SelectedTab(), 0);
    manager->Init(1);
    EXPECT_EQ(calls->calls, std::vector<std::string>{"second"});
}

// A "ref" names an object by its id within the template, and "component" picks a component on it.
// The manager on object 1 refers to tabs 2 and 5, which come later in the list, so references can
// be filled in only after the objects exist. The first callback names both a target and a
// component, the second a component alone.
const char* const kTabsTemplate = R"({"objects": [
  {"id": 1, "name": "Tabs", "components": [
    {"type": "Tests.TabCalls"},
    {"type": "DialogTabsManager", "_tabCallbacks": [
      {"Tab": {"ref": 2, "component": "DialogTab"},
       "_callback": {"_target": {"ref": 1}, "_component": {"ref": 1, "component": "Tests.TabCalls"},
                     "_method": "OnFirst", "_candidates": ["OnFirst", "OnSecond"]}},
      {"Tab": {"ref": 5, "component": "DialogTab"},
       "_callback": {"_component": {"ref": 1, "component": "Tests.TabCalls"}, "_method": "OnSecond"}}]}]},
  {"id": 2, "name": "First", "parent": 1, "components": [
    {"type": "Platform.UI.Button"},
    {"type": "DialogTab", "_id": "first", "_button": {"ref": 2, "component": "Platform.UI.Button"},
     "_selectedView": {"ref": 3}, "_deselectedView": {"ref": 4}}]},
  {"id": 3, "name": "On", "parent": 2},
  {"id": 4, "name": "Off", "parent": 2},
  {"id": 5, "name": "Second", "parent": 1, "components": [
    {"type": "Platform.UI.Button"},
    {"type": "DialogTab", "_id": "second", "_button": {"ref": 5, "component": "Platform.UI.Button"},
     "_selectedView": {"ref": 6}, "_deselectedView": {"ref": 7}}]},
  {"id": 6, "name": "On", "parent": 5},
  {"id": 7, "name": "Off", "parent": 5}
]})";

TEST_F(DialogTabsTest, ARowStoredAsATemplateCallsItsOwnCopy) {
    std::string error;
    // A failed parse gives an empty reference and puts the reason in error, which the assertion
    // prints.
    Ref<Prefab> prefab = Prefab::Parse(kTabsTemplate, "Tabs.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> row = Instantiate(prefab, &canvas->transform());
    auto* manager = row->GetComponent<DialogTabsManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Tabs().size(), 2u);
    EXPECT_EQ(manager->Tabs()[1]->Id(), "second");
    EXPECT_EQ(manager->_tabCallbacks[0]._callback._candidates, (std::vector<std::string>{"OnFirst", "OnSecond"}));
    manager->Init(1);
    manager->OnTabSelected(manager->Tabs()[0]->sceneObject().get());
    // The calls arrive at the TabCalls on the instantiated row, not at the fixture's own one, so
    // the template's references were redirected to the copy. The order also shows that Init ran
    // before the press.
    EXPECT_EQ(row->GetComponent<TabCalls>()->calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(manager->Tabs()[0]->_selectedView->activeSelf());
    EXPECT_FALSE(manager->Tabs()[0]->Button()->interactable());
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace
