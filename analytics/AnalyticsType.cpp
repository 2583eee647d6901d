/*
 * Maps each event type to its name, with "Unknown" for values outside the enum.
 */
#include "analytics/AnalyticsType.h"

const char* ToString(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::Extras:
            return "Extras";
        case AnalyticsType::GameData:
            return "GameData";
    }
    return "Unknown";
}
