#pragma once
// The calendar clock (UTC seconds since 1970) for things that count days rather than frames, such
// as daily rewards. Tests and scripted runs replace `source` to move the date.
#include <functional>
#include <string>

class Clock {
public:
    static double UtcNow();
    static inline std::function<double()> source;
    // Added to every reading: scripted runs move the calendar on without touching the source.
    static inline double offset = 0.0;

    // "2026-12-24T08:15:00Z".
    static std::string ToIso8601(double utcSeconds);
    // Accepts "YYYY-MM-DDThh:mm:ss" with an optional "Z" or "+hh:mm"/"-hh:mm" offset and
    // fractional seconds. False (out untouched) for anything else.
    static bool ParseIso8601(const std::string& text, double& out);
    // Days since 1970-01-01 of the UTC date holding this moment.
    static long long DayNumber(double utcSeconds);
};
