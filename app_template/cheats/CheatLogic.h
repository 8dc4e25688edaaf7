#pragma once
// CheatLogic: the cheat menu's logic of development builds, one instance. Until Init has completed the
// menu shows the placeholder root "НАЗАД" without children. Init (not awaited by start-up) resolves
// the game, data and configuration managers, in this order.
//
// Decisions: the instance belongs to the running engine: its managers and its tree are let go of
// when an engine starts up (the app core's start-up hook), so nothing of an earlier engine is kept.
#include "app_template/cheats/CheatItem.h"
#include "platform/async/Task.h"
#include "platform/core/Object.h"

class MGame;
class MData;
class MConfig;

class CheatLogic {
public:
    static CheatLogic& Instance();

    platform::Task<> Init();
    // Back to the placeholder root, without managers.
    void Reset();

    CheatItem RootItem = Placeholder();

    bool IsInitialized() const { return _initialized; }

private:
    static CheatItem Placeholder() { return CheatItem("НАЗАД", std::vector<CheatItem>{}); }

    platform::Ref<MGame> _game;
    platform::Ref<MData> _data;
    platform::Ref<MConfig> _config;
    bool _initialized = false;
};
