// Feeds arbitrary bytes to the readers of font files: the UI's Font (loaded, then glyphs of Latin
// and Cyrillic letters rasterised at two sizes, with kerning and metrics) and, for one font in
// sixteen that load, the debug console of a development engine, which builds its ImGui atlas from
// the game's font file. A crash or a
// sanitizer report is a finding; a refused file is not.
#include <cstdint>
#include <iterator>

#include "platform/console/ConsoleTypes.h"
#include "platform/console/DebugConsole.h"
#include "platform/ui/Font.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    static const bool registered = (RegisterConsoleTypes(), true);
    (void)registered;
    static LogCapture quiet;
    static const auto fonts = [] {
        auto folder = fuzz::ScratchFolder() / "Resources" / "Fonts";
        std::filesystem::create_directories(folder);
        return folder;
    }();
    std::string error;
    {
        Ref<ui::Font> font = ui::Font::LoadFromMemory({data, data + size}, "fuzz", error);
        if (!font) return 0;
        const uint32_t text[] = {'A', 'B', 'g', ' ', 0x0416, 0x044F, 0xFFFD, 0x10FFFF};
        for (int pixels : {13, 48}) {
            font->Metrics(pixels);
            for (size_t i = 0; i < std::size(text); ++i) {
                font->GetGlyph(text[i], pixels);
                font->HasGlyph(text[i]);
                if (i + 1 < std::size(text)) font->Kerning(text[i], text[i + 1], pixels);
            }
        }
    }
    // One font in sixteen that load (by the input's last byte, so a finding replays) goes on to the
    // console, which rasterises every glyph of its ranges: a development engine per input is slow.
    if (data[size - 1] % 16 != 0) return 0;
    fuzz::WriteInput({reinterpret_cast<const char*>(data), size}, "Resources/Fonts/DejaVuSans.ttf");
    EngineOptions options;
    options.development = true;
    options.seed = 1;
    options.assetsDir = fuzz::ScratchFolder();
    Engine engine(options);
    engine.StartUp();
    if (auto* console = console::DebugConsole::Instance()) console->SetVisible(true);
    engine.RunFrame(1.0 / 60);
    quiet.Clear();
    return 0;
}
