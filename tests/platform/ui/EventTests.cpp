// Pointer events from injected touches: buttons, drags, enter and exit, event triggers,
// colour transitions, toggles and the input field.
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/InputInjector.h"
#include "tests/support/PointerRecorder.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Image = ui::Image;
using Log = std::vector<std::string>;

// Points on quarters and eighths of the 540 x 960 screen survive the touch round trip exactly.
const Vector2 kA(135, 240);
// kB mirrors kA across the middle: 405 is three quarters of 540, so it lies in the right half at
// the same height.
const Vector2 kB(405, 240);
const Vector2 kAbove(135, 480);

// The target of calls by name.
class Counter final : public Behaviour {
public:
    // Raised by one on each call that reaches this object, so a test can count calls made through
    // a bound name.
    int hits = 0;
    void Hit() { ++hits; }
};

// googletest builds a fresh fixture for each test, so every test starts with its own host,
// injector and canvas. The members depend on their order: they are built from top to bottom and
// destroyed in reverse.
class EventTest : public ::testing::Test {
protected:
    // Declared first so that registration runs before any scene object or component exists. The
    // method name given here is what AddPersistentCall looks up later, so "Hit" must match the
    // string used in the trigger test.
    bool registered_ = [] {
        RegisterUiTypes();
        RegisterType<Counter, Behaviour>("Tests.Counter").Method("Hit", &Counter::Hit);
        return true;
    }();
    TestHost host;
    InputInjector inject;
    // Comes after host, because the canvas is a scene object; it is also released before the host
    // goes away.
    Ref<SceneObject> canvas = MakeCanvas();

    // A 270 x 480 button in the bottom-left quarter (holding kA) or bottom-right (holding kB).
    Button* MakeButton(const char* name, Vector2 corner, int* clicks) {
        // The image gives the button an area that touches can hit and the graphic that its colour
        // transitions tint. Objects made later on the same canvas lie over earlier ones.
        Image* image = MakeImage(*canvas, name, {corner.x, corner.y, 270, 480}, Color::white());
        auto* button = image->sceneObject()->AddComponent<Button>();
        // The pointer is copied into the listener, not the count, so the caller's int must stay
        // alive for as long as the button can be clicked.
        button->onClick().AddListener([clicks] { ++*clicks; });
        return button;
    }
    // One whole touch with finger 1. Each phase gets its own frame, so the press is dispatched
    // before the move, and the move before the release.
    void Tap(Vector2 down, Vector2 up) {
        inject.TouchDown(1, down);
        host.Step();
        // A tap in place skips the move and takes two frames instead of three.
        if (!(up == down)) {
            inject.TouchMove(1, up);
            host.Step();
        }
        inject.TouchUp(1, up);
        host.Step();
    }
};

TEST_F(EventTest, APressAndReleaseOverAButtonClicksOnce) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, &clicks);
    inject.TouchDown(1, kA);
    host.Step();
    EXPECT_EQ(clicks, 0) << "not on the press";
    inject.TouchUp(1, kA);
    host.Step();
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    host.StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    int left = 0, right = 0;
    MakeButton("Left", {0, 0}, &left);
    MakeButton("Right", {270, 0}, &right);
    // The press belongs to Left and the release lands on Right. A click needs both on the same
    // object, so neither count changes.
    Tap(kA, kB);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // Coming back before the release still clicks.
    inject.TouchDown(1, kA);
    host.Step();
    inject.TouchMove(1, kB);
    host.Step();
    inject.TouchMove(1, kA);
    host.Step();
    inject.TouchUp(1, kA);
    host.Step();
    // The count is exactly 1 because the first gesture added nothing; leaving the button for a
    // frame does not forfeit the press.
    EXPECT_EQ(left, 1);
}

TEST_F(EventTest, ABlockingAlphaGroupStopsClicksBeneath) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, &clicks);
    // Made after the button, so it is the first thing a touch at kA meets.
    Image* cover = MakeImage(*canvas, "Cover", {0, 0, 540, 960}, Color::clear());
    auto* group = cover->sceneObject()->AddComponent<CanvasGroup>();
    // Zero alpha hides the cover but does not take it out of hit testing; that is decided by the
    // separate blocks-raycasts flag switched off below.
    group->SetAlpha(0);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 0) << "an invisible cover that blocks";
    group->SetBlocksRaycasts(false);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 1);
}

// Three ways to silence a button are tried one at a time: its own flag, a group on an ancestor,
// and disabling the component. Each is undone before the next, so a zero count can be put down to
// one cause, and the final tap shows that nothing lingers.
TEST_F(EventTest, ANonInteractableButtonDoesNotClick) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, &clicks);
    button->SetInteractable(false);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The group sits on the canvas, not on the button, so its flag has to be inherited down the
    // hierarchy to have an effect.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 0) << "an alpha group above that is not interactable";
    group->SetInteractable(true);
    button->SetEnabled(false);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 0) << "a disabled button gets no events";
    button->SetEnabled(true);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, ColourTransitionsReachTheirTargetAfterTheFadeDuration) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, &clicks);
    Graphic* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr) << "the button's own image";
    ColorBlock colors;
    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0, 0.5f, 0, 1);
    colors.selectedColor = Color(0, 0, 0.5f, 1);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    // One step as long as the fade lets any transition started by SetColors finish, so the press
    // below begins from the plain normal colour.
    host.Step(0.2);
    EXPECT_EQ(graphic->tint(), colors.normalColor);

    inject.TouchDown(1, kA);
    host.Step(0.1);  // the press starts the fade; the next frames advance it
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    host.Step(0.1);
    // Halfway through: 0.1 of 0.2 seconds have passed, so red and blue go from 1 to 0.5 and green
    // goes from 1 towards 0.5, reaching 0.75.
    EXPECT_TRUE(graphic->tint() == Color(0.5f, 0.75f, 0.5f, 1)) << ::testing::PrintToString(graphic->tint());
    host.Step(0.1);
    EXPECT_EQ(graphic->tint(), colors.pressedColor);

    // Released: the touch leaves, the button stays selected.
    inject.TouchUp(1, kA);
    // As with the press, this frame starts the new fade, and the two steps after the state check
    // carry it through its 0.2 seconds.
    host.Step(0.1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    host.StepFrames(2, 0.1);
    EXPECT_EQ(graphic->tint(), colors.selectedColor);

    // Time scale does not slow a fade; the multiplier scales the colours.
    Time::SetTimeScale(0);
    // The disabled colour is 0.5 in each channel, alpha included, so doubling it gives the (1, 1,
    // 1, 1) expected below. The fade gets there in 0.3 seconds of steps although scaled time
    // stands still.
    colors.colorMultiplier = 2;
    button->SetColors(colors);
    button->SetInteractable(false);
    host.StepFrames(3, 0.1);
    EXPECT_EQ(graphic->tint(), Color(1, 1, 1, 1));
    // Put back so that the rest of the test runs on ordinary time again.
    Time::SetTimeScale(1);

    // Pressing elsewhere deselects it.
    button->SetInteractable(true);
    Tap(kA, kA);
    host.StepFrames(3, 0.1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    // The selected colour (0, 0, 0.5, 1) times 2. Tints are not clamped to 1, which is why alpha
    // comes out as 2.
    EXPECT_EQ(graphic->tint(), Color(0, 0, 1, 2));
    // This is (405, 480), to the right of the button's 270 units, where the canvas holds nothing
    // to press.
    Tap(kAbove + Vector2(270, 0), kAbove + Vector2(270, 0));
    host.StepFrames(3, 0.1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(graphic->tint(), Color(1, 1, 1, 1) * 2);
}

TEST_F(EventTest, PointerEventsCarryPositionsAndDeltas) {
    Log log;
    Ref<SceneObject> parent = MakeImage(*canvas, "Parent", {0, 0, 540, 960}, Color::white())->sceneObject();
    Ref<SceneObject> child = MakeImage(*parent, "Child", {0, 0, 270, 960}, Color::white())->sceneObject();
    Ref<SceneObject> sibling = MakeImage(*parent, "Sibling", {270, 0, 270, 960}, Color::white())->sceneObject();
    // The three recorders share one log, so the expectations also fix the order of events between
    // objects.
    parent->AddComponent<PointerRecorder>(&log);
    child->AddComponent<PointerRecorder>(&log);
    sibling->AddComponent<PointerRecorder>(&log);

    inject.TouchDown(1, kA);
    host.Step();
    // Enter runs from the touched object up through its ancestors, while the press goes to Child
    // alone even though Parent has a recorder too.
    EXPECT_EQ(log, (Log{"Child enter", "Parent enter", "Child down (135,240)"}));
    log.clear();

    inject.TouchMove(1, kA + Vector2(0, 120));
    host.Step();
    inject.TouchMove(1, kA + Vector2(0, 240));
    host.Step();
    // The first move passes the drag threshold, so begin and drag arrive in the same frame with
    // the same delta. The second gives just a drag, whose delta is counted from the previous
    // frame: 480 - 360 = 120.
    EXPECT_EQ(log, (Log{"Child begin drag (135,360) (0,120)", "Child drag (135,360) (0,120)",
                        "Child drag (135,480) (0,120)"}));
    log.clear();

    // A sideways move from (135, 480) to (405, 480), which crosses from Child into Sibling with a
    // delta of (270, 0).
    inject.TouchMove(1, kB + Vector2(0, 240));
    host.Step();
    EXPECT_EQ(log, (Log{"Child exit", "Sibling enter", "Child drag (405,480) (270,0)"}))
        << "the parent stays entered; the drag stays with the child";
    log.clear();

    inject.TouchUp(1, kB + Vector2(0, 240));
    host.Step();
    // The up and the end of the drag go to Child, which took the press, though the finger is over
    // Sibling. A lifted touch is over nothing, so the entered objects then exit from the innermost
    // outwards.
    EXPECT_EQ(log, (Log{"Child up (405,480)", "Child end drag (405,480)", "Sibling exit", "Parent exit"}))
        << "no click: released over another object";
}

// Item's button handles presses but not drags, so a drag that starts on it is taken by List, its
// parent. Once that drag begins the press is given up, as in a scrolling list of buttons. The
// release is still over Item, so it is the drag alone that prevents the click.
TEST_F(EventTest, ADragOnAnotherObjectThanThePressedOneCancelsTheClick) {
    Log log;
    int clicks = 0;
    Ref<SceneObject> list = MakeImage(*canvas, "List", {0, 0, 540, 960}, Color::white())->sceneObject();
    list->AddComponent<PointerRecorder>(&log);
    Image* image = MakeImage(*list, "Item", {0, 0, 270, 960}, Color::white());
    image->sceneObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    inject.TouchDown(1, kA);
    host.Step();
    // Five units is too small a move to count as a drag, so the log still holds just the enter.
    inject.TouchMove(1, kA + Vector2(0, 5));
    host.Step();
    EXPECT_EQ(log, (Log{"List enter"})) << "within the drag threshold";
    inject.TouchMove(1, kA + Vector2(0, 120));
    host.Step();
    inject.TouchUp(1, kA + Vector2(0, 120));
    host.Step();
    EXPECT_EQ(clicks, 0);
    // The delta is 115, not 120: it is taken from the last frame's position at 245, so the 5 units
    // moved below the threshold are not added in.
    EXPECT_EQ(log, (Log{"List enter", "List begin drag (135,360) (0,115)", "List drag (135,360) (0,115)",
                        "List end drag (135,360)", "List exit"}));
}

TEST_F(EventTest, EventTriggerEntriesCallMethodsByName) {
    // A plain object outside the canvas: a bound call can reach a target that receives no pointer
    // events itself.
    Ref<SceneObject> target = SceneObject::Create("Target");
    auto* counter = target->AddComponent<Counter>();
    Image* image = MakeImage(*canvas, "Trigger", {0, 0, 270, 480}, Color::white());
    auto* trigger = image->sceneObject()->AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerClick).AddPersistentCall(Ref<Object>(counter), "Hit");
    trigger->Add(EventTriggerType::PointerDown).AddPersistentCall(Ref<Object>(counter), "Hit");
    int downs = 0;
    // A code listener can share an event type with a bound call; both run on the press.
    trigger->Add(EventTriggerType::PointerDown).AddListener([&](BaseEventData& e) {
        ++downs;
        // Triggers hand over the base event type, and pointer events can be cast back to reach
        // their pointer data.
        EXPECT_NE(dynamic_cast<PointerEventData*>(&e), nullptr);
    });
    Tap(kA, kA);
    // One tap raises PointerDown and PointerClick, each bound to Hit, so the counter moves by 2
    // while the listener runs once.
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(downs, 1);

    // The method name is checked when the call is bound, so a wrong name throws here and does not
    // wait for the event.
    EXPECT_THROW(trigger->Add(EventTriggerType::PointerUp).AddPersistentCall(Ref<Object>(counter), "Missing"),
                 std::invalid_argument);
    Object::DestroyImmediate(counter);
    Tap(kA, kA);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(downs, 2) << "the other entries still run";
    // Two errors, one for the press and one for the click. The tap's release adds none, because
    // the refused binding to "Missing" left no call behind.
    EXPECT_EQ(
        host.log().Texts(LogType::Error),
        std::vector<std::string>(2, "The bound call Tests.Counter.Hit was not made: its target has been destroyed."));
}

TEST_F(EventTest, EventTriggersHearSelectionSubmitAndCancel) {
    Image* image = MakeImage(*canvas, "Trigger", {0, 0, 270, 480}, Color::white());
    auto* trigger = image->sceneObject()->AddComponent<EventTrigger>();
    Log seen;
    // Each listener keeps its own copy of the name, since the loop variables are gone by the time
    // the events fire.
    for (auto [type, name] :
         {std::pair{EventTriggerType::Select, "select"}, std::pair{EventTriggerType::Deselect, "deselect"},
          std::pair{EventTriggerType::Submit, "submit"}, std::pair{EventTriggerType::Cancel, "cancel"}})
        trigger->Add(type).AddListener([&seen, name = std::string(name)](BaseEventData&) { seen.push_back(name); });
    // Selecting from code raises the select event, with no touch involved.
    EventSystem::SetSelectedGameObject(image->sceneObject().get());
    inject.KeyDown(KeyCode::Return);
    host.Step();
    // Return is let go in the same frame in which Escape goes down; the release raises no event,
    // so the log gets one submit and one cancel.
    inject.KeyUp(KeyCode::Return);
    inject.KeyDown(KeyCode::Escape);
    host.Step();
    // Pressing on nothing selectable deselects.
    Tap(kB, kB);
    EXPECT_EQ(seen, (Log{"select", "submit", "cancel", "deselect"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(EventTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, &clicks);
    button->onClick().AddListener([] { throw std::runtime_error("broken handler"); });
    Log log;
    // The throwing listener belongs to the button's own click event, while the recorder is a
    // separate component on the same object. Its entry shows that the exception did not stop the
    // click from reaching other handlers.
    button->sceneObject()->AddComponent<PointerRecorder>(&log);
    Tap(kA, kA);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "Button click (135,240)"), log.end());
    // The exception's text is logged once, under its own log type, and does not escape from the
    // frame step.
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"broken handler"});
}

TEST_F(EventTest, ASelectedButtonClicksOnSubmit) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, &clicks);
    // Submit goes to the selected object, so the button has to be selected first; no touch is used
    // in this test.
    button->Select();
    inject.KeyDown(KeyCode::Return);
    host.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->sceneObject().get());
}

TEST_F(EventTest, TogglesFlipAndReportTheirValue) {
    Image* box = MakeImage(*canvas, "Toggle", {0, 0, 270, 480}, Color::white());
    Image* check = MakeImage(*box->sceneObject(), "Check", {0, 0, 50, 50}, Color::white());
    // The check mark is there to be seen, and must not take touches meant for the box beneath it.
    check->SetRaycastTarget(false);
    auto* toggle = box->sceneObject()->AddComponent<Toggle>();
    // Without a transition the check mark's alpha changes at once, so it can be tested with no
    // extra frames for a fade.
    toggle->SetToggleTransition(ToggleTransition::None);
    toggle->SetGraphic(Ref<Graphic>(check));
    std::vector<bool> seen;
    // The listener is called straight away with the current value, so the log starts with true
    // before any tap.
    toggle->AddValueListener([&](bool on) { seen.push_back(on); });
    EXPECT_EQ(seen, std::vector<bool>{true}) << "the current value at once";
    Tap(kA, kA);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 0);
    Tap(kA, kA);
    // The silent setter turns the toggle off without a report, and SetIsOn(false) then finds
    // nothing to change. Neither adds an entry, so the log ends with the true from the second tap.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(check->tint().a, 0);
    toggle->SetInteractable(false);
    Tap(kA, kA);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(EventTest, AnInputFieldTakesTypedTextUntilSubmitted) {
    Image* box = MakeImage(*canvas, "Field", {0, 0, 270, 480}, Color::white());
    auto* shown = MakeRect(*box->sceneObject(), "Text", {0, 0, 270, 480})->AddComponent<Text>();
    // Both texts cover the whole box, so they must let touches through for the press to land on
    // the field itself.
    shown->SetRaycastTarget(false);
    auto* hint = MakeRect(*box->sceneObject(), "Hint", {0, 0, 270, 480})->AddComponent<Text>();
    hint->SetRaycastTarget(false);
    auto* field = box->sceneObject()->AddComponent<InputField>();
    field->SetTextComponent(Ref<Text>(shown));
    field->SetPlaceholder(Ref<Graphic>(hint));
    // The limit counts characters, not bytes: each accented or Cyrillic letter below takes two
    // bytes but counts as one.
    field->SetCharacterLimit(8);
    Log edits;
    field->onValueChanged().AddListener([&](const std::string& t) { edits.push_back("changed " + t); });
    field->onEndEdit().AddListener([&](const std::string& t) { edits.push_back("end " + t); });
    field->onSubmit().AddListener([&](const std::string& t) { edits.push_back("submit " + t); });
    EXPECT_TRUE(hint->enabled());

    Tap(kA, kA);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the keyboard is asked for";
    // Both pieces arrive in the same frame and lead to a single change report, as the first entry
    // of the log below shows.
    inject.Text("h\xC3\xA9 ");
    inject.Text("\xD0\x96\xD1\x83\xD0\xBA!!!");  // Жук!!!, past the limit of 8
    host.Step();
    // "hé " is 3 characters and "Жук!!!" is 6, which makes 9, so the last exclamation mark is
    // dropped.
    EXPECT_EQ(field->text(), "h\xC3\xA9 \xD0\x96\xD1\x83\xD0\xBA!!");
    EXPECT_EQ(shown->text(), field->text());
    EXPECT_FALSE(hint->enabled());
    inject.KeyDown(KeyCode::Backspace);
    host.Step();
    for (int i = 0; i < 2; ++i) {
        // The key must be seen as released for a frame, so that each turn is a new press and not
        // one key held down.
        inject.KeyUp(KeyCode::Backspace);
        host.Step();
        inject.KeyDown(KeyCode::Backspace);
        host.Step();
    }
    // Three presses have removed "!", "!" and the two-byte "к". Deleting by bytes would have left
    // half a letter.
    EXPECT_EQ(field->text(), "h\xC3\xA9 \xD0\x96\xD1\x83") << "one code point per press";
    inject.KeyDown(KeyCode::Return);
    host.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Each deletion reports a change; Return then reports the end of editing before the submit.
    EXPECT_EQ(edits, (Log{"changed h\xC3\xA9 \xD0\x96\xD1\x83\xD0\xBA!!", "changed h\xC3\xA9 \xD0\x96\xD1\x83\xD0\xBA!",
                          "changed h\xC3\xA9 \xD0\x96\xD1\x83\xD0\xBA", "changed h\xC3\xA9 \xD0\x96\xD1\x83",
                          "end h\xC3\xA9 \xD0\x96\xD1\x83", "submit h\xC3\xA9 \xD0\x96\xD1\x83"}));

    // Pressing elsewhere ends editing without a submit; typing then goes nowhere.
    edits.clear();
    Tap(kA, kA);
    EXPECT_TRUE(field->isFocused());
    Tap(kB, kB);
    EXPECT_FALSE(field->isFocused());
    inject.Text("x");
    host.Step();
    // The end is reported although nothing was edited this time, and the late "x" causes no change
    // report.
    EXPECT_EQ(edits, (Log{"end h\xC3\xA9 \xD0\x96\xD1\x83"}));
}

}  // namespace
