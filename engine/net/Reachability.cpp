/*
 * Keeps one process-wide network status in an atomic, so one thread may read it while another sets
 * it. It starts as local-area and changes only through Set; nothing here probes the network.
 */
#include "engine/net/Reachability.h"

#include <atomic>

namespace {
std::atomic<NetworkReachability> gStatus{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::internetReachability() { return gStatus.load(); }

void Reachability::Set(NetworkReachability status) { gStatus.store(status); }

const char* Reachability::Name(NetworkReachability status) {
    switch (status) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}
