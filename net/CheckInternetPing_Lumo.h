#pragma once
// The ping check any screen may ask through the class-wide instance (the first one alive).
#include "net/ReachabilityCheck.h"

class CheckInternetPing_Lumo : public ReachabilityCheck {
public:
    static void Register();
    static inline CheckInternetPing_Lumo* _instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
