/*
 * Converts durations between floating-point units, 64-bit tick counts and text. The factories
 * share one checked scaling step, and the arithmetic operators detect overflow before they build a
 * result. Formatting first splits the tick count into unsigned parts plus a sign flag, then hands
 * those parts to one writer per layout. The writers append to the caller's string, and the custom
 * one, which can fail midway, works in a local buffer so that a rejected format leaves no partial
 * text.
 */
#include "platform/text/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Shared by the From factories; what is the factory's name and ends up in the exception text. NaN
// is tested first because it would also fail the range test below and be reported as an overflow.
TimeSpan FromScaled(double value, double ticksPerUnit, const char* what) {
    if (std::isnan(value)) throw std::invalid_argument(std::string("TimeSpan::") + what + ": the value is NaN");
    double ticks = value * ticksPerUnit;
    // 2^63 is the first double past the int64 range on either side (-2^63 itself still fits).
    if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0)
        throw std::overflow_error(std::string("TimeSpan::") + what + ": the duration does not fit in 64 bits of ticks");
    // The cast drops the fraction towards zero: FromMilliseconds(0.00019) scales to 1.9 ticks and
    // yields 1, and the negative value yields -1. The range test must come first, since casting a
    // double outside the int64 range is undefined behaviour.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// minDigits is a minimum and never cuts a value: 7 with 2 digits gives "07", while 123 with 2
// digits gives "123".
void AppendPadded(std::string& out, std::uint64_t value, int minDigits) {
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room and its error
    // code is not examined.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    int length = static_cast<int>(end - buffer);
    if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(buffer, end);
}

// The span split into non-negative parts; the magnitude is unsigned so that the most negative span works too.
struct Parts {
    bool negative;
    std::uint64_t days;
    std::uint64_t hours;
    std::uint64_t minutes;
    std::uint64_t seconds;
    std::uint64_t fraction;  // ticks within the second, 0..9999999
};

// Days keep their full count, while hours, minutes and seconds are reduced to their place within
// the next larger unit. For -90,000,000,000 ticks the result is negative, with 0 days, 2 hours, 30
// minutes, 0 seconds and no fraction.
Parts Split(std::int64_t ticks) {
    bool negative = ticks < 0;
    // Negating after the cast wraps modulo 2^64, so the lowest int64 value becomes 2^63; negating
    // it as a signed number would overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    auto per = [](std::int64_t unit) { return static_cast<std::uint64_t>(unit); };
    return Parts{negative,
                 magnitude / per(TimeSpan::TicksPerDay),
                 magnitude / per(TimeSpan::TicksPerHour) % 24,
                 magnitude / per(TimeSpan::TicksPerMinute) % 60,
                 magnitude / per(TimeSpan::TicksPerSecond) % 60,
                 magnitude % per(TimeSpan::TicksPerSecond)};
}

// Writes the seven-digit fraction with trailing zeros removed; nothing when it is zero.
void AppendTrimmedFraction(std::string& out, std::uint64_t fraction, int digits) {
    // Each removed zero also lowers the width, which preserves leading zeros: 0500000 with 7
    // digits ends as 5 with 2 digits and prints "05". The digits test also ends the loop for a
    // zero fraction, whose remainder is 0 forever.
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) AppendPadded(out, fraction, digits);
}

void AppendConstant(std::string& out, const Parts& p) {
    if (p.negative) out += '-';
    if (p.days != 0) {
        AppendPadded(out, p.days, 1);
        out += '.';
    }
    AppendPadded(out, p.hours, 2);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    if (p.fraction != 0) {
        out += '.';
        AppendPadded(out, p.fraction, 7);
    }
}

void AppendGeneralShort(std::string& out, const Parts& p) {
    if (p.negative) out += '-';
    if (p.days != 0) {
        AppendPadded(out, p.days, 1);
        out += ':';
    }
    AppendPadded(out, p.hours, 1);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    if (p.fraction != 0) {
        // The point is written here and not by AppendTrimmedFraction, so this branch must run only
        // for a non-zero fraction or the text would end in a bare point.
        out += '.';
        AppendTrimmedFraction(out, p.fraction, 7);
    }
}

void AppendGeneralLong(std::string& out, const Parts& p) {
    if (p.negative) out += '-';
    AppendPadded(out, p.days, 1);
    out += ':';
    AppendPadded(out, p.hours, 2);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    out += '.';
    AppendPadded(out, p.fraction, 7);
}

// Scans the format left to right, handling quotes, escapes and the percent prefix before runs of a
// repeated letter. The sign flag in p is not consulted, so spans of equal magnitude and opposite
// sign give the same text.
bool AppendCustom(std::string& out, const Parts& p, std::string_view format) {
    std::string text;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            std::size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            // Copies the text between the quotes as it stands; a backslash in there is an ordinary
            // character, and an empty pair adds nothing.
            text.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= format.size()) return false;
            text += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '%') {
            // "%x" lets a single specifier stand as a whole custom format; "%%" and a trailing '%' are errors.
            if (i + 1 >= format.size() || format[i + 1] == '%') return false;
            // Only the percent sign is skipped; the next round reads what follows as usual, so
            // "%d" has two characters and gets past the single-character test in TryFormat.
            ++i;
            continue;
        }
        // The length of the run selects the width, so "hh" is one specifier of width 2 and not two
        // of width 1.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        int count = static_cast<int>(run);
        switch (c) {
            case 'd':
                if (count > 8) return false;
                AppendPadded(text, p.days, count);
                break;
            case 'h':
                if (count > 2) return false;
                AppendPadded(text, p.hours, count);
                break;
            case 'm':
                if (count > 2) return false;
                AppendPadded(text, p.minutes, count);
                break;
            case 's':
                if (count > 2) return false;
                AppendPadded(text, p.seconds, count);
                break;
            case 'f':
            case 'F': {
                if (count > 7) return false;
                std::uint64_t scaled = p.fraction;
                // Drops digits beyond the requested precision by truncation, not rounding. A
                // fraction of 1290000 with "ff" becomes 12; a fraction of 5000000 with "FF"
                // becomes 50, which the trimming writer prints as "5".
                for (int k = count; k < 7; ++k) scaled /= 10;
                if (c == 'f')
                    AppendPadded(text, scaled, count);
                else
                    AppendTrimmedFraction(text, scaled, count);
                break;
            }
            default:
                return false;
        }
        i += run;
    }
    // Reached only when the whole format was accepted, which is what keeps out unchanged on
    // failure.
    out += text;
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromScaled(milliseconds, static_cast<double>(TicksPerMillisecond), "FromMilliseconds");
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromScaled(seconds, static_cast<double>(TicksPerSecond), "FromSeconds");
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromScaled(minutes, static_cast<double>(TicksPerMinute), "FromMinutes");
}

double TimeSpan::TotalSeconds() const {
    return static_cast<double>(_ticks) / static_cast<double>(TicksPerSecond);
}

double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(_ticks) / static_cast<double>(TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) throw std::overflow_error("TimeSpan: sum overflows");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference))
        throw std::overflow_error("TimeSpan: difference overflows");
    return TimeSpan(difference);
}

// Going through the checked subtraction makes the lowest tick count, which has no positive
// counterpart, throw instead of wrapping.
TimeSpan TimeSpan::operator-() const {
    return TimeSpan(0) - *this;
}

std::string TimeSpan::ToString() const {
    std::string out;
    AppendConstant(out, Split(_ticks));
    return out;
}

bool TimeSpan::TryFormat(std::string_view format, std::string& out) const {
    Parts parts = Split(_ticks);
    // The named forms must be matched before the custom parser sees them, because "g" and "c" are
    // not custom specifiers and "t" would be rejected there.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        AppendConstant(out, parts);
        return true;
    }
    if (format == "g") {
        AppendGeneralShort(out, parts);
        return true;
    }
    if (format == "G") {
        AppendGeneralLong(out, parts);
        return true;
    }
    // Any other single character would be an unknown standard form.
    if (format.size() == 1) return false;
    return AppendCustom(out, parts, format);
}

}  // namespace platform
