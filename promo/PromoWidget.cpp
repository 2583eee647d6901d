#include "promo/PromoWidget.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/Toast.h"
#include "promo/PromoFileStore.h"
#include "promo/StoreLink.h"

namespace {
// Looks the object up by id, so it can be asked without touching a widget that may be gone.
bool Alive(ObjectId self) { return Object::Resolve(self) != nullptr; }
}  // namespace

void PromoWidget::Awake() {
    if (activated_) return;
    activated_ = true;
    BeforeActivation();
    const bool cached = store().ConfigFileExists();
    if (cached) loadConfig();
    // Once a run per class, before anything is fetched: what an interrupted write or an older,
    // larger catalogue left behind goes.
    if (!updatesChecked()) {
        int trimmed = store().Trim(_currentDesc ? _currentDesc->AppsCount : CrossPromoDescriptor::kMaxEntries);
        if (trimmed > 0)
            Debug::LogWarning(std::string(prefix()) + "trimmed the cache: " + std::to_string(trimmed) +
                              " icons removed");
    }
    if (cached) {
        // A cache that does not read would otherwise block every later download: fetch afresh.
        if (!_currentDesc && !updatesChecked()) {
            Error("cached descriptor is unreadable, downloading it again");
            checkForUpdates();
        } else {
            Run(updateUI(false));
        }
    } else {
        checkForUpdates();
    }
    if (logOn) Info("data path: " + store().GetSettingsFilePath());
}

void PromoWidget::checkForUpdates() {
    // Set at the start of the download, not on success. The updateUI that ends a first download
    // thus sees it set, and a failed download does not clear it.
    updatesChecked() = true;
    Run(DownloadJsonDescriptor());
}

// Any previous descriptor is dropped when the file does not parse, and Awake relies on that to
// notice a bad cache.
void PromoWidget::loadConfig() { _currentDesc = parseResponse(store().ReadSettingsFile()); }

std::optional<CrossPromoDescriptor> PromoWidget::parseResponse(const std::string& json) {
    std::string why;
    auto d = CrossPromoDescriptor::Parse(json, &why);
    if (!d)
        Error("Json parse error: " + why);
    else
        NoteDropped(*d);
    return d;
}

void PromoWidget::NoteDropped(const CrossPromoDescriptor& d) const {
    if (d.Dropped > 0)
        Debug::LogWarning(std::string(prefix()) + "the catalogue lists " + std::to_string(d.AppsCount + d.Dropped) +
                          " entries; only the first " + std::to_string(CrossPromoDescriptor::kMaxEntries) +
                          " are used");
}

std::string PromoWidget::OwnId() {
    std::string own = Settings::Get("application_id");
    return own.empty() ? kOwnIdDefault : own;
}

// An empty value at one level falls through to the next, so clearing a setting brings the shared
// address or the scene's own back into use.
std::string PromoWidget::DescriptorUrl() const {
    if (!configFileUrlSetting.empty()) {
        std::string own = Settings::Get(configFileUrlSetting);
        if (!own.empty()) return own;
    }
    std::string shared = Settings::Get(kSharedUrlSetting);
    return shared.empty() ? configFileUrl : shared;
}

Routine PromoWidget::DownloadJsonDescriptor() {
    // Copied into the routine before the wait, because afterwards `this` may no longer be valid.
    const ObjectId self = id();
    std::string url = DescriptorUrl();
    if (url.empty()) {
        Debug::LogWarning(std::string(prefix()) + "WWW error: no catalogue address set (setting " +
                          (configFileUrlSetting.empty() ? std::string(kSharedUrlSetting) : configFileUrlSetting) + ")");
        co_return;
    }
    HttpRequest request = HttpRequest::Get(url, {}, descriptorOptions);
    // A named awaiter: GCC 12 destroys a braced temporary inside co_await twice.
    WaitUntil done{[request] { return request.isDone(); }};
    co_await done;
    if (!Alive(self)) co_return;
    if (!request.ok()) {
        Error("WWW error: " + request.error());
        co_return;
    }
    if (logOn) Info("Descriptor downloaded");
    co_await CatalogueUpdate(request.body());
}

Routine PromoWidget::AdoptDescriptor(std::string responseJson) {
    const ObjectId self = id();
    std::string why;
    auto fresh = CrossPromoDescriptor::Parse(responseJson, &why);
    if (!fresh) {
        // One line, and the cache and the widget stay as they were.
        Error("Error parsing downloaded descriptor file: " + why);
        co_return;
    }
    NoteDropped(*fresh);
    bool forceReplace = false;
    if (store().ConfigFileExists() && _currentDesc) {
        if (_currentDesc->Version >= fresh->Version) {
            if (logOn) Info("Downloaded version is not new.");
            co_return;
        }
        for (int i = fresh->AppsCount; i < _currentDesc->AppsCount; ++i) store().DeleteImage(i);
        forceReplace = true;
    } else if (store().ConfigFileExists()) {
        // The cache did not read: its icons may belong to another catalogue, so all come afresh.
        if (logOn) Info("Replacing the unreadable cached descriptor");
        forceReplace = true;
    } else {
        if (logOn) Info("First time file load");
    }
    _currentDesc = std::move(fresh);
    co_await updateUI(forceReplace);
    // The catalogue goes to disk last, once its icons are: a run that ends half way keeps the older
    // catalogue, which is then newer-versioned on the server and fetched again with every icon.
    if (!Alive(self) || !_currentDesc) co_return;
    std::string writeError;
    if (!store().WriteSettingsFile(responseJson, &writeError)) Error("could not store the descriptor: " + writeError);
}

Routine PromoWidget::downloadImage(int index, bool& result) {
    const ObjectId self = id();
    result = false;
    if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) co_return;
    // No more is fetched than the cache could keep.
    HttpOptions options = iconOptions;
    const long long room = store().IconRoom(index, _currentDesc->AppsCount);
    if (room < static_cast<long long>(options.maxBodyBytes)) options.maxBodyBytes = room > 0 ? room : 0;
    HttpRequest request = HttpRequest::Get(_currentDesc->Items[index].IconUrl, {}, options);
    // A named awaiter: GCC 12 destroys a braced temporary inside co_await twice.
    WaitUntil done{[request] { return request.isDone(); }};
    co_await done;
    if (!Alive(self)) co_return;
    // Only what decodes reaches the cache. Whatever the reason, the file of an earlier catalogue
    // at this index goes: it may show another game than this entry.
    if (!request.ok()) {
        store().DeleteImage(index);
        Error("WWW error: " + request.error());
        Error("Failded to load image");
        co_return;
    }
    std::string why;
    if (!ImageDecoder::Decode(request.body(), &why) ||
        !store().WriteImage(index, request.body(), _currentDesc->AppsCount, &why)) {
        store().DeleteImage(index);
        Error("Failded to load image " + std::to_string(index) + ": " + why);
        co_return;
    }
    result = true;
}

// A failed icon does not stop the pass: `ok` is not looked at, and the next index follows.
Routine PromoWidget::IconPass(bool forceReplace) {
    const ObjectId self = id();
    if (!_currentDesc) co_return;
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (forceReplace || !store().ImageExists(i)) {
            bool ok = false;
            // One download at a time; the next request starts only when this one has ended.
            co_await downloadImage(i, ok);
            if (!Alive(self)) co_return;
            if (!_currentDesc) co_return;
        }
    }
}

std::function<void()> PromoWidget::getBtnAction(const std::string& id) const {
    std::string where(prefix());
    return [id, where] {
        std::string url = StoreLink::DetailsUrl(id);
        if (url.empty()) {
            Debug::LogWarning(where + "no store address set (setting " + StoreLink::kHostSetting + ")");
            Toast::Show("No store page address is set in this build");
            return;
        }
        Application::OpenURL(url);
    };
}

void PromoWidget::Info(std::string_view line) const { Debug::Log(std::string(prefix()) + std::string(line)); }

void PromoWidget::Error(std::string_view line) const { Debug::LogError(std::string(prefix()) + std::string(line)); }

// The task runner takes over the routine and the caller gets no result back, which is why the
// routines log their own failures.
void PromoWidget::Run(Routine routine) { Tasks::Run(std::move(routine)); }
