/*
 * Turns the argument list into LaunchOptions, stopping at the first mistake. ParseLaunchOptions
 * walks the list once, and a small lambda inside it fetches the value after a flag and moves the
 * index past it. The number and scene checks are separate helpers that only answer yes or no, so
 * each flag words its own error message. Callers must look at error before using the options,
 * because those read before the mistake are already filled in.
 */
#include "launcher/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace evo {
namespace {

// Accepts text only if the whole of it is a decimal number within min and max. "12x" fails because
// end stops at the x, and a number too large for long long fails through errno, which is why errno
// is cleared first. out is written on success only.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", so the finite test is needed beside the range: 0.02 and 1
    // pass, 0 and 1.5 do not.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v <= 0.0 || v > 1.0) return false;
    out = v;
    return true;
}

// A scene is named: assets/Scenes/NAME.scene.json, so no separator and no way up.
bool IsSceneName(const std::string& name) {
    // The explicit length 3 keeps the trailing NUL in the set; without it the view would end at
    // the backslash and an embedded NUL would pass.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// Written by hand, so a flag added to or changed in ParseLaunchOptions needs its line here as
// well.
std::string Usage() {
    return "usage: evo [--headless] [--frames N] [--fixed-dt S] [--seed N] [--data-dir DIR] [--dev]\n"
           "           [--log FILE] [--assets DIR] [--screenshot FILE] [--scene NAME]\n"
           "  --headless        no window, null renderer and silent audio\n"
           "  --frames N        run N frames, then quit\n"
           "  --fixed-dt S      every frame advances S seconds (0 < S <= 1) instead of the wall clock\n"
           "  --seed N          seed of the random generator\n"
           "  --data-dir DIR    where the persisted store lives\n"
           "  --dev             development build: debug console and cheats\n"
           "  --log FILE        also write the log to FILE\n"
           "  --assets DIR      the assets folder (found next to the program by default)\n"
           "  --screenshot FILE write the last frame as PNG\n"
           "  --scene NAME      start from this scene instead of the game's first scene\n";
}

// Takes the first usable of XDG_DATA_HOME, HOME and the working directory, treating an empty
// variable as unset. With only HOME=/home/player it gives /home/player/.local/share/evo. It names
// the folder and does not create it.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "evo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "evo";
    return std::filesystem::current_path() / "evo-data";
}

ParseResult ParseLaunchOptions(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            // A following word that starts with two dashes counts as the next flag, so "--log
            // --dev" reports that --log needs a value. A single dash gets through: "--frames -5"
            // is refused later by the range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = flag + " needs a value";
                return false;
            }
            // Advances the loop's own index, so the value is not read again as a flag.
            out = args[++i];
            if (out.empty()) result.error = flag + " needs a value, got an empty one";
            return !out.empty();
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--dev") {
            o.development = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still reported as an
            // error.
            o.help = true;
        } else if (flag == "--frames") {
            long long n;
            if (!value(v)) return result;
            // 0 is a valid count; the field's default of -1 is outside this range, so it still
            // shows that no count was given.
            if (!ParseInt(v, 0, std::numeric_limits<int>::max(), n)) {
                result.error = "--frames takes a whole number of frames from 0 to " +
                               std::to_string(std::numeric_limits<int>::max()) + ", got '" + v + "'";
                return result;
            }
            o.frames = static_cast<int>(n);
        } else if (flag == "--fixed-dt") {
            double s;
            if (!value(v)) return result;
            if (!ParseSeconds(v, s)) {
                result.error = "--fixed-dt takes seconds above 0 and at most 1, got '" + v + "'";
                return result;
            }
            o.fixedDelta = s;
        } else if (flag == "--seed") {
            long long n;
            if (!value(v)) return result;
            // The upper limit is the largest uint32_t, so the cast below cannot change the number.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                result.error = "--seed takes a whole number from 0 to 4294967295, got '" + v + "'";
                return result;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (flag == "--data-dir") {
            if (!value(v)) return result;
            o.dataDir = v;
        } else if (flag == "--assets") {
            if (!value(v)) return result;
            o.assetsDir = v;
        } else if (flag == "--log") {
            if (!value(v)) return result;
            o.logFile = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return result;
            o.screenshot = v;
        } else if (flag == "--scene") {
            if (!value(v)) return result;
            // An empty name would pass this check, but value() has already refused it.
            if (!IsSceneName(v)) {
                result.error = "--scene takes the name of a scene in assets/Scenes, not a path, got '" + v + "'";
                return result;
            }
            o.scene = v;
        } else {
            result.error = "unknown flag '" + flag + "'";
            return result;
        }
    }
    // Reached only when every flag was good; a flag given twice keeps its last value.
    return result;
}

}  // namespace evo
