// evo_contact_sheet: one picture of the game's content as the engine draws it, for looking at
// the art before it lands. Every panel is an engine frame (GLES3 renderer, off-screen); only the
// captions are drawn on top with the game's font.
//
//   evo_contact_sheet OUT.png [--assets DIR] [--panels DIR]
//
// --panels also writes each panel as its own PNG (panel-01.png, ...), for a closer look.
//
// Panels, top to bottom:
//  1. the nine forms in the player's colours, side by side at one scale (growth from 0 to 8);
//  2. the same in enemy colours;
//  3. the nine forms from the game's top-down camera, on the ground of the region Green;
//  4. the seven animations of a two-legged and a four-legged form, each mid-clip, through the
//     forms' animator controllers;
//  5. and 6. the food, props, obstacles with their ruins, fence pieces and eggs of Green and of
//     Sahara, from the game's camera, with form 0 for scale;
//  7. the region eggs by egg index (egg material and level marker k) and the finish egg;
//  8. the effect meshes, the particle materials in flight and the trail;
//  9. every sprite under Sprites/ drawn by the UI pass, with its name;
// 10. a line of the font in Latin and in Cyrillic.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiBatch.h"
#include "tools/render/Content.h"
#include "tools/render/Stage.h"
#include "tools/render/TextPainter.h"

namespace evo::tools {
namespace {

using namespace platform;

// Width of the sheet and of each panel's finished picture, in pixels; the panels are stacked
// without any horizontal scaling.
constexpr int kWidth = 1920;
// Factor in each direction: a panel of 1920 x 560 is rendered at 3840 x 1120 and then reduced.
// Positions taken from the large render must be divided by it, and overlay coordinates multiplied.
constexpr int kSupersample = 2;
// Height of the title strip above each panel. Run counts it once when it sums the sheet's height
// and once when it places the panels, so both passes must use the same value.
constexpr int kTitleHeight = 46;
const Color32 kSheetColor(34, 36, 44, 255);
const Color32 kTitleColor(255, 255, 255, 255);
const Color32 kLabelColor(240, 240, 240, 255);
const Color32 kLabelShadow(0, 0, 0, 200);
// The view of the side panels: from the front-left and a little above.
const Vector3 kSideView(-0.35f, -0.42f, 1.0f);
const Color kBackdrop(0.73f, 0.80f, 0.86f, 1);
const Color kDarkBackdrop(0.10f, 0.11f, 0.16f, 1);

// The point is projected through the camera only when the panel is shot, so labels can be
// collected before the camera is placed.
struct Label {
    Vector3 world;
    std::string text;
};

// A rendered panel and its captions.
struct Panel {
    std::string title;
    Image picture;
};

// Holds references only, so the stage and the text painter must outlive it. Captions go onto the
// reduced picture, after the downsampling, so their sizes are in final pixels.
class SheetPainter {
public:
    SheetPainter(Stage& stage, const TextPainter& text) : _stage(stage), _text(text) {}

    // Renders the current shot at kWidth x height (supersampled) and writes the labels under
    // their world points.
    Image Shoot(int height, Color background, const std::vector<Label>& labels, float labelDrop = 0) {
        Image big = _stage.Render(kWidth * kSupersample, height * kSupersample, background);
        Image picture = big.Downsampled(kSupersample);
        for (const Label& label : labels) {
            // The projected point is in supersampled pixels with y growing upwards, while image
            // rows grow downwards. With height 300, a point at (1000, 200) becomes x = 500 and y =
            // 300 - 100 = 200.
            Vector3 p = _stage.camera().WorldToScreenPoint(label.world);
            const int x = static_cast<int>(p.x / kSupersample), y = height - static_cast<int>(p.y / kSupersample);
            Caption(picture, x, y + static_cast<int>(labelDrop), 17, label.text, true);
        }
        return picture;
    }

    void Caption(Image& image, int x, int y, float size, const std::string& text, bool centred) const {
        const int w = _text.Measure(size, text);
        // For centred text x is the middle: a text 50 pixels wide at x = 200 starts at 175. The
        // shadow is drawn first, one pixel right and down, so that the text covers it.
        const int left = centred ? x - w / 2 : x;
        _text.Draw(image, left + 1, y + 1, size, text, kLabelShadow);
        _text.Draw(image, left, y, size, text, kLabelColor);
    }

    const TextPainter& text() const { return _text; }

private:
    Stage& _stage;
    const TextPainter& _text;
};

// The index is not checked, so the form must be a valid position in kForms.
std::string FormLabel(int form) {
    return std::to_string(form) + " " + std::string(kForms[static_cast<size_t>(form)]);
}

// Deactivates every object below `root` whose name starts with `prefix`, except `keep`.
void Hide(SceneObject& root, const std::string& prefix, const std::string& keep) {
    for (Transform* child : root.transform().children()) {
        SceneObject& o = *child->sceneObject();
        // Searching backwards from position 0 can match only at the start of the name. With the
        // prefix "Marker" and "Marker2" to keep, "Marker1" is switched off and "Marker2" is left
        // as it is; nothing is ever switched on. The root's own name is not tested.
        if (o.name().rfind(prefix, 0) == 0 && o.name() != keep) o.SetActive(false);
        // Goes on below objects that were just hidden or kept, so a match at any depth is found.
        Hide(o, prefix, keep);
    }
}

// Puts models side by side along x, each facing +x (to the right of the side view), their feet on
// y = 0; returns the labels (under each model) and the bounds of the row.
Bounds LineUp(const std::vector<Ref<SceneObject>>& models, std::vector<Label>* labels,
              const std::vector<std::string>& names, float gap) {
    float x = 0;
    Bounds all;
    for (size_t i = 0; i < models.size(); ++i) {
        Transform& t = models[i]->transform();
        // The turn comes before the measuring, because the box is aligned to the world axes and
        // changes with the rotation.
        t.SetRotation(Quaternion::Euler(0, 90, 0));
        Bounds b = RendererBounds(*models[i]);
        // Puts the model's left edge, not its origin, at x. With the origin at 0, the edge at -0.4
        // and x = 2, the position becomes 2 + 0.4 = 2.4 and the edge lands on 2. Height 0 puts the
        // feet on the ground only for models whose origin is at their feet.
        t.SetPosition(Vector3(x - (b.min().x - t.position().x), 0, 0));
        // The move made the first box stale; the next model's start, the row's bounds and the
        // label all need the new one.
        b = RendererBounds(*models[i]);
        x = b.max().x + gap;
        // Starts from the first model's box, so that the default-constructed bounds do not become
        // part of the row. With no models the default is returned.
        if (i == 0) all = b;
        all.Encapsulate(b);
        // The smallest z is the side nearest to a camera that looks towards +z, so the caption
        // appears in front of the feet. The names must be at least as many as the models.
        if (labels) labels->push_back({Vector3(b.center.x, 0, b.min().z), names[i]});
    }
    return all;
}

Panel FormsPanel(Stage& stage, SheetPainter& painter, const char* variant) {
    stage.NewShot();
    std::vector<Ref<SceneObject>> models;
    std::vector<std::string> names;
    for (int form = 0; form < 9; ++form) {
        models.push_back(stage.Instantiate(CreatureModel(form, variant)));
        names.push_back(FormLabel(form));
    }
    std::vector<Label> labels;
    Bounds row = LineUp(models, &labels, names, 0.25f);
    Vector2 size = ProjectedSize(row, kSideView);
    // The height follows from the row's projected proportions; 0.94 makes up for the margin of
    // 0.06 passed to the framing, and 40 pixels leave room for captions. A row of 20 by 2 gives
    // 1920 * 2 / 20 / 0.94 = 204, plus 40 = 244. It has to be settled before the camera is framed,
    // since the aspect ratio depends on it.
    const int height = static_cast<int>(kWidth * size.y / size.x / 0.94f) + 40;
    FrameOrthographic(stage.camera(), row, kSideView, static_cast<float>(kWidth) / height, 0.06f);
    Image picture = painter.Shoot(height, kBackdrop, labels, 6);
    return {std::string("The nine forms in ") + (std::strcmp(variant, "Player") == 0 ? "the player's" : "enemy") +
                " colours, at one scale",
            picture};
}

// The game's follow camera: above and behind, looking down at about 55 degrees (with a narrower
// lens than a phone's, so that a wide panel is not distorted at its sides).
constexpr float kGameFieldOfView = 22;

void GameCamera(Camera& camera, Vector3 target, float distance) {
    // The offset has a length of almost exactly 1, so the distance is the real one from camera to
    // target, and atan(0.82 / 0.57) gives the 55 degrees.
    const Vector3 offset = Vector3(0, 0.82f, -0.57f) * distance;
    camera.SetOrthographic(false);
    camera.SetFieldOfView(kGameFieldOfView);
    camera.transform().SetPosition(target + offset);
    // The direction depends on where the camera stands, so this must follow SetPosition.
    camera.transform().LookAt(target);
    // The far plane grows with the distance, which keeps the ground beyond the target in view
    // however far the camera backs off.
    camera.SetFarClipPlane(distance * 4);
}

void Ground(Stage& stage, const std::string& region, int tilesX, int tilesZ, Vector3 centre) {
    for (int i = 0; i < tilesX; ++i) {
        for (int j = 0; j < tilesZ; ++j) {
            auto tile = stage.Instantiate("Models/Props/" + region + "/GroundTile.glb");
            // Tiles are set 10 units apart and centred on the given point: four along x stand at
            // -15, -5, 5 and 15 from it, two along z at -5 and 5.
            tile->transform().SetPosition(centre +
                                          Vector3((i - (tilesX - 1) / 2.0f) * 10, 0, (j - (tilesZ - 1) / 2.0f) * 10));
        }
    }
}

void GameLight(Stage& stage) {
    stage.sun().SetShadows(LightShadows::Soft);
    stage.sun().SetShadowStrength(0.45f);
    stage.sun().transform().SetRotation(Quaternion::Euler(50, -30, 0));
    stage.sun().SetIntensity(0.7f);
}

Panel GameViewPanel(Stage& stage, SheetPainter& painter) {
    stage.NewShot();
    GameLight(stage);
    std::vector<Label> labels;
    float x = 0;
    for (int form = 0; form < 9; ++form) {
        auto model = stage.Instantiate(CreatureModel(form, "Player"));
        model->transform().SetRotation(Quaternion::Euler(0, 125, 0));
        Bounds b = RendererBounds(*model);
        // Uses the box's left edge directly, without subtracting the position as LineUp does. That
        // is right only while the model still stands at x = 0 when it is measured.
        model->transform().SetPosition(Vector3(x - b.min().x, 0, 0));
        b = RendererBounds(*model);
        labels.push_back({Vector3(b.center.x, 0, b.min().z - 0.25f), std::to_string(form)});
        // After the loop x is the length of the whole row, including one last gap, so x / 2 serves
        // as its middle. The ground and the camera are therefore placed after the loop.
        x = b.max().x + 0.3f;
    }
    Ground(stage, "Green", 4, 2, Vector3(x / 2, 0, 0));
    // Far enough for the row to fill the width: the horizontal half-angle is atan(tan(fov / 2) * aspect).
    const float aspect = static_cast<float>(kWidth) / 560;
    // The 560 in the aspect ratio repeats the height passed to Shoot below, so the two must change
    // together. Here the result is tan(11 degrees) * 3.43, about 0.67 units of half width for each
    // unit of distance.
    const float halfWidth = std::tan(kGameFieldOfView / 2 * Mathf::Deg2Rad) * aspect;
    // The factor 1.22 moves the camera back to leave room at the sides. A row 12 units long gives
    // 6 / 0.666 * 1.22, a distance of about 11.
    GameCamera(stage.camera(), Vector3(x / 2, 0, 0.6f), x / 2 / halfWidth * 1.22f);
    Image picture = painter.Shoot(560, kBackdrop, labels, 2);
    return {"From the game's camera (above and behind, 55 degrees down), forms 0 to 8 on the ground of Green", picture};
}

// One form in each of its animator's states, mid-clip.
Image PoseRow(Stage& stage, SheetPainter& painter, int form) {
    // Each name serves twice, as the state passed to Play and as the caption, so it must match the
    // controllers' state names exactly.
    static const char* kStates[] = {"Idle1", "Run1", "RunEat1", "Bite1", "Jump1", "Death1", "JumpDown"};
    stage.NewShot();
    std::vector<Ref<SceneObject>> models;
    std::vector<std::string> names;
    for (const char* state : kStates) {
        Animator* animator = nullptr;
        // The animator comes back through the pointer and is used at once, so the form's model
        // must have one.
        models.push_back(stage.InstantiateAnimated(CreatureModel(form, "Player"), &animator));
        animator->Play(state, 0, 0.45f);
        names.push_back(state);
    }
    // One step for all copies together, after each has been put in its state, so that none runs
    // ahead of the others.
    stage.Advance(1.0f / 60.0f);
    // Lined up in the rest pose so that every copy gets the same room.
    std::vector<Label> labels;
    Bounds row = LineUp(models, &labels, names, 0.5f);
    // The box grows before the height and the camera are derived from it, so both allow for the
    // extra room.
    row.Expand(0.3f);
    const Vector3 view(-0.25f, -0.35f, 1.0f);
    Vector2 size = ProjectedSize(row, view);
    const int height = static_cast<int>(kWidth * size.y / size.x) + 20;
    FrameOrthographic(stage.camera(), row, view, static_cast<float>(kWidth) / height, 0.04f);
    return painter.Shoot(height, kBackdrop, labels, 2);
}

Panel PosesPanel(Stage& stage, SheetPainter& painter) {
    // Each call starts its own shot and returns a finished image, so the two rows are rendered one
    // after the other and joined as pictures. Each row is framed by itself, so the two forms are
    // not at a common scale.
    Image biped = PoseRow(stage, painter, 8), quadruped = PoseRow(stage, painter, 4);
    Image picture(kWidth, biped.height() + quadruped.height());
    picture.Draw(biped, 0, 0);
    picture.Draw(quadruped, 0, biped.height());
    return {"The animator controllers' states mid-clip: form 8 and form 4", picture};
}

struct Item {
    std::string model;
    std::string label;
};

Panel RegionPanel(Stage& stage, SheetPainter& painter, const std::string& region) {
    stage.NewShot();
    GameLight(stage);
    Ground(stage, region, 3, 2, Vector3(0, 0, 0));
    std::vector<Item> items = {
        {"Models/Food/Berries.glb", "Berries"},
        {"Models/Food/Pineapples.glb", "Pineapples"},
        {"Models/Food/Bushes.glb", "Bushes"},
        {"Models/Food/Pines.glb", "Pines"},
        {"Models/Food/Palms.glb", "Palms"},
        {"Models/Food/Eggs.glb", "Eggs"},
        {"Models/Food/Caterpillars.glb", "Caterpillars"},
        {CreatureModel(0, "Player"), "form 0"},
        {"Models/Obstacles/Rock.glb", "Rock"},
        {"Models/Obstacles/RockRuin.glb", "RockRuin"},
        {"Models/Obstacles/Log.glb", "Log"},
        {"Models/Obstacles/LogRuin.glb", "LogRuin"},
        {"Models/Obstacles/Crate.glb", "Crate"},
        {"Models/Obstacles/CrateRuin.glb", "CrateRuin"},
        {"Models/Fences/FencePiece.glb", "FencePiece"},
        {"Models/Fences/FencePieceRuin.glb", "FencePieceRuin"},
        {"Models/Eggs/RegionEgg_" + region + ".glb", "RegionEgg_" + region},
        {"Models/Eggs/FinishEgg.glb", "FinishEgg"},
    };
    // A region other than Green takes the Sahara props, while the paths of the ground and the egg
    // are built from the region's name. A further region would need its own branch here.
    if (region == "Green") {
        items.push_back({"Models/Props/Green/Tree.glb", "Tree"});
        items.push_back({"Models/Props/Green/Grass.glb", "Grass"});
    } else {
        items.push_back({"Models/Props/Sahara/Cactus.glb", "Cactus"});
        items.push_back({"Models/Props/Sahara/Dune.glb", "Dune"});
    }
    std::vector<Label> labels;
    const int columns = 10;
    const float spacing = 1.9f;
    for (size_t i = 0; i < items.size(); ++i) {
        auto model = stage.Instantiate(items[i].model);
        const float col = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        // The grid is centred on the origin, and the first row lies farther from the camera. Item
        // 14, FencePiece, is in column 4 and row 1, which gives x = -0.5 * 1.9 = -0.95 and z =
        // -0.5 * 1.9 * 1.4 = -1.33.
        const Vector3 at((col - (columns - 1) / 2.0f) * spacing, 0, (0.5f - row) * spacing * 1.4f);
        model->transform().SetPosition(at);
        // turned to show their length, or their front to the camera (the eggs' level marker faces -z)
        const bool lengthwise = items[i].label == "Caterpillars" || items[i].label == "form 0";
        // The slash matters: it matches the folder Models/Eggs/ but not the food model
        // Models/Food/Eggs.glb.
        const bool egg = items[i].model.find("Eggs/") != std::string::npos;
        model->transform().SetRotation(Quaternion::Euler(0, lengthwise ? 120.0f : egg ? 0.0f : 180.0f, 0));
        if (items[i].model.find("RegionEgg") != std::string::npos) Hide(*model, "Marker", "Marker2");
        Bounds b = RendererBounds(*model);
        labels.push_back({Vector3(at.x, 0, b.min().z - 0.15f), items[i].label});
    }
    // Extra fence pieces: a section as the levels build it.
    for (int k = 1; k < 3; ++k) {
        auto fence = stage.Instantiate("Models/Fences/FencePiece.glb");
        // Repeats by hand the grid cell of FencePiece, column 4 and row 1, and steps left from it
        // by one unit per piece. Adding or removing an item before FencePiece in the list moves
        // that cell, and these numbers must follow.
        const Vector3 at((4 - (columns - 1) / 2.0f) * spacing, 0, -0.5f * spacing * 1.4f);
        fence->transform().SetPosition(at + Vector3(-k * 1.0f, 0, 0));
        fence->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    }
    // At this distance half the picture's width at the target is 21 * tan(11 degrees) * 1920 /
    // 640, about 12.2 units. The outer columns are centred at 8.55, so a wider grid needs a larger
    // distance.
    GameCamera(stage.camera(), Vector3(0, 0, 0.3f), 21.0f);
    Image picture = painter.Shoot(640, kBackdrop, labels, 2);
    return {"Region " + region + ": food, form 0 for scale, obstacles and ruins, fence pieces, eggs and props",
            picture};
}

Panel EggsPanel(Stage& stage, SheetPainter& painter) {
    stage.NewShot();
    std::vector<Ref<SceneObject>> models;
    std::vector<std::string> names;
    for (const std::string region : {"Green", "Sahara"}) {
        for (int k = 0; k < 9; ++k) {
            auto egg = stage.Instantiate("Models/Eggs/RegionEgg_" + region + ".glb");
            Hide(*egg, "Marker", "Marker" + std::to_string(k));
            for (MeshRenderer* r : egg->GetComponentsInChildren<MeshRenderer>()) {
                // The egg's other renderers, such as the level markers, keep their own materials.
                if (r->sceneObject()->name() != "EggMesh") continue;
                std::vector<Ref<Material>> slots = r->sharedMaterials();
                // Slot 0 is changed in a local copy of the list, so it takes effect only when the
                // list is set again below. A renderer without slots makes at() throw, which main
                // reports as an error.
                slots.at(0) = stage.LoadMaterial("Materials/Eggs/Egg" + std::to_string(k) + ".material.json");
                r->SetSharedMaterials(slots);
            }
            models.push_back(egg);
            // The first letter of the region and the index, from G0 to G8 and from S0 to S8.
            names.push_back(region.substr(0, 1) + std::to_string(k));
        }
    }
    for (const char* material : {"FinishEgg", "Egg5"}) {
        auto egg = stage.Instantiate("Models/Eggs/FinishEgg.glb");
        // No name is tested here, so slot 0 changes on each renderer of the finish egg.
        for (MeshRenderer* r : egg->GetComponentsInChildren<MeshRenderer>()) {
            std::vector<Ref<Material>> slots = r->sharedMaterials();
            slots.at(0) = stage.LoadMaterial(std::string("Materials/Eggs/") + material + ".material.json");
            r->SetSharedMaterials(slots);
        }
        models.push_back(egg);
        // The first letter tells the two materials apart: the egg's own material gives "finish "
        // alone, the other one "finish Egg5".
        names.push_back(std::string("finish ") + (material[0] == 'F' ? "" : material));
    }
    std::vector<Label> labels;
    Bounds row = LineUp(models, &labels, names, 0.12f);
    // LineUp has turned the eggs towards +x; turning them back shows the camera the side with the
    // marker. The row's bounds and the labels keep the values measured before this turn.
    for (auto& m : models) m->transform().SetRotation(Quaternion::identity());
    const Vector3 view(0, -0.5f, 1.0f);
    Vector2 size = ProjectedSize(row, view);
    const int height = static_cast<int>(kWidth * size.y / size.x / 0.94f) + 36;
    FrameOrthographic(stage.camera(), row, view, static_cast<float>(kWidth) / height, 0.06f);
    Image picture = painter.Shoot(height, kBackdrop, labels, 4);
    return {"Region eggs by egg index 0-8 (material EggK, marker K), Green then Sahara; the finish egg, own and Egg5",
            picture};
}

ParticleSystem* Particles(Stage& stage, const std::string& material, Vector3 at, int count, float speed, float size,
                          float gravity, ParticleSystemShapeType shape) {
    Ref<SceneObject> o = SceneObject::Create("Particles " + material);
    o->transform().SetPosition(at);
    // Tips the emitter's local z axis upright.
    o->transform().SetRotation(Quaternion::Euler(-90, 0, 0));
    ParticleSystem* p = o->AddComponent<ParticleSystem>();
    // With automatic start, looping and the continuous rate all off, the particles come only from
    // the Emit call below, so their number is exactly the count asked for.
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 1;
    p->rateOverTime = 0;
    // Longer than the roughly half second that EffectsPanel advances, so the burst is still alive
    // when the picture is taken.
    p->startLifetime = 2;
    p->startSpeed = speed;
    p->startSize = size;
    p->gravityModifier = gravity;
    p->shapeType = shape;
    p->shapeRadius = 0.2f;
    p->shapeAngle = 35;
    // A fixed seed gives the same spread on each run, so two sheets can be compared.
    p->randomSeed = 7;
    p->simulationSpace = ParticleSystemSimulationSpace::World;
    // The size falls in a straight line from 1 to 0.4 of the start size over the lifetime. After
    // 0.52 of 2 seconds a particle has about 1 - 0.6 * 0.26 = 0.84 of it.
    p->sizeOverLifetime = LifetimeCurve::Linear(1, 0.4f);
    p->material = stage.LoadMaterial("Materials/Fx/" + material + ".material.json");
    p->Play();
    p->Emit(count);
    return p;
}

Panel EffectsPanel(Stage& stage, SheetPainter& painter) {
    stage.NewShot();
    std::vector<Label> labels;
    const char* meshes[] = {"LevelUpRing", "EvolutionColumn", "DamageBurst", "PickUpStar", "DustPuff"};
    for (int i = 0; i < 5; ++i) {
        auto m = stage.Instantiate(std::string("Models/Fx/") + meshes[i] + ".glb");
        const Vector3 at(i * 1.6f, 0, 0);
        m->transform().SetPosition(at);
        labels.push_back({at + Vector3(0, 0, -0.7f), meshes[i]});
    }
    struct Fx {
        const char* material;
        int count;
        float speed, size, gravity;
        ParticleSystemShapeType shape;
    };
    // LevelUpRing is a single particle without speed or gravity, so it stays where it is emitted
    // and shows its material flat and large. Negative gravity lets SmallEvolution and Dust drift
    // upwards.
    const Fx fx[] = {{"LevelUp", 30, 2.2f, 0.35f, 0.3f, ParticleSystemShapeType::Sphere},
                     {"LevelUpRing", 1, 0, 1.4f, 0, ParticleSystemShapeType::Sphere},
                     {"SmallEvolution", 30, 1.8f, 0.25f, -0.2f, ParticleSystemShapeType::Cone},
                     {"Damage", 20, 1.6f, 0.5f, 0.1f, ParticleSystemShapeType::Sphere},
                     {"PickUp", 20, 1.5f, 0.25f, 0.2f, ParticleSystemShapeType::Cone},
                     {"Dust", 16, 0.7f, 0.6f, -0.05f, ParticleSystemShapeType::Sphere}};
    for (int i = 0; i < 6; ++i) {
        const Vector3 at(8.2f + i * 1.7f, 0.8f, 0);
        // The bursts are emitted before the trail loop below, because the steps of that loop are
        // also what carries the particles into flight.
        Particles(stage, fx[i].material, at, fx[i].count, fx[i].speed, fx[i].size, fx[i].gravity, fx[i].shape);
        labels.push_back({Vector3(at.x, 0, -0.7f), fx[i].material});
    }
    // The trail: drawn by moving its object along an arc.
    Ref<SceneObject> runner = SceneObject::Create("Trail");
    TrailRenderer* trail = runner->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(stage.LoadMaterial("Materials/Fx/Trail.material.json"));
    // Longer than the whole movement, so the start of the arc has not faded out when the panel is
    // rendered.
    trail->time = 2;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.05f;
    // Each step along the arc covers about 0.8 * 3.1 / 30 = 0.083 units, more than this minimum,
    // so no step is too short to add a point.
    trail->minVertexDistance = 0.05f;
    trail->colorGradient = Gradient::Between(Color(0.6f, 1, 0.9f, 1), Color(0.6f, 1, 0.9f, 0));
    const Vector3 trailAt(19.5f, 0.3f, 0);
    // The 31 steps of 1/60 second make about 0.52 seconds. The angle runs from 0 to 3.1, just
    // short of half a circle, and takes z from 0.6 to about -1. The object moves before each step,
    // so that the step sees the new position.
    for (int f = 0; f <= 30; ++f) {
        const float a = f / 30.0f * 3.1f;
        runner->transform().SetPosition(trailAt + Vector3(std::sin(a) * 0.8f, 0, std::cos(a) * 0.8f - 0.2f));
        stage.Advance(1.0f / 60.0f);
    }
    labels.push_back({Vector3(trailAt.x, 0, -0.9f), "Trail"});
    const Vector3 view(0, -0.45f, 1.0f);
    // A fixed box, given by centre and size, since nothing is measured here. It spans x from -1.5
    // to 21.5, from before the first mesh at 0 to past the trail's edge at 20.3; adding an effect
    // means widening it.
    const Bounds shown(Vector3(10.0f, 1.0f, 0), Vector3(23.0f, 2.4f, 2.0f));
    FrameOrthographic(stage.camera(), shown, view, static_cast<float>(kWidth) / 300, 0.04f);
    Image picture = painter.Shoot(300, kDarkBackdrop, labels, 2);
    return {"Effects: meshes, then particles of each effect material 0.5 s after a burst, and the trail", picture};
}

Panel SpritesPanel(Stage& stage, SheetPainter& painter) {
    stage.NewShot();
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(stage.resources() / "Sprites"))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // A directory is listed in no defined order, so sorting is what keeps each sprite in the same
    // place from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Ref<Texture2D>> textures;
    for (auto& f : files)
        textures.push_back(stage.LoadTexture(std::filesystem::relative(f, stage.resources()).string()));
    constexpr int cell = 128, pad = 24, label = 18;
    // 1920 / 152 gives 12 columns, and the row count is rounded up: 25 files need (25 + 11) / 12 =
    // 3 rows and a height of 3 * 170 + 24 = 534. The last column's padding is not counted, so left
    // is (1920 - 1824 + 24) / 2 = 60 and both margins are equal.
    const int columns = kWidth / (cell + pad);
    const int rows = static_cast<int>((files.size() + columns - 1) / columns);
    const int height = rows * (cell + pad + label) + pad;
    const int left = (kWidth - columns * (cell + pad) + pad) / 2;
    const int s = kSupersample;
    // The callback only runs while the stage renders. It refers to the textures and the layout
    // values here by reference, so it must be removed before this function returns.
    const int id = RenderPipeline::Current()->AddOverlay([&](UiBatch& batch) {
        for (size_t i = 0; i < textures.size(); ++i) {
            const int cx = left + static_cast<int>(i % columns) * (cell + pad);
            const int cy = pad + static_cast<int>(i / columns) * (cell + pad + label);
            // Overlay coordinates grow upwards from the bottom edge, while cells are counted from
            // the top. With a height of 534, the first row at cy = 24 has its bottom at (534 - 24
            // - 128) * 2 = 764.
            const float bottom = static_cast<float>((height - cy - cell) * s);
            // a checker behind each sprite shows its transparency
            for (int q = 0; q < 16; ++q) {
                const Color c = (q % 4 + q / 4) % 2 ? Color(0.55f, 0.57f, 0.62f, 1) : Color(0.42f, 0.44f, 0.50f, 1);
                batch.AddQuad(nullptr, nullptr,
                              Rect(static_cast<float>((cx + q % 4 * 32) * s),
                                   bottom + static_cast<float>(q / 4 * 32 * s), 32.0f * s, 32.0f * s),
                              Rect(0, 0, 1, 1), c);
            }
            const Texture2D& t = *textures[i];
            // The smaller ratio makes the longer side fill the cell and keeps the proportions. A
            // texture of 256 x 64 is scaled by 0.5 to 128 x 32, with 48 pixels free above and
            // below; one smaller than the cell is enlarged.
            const float fit = std::min(static_cast<float>(cell) / t.width(), static_cast<float>(cell) / t.height());
            const float w = t.width() * fit, h = t.height() * fit;
            batch.AddQuad(nullptr, &t, Rect((cx + (cell - w) / 2) * s, bottom + (cell - h) / 2 * s, w * s, h * s),
                          Rect(0, 0, 1, 1), Color::white());
        }
    });
    Image picture = stage.Render(kWidth * s, height * s, kDarkBackdrop).Downsampled(s);
    RenderPipeline::Current()->RemoveOverlay(id);
    // The captions go onto the reduced picture, so this layout repeats the callback's cell
    // positions without the supersampling factor and from the top. The two must stay in step.
    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = left + static_cast<int>(i % columns) * (cell + pad);
        const int cy = pad + static_cast<int>(i / columns) * (cell + pad + label);
        std::string name =
            std::filesystem::relative(files[i], stage.resources() / "Sprites").replace_extension().string();
        // The size shrinks by 1 until the name fits in 148 pixels, which leaves a small space
        // between neighbours. It stops at 9, and a name that is still too wide is drawn at that
        // size.
        float size = 14;
        while (size > 9 && painter.text().Measure(size, name) > cell + pad - 4) size -= 1;
        painter.Caption(picture, cx + cell / 2, cy + cell + 3, size, name, true);
    }
    return {"Sprites (Sprites/, with the creature icons rendered by evo_render_icons), on a checker", picture};
}

// Needs no stage, because the text painters draw straight onto an image. The height of 110 holds a
// line of size 40 at y = 10 and one of size 30 at y = 62.
Panel FontPanel(const TextPainter& bold, const TextPainter& regular) {
    Image picture(kWidth, 110, kSheetColor);
    bold.Draw(picture, 40, 10, 40, "LEVEL 12   +250   99%   Съешь же ещё этих мягких французских булок", kLabelColor);
    regular.Draw(picture, 40, 62, 30,
                 "DejaVu Sans: The quick brown fox jumps over the lazy dog. Добавить ДНК, следующий уровень.",
                 kLabelColor);
    return {"Fonts: DejaVu Sans Bold and DejaVu Sans, Latin and Cyrillic", picture};
}

// Returns 0 on success, 2 for a wrong command line or when no assets folder is found, and 1 when
// loading or writing fails.
int Run(int argc, char** argv) {
    std::filesystem::path given, out, panelDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            given = argv[++i];
        } else if (std::strcmp(argv[i], "--panels") == 0 && i + 1 < argc) {
            panelDir = argv[++i];
        } else if (argv[i][0] != '-' && out.empty()) {
            out = argv[i];
        } else {
            // An unknown option, an option without its value or a second output name ends here.
            // Clearing the output path sends all of them to the usage message below.
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: evo_contact_sheet OUT.png [--assets DIR] [--panels DIR]\n");
        return 2;
    }
    const std::filesystem::path assets = FindAssets(given, argv[0]);
    if (assets.empty()) {
        std::fprintf(stderr, "evo_contact_sheet: no assets folder found; pass --assets DIR\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<Stage> stage = Stage::Open(assets, error);
    std::unique_ptr<TextPainter> bold, regular;
    // Each load runs only if the one before it succeeded, so the error text is that of the first
    // failure and a null regular font stands for a failure of any of the three.
    if (stage) bold = TextPainter::Load(stage->resources() / "Fonts" / "DejaVuSans-Bold.ttf", error);
    if (bold) regular = TextPainter::Load(stage->resources() / "Fonts" / "DejaVuSans.ttf", error);
    if (!regular) {
        std::fprintf(stderr, "evo_contact_sheet: %s\n", error.c_str());
        return 1;
    }
    SheetPainter painter(*stage, *bold);
    std::vector<Panel> panels;
    // The order of these calls is the order on the sheet and also gives the numbers of the panel
    // files. The panels share one stage, so each is rendered to an image before the next begins.
    panels.push_back(FormsPanel(*stage, painter, "Player"));
    panels.push_back(FormsPanel(*stage, painter, "Enemy"));
    panels.push_back(GameViewPanel(*stage, painter));
    panels.push_back(PosesPanel(*stage, painter));
    panels.push_back(RegionPanel(*stage, painter, "Green"));
    panels.push_back(RegionPanel(*stage, painter, "Sahara"));
    panels.push_back(EggsPanel(*stage, painter));
    panels.push_back(EffectsPanel(*stage, painter));
    panels.push_back(SpritesPanel(*stage, painter));
    panels.push_back(FontPanel(*bold, *regular));

    // The sheet needs its full size when it is created, so the heights are summed first and the
    // drawing follows in a second pass.
    int height = 0;
    for (const Panel& p : panels) height += kTitleHeight + p.picture.height();
    Image sheet(kWidth, height, kSheetColor);
    int y = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        const Panel& p = panels[i];
        bold->Draw(sheet, 16, y + 10, 24, p.title, kTitleColor);
        y += kTitleHeight;
        sheet.Draw(p.picture, 0, y);
        y += p.picture.height();
        char name[32];
        // Numbers start at 1 and are padded to two digits, so that the files sort in sheet order
        // up to panel-99.
        std::snprintf(name, sizeof name, "panel-%02zu.png", i + 1);
        // Without --panels the path is empty and nothing is written here. A panel that cannot be
        // written ends the run before the sheet itself is saved.
        if (!panelDir.empty() && !p.picture.WritePng(panelDir / name, error)) {
            std::fprintf(stderr, "evo_contact_sheet: %s\n", error.c_str());
            return 1;
        }
    }
    if (!sheet.WritePng(out, error)) {
        std::fprintf(stderr, "evo_contact_sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s (%dx%d)\n", out.c_str(), sheet.width(), sheet.height());
    return 0;
}

}  // namespace
}  // namespace evo::tools

int main(int argc, char** argv) {
    // Exceptions, for example from the directory listing or from a missing material slot, end as a
    // message and exit code 1, like the failures that Run reports itself.
    try {
        return evo::tools::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "evo_contact_sheet: %s\n", e.what());
        return 1;
    }
}
