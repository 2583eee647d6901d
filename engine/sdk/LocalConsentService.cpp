/*
 * Works out whether consent applies here, then derives the status from that and the stored answer.
 * RequestConsentInfoUpdate has to come first: until it has run the status stays Unknown and
 * LoadForm hands out no form. The form writes the player's answer to the preference store, and
 * Refresh reads it back on the next update or LoadForm.
 */
#include "engine/sdk/LocalConsentService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdStage.h"

namespace {
class LocalConsentForm : public IConsentForm {
public:
    void Show(std::function<void(const std::string& error)> dismissed) override {
        // AskConsent returning false means the question was not put, so the caller still gets its
        // callback, with an error.
        if (!AdStage::AskConsent([dismissed](bool consent) {
                PlayerPrefs::SetInt(LocalConsentService::kAnswerKey, consent ? 1 : 2);
                Debug::Log(std::string("Consent: the player ") + (consent ? "consented" : "did not consent"));
                if (dismissed) dismissed("");
            }))
            MainThread::Post([dismissed] {
                if (dismissed) dismissed("another dialog is showing");
            });
    }
};
}  // namespace

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& p,
                                                   std::function<void(const std::string& error)> done) {
    bool testDevice = !deviceId.empty() && std::find(p.testDeviceHashedIds.begin(), p.testDeviceHashedIds.end(),
                                                     deviceId) != p.testDeviceHashedIds.end();
    // The debug geography beats the region setting: a listed device with geography 2 is outside
    // even when region is "eea".
    if (testDevice && p.debugGeography == 1)
        inEea_ = true;
    else if (testDevice && p.debugGeography == 2)
        inEea_ = false;
    else
        inEea_ = region == "eea";
    updated_ = true;
    Refresh();
    MainThread::Post([done] {
        if (done) done("");
    });
}

void LocalConsentService::Refresh() {
    if (!updated_) {
        status_ = Unknown;
        return;
    }
    int answer = PlayerPrefs::GetInt(kAnswerKey, 0);
    // Outside the region a stored answer does not matter. Inside it, a value other than 1 or 2,
    // such as the default 0, counts as unanswered.
    status_ = !inEea_ ? NotRequired : (answer == 1 || answer == 2) ? Obtained : Required;
}

void LocalConsentService::LoadForm(std::function<void(std::shared_ptr<IConsentForm>, const std::string& error)> done) {
    Refresh();
    std::shared_ptr<IConsentForm> form = inEea_ ? std::make_shared<LocalConsentForm>() : nullptr;
    MainThread::Post([done, form] {
        if (done) done(form, form ? "" : "no consent form is available");
    });
}

void LocalConsentService::Answer(bool consent) { AdStage::AnswerConsent(consent); }
