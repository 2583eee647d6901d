/*
 * Builds page addresses from settings and opens them. An empty string stands for "not available"
 * all the way through: the builders return it and Open turns it into a message for the player.
 */
#include "menus/StoreLinks.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/UrlEncode.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Toast.h"

namespace {
// Needs both the host and the id. Trailing slashes are cut because `path` starts with one:
// "host//" becomes "host". The id is encoded so that its characters cannot break the query.
std::string Page(const char* path, const char* idSetting) {
    std::string host = Settings::Get("store_host");
    const std::string id = Settings::Get(idSetting);
    if (host.empty() || id.empty()) return "";
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path + "?id=" + UrlEncode(id);
}
}  // namespace

std::string StoreLinks::DeveloperPage() { return Page("/store/apps/dev", "developer_id"); }
std::string StoreLinks::DetailsPage() { return Page("/store/apps/details", "application_id"); }
std::string StoreLinks::PrivacyPage() {
    std::string url = Settings::Get("privacy_url");
    if (!url.empty()) return url;
    // The page that ships with the game, beside its scenes.
    std::error_code ec;
    // The error_code overloads report file system trouble without throwing, so a failed check
    // simply counts as no page.
    std::filesystem::path page = std::filesystem::path(SceneLoader::assetRoot()) / "privacy" / "index.html";
    if (SceneLoader::assetRoot().empty() || !std::filesystem::exists(page, ec)) return "";
    return "file://" + std::filesystem::absolute(page, ec).lexically_normal().string();
}

void StoreLinks::Open(const std::string& url, const std::string& what) {
    if (url.empty()) {
        Debug::Log("StoreLinks: no address configured for the " + what);
        // A button that does nothing would look broken: say why.
        Toast::Show("No " + what + " address is set in this build");
        return;
    }
    // An address the system refuses is only logged; the toast is for missing ones.
    if (!Application::OpenURL(url)) Debug::LogWarning("StoreLinks: could not open the " + what);
}
