#pragma once
// TimeSpan: a length of time counted in ticks of 100 ns, the unit configuration values and
// awaited spans are written in ("a timer of one tick"). Conversions from seconds and
// milliseconds round to the nearest tick; a value that is not a number or does not fit raises
// std::invalid_argument.
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace platform {

struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMillisecond = 10'000;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan{ticks + other.ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan{ticks - other.ticks}; }

private:
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
        double t = std::round(value * static_cast<double>(ticksPerUnit));
        if (!(std::fabs(t) < 9.2e18)) throw std::invalid_argument("The time span is not a number or too long");
        return TimeSpan{static_cast<int64_t>(t)};
    }
};

}  // namespace platform
