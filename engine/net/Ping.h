#pragma once
// Reachability probe in the manner of an engine Ping object. `time` is the echo time in
// milliseconds, -1 while running or when the host did not answer in time. A bare address gets an
// ICMP echo on an unprivileged datagram socket where the system allows one; otherwise (and for an
// address with a port) the probe times a TCP connect, port 53 unless the address names one. Which
// of the two pings use is logged once per run. A ping is a shared handle: copies see the same probe.
#include <memory>
#include <string>

class Ping {
public:
    static constexpr int kDefaultPort = 53;  // public resolvers accept TCP there
    static constexpr int kDefaultTimeoutMs = 1000;

    // address: a numeric IPv4 or IPv6 address, optionally with a port ("1.2.3.4:80", "[::1]:80").
    // Host names are refused: resolving them could block past any time-out.
    explicit Ping(const std::string& address, int timeoutMs = kDefaultTimeoutMs);
    Ping() = default;  // not started: never done
    // A ping that has already finished with this echo time (-1 and a reason for a failed one):
    // for doubles of the network in tests and replays.
    static Ping Finished(const std::string& address, int timeMs, const std::string& error = "");

    enum class Method { IcmpEcho, TcpConnect };

    bool isDone() const;
    Method method() const;
    int time() const;
    const std::string& ip() const;
    // Why the ping failed; empty while running or on success.
    const std::string& error() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
