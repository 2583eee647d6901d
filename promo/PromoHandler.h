#pragma once
// What each single-promotion widget class has of its own: its row of the variants table, its
// registration under its name and its once-per-run download flag. `Self::kName` is the class name.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RunStatic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/SinglePromoWidget.h"

template <class Self>
class PromoHandler : public SinglePromoWidget {
public:
    // Set once this run has started the class's descriptor download; shared by every instance.
    static inline RunStatic<bool> _updatesChecked = false;
    // The scene field of the close control.
    static constexpr std::string_view kCloseField = "closeButton";

    static void Register() {
        RegisterWidget<Self>(std::string(Self::kName))
            .Field("PromoImage", &Self::PromoImage)
            .Field("PlayBtn", &Self::PlayBtn)
            .Field(std::string(Self::kCloseField), &Self::closeButton)
            .Method("Close", &Self::Close);
    }

protected:
    bool& updatesChecked() const override { return _updatesChecked; }
    const PromoVariant& variant() const override { return PromoVariant::Of(Self::kName); }
};
