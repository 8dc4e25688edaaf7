// Layered effects on UI graphics: priorities between owners, resets that undo one owner only,
// the subtree walks and their stops, texts, and the scene's single settings instance.
#include "ui_kit/effects/GuiEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Shader.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/effects/GuiEffectState.h"
#include "ui_kit/effects/SkipDesaturate.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Colour and material are compared together, so an effect that changes the wrong one, or a reset
// that restores only one, is caught. Materials compare by address; null stands for a graphic with
// no material set.
struct Look {
    Color color;
    const Material* material;
    bool operator==(const Look& o) const { return color == o.color && material == o.material; }
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of looks fails,
// which is why it sits in the same namespace as Look.
void PrintTo(const Look& l, std::ostream* os) {
    *os << "{";
    PrintTo(l.color, os);
    *os << ", " << (l.material ? l.material->name() : std::string("no material")) << "}";
}

Look LookOf(const ui::Graphic& g) {
    return {g.color(), g.material()};
}

// Each call makes a separate material on the same shader. Tests tell materials apart by address;
// the name only makes failure messages readable.
Ref<Material> MakeMaterial(const char* name) {
    Ref<Material> m = New<Material>(Shader::Find("UI"));
    m->SetName(name);
    return m;
}

// Members are initialised in the order they are declared, and the order matters here: types first,
// then the host with its engine, then the scene objects and materials that need both.
class GuiEffectTest : public ::testing::Test {
protected:
    // The value is never read. The comma expression is there to run the registration before the
    // host is built.
    bool registered_ = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<Material> desaturate = MakeMaterial("Desaturate");
    Ref<Material> custom = MakeMaterial("Custom");
    // Owners are only identities under which effects are recorded and reset, so empty objects will
    // do.
    Ref<SceneObject> ownerA = SceneObject::Create("OwnerA");
    Ref<SceneObject> ownerB = SceneObject::Create("OwnerB");
    Ref<SceneObject> ownerC = SceneObject::Create("OwnerC");
    // Only the desaturation material is set; the grey colour stays at its default. The component
    // remains in the scene after the local Ref is gone, so the raw pointer stays usable until a
    // test destroys the object.
    GuiEffect* effect = [this] {
        Ref<SceneObject> o = SceneObject::Create("GuiEffect");
        auto* e = o->AddComponent<GuiEffect>();
        e->desaturateMaterial = desaturate;
        return e;
    }();
    const Color red{1, 0, 0, 1};
    // Has to match the default grayColor of GuiEffect, because the fixture never assigns one.
    const Color gray{0.5f, 0.5f, 0.5f, 1};
};

// Plays each row on a new image and checks the look after every step, not just at the end. The
// rows rank desaturation above grey and grey above a custom material, whatever order the effects
// arrive in.
TEST_F(GuiEffectTest, TheHighestTypeShowsAndResetsUndoOneOwner) {
    enum class Op { Desaturate, DesaturateCustom, Gray, Custom, Reset };
    struct Step {
        Op op;
        int owner;          // A, B or C
        const char* shows;  // "original", "desaturated", "grey", "custom"
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the first row B's grey is recorded while A's desaturation shows, so resetting A uncovers
    // grey and only resetting B brings back the original. In the fourth, resetting C removes a
    // hidden grey and changes nothing visible; resetting A then uncovers B's desaturation, which
    // has the custom material.
    const std::vector<Case> cases = {
        {"desaturate A, grey B, reset A, reset B",
         {{Op::Desaturate, 0, "desaturated"},
          {Op::Gray, 1, "desaturated"},
          {Op::Reset, 0, "grey"},
          {Op::Reset, 1, "original"}}},
        {"grey A, then desaturate B wins", {{Op::Gray, 0, "grey"}, {Op::Desaturate, 1, "desaturated"}}},
        {"an equal type is recorded, not shown",
         {{Op::Desaturate, 0, "desaturated"},
          {Op::DesaturateCustom, 1, "desaturated"},
          {Op::Reset, 0, "custom"},
          {Op::Reset, 1, "original"}}},
        {"after a reset the first recorded of the top type shows",
         {{Op::Desaturate, 0, "desaturated"},
          {Op::DesaturateCustom, 1, "desaturated"},
          {Op::Gray, 2, "desaturated"},
          {Op::Reset, 2, "desaturated"},
          {Op::Reset, 0, "custom"}}},
        {"the same owner twice counts once",
         {{Op::Desaturate, 0, "desaturated"}, {Op::Desaturate, 0, "desaturated"}, {Op::Reset, 0, "original"}}},
        {"custom under grey comes back", {{Op::Custom, 0, "custom"}, {Op::Gray, 1, "grey"}, {Op::Reset, 1, "custom"}}},
        {"a reset by an owner without an effect changes nothing", {{Op::Gray, 0, "grey"}, {Op::Reset, 1, "grey"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each row keeps effects recorded by one row out of the next.
        ui::Image* image = MakeImage(*canvas, "Image", {0, 0, 10, 10}, red);
        SceneObject& go = *image->sceneObject();
        const Look original{red, nullptr};
        for (const Step& s : c.steps) {
            Ref<Object> owner = s.owner == 0 ? ownerA : s.owner == 1 ? ownerB : ownerC;
            switch (s.op) {
                case Op::Desaturate:
                    GuiEffect::Desaturate(go, owner);
                    break;
                case Op::DesaturateCustom:
                    // By type this is still a desaturation, only with its own material. It
                    // therefore ties with the plain one instead of ranking as a custom material,
                    // and the table calls it "custom" once it shows.
                    GuiEffect::Desaturate(go, owner, false, custom);
                    break;
                case Op::Gray:
                    GuiEffect::GrayEffect(go, owner);
                    break;
                case Op::Custom:
                    GuiEffect::SetCustomMaterial(go, owner, custom, false);
                    break;
                case Op::Reset:
                    GuiEffect::Reset(go, owner);
                    break;
            }
            std::string shows = s.shows;
            // Effects do not blend: the top one is applied to the original look. Grey over a
            // custom material is thus expected as grey with no material, while desaturation and
            // custom materials keep the red.
            Look expected = shows == "desaturated" ? Look{red, desaturate.get()}
                            : shows == "grey"      ? Look{gray, nullptr}
                            : shows == "custom"    ? Look{red, custom.get()}
                                                   : original;
            EXPECT_EQ(LookOf(*image), expected) << "after step shown as " << shows;
        }
    }
}

TEST_F(GuiEffectTest, TheLastResetDestroysTheStateAndALaterEffectCapturesTheRestoredLook) {
    ui::Image* image = MakeImage(*canvas, "Image", {0, 0, 10, 10}, red);
    SceneObject& go = *image->sceneObject();
    GuiEffect::GrayEffect(go, ownerA);
    GuiEffectState* first = go.GetComponent<GuiEffectState>();
    ASSERT_NE(first, nullptr);
    // The image is grey by now; the state holds the colour from before the effect.
    EXPECT_EQ(first->original().color, red);
    GuiEffect::Reset(go, ownerA);
    // Destruction takes effect at the end of the frame, so the pointer can still be read here,
    // before any Step.
    EXPECT_TRUE(first->Destroyed());
    EXPECT_EQ(GuiEffect::GetEffectState(go, *image, false), nullptr) << "a destroyed state is skipped at once";

    // A colour other than the first one shows whether the next effect captures the current look or
    // reuses the old red.
    image->SetColor(Color(0, 1, 0, 1));
    GuiEffect::Desaturate(go, ownerB);
    // With false as the last argument this only looks a state up and creates none.
    GuiEffectState* second = GuiEffect::GetEffectState(go, *image, false);
    ASSERT_NE(second, nullptr);
    // Compared before the Step below, while the old state still exists and its address cannot have
    // been reused.
    EXPECT_NE(second, first);
    host.Step();
    EXPECT_EQ(go.GetComponents<GuiEffectState>(), std::vector<GuiEffectState*>{second})
        << "the old state is gone at the end of the frame";
    GuiEffect::Reset(go, ownerB);
    EXPECT_EQ(LookOf(*image), (Look{Color(0, 1, 0, 1), nullptr}));
}

TEST_F(GuiEffectTest, WalksCoverTheSubtreeWithTheirOwnStops) {
    // root (image)
    //   child (image)
    //   label (text)
    //   skip (image, SkipDesaturate)
    //     inner (image)
    //   holder (no graphic)
    //     deep (image)
    ui::Image* root = MakeImage(*canvas, "Root", {0, 0, 100, 100}, red);
    SceneObject& go = *root->sceneObject();
    ui::Image* child = MakeImage(go, "Child", {0, 0, 10, 10}, red);
    Ref<SceneObject> labelObject = MakeRect(go, "Label", {0, 0, 10, 10});
    auto* label = labelObject->AddComponent<ui::Text>();
    Ref<Material> textMaterial = MakeMaterial("Text");
    // With a material of its own, the label shows whether an effect replaces it; a null material
    // would leave less to tell.
    label->SetMaterial(textMaterial);
    // A quarter of 0.8, 0.4 and 0.2 is 0.2, 0.1 and 0.05, the colour expected after darkening; the
    // alpha of 0.5 must stay.
    label->SetColor(Color(0.8f, 0.4f, 0.2f, 0.5f));
    ui::Image* skip = MakeImage(go, "Skip", {0, 0, 10, 10}, red);
    skip->sceneObject()->AddComponent<SkipDesaturate>();
    // Carries no marker itself, so it is spared only if the walk stops at its parent.
    ui::Image* inner = MakeImage(*skip->sceneObject(), "Inner", {0, 0, 10, 10}, red);
    // Has no graphic to affect, so the walk must pass through it to reach Deep.
    Ref<SceneObject> holder = MakeRect(go, "Holder", {0, 0, 10, 10});
    ui::Image* deep = MakeImage(*holder, "Deep", {0, 0, 10, 10}, red);
    holder->SetActive(false);  // inactive objects are walked too

    GuiEffect::Desaturate(go, ownerA, true);
    for (ui::Image* i : {root, child, deep}) EXPECT_EQ(LookOf(*i), (Look{red, desaturate.get()})) << i->objectName();
    EXPECT_EQ(LookOf(*label), (Look{Color(0.2f, 0.1f, 0.05f, 0.5f), textMaterial.get()}))
        << "a text keeps its material and darkens to a quarter, alpha kept";
    for (ui::Image* i : {skip, inner}) {
        EXPECT_EQ(LookOf(*i), (Look{red, nullptr})) << i->objectName();
        // An unchanged look is not enough: a skipped object must not be given a state either.
        EXPECT_EQ(i->sceneObject()->GetComponent<GuiEffectState>(), nullptr);
    }

    // B's grey is recorded on the whole subtree, though it shows only where no desaturation lies
    // above it. The reset of A further down relies on those hidden records.
    GuiEffect::GrayEffect(go, ownerB);
    for (ui::Image* i : {skip, inner}) EXPECT_EQ(LookOf(*i), (Look{gray, nullptr})) << "grey ignores the marker";
    EXPECT_EQ(LookOf(*child), (Look{red, desaturate.get()})) << "desaturation outranks grey";

    GuiEffect::Reset(go, ownerA);
    for (ui::Image* i : {root, child, deep}) EXPECT_EQ(LookOf(*i), (Look{gray, nullptr})) << i->objectName();
    // Grey replaces the text's whole colour, alpha included (0.5 becomes 1), but leaves its
    // material alone.
    EXPECT_EQ(LookOf(*label), (Look{gray, textMaterial.get()}));
    GuiEffect::Reset(go, ownerB);
    for (ui::Image* i : {root, child, skip, inner, deep})
        EXPECT_EQ(LookOf(*i), (Look{red, nullptr})) << i->objectName();
    // The original colour comes back from what was captured before the first effect, so darkening
    // and greying leave no trace in it.
    EXPECT_EQ(LookOf(*label), (Look{Color(0.8f, 0.4f, 0.2f, 0.5f), textMaterial.get()}));
}

TEST_F(GuiEffectTest, TextDesaturationDarkensOnlyWhenAsked) {
    for (bool darken : {true, false}) {
        SCOPED_TRACE(darken ? "darkened" : "kept");
        Ref<SceneObject> o = MakeRect(*canvas, "Label", {0, 0, 10, 10});
        auto* text = o->AddComponent<ui::Text>();
        text->SetColor(Color(1, 0.5f, 0.25f, 0.75f));
        // The custom material is passed in both rounds, yet the text is expected to end without
        // one. Only the darkening flag makes a difference: it takes 0.5 to 0.125 and leaves the
        // alpha at 0.75.
        GuiEffect::Desaturate(*o, ownerA, darken, custom);
        EXPECT_EQ(LookOf(*text),
                  (Look{darken ? Color(0.25f, 0.125f, 0.0625f, 0.75f) : Color(1, 0.5f, 0.25f, 0.75f), nullptr}));
    }
}

TEST_F(GuiEffectTest, ResetStopsAtAnUnaffectedGraphicButNotAtAnObjectWithoutOne) {
    ui::Image* root = MakeImage(*canvas, "Root", {0, 0, 100, 100}, red);
    ui::Image* child = MakeImage(*root->sceneObject(), "Child", {0, 0, 10, 10}, red);
    // Only the child gets an effect, which leaves the root as a graphic with no state.
    GuiEffect::Desaturate(*child->sceneObject(), ownerA);
    GuiEffect::Reset(*root->sceneObject(), ownerA);
    EXPECT_EQ(LookOf(*child), (Look{red, desaturate.get()})) << "the unaffected root ends the walk";
    EXPECT_EQ(root->sceneObject()->GetComponent<GuiEffectState>(), nullptr) << "and the look-up made no state";

    // The same arrangement, but the parent has no graphic. The reset passes through it and reaches
    // the child, so starting a reset above the affected object works only if no unaffected graphic
    // lies between.
    Ref<SceneObject> holder = MakeRect(*canvas, "Holder", {0, 0, 100, 100});
    ui::Image* held = MakeImage(*holder, "Held", {0, 0, 10, 10}, red);
    GuiEffect::Desaturate(*held->sceneObject(), ownerA);
    GuiEffect::Reset(*holder, ownerA);
    EXPECT_EQ(LookOf(*held), (Look{red, nullptr}));
}

TEST_F(GuiEffectTest, CustomMaterialsSkipTextsAndGoDownOnlyWhenRecursive) {
    ui::Image* root = MakeImage(*canvas, "Root", {0, 0, 100, 100}, red);
    ui::Image* child = MakeImage(*root->sceneObject(), "Child", {0, 0, 10, 10}, red);
    Ref<SceneObject> labelObject = MakeRect(*root->sceneObject(), "Label", {0, 0, 10, 10});
    auto* label = labelObject->AddComponent<ui::Text>();

    GuiEffect::SetCustomMaterial(*root->sceneObject(), ownerA, custom, false);
    EXPECT_EQ(root->material(), custom.get());
    EXPECT_EQ(child->material(), nullptr);
    // A second owner applies the same material recursively. The root already shows A's effect of
    // equal type, and the walk must still go on to the child.
    GuiEffect::SetCustomMaterial(*root->sceneObject(), ownerB, custom, true);
    EXPECT_EQ(child->material(), custom.get());
    EXPECT_EQ(label->material(), nullptr);
    // The text is left out altogether: it gets neither the material nor a state.
    EXPECT_EQ(labelObject->GetComponent<GuiEffectState>(), nullptr);
}

TEST_F(GuiEffectTest, OneInstancePerSceneAndNoneMeansNoDefaultSettings) {
    EXPECT_EQ(GuiEffect::Instance(), effect);
    Ref<SceneObject> second = SceneObject::Create("Second");
    second->AddComponent<GuiEffect>();
    // The first instance keeps its place from the moment the second is added, not just after the
    // second is gone.
    EXPECT_EQ(GuiEffect::Instance(), effect);
    host.Step();
    // The Ref is still held here; it tests false because its object has been destroyed.
    EXPECT_FALSE(second) << "a second instance destroys its own object";

    // Leaves the scene without settings from the next Step on. The fixture's `effect` pointer must
    // not be used after that.
    Object::Destroy(effect->sceneObject().get());
    host.Step();
    EXPECT_EQ(GuiEffect::Instance(), nullptr);

    ui::Image* image = MakeImage(*canvas, "Root", {0, 0, 10, 10}, red);
    SceneObject& go = *image->sceneObject();
    // The comparison below is with the complete list of errors, so anything logged earlier has to
    // go.
    host.log().Clear();
    // Neither call brings its own look, so each needs the instance, logs one error and leaves the
    // image as it was.
    GuiEffect::Desaturate(go, ownerA);
    GuiEffect::GrayEffect(go, ownerA);
    EXPECT_EQ(
        host.log().Texts(LogType::Error),
        (std::vector<std::string>{
            "<color=#adadad>GuiEffect: no instance to take the desaturation material from; 'Root' was not "
            "desaturated</color>",
            "<color=#adadad>GuiEffect: no instance to take the grey colour from; 'Root' was not greyed</color>"}));
    EXPECT_EQ(LookOf(*image), (Look{red, nullptr}));
    EXPECT_EQ(go.GetComponent<GuiEffectState>(), nullptr);

    // With true this desaturates; with false, as below, it resets the same owner's effect and the
    // plain red returns.
    GuiEffect::DesaturateEnable(true, go, ownerA, false, custom);
    EXPECT_EQ(LookOf(*image), (Look{red, custom.get()})) << "a custom material needs no instance";
    GuiEffect::DesaturateEnable(false, go, ownerA);
    EXPECT_EQ(LookOf(*image), (Look{red, nullptr}));
}

}  // namespace
