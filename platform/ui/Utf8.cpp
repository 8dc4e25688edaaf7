/*
 * Converts between UTF-8 bytes and code points. Decode, Length and PopBack all step through
 * DecodeOne, so they agree on where each code point starts, even in malformed text, and Append
 * encodes under the same limits.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui::utf8 {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`; returns the bytes used (at least 1).
size_t DecodeOne(std::string_view s, size_t i, uint32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t length = 0;
    uint32_t cp = 0, minimum = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The minimum is the smallest value that needs this length. The bytes C0 80 give 0, which
        // is below 0x80, so the check at the end turns them down.
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    // A sequence cut off by the end of the text uses up only its first byte.
    if (i + length > s.size()) {
        out = kReplacement;
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            out = kReplacement;
            // Only the lead byte is consumed, so the offending byte is decoded afresh: E2 41 gives
            // U+FFFD and then "A".
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = kReplacement;
        return 1;
    }
    out = cp;
    return length;
}

}  // namespace

std::vector<uint32_t> Decode(std::string_view text) {
    std::vector<uint32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // never regrows.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        i += DecodeOne(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

void Append(std::string& out, uint32_t cp) {
    // Values that UTF-8 can't carry are replaced, so the output stays decodable.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        uint32_t cp = 0;
        i += DecodeOne(text, i, cp);
    }
    return n;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    // Find where the last decoded code point starts.
    size_t start = 0, last = 0;
    // Walks from the front to match Decode: a cut-off E2 82 counts as two code points, and only
    // the 82 is removed.
    while (start < text.size()) {
        last = start;
        uint32_t cp = 0;
        start += DecodeOne(text, start, cp);
    }
    text.erase(last);
}

}  // namespace platform::ui::utf8
