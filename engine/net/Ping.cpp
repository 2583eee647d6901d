#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/net/NetWorkers.h"

struct Ping::State {
    std::string ip;
    int timeoutMs = kDefaultTimeoutMs;
    std::atomic<bool> done{false};
    // Written by the worker only before `done` is set.
    int time = -1;
    std::string error;
};

namespace {
const std::string kEmpty;

// Splits "host", "host:port", "[v6]" or "[v6]:port"; a bare IPv6 address has several colons.
bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
    port = std::to_string(Ping::kDefaultPort);
    if (!address.empty() && address.front() == '[') {
        std::size_t close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':' || close + 2 >= address.size()) return false;
            port = address.substr(close + 2);
        }
        return !host.empty();
    }
    std::size_t colon = address.find(':');
    if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    } else {
        host = address;
    }
    return !host.empty() && !port.empty();
}

void Fail(Ping::State& s, std::string why) {
    s.time = -1;
    s.error = std::move(why);
    s.done.store(true, std::memory_order_release);
}

struct Target {
    sockaddr_storage addr{};
    socklen_t len = 0;
    int family = AF_INET;
};

// Numeric only, so this never waits on a resolver.
bool Resolve(const std::string& host, const std::string& port, Target& target) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
    std::memcpy(&target.addr, found->ai_addr, found->ai_addrlen);
    target.len = found->ai_addrlen;
    target.family = found->ai_family;
    freeaddrinfo(found);
    return true;
}

void Probe(Ping::State& s, const Target& target) {
    int fd = socket(target.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Fail(s, std::string("socket: ") + std::strerror(errno));
        return;
    }
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::milliseconds(std::max(1, s.timeoutMs));
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&target.addr), target.len);
    int err = rc == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
        err = ETIMEDOUT;
        // Short slices so that shutting down does not wait for a whole time-out.
        while (!NetWorkers::Stopping()) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd, POLLOUT, 0};
            int n = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (n > 0) {
                socklen_t len = sizeof(err);
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
                break;
            }
            if (n < 0 && errno != EINTR) {
                err = errno;
                break;
            }
        }
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    close(fd);
    if (err != 0) {
        Fail(s, err == ETIMEDOUT ? "no answer in time" : std::strerror(err));
        return;
    }
    s.time = static_cast<int>(elapsed.count());
    s.done.store(true, std::memory_order_release);
}
}  // namespace

Ping::Ping(const std::string& address, int timeoutMs) : state_(std::make_shared<State>()) {
    state_->ip = address;
    state_->timeoutMs = timeoutMs;
    std::string host, port;
    Target target;
    if (!SplitAddress(address, host, port) || !Resolve(host, port, target)) {
        Fail(*state_, "not a numeric IP address with an optional port");
        return;
    }
    auto state = state_;
    if (!NetWorkers::Start([state, target] { Probe(*state, target); }))
        Fail(*state_, "could not start a network thread");
}

bool Ping::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

int Ping::time() const { return isDone() ? state_->time : -1; }

const std::string& Ping::ip() const { return state_ ? state_->ip : kEmpty; }

const std::string& Ping::error() const { return isDone() ? state_->error : kEmpty; }
