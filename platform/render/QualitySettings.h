#pragma once
// QualitySettings: the graphics quality level the game reads (0 is the lowest and turns off its
// optional animations). Levels are "Low", "Medium" and "High"; an engine starts at "High". The
// level is a switch for game code: the renderer draws the same at every level.
#include <string>
#include <vector>

namespace platform {

class QualitySettings {
public:
    static int GetQualityLevel() { return s_level; }
    // std::out_of_range outside 0 .. names().size() - 1.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();
    static void Reset() { s_level = 2; }

private:
    static inline int s_level = 2;
};

}  // namespace platform
