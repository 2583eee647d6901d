#pragma once
// The ping check any screen may ask through the class-wide instance (the first one alive).
#include "engine/core/RunStatic.h"
#include "net/ReachabilityCheck.h"

class CheckInternetPing_Lumo : public ReachabilityCheck {
public:
    static void Register();
    static inline SceneInstance<CheckInternetPing_Lumo> _instance;

    void Awake() override;
    void OnDestroy() override;
};
