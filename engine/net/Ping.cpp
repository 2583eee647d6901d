/*
 * Measures the round trip to a numeric address, by ICMP echo or by timing a TCP connect. The
 * constructor parses the address, picks the method and opens any ICMP socket on the caller's
 * thread; the sending and waiting happen in a NetWorkers job. That job writes time or error into
 * the shared State and sets done last, and the accessors hold back both until then.
 */
#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/net/NetWorkers.h"

// The ip, timeoutMs and method fields are settled before the worker starts and do not change
// afterwards, so they can be read without waiting for done.
struct Ping::State {
    std::string ip;
    int timeoutMs = kDefaultTimeoutMs;
    Ping::Method method = Ping::Method::TcpConnect;
    std::atomic<bool> done{false};
    // Written by the worker only before `done` is set.
    int time = -1;
    std::string error;
};

namespace {
const std::string kEmpty;

// Splits "host", "host:port", "[v6]" or "[v6]:port"; a bare IPv6 address has several colons.
bool SplitAddress(const std::string& address, std::string& host, std::string& port, bool& portGiven) {
    port = std::to_string(Ping::kDefaultPort);
    portGiven = false;
    if (!address.empty() && address.front() == '[') {
        std::size_t close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            // After the bracket only a colon with something behind it is accepted, so "[::1]:" and
            // "[::1]x" both fail.
            if (address[close + 1] != ':' || close + 2 >= address.size()) return false;
            port = address.substr(close + 2);
            portGiven = true;
        }
        return !host.empty();
    }
    std::size_t colon = address.find(':');
    if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
        portGiven = true;
    } else {
        host = address;
    }
    return !host.empty() && !port.empty();
}

void Fail(Ping::State& s, std::string why) {
    s.time = -1;
    s.error = std::move(why);
    // The release store comes last, so a reader that sees done also sees the error.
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
    // Naming one socket type avoids a separate result for each type. The family is left open, so
    // the text decides between IPv4 and IPv6.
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

// Waits for fd to become ready for `events` until the deadline, in short slices so that shutting
// down does not wait for a whole time-out. Returns 1 ready, 0 timed out or stopping, -errno.
int WaitReady(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    while (!NetWorkers::Stopping()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remainder is cut to whole milliseconds, so less than one counts as expired.
        if (left.count() <= 0) return 0;
        pollfd p{fd, events, 0};
        // With 120 ms left, the waits are 50, 50 and 20 ms, with a check for shutdown before each.
        int n = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        // Poll also returns here for an error on the socket; the caller learns which from its next
        // call on fd.
        if (n > 0) return 1;
        if (n < 0 && errno != EINTR) return -errno;
    }
    return 0;
}

// An unprivileged ICMP socket: the kernel fills in the identifier and the checksum, and hands
// back only the echo replies of this socket (without the IP header).
int OpenIcmp(int family) {
    return socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC,
                  family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
}

// Takes over fd and closes it on every way out.
void Echo(Ping::State& s, const Target& target, int fd) {
    const bool v6 = target.family == AF_INET6;
    // Shared by all pings in the process, so neighbouring pings carry different numbers; it wraps
    // round after 65535.
    static std::atomic<uint16_t> nextSequence{1};
    const uint16_t sequence = nextSequence++;
    // Eight bytes of ICMP header, then eight of payload. The type is in byte 0 and the sequence in
    // bytes 6 and 7, high byte first: 300 is sent as 1 and 44.
    unsigned char packet[16] = {};
    packet[0] = static_cast<unsigned char>(v6 ? int{ICMP6_ECHO_REQUEST} : int{ICMP_ECHO});
    packet[6] = static_cast<unsigned char>(sequence >> 8);
    packet[7] = static_cast<unsigned char>(sequence & 0xff);
    std::memcpy(packet + 8, "junction", 8);
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::milliseconds(std::max(1, s.timeoutMs));
    if (sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target.addr), target.len) < 0) {
        int err = errno;
        close(fd);
        Fail(s, std::string("send: ") + std::strerror(err));
        return;
    }
    while (true) {
        int ready = WaitReady(fd, POLLIN, deadline);
        if (ready <= 0) {
            close(fd);
            Fail(s, ready == 0 ? "no answer in time" : std::strerror(-ready));
            return;
        }
        unsigned char reply[1500];
        ssize_t n = recv(fd, reply, sizeof reply, 0);
        if (n < 0) {
            // Readiness can prove false on a non-blocking socket, so this waits again, still
            // against the original deadline.
            if (errno == EAGAIN || errno == EINTR) continue;
            int err = errno;
            close(fd);
            Fail(s, std::strerror(err));
            return;
        }
        const unsigned char wanted = static_cast<unsigned char>(v6 ? int{ICMP6_ECHO_REPLY} : int{ICMP_ECHOREPLY});
        // The length test protects the header reads. Anything but the echo reply to this sequence
        // number is ignored, and the loop goes on without extending the deadline.
        if (n >= 8 && reply[0] == wanted && reply[6] == packet[6] && reply[7] == packet[7]) break;
    }
    // Whole milliseconds, so an answer in under one is reported as 0.
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    close(fd);
    s.time = static_cast<int>(elapsed.count());
    s.done.store(true, std::memory_order_release);
}

// Times the TCP handshake alone; no data is sent. A refused connection counts as a failure, even
// though the host did answer.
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
    // A non-blocking connect normally returns at once with EINPROGRESS, and the attempt goes on in
    // the background.
    if (err == EINPROGRESS) {
        int ready = WaitReady(fd, POLLOUT, deadline);
        if (ready > 0) {
            socklen_t len = sizeof(err);
            // The socket becomes writable whether the connect succeeded or failed; SO_ERROR tells
            // which, with 0 for success.
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        } else {
            err = ready == 0 ? ETIMEDOUT : -ready;
        }
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    close(fd);
    if (err != 0) {
        // The local deadline and the system's own connect time-out give the same message.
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
    bool portGiven = false;
    Target target;
    if (!SplitAddress(address, host, port, portGiven) || !Resolve(host, port, target)) {
        Fail(*state_, "not a numeric IP address with an optional port");
        return;
    }
    // A port names a service, so it is reached by TCP; a bare address gets an ICMP echo when the
    // system lets unprivileged users send one (net.ipv4.ping_group_range).
    int icmp = portGiven ? -1 : OpenIcmp(target.family);
    state_->method = icmp >= 0 ? Method::IcmpEcho : Method::TcpConnect;
    if (!portGiven) {
        static std::atomic<bool> told{false};
        // The exchange lets a single caller through, so the chosen method is logged once per
        // process.
        if (!told.exchange(true)) {
            if (icmp >= 0)
                Debug::Log("Ping: ICMP echo on an unprivileged datagram socket");
            else
                Debug::Log(std::string("Ping: ICMP echo not allowed here (") + std::strerror(errno) +
                           "), pings time a TCP connect to port " + std::to_string(kDefaultPort) + " instead");
        }
    }
    // The job holds the State, not this object, so the Ping may be destroyed while the probe is
    // still running.
    auto state = state_;
    bool started = icmp >= 0 ? NetWorkers::Start([state, target, icmp] { Echo(*state, target, icmp); })
                             : NetWorkers::Start([state, target] { Probe(*state, target); });
    if (!started) {
        // The job that would have closed the socket did not run, so it is closed here.
        if (icmp >= 0) close(icmp);
        Fail(*state_, "could not start a network thread");
    }
}

bool Ping::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

// Gives -1 both while the probe is running and after a failure; isDone() tells them apart.
int Ping::time() const { return isDone() ? state_->time : -1; }

// Makes a ping that is complete from the start, with the given result and no network use.
Ping Ping::Finished(const std::string& address, int timeMs, const std::string& error) {
    Ping p;
    p.state_ = std::make_shared<State>();
    p.state_->ip = address;
    p.state_->time = timeMs;
    p.state_->error = error;
    p.state_->done.store(true, std::memory_order_release);
    return p;
}

Ping::Method Ping::method() const { return state_ ? state_->method : Method::TcpConnect; }

// The address as the caller wrote it, including any port or brackets.
const std::string& Ping::ip() const { return state_ ? state_->ip : kEmpty; }

const std::string& Ping::error() const { return isDone() ? state_->error : kEmpty; }
