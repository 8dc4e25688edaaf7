#pragma once
// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian),
// up to 9999-12-31 23:59:59.9999999, with a kind saying whether it is local time, UTC or unspecified.
// Comparison and subtraction look at the ticks alone, whatever the kinds. Local time comes from the system
// clock and the process's time zone (TZ, else the system setting), read again at every conversion.
//
// Binary form (ToBinary/FromBinary), the 64-bit value persisted by the data store: the low 62 bits hold
// ticks, the top two bits the kind (0 unspecified, 1 UTC, 2 local). A UTC or unspecified value stores its
// own ticks. A local value stores its UTC ticks (wrapped into the 62-bit range when the offset makes them
// negative) and FromBinary converts them back into the local time of the zone in force when it is read,
// so a local time survives a change of time zone as the same instant.
//
// Conversions between local time and UTC use the zone's offset at that instant. A local time that occurs
// twice (clocks going back) is read as standard time; one that never occurs (clocks going forward) is
// converted with the standard offset. Conversions that leave the representable range clamp to its ends.
// Invalid components, ticks or binary data raise std::out_of_range / std::invalid_argument.
//
// Text: ToString gives "MM/dd/yyyy HH:mm:ss" (invariant culture); TryFormat accepts "" and "G" for it.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();

    static DateTime FromBinary(std::int64_t data);
    std::int64_t ToBinary() const;

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // An unspecified time is taken as local by ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    std::string ToString() const;
    // Appends the text for a format to out; false (out unchanged) when the format is not supported.
    bool TryFormat(std::string_view format, std::string& out) const;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace platform
