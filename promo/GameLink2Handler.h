#pragma once
// A single-promotion widget; its cache files and log prefix are its row of PromoVariant.
#include "promo/PromoHandler.h"

class GameLink2Handler : public PromoHandler<GameLink2Handler> {
public:
    static constexpr std::string_view kName = "GameLink2Handler";
};
