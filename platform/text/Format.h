#pragma once
// Composite formatting and number text in the invariant culture ("." decimal point, "," group separator,
// "NaN", "Infinity", "-Infinity"), following the common composite and numeric format-string conventions.
//
// Format(format, args...) replaces items "{index[,alignment][:formatString]}" by the text of the argument at
// index; "{{" and "}}" write literal braces. A positive alignment pads on the left, a negative one on the
// right, counting UTF-8 code points. Malformed formats (an unclosed or stray brace, a missing or
// out-of-range index, a format string the argument does not accept) never throw: Format returns the format
// text unchanged and TryFormat returns nullopt. Exceptions thrown by an argument's own ToString pass through.
//
// Arguments: integers of every width (signed char and unsigned char are numbers; char is a character),
// float, double, bool ("True"/"False"), std::string, std::string_view, const char* (null writes nothing),
// char arrays, TimeSpan, DateTime, and any type with a member `ToString() const` or a free `ToString(const T&)`
// found by argument-dependent lookup that returns text. Strings, characters, booleans and ToString types
// ignore the format string.
//
// Numeric format strings:
// - Standard: a letter with an optional precision 0..999. F (fixed, default 2 decimals), N (fixed with
//   groups of three, default 2), P (value x 100 as "12.34 %", default 2), E (d.ddddddE+ddd, default 6),
//   G (general: p significant digits, exponent form "1.2E+15" when the exponent is >= p or < -4), R and
//   the empty format. D (zero-padded decimal) and X (hexadecimal, negatives in the two's complement of the
//   argument's own width) take integers only. The lower-case letters are the same with "e" and "x" digits.
// - Without a precision, G, R and the empty format write a double as its shortest round-trip text and a
//   float as the shortest text that round-trips the float; the exponent form starts at 1E+15 for doubles
//   (1E+07 for floats, or later when the shortest text has more digits) and below 0.0001 ("1E-05").
// - Rounding: F, N, P, E and G with a precision round the exact decimal value of the binary number, a tie
//   going away from zero: 0.125 with F2 is "0.13" while 2.675 (really 2.67499999...) is "2.67".
// - Custom: any other string: "0" and "#" digit placeholders, "." decimal point, "," groups (between
//   placeholders) or division by 1000 (right before the point or the end), "%" (x 100), "‰" (x 1000),
//   E0/E+0/E-0 exponents, 'quoted' and "quoted" literals, "\" escapes, and up to three sections
//   "positive;negative;zero" (only the first section adds a minus sign). By the same convention,
//   floating-point values are first reduced to 15 significant digits (7 for float) and then rounded half
//   away from zero at the format's last digit, so 2.675 with "0.00" is "2.68".
// - A negative floating-point value keeps its sign when it rounds to zero ("-0.00", "-0"); integers do not.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace platform::text {

std::string ToString(double value);
std::string ToString(float value);
std::string ToString(long long value);
std::string ToString(unsigned long long value);
inline std::string ToString(int value) {
    return ToString(static_cast<long long>(value));
}
inline std::string ToString(long value) {
    return ToString(static_cast<long long>(value));
}
inline std::string ToString(unsigned value) {
    return ToString(static_cast<unsigned long long>(value));
}
inline std::string ToString(unsigned long value) {
    return ToString(static_cast<unsigned long long>(value));
}
// Booleans are not numbers here; Format writes them as "True"/"False".
std::string ToString(bool value) = delete;

namespace detail {

// One argument of a composite format: its address and the function that appends its text for a format
// string, returning false when the format string does not suit the argument.
struct FormatArg {
    const void* value = nullptr;
    bool (*append)(const void* value, std::string_view format, std::string& out) = nullptr;
};

std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArg> args);

bool AppendSigned(std::int64_t value, int byteWidth, std::string_view format, std::string& out);
bool AppendUnsigned(std::uint64_t value, int byteWidth, std::string_view format, std::string& out);
bool AppendDouble(double value, std::string_view format, std::string& out);
bool AppendFloat(float value, std::string_view format, std::string& out);

// Ordinary lookup stops here, so only argument-dependent lookup finds a type's free ToString.
void ToString() = delete;

template <typename T>
concept HasMemberToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string_view>;
};

template <typename T>
concept HasFreeToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string_view>;
};

template <typename T>
inline constexpr bool IsCharacterType = std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                                        std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <typename T>
inline constexpr bool AlwaysFalse = false;

template <typename T>
bool AppendArg(const void* pointer, std::string_view format, std::string& out) {
    const T& value = *static_cast<const T*>(pointer);
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
        return true;
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
        return true;
    } else if constexpr (IsCharacterType<T>) {
        static_assert(AlwaysFalse<T>, "Format takes UTF-8 text; wide characters are not supported");
        return false;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return AppendSigned(value, sizeof(T), format, out);
    } else if constexpr (std::is_integral_v<T>) {
        return AppendUnsigned(value, sizeof(T), format, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return AppendFloat(value, format, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return AppendDouble(value, format, out);
    } else if constexpr (std::is_same_v<T, TimeSpan> || std::is_same_v<T, DateTime>) {
        return value.TryFormat(format, out);
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        std::string_view text(value, std::extent_v<T>);
        out += text.substr(0, text.find('\0'));
        return true;
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value) out += value;
        return true;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
        return true;
    } else if constexpr (HasMemberToString<T>) {
        out += value.ToString();
        return true;
    } else if constexpr (HasFreeToString<T>) {
        out += ToString(value);
        return true;
    } else {
        static_assert(AlwaysFalse<T>, "Format argument needs a ToString() member or a free ToString(const T&)");
        return false;
    }
}

template <typename T>
FormatArg MakeArg(const T& value) {
    return FormatArg{&value, &AppendArg<T>};
}

}  // namespace detail

template <typename... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    const detail::FormatArg list[sizeof...(Args) + 1] = {detail::MakeArg(args)..., detail::FormatArg{}};
    return detail::FormatComposite(format, std::span<const detail::FormatArg>(list, sizeof...(Args)));
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    std::optional<std::string> text = TryFormat(format, args...);
    return text ? std::move(*text) : std::string(format);
}

}  // namespace platform::text
