#pragma once
// A single-promotion widget; its cache files and log prefix are its row of PromoVariant.
#include "promo/PromoHandler.h"

class GameLink3Handler : public PromoHandler<GameLink3Handler> {
public:
    static constexpr std::string_view kName = "GameLink3Handler";
};
