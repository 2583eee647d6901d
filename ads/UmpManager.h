#pragma once
// Asks the consent service once, when its object first becomes active, whether the player must
// be asked for consent; shows the form while consent is required, and again after a dismissal
// that left it required. The ad orchestrator does not wait for it.
#include <memory>
#include <string>

#include "engine/core/Component.h"

class IConsentForm;

class UmpManager : public Component {
public:
    static void Register();
    std::shared_ptr<IConsentForm> _consentForm;

    void Awake() override;
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<IConsentForm> form, const std::string& error);
    void OnShowForm(const std::string& error);

private:
    void OnConsentInfoUpdated(const std::string& error);
};
