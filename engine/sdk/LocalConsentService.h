#pragma once
// Consent on this machine. The player's region is a setting (`region`: "eea" asks for consent,
// anything else does not); a listed test device with a debug geography takes that region
// instead. The answer is kept in the preference store ("ConsentAnswer": 1 consent, 2 refused),
// so the form shows only until the player has answered. The form is a dialog on the AdStage.
#include <string>

#include "engine/sdk/IConsentService.h"

class LocalConsentService : public IConsentService {
public:
    static constexpr const char* kAnswerKey = "ConsentAnswer";

    std::string region;    // "eea" or anything else
    std::string deviceId;  // this machine's hashed id, as a test list names it

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(const std::string& error)> done) override;
    bool IsConsentFormAvailable() const override { return inEea_; }
    int ConsentStatus() const override { return status_; }
    void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, const std::string& error)> done) override;

    // The player's answer to the form that shows (the dialog's buttons).
    static void Answer(bool consent);

private:
    void Refresh();
    bool inEea_ = false;
    int status_ = Unknown;
    bool updated_ = false;
};
