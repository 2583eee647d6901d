#pragma once
// A promotion catalogue as read from its JSON document (a download or the cached copy):
//   {"Version": 3, "AppsList-Android": [{"AppTitle": ..., "IconUrl": ..., "Id": ...}, ...]}
// Other keys, and the iOS list, are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/AppItem.h"

class CrossPromoDescriptor {
public:
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_ANDROID = "-Android";
    static constexpr const char* KEY_IOS = "-iOS";

    // More entries than any real catalogue lists; the rest are left out, so a hostile document
    // cannot make the widgets fetch and keep thousands of icons.
    static constexpr int kMaxEntries = 50;

    int AppsCount = 0;
    int Version = 0;  // missing, or not an integer: 0
    std::vector<AppItem> Items;
    int Dropped = 0;  // entries past kMaxEntries, left out

    // Nothing when the text is not JSON, not an object, nested absurdly deep, or the list key
    // holds something other than an array; `error` then says which.
    static std::optional<CrossPromoDescriptor> Parse(std::string_view json, std::string* error = nullptr);
};
