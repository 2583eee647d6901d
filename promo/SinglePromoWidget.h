#pragma once
// A widget that shows one catalogue entry chosen at random: its icon in PromoImage, a play button
// that opens its store page and a close control, hidden and shown together with the image.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "promo/PromoWidget.h"

class Button;
class GameObject;
class Image;

class SinglePromoWidget : public PromoWidget {
public:
    Ref<Image> PromoImage;
    Ref<Button> PlayBtn;
    Ref<GameObject> closeButton;  // "closeBtn" in SelfCrossPromotionHandler's scene fields
    int randomNumberofApps = -1;
    std::string id;

    Routine updateUI(bool forceReplace) override;
    Routine updateNativeAds(std::string responseJson) { return AdoptDescriptor(std::move(responseJson)); }
    // Bound to the close control: hides the card until the next fill.
    void Close();

    // Which entry a fill shows; tests replace it. Gets the number of candidates, returns 0..n-1.
    static inline RunStatic<uint32_t (*)(uint32_t n)> pick;

protected:
    Routine CatalogueUpdate(std::string responseJson) override { return updateNativeAds(std::move(responseJson)); }
    void Fill();

private:
    uint32_t playListener_ = 0;
};
