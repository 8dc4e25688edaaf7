// The shipped content under assets/Resources, checked through the engine's own loaders: every file
// loads, and the content holds what the game's code asks for by name (forms, nodes, animations,
// animator states and parameters, icons, egg materials and markers, font glyphs).
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/GltfAnimations.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestHost.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// The order matters: the growth test walks this list and expects each form to be larger than the
// one before it. Each entry is also the stem of file paths, as in Tyrannosaurus8_Player.glb or
// Tyrannosaurus8_Active.png.
const std::array<const char*, 9> kForms = {"Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2",
                                           "Velociraptor3",    "Triceratops4",   "Dimetrodon5",
                                           "Brachiosaurus6",   "Carnotaurus7",   "Tyrannosaurus8"};
// Used both as the file name suffix and as the map keys that the growth test reads back as
// "Player" and "Enemy".
const std::array<const char*, 2> kVariants = {"Player", "Enemy"};
// Compared as a whole list, order included, with the clips in each creature's .glb and with the
// states in its controller, so the three must change together.
const std::vector<std::string> kCreatureStates = {"Idle1", "Run1", "RunEat1", "Bite1", "Jump1", "Death1", "JumpDown"};

// The length test comes first because the subtraction would wrap around for a text shorter than
// the suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers test for
// empty before they parse.
std::vector<unsigned char> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `error` unless the file is a JSON object whose member `key` passes `is`.
std::string JsonObjectWith(const fs::path& file, const char* key, bool (nlohmann::json::*is)() const noexcept,
                           const char* error) {
    std::ifstream in(file);
    // With exceptions turned off, malformed or unreadable input gives a discarded value. That
    // value is not an object, so the next line reports it like any other wrong shape.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // The order of the tests counts: indexing a const json object requires that the key exists, so
    // contains has to come before json[key].
    return json.is_object() && json.contains(key) && (json[key].*is)() ? "" : error;
}

// GoogleTest builds a new fixture for each test, so every test gets its own host and log. The Load
// helpers record a failure with the loader's message and still return the null reference, so a
// caller must test the result before using it.
class Content : public ::testing::Test {
protected:
    Content() {
        RegisterRenderTypes();
        RegisterAnimationTypes();
        RegisterAudioTypes();
        RegisterUiTypes();
        // The host is built in the constructor body, not as a plain member, so that the four type
        // registrations above run before it exists.
        host.emplace();
        resources = AssetsDir() / "Resources";
    }

    Ref<Model> LoadModel(const std::string& path) {
        std::string error;
        Ref<Model> model = Model::LoadFromFile(resources / path, error);
        // EXPECT rather than ASSERT here and in the helpers below: ASSERT returns without a value,
        // which a function that returns a reference cannot do.
        EXPECT_TRUE(model) << error;
        return model;
    }
    Ref<AnimatorController> LoadController(const std::string& path) {
        std::string error;
        Ref<AnimatorController> controller = AnimatorController::LoadFromFile(resources / path, error);
        EXPECT_TRUE(controller) << error;
        return controller;
    }
    Ref<Texture2D> LoadTexture(const std::string& path) {
        std::string error;
        Ref<Texture2D> texture = Texture2D::LoadFromFile(resources / path, error);
        EXPECT_TRUE(texture) << error;
        return texture;
    }
    Ref<Material> LoadMaterial(const std::string& path) {
        std::string error;
        Ref<Material> material = Material::LoadFromFile(resources / path, error);
        EXPECT_TRUE(material) << error;
        return material;
    }

    std::optional<TestHost> host;
    fs::path resources;
};

// Loads one file with the engine's loader for its kind; empty when it loads, else why not.
std::string LoadAny(const fs::path& file) {
    // The tests below match whole compound suffixes, because path::extension() would give ".json"
    // alike for controllers, clips, materials and templates.
    const std::string name = file.filename().string();
    std::string error;
    if (EndsWith(name, ".glb") || EndsWith(name, ".gltf")) {
        if (!Model::LoadFromFile(file, error)) return error;
        // The returned clips are dropped and only the message decides, so a model without
        // animations passes as long as the clip loader leaves the error empty.
        LoadClipsFromGltf(file, error);
        return error;
    }
    if (EndsWith(name, ".controller.json")) return AnimatorController::LoadFromFile(file, error) ? "" : error;
    if (EndsWith(name, ".anim.json")) return AnimationClip::LoadFromFile(file, error) ? "" : error;
    if (EndsWith(name, ".material.json")) return Material::LoadFromFile(file, error) ? "" : error;
    if (EndsWith(name, ".png")) return Texture2D::LoadFromFile(file, error) ? "" : error;
    // A sprite's nine-slice border: the sprite beside it loads with it.
    if (EndsWith(name, ".border.json")) {
        fs::path image = file;
        // Swaps the compound suffix for .png: "Panel.border.json" has 17 characters, less 12 for
        // the suffix leaves "Panel", so "Panel.png" in the same folder is loaded.
        image.replace_filename(name.substr(0, name.size() - std::string(".border.json").size()) + ".png");
        return ui::Sprite::LoadFromFile(image, error) ? "" : error;
    }
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) return AudioClip::LoadFromFile(file, error) ? "" : error;
    // Configuration assets and object templates carry the types of the game's modules, whose own
    // tests load them; here a configuration asset only has to name its type and a template has to
    // be a list of objects.
    if (EndsWith(name, ".asset.json"))
        return JsonObjectWith(file, "type", &nlohmann::json::is_string,
                              "a configuration asset is an object with a 'type'");
    if (EndsWith(name, ".prefab.json"))
        return JsonObjectWith(file, "objects", &nlohmann::json::is_array,
                              "an object template is an object with a list of 'objects'");
    if (EndsWith(name, ".ttf")) {
        std::vector<unsigned char> data = ReadFile(file);
        stbtt_fontinfo font;
        // Empty data skips the library call and counts as no font. stb_truetype also returns -1
        // when it does not recognise the data, so one test below covers both cases.
        const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
        return offset >= 0 && stbtt_InitFont(&font, data.data(), offset) ? "" : "not a TrueType font";
    }
    // Searching backwards from position 0 can only match at the start, which makes this a "starts
    // with" test.
    if (name.rfind("LICENSE", 0) == 0) return "";
    // An unknown suffix is a failure, not a skip, so a new kind of content file needs its own
    // branch above. A .json file without one of the known compound suffixes ends here too.
    return "no loader takes this kind of file";
}

TEST_F(Content, EveryFileUnderResourcesLoadsThroughTheEngine) {
    std::vector<std::string> failures;
    std::map<std::string, int> kinds;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), resources).string();
        const std::string why = LoadAny(entry.path());
        // Failures are collected instead of ending the walk, so one run lists every file that does
        // not load.
        if (!why.empty()) failures.push_back(relative + ": " + why);
        // Counts by the last extension only, whether or not the file loaded: "Egg0.material.json"
        // adds to ".json".
        ++kinds[entry.path().extension().string()];
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
    // The walk saw the content at all (a moved folder would otherwise pass).
    EXPECT_GE(kinds[".glb"], 18 + 7);
    // These are lower bounds, so adding files needs no change here. A kind that was not seen reads
    // as 0 from the map and fails.
    EXPECT_GE(kinds[".json"], 19 + 9);
    EXPECT_GE(kinds[".png"], 18 + 7);
    EXPECT_GE(kinds[".wav"], 5);
    EXPECT_GE(kinds[".ttf"], 1);
    // Catches errors that were logged during the walk although the loader reported success.
    EXPECT_EQ(host->log().Texts(LogType::Error), std::vector<std::string>{});
}

// Size of what a model draws: the diagonal of its renderers' world bounds, in its rest pose.
float DrawnSize(const Model& model) {
    // The bounds are asked of renderers on real scene objects, so the model is instantiated for
    // the measurement and destroyed again before returning.
    Ref<SceneObject> root = model.Instantiate();
    bool any = false;
    Bounds all;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        // The first box replaces the default one; otherwise the default Bounds would become part
        // of the union and could distort the size.
        if (!any) all = r->bounds();
        all.Encapsulate(r->bounds());
        any = true;
    }
    Object::DestroyImmediate(root.get());
    // A model without renderers measures 0, which fails the growth check even for the first form,
    // since 0 is not greater than 0.
    return any ? all.size().magnitude() : 0.0f;
}

TEST_F(Content, CreatureFormsHaveTheirNodesAnimationsAndGrowFromFormToForm) {
    float previous = 0;
    for (size_t form = 0; form < kForms.size(); ++form) {
        // A variant that fails to load leaves no entry here. The checks after the inner loop then
        // read a size of 0 and a default colour for it.
        std::map<std::string, float> sizes;
        std::map<std::string, Color> bodyColors;
        for (const char* variant : kVariants) {
            const std::string path = std::string("Models/Creatures/") + kForms[form] + "_" + variant + ".glb";
            SCOPED_TRACE(path);
            Ref<Model> model = LoadModel(path);
            if (!model) continue;
            std::set<std::string> names;
            for (const Model::Node& node : model->nodes()) names.insert(node.name);
            std::vector<std::string> expected = {"body", "neck", "head", "jaw", "tail1", "tail2", "tail3"};
            // The presence of "legL" alone decides which set of legs is required. A model with no
            // legs at all is taken as four-legged and fails on those four names.
            const bool twoLegs = names.count("legL") > 0;
            for (const char* leg : twoLegs ? std::vector<const char*>{"legL", "legR"}
                                           : std::vector<const char*>{"legFL", "legFR", "legBL", "legBR"})
                expected.push_back(leg);
            // The names are in a set, so this proves that a node exists, not that its name is used
            // only once.
            for (const std::string& node : expected) EXPECT_EQ(names.count(node), 1u) << "node " << node;

            std::string error;
            std::vector<std::string> clips;
            for (const Ref<AnimationClip>& clip : LoadClipsFromGltf(resources / path, error)) {
                clips.push_back(clip->name());
                EXPECT_FALSE(clip->empty()) << clip->name();
                EXPECT_GT(clip->length(), 0.1f) << clip->name();
            }
            EXPECT_EQ(clips, kCreatureStates) << error;

            sizes[variant] = DrawnSize(*model);
            for (const Ref<Material>& m : model->materials())
                if (m->name() == "body") bodyColors[variant] = m->color();
        }
        EXPECT_FLOAT_EQ(sizes["Player"], sizes["Enemy"]) << kForms[form] << ": the variants differ only in colour";
        // At least five percent of growth is needed: after a form of size 2.0 the next must
        // measure more than 2.1.
        EXPECT_GT(sizes["Player"], previous * 1.05f) << kForms[form] << " is not clearly larger than the form before";
        EXPECT_NE(bodyColors["Player"], bodyColors["Enemy"]) << kForms[form];
        previous = sizes["Player"];
    }
}

// Runs a creature's controller on its model and answers where the state machine is.
class ControllerRun {
public:
    // Keeps a reference to the host, which must outlive this object. The controller is given to an
    // Animator newly added to the instance, so each run starts with its own state and parameters.
    ControllerRun(TestHost& host, const Model& model, Ref<AnimatorController> controller) : _host(host) {
        _root = model.Instantiate();
        _animator = _root->AddComponent<Animator>();
        _animator->SetRuntimeAnimatorController(std::move(controller));
    }
    // Takes the instance out of the scene at the end of each run, so that creatures do not pile up
    // in the shared host over the loops.
    ~ControllerRun() { Object::DestroyImmediate(_root.get()); }
    Animator& animator() { return *_animator; }
    bool In(const char* state) const { return _animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    void Advance(float seconds) { _host.Advance(seconds, 1.0 / 60); }

private:
    TestHost& _host;
    Ref<SceneObject> _root;
    // Not owned: the component belongs to the instance under _root and is valid only until the
    // destructor destroys that.
    Animator* _animator;
};

TEST_F(Content, CreatureControllersRunTheGameStatesWithRunSpeed) {
    for (const char* form : kForms) {
        for (const char* variant : kVariants) {
            const std::string base = std::string("Models/Creatures/") + form + "_" + variant;
            SCOPED_TRACE(base);
            Ref<AnimatorController> controller = LoadController(base + ".controller.json");
            Ref<Model> model = LoadModel(base + ".glb");
            if (!controller || !model) continue;
            // The lines below index layer 0 directly, so a wrong count ends the test here.
            ASSERT_EQ(controller->layers().size(), 1u);
            std::vector<std::string> states;
            for (const AnimatorState& s : controller->layers()[0].states) states.push_back(s.name);
            EXPECT_EQ(states, kCreatureStates);
            const int runSpeed = controller->FindParameter(AnimatorStringToHash("RunSpeed"));
            // The index must be known not to be negative before the casts below, which would turn
            // -1 into a huge subscript.
            ASSERT_GE(runSpeed, 0);
            EXPECT_EQ(controller->parameters()[static_cast<size_t>(runSpeed)].type,
                      AnimatorControllerParameterType::Float);
            // 1 is the neutral factor: a creature whose speed is never set runs its clip at the
            // authored pace.
            EXPECT_EQ(controller->parameters()[static_cast<size_t>(runSpeed)].defaultFloat, 1.0f);

            ControllerRun run(*host, *model, controller);
            run.Advance(0.05f);
            EXPECT_TRUE(run.In("Idle1"));
            // Run1 and RunEat1 follow RunSpeed; the others do not.
            run.animator().SetFloat("RunSpeed", 2);
            run.animator().CrossFadeInFixedTime("Run1", 0);
            // State is read only after time has advanced, here and after each later cross-fade, so
            // that the animator has processed the request.
            run.Advance(0.05f);
            ASSERT_TRUE(run.In("Run1"));
            AnimatorStateInfo running = run.animator().GetCurrentAnimatorStateInfo(0);
            EXPECT_TRUE(running.loop);
            EXPECT_NEAR(running.length, 0.3f, 1e-3f) << "a 0.6 s run at RunSpeed 2";
            // A bite while running plays RunEat1 once and returns to Run1 by itself.
            run.animator().CrossFadeInFixedTime("RunEat1", 0);
            run.Advance(0.05f);
            EXPECT_TRUE(run.In("RunEat1"));
            // Together with the 0.05 s above this is 0.45 s after the bite began, with no further
            // request made, so only the controller's own transition can have led back to Run1.
            run.Advance(0.4f);
            EXPECT_TRUE(run.In("Run1"));
            // A bite while standing plays Bite1 once and returns to Idle1.
            run.animator().CrossFadeInFixedTime("Bite1", 0);
            run.Advance(0.05f);
            EXPECT_TRUE(run.In("Bite1"));
            // RunSpeed is still 2 from above; a state that followed it would report 0.25 s here.
            EXPECT_NEAR(run.animator().GetCurrentAnimatorStateInfo(0).length, 0.5f, 1e-3f) << "RunSpeed 2 ignored";
            // 0.65 s in total, past the 0.5 s of the bite.
            run.Advance(0.6f);
            EXPECT_TRUE(run.In("Idle1"));
            // Death holds its last pose.
            run.animator().CrossFadeInFixedTime("Death1", 0.1f);
            // Far longer than the fade, so a transition out of Death1 would have shown by now.
            run.Advance(3);
            EXPECT_TRUE(run.In("Death1"));
        }
    }
    // Checked once, after all creatures have run, since a run can pass its state checks and still
    // log a warning.
    EXPECT_EQ(host->log().Texts(LogType::Warning), std::vector<std::string>{});
}

TEST_F(Content, CaterpillarWalksAndRests) {
    Ref<AnimatorController> controller = LoadController("Models/Food/Caterpillars.controller.json");
    Ref<Model> model = LoadModel("Models/Food/Caterpillars.glb");
    ASSERT_TRUE(controller && model);
    ControllerRun run(*host, *model, controller);
    run.Advance(0.05f);
    EXPECT_TRUE(run.In("Run")) << "it walks from the start";
    run.animator().CrossFadeInFixedTime("Idle", 0.1f);
    // Long enough for the 0.1 s fade to end and for any unwanted return to Run to show.
    run.Advance(3);
    EXPECT_TRUE(run.In("Idle"));
    EXPECT_TRUE(run.animator().GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(Content, CreatureIconsAreCutOutAndTheDisabledOnesGrey) {
    for (const char* form : kForms) {
        SCOPED_TRACE(form);
        Ref<Texture2D> active = LoadTexture(std::string("Sprites/Icons/") + form + "_Active.png");
        Ref<Texture2D> disabled = LoadTexture(std::string("Sprites/Icons/") + form + "_Disabled.png");
        if (!active || !disabled) continue;
        // Both images are read at the same coordinates below, so their sizes must agree before the
        // loop starts.
        ASSERT_EQ(active->width(), disabled->width());
        ASSERT_EQ(active->height(), disabled->height());
        EXPECT_EQ(active->GetPixel(0, 0).a, 0) << "a transparent background";
        int opaque = 0, coloured = 0, greyed = 0;
        for (int y = 0; y < active->height(); ++y) {
            for (int x = 0; x < active->width(); ++x) {
                const Color32 a = active->GetPixel(x, y), d = disabled->GetPixel(x, y);
                EXPECT_EQ(a.a, d.a) << "the same cut-out at (" << x << ", " << y << ")";
                // Only fully opaque pixels are judged for colour; the soft edges of the cut-out
                // would blur the counts.
                if (a.a < 255) continue;
                ++opaque;
                // The gap between the strongest and weakest channel serves as a measure of colour:
                // (200, 120, 40) gives 160 and counts as coloured, while (90, 95, 88) gives 7,
                // within the limit of 10 for grey.
                const int spread = std::max({a.r, a.g, a.b}) - std::min({a.r, a.g, a.b});
                coloured += spread > 60;
                greyed += std::max({d.r, d.g, d.b}) - std::min({d.r, d.g, d.b}) <= 10;
            }
        }
        const int area = active->width() * active->height();
        // Integer division: a 128 by 128 icon has 16384 pixels, so more than 1638 must be opaque.
        EXPECT_GT(opaque, area / 10) << "the creature fills a good part of its icon";
        EXPECT_GT(coloured, opaque / 3) << "the active icon is in colour";
        // Equality, not a share: a single opaque pixel with a tint above the limit fails the icon.
        EXPECT_EQ(greyed, opaque) << "the disabled icon is grey";
    }
}

TEST_F(Content, EggsHaveAMaterialAndAMarkerForEveryEggIndex) {
    std::set<std::string> shells;
    for (int k = 0; k < 9; ++k) {
        Ref<Material> m = LoadMaterial("Materials/Eggs/Egg" + std::to_string(k) + ".material.json");
        // The printed 8-bit colour is the set's key, so two shells count as different only if they
        // differ after rounding to bytes. A material that failed to load adds nothing and lowers
        // the count as well.
        if (m) shells.insert(::testing::PrintToString(Color32(m->color())));
    }
    EXPECT_EQ(shells.size(), 9u) << "every egg index looks different";
    EXPECT_TRUE(LoadMaterial("Materials/Eggs/FinishEgg.material.json"));
    EXPECT_TRUE(LoadMaterial("Materials/GrayMat.material.json"));

    // The egg systems replace the first material slot of the egg mesh (the shell) and show one
    // marker per egg index.
    for (const char* egg : {"Models/Eggs/RegionEgg_Green.glb", "Models/Eggs/RegionEgg_Sahara.glb"}) {
        SCOPED_TRACE(egg);
        Ref<Model> model = LoadModel(egg);
        if (!model) continue;
        std::set<std::string> names;
        for (const Model::Node& node : model->nodes()) {
            names.insert(node.name);
            if (node.name == "EggMesh") {
                // A negative index means the node has no mesh; it must be ruled out before it is
                // cast to a subscript.
                ASSERT_GE(node.mesh, 0);
                EXPECT_EQ(model->meshMaterials()[static_cast<size_t>(node.mesh)].at(0)->name(), "shell");
            }
        }
        for (int k = 0; k < 9; ++k) EXPECT_EQ(names.count("Marker" + std::to_string(k)), 1u) << k;
        // Without this, a model lacking the node would pass, because the shell check in the loop
        // runs only when the name is found.
        EXPECT_EQ(names.count("EggMesh"), 1u);
    }
    Ref<Model> finish = LoadModel("Models/Eggs/FinishEgg.glb");
    ASSERT_TRUE(finish);
    // Looks at the model's first mesh directly, not through a node name as for the region eggs.
    EXPECT_EQ(finish->meshMaterials().at(0).at(0)->name(), "gold") << "the finish egg's shell comes first too";
}

TEST_F(Content, FontsHaveLatinAndCyrillicLetters) {
    // Every letter of both alphabets, and the figures and signs the screens print.
    const std::u32string letters =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+%:.,!?-"
        U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    for (const char* file : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(file);
        std::vector<unsigned char> data = ReadFile(resources / file);
        ASSERT_FALSE(data.empty());
        stbtt_fontinfo font;
        // stb_truetype keeps a pointer into the data instead of copying it, so the vector has to
        // live as long as the font is queried.
        ASSERT_TRUE(stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
        std::u32string missing;
        // Glyph index 0 is what a font gives for a character it does not map. The loop gathers all
        // of them, so the message can tell how many are absent.
        for (char32_t c : letters)
            if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) == 0) missing += c;
        EXPECT_TRUE(missing.empty()) << missing.size() << " characters missing";
    }
    // The walk over all files accepts a licence text but does not require one; this line does.
    EXPECT_TRUE(fs::exists(resources / "Fonts" / "LICENSE-DejaVu.txt"));
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(Content, ResourcesLoadEachKindByPathAndType) {
    EXPECT_TRUE(Resources::Load<Texture2D>("Sprites/DnaIcon"));
    EXPECT_TRUE(Resources::Load<Material>("Materials/Eggs/Egg0"));
    EXPECT_TRUE(Resources::Load<Model>("Models/Creatures/Tyrannosaurus8_Player"));
    // The same path as the line above: paths carry no extension, and the requested type decides
    // between the .glb and the .controller.json beside it.
    EXPECT_TRUE(Resources::Load<AnimatorController>("Models/Creatures/Tyrannosaurus8_Player"));
    EXPECT_TRUE(Resources::Load<AudioClip>("Sounds/UIButtonClick"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Sprites/DnaIcon"));  // a wrong type counts as absent
}

}  // namespace
}  // namespace platform::testing
