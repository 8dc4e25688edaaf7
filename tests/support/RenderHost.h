#pragma once
// Pixel tests: an off-screen window (SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise) shared by a test suite, and per test an engine that draws with the GLES3 renderer
// into a small screen. When no GLES 3 context can be made the suite's tests say why and skip, or fail
// where devices are required (tests/support/MissingDevice.h).
//
//   class MyTest : public platform::testing::RenderTest {};
//   TEST_F(MyTest, Draws) { EVO_REQUIRE_GL(); ... Image frame = Frame(); }
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTypes.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/support/MissingDevice.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

class RenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterRenderTypes();
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        s_window() = Window::Open(options, s_error());
        KeepGlDriversLoaded();
    }
    static void TearDownTestSuite() { s_window().reset(); }

protected:
    void SetUp() override {
        if (!s_window()) return;
        EngineOptions options;
        options.headless = false;
        _host.emplace(options);
        Screen::SetSize(kWidth, kHeight);
        if (!RenderPipeline::Current() || RenderPipeline::Current()->isNull()) {
            auto lines = _host->log().Texts();
            s_error() = "the GLES3 renderer did not start: " + (lines.empty() ? std::string("?") : lines.back());
            _host.reset();
        }
    }
    void TearDown() override { _host.reset(); }

    bool glReady() const { return _host.has_value(); }
    static const std::string& skipReason() { return s_error(); }
    TestHost& host() { return *_host; }
    RenderPipeline& pipeline() { return *RenderPipeline::Current(); }

    // Steps one frame and returns what it drew.
    Image Frame() {
        _host->Step();
        Image image;
        std::string error;
        if (!pipeline().ReadPixels(image, error)) ADD_FAILURE() << error;
        return image;
    }

    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

private:
    static std::unique_ptr<Window>& s_window() {
        static std::unique_ptr<Window> window;
        return window;
    }
    static std::string& s_error() {
        static std::string error;
        return error;
    }
    std::optional<TestHost> _host;
};

// Distance between two colours in 8-bit steps (the largest channel difference).
inline int ColorDistance(Color32 a, Color32 b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b), d(a.a, b.a)});
}

}  // namespace platform::testing

#define EVO_REQUIRE_GL() \
    if (!glReady()) EVO_MISSING_DEVICE() << "no GLES 3 context: " << skipReason()
