/*
 * Gives each analytics enum its text form through one overload per enum, so the argument's type
 * picks the table. The texts equal the enumerator names, and since events carry them, renaming one
 * changes the recorded data. The switches have no default, which lets a compiler warn about an
 * enumerator without a text; a value outside the enum reaches the return after the switch. The
 * results are string literals, so callers may keep the pointer and must not free it.
 */
#include "engine/sdk/AnalyticsTypes.h"

const char* ToString(ProgressionStatus v) {
    switch (v) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

const char* ToString(ProgressionAdAction v) {
    switch (v) {
        case ProgressionAdAction::Clicked:
            return "Clicked";
        case ProgressionAdAction::Show:
            return "Show";
        case ProgressionAdAction::FailedShow:
            return "FailedShow";
        case ProgressionAdAction::RewardReceived:
            return "RewardReceived";
        case ProgressionAdAction::Request:
            return "Request";
        case ProgressionAdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

// Interstitial and Banner give the same text here as in the revenue and custom-event sets, so the
// text alone does not tell which enum it came from.
const char* ToString(ProgressionAdType v) {
    switch (v) {
        case ProgressionAdType::Video:
            return "Video";
        case ProgressionAdType::RewardedVideo:
            return "RewardedVideo";
        case ProgressionAdType::Playable:
            return "Playable";
        case ProgressionAdType::Interstitial:
            return "Interstitial";
        case ProgressionAdType::OfferWall:
            return "OfferWall";
        case ProgressionAdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

const char* ToString(ErrorSeverity v) {
    switch (v) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "Undefined";
}

const char* ToString(RevenueAdType v) {
    switch (v) {
        case RevenueAdType::Native:
            return "Native";
        case RevenueAdType::Banner:
            return "Banner";
        case RevenueAdType::Rewarded:
            return "Rewarded";
        case RevenueAdType::Interstitial:
            return "Interstitial";
        case RevenueAdType::Mrec:
            return "Mrec";
        case RevenueAdType::AppOpen:
            return "AppOpen";
        case RevenueAdType::Other:
            return "Other";
    }
    // Other is a real member of this enum, so a value out of range reads the same as
    // RevenueAdType::Other instead of "Undefined".
    return "Other";
}

// Reward and MREC differ from Rewarded and Mrec in the revenue set, so the two sets of texts are
// not interchangeable.
const char* ToString(CustomAdType v) {
    switch (v) {
        case CustomAdType::Interstitial:
            return "Interstitial";
        case CustomAdType::Reward:
            return "Reward";
        case CustomAdType::Banner:
            return "Banner";
        case CustomAdType::AppOpen:
            return "AppOpen";
        case CustomAdType::MREC:
            return "MREC";
    }
    return "Undefined";
}
