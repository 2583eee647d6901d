#pragma once
// Reachability probe in the manner of an engine Ping object. ICMP needs privileges, so a ping
// here is a TCP connect to the address (port 53 unless the address names one): `time` is the
// connect time in milliseconds, -1 while running or when the host did not accept in time.
// A ping is a shared handle: copies see the same probe.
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

    bool isDone() const;
    int time() const;
    const std::string& ip() const;
    // Why the ping failed; empty while running or on success.
    const std::string& error() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
