#pragma once
// BannerPosition: where a banner sits.
#include <cstdint>

enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };
