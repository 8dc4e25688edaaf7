/*
 * Shows what SetDirty is for: changing a gradient's colours does not by itself rebuild the image's
 * cached vertices, but with SetDirty on the object the change shows after the next frame. Reset
 * finds the graphic on the same object, and without one the component stays idle.
 */
#include "utilities/SetDirty.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "utilities/UIGradient.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using namespace platform::ui;
using platform::testing::MakeCanvas;
using platform::testing::TestHost;

namespace {

struct SetDirtyTest : ::testing::Test {
    bool registered = (RegisterUtilitiesTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas(0, false);
    // Uses the canvas member, so it has to be declared after it; the image and gradient below
    // depend on this object in turn.
    Ref<SceneObject> object = [this] {
        auto o = SceneObject::Create("Image");
        o->transform().SetParent(&canvas->transform(), false);
        o->AddComponent<RectTransform>();
        return o;
    }();
    ui::Image* image = object->AddComponent<ui::Image>();
    UIGradient* gradient = object->AddComponent<UIGradient>();

    // The first vertex is enough, as the test gives both gradient colours the same value.
    uint8_t Red() { return image->GetMesh().vertices().at(0).color.r; }
};

TEST_F(SetDirtyTest, AGradientChangeShowsInTheNextFrame) {
    gradient->m_color2 = Color::black();
    gradient->m_color1 = Color::black();
    // Reading the mesh here also builds it, so black is what gets cached.
    EXPECT_EQ(Red(), 0);
    gradient->m_color1 = gradient->m_color2 = Color::white();
    host.Step();
    EXPECT_EQ(Red(), 0);  // nothing marked the graphic: its vertices are cached

    auto* dirty = object->AddComponent<SetDirty>();
    // Adding the component from code leaves the graphic unset; the explicit Reset below fills it
    // in.
    EXPECT_FALSE(dirty->m_graphic);
    dirty->Reset();
    EXPECT_TRUE(dirty->m_graphic == image);
    host.Step();
    EXPECT_EQ(Red(), 255);
}

TEST_F(SetDirtyTest, WithoutAGraphicItDoesNothing) {
    auto plain = SceneObject::Create("Plain");
    auto* dirty = plain->AddComponent<SetDirty>();
    dirty->Reset();
    EXPECT_FALSE(dirty->m_graphic);
    host.StepFrames(2);
    EXPECT_TRUE(host.log().Entries().empty());
}

}  // namespace
