/*
 * Runs the debug console inside a live engine and checks whether it exists, which log lines it
 * keeps, how input toggles it, when it draws and what ends up on screen. The console, the log and
 * the render pipeline are reached through static calls, so a TestHost has to be alive while they
 * are used. Console types are registered before a host is built, and the console instance is
 * fetched only afterwards. Injected input and visibility changes take a host step before their
 * effect is checked. The last test needs a real GLES3 context; the others use the host without
 * opening a window.
 */
#include "platform/console/DebugConsole.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/ConsoleTypes.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/support/InputInjector.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/MissingDevice.h"
#include "tests/support/TestHost.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

using namespace platform;
using namespace platform::console;
using namespace platform::testing;

namespace {

// Only the development flag differs from default EngineOptions. Tests that need a console pass
// these options; the release test builds its host without them and gets a null instance.
EngineOptions Development() {
    EngineOptions options;
    options.development = true;
    return options;
}

class DebugConsoleTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and this chain relies on it: the comma
    // expression registers the types, then host starts the engine, and only then is the console
    // instance dereferenced. Reordering these members breaks the setup.
    bool registered_ = (RegisterConsoleTypes(), true);
    TestHost host{Development()};
    InputInjector inject;
    DebugConsole& console = *DebugConsole::Instance();
};

TEST(DebugConsoleRelease, ThereIsNoConsoleOutsideDevelopmentBuilds) {
    RegisterConsoleTypes();
    TestHost host;
    EXPECT_EQ(DebugConsole::Instance(), nullptr);
    host.Step();
}

TEST_F(DebugConsoleTest, ItKeepsTheLogLinesWithTheirLevels) {
    Log::Info("started");
    Log::Warning("slow frame");
    Log::Error("missing sprite");
    Log::Exception("boom");
    std::vector<std::pair<LogType, std::string>> seen;
    for (const DebugConsole::Line& l : console.lines()) seen.emplace_back(l.type, l.text);
    EXPECT_EQ(seen, (std::vector<std::pair<LogType, std::string>>{{LogType::Log, "started"},
                                                                  {LogType::Warning, "slow frame"},
                                                                  {LogType::Error, "missing sprite"},
                                                                  {LogType::Exception, "boom"}}));
    for (size_t i = 0; i < DebugConsole::kMaxLines + 5; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(console.lines().size(), DebugConsole::kMaxLines);
    EXPECT_EQ(console.lines().front().text, "line 5") << "the oldest lines go first";
    console.Clear();
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(DebugConsoleTest, AKeyOrAThreeFingerTapShowsAndHidesIt) {
    EXPECT_FALSE(console.visible());
    inject.KeyDown(DebugConsole::kToggleKey);
    host.Step();
    EXPECT_TRUE(console.visible());
    inject.KeyUp(DebugConsole::kToggleKey);
    host.Step();
    EXPECT_TRUE(console.visible()) << "only the press toggles";
    inject.KeyDown(DebugConsole::kToggleKey);
    host.Step();
    EXPECT_FALSE(console.visible());

    // The key presses above leave the console hidden, so the first three-finger tap has to show it
    // and the second has to hide it.
    const Vector2 a(135, 240), b(270, 480), c(405, 720);
    inject.TouchDown(1, a);
    inject.TouchDown(2, b);
    host.Step();
    EXPECT_FALSE(console.visible()) << "two fingers are not enough";
    inject.TouchDown(3, c);
    host.Step();
    EXPECT_TRUE(console.visible());
    // Lifting and replacing one finger brings the count from two back to three, which would toggle
    // again if the console only looked for three touches.
    inject.TouchUp(3, c);
    host.Step();
    inject.TouchDown(3, c);
    host.Step();
    EXPECT_TRUE(console.visible()) << "the next tap needs every finger lifted";
    // Every finger goes up and frames pass before the next tap, so the console is ready to accept
    // a new gesture.
    for (int f : {1, 2, 3}) inject.TouchUp(f, a);
    host.StepFrames(2);
    for (int f : {1, 2, 3}) inject.TouchDown(f, a + Vector2(float(f) * 67.5f, 0));
    host.Step();
    EXPECT_FALSE(console.visible());
}

// Zero draw calls before and after prove that nothing else in this scene uses the UI pass, so the
// count while shown belongs to the console. The warning gives it a line to draw.
TEST_F(DebugConsoleTest, ItDrawsThroughTheUiPassOnlyWhileShown) {
    Log::Warning("something to show");
    host.Step();
    EXPECT_EQ(RenderPipeline::Current()->stats().uiDrawCalls, 0);
    console.SetVisible(true);
    host.Step();
    EXPECT_GE(RenderPipeline::Current()->stats().uiDrawCalls, 1);
    console.SetVisible(false);
    host.Step();
    EXPECT_EQ(RenderPipeline::Current()->stats().uiDrawCalls, 0);
}

// The console reads the game's font file, which a user can replace: a damaged one (here cut short,
// which crashed ImGui's TrueType reader) leaves ImGui's own font, with a warning, and the console draws.
TEST(DebugConsoleFont, ADamagedFontFileLeavesImGuisOwnFont) {
    RegisterConsoleTypes();
    std::ifstream in(AssetsDir() / "Resources" / "Fonts" / "DejaVuSans.ttf", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the cases below: with more than 700000 bytes, each of the four lengths is a genuine
    // cut, from an empty file to one that lacks just its last byte.
    ASSERT_GT(whole.size(), 700000u);
    for (size_t length : {size_t(0), size_t(300), size_t(20000), whole.size() - 1}) {
        SCOPED_TRACE(length);
        // The process id keeps test processes running side by side out of each other's folder. The
        // four rounds share the path, so each one removes it at its end.
        const std::filesystem::path assets =
            std::filesystem::temp_directory_path() / ("evo-console-font-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "Resources" / "Fonts");
        const std::filesystem::path font = assets / "Resources" / "Fonts" / "DejaVuSans.ttf";
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the host below reads the file.
        std::ofstream(font, std::ios::binary) << whole.substr(0, length);
        {
            EngineOptions options = Development();
            options.assetsDir = assets;
            // Lives in the inner scope so that the engine is gone before the asset folder is
            // deleted and the next round starts its own host.
            TestHost host(options);
            const std::string opening = "The debug console cannot load '" + font.string() + "' (";
            const std::string ending = "); it uses ImGui's own font";
            int warned = 0;
            // A line counts if it starts with the opening, finishes with the ending and is longer
            // than both together, so some reason must stand between the brackets without the test
            // fixing its wording.
            for (const std::string& line : host.log().Texts(LogType::Warning))
                warned += line.rfind(opening, 0) == 0 && line.size() > opening.size() + ending.size() &&
                          line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
            EXPECT_EQ(warned, 1);
            DebugConsole::Instance()->SetVisible(true);
            host.Step();
            EXPECT_GE(RenderPipeline::Current()->stats().uiDrawCalls, 1);
        }
        std::filesystem::remove_all(assets);
    }
}

// The console drawn by the GLES3 renderer into an off-screen window.
TEST(DebugConsolePixels, ItCoversTheTopHalfWithItsLines) {
    // The final 0 means an SDL_VIDEODRIVER already set in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterConsoleTypes();
    WindowOptions windowOptions;
    windowOptions.width = 320;
    windowOptions.height = 240;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) EVO_MISSING_DEVICE() << "no GLES 3 context: " << error;
    KeepGlDriversLoaded();
    EngineOptions options = Development();
    options.headless = false;
    // Held in an optional so the host can be ended explicitly while the window, and with it the GL
    // context, still exists.
    std::optional<TestHost> host;
    host.emplace(options);
    if (RenderPipeline::Current()->isNull()) EVO_MISSING_DEVICE() << "the GLES3 renderer did not start";
    Screen::SetSize(320, 240);
    Log::Error("\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0: a red line");  // Ошибка
    DebugConsole::Instance()->SetVisible(true);
    host->Step();
    Image frame;
    ASSERT_TRUE(RenderPipeline::Current()->ReadPixels(frame, error)) << error;
    // Rows count from the bottom: y = 40 lies in the lower half of the 240 rows, while y = 130
    // below lies in the upper half that the console covers.
    EXPECT_EQ(frame.GetPixel(160, 40), Color32(0, 0, 0, 255)) << "the bottom half shows the scene";
    Color32 panel = frame.GetPixel(300, 130);
    EXPECT_GT(int(panel.b), 20) << "the console's blue-grey background: " << ::testing::PrintToString(panel);
    int red = 0;
    // Scans only the upper half, rows 120 to 239. The limits leave room for antialiased glyph
    // edges, and the dark panel fails the red test, so only strongly red pixels count.
    for (int y = 120; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            Color32 p = frame.GetPixel(x, y);
            if (p.r > 150 && p.g < 140 && p.b < 140) ++red;
        }
    EXPECT_GT(red, 30) << "the error line's glyphs";
    // The order matters: the renderer in the host draws through the window's context, so the host
    // goes first.
    host.reset();
    window.reset();
}

}  // namespace
