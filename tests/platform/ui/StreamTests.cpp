// The UI's events as streams: clicks, toggle values and pointer presses, with their subscriptions'
// lifetimes (disposal removes the listener, a destroyed component ends the stream).
#include "platform/ui/UiStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/support/InputInjector.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Journal = std::vector<std::string>;

// The middle of the 270 x 480 button, and outside the toggle that one test places to its right.
const Vector2 kInside(135, 240);

// Each test subscribes to streams of the same full-height button, acts through Tap or direct
// calls, and compares what the callbacks wrote to the journal, so order and number of events are
// both checked.
class StreamTest : public ::testing::Test {
protected:
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;
    InputInjector inject;
    Ref<SceneObject> canvas = MakeCanvas();
    Button* button =
        MakeImage(*canvas, "Button", {0, 0, 270, 480}, Color::white())->sceneObject()->AddComponent<Button>();
    Journal journal;

    // Press and release each get their own frame, so the input is processed as a press followed by
    // a release.
    void Tap() {
        inject.TouchDown(1, kInside);
        host.Step();
        inject.TouchUp(1, kInside);
        host.Step();
    }
};

TEST_F(StreamTest, ClicksComeWhileSubscribedAndOnlyFromAnInteractableButton) {
    rx::Subscription every = OnClickAsObservable(*button).Subscribe([this] { journal.push_back("every"); });
    // The returned subscription is dropped here, which doesn't end it; First ends the stream by
    // itself after one click.
    OnClickAsObservable(*button).First().Subscribe([this] { journal.push_back("first"); });
    Tap();
    Tap();
    button->SetInteractable(false);
    Tap();
    button->SetInteractable(true);
    every.Dispose();
    Tap();
    // The first tap reaches both in subscription order and the second only "every". The third
    // meets a button that isn't interactable, and the fourth comes after the disposal.
    EXPECT_EQ(journal, (Journal{"every", "first", "every"}));
    EXPECT_EQ(button->onClick().listenerCount(), 0) << "the first and the disposed stream removed their listeners";
}

TEST_F(StreamTest, APressReachesTheStreamEvenOnAButtonThatIsNotInteractable) {
    button->SetInteractable(false);
    int presses = 0;
    OnPointerDownAsObservable(*button->sceneObject()).Subscribe([&](const PointerEventData& e) {
        ++presses;
        EXPECT_EQ(e.position, kInside);
    });
    OnClickAsObservable(*button).Subscribe([this] { journal.push_back("click"); });
    Tap();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(journal.empty());
    // The stream is fed by a trigger component on the object. A second request reuses it rather
    // than adding another.
    EXPECT_EQ(button->sceneObject()->GetComponents<ObservablePointerDownTrigger>().size(), 1u);
    OnPointerDownAsObservable(*button->sceneObject()).Subscribe();
    EXPECT_EQ(button->sceneObject()->GetComponents<ObservablePointerDownTrigger>().size(), 1u) << "one trigger";
}

TEST_F(StreamTest, AToggleStreamStartsWithTheValueAndFollowsEveryChange) {
    auto* toggle =
        MakeImage(*canvas, "Toggle", {270, 0, 270, 480}, Color::white())->sceneObject()->AddComponent<Toggle>();
    // Fixes the starting value, which the stream delivers on subscription as the first "off".
    toggle->SetIsOn(false);
    OnValueChangedAsObservable(*toggle).Subscribe([this](bool on) { journal.push_back(on ? "on" : "off"); });
    toggle->SetIsOn(true);
    // This silent change adds no entry, but it makes the next SetIsOn(true) a real change, hence
    // the second "on".
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(journal, (Journal{"off", "on", "on"}));
}

TEST_F(StreamTest, ADestroyedButtonEndsItsStreams) {
    rx::CompositeDisposable group;
    OnClickAsObservable(*button).Subscribe([] {}, [this] { journal.push_back("completed"); }).AddTo(group);
    Object::Destroy(button->sceneObject().get());
    // The frame lets the destruction take effect; the stream then completes and its subscription
    // leaves the group without being disposed by hand.
    host.Step();
    EXPECT_EQ(journal, Journal{"completed"});
    EXPECT_EQ(group.count(), 0u);
}

}  // namespace
