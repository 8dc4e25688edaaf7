/*
 * Splits one argument list in two: ParseAutoPlayArgs keeps the player's two flags with their
 * values and passes everything else, in order, to the game's own parser. The first bad value ends
 * the parsing with its message in error, so a caller must look at error before using the options.
 */
#include "tools/autoplay/AutoPlayArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace evo::autoplay {

namespace {

constexpr long long kMaxRounds = 1000000;

}  // namespace

// The limits and defaults are typed into the text, so they must be changed together with
// kMaxRounds and AutoPlayOptions.
std::string AutoPlayUsage() {
    return "usage: evo_autoplay [--rounds N] [--stall-seconds S] [evo's flags]\n"
           "  --rounds N         play N rounds from the start (1 to 1000000, default 10), then quit\n"
           "  --stall-seconds S  give up when nothing happens for S seconds of game time (default 150)\n"
           "One line per round goes to the standard output. The game's flags follow:\n" +
           Usage();
}

AutoPlayArgs ParseAutoPlayArgs(const std::vector<std::string>& args) {
    AutoPlayArgs result;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--rounds" && flag != "--stall-seconds") {
            rest.push_back(flag);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            result.error = flag + " needs a value";
            return result;
        }
        const std::string& v = args[++i];
        char* end = nullptr;
        // strtoll and strtod set errno on a range error but never clear it, so an old value would
        // reject good input.
        errno = 0;
        if (flag == "--rounds") {
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || n < 1 || n > kMaxRounds) {
                result.error =
                    "--rounds takes a whole number from 1 to " + std::to_string(kMaxRounds) + ", got '" + v + "'";
                return result;
            }
            result.play.rounds = static_cast<int>(n);
        } else {
            const double s = std::strtod(v.c_str(), &end);
            // strtod also reads inf and nan; nan <= 0 is false, so isfinite is what rejects it.
            if (errno != 0 || *end != '\0' || !std::isfinite(s) || s <= 0) {
                result.error = "--stall-seconds takes seconds above 0, got '" + v + "'";
                return result;
            }
            result.play.stallSeconds = s;
        }
    }
    ParseResult game = ParseLaunchOptions(rest);
    result.game = game.options;
    result.error = game.error;
    return result;
}

}  // namespace evo::autoplay
