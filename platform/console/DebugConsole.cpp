/*
 * Collects log entries and, while visible, shows them with Dear ImGui in the top half of the
 * screen, drawn as triangles in the game's UI batch. StartConsole creates the service and a frame
 * hook that polls the toggles; on its first run the hook also adds the overlay that calls Draw.
 * The constructor builds the font atlas and subscribes to input events and the log. Draw runs a
 * whole ImGui frame and passes the result to AppendDrawData. ImGui works on whichever context is
 * current, so code here selects its own before using it.
 */
#include "platform/console/DebugConsole.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Font.h"
#include "platform/window/Window.h"

namespace platform::console {

// sdlBackend is true only if a window existed and the backend started; event handling, the
// backend's frame step and its shutdown depend on it. ImGui's atlas holds fontTexture as a bare
// pointer, so the reference is kept here for as long as the context.
struct DebugConsole::Gui {
    ImGuiContext* context = nullptr;
    bool sdlBackend = false;
    Ref<Texture2D> fontTexture;
    float scale = 1;
};

namespace {

// The glyphs of the game's font for ImGui's Latin and Cyrillic ranges, rasterised by ui::Font (the
// reader made for fonts a user can replace) and added to `font` as custom glyphs, so ImGui's own
// rasteriser never reads the file. `height` is the ascent-to-descent height ImGui gives a font of
// that size. A glyph the font lacks, or one larger than four lines (a damaged outline), stays
// ImGui's. Returns the custom rectangles with the glyphs to copy into them once the atlas is built.
using PlacedGlyphs = std::vector<std::pair<int, const ui::Font::Glyph*>>;

PlacedGlyphs PlaceGlyphs(ImFontAtlas& fonts, ImFont& font, ui::Font& face, float height) {
    const ui::Font::LineMetrics unit = face.Metrics(1000);
    // Converts ImGui's ascent-to-descent height to the font's own size, using metrics taken at
    // 1000. With ascent 950 and descent -250, a height of 18 gives 18000 / 1200 = 15.
    const int size = std::max(1, int(std::lround(height * 1000 / (unit.ascent - unit.descent))));
    const float ascent = std::round(face.Metrics(size).ascent);
    PlacedGlyphs placed;
    // The ranges are inclusive first/last pairs ended by a zero.
    for (const ImWchar* range = fonts.GetGlyphRangesCyrillic(); range[0]; range += 2)
        for (uint32_t codepoint = range[0]; codepoint <= range[1]; ++codepoint) {
            if (!face.HasGlyph(codepoint)) continue;
            const ui::Font::Glyph& glyph = face.GetGlyph(codepoint, size);
            // A glyph with nothing to draw, such as a space, still takes a 1x1 rectangle so that
            // its advance is registered.
            const int w = glyph.drawn ? int(glyph.atlasRect.width) : 1,
                      h = glyph.drawn ? int(glyph.atlasRect.height) : 1;
            if (w > 4 * height || h > 4 * height) continue;
            // The box is measured upwards from the baseline, ImGui's offset downwards from the top
            // of the line. Ascent 12 with a box from -3 and height 10 gives 12 - 7 = 5.
            const ImVec2 offset(glyph.box.x, ascent - (glyph.box.y + glyph.box.height));
            placed.emplace_back(fonts.AddCustomRectFontGlyph(&font, ImWchar(codepoint), w, h, glyph.advance, offset),
                                &glyph);
        }
    return placed;
}

// Copies a glyph's coverage from the font's atlas (bottom row first) into ImGui's (top row first).
void CopyGlyph(const ImFontAtlasCustomRect& rect, const ui::Font::Glyph& glyph, const Texture2D& atlas,
               unsigned char* pixels, int width) {
    if (!glyph.drawn || !rect.IsPacked()) return;
    for (int row = 0; row < rect.Height; ++row)
        for (int col = 0; col < rect.Width; ++col) {
            // Rows are flipped: for a rectangle 10 high, row 0 reads the source row at offset 9,
            // the glyph's top.
            const uint8_t cover =
                atlas.GetPixel(int(glyph.atlasRect.x) + col, int(glyph.atlasRect.y) + rect.Height - 1 - row).a;
            unsigned char* p = pixels + (size_t(rect.Y + row) * size_t(width) + size_t(rect.X + col)) * 4;
            // White with the coverage in alpha, so the vertex colour alone decides the text
            // colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = cover;
        }
}

Color32 Unpack(ImU32 c) {
    // ImGui's own shift macros are used because its channel order is a build option; each cast
    // keeps the low 8 bits.
    return Color32(uint8_t(c >> IM_COL32_R_SHIFT), uint8_t(c >> IM_COL32_G_SHIFT), uint8_t(c >> IM_COL32_B_SHIFT),
                   uint8_t(c >> IM_COL32_A_SHIFT));
}

// A vertex while clipping: position (ImGui's, y down), texture coordinate and colour as floats.
struct ClipVertex {
    float x, y, u, v;
    Color c;
    static ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
                Color::LerpUnclamped(a.c, b.c, t)};
    }
};

// Sutherland-Hodgman against one edge: keeps the side where inside(v) >= 0.
template <class Side>
void ClipEdge(std::vector<ClipVertex>& poly, Side side) {
    std::vector<ClipVertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        // The edge crosses the border, so da and db differ in sign and the divisor is not zero.
        // With da = 3 and db = -1 the cut lies at t = 0.75 from a.
        if ((da >= 0) != (db >= 0)) out.push_back(ClipVertex::Lerp(a, b, da / (da - db)));
    }
    poly.swap(out);
}

// Clips in software, by cutting triangles at each command's rectangle, and adds one group of
// triangles per command that has something left. Texture coordinates and colours are interpolated
// along with positions, so a cut glyph looks the same as an uncut one up to the border.
void AppendDrawData(UiBatch& batch, const ImDrawData& data, float screenHeight) {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<ClipVertex> poly;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Made relative to DisplayPos, as the vertices are below, so both can be compared
            // directly.
            const ImVec4 clip(cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y,
                              cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y);
            vertices.clear();
            indices.clear();
            auto emit = [&](const ClipVertex& v) {
                // ImGui counts y downwards, the batch upwards: on a screen 1080 high, y = 100
                // becomes 980.
                vertices.push_back({Vector2(v.x, screenHeight - v.y), Vector2(v.u, v.v), Color32(v.c)});
            };
            for (unsigned int e = 0; e + 2 < cmd.ElemCount; e += 3) {
                ClipVertex tri[3];
                bool inside = true;
                for (int k = 0; k < 3; ++k) {
                    size_t index = size_t(list.IdxBuffer[int(cmd.IdxOffset + e + unsigned(k))]) + cmd.VtxOffset;
                    // An index past the vertex buffer drops its whole triangle rather than reading
                    // out of bounds.
                    if (index >= size_t(list.VtxBuffer.Size)) {
                        inside = false;
                        break;
                    }
                    const ImDrawVert& v = list.VtxBuffer[int(index)];
                    tri[k] = {v.pos.x - data.DisplayPos.x, v.pos.y - data.DisplayPos.y, v.uv.x, v.uv.y,
                              Color(Unpack(v.col))};
                }
                if (!inside) continue;
                auto in = [&](const ClipVertex& v) {
                    return v.x >= clip.x && v.x <= clip.z && v.y >= clip.y && v.y <= clip.w;
                };
                // Triangles wholly inside skip the clipping. The bounds are inclusive, matching
                // the >= 0 test in ClipEdge.
                if (in(tri[0]) && in(tri[1]) && in(tri[2])) {
                    uint32_t base = uint32_t(vertices.size());
                    for (const ClipVertex& v : tri) emit(v);
                    indices.insert(indices.end(), {base, base + 1, base + 2});
                    continue;
                }
                poly.assign(tri, tri + 3);
                // Each function is the signed distance to one border, positive inwards; the four
                // passes run on the result of the one before.
                ClipEdge(poly, [&](const ClipVertex& v) { return v.x - clip.x; });
                ClipEdge(poly, [&](const ClipVertex& v) { return clip.z - v.x; });
                ClipEdge(poly, [&](const ClipVertex& v) { return v.y - clip.y; });
                ClipEdge(poly, [&](const ClipVertex& v) { return clip.w - v.y; });
                // Fewer than three vertices means nothing of the triangle is left inside.
                if (poly.size() < 3) continue;
                uint32_t base = uint32_t(vertices.size());
                for (const ClipVertex& v : poly) emit(v);
                // A triangle cut by straight edges stays convex, so a fan from its first vertex
                // covers it: five vertices give (0,1,2), (0,2,3) and (0,3,4).
                for (uint32_t k = 1; k + 1 < poly.size(); ++k)
                    indices.insert(indices.end(), {base, base + k, base + k + 1});
            }
            // The texture id is the Texture2D pointer the constructor passed to SetTexID.
            if (!indices.empty())
                batch.AddTriangles(nullptr, static_cast<const Texture2D*>(cmd.GetTexID()), vertices, indices);
        }
    }
}

Color LineColour(LogType type) {
    switch (type) {
        case LogType::Warning:
            return Color(1.0f, 0.85f, 0.3f, 1);
        case LogType::Error:
        case LogType::Exception:
            return Color(1.0f, 0.42f, 0.42f, 1);
        default:
            return Color(0.86f, 0.86f, 0.86f, 1);
    }
}

}  // namespace

// Null when the current engine has no console, as outside development builds, so callers test the
// result.
DebugConsole* DebugConsole::Instance() {
    return FindCurrentService<DebugConsole>();
}

namespace detail {

void StartConsole(Engine& engine) {
    if (!engine.options().development) return;
    engine.EmplaceService<DebugConsole>();
    // The flag lives in the lambda, so each engine's hook adds its own overlay.
    engine.AddFrameHook(FrameSlot::Input, [overlayAdded = false]() mutable {
        DebugConsole* console = DebugConsole::Instance();
        if (!console) return;
        // Added on the first frame, so that it draws after every overlay added at start-up.
        if (!overlayAdded) {
            overlayAdded = true;
            if (RenderPipeline* pipeline = RenderPipeline::Current())
                pipeline->AddOverlay([](UiBatch& batch) {
                    // Looked up at every draw instead of captured, so the overlay does nothing
                    // once the service is gone.
                    if (DebugConsole* c = DebugConsole::Instance()) c->Draw(batch);
                });
        }
        console->Poll();
    });
}

}  // namespace detail

DebugConsole::DebugConsole() : _gui(std::make_unique<Gui>()) {
    Gui& g = *_gui;
    g.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(g.context);
    ImGuiIO& io = ImGui::GetIO();
    // Without these two nulls ImGui would use its default settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Relative to 160 dpi and never below 1: 320 dpi doubles the sizes, while 96 dpi leaves them
    // unscaled.
    g.scale = std::max(1.0f, Screen::dpi() / 160.0f);

    // ImGui's own font, in whose atlas the glyphs of the game's font are placed as custom glyphs.
    ImFontAtlas& fonts = *io.Fonts;
    ImFontConfig config;
    config.SizePixels = 15 * g.scale;
    ImFont* font = fonts.AddFontDefault(&config);
    std::filesystem::path fontPath = Application::assetsPath() / "Resources" / "Fonts" / "DejaVuSans.ttf";
    std::string error;
    Ref<ui::Font> face = ui::Font::LoadFromFile(fontPath, error);
    if (!face)
        Log::Warning("The debug console cannot load '" + fontPath.string() + "' (" + error +
                     "); it uses ImGui's own font");
    // The order matters: rectangles must be reserved before GetTexDataAsRGBA32 builds the atlas,
    // and glyphs can be copied only afterwards, when their places are known. `face` has to live
    // until then, as `placed` points to its glyphs.
    PlacedGlyphs placed = face ? PlaceGlyphs(fonts, *font, *face, config.SizePixels) : PlacedGlyphs{};
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    fonts.GetTexDataAsRGBA32(&pixels, &w, &h);
    for (auto [id, glyph] : placed) CopyGlyph(*fonts.GetCustomRectByIndex(id), *glyph, *face->texture(), pixels, w);
    g.fontTexture = New<Texture2D>(w, h);
    g.fontTexture->SetName("Debug console font");
    g.fontTexture->SetWrapMode(TextureWrapMode::Clamp);
    std::vector<Color32> texels(size_t(w) * size_t(h));
    // ImGui's first row is at texture coordinate 0, as the texture's first row is.
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = Color32(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]);
    g.fontTexture->SetPixels(std::move(texels));
    fonts.SetTexID(static_cast<ImTextureID>(g.fontTexture.get()));

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Multiplies the current style sizes, so it must run once only. It does not touch the font,
    // which was scaled through SizePixels.
    style.ScaleAllSizes(g.scale);
    style.WindowRounding = 0;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.08f, 0.1f, 0.14f, 0.92f);

    if (Window* window = Window::Current()) g.sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window->handle(), nullptr);
    _listener = Input::AddEventListener([this](const SDL_Event& event) {
        if (!_gui->sdlBackend) return;
        ImGui::SetCurrentContext(_gui->context);
        ImGui_ImplSDL2_ProcessEvent(&event);
    });
    _sink = Log::AddSink([this](const LogEntry& entry) { Add(entry); });
}

// The sink and the listener capture this, so they go first. The backend is shut down while its
// context still exists and is current.
DebugConsole::~DebugConsole() {
    Log::RemoveSink(_sink);
    Input::RemoveEventListener(_listener);
    ImGui::SetCurrentContext(_gui->context);
    if (_gui->sdlBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_gui->context);
}

void DebugConsole::Add(const LogEntry& entry) {
    // The oldest lines are dropped once kMaxLines is exceeded, which bounds the memory used.
    _lines.push_back({entry.type, entry.text});
    while (_lines.size() > kMaxLines) _lines.pop_front();
}

void DebugConsole::Poll() {
    if (Input::GetKeyDown(kToggleKey)) Toggle();
    int touches = Input::touchCount();
    // A touch toggle disarms the gesture until all fingers are lifted. When a third finger lands
    // the console toggles; a fourth landing afterwards does nothing. Three resting fingers do not
    // toggle either, as one must be in its Began phase.
    if (touches == 0) _tapArmed = true;
    if (touches >= 3 && _tapArmed) {
        for (int i = 0; i < touches; ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) {
                Toggle();
                _tapArmed = false;
                break;
            }
    }
}

void DebugConsole::Draw(UiBatch& batch) {
    if (!_visible) return;
    Gui& g = *_gui;
    ImGui::SetCurrentContext(g.context);
    ImGuiIO& io = ImGui::GetIO();
    float screenW = float(std::max(1, Screen::width())), screenH = float(std::max(1, Screen::height()));
    if (g.sdlBackend && Window::Current()) {
        ImGui_ImplSDL2_NewFrame();
        // The backend speaks window coordinates; the UI pass draws in screen pixels.
        float sx = io.DisplaySize.x > 0 ? screenW / io.DisplaySize.x : 1;
        float sy = io.DisplaySize.y > 0 ? screenH / io.DisplaySize.y : 1;
        // ImGui marks a missing mouse with -FLT_MAX, which must not be scaled. Otherwise, with a
        // window 800 wide and a screen of 1600, x = 300 becomes 600.
        if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * sx, io.MousePos.y * sy);
    }
    // Replaces the backend's window size, so it has to come after the ratios above are taken from
    // it.
    io.DisplaySize = ImVec2(screenW, screenH);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui needs a delta above zero. Unscaled time keeps the console responsive while the game's
    // time is stopped.
    io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());

    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(screenW, screenH * 0.5f), ImGuiCond_Always);
    ImGui::Begin("Console", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::Checkbox("Log", &showLog);
    ImGui::SameLine();
    ImGui::Checkbox("Warnings", &showWarnings);
    ImGui::SameLine();
    ImGui::Checkbox("Errors", &showErrors);
    ImGui::SameLine();
    if (ImGui::Button("Clear")) Clear();
    ImGui::SameLine();
    ImGui::Checkbox("Auto-scroll", &autoScroll);
    ImGui::Separator();
    ImGui::BeginChild("Lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    // Filtered first because the clipper needs the number of rows. The pointers are taken after
    // the Clear button has been handled, so none refers to a line it removed.
    std::vector<const Line*> shown;
    shown.reserve(_lines.size());
    for (const Line& line : _lines) {
        // Whatever is neither Log nor Warning, exceptions included, follows the Errors box.
        bool show = line.type == LogType::Log ? showLog : line.type == LogType::Warning ? showWarnings : showErrors;
        if (show) shown.push_back(&line);
    }
    // Only rows in view are formatted and submitted, which keeps a long log cheap to draw.
    ImGuiListClipper clipper;
    clipper.Begin(int(shown.size()));
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const Line& line = *shown[size_t(i)];
            Color c = LineColour(line.type);
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
            std::string text = std::string("[") + ToString(line.type) + "] " + line.text;
            // Unformatted, so a percent sign in a message is shown as it is.
            ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
            ImGui::PopStyleColor();
        }
    // Follows new lines only when the view is already at the bottom, so a reader who has scrolled
    // up is not pulled away.
    if (autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();
    ImGui::Render();
    if (const ImDrawData* data = ImGui::GetDrawData()) AppendDrawData(batch, *data, screenH);
}

}  // namespace platform::console
