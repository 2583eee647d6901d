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

    int AppsCount = 0;
    int Version = 0;  // missing, or not an integer: 0
    std::vector<AppItem> Items;

    // Nothing when the text is not JSON, not an object, nested absurdly deep, or the list key
    // holds something other than an array; `error` then says which.
    static std::optional<CrossPromoDescriptor> Parse(std::string_view json, std::string* error = nullptr);
};
