/*
 * Converts between a tick count and calendar fields, text and the 64-bit stored form, and between
 * local time and UTC. Field constructors go through TicksFromParts and the getters divide the
 * ticks back apart, with Civil doing the date part through std::chrono. Zone conversions rest on
 * OffsetAtUtc, which asks the C library; OffsetForLocal calls it repeatedly to work backwards from
 * wall-clock time. The constructors keep ticks within 0..MaxTicks, and the getters rely on that
 * when they divide without flooring.
 */
#include "platform/text/DateTime.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01, the shift between tick zero and the Unix epoch used by
// std::chrono and time_t.
constexpr std::int64_t DaysTo1970 = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysTo1970 * TicksPerDay;
constexpr std::uint64_t KindUtc = 0x4000'0000'0000'0000;
constexpr std::uint64_t KindLocal = 0x8000'0000'0000'0000;
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// One past the largest 62-bit value. MaxTicks lies more than a day below it, which leaves room at
// the top for wrapped negative ticks.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division truncates towards zero, so one tick before 1970 would land in second 0; here -1
    // / 10'000'000 gives -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct ZoneOffset {
    std::int64_t ticks;
    bool daylight;
};

// The local zone's offset from UTC at a UTC instant (ticks may lie slightly outside the calendar range).
ZoneOffset OffsetAtUtc(std::int64_t utcTicks) {
    ::tzset();
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return {0, false};
    return {static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond, local.tm_isdst > 0};
}

// The offset that turns a local wall-clock time into UTC. The offsets in force a day either side are the
// candidates; one that maps back onto itself is valid, and standard time wins when both are (the repeated
// hour). When none is valid the time falls in a gap and the standard offset is used.
std::int64_t OffsetForLocal(std::int64_t localTicks) {
    // With +1 h standard and +2 h summer time changing at 01:00 UTC, an autumn 02:30 maps to 00:30
    // UTC under +2 h and 01:30 UTC under +1 h; both check out and +1 h is taken. A spring 02:30
    // gives 01:30 and 00:30 UTC, where the other offset is in force each time, so neither checks
    // out.
    ZoneOffset candidates[] = {OffsetAtUtc(localTicks - TicksPerDay), OffsetAtUtc(localTicks + TicksPerDay)};
    const ZoneOffset* chosen = nullptr;
    for (const ZoneOffset& candidate : candidates) {
        if (OffsetAtUtc(localTicks - candidate.ticks).ticks != candidate.ticks) continue;
        if (!chosen || (chosen->daylight && !candidate.daylight)) chosen = &candidate;
    }
    if (chosen) return chosen->ticks;
    // In a gap the earlier candidate is used unless it is daylight time; the spring 02:30 above
    // thus takes +1 h and becomes 01:30 UTC.
    return candidates[0].daylight ? candidates[1].ticks : candidates[0].ticks;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

std::chrono::year_month_day Civil(std::int64_t ticks) {
    // Ticks here are never negative, so plain division yields whole days; tick 0 gives day
    // -719'162, which is 0001-01-01.
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{ticks / TicksPerDay - DaysTo1970}}};
}

void AppendPadded(std::string& out, int value, int digits) {
    char buffer[12];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (auto length = end - buffer; length < digits; ++length) out += '0';
    out.append(buffer, end);
}

std::int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    using namespace std::chrono;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be 1..9999");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month must be 1..12");
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day < 1 ? 0 : day)}};
    // ok() knows month lengths and leap years, so 29 February passes in 2024 and throws in 2023.
    if (day < 1 || !date.ok()) throw std::out_of_range("DateTime: day is outside the month");
    if (hour < 0 || hour > 23) throw std::out_of_range("DateTime: hour must be 0..23");
    if (minute < 0 || minute > 59) throw std::out_of_range("DateTime: minute must be 0..59");
    if (second < 0 || second > 59) throw std::out_of_range("DateTime: second must be 0..59");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("DateTime: millisecond must be 0..999");
    std::int64_t days = sys_days{date}.time_since_epoch().count() + DaysTo1970;
    return days * TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks outside 0001-01-01..9999-12-31");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _ticks(TicksFromParts(year, month, day, hour, minute, second, millisecond)), _kind(kind) {}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(Clamp(UnixEpochTicks + sinceEpoch.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(_ticks + OffsetAtUtc(_ticks).ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(_ticks - OffsetForLocal(_ticks)), DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    switch (_kind) {
        case DateTimeKind::Unspecified:
            return _ticks;
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | KindUtc);
        case DateTimeKind::Local:
            break;
    }
    std::int64_t stored = _ticks - OffsetForLocal(_ticks);
    // At +1 h, local midnight of 0001-01-01 is -36'000'000'000 UTC ticks. Left negative, its set
    // top bits would overwrite the kind; adding 2^62 keeps the value inside the low 62 bits.
    if (stored < 0) stored += TicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | KindLocal);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    if ((bits & KindLocal) == 0) {
        if (ticks > MaxTicks) throw std::invalid_argument("DateTime::FromBinary: ticks outside the calendar range");
        return DateTime(ticks, (bits & KindUtc) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // UTC ticks that were negative were wrapped into the top of the 62-bit range.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    // Midnight of 0001-01-01 stored at +1 h and read at zero offset is -1 h here, and the next
    // step makes it 23:00. Clamp affects only the offset lookup, so negative ticks still count in
    // the sum.
    std::int64_t local = ticks + OffsetAtUtc(Clamp(ticks)).ticks;
    // Times of day just before year 1 in UTC wrap to the same time of day on 0001-01-01.
    if (local < 0) local += TicksPerDay;
    if (local < 0 || local > MaxTicks)
        throw std::invalid_argument("DateTime::FromBinary: local time outside the calendar range");
    return DateTime(local, DateTimeKind::Local);
}

int DateTime::Year() const {
    return static_cast<int>(Civil(_ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(_ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(_ticks).day()));
}
int DateTime::Hour() const {
    // The division gives whole hours since a midnight, so the remainder by 24 is the hour of day;
    // the getters below work the same way.
    return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t ticks;
    // The builtin reports signed overflow, which a plain addition would make undefined behaviour
    // before the range test could run. No zone is consulted: adding 24 hours to a local time keeps
    // its time of day even across a clock change.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: result outside 0001-01-01..9999-12-31");
    return DateTime(ticks, _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    std::int64_t ticks;
    // Subtracts directly, as negating the smallest 64-bit span would overflow.
    if (__builtin_sub_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: result outside 0001-01-01..9999-12-31");
    return DateTime(ticks, _kind);
}

std::string DateTime::ToString() const {
    std::string out;
    // The empty format is accepted, so the result needs no check.
    TryFormat({}, out);
    return out;
}

bool DateTime::TryFormat(std::string_view format, std::string& out) const {
    if (!format.empty() && format != "G") return false;
    auto date = Civil(_ticks);
    // Field order is month, day, year: 7 March 2024 at 09:05 gives 03/07/2024 09:05:00.
    AppendPadded(out, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    out += '/';
    AppendPadded(out, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    out += '/';
    AppendPadded(out, static_cast<int>(date.year()), 4);
    out += ' ';
    AppendPadded(out, Hour(), 2);
    out += ':';
    AppendPadded(out, Minute(), 2);
    out += ':';
    AppendPadded(out, Second(), 2);
    return true;
}

}  // namespace platform
