/*
 * Resets the round's screen at each Init and chains two one-time events: the request for the
 * tutorial shows it, and the first joystick start after that hides it. Both subscriptions sit in
 * LifetimeDisposables.
 */
#include "app_template/screens/GameScreen.h"

#include "app_template/app_core/M.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/InfinityTutorial.h"
#include "architecture/Managers.h"
#include "gameplay/dna/CBarData.h"
#include "platform/core/SceneObject.h"

using namespace platform;

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() = default;

Task<> GameScreen::Init() {
    co_await GuiController::Init();
    // Awaited before the subscription below, so that ShowInfinityTutorial has an input to listen
    // to when it runs.
    _input = co_await Managers::ResolveAsync<MInput>();
    if (_bar) _bar->sceneObject()->SetActive(false);
    if (!M::Tools) co_return;
    M::Tools->ShowInfinityTutorial.First().Subscribe([this] { ShowInfinityTutorial(); }).AddTo(LifetimeDisposables());
}

void GameScreen::BarShow() {
    if (_bar) _bar->sceneObject()->SetActive(true);
}

void GameScreen::BonusLevelTextVisibleState(bool visible) {
    if (_bonusLevel) _bonusLevel->sceneObject()->SetActive(visible);
}

void GameScreen::ShowInfinityTutorial() {
    if (!_infinityTutorial) return;
    _infinityTutorial->Show();
    // Without an input manager the tutorial is still shown, but nothing here hides it.
    if (!_input) return;
    Ref<InfinityTutorial> tutorial = _infinityTutorial;
    _input->OnJoystickStart.First()
        .Subscribe([tutorial](const Vector3&) {
            if (tutorial) tutorial->Hide();
        })
        .AddTo(LifetimeDisposables());
}

void GameScreen::ReleaseRuntimeReferences() {
    _input = none;
}
