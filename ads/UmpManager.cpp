/*
 * Runs a chain of asynchronous consent steps: request the consent info, load a form if one is
 * available, show it while consent is required, then load again after it closes. Each callback
 * hands its result to the next method, and an error is logged and ends the chain. The callbacks go
 * through a Ref and do nothing when it yields null.
 */
#include "ads/UmpManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/IConsentService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/Settings.h"

void UmpManager::Register() { ComponentRegistry::Register<UmpManager>("UmpManager"); }

void UmpManager::Awake() {
    ConsentRequestParameters request;
    request.debugGeography = 1;
    // A build for players lists no test device: the setting is empty by default.
    request.testDeviceHashedIds = {"", Settings::Get("consent.test_device_id")};
    request.tagForUnderAgeOfConsent = false;
    Ref<UmpManager> self(this);
    SdkServices::Consent()->RequestConsentInfoUpdate(request, [self](const std::string& error) {
        if (UmpManager* m = self.get()) m->OnConsentInfoUpdated(error);
    });
}

void UmpManager::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        Debug::LogError(error);
        return;
    }
    if (SdkServices::Consent()->IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
    Ref<UmpManager> self(this);
    SdkServices::Consent()->LoadForm([self](std::shared_ptr<IConsentForm> form, const std::string& error) {
        if (UmpManager* m = self.get()) m->OnLoadConsentForm(form, error);
    });
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<IConsentForm> form, const std::string& error) {
    if (!error.empty() || !form) {
        Debug::LogError(error.empty() ? "no consent form" : error);
        return;
    }
    // The member shares ownership, so the form outlives this call while its Show callback is
    // pending.
    _consentForm = form;
    // This check ends the show-and-reload cycle: any other status leaves the form loaded but not
    // shown.
    if (SdkServices::Consent()->ConsentStatus() != IConsentService::Required) return;
    Ref<UmpManager> self(this);
    _consentForm->Show([self](const std::string& e) {
        if (UmpManager* m = self.get()) m->OnShowForm(e);
    });
}

void UmpManager::OnShowForm(const std::string& error) {
    if (!error.empty()) {
        Debug::LogError(error);
        return;
    }
    LoadForm();
}
