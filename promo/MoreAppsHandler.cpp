/*
 * Fills the more-games list in two stages: fixed entries on activation, then catalogue entries
 * once their icons are on disk. Both stages leave out this game's own id, and the button's
 * visibility follows the list's row count. updateUI is a coroutine that can outlive its widget or
 * list, so it looks both up again by id after each download.
 */
#include "promo/MoreAppsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "promo/ItemLoader.h"
#include "promo/MoreAppsScrollController.h"

void MoreAppsHandler::Register() {
    RegisterWidget<MoreAppsHandler>("MoreAppsHandler")
        .Field("_moreAppsBtn", &MoreAppsHandler::_moreAppsBtn)
        .Field("listPanel", &MoreAppsHandler::listPanel)
        .Method("ShowList", &MoreAppsHandler::ShowList)
        .Method("HideList", &MoreAppsHandler::HideList);
}

const PromoVariant& MoreAppsHandler::variant() const { return PromoVariant::Of("MoreAppsHandler"); }

// Hiding comes first because loadStaticItems may show the button again; in the other order it
// would stay hidden despite having rows.
void MoreAppsHandler::BeforeActivation() {
    ShowButton(false);
    loadStaticItems();
}

void MoreAppsHandler::ShowButton(bool show) {
    if (_moreAppsBtn) _moreAppsBtn->gameObject->SetActive(show);
}

void MoreAppsHandler::loadStaticItems() {
    auto* loader = GetComponent<ItemLoader>();
    if (!loader) return;
    auto* list = GetComponent<MoreAppsScrollController>();
    const std::string own = OwnId();
    if (list) {
        for (const ItemElement& e : loader->AndroidApps)
            if (e.AppId != own) list->AddItem({e.AppIcon, e.AppName, getBtnAction(e.AppId)});
        if (list->ItemCount() > 0) ShowButton(true);
    }
    // The loader goes even when there is no list; its entries are needed only this once.
    Destroy(loader, 0.1f);
}

Routine MoreAppsHandler::updateUI(bool forceReplace) {
    const ObjectId self = Object::id();
    if (!_currentDesc) {
        Error("desciptor is NULL");
        co_return;
    }
    auto* list = GetComponent<MoreAppsScrollController>();
    if (!list) {
        Error("no MoreAppsScrollController on the object");
        co_return;
    }
    const ObjectId listId = list->id();
    bool cleared = false;
    const std::string own = OwnId();
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (forceReplace || !store().ImageExists(i)) {
            bool ok = false;
            co_await downloadImage(i, ok);
            // The widget or list may have been destroyed during the wait, so `list` may be used
            // again only after this check.
            if (!Object::Resolve(self) || !Object::Resolve(listId) || !_currentDesc) co_return;
            if (!ok) continue;  // downloadImage said why
        }
        // The fixed entries give way only once a downloaded one can take their place.
        if (!cleared) {
            // Done on the first entry whose icon is on disk, so if every download fails the fixed
            // rows stay.
            list->ClearList();
            cleared = true;
        }
        const AppItem& item = _currentDesc->Items[i];
        if (item.Id == own) continue;
        std::string why;
        Sprite sprite = store().GetSprite(i, &why);
        if (sprite.empty()) {
            Error("Failded to load image " + std::to_string(i) + " from the cache: " + why);
            continue;
        }
        list->AddItem({sprite, item.AppTitle, getBtnAction(item.Id)});
    }
    ShowButton(list->ItemCount() > 0);
    // Only a pass over cached data starts the download. checkForUpdates sets the flag before
    // running, so the updateUI call that follows a download does not start another.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void MoreAppsHandler::ShowList() {
    if (listPanel) listPanel->SetActive(true);
}

void MoreAppsHandler::HideList() {
    if (listPanel) listPanel->SetActive(false);
}
