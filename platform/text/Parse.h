#pragma once
// Number parsing in the invariant culture. Accepted text: optional leading and trailing white space
// (space, tab, CR, LF, VT, FF), an optional leading "+" or "-", then for integers one or more decimal
// digits; for floating-point values digits with an optional "." part (".5" and "5." are numbers, "." is
// not), an optional exponent "e"/"E" with optional sign and digits, or the words "Infinity" and "NaN" in
// any letter case (signed as well), which ToString writes. Group separators, hexadecimal and any other
// character are rejected, as are empty text and values outside the type's range; a floating-point value
// too small for the type becomes zero of its sign, as IEEE rounding gives.
//
// The Try forms leave value unchanged when they return false; the Parse forms throw std::invalid_argument
// naming the text.
#include <cstdint>
#include <string_view>

namespace platform::text {

bool TryParseInt(std::string_view text, int& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);

int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace platform::text
