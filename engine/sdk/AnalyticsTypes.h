#pragma once
// Value sets of the analytics back ends. Events carry the member name as text.

// Progression analytics.
enum class ProgressionStatus { Start, Complete, Fail };
enum class ProgressionAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class ProgressionAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

// Revenue analytics: the kind of ad a revenue record is for.
enum class RevenueAdType { Native, Banner, Rewarded, Interstitial, Mrec, AppOpen, Other };

// Custom-event analytics: the kind of ad an ad event is for.
enum class CustomAdType { Interstitial, Reward, Banner, AppOpen, MREC };

const char* ToString(ProgressionStatus v);
const char* ToString(ProgressionAdAction v);
const char* ToString(ProgressionAdType v);
const char* ToString(ErrorSeverity v);
const char* ToString(RevenueAdType v);
const char* ToString(CustomAdType v);
