#include "net/ReachabilityCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/serialization/Settings.h"

void ReachabilityCheck::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    // The internet check's answer is also the platform's reachability status, which the ad code
    // reads when no ad comes.
    StartCoroutine(Check(Settings::Get(kHostSetting, kDefaultHost), std::move(callback), true));
}

void ReachabilityCheck::CheckPing(const std::string& ip, Callback callback) {
    StartCoroutine(Check(ip, std::move(callback), false));
}

Routine ReachabilityCheck::Check(std::string ip, Callback callback, bool internet) {
    const int timeoutMs = static_cast<int>(std::lround(std::max(0.0f, timeOut) * 1000.0f));
    Ping ping = makePing ? makePing(ip, timeoutMs) : Ping(ip.empty() ? kDefaultHost : ip, std::max(1, timeoutMs));
    // A ping that failed has no echo time: like no answer, it leaves the check to its time-out.
    auto answered = [&ping] { return ping.isDone() && ping.time() >= 0; };
    while (true) {
        WaitForEndOfFrame endOfFrame;
        co_await endOfFrame;
        if (answered() || tempTime >= timeOut) break;
        tempTime += Time::deltaTime;
    }
    const float spent = tempTime;
    busy = false;
    tempTime = 0.0f;
    const bool reachable = spent < timeOut && answered() && ping.time() < kMaxEchoMs;
    // A slow echo is still an answer: the network is there.
    if (internet)
        Reachability::Set(answered() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable);
    if (callback) callback(reachable, ping);
}
