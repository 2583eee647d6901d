#include "promo/SinglePromoWidget.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/PromoFileStore.h"

namespace {
// The run's seeded generator, so a replay shows the same promotion.
uint32_t Uniform(uint32_t n) { return static_cast<uint32_t>(Random::Range(0, static_cast<int>(n))); }
}  // namespace

Routine SinglePromoWidget::updateUI(bool forceReplace) {
    const ObjectId self = Object::id();
    if (!_currentDesc) {
        Error("desciptor is NULL");
        co_return;
    }
    co_await IconPass(forceReplace);
    if (!Object::Resolve(self)) co_return;
    Fill();
    // Also after a fill that found nothing to show, so that an empty catalogue can be replaced.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void SinglePromoWidget::Fill() {
    // A uniform choice among the entries that are not this game and have an icon on disk: the
    // same as choosing again until the entry is another game, without the endless loop when
    // there is none, and without an empty card when an icon never arrived.
    const std::string own = OwnId();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(_currentDesc->Items.size()); ++i)
        if (_currentDesc->Items[i].Id != own && store().ImageExists(i)) candidates.push_back(i);
    Sprite sprite;
    while (!candidates.empty() && sprite.empty()) {
        uint32_t n = static_cast<uint32_t>(candidates.size());
        uint32_t k = (pick ? static_cast<uint32_t (*)(uint32_t)>(pick) : Uniform)(n);
        if (k >= n) k = n - 1;
        randomNumberofApps = candidates[k];
        std::string why;
        sprite = store().GetSprite(randomNumberofApps, &why);
        if (sprite.empty()) {
            Error("Failded to load image " + std::to_string(randomNumberofApps) + " from the cache: " + why);
            candidates.erase(candidates.begin() + k);
        }
    }
    if (sprite.empty()) {
        if (logOn) Info("no other game to show");
        return;
    }
    id = _currentDesc->Items[randomNumberofApps].Id;
    if (closeButton) closeButton->SetActive(true);
    if (PromoImage) {
        PromoImage->gameObject->SetActive(true);
        PromoImage->sprite = sprite;
    }
    if (PlayBtn) {
        // One store page per tap: a refill replaces the earlier entry's action.
        if (playListener_) PlayBtn->onClick.RemoveListener(playListener_);
        playListener_ = PlayBtn->onClick.AddListener(getBtnAction(id), this);
    }
}

void SinglePromoWidget::Close() {
    if (closeButton) closeButton->SetActive(false);
    if (PromoImage) PromoImage->gameObject->SetActive(false);
}
