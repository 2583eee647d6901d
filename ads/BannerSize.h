#pragma once
// A secondary-network banner's size; Adaptive is the anchored adaptive size at full width.
enum class BannerSize {
    Banner = 0,
    SmartBanner = 1,
    MediumRectangle = 2,
    IABBanner = 3,
    Leaderboard = 4,
    Adaptive = 5
};
