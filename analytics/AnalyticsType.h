#pragma once
// What a revenue-analytics custom event carries; its name is the member's name.
enum class AnalyticsType { Extras = 0, GameData = 1 };

const char* ToString(AnalyticsType type);
