/*
 * Converts between UTC seconds since 1970 and ISO 8601 text by way of day numbers. The two civil
 * helpers are inverses: they count years from 1 March, which puts the leap day last, and group
 * them in eras of 400 years, or 146097 days. UtcNow adds the offset whether the time comes from
 * source or from the system clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, so 1 April gives 155 / 5 + 1 - 1 = 31. For 1970-01-01 the year
    // is 1969, doy 306 and doe 135080; with era 4 the sum is 719468, hence day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so their calendar year is one higher.
    y += m <= 2;
}
}  // namespace

double Clock::UtcNow() {
    if (source) return source() + offset;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0 + offset;
}

// Rounds down, so one second before 1970 is day -1, not 0.
long long Clock::DayNumber(double utcSeconds) { return static_cast<long long>(std::floor(utcSeconds / 86400.0)); }

std::string Clock::ToIso8601(double utcSeconds) {
    const long long whole = static_cast<long long>(std::floor(utcSeconds));
    const long long days = DayNumber(static_cast<double>(whole));
    long long secs = whole - days * 86400;
    long long y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", y, m, d, static_cast<int>(secs / 3600),
                  static_cast<int>((secs / 60) % 60), static_cast<int>(secs % 60));
    return buf;
}

bool Clock::ParseIso8601(const std::string& text, double& out) {
    int y, mo, d, h, mi, consumed = 0;
    double s;
    // %n stores how many characters were read and does not add to the result, so six still means
    // all fields.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || !(s >= 0 && s < 61))
        return false;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    double offset = 0;
    if (rest == "Z" || rest.empty()) {
    } else if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') {
        int oh = 0, om = 0;
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d", &oh, &om) != 2 || oh > 23 || om > 59) return false;
        // Local time is ahead of UTC for "+", so the offset is subtracted below: 08:15+02:00 is
        // 06:15 UTC.
        offset = (rest[0] == '+' ? 1 : -1) * (oh * 3600.0 + om * 60.0);
    } else {
        return false;
    }
    out = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d))) * 86400.0 +
          h * 3600.0 + mi * 60.0 + s - offset;
    return true;
}
