// The cheat menu of development builds, driven by touches: its tree and labels byte for byte, the back
// rows, every cheat's effect on the store and its log line, the lock, text input and its errors, and the
// account reset across a restart of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app_template/cheats/CheatItemView.h"
#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatMenu.h"
#include "app_template/cheats/CheatsScreen.h"
#include "app_template/screens/GameEndScreen.h"
#include "platform/core/Application.h"
#include "platform/ui/InputField.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;

namespace {

// Plays the cheat menu with taps and submitted text, then compares the rows, the game's values and
// the log. SetUp() enters the lobby, initialises the cheat logic before creating the panel, and
// clears the log so that a test sees only its own lines. Menu() is null while no menu is open and
// is asked for afresh each time, since a cheat may close the menu; Open() therefore comes before
// Rows(), Choose() or Type().
struct CheatTest : ScreensTest {
    CheatsScreen* panel = nullptr;
    float barPercent = 0;

    void SetUp() override {
        StartInLobby();
        CheatLogic::Instance().Init().Result();
        panel = gui->TryGetOrCreate<CheatsScreen>(DisplayMode::Persistent);
        // Adds up every percentage sent to the bar, so a test can read the total a cheat caused.
        game->AddValueToGrowingBarLine.Subscribe([this](float percent) { barPercent += percent; });
        host.Advance(2.5);
        TakeLog();
    }
    CheatMenu* Menu() const { return panel->OpenMenu(); }
    void Open() {
        Tap(*panel->_button);
        ASSERT_NE(Menu(), nullptr);
    }
    // The titles of the rows on screen.
    Lines Rows() const {
        Lines titles;
        for (const Ref<CheatItemView>& view : Menu()->Views()) titles.push_back(view->_title->text());
        return titles;
    }
    // Taps the row with this title.
    void Choose(const std::string& title) {
        for (const Ref<CheatItemView>& view : Menu()->Views())
            if (view->_title->text() == title) {
                Tap(*view->_button);
                // Leaves at once, because the tap may have changed or closed the menu whose views
                // the loop is walking.
                return;
            }
        ADD_FAILURE() << "no row " << title << " in " << ::testing::PrintToString(Rows());
    }
    void Type(const std::string& text) {
        // The input field is found by going up from its text. Setting the text and submitting
        // stand in for the keyboard, and the two frames let the cheat waiting for the input go on.
        auto* field = Menu()->_inputText->sceneObject()->GetComponentInParent<ui::InputField>();
        field->SetText(text);
        Menu()->OnInputSubmit();
        host.StepFrames(2);
    }
    Lines CheatLines() { return TakeLogWith("cheat"); }
};

const std::string kBack = "НАЗАД";
// Written as bytes because the Latin letter looks just like its Cyrillic neighbour on screen. The
// literal is split around it because C is a hex digit, and a \x escape would otherwise take it in.
const std::string kResources =
    "\xD0\xA0\xD0\x95"
    "C"
    "\xD0\xA3\xD0\xA0\xD0\xA1\xD0\xAB";  // a Latin C

TEST_F(CheatTest, TheMenuWalksItsTreeWithBackRowsNamingTheParent) {
    Open();
    EXPECT_EQ(Rows(),
              (Lines{"[ ПРОГРЕСС ]", "[ Цветовая схема ]", "[ " + kResources + " ]", "[ СКИНЫ ]", "Удалить аккаунт"}));
    const struct {
        std::string folder;
        Lines rows;
    } folders[] = {
        {"[ ПРОГРЕСС ]", {"<< " + kBack + " <<", "Победа", "Пред. уровень", "След. уровень", "Выбрать уровень"}},
        {"[ Цветовая схема ]", {"<< " + kBack + " <<", "Пред. схема", "След. схема"}},
        {"[ " + kResources + " ]", {"<< " + kBack + " <<", "Добавить 500 Монет", "Добавить N Монет", "Добавить ДНК"}},
        {"[ СКИНЫ ]", {"<< " + kBack + " <<", "Открыть все"}},
    };
    for (const auto& f : folders) {
        // Each round goes one folder down and back to the root, so the depth goes 0, 1, 0 and the
        // next folder's row is on screen again.
        Choose(f.folder);
        EXPECT_EQ(Rows(), f.rows);
        EXPECT_EQ(Menu()->Depth(), 1u);
        Choose("<< " + kBack + " <<");
        EXPECT_EQ(Menu()->Depth(), 0u);
    }
    EXPECT_EQ(CheatLines(), Lines{}) << "walking runs nothing";
}

TEST_F(CheatTest, TheCheatButtonOpensAndClosesTheMenuAndACheatClosesIt) {
    Open();
    Tap(*panel->_button);
    EXPECT_EQ(Menu(), nullptr);
    Open();
    Choose("[ СКИНЫ ]");
    Choose("Открыть все");
    EXPECT_EQ(CheatLines(), Lines{"Log: " + Gray("Execute cheat: Открыть все")});
    EXPECT_EQ(Menu(), nullptr) << "closed after the cheat";
    Open();
    EXPECT_EQ(Menu()->Depth(), 0u) << "a new menu starts at the root";
}

TEST_F(CheatTest, EachResourceCheatChangesTheStoreAndLogsItsLine) {
    Open();
    Tap(*Menu()->_lockMenuImage);  // locked: the menu stays
    ASSERT_TRUE(Menu()->LockMode);
    EXPECT_FLOAT_EQ(Menu()->_lockMenuImage->color().a, 0.75f);
    Choose("[ " + kResources + " ]");
    Choose("Добавить 500 Монет");
    // The same row is tapped again without reopening anything: the lock keeps the menu open in its
    // folder. Twice 500 makes the 1000 checked below.
    Choose("Добавить 500 Монет");
    EXPECT_EQ(data->Money.Value(), 1000);
    Choose("Добавить ДНК");
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 100) << "the DNA of Green level 0";
    EXPECT_FLOAT_EQ(barPercent, 100.0f);
    // This row only opens the input block; the cheat runs when the text is submitted, and its log
    // line then includes the number. 1000 + 250 gives 1250.
    Choose("Добавить N Монет");
    ASSERT_TRUE(Menu()->_inputBlock->activeSelf());
    Type("250");
    EXPECT_EQ(data->Money.Value(), 1250);
    EXPECT_FALSE(Menu()->_inputBlock->activeSelf());
    EXPECT_EQ(CheatLines(),
              (Lines{"Log: " + Gray("Execute cheat: Добавить 500 Монет"),
                     "Log: " + Gray("Execute cheat: Добавить 500 Монет"), "Log: " + Gray("Execute cheat: Добавить ДНК"),
                     "Log: " + Gray("Execute cheat: Добавить N Монет with 250")}));
    EXPECT_NE(Menu(), nullptr) << "locked, it stayed open";
}

// Text that is not a whole number, or a sum past the integer range, changes nothing and closes the menu
// even when it is locked.
TEST_F(CheatTest, BadCoinTextIsLoggedLeavesTheMoneyAndClosesALockedMenu) {
    struct Case {
        int money;
        const char* typed;
        const char* error;
    };
    // The last case starts at 2147483647 - 5 = 2147483642, so adding 10 would pass the largest int
    // by 5. The sum must be refused, not wrapped round.
    const Case cases[] = {
        {10, "abc", "Exception: \"abc\" is not a whole number of coins"},
        {10, "12.5", "Exception: \"12.5\" is not a whole number of coins"},
        {std::numeric_limits<int>::max() - 5, "10",
         "Exception: Money 2147483642 + 10 is past the integer range; nothing added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        data->Money.SetValue(c.money);
        Open();
        // Locked on purpose: a cheat that succeeds would leave this menu open, so its closing
        // below comes from the error.
        Menu()->OnLockMenu();
        Choose("[ " + kResources + " ]");
        Choose("Добавить N Монет");
        // Drops what was logged on the way here, so that exactly two lines remain: the cheat's own
        // and its error.
        TakeLog();
        Type(c.typed);
        EXPECT_EQ(data->Money.Value(), c.money);
        Lines lines = TakeLog();
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0], "Log: " + Gray(std::string("Execute cheat: Добавить N Монет with ") + c.typed));
        EXPECT_EQ(lines[1].rfind(c.error, 0), 0u) << lines[1];
        host.Step();
        EXPECT_EQ(Menu(), nullptr);
    }
}

TEST_F(CheatTest, TheLevelCheatsMoveTheLevelWithinTheRegionAndRefuseTheRest) {
    // Green has two levels in the fixture.
    struct Case {
        int level;
        const char* row;
        const char* typed;  // for the chosen level
        int after;
        const char* error;
    };
    // The typed number counts from 1 and the stored level from 0, so "2" means level 1. With two
    // levels, "0", "-3" and "3" are out of range and change nothing, as do steps past either end;
    // only text that is not a number logs an error.
    const Case cases[] = {
        {0, "След. уровень", nullptr, 1, nullptr},
        {1, "Пред. уровень", nullptr, 0, nullptr},
        {0, "Пред. уровень", nullptr, 0, nullptr},
        {1, "След. уровень", nullptr, 1, nullptr},
        {0, "Выбрать уровень", "2", 1, nullptr},
        {1, "Выбрать уровень", "0", 1, nullptr},
        {1, "Выбрать уровень", "-3", 1, nullptr},
        {0, "Выбрать уровень", "3", 0, nullptr},
        {0, "Выбрать уровень", "x1", 0, "Error: False input data: x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + (c.typed ? c.typed : ""));
        data->Level.SetValue(c.level);
        // Switched on before each case, so that a level move can be seen to switch it off and a
        // refused one to leave it on.
        game->ActiveGameplay.SetValue(true);
        Open();
        Choose("[ ПРОГРЕСС ]");
        Choose(c.row);
        if (c.typed) Type(c.typed);
        host.Advance(2.5);
        EXPECT_EQ(data->Level.Value(), c.after);
        const bool moved = c.after != c.level;
        EXPECT_EQ(game->ActiveGameplay.Value(), !moved) << "a move stops gameplay";
        if (c.error) {
            EXPECT_EQ(TakeLogWith("False input"), Lines{c.error});
        }
        // Where the menu is still open it is closed here; otherwise the button tap in the next
        // Open() would close it instead of opening it.
        if (Menu()) panel->OnCheatMenu();
        host.Step();
    }
}

TEST_F(CheatTest, VictoryEndsTheRoundAsAWin) {
    // A round has to be running before it can be won; Result() brings the launch to its end first.
    game->LaunchRound().Result();
    Open();
    Choose("[ ПРОГРЕСС ]");
    Choose("Победа");
    host.Advance(1.0);
    EXPECT_TRUE(game->RoundVictoryResult.Value());
    EXPECT_NE(Shown<GameEndScreen>(), nullptr);
}

TEST_F(CheatTest, WithoutAColourSchemeManagerTheSchemeCheatLogsItsError) {
    Open();
    Choose("[ Цветовая схема ]");
    Choose("След. схема");
    // The cheat's exception ends up as a log line and does not escape the tap; the menu closes as
    // it does after other failed cheats.
    EXPECT_EQ(TakeLogWith("Exception"), Lines{"Exception: The colour-scheme manager MColorSchemes is not registered"});
    EXPECT_EQ(Menu(), nullptr);
}

TEST(CheatAccountReset, ClearingTheAccountEmptiesTheStoreBeforeTheGameQuits) {
    // The process id keeps test processes running side by side out of each other's store; the
    // directory is removed first in case an earlier process with the same id left one.
    const auto store = std::filesystem::temp_directory_path() / ("evo-account-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store);
    {
        // The block destroys the first run before the second opens the same directory, so the
        // second knows only what is in the store.
        GameRun first(store);
        first.StartInLobby();
        // All three values differ from the defaults the second run expects, so any that survived
        // the reset would be noticed.
        first.data->Money.SetValue(777);
        first.data->Level.SetValue(1);
        first.data->SoundEnabled.SetValue(false);
        CheatLogic::Instance().Init().Result();
        auto* panel = first.gui->TryGetOrCreate<CheatsScreen>(DisplayMode::Persistent);
        first.host.Advance(0.5);
        first.Tap(*panel->_button);
        for (const Ref<CheatItemView>& view : panel->OpenMenu()->Views())
            if (view->_title->text() == "Удалить аккаунт") first.Tap(*view->_button);
        EXPECT_TRUE(Application::quitRequested());
    }
    {
        GameRun second(store);
        second.StartInLobby();
        EXPECT_EQ(second.data->Money.Value(), 0);
        EXPECT_EQ(second.data->Level.Value(), 0);
        EXPECT_TRUE(second.data->SoundEnabled.Value());
    }
    std::filesystem::remove_all(store);
}

}  // namespace
