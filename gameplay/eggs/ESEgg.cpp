/*
 * Takes the region egg from its first wobble to its evolution or breaking. Register stores the
 * egg, waits for MGame, sets the saved look and subscribes to two events: the round start leads to
 * ActionFadeEgg, a bar upgrade to ChangeEggForNewLevel. Both handlers stop the wobble first,
 * because it scales the same model transform as the evolution does. The egg, its rest scale and
 * both tweens are single fields, so a second registration would take them over.
 */
#include "gameplay/eggs/ESEgg.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "gameplay/eggs/CEgg.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CEgg;

namespace Vornek::Quillmore::Systems {

ESEgg::ESEgg() = default;
ESEgg::~ESEgg() = default;

namespace {

void ReportTable(const std::out_of_range& error) {
    VxLog::LogError(std::string("[ESEgg] ") + error.what(), DebugColor::Gray);
}

}  // namespace

void ESEgg::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    Register(entity).Forget();
}

void ESEgg::OnEntityUnregistered(Tessaly::Core::Entity&) {
    _shakeTweener.Kill(false);
    _evolution.Kill(false);
}

Task<> ESEgg::Register(Tessaly::Core::Entity& entity) {
    Ref<Tessaly::Core::Entity> keep(&entity);
    _egg = Ref<CEgg>(entity.EComponent<CEgg>());
    if (!_egg) co_return;
    _mGame = co_await Managers::ResolveAsync<MGame>();
    // The entity can go during the wait, so it and the egg are tested here, before the egg is
    // touched or an event subscribed.
    if (!keep || !_egg || !M::Data) co_return;
    // Must be read before the wobble starts: taken in mid-shake, the scale would be off and each
    // evolution would regrow the egg to that size.
    if (_egg->EggMeshRenderer()) _restScale = _egg->EggMeshRenderer()->transform().localScale();
    const int index = M::Data->PreviousEggIndex();
    SetEggMaterial(index);
    SetEggLevel(index);
    _shakeTweener = ShakeObjectLoop();
    if (M::Tools)
        AddToEntityDisposable(entity, M::Tools->StartRoundAfterTapPlayButton.Subscribe([this] {
            _shakeTweener.Kill(false);
            ActionFadeEgg();
        }));
    if (_mGame)
        _mGame->TheBarWasUpgrade
            .Subscribe([this] {
                _shakeTweener.Kill(false);
                ChangeEggForNewLevel();
            })
            .AddTo(_egg->LifetimeDisposables);
}

Tween ESEgg::ShakeObjectLoop() {
    if (!_egg || !_egg->EggMeshRenderer()) return {};
    return Tweens::ShakeScale(_egg->EggMeshRenderer()->transform(), 3, Vector3(0.1f, 0.1f, 0.1f), 10, 90, true)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
}

void ESEgg::SetEggMaterial(int index) {
    if (!_egg || !_egg->EggMeshRenderer()) return;
    try {
        // Entry comes first because it throws on a bad index, which leaves the renderer untouched.
        // Only slot 0 is replaced and other slots keep their materials; an empty list is given one
        // slot so that the write is valid.
        const Ref<Material>& look = config_tables::Entry(_egg->EggMaterials(), index, "CEgg._eggMaterials");
        std::vector<Ref<Material>> materials = _egg->EggMeshRenderer()->sharedMaterials();
        if (materials.empty()) materials.resize(1);
        materials[0] = look;
        _egg->EggMeshRenderer()->SetSharedMaterials(std::move(materials));
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
}

void ESEgg::SetEggLevel(int eggLevelIndex) {
    if (!_egg) return;
    try {
        // Looked up before the markers are hidden, so a bad index leaves the present marker
        // showing.
        const Ref<SceneObject>& shown = config_tables::Entry(_egg->LevelSprites(), eggLevelIndex, "CEgg._levelSprites");
        for (const Ref<SceneObject>& marker : _egg->LevelSprites())
            if (marker) marker->SetActive(false);
        if (shown) shown->SetActive(true);
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
}

// A region level past the scale table costs only the effect: the error is caught, and the command
// and the destruction still follow. A table scale of 1.5 gives an effect scale of 4.5.
void ESEgg::ActionFadeEgg() {
    if (!_egg) return;
    try {
        const float e =
            config_tables::Entry(_egg->EggsScale(), M::Data->CurrentRegionLevel(), "CEgg._eggsScale") * 3.0f;
        if (_egg->FX() && M::Pool && _egg->EggMeshRenderer()) {
            Transform* fx =
                M::Pool->Spawn(_egg->FX(), _egg->EggMeshRenderer()->transform().position(), Quaternion::identity());
            if (fx) fx->SetLocalScale(Vector3(e, e, e));
        }
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    // Executed before the destroy, so its subscribers run while the egg still exists; the egg is
    // tested again afterwards in case one of them removed it.
    if (M::Tools) M::Tools->TheEggIsDestroy.Execute();
    if (_egg) Object::Destroy(_egg->sceneObject().get());
}

void ESEgg::ChangeEggForNewLevel() {
    if (!_egg || !_egg->EggMeshRenderer()) return;
    if (_egg->FxEvolution()) _egg->FxEvolution()->Play();
    Transform& model = _egg->EggMeshRenderer()->transform();
    // A killed evolution leaves the model at an in-between size, hence the reset to the rest scale
    // before the new sequence is built.
    _evolution.Kill(false);
    model.SetLocalScale(_restScale);
    const Vector3 base = _restScale;
    Sequence sequence = Tweens::NewSequence();
    // From a rest scale of 1.5 the model shrinks to 0.7, changes look and marker at its smallest,
    // and is back at 1.5 after 0.4 s in all; only then does the wobble restart.
    sequence.Append(Tweens::Scale(model, base - Vector3(0.8f, 0.8f, 0.8f), 0.15f))
        .AppendCallback([this] {
            if (!_mGame || !M::Data) return;
            const int form = _mGame->PlayerDinoLvlInGame.Value();
            SetEggMaterial(form);
            M::Data->SetPreviousEggIndex(form);
            SetEggLevel(form);
        })
        .Append(Tweens::Scale(model, base, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([this] { _shakeTweener = ShakeObjectLoop(); });
    sequence.SetTarget(model);
    _evolution = sequence;
}

}  // namespace Vornek::Quillmore::Systems
