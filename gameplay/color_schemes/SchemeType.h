#pragma once
// SchemeType: which target of a CColorScheme the colour scheme colours.
#include <cstdint>

namespace Vornek::Tuv_Tamplate {

enum class SchemeType : int32_t { Renderer = 0, Image = 1, Text = 2 };

}  // namespace Vornek::Tuv_Tamplate
