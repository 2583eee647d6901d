#pragma once
// A remote setting as text, read as the type the caller wants; where it came from rides along.
#include <cstdint>
#include <string>

enum class RemoteValueSource { Static, Default, Remote };

class RemoteValue {
public:
    RemoteValue() = default;  // no value anywhere: empty text, source Static
    RemoteValue(std::string text, RemoteValueSource source = RemoteValueSource::Default);
    RemoteValue(const char* text);
    RemoteValue(bool value);
    RemoteValue(int value);
    RemoteValue(std::int64_t value);
    RemoteValue(double value);

    const std::string& StringValue() const { return text_; }
    // Only an integer literal (optional sign, no fraction, in range) reads; anything else is 0.
    std::int64_t LongValue() const;
    bool ReadLong(std::int64_t& out) const;  // false (and out untouched) when it is no integer
    double DoubleValue() const;              // 0 when not a number
    // true for 1, true, t, yes, y, on (any case); false for everything else.
    bool BooleanValue() const;
    RemoteValueSource source() const { return source_; }
    RemoteValue WithSource(RemoteValueSource source) const;

private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};
