// evo_game_shots: the game as a player sees it, played by scripted touches in an off-screen window
// (tools/session), on one contact sheet with a caption over each frame:
//
//   evo_game_shots OUT.png [--assets DIR] [--panels DIR]
//
// Frames, in order: the loader; the lobby; the settings panel; a round of the first Green level; the
// first evolution; a chase (the danger arrows up, the player run at the nearest enemy until it is
// caught); the end screen after the win of the first round and after the loss of the second; the
// lobby and a round of the first Sahara level. Where the build has no enemy, the chase panel says so
// and the second round is played to its end instead (a win). --panels also writes each frame as its
// own PNG (shot-01.png, ...). Exit status 1, with the reason, when a step of the play does not happen.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "app_template/screens/GameEndScreen.h"
#include "gameplay/enemies/CEnemy.h"
#include "platform/core/Log.h"
#include "platform/render/RenderPipeline.h"
#include "tests/support/TestHost.h"
#include "tools/render/Image.h"
#include "tools/render/TextPainter.h"
#include "tools/session/ScriptedSession.h"
#include "ui_kit/gui/MGui.h"

namespace evo::tools {
namespace {

using namespace platform;

constexpr int kShrink = 2;  // 540 x 960 frames become 270 x 480 panels
constexpr int kColumns = 5;
constexpr int kGap = 16;
constexpr int kCaption = 34;
const Color32 kSheetColor(34, 36, 44, 255);
const Color32 kCaptionColor(240, 240, 240, 255);

struct Shot {
    std::string caption;
    Image picture;
};

// The last frame drawn, top row first.
Image LastFrame() {
    platform::Image frame;
    std::string error;
    if (!RenderPipeline::Current()->ReadPixels(frame, error)) throw std::runtime_error("no frame: " + error);
    Image out(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) out.at(x, frame.height - 1 - y) = frame.GetPixel(x, y);
    return out;
}

class Shots {
public:
    void Take(const std::string& caption) { _shots.push_back({caption, LastFrame()}); }
    // A panel with only its caption, for a step this build cannot show.
    void Missing(const std::string& caption, int width, int height) {
        _shots.push_back({caption, Image(width, height, Color32(60, 62, 72, 255))});
    }
    const std::vector<Shot>& all() const { return _shots; }

private:
    std::vector<Shot> _shots;
};

void Require(bool done, const char* what) {
    if (!done) throw std::runtime_error(what);
}

// The Green session: loader, lobby, settings, a won round with its evolution, the chase and the loss.
void PlayGreen(const ScriptedSession::Options& base, Shots& shots) {
    ScriptedSession session(base);
    Require(session.ok(), ("no off-screen window: " + session.error()).c_str());
    Require(session.StartToLobby([&shots](int frame) {
        if (frame == 2) shots.Take("Loader");
    }),
            "the lobby did not come up");
    session.Step(90);
    shots.Take("Lobby (Green)");
    Require(session.TapSettings(), "the top panel has no settings button");
    session.Step(40);
    shots.Take("Settings");
    session.TapSettings();
    session.Step(40);

    Require(session.TapPlay(), "the first round did not start");
    const int startForm = M::Game->PlayerDinoLvlInGame.Value();
    int evolvedAt = -1;
    bool roundShot = false, evolutionShot = false;
    const auto first = session.PlayRound([&](int frame) {
        if (!roundShot && frame == 8 * 60) shots.Take("Round (Green)"), roundShot = true;
        if (evolvedAt < 0 && M::Game->PlayerDinoLvlInGame.Value() > startForm) evolvedAt = frame;
        if (!evolutionShot && evolvedAt >= 0 && frame == evolvedAt + 12) shots.Take("Evolution"), evolutionShot = true;
    });
    Require(first != ScriptedSession::Outcome::TimedOut, "the first round did not end");
    if (!evolutionShot) shots.Missing("Evolution (none in this round)", 540, 960);
    Require(session.StepUntil([] { return M::Gui->TryGet<GameEndScreen>() != nullptr; }, 10),
            "no end screen after the first round");
    session.Step(150);
    shots.Take(first == ScriptedSession::Outcome::Won ? "End screen after a win" : "End screen after a loss");
    Require(session.ContinueToLobby(), "the end screen did not lead back to the lobby");

    Require(session.TapPlay(), "the second round did not start");
    bool chaseShot = false;
    const bool enemies = !SceneObject::FindObjectsOfType<Vornek::Quillmore::Components::CEnemy>().empty();
    const auto second = session.PlayRound(
        [&](int) {
            if (!chaseShot && session.chasing() > 0) {
                session.Step(20);  // the arrows fade in
                shots.Take("Chase with danger arrows");
                chaseShot = true;
            }
        },
        120, ScriptedSession::Aim::Enemy);
    Require(second != ScriptedSession::Outcome::TimedOut, "the second round did not end");
    if (!chaseShot) shots.Missing(enemies ? "Chase: none gave chase" : "Chase: no enemy yet", 540, 960);
    Require(session.StepUntil([] { return M::Gui->TryGet<GameEndScreen>() != nullptr; }, 10),
            "no end screen after the second round");
    session.Step(150);
    shots.Take(second == ScriptedSession::Outcome::Won ? "End screen after a win" : "End screen after a loss");
}

// The Sahara session: its lobby and a round.
void PlaySahara(ScriptedSession::Options options, Shots& shots) {
    options.region = 1;
    ScriptedSession session(options);
    Require(session.ok(), ("no off-screen window: " + session.error()).c_str());
    Require(session.StartToLobby(), "the Sahara lobby did not come up");
    session.Step(90);
    shots.Take("Lobby (Sahara)");
    Require(session.TapPlay(), "the Sahara round did not start");
    bool roundShot = false;
    session.PlayRound(
        [&](int frame) {
            if (frame == 8 * 60) shots.Take("Round (Sahara)"), roundShot = true;
        },
        8.5);
    Require(roundShot, "the Sahara round ended before its picture");
}

Image Sheet(const std::vector<Shot>& shots, const TextPainter& text) {
    const int panelWidth = shots.front().picture.width() / kShrink;
    const int panelHeight = shots.front().picture.height() / kShrink;
    const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
    Image sheet(kGap + kColumns * (panelWidth + kGap), kGap + rows * (kCaption + panelHeight + kGap), kSheetColor);
    for (size_t i = 0; i < shots.size(); ++i) {
        const int x = kGap + static_cast<int>(i % kColumns) * (panelWidth + kGap);
        const int y = kGap + static_cast<int>(i / kColumns) * (kCaption + panelHeight + kGap);
        // The caption shrinks to fit its panel.
        const std::string caption = std::to_string(i + 1) + ". " + shots[i].caption;
        float size = 20;
        while (size > 10 && text.Measure(size, caption) > panelWidth) size -= 1;
        text.Draw(sheet, x, y + 4, size, caption, kCaptionColor);
        sheet.Draw(shots[i].picture.Downsampled(kShrink), x, y + kCaption);
    }
    return sheet;
}

int Run(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: evo_game_shots OUT.png [--assets DIR] [--panels DIR]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    ScriptedSession::Options options;
    options.windowed = true;
    options.dataDir = std::filesystem::temp_directory_path() / "evo-game-shots";
    std::filesystem::path panels;
    for (int i = 2; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--assets") && hasValue) {
            options.assetsDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--panels") && hasValue) {
            panels = argv[++i];
        } else {
            std::fprintf(stderr, "evo_game_shots: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    Shots shots;
    {
        LogCapture quiet;
        PlayGreen(options, shots);
        PlaySahara(options, shots);
    }
    std::string error;
    if (!panels.empty()) {
        std::filesystem::create_directories(panels);
        for (size_t i = 0; i < shots.all().size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%02zu.png", i + 1);
            if (!shots.all()[i].picture.WritePng(panels / name, error)) throw std::runtime_error(error);
        }
    }
    std::unique_ptr<TextPainter> text =
        TextPainter::Load((options.assetsDir.empty() ? platform::testing::AssetsDir() : options.assetsDir) /
                              "Resources" / "Fonts" / "DejaVuSans-Bold.ttf",
                          error);
    if (!text) throw std::runtime_error("no caption font: " + error);
    if (!Sheet(shots.all(), *text).WritePng(out, error)) throw std::runtime_error(error);
    std::printf("evo_game_shots: %zu frames in %s\n", shots.all().size(), out.c_str());
    return 0;
}

}  // namespace
}  // namespace evo::tools

int main(int argc, char** argv) {
    try {
        return evo::tools::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "evo_game_shots: %s\n", error.what());
        return 1;
    }
}
