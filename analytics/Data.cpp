#include "analytics/Data.h"

#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"

void Data::Register() { ComponentRegistry::Register<Data>("Data"); }

void Data::SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer) {
    completeReported.Invoke(currentLevel, currentCoin, currentPlayer);
}

void Data::SendFailEvent(int currentLevel, const std::string& Mode, const std::string& levelFailReason) {
    failReported.Invoke(currentLevel, Mode, levelFailReason);
}

void Data::SendScreenName(const std::string&) {}

void Data::SendExcaptionName(const std::string&, const std::string&) {}

void Data::SendButtonName(const std::string&) {}

void Data::SendImpressionName(const std::string& AdType, const std::string& Status) {
    Debug::Log(AdType + " " + Status);
}
