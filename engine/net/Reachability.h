#pragma once
// The platform's view of the network, as the operating system would report it. The desktop
// build has no carrier data; the front end or a test sets the status.

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability internetReachability();  // any thread
    static void Set(NetworkReachability status);
    static const char* Name(NetworkReachability status);
};
