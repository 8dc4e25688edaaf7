#pragma once
// CheatLogic: the cheat menu's logic of development builds, one instance. Until Init has completed the
// menu shows the placeholder root "НАЗАД" without children. Init (not awaited by start-up) resolves
// the game, data and configuration managers, in this order, and builds the menu tree: "ПРОГРЕСС"
// (victory, previous, next and chosen level), "Цветовая схема" (previous and next colour scheme),
// "РЕCУРСЫ" (500 or N coins, the level's DNA), "СКИНЫ" (open all, which does nothing) and the
// account reset.
//
// The cheats:
// - GoToLevel(text): a 1-based level number; text that is not a whole number writes
//   "False input data: <text>" to the engine's error log; a number below 1 or past the levels of the
//   current region does nothing; otherwise gameplay stops, MData::Level becomes n - 1 and the lobby
//   opens (no level is loaded or cleared).
// - AddSomeSoftCoin(text): MData::Money += the whole number; other text raises std::invalid_argument.
// - AddDNKForThisLevel(): the DNA of the current region level (DnaConfig) goes to the round's bar and
//   to MGame::CollectedDnaOnLvl.
// - ClearAccount(): every key of the persisted store is deleted and written to disk, then the
//   application quits.
//
// Decisions: the instance belongs to the running engine: its managers and its tree are let go of
// when an engine starts up and shuts down, so nothing of an earlier engine is kept. The level bound is
// the number of levels of the current region (the level number restarts in each region); a sum of
// coins past the integer range raises std::out_of_range and changes nothing; ClearAccount saves the
// emptied store before it asks the application to quit.
#include <string>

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

    platform::Task<> GoToLevel(std::string level);
    void AddSomeSoftCoin(const std::string& value);
    void AddDNKForThisLevel();
    void OpenAllSkins() {}
    void ClearAccount();

private:
    static CheatItem Placeholder() { return CheatItem("НАЗАД", std::vector<CheatItem>{}); }
    CheatItem BuildTree();
    static void StepColorScheme(bool next);

    platform::Ref<MGame> _game;
    platform::Ref<MData> _data;
    platform::Ref<MConfig> _config;
    bool _initialized = false;
};
