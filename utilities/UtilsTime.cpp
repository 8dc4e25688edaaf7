/*
 * Converts between DateTime ticks of 100 nanoseconds and seconds or Unix milliseconds.
 */
#include "utilities/Utils.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/Parse.h"

double Utils::Time::SecondsNow() {
    return static_cast<double>(platform::DateTime::Now().Ticks()) / 1e7;
}

platform::DateTime Utils::Time::UnixTimestampToDateTime(std::string_view timestamp) {
    double ms = 0;
    // Text such as "inf" or "nan" may parse as a double but has no date, so it is refused too.
    if (!platform::text::TryParseDouble(timestamp, ms) || !std::isfinite(ms))
        throw std::invalid_argument("Could not read the timestamp '" + std::string(timestamp) + "'");
    platform::DateTime epoch(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    return epoch + platform::TimeSpan::FromMilliseconds(ms);
}

double Utils::Time::ConvertDateTimeToUnixTimestamp(const platform::DateTime& dateTime) {
    // Brought to UTC first, because subtracting raw ticks would otherwise include the local
    // offset.
    platform::DateTime utc = dateTime.Kind() == platform::DateTimeKind::Utc ? dateTime : dateTime.ToUniversalTime();
    platform::DateTime epoch(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    // 10000 ticks make a millisecond; floor rounds times before 1970 towards the earlier one, -0.5
    // to -1.
    return std::floor(static_cast<double>(utc.Ticks() - epoch.Ticks()) / 1e4);
}
