/*
 * Holds a remote setting as text and parses it afresh on each read. The typed constructors turn
 * their value into text and hand it to the first constructor; the numeric readers accept the text
 * only as a whole and otherwise answer 0.
 */
#include "engine/sdk/RemoteValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

RemoteValue::RemoteValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

// Null becomes empty text, since building a std::string from a null pointer is undefined.
RemoteValue::RemoteValue(const char* text) : RemoteValue(std::string(text ? text : "")) {}

RemoteValue::RemoteValue(bool value) : RemoteValue(std::string(value ? "true" : "false")) {}

RemoteValue::RemoteValue(int value) : RemoteValue(std::to_string(value)) {}

RemoteValue::RemoteValue(std::int64_t value) : RemoteValue(std::to_string(value)) {}

// Same text a fetched JSON number gets, so defaults and remote values read alike.
RemoteValue::RemoteValue(double value) : RemoteValue(nlohmann::json(value).dump()) {}

std::int64_t RemoteValue::LongValue() const {
    std::int64_t v = 0;
    return ReadLong(v) ? v : 0;
}

bool RemoteValue::ReadLong(std::int64_t& out) const {
    const char* first = text_.data();
    const char* last = first + text_.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over: "+12" reads as
    // 12.
    if (first != last && *first == '+') ++first;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // "12.5" parses as 12 and stops at the dot, so end != last rejects it.
    if (ec != std::errc() || end != last || first == last) return false;
    out = v;
    return true;
}

double RemoteValue::DoubleValue() const {
    const char* first = text_.data();
    const char* last = first + text_.size();
    if (first != last && *first == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // from_chars also reads "inf" and "nan"; isfinite turns both into 0.
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return 0;
    return v;
}

bool RemoteValue::BooleanValue() const {
    std::string t = text_;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

RemoteValue RemoteValue::WithSource(RemoteValueSource source) const { return RemoteValue(text_, source); }
