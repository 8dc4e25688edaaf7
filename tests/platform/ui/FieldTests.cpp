// The field tables that templates store UI components with.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Image = ui::Image;

class FieldTest : public ::testing::Test {
protected:
    // The comma expression registers the types and yields true. It stands first so that the
    // registry is filled before Write and Read look anything up in it.
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();

    // Finds the field table by the object's own type, so one helper serves images, rectangles and
    // buttons alike. The object's type must be registered, as the lookup result is used unchecked.
    static JsonValue Write(Object& o) {
        JsonValue out = JsonValue::object();
        FieldContext context;
        FieldVisitor writer = FieldVisitor::Writer(out, context);
        TypeRegistry::FindFor(o)->VisitFields(o, writer);
        return out;
    }
    static void Read(Object& o, const std::string& json) {
        JsonValue in = JsonValue::parse(json);
        FieldContext context;
        FieldVisitor reader = FieldVisitor::Reader(in, context);
        TypeRegistry::FindFor(o)->VisitFields(o, reader);
        // The visitor takes the keys it knows and passes over the rest, so this check is what
        // turns a misspelt key into an error.
        if (const std::string* key = reader.UnconsumedKey()) throw std::runtime_error("unknown field " + *key);
    }
};

TEST_F(FieldTest, ComponentsWriteTheirFieldsBaseFirst) {
    Image* image = MakeImage(*canvas, "Bar", {0, 0, 10, 10}, Color(1, 0, 0, 1));
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    // The text is compared whole, so a renamed, added or reordered field fails here. The fields
    // shared by graphics, from color to raycastTarget, come before the image's own.
    EXPECT_EQ(Write(*image).dump(),
              R"({"color":[1.0,0.0,0.0,1.0],"material":null,"raycastTarget":true,"sprite":null,"imageType":"Filled",)"
              R"("preserveAspect":false,"fillCenter":true,"fillMethod":"Horizontal","fillOrigin":0,)"
              R"("fillAmount":0.25,"fillClockwise":true})");
    EXPECT_EQ(Write(RectOf(*image->sceneObject())).dump(),
              R"({"anchorMin":[0.0,0.0],"anchorMax":[0.0,0.0],"anchoredPosition":[0.0,0.0],"sizeDelta":[10.0,10.0],)"
              R"("pivot":[0.0,0.0]})");
    auto* button = image->sceneObject()->AddComponent<Button>();
    JsonValue b = Write(*button);
    EXPECT_EQ(b["colors"]["fadeDuration"].dump(), "0.1");
    EXPECT_EQ(b["transition"], "ColorTint");
    // An event with nothing bound is still written, as an empty list.
    EXPECT_EQ(b["onClick"].dump(), R"({"persistentCalls":[]})");
}

TEST_F(FieldTest, ReadingSetsTheFieldsAndRefusesBadValues) {
    Ref<SceneObject> o = MakeRect(*canvas, "Label", {0, 0, 200, 50});
    auto* text = o->AddComponent<Text>();
    Read(*text, R"({"text":"Hi <color=red>there</color>","fontSize":30,"alignment":"MiddleCenter",)"
                R"("horizontalOverflow":"Overflow","color":[0,0,1,1]})");
    EXPECT_EQ(text->text(), "Hi <color=red>there</color>");
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
    // The colour tag is part of the stored text but is taken out of the drawn line.
    EXPECT_EQ(text->DrawnLines(), std::vector<std::string>{"Hi there"}) << "the read text is what draws";

    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // Caught by hand, not with EXPECT_THROW, because the error must also name the field that was
    // refused.
    try {
        Read(*scaler, R"({"uiScaleMode":"Stretch"})");
        FAIL() << "an unknown enum name";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), "uiScaleMode");
    }
    // The 3 is out of range but not an error: reading limits it to 1, whereas an unknown enum name
    // is refused.
    Read(*scaler, R"({"uiScaleMode":"ScaleWithScreenSize","referenceResolution":[1080,1920],"matchWidthOrHeight":3})");
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1) << "clamped as the setter clamps";
    // The final "n" is missing from the key, so no field claims it and Read throws.
    EXPECT_THROW(Read(*scaler, R"({"referenceResolutio":[1,1]})"), std::runtime_error);
}

}  // namespace
