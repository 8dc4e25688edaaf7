#pragma once
// DebugConsole: the overlay of development builds (--dev) that lists the engine's log lines with
// their levels, built with Dear ImGui. It exists only in engines started as development builds
// (Instance() is null otherwise) and keeps the last kMaxLines lines from its start on.
//
// Decisions:
// - Shown and hidden with the F1 key or a three-finger tap (the frame a third finger goes down
//   while two are held; the next tap needs every finger lifted first). It starts hidden.
// - Platform side: with a window open, ImGui's packaged SDL2 backend gets every SDL event (keys,
//   text, wheel, mouse) and the window's size. Drawing side: ImGui's draw lists go through the
//   renderer's UI pass (UiBatch) as triangles with the font atlas as their texture, clipped to
//   each command's clip rectangle on the CPU, drawn after every UI canvas. So the same GLES3
//   path (and the null renderer's counting) serves the console, with no second GL backend and
//   no GL state of its own. Without a window the console still collects lines and builds its
//   frame at the screen's size, but takes no input.
// - The font is DejaVu Sans from assets/Resources/Fonts with Latin and Cyrillic glyphs, at
//   15 pixels times max(1, dpi / 160), read and rasterised by ui::Font (made for font files a user
//   can replace) into ImGui's atlas; ImGui's built-in font when the file is missing or refused
//   (one warning), and for any glyph the file lacks. ImGui writes no settings file.
// - The window covers the top half of the screen: level filters, Clear and Auto-scroll, then
//   the lines, coloured by level (warnings yellow, errors and exceptions red).
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/KeyCode.h"

namespace platform {
class UiBatch;
}

namespace platform::console {

class DebugConsole {
public:
    static constexpr size_t kMaxLines = 2000;
    static constexpr KeyCode kToggleKey = KeyCode::F1;

    // The console of the running engine; null outside development builds.
    static DebugConsole* Instance();

    struct Line {
        LogType type;
        std::string text;
    };
    const std::deque<Line>& lines() const { return _lines; }
    void Clear() { _lines.clear(); }

    bool visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }

    bool showLog = true;
    bool showWarnings = true;
    bool showErrors = true;
    bool autoScroll = true;

    // Internal: made by the module's start-up hook, in the engine's service slots.
    DebugConsole();
    ~DebugConsole();
    void Poll();
    void Draw(UiBatch& batch);

private:
    struct Gui;
    void Add(const LogEntry& entry);
    std::deque<Line> _lines;
    bool _visible = false;
    bool _tapArmed = true;
    int _sink = 0;
    int _listener = 0;
    std::unique_ptr<Gui> _gui;
};

}  // namespace platform::console
