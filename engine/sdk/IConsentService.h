#pragma once
// The consent service of the secondary ad SDK: asks whether the player must be asked for consent,
// loads the consent form and shows it. Completions run on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ConsentRequestParameters {
    // 0 off, 1 treated as in the European Economic Area, 2 as outside it; only on a listed test device.
    int debugGeography = 0;
    std::vector<std::string> testDeviceHashedIds;
    bool tagForUnderAgeOfConsent = false;
};

class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // `dismissed` gets "" or an error.
    virtual void Show(std::function<void(const std::string& error)> dismissed) = 0;
};

class IConsentService {
public:
    enum Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
    virtual ~IConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(const std::string& error)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual int ConsentStatus() const = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, const std::string& error)> done) = 0;
};
