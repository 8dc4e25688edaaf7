/*
 * Tests calendar dates counted in ticks since year 1: their parts and text, arithmetic, the 64-bit
 * binary form and conversion between local time and UTC. The binary form keeps the kind in its top
 * two bits and, for local times, stores UTC ticks, so reading it back depends on the current time
 * zone. Tests that touch local time therefore run in a fixture that sets TZ to a fixed rule and
 * restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/text/DateTime.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

// Bit 62 marks UTC. The local mark is bit 63, the sign bit, so it is unsigned and the tests cast
// before combining it with ticks.
constexpr std::int64_t UtcBit = 0x4000'0000'0000'0000;
constexpr std::uint64_t LocalBit = 0x8000'0000'0000'0000;
// Has the same value as UtcBit but serves as a number: negative UTC ticks are stored with this
// added.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000;
// 719,162 days lie between the start of year 1 and 1970; at 864,000,000,000 ticks a day that gives
// this number.
constexpr std::int64_t Epoch1970 = 621'355'968'000'000'000;

// Runs each test in a fixed time zone given by a POSIX rule (no zone database needed) and restores TZ.
class DateTimeZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned. An unset TZ stays nullopt, so TearDown removes the variable instead of leaving
        // it empty.
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        UseZone(CentralEurope);
    }
    void TearDown() override {
        if (_saved)
            ::setenv("TZ", _saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void UseZone(const char* rule) {
        ::setenv("TZ", rule, 1);
        ::tzset();
    }

    // POSIX rules count the offset west of Greenwich, so -1 here means UTC+1. M3.5.0 is the last
    // Sunday in March, and the /3 moves the autumn change to 03:00 from the default 02:00.
    static constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";  // +1, summer +2
    static constexpr const char* EasternUs = "EST5EDT,M3.2.0,M11.1.0";          // -5, summer -4

private:
    std::optional<std::string> _saved;
};

TEST(DateTime, ComponentsAndText) {
    DateTime t(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(2024, t.Year());
    EXPECT_EQ(2, t.Month());
    EXPECT_EQ(29, t.Day());
    EXPECT_EQ(13, t.Hour());
    EXPECT_EQ(45, t.Minute());
    EXPECT_EQ(30, t.Second());
    EXPECT_EQ(123, t.Millisecond());
    EXPECT_EQ(DateTimeKind::Unspecified, t.Kind());
    EXPECT_EQ("02/29/2024 13:45:30", t.ToString());
    EXPECT_EQ(Epoch1970, DateTime(1970, 1, 1).Ticks());
    EXPECT_EQ("01/01/0001 00:00:00", DateTime().ToString());
    EXPECT_EQ("12/31/9999 23:59:59", DateTime(DateTime::MaxTicks).ToString());
    EXPECT_EQ(9999, DateTime(DateTime::MaxTicks).Year());
    // MaxTicks is the very last tick of year 9999, not the start of its last second.
    EXPECT_EQ(999, DateTime(DateTime::MaxTicks).Millisecond());

    std::string out;
    EXPECT_TRUE(t.TryFormat("G", out));
    EXPECT_EQ("02/29/2024 13:45:30", out);
    // An unsupported format is reported by the return value, not by an exception.
    EXPECT_FALSE(t.TryFormat("yyyy", out));
}

TEST(DateTime, InvalidPartsAndTicksRaise) {
    // 2023 is not a leap year. Most cases below sit one step outside the allowed range, such as
    // hour 24 or millisecond 1000.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndComparison) {
    DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime later = epoch + TimeSpan::FromMilliseconds(1000);
    EXPECT_EQ("01/01/1970 00:00:01", later.ToString());
    // Adding a span keeps the kind of the date.
    EXPECT_EQ(DateTimeKind::Utc, later.Kind());
    EXPECT_EQ(TimeSpan::FromSeconds(1), later - epoch);
    EXPECT_EQ(TimeSpan::FromSeconds(-1), epoch - later);
    EXPECT_EQ(epoch, later - TimeSpan::FromSeconds(1));
    DateTime t(2024, 12, 31, 23, 59, 59);
    t += TimeSpan::FromSeconds(1);
    EXPECT_EQ("01/01/2025 00:00:00", t.ToString());
    // One tick back from midnight on 1 January 2025 lands in 2024 again.
    t -= TimeSpan::FromTicks(1);
    EXPECT_EQ(2024, t.Year());
    EXPECT_LT(epoch, later);
    // Comparison looks at the ticks alone.
    EXPECT_EQ(DateTime(Epoch1970, DateTimeKind::Local), epoch);
    // Leaving the calendar in arithmetic throws, at either end.
    EXPECT_THROW(DateTime() - TimeSpan::FromTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks) + TimeSpan::FromTicks(1), std::out_of_range);
}

TEST(DateTime, BinaryFormOfUtcAndUnspecified) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.Ticks() | UtcBit, utc.ToBinary());
    DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(utc.Ticks(), back.Ticks());
    EXPECT_EQ(DateTimeKind::Utc, back.Kind());

    DateTime plain(2024, 1, 1, 8, 30, 0);
    // An unspecified date sets neither mark, so its binary form is its bare tick count.
    EXPECT_EQ(plain.Ticks(), plain.ToBinary());
    EXPECT_EQ(DateTimeKind::Unspecified, DateTime::FromBinary(plain.ToBinary()).Kind());

    // Out-of-range ticks raise invalid_argument here, while the constructor raises out_of_range
    // for the same number. The UTC mark must be stripped before the range check.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + 1) | UtcBit), std::invalid_argument);
}

TEST_F(DateTimeZone, BinaryFormOfLocalStoresUtcTicks) {
    DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    // Summer time is two hours ahead, so local noon is 10:00 UTC; the winter case below is one
    // hour ahead and gives 11:00.
    DateTime summerUtc(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint64_t>(summerUtc.Ticks()) | LocalBit), summer.ToBinary());
    DateTime back = DateTime::FromBinary(summer.ToBinary());
    EXPECT_EQ(summer.Ticks(), back.Ticks());
    EXPECT_EQ(DateTimeKind::Local, back.Kind());

    DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTime(2024, 1, 15, 11, 0, 0).Ticks(),
              static_cast<std::int64_t>(static_cast<std::uint64_t>(winter.ToBinary()) & ~LocalBit));
    EXPECT_EQ(winter.Ticks(), DateTime::FromBinary(winter.ToBinary()).Ticks());

    // Read in another zone, the stored instant shows as that zone's local time.
    std::int64_t stored = summer.ToBinary();
    // The stored 10:00 UTC becomes 06:00 at four hours behind, since the binary form holds the
    // instant and not the clock reading.
    UseZone(EasternUs);
    EXPECT_EQ("07/01/2024 06:00:00", DateTime::FromBinary(stored).ToString());
}

TEST_F(DateTimeZone, BinaryFormWrapsUtcTicksBeforeYearOne) {
    DateTime early(1, 1, 1, 0, 30, 0, DateTimeKind::Local);  // 23:30 UTC the day before year 1
    std::int64_t binary = early.ToBinary();
    // 00:30 local less one hour is 30 minutes before tick 0. The negative count is stored as 2^62
    // minus 30 minutes of ticks, and reading must undo the wrap to get 00:30 back.
    EXPECT_EQ(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(TicksCeiling - 30 * TimeSpan::TicksPerMinute) | LocalBit),
        binary);
    DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(early.Ticks(), back.Ticks());
    EXPECT_EQ(DateTimeKind::Local, back.Kind());
}

TEST_F(DateTimeZone, LocalAndUtcConversions) {
    DateTime utc(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(DateTimeKind::Local, local.Kind());
    EXPECT_EQ("07/01/2024 12:00:00", local.ToString());
    EXPECT_EQ(utc.Ticks(), local.ToUniversalTime().Ticks());
    // Unspecified is taken as local when going to UTC and as UTC when going to local.
    EXPECT_EQ("07/01/2024 10:00:00", DateTime(2024, 7, 1, 12, 0, 0).ToUniversalTime().ToString());
    EXPECT_EQ("07/01/2024 12:00:00", DateTime(2024, 7, 1, 10, 0, 0).ToLocalTime().ToString());
    // The repeated hour when clocks go back is read as standard time; the skipped hour uses the standard offset.
    EXPECT_EQ("10/27/2024 01:30:00",
              DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().ToString());
    // 02:30 does not exist on this day, as clocks jump from 02:00 to 03:00. With the standard
    // offset of one hour it becomes 01:30 UTC.
    EXPECT_EQ("03/31/2024 01:30:00", DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().ToString());
    UseZone(EasternUs);
    // 01:30 occurs twice on this day; taken as standard time, five hours behind, it is 06:30 UTC.
    EXPECT_EQ("11/03/2024 06:30:00", DateTime(2024, 11, 3, 1, 30, 0, DateTimeKind::Local).ToUniversalTime().ToString());
    // Conversions that leave the calendar clamp to its ends.
    EXPECT_EQ(0, DateTime(0, DateTimeKind::Utc).ToLocalTime().Ticks());
    // Five hours past the last tick would lie outside the calendar, so the result stays at
    // MaxTicks and nothing is thrown, unlike in arithmetic.
    EXPECT_EQ(DateTime::MaxTicks, DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToUniversalTime().Ticks());
}

TEST_F(DateTimeZone, NowIsLocalUtcNowIsUtc) {
    DateTime utc = DateTime::UtcNow();
    DateTime local = DateTime::Now();
    EXPECT_EQ(DateTimeKind::Utc, utc.Kind());
    EXPECT_EQ(DateTimeKind::Local, local.Kind());
    EXPECT_GE(utc.Year(), 2024);
    // The two clock readings are taken moments apart, so they are compared within five seconds and
    // not for equality. A wrong zone offset would put them an hour or more apart.
    TimeSpan drift = local.ToUniversalTime() - utc;
    EXPECT_LT(drift, TimeSpan::FromSeconds(5));
    EXPECT_GT(drift, TimeSpan::FromSeconds(-5));
}

}  // namespace
