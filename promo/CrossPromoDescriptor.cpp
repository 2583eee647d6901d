/*
 * Turns downloaded catalogue text into a CrossPromoDescriptor. Faults in the document's structure
 * reject it with a reason, while a bad field inside it falls back to 0 or an empty string, so one
 * poor entry does not cost the whole list.
 */
#include "promo/CrossPromoDescriptor.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/net/JsonNesting.h"

namespace {
// Far beyond any real catalogue; keeps a hostile document from costing stack when it is freed.
constexpr int kMaxDepth = 32;

// A missing, fractional, textual or out-of-range version reads as 0, so 1.5 and "3" both give 0.
int VersionOf(const nlohmann::json& doc) {
    auto it = doc.find("Version");
    if (it == doc.end()) return 0;
    // True for signed and unsigned storage alike, hence the split below: a huge unsigned value
    // read as signed could turn negative.
    if (it->is_number_integer()) {
        // Unsigned values beyond int, and negative ones, read as what they are within int only.
        if (it->is_number_unsigned()) {
            auto v = it->get<std::uint64_t>();
            return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(v);
        }
        auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
        return static_cast<int>(v);
    }
    return 0;
}

std::string StringAt(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AppItem parseItem(const nlohmann::json& entry) {
    return AppItem{StringAt(entry, "AppTitle"), StringAt(entry, "IconUrl"), StringAt(entry, "Id")};
}

// Callers may pass null when they do not want the reason.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}
}  // namespace

std::optional<CrossPromoDescriptor> CrossPromoDescriptor::Parse(std::string_view json, std::string* error) {
    // Scans the raw text, because the check has to come before parsing builds the nested tree.
    if (JsonNestedDeeperThan(json, kMaxDepth)) {
        Fail(error, "document nested too deeply");
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        Fail(error, "not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Fail(error, "document is not a JSON object");
        return std::nullopt;
    }
    CrossPromoDescriptor d;
    d.Version = VersionOf(doc);
    auto list = doc.find(std::string(KEY_APPLIST) + KEY_ANDROID);
    // A document without the list still succeeds, with no items.
    if (list != doc.end()) {
        if (!list->is_array()) {
            Fail(error, "the app list is not an array");
            return std::nullopt;
        }
        for (const auto& entry : *list) {
            // Entries past the cap are not parsed, just counted in Dropped below.
            if (static_cast<int>(d.Items.size()) == kMaxEntries) break;
            d.Items.push_back(parseItem(entry));
        }
        d.Dropped = static_cast<int>(list->size() - d.Items.size());
    }
    d.AppsCount = static_cast<int>(d.Items.size());
    return d;
}
