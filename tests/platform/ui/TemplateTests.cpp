// UI stored as object templates: sprites and fonts loaded as assets, button clicks bound by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "tests/support/InputInjector.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Image = ui::Image;

// Stands in for a game script. The click finds Count through the type registry, so it works only
// under the exact strings given at registration, "Tests.Clicks" and "Count".
class Clicks final : public Behaviour {
public:
    int count = 0;
    void Count() { ++count; }
};

const char* const kScreen = R"({"objects": [
  {"id": 1, "name": "Screen", "components": [
    {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "sizeDelta": [270, 480], "anchoredPosition": [0, 0]},
    {"type": "Platform.UI.Image", "sprite": {"asset": "Sprites/DnaIcon"}},
    {"type": "Platform.UI.Button",
     "onClick": {"persistentCalls": [{"target": {"ref": 1, "component": "Tests.Clicks"}, "method": "Count"}]}},
    {"type": "Tests.Clicks"}]},
  {"id": 2, "name": "Label", "parent": 1, "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Text", "text": "\u041f\u0440\u0438\u0432\u0435\u0442", "fontSize": 20,
     "font": {"asset": "Fonts/DejaVuSans"}, "raycastTarget": false}]}
]})";

class TemplateTest : public ::testing::Test {
protected:
    // Declared ahead of the host because members are initialised in declaration order: the types
    // are registered before the engine starts and before a template names them.
    bool registered_ = [] {
        RegisterUiTypes();
        RegisterType<Clicks, Behaviour>("Tests.Clicks").Method("Count", &Clicks::Count);
        return true;
    }();
    TestHost host;
    InputInjector inject;
};

TEST_F(TemplateTest, SpritesAndFontsLoadAsAssets) {
    Ref<Sprite> sprite = Resources::Load<Sprite>("Sprites/Panel");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 256, 256));
    EXPECT_EQ(sprite->name(), "Panel");
    Ref<Font> font = Resources::Load<Font>("Fonts/DejaVuSans-Bold");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->HasGlyph(0x0416u));
    // An asset that does not exist gives an empty reference, not an exception.
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/NoSuchSprite"));
}

TEST_F(TemplateTest, AScreenTemplateDrawsAndClicksByName) {
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(kScreen, "Screens/Test.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<SceneObject> screen = Instantiate(prefab, &canvas->transform());
    ASSERT_TRUE(screen);
    auto* image = screen->GetComponent<Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->rect().size(), Vector2(128, 128));
    auto corners = RectOf(*screen).GetWorldCorners();
    // With anchors and pivot at (0, 0) and no offset, the rectangle runs from the origin to its
    // sizeDelta, so corner 2, the top right one, is (270, 480).
    EXPECT_EQ(corners[2], Vector3(270, 480, 0)) << "placed by the template's anchored rectangle";
    Transform* label = screen->transform().Find("Label");
    ASSERT_NE(label, nullptr);
    // Anchors from 0 to 1 with a zero sizeDelta stretch the label to exactly its parent's size.
    EXPECT_EQ(ui::RectTransform::Of(*label)->rect().size(), Vector2(270, 480));
    EXPECT_EQ(label->ownerOrNull()->GetComponent<Text>()->DrawnLines(),
              std::vector<std::string>{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"});

    // The point is the middle of the 270 by 480 screen. Press and release get a frame each, since
    // events are taken in once per step.
    inject.TouchDown(1, {135, 240});
    host.Step();
    inject.TouchUp(1, {135, 240});
    host.Step();
    EXPECT_EQ(screen->GetComponent<Clicks>()->count, 1) << "the copy's own component, bound by name";
}

TEST_F(TemplateTest, AClickBoundToAMethodTheTypeLacksIsALoadError) {
    std::string text = kScreen;
    // The quotes belong to the search text, which makes it 7 characters long and keeps it to the
    // method's value.
    text.replace(text.find("\"Count\""), 7, "\"Counts\"");
    std::string error;
    EXPECT_FALSE(Prefab::Parse(text, "Screens/Bad.prefab.json", error));
    // The message has to name both the template file and the method that was not found.
    EXPECT_NE(error.find("Screens/Bad.prefab.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Counts"), std::string::npos) << error;
}

}  // namespace
