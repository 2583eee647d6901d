#pragma once
// The store and web pages the menus open, built from the settings "store_host", "developer_id",
// "application_id" and "privacy_url". An address that is not configured is empty.
#include <string>

class StoreLinks {
public:
    static std::string DeveloperPage();  // <store_host>/store/apps/dev?id=<developer_id>
    static std::string DetailsPage();    // <store_host>/store/apps/details?id=<application_id>
    // "privacy_url", or else the page shipped in the assets (privacy/index.html) as a file:// address.
    static std::string PrivacyPage();
    // Opens the address with the system's URL opener, or logs and toasts that `what` is not set.
    static void Open(const std::string& url, const std::string& what);
};
