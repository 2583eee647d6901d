#pragma once
// An on-request ping check: can the address be pinged, with an echo time under 120 ms, before
// timeOut seconds of game time have passed? Shared by CheckInternetPing_Lumo and
// CheckInternetConnectivity_SMS, which differ only in their class-wide instance.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatic.h"
#include "engine/net/Ping.h"

class ReachabilityCheck : public Component {
public:
    using Callback = std::function<void(bool reachable, const Ping& ping)>;
    static constexpr const char* kHostSetting = "ping_host";
    static constexpr const char* kDefaultHost = "8.8.8.8";
    static constexpr int kMaxEchoMs = 120;

    float timeOut = 1.0f;
    float tempTime = 0.0f;
    bool busy = false;

    // Ignored (the callback never runs) while a check it started is under way.
    void CheckInternetConnection(Callback callback);
    // Starts a check without looking at `busy`; checks running together share one clock.
    void CheckPing(const std::string& ip, Callback callback);

    // Makes the pings; tests put a double here.
    static inline RunStatic<std::function<Ping(const std::string& ip, int timeoutMs)>> makePing;

private:
    Routine Check(std::string ip, Callback callback, bool internet);
};
