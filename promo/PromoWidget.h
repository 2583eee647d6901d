#pragma once
// What the six promotion widgets share: when the object first becomes active, show the cached
// catalogue, download the descriptor (once per run and widget class once a cache exists), keep it
// and one icon per entry in the data folder, and fill the widget. Each widget class has its own
// cache files, log prefix and once-per-run flag; derived classes supply them and the fill.
//
// The routines run as main-thread tasks that end when the widget is destroyed, so a screen hidden
// while a download is under way still gets its catalogue the next time it opens.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RunStatic.h"
#include "engine/net/HttpOptions.h"
#include "engine/serialization/ComponentRegistry.h"
#include "promo/CrossPromoDescriptor.h"
#include "promo/PromoVariant.h"

class PromoWidget : public Component {
public:
    // Used when the widget's own setting and the scene leave the address empty.
    static constexpr const char* kSharedUrlSetting = "promo.catalogue_url";
    // This game's store identifier while the setting "application_id" is empty.
    static constexpr const char* kOwnIdDefault = "com.tolvix.junctionexpress";

    bool logOn = false;
    std::string configFileUrl;
    // A settings key; its value, when set, is the descriptor address (the scene's default stays
    // empty so that nothing is contacted until a player sets one).
    std::string configFileUrlSetting;
    std::optional<CrossPromoDescriptor> _currentDesc;

    // Limits of the downloads; tests shorten them.
    static inline RunStatic<HttpOptions> descriptorOptions{{5000, 15000, 256 * 1024, 5}};
    static inline RunStatic<HttpOptions> iconOptions{{5000, 15000, 1024 * 1024, 5}};

    void Awake() override;

    void checkForUpdates();
    void loadConfig();
    std::optional<CrossPromoDescriptor> parseResponse(const std::string& json);
    Routine DownloadJsonDescriptor();
    virtual Routine updateUI(bool forceReplace) = 0;
    // `result` is true when the icon was fetched, decoded and written.
    Routine downloadImage(int index, bool& result);
    std::function<void()> getBtnAction(const std::string& id) const;

    // The running game's own store identifier (setting "application_id", else kOwnIdDefault).
    static std::string OwnId();
    // The address the download uses: the widget's setting, else the shared one, else the scene's.
    std::string DescriptorUrl() const;

    // A widget class's registration with the fields every widget's scene sets.
    template <class T>
    static ComponentBuilder<T> RegisterWidget(std::string name) {
        ComponentBuilder<T> b = ComponentRegistry::Register<T>(std::move(name));
        b.Field("logOn", &T::logOn).Field("configFileUrl", &T::configFileUrl);
        b.Field("configFileUrlSetting", &T::configFileUrlSetting);
        return b;
    }

protected:
    virtual bool& updatesChecked() const = 0;
    // The class's row of the variants table.
    virtual const PromoVariant& variant() const = 0;
    const PromoFileStore& store() const { return variant().store; }
    std::string_view prefix() const { return variant().prefix; }
    // The class's catalogue update routine (updateNativeAds or updateMoreAppsPage).
    virtual Routine CatalogueUpdate(std::string responseJson) = 0;
    // List widget: what comes before the cache is looked at.
    virtual void BeforeActivation() {}

    // The shared body of updateNativeAds / updateMoreAppsPage.
    Routine AdoptDescriptor(std::string responseJson);
    // The first part of updateUI: icons that are missing (or all, with forceReplace) fetched in order.
    Routine IconPass(bool forceReplace);

    // One line when the catalogue listed more entries than are kept.
    void NoteDropped(const CrossPromoDescriptor& d) const;
    void Info(std::string_view line) const;
    void Error(std::string_view line) const;
    void Run(Routine routine);

private:
    bool activated_ = false;
};
