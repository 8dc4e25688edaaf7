#pragma once
// BannerSize: the banner sizes the advertising manager offers.
#include <cstdint>

enum class BannerSize : int32_t { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };
