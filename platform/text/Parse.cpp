/*
 * Turns text into integers and floating-point numbers independently of the locale, ignoring white
 * space at both ends. Two templates do the work: each checks the syntax itself, lets
 * std::from_chars convert, and returns a Status. The TryParse functions reduce that status to a
 * bool, while ParseInt and ParseFloat pass a failure to Fail, which throws with a message built
 * from it. The output value is written only on success, so a caller's default survives a failed
 * TryParse call.
 */
#include "platform/text/Parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace platform::text {
namespace {

enum class Status { Ok, Invalid, OutOfRange };

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Only the first argument is folded, and only its ASCII letters, so the second must already be in
// lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() &&
           std::equal(text.begin(), text.end(), lowerWord.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

template <typename I>
Status ParseInteger(std::string_view text, I& value) {
    text = Trim(text);
    std::string_view digits = text;
    // A '+' is removed because from_chars rejects it. A '-' stays in text, since the smallest
    // value can be read only together with its sign; `digits` leaves it out for the check below,
    // which also refuses "+-5" and a lone sign.
    if (!text.empty() && text.front() == '+')
        text = digits = text.substr(1);
    else if (!text.empty() && text.front() == '-')
        digits = text.substr(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return Status::Invalid;
    I parsed{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) return Status::OutOfRange;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return Status::Invalid;
    value = parsed;
    return Status::Ok;
}

template <typename F>
Status ParseFloating(std::string_view text, F& value) {
    text = Trim(text);
    bool negative = false;
    // The sign is taken off for all forms and applied at the end; a second sign then fails as a
    // missing digit.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return Status::Ok;
    }
    if (EqualsIgnoreCase(text, "nan")) {
        value = std::numeric_limits<F>::quiet_NaN();
        return Status::Ok;
    }

    // digits [. digits] [e [sign] digits], with at least one mantissa digit. Alongside, the decimal exponent
    // of the leading significant digit tells overflow from underflow when the value is out of range.
    std::size_t i = 0;
    int mantissaDigits = 0;
    // Becomes the power of ten of the first nonzero digit: 2 for "123.4", -2 for "0.05". The
    // exponent is added later, so "0.001e400" gives 397.
    long magnitude = 0;
    bool significant = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
        if (significant)
            ++magnitude;
        else if (text[i] != '0')
            significant = true;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
            if (!significant) {
                --magnitude;
                if (text[i] != '0') significant = true;
            }
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    if (mantissaDigits == 0) return Status::Invalid;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i])) return Status::Invalid;
        long exponent = 0;
        // The cap keeps a very long exponent from overflowing the long, and it still lies far
        // outside the range of float and double.
        for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 100'000L);
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return Status::Invalid;

    F parsed{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same code. Too large a value is an
        // error, but one too small becomes zero and keeps its sign: "-1e-400" is read as -0.
        if (magnitude >= 0) return Status::OutOfRange;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return Status::Invalid;
    }
    value = negative ? -parsed : parsed;
    return Status::Ok;
}

// Both failures throw std::invalid_argument; only the message tells them apart. It quotes the text
// as the caller passed it, before trimming.
[[noreturn]] void Fail(const char* function, std::string_view text, Status status, const char* type) {
    std::string message = std::string(function) + ": \"" + std::string(text) + "\" ";
    message +=
        status == Status::OutOfRange ? std::string("is outside the range of ") + type : std::string("is not ") + type;
    throw std::invalid_argument(message);
}

}  // namespace

bool TryParseInt(std::string_view text, int& value) {
    return ParseInteger(text, value) == Status::Ok;
}

bool TryParseInt64(std::string_view text, std::int64_t& value) {
    return ParseInteger(text, value) == Status::Ok;
}

bool TryParseFloat(std::string_view text, float& value) {
    return ParseFloating(text, value) == Status::Ok;
}

bool TryParseDouble(std::string_view text, double& value) {
    return ParseFloating(text, value) == Status::Ok;
}

int ParseInt(std::string_view text) {
    int value = 0;
    Status status = ParseInteger(text, value);
    if (status != Status::Ok) Fail("ParseInt", text, status, "a 32-bit integer");
    return value;
}

float ParseFloat(std::string_view text) {
    float value = 0;
    Status status = ParseFloating(text, value);
    if (status != Status::Ok) Fail("ParseFloat", text, status, "a 32-bit floating-point number");
    return value;
}

}  // namespace platform::text
