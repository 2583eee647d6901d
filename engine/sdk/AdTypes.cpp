/*
 * Turns an ad kind into its display name or the lower-case word used in ad requests, and separates
 * the full-screen kinds from the two that are not.
 */
#include "engine/sdk/AdTypes.h"

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::MRec:
            return "MRec";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdKind::AppOpen:
            return "AppOpen";
    }
    return "Unknown";
}

const char* QueryName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::MRec:
            return "mrec";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdKind::AppOpen:
            return "app_open";
    }
    return "unknown";
}

// Works by exclusion, so a kind added to the enum counts as full-screen until it is ruled out
// here.
bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner && kind != AdKind::MRec; }
