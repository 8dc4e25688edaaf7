#pragma once
// UTF-8 helpers of the UI module. Decoding never fails: a byte that does not start or continue
// a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included) becomes
// U+FFFD and decoding goes on with the next byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui::utf8 {

std::vector<uint32_t> Decode(std::string_view text);
void Append(std::string& out, uint32_t codepoint);
// The number of code points.
size_t Length(std::string_view text);
// Removes the last code point (a whole multi-byte sequence); nothing for an empty text.
void PopBack(std::string& text);

}  // namespace platform::ui::utf8
