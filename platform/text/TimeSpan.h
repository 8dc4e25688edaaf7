#pragma once
// A signed duration counted in ticks of 100 nanoseconds (64-bit), the engine's unit for elapsed times.
// Components (Days, Hours, ...) carry the sign of the whole span, as the usual time-span type does.
// Conversions from floating-point values truncate towards zero at tick precision; results that do not fit
// 64 bits of ticks raise std::overflow_error, a NaN raises std::invalid_argument.
//
// Text: the default form is "[-][d.]hh:mm:ss[.fffffff]" (the days only when there are any, the seven-digit
// fraction only when it is not zero). TryFormat also understands the standard forms "c", "t", "T" (the
// default), "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G" ("[-]d:hh:mm:ss.fffffff") and custom forms built from
// d..dddddddd, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, quoted literals, "\x" escapes and "%x" for a
// single specifier; any other character is a format error, so separators must be escaped ("mm\\:ss").
// Custom forms never write a sign.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    static const TimeSpan Zero;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    // Correctly rounded quotients of the tick count.
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    std::string ToString() const;
    // Appends the text for a format to out; false (out unchanged) when the format is malformed.
    bool TryFormat(std::string_view format, std::string& out) const;

private:
    std::int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero = TimeSpan();

}  // namespace platform
