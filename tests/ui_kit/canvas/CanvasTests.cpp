#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/StaticCanvas.h"

using namespace platform;
using namespace uikit_testing;

namespace {

using CanvasTest = UiKitTest;

TEST_F(CanvasTest, TheFirstStaticCanvasIsTheInstanceAndLaterOnesDestroyThemselves) {
    EXPECT_EQ(StaticCanvas::Instance(), nullptr);
    StaticCanvas* first = MakeStaticCanvas(0, "First");
    EXPECT_EQ(StaticCanvas::Instance(), first);
    EXPECT_TRUE(first->sceneObject()->persistent());
    EXPECT_EQ(first->CanvasObject(), first->GetComponent<ui::Canvas>());
    EXPECT_EQ(first->CanvasUiRect(), first->GetComponent<ui::RectTransform>());

    StaticCanvas* second = MakeStaticCanvas(0, "Second");
    Ref<SceneObject> secondObject = second->sceneObject();
    EXPECT_EQ(StaticCanvas::Instance(), first);
    EXPECT_FALSE(secondObject->persistent());  // it never ran the base creation
    host.Step();
    EXPECT_TRUE(secondObject == none);
    EXPECT_EQ(StaticCanvas::Instance(), first);

    Object::DestroyImmediate(first->sceneObject().get());
    EXPECT_EQ(StaticCanvas::Instance(), nullptr);  // a destroyed instance reads as absent
}

TEST_F(CanvasTest, AConstantPixelSizeScalerGetsTheScreenWidthOver1080AtTheFirstFrame) {
    struct Case {
        int width;
        ui::ScaleMode mode;
        float expected;
    };
    const Case cases[] = {
        {1080, ui::ScaleMode::ConstantPixelSize, 1.0f},
        {1440, ui::ScaleMode::ConstantPixelSize, 1.3333334f},
        {720, ui::ScaleMode::ConstantPixelSize, 0.6666667f},
        {1440, ui::ScaleMode::ScaleWithScreenSize, 2.0f},  // left as it was
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, 1920);
        auto object = MakeUiObject("Canvas");
        object->AddComponent<ui::Canvas>();
        auto* scaler = object->AddComponent<ui::CanvasScaler>();
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScaleFactor(2.0f);
        object->AddComponent<DynamicCanvas>();
        EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2.0f) << c.width;  // not before the first frame
        host.Step();
        EXPECT_FLOAT_EQ(scaler->scaleFactor(), c.expected) << c.width;
        Object::DestroyImmediate(object.get());
    }
}

TEST_F(CanvasTest, WithoutAScalerTheCanvasLogsAndStaysInItsScene) {
    auto object = MakeUiObject("Bare");
    object->AddComponent<ui::Canvas>();
    auto* canvas = object->AddComponent<StaticCanvas>();
    EXPECT_EQ(Errors(), std::vector<std::string>{Gray("No canvas scaler found on Bare")});
    EXPECT_FALSE(object->persistent());
    EXPECT_EQ(StaticCanvas::Instance(), canvas);
    EXPECT_EQ(canvas->ReferenceResolution(), Vector2(0, 0));
    host.Step();  // the first-frame step has no scaler to set
}

TEST_F(CanvasTest, TheFadeCoverIsTheEditorSetAlphaGroup) {
    StaticCanvas* canvas = MakeStaticCanvas();
    EXPECT_EQ(canvas->FadeCanvasGroup(), nullptr);
    auto cover = MakeUiObject("Fade", &canvas->transform());
    auto* group = cover->AddComponent<ui::CanvasGroup>();
    canvas->fadeCanvasGroup = group;
    EXPECT_EQ(canvas->FadeCanvasGroup(), group);
    canvas->fadeCanvasGroup = cover;  // not an alpha group
    EXPECT_EQ(canvas->FadeCanvasGroup(), nullptr);
}

}  // namespace
