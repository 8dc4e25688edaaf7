/*
 * Builds the cheat tree and carries out its commands on the player data, the configuration and the
 * game. Init resolves three managers, stores them and then builds RootItem, whose lambdas capture
 * this and read those members when clicked. Typed text goes through ParseWholeNumber before it
 * touches a level or the money. Several commands report bad state by throwing, which
 * CheatItemView::Run catches and logs for the actions it runs.
 */
#include "app_template/cheats/CheatLogic.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "app_template/app_core/M.h"
#include "app_template/managers/MColorSchemes.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"

using namespace platform;

namespace {

// A whole number as the invariant culture writes one: optional blanks around an optional sign and
// decimal digits, within the int range.
bool ParseWholeNumber(const std::string& text, int& value) {
    // Writes value only on success. " -12 " gives -12, while "", "-", "12a" and "1 2" are refused.
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digits = i;
    long long magnitude = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        magnitude = magnitude * 10 + (text[i++] - '0');
        // Checked after each digit, so the long long cannot overflow however long the text is. The
        // limit is one above the int maximum to let 2147483648 through for the negative case.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (i == digits) return false;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i != n) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    // Now the sign counts: "-2147483648" passes, but "2147483648" without a sign is refused.
    if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min()) return false;
    value = static_cast<int>(signedValue);
    return true;
}

}  // namespace

CheatLogic& CheatLogic::Instance() {
    static CheatLogic instance;
    return instance;
}

// Replacing RootItem destroys the old tree, so rows that point to its entries must be gone by
// then.
void CheatLogic::Reset() {
    RootItem = Placeholder();
    _game = none;
    _data = none;
    _config = none;
    _initialized = false;
}

Task<> CheatLogic::Init() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    // Built after the three awaits, so an entry from this tree cannot be clicked before the
    // managers have been looked up. A manager may still be none, which is why the commands test
    // for it.
    RootItem = BuildTree();
    _initialized = true;
}

CheatItem CheatLogic::BuildTree() {
    using Items = std::vector<CheatItem>;
    using Text = std::function<void(const std::string&)>;
    using Action = std::function<void()>;
    Items progress{
        CheatItem("Победа", Action([this] {
                      if (_game) _game->GameEndConditionReached.Execute(true);
                  })),
        CheatItem("Пред. уровень", Action([this] {
                      // Level counts from 0 but GoToLevel expects a number from 1, so the stored
                      // value already names the previous level. With Level at 4, the fifth level,
                      // "4" is passed and Level becomes 3; at 0 the request is ignored.
                      if (_data) GoToLevel(text::ToString(_data->Level.Value())).Forget();
                  })),
        CheatItem("След. уровень", Action([this] {
                      // Adding 2 covers the shift from 0 to 1 and the step forward: with Level at
                      // 4, "6" is passed and Level becomes 5.
                      if (_data) GoToLevel(text::ToString(_data->Level.Value() + 2)).Forget();
                  })),
        CheatItem("Выбрать уровень", Text([this](const std::string& level) { GoToLevel(level).Forget(); })),
    };
    Items schemes{
        CheatItem("Пред. схема", Action([] { StepColorScheme(false); })),
        CheatItem("След. схема", Action([] { StepColorScheme(true); })),
    };
    // The third letter of this label is a Latin C.
    Items resources{
        CheatItem("Добавить 500 Монет", Action([this] { AddSomeSoftCoin("500"); })),
        CheatItem("Добавить N Монет", Text([this](const std::string& value) { AddSomeSoftCoin(value); })),
        CheatItem("Добавить ДНК", Action([this] { AddDNKForThisLevel(); })),
    };
    Items skins{CheatItem("Открыть все", Action([this] { OpenAllSkins(); }))};
    // One label below is split into adjacent literals because a hex escape takes in every hex
    // digit that follows; without the split the letter C would become part of the escape before
    // it.
    Items root{
        CheatItem("ПРОГРЕСС", std::move(progress)),
        CheatItem("Цветовая схема", std::move(schemes)),
        CheatItem("\xD0\xA0\xD0\x95"
                  "C"
                  "\xD0\xA3\xD0\xA0\xD0\xA1\xD0\xAB",
                  std::move(resources)),
        CheatItem("СКИНЫ", std::move(skins)),
        CheatItem("Удалить аккаунт", Action([this] { ClearAccount(); })),
    };
    return CheatItem("НАЗАД", std::move(root));
}

// The text is taken by value because callers detach the task, and a reference could outlive their
// string. Text that is not a number is logged rather than thrown, as no caller awaits the result.
Task<> CheatLogic::GoToLevel(std::string level) {
    int number = 0;
    if (!ParseWholeNumber(level, number)) {
        Log::Error("False input data: " + level);
        co_return;
    }
    if (!_game || !_data || !_config || !_config->Levels()) co_return;
    const auto& regions = _config->Levels()->Levels;
    auto region = regions.find(_data->CurrentRegion());
    // A region missing from the configuration counts as having no levels, so every number is
    // refused. With 20 levels, "20" stores 19 and "21" does nothing.
    const int levels = region == regions.end() ? 0 : static_cast<int>(region->second.levels.size());
    if (number < 1 || number > levels) co_return;
    // Gameplay is switched off before the level changes, and the lobby opens last, when the new
    // level is already stored.
    _game->ActiveGameplay.SetValue(false);
    _data->Level.SetValue(number - 1);
    co_await _game->OpenLobby(false, false);
}

// Accepts negative amounts, which take coins away. Each failure throws before Money is written, so
// the balance is either fully updated or unchanged.
void CheatLogic::AddSomeSoftCoin(const std::string& value) {
    int coins = 0;
    if (!ParseWholeNumber(value, coins))
        throw std::invalid_argument("\"" + value + "\" is not a whole number of coins");
    if (!_data) throw std::logic_error("The player data is not there yet");
    // Added in long long, since the int sum could overflow before it was checked: 2147483600 + 500
    // gives 2147484100, which is past the maximum and is refused.
    const long long sum = static_cast<long long>(_data->Money.Value()) + coins;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min())
        throw std::out_of_range(
            text::Format("Money {0} + {1} is past the integer range; nothing added", _data->Money.Value(), coins));
    _data->Money.SetValue(static_cast<int>(sum));
}

// Reads the managers from M instead of the members stored by Init.
void CheatLogic::AddDNKForThisLevel() {
    if (!M::Config || !M::Config->DnaConfig() || !M::Data || !M::Game)
        throw std::logic_error("The DNA cheat needs the configuration, the player data and the game");
    const auto& tables = M::Config->DnaConfig()->dnaForEvolution;
    auto table = tables.find(M::Data->CurrentRegion());
    const int level = M::Data->CurrentRegionLevel();
    // The region level indexes the table from 0, so a table of 10 entries accepts 0 to 9.
    if (table == tables.end() || level < 0 || level >= static_cast<int>(table->second.dNAs.size()))
        throw std::out_of_range(text::Format("DnaConfig has no DNA for {0} level {1}",
                                             Vornek::Quillmore::Enums::RegionName(M::Data->CurrentRegion()), level));
    const int dna = table->second.dNAs[static_cast<size_t>(level)];
    // The same amount goes to the growing bar and to the level's collected total; changing one
    // without the other would make them disagree.
    M::Game->AddValueToGrowingBarLine.Execute(static_cast<float>(dna));
    M::Game->CollectedDnaOnLvl.SetValue(M::Game->CollectedDnaOnLvl.Value() + dna);
}

void CheatLogic::ClearAccount() {
    // The order matters: saving after the reset writes the reset state, and quitting comes only
    // after the save.
    MData::ResetData();
    MData::SaveData();
    Application::Quit();
}

void CheatLogic::StepColorScheme(bool next) {
    // M has no field for this manager, so it is resolved on each click, without waiting; if it is
    // not registered, the error is thrown to the row.
    Ref<MColorSchemes> schemes = Managers::Resolve<MColorSchemes>();
    if (!schemes) throw std::runtime_error("The colour-scheme manager MColorSchemes is not registered");
    if (next)
        schemes->NextScheme.Execute();
    else
        schemes->PrevScheme.Execute();
}
