#pragma once
// ESBar: the in-round DNA bar, an entity system over the entities with a CBarData (created
// automatically; one bar at a time). Bites (MGame::AddValueToGrowingBarLine, percent) fill it with a
// 0.3 s tween; a completed fill inside 0.26..0.36 or 0.63..0.73 snaps to the window's top and gives a
// small evolution jump (MGame::StartSmallEvolution); a full bar shows its ring and effect, shows the
// next form's icon as reached, and starts the evolution step on the level root. MGame::ResetBarSmooth
// (after the step) empties it in 0.3 s while bites are ignored (BarInResetProcess) and shows the new
// form's icons and diet. MGame::TimeIsOver hides the bar and, while the player lives, plays the final
// jump: the evolution camera, a turn to face -z over 1 s, the bounce, "JumpDown", a grow and shrink of
// the form model and the finish egg that the evolution camera follows while the player runs off.
// Icons are those of IconsConfig with the form taken mod 8.
//
// Decisions:
// - A bite adds to where the running fill is heading, so no part of a bite is lost; the completion
//   of the last bite's fill runs the check.
// - The bar starts evolution steps below form 7 only: its last form is 7 (the icons count eight
//   forms), and at form 8 there is nothing to evolve into.
// - Time over stops the running fill, so no check and no evolution follow the round's end.
// - The final jump ends quietly when the player dies or goes (its waits are cancelled) or on any
//   error; the finish egg then does not appear.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/async/CancellationToken.h"
#include "platform/tween/Tween.h"

namespace Quillmore::Configs {
class IconsConfig;
}

namespace Vornek::Quillmore::AppManagers {
class MWorld;
}

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore::Components {
class CBarData;
}

namespace Vornek::Quillmore::Systems {

class ESBar : public Tessaly::Core::OnEntitySystem {
public:
    ESBar();
    ~ESBar() override;

    using CBarData = Vornek::Quillmore::Components::CBarData;

    void InitializeBar(Vornek::Tuv_Tamplate::Components::CPlayer& player, CBarData& bar);
    static void ChangeBorderForPreferenceImage(int count, CBarData& bar);
    void LoadStartAndEndImageForBar(CBarData& bar);
    void SetFinalDinoSpriteForEvolution(CBarData& bar);
    static void ResetBarLine(CBarData& bar);
    void ResetBarLineSmooth(CBarData& bar);
    void FillProgressBar(CBarData& bar, float endValue, std::function<void()> onComplete);
    void CheckForEvolution(CBarData& bar);
    void ShowFinishBarLogic(CBarData& bar);
    static void HideFinishBarLogic(CBarData& bar);
    platform::Task<> JumpEvolutionLogic();
    platform::Task<> FinalJumpLogic();
    void CreateEggAndRun();

    bool IsFull() const { return _isFull; }

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    platform::Task<> Register(CBarData& bar);
    void OnBite(CBarData& bar, float percent);
    void OnReset(CBarData& bar);
    void OnTimeIsOver(CBarData& bar);
    int Form() const;

    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
    platform::Ref<Vornek::Quillmore::AppManagers::MWorld> _mWorld;
    platform::Ref<::Quillmore::Configs::IconsConfig> _iconsConfig;
    bool _isFull = false;
    platform::Tween _progressBarTween;
    // Where the running fill is heading.
    float _fillTarget = 0;
    platform::CancellationTokenSource _token;
};

}  // namespace Vornek::Quillmore::Systems
