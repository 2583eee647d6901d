#pragma once
// The same ping check under its second name, asked through the class-wide instance (the first one alive).
#include "engine/core/RunStatic.h"
#include "net/ReachabilityCheck.h"

class CheckInternetConnectivity_SMS : public ReachabilityCheck {
public:
    static void Register();
    static inline SceneInstance<CheckInternetConnectivity_SMS> _instance;

    void Awake() override;
    void OnDestroy() override;
};
