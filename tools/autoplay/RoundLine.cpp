/*
 * Turns a finished round into its log text; the three zero-based level indexes get 1 added, so
 * regionLevel 1 prints as level 2.
 */
#include "tools/autoplay/RoundLine.h"

#include "platform/text/Format.h"

namespace evo::autoplay {

std::string RoundLine::Format() const {
    return platform::text::Format(
        "round {0}: {1} level {2}, {3}, DNA {4}, form {5}; after: level {6}, {7} level {8}, DNA total {9}, bar {10}",
        number, region, regionLevel + 1, won ? "won" : "lost", dna, form, level + 1, regionAfter, regionLevelAfter + 1,
        collectedDna, barStep);
}

}  // namespace evo::autoplay
