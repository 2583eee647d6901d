#pragma once
// The store's details page of a game: <store_host>/store/apps/details?id=<id>, the id
// percent-encoded (it comes from a download). The store's scheme and host are the setting
// "store_host" ("https://store.example"; a bare host gets https). Empty when no store is set.
#include <string>

class StoreLink {
public:
    static constexpr const char* kHostSetting = "store_host";
    static std::string DetailsUrl(const std::string& id);
};
