/*
 * Expands composite format strings such as "{0,-8:G}" in one left-to-right pass. FormatComposite
 * copies literal text, parses each item with ReadNumber and SkipSpaces, and lets the argument
 * append its own text to the output, which is then padded in place. Malformed input, an index
 * without an argument or a refused item format gives nullopt for the whole string, and the text
 * built so far is dropped.
 */
#include "platform/text/Format.h"

namespace platform::text::detail {
namespace {

// Upper bounds (exclusive) for an item's index and width, as the convention sets them.
constexpr std::size_t MaxIndex = 1'000'000;
constexpr std::size_t MaxWidth = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number below limit at text[i]; false when there is no digit or it is too large.
bool ReadNumber(std::string_view text, std::size_t& i, std::size_t limit, std::size_t& value) {
    if (i >= text.size() || !IsDigit(text[i])) return false;
    value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + static_cast<std::size_t>(text[i] - '0');
        // Checked per digit, so value is below limit before each multiplication and a long run of
        // digits cannot overflow.
        if (value >= limit) return false;
        ++i;
    }
    return true;
}

void SkipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx): C3 A9 is one code point, so width
// is not measured in bytes.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        std::size_t brace = format.find_first_of("{}", i);
        // With no brace left, the count is huge and substr cuts it at the end of the text, so this
        // copies the remainder.
        out.append(format.substr(i, brace - i));
        if (brace == std::string_view::npos) break;
        i = brace;
        if (format[i] == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        std::size_t index = 0;
        if (!ReadNumber(format, i, MaxIndex, index)) return std::nullopt;
        SkipSpaces(format, i);
        std::size_t width = 0;
        bool leftAligned = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < format.size() && format[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (!ReadNumber(format, i, MaxWidth, width)) return std::nullopt;
            SkipSpaces(format, i);
        }
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            std::size_t start = ++i;
            // The first closing brace ends the item format, so braces cannot be escaped inside it.
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') return std::nullopt;
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') return std::nullopt;
        ++i;
        if (index >= args.size()) return std::nullopt;
        std::size_t start = out.size();
        if (!args[index].append(args[index].value, itemFormat, out)) return std::nullopt;
        std::size_t written = CodePoints(std::string_view(out).substr(start));
        // Width is a minimum: 42 in "{0,5}" gains three spaces in front, in "{0,-5}" three behind,
        // and longer text is never cut.
        if (written < width) {
            if (leftAligned)
                out.append(width - written, ' ');
            else
                out.insert(start, width - written, ' ');
        }
    }
    return out;
}

}  // namespace platform::text::detail
