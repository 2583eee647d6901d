#pragma once
// Where a secondary-network banner sits; each maps to the SDK's position of the same name.
enum class BannerPosition {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
