/*
 * Turns the preference map into a versioned JSON document and back, and handles the file around it
 * on loading. Each value is stored with a one-letter type tag, so reading restores the exact type
 * as well as the value. Load reads the text and passes it to Parse, which accepts a document whole
 * or not at all. When Load reports corruption, PlayerPrefs::Open calls MoveAside, which frees the
 * path for a new file and keeps the old contents.
 */
#include "engine/prefs/PrefsFile.h"

#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/SafeFile.h"

using nlohmann::json;

namespace {

// Anything this large is not a preference file we wrote; refuse it rather than read it all.
constexpr size_t kMaxFileSize = 64 * 1024 * 1024;

// Call it straight after the failing call, since another library call may overwrite errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// NaN and infinities have no JSON number form; they are kept as their bit pattern so that every
// float comes back bit-for-bit.
json FloatToJson(float f) {
    // Widening to double is exact, so narrowing on load gives back the same float.
    if (std::isfinite(f)) return static_cast<double>(f);
    char buf[16];
    // Infinity becomes "0x7f800000": ten characters and the terminator, which fit the buffer.
    std::snprintf(buf, sizeof buf, "0x%08x", std::bit_cast<uint32_t>(f));
    return buf;
}

bool FloatFromJson(const json& v, float& out) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Checked before the cast, because converting a double outside float's range is undefined;
        // 1e39 is refused here.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // Accepts just the form FloatToJson writes: the prefix and eight lower-case digits.
    if (s.size() != 10 || s[0] != '0' || s[1] != 'x') return false;
    uint32_t bits = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        char c = s[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        // Each digit adds four bits from the right, so eight digits fill the 32 bits exactly.
        bits = bits << 4 | static_cast<uint32_t>(digit);
    }
    out = std::bit_cast<float>(bits);
    return true;
}

bool IntFromJson(const json& v, int32_t& out) {
    // Unsigned must be tested first: the library also counts unsigned numbers as integers, and
    // reading 18446744073709551615 as int64_t would give -1, which would pass the range check
    // below.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    // Numbers with a fraction or exponent end here, so even 3.0 is not taken as an int.
    return false;
}

}  // namespace

std::string PrefsFile::Serialize(const PrefMap& values) {
    json doc = json::object();
    doc["version"] = kVersion;
    json& out = doc["values"] = json::object();
    for (const auto& [key, value] : values) {
        // The tag is needed because the value alone can be ambiguous: the string "0x7f800000" and
        // a float infinity have the same JSON form.
        json entry = json::object();
        if (auto* i = std::get_if<int32_t>(&value)) {
            entry["t"] = "i";
            entry["v"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            entry["t"] = "f";
            entry["v"] = FloatToJson(*f);
        } else {
            entry["t"] = "s";
            entry["v"] = std::get<std::string>(value);
        }
        out[key] = std::move(entry);
    }
    // Strings are stored as UTF-8; stray bytes that are not become U+FFFD instead of failing the save.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PrefsFile::Parse(const std::string& text, PrefMap& out, std::string& error) {
    // With exceptions turned off, bad text comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "top level is not an object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        error = "no \"version\" number";
        return false;
    }
    // Older and newer versions are refused alike; there is no conversion between them.
    if (*version != kVersion) {
        error = "unknown version " + version->dump();
        return false;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        error = "no \"values\" object";
        return false;
    }
    // Built separately and moved out at the end, so a bad entry halfway through leaves the
    // caller's map as it was.
    PrefMap result;
    result.reserve(values->size());
    for (auto it = values->begin(); it != values->end(); ++it) {
        const json& entry = it.value();
        // Names the offending key in the error and returns false, so each check can fail in one
        // statement.
        auto bad = [&](const char* why) {
            error = "value \"" + it.key() + "\": " + why;
            return false;
        };
        if (!entry.is_object()) return bad("not an object");
        auto t = entry.find("t");
        auto v = entry.find("v");
        if (t == entry.end() || !t->is_string() || v == entry.end()) return bad("needs \"t\" and \"v\"");
        const std::string& type = t->get_ref<const std::string&>();
        if (type == "i") {
            int32_t i = 0;
            if (!IntFromJson(*v, i)) return bad("not a 32-bit integer");
            result.emplace(it.key(), i);
        } else if (type == "f") {
            float f = 0.0f;
            if (!FloatFromJson(*v, f)) return bad("not a 32-bit float");
            result.emplace(it.key(), f);
        } else if (type == "s") {
            if (!v->is_string()) return bad("not a string");
            result.emplace(it.key(), v->get<std::string>());
        } else {
            return bad("unknown type");
        }
    }
    out = std::move(result);
    return true;
}

PrefsFile::LoadResult PrefsFile::Load(const std::string& path) {
    LoadResult r;
    std::string text;
    switch (SafeFile::ReadRegular(path, kMaxFileSize, text, r.error)) {
        case SafeFile::ReadStatus::Missing:
            // A missing file is no corruption: the result keeps its initial status and an empty
            // map.
            return r;
        case SafeFile::ReadStatus::Refused:
            // A file that could not be accepted is treated like one with bad text, so Open moves
            // it aside too.
            r.status = LoadStatus::Corrupt;
            return r;
        case SafeFile::ReadStatus::Ok:
            break;
    }
    if (!Parse(text, r.values, r.error)) {
        r.status = LoadStatus::Corrupt;
        r.values.clear();
        return r;
    }
    r.status = LoadStatus::Ok;
    return r;
}

// Returns the new path, or an empty string with `error` filled in when the rename fails.
std::string PrefsFile::MoveAside(const std::string& path, std::time_t now, std::string& error) {
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".corrupt-" + stamp;
    std::string target = base;
    struct stat st {};
    // rename would silently replace an existing file, so a taken name gets "-1", then "-2" and so
    // on. lstat does not follow links, so a dangling link also counts as taken.
    for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = ErrnoText("cannot rename");
        return "";
    }
    std::string ignored;
    // The rename has already happened, so a failed folder sync does not change the result.
    SafeFile::SyncFolder(path, ignored);
    return target;
}
