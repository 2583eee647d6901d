#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/net/NetWorkers.h"
#include "engine/net/Reachability.h"

// Kept alive jointly by the handles, the worker's job and the queued callback, so dropping every
// handle does not stop a transfer.
struct HttpRequest::State {
    std::string url;
    HttpOptions options;
    Callback onDone;
    std::atomic<bool> aborted{false};
    std::atomic<bool> done{false};
    // Written by the worker only before `done` is set, read by others only after.
    int status = 0;
    std::string body;
    std::string error;
    std::vector<std::pair<std::string, std::string>> headers;
};

namespace {
const std::string kEmpty;

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string CheckUrl(const std::string& url) {
    if (url.empty()) return "empty URL";
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else
        return "unsupported URL scheme (only http and https are fetched)";
    if (url.size() == schemeEnd || url[schemeEnd] == '/') return "URL has no host";
    return {};
}

// Several requests may start at once, but curl's global setup should run a single time and finish
// before any handle is made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Belongs to the worker alone until the transfer ends, so no half-received body reaches the State.
struct Transfer {
    HttpRequest::State* state;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool oversize = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // A body of exactly the limit is accepted. With a limit of 10 and 8 bytes held, a piece of 3
    // makes 11 and stops the transfer.
    if (t->body.size() + n > t->state->options.maxBodyBytes) {
        t->oversize = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Each answer of a redirect chain starts with its status line; keep only the last answer's headers.
    if (line.rfind("HTTP/", 0) == 0) {
        t->headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        // The first colon splits the line, so values may hold colons themselves. The blank line
        // that ends the headers has none and is ignored.
        std::size_t v = colon + 1;
        while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
        t->headers.emplace_back(line.substr(0, colon), line.substr(v));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes curl end with CURLE_ABORTED_BY_CALLBACK.
    return (t->state->aborted.load() || NetWorkers::Stopping()) ? 1 : 0;
}

void Finish(const std::shared_ptr<HttpRequest::State>& state) {
    // Must come after every write to the results: the release store pairs with the acquire in
    // isDone, so a thread that sees done also sees them.
    state->done.store(true, std::memory_order_release);
    if (!state->onDone) return;
    MainThread::Post([state] {
        // Checked again here because Abort may be called after the transfer ended but before the
        // queue is drained.
        if (!state->aborted.load()) state->onDone(HttpRequest(state));
    });
}

void Run(const std::shared_ptr<HttpRequest::State>& state) {
    Transfer t{state.get(), {}, {}, false};
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* curl = curl_easy_init();
    if (!curl) {
        state->error = "could not start the HTTP client";
        Finish(state);
        return;
    }
    const HttpOptions& o = state->options;
    curl_easy_setopt(curl, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, o.connectTimeoutMs)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, o.timeoutMs)));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "JunctionExpress/1.0");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    state->status = static_cast<int>(status);
    state->headers = std::move(t.headers);
    // What the transfer learnt of the network is the desktop's reachability status: an answer of
    // any kind means the network is there, no way to the host means it is not.
    if (status > 0)
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_CONNECT ||
             rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR)
        Reachability::Set(NetworkReachability::NotReachable);
    if (t.oversize || rc == CURLE_FILESIZE_EXCEEDED) {
        state->error = "response larger than " + std::to_string(o.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        state->error = "aborted";
    } else if (rc != CURLE_OK) {
        state->error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    } else if (status < 200 || status > 299) {
        state->error = "HTTP " + std::to_string(status);
        state->body = std::move(t.body);
    } else {
        state->body = std::move(t.body);
    }
    Finish(state);
}
}  // namespace

HttpRequest HttpRequest::Get(const std::string& url, Callback onDone, const HttpOptions& options) {
    auto state = std::make_shared<State>();
    state->url = url;
    state->options = options;
    state->onDone = std::move(onDone);
    if (std::string problem = CheckUrl(url); !problem.empty()) {
        state->error = problem;
        // A refused URL takes the same way out as a finished transfer, so its callback is still
        // queued.
        Finish(state);
        return HttpRequest(state);
    }
    GlobalInit();
    if (!NetWorkers::Start([state] { Run(state); })) {
        state->error = "could not start a network thread";
        Finish(state);
    }
    return HttpRequest(state);
}

bool HttpRequest::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

bool HttpRequest::ok() const { return isDone() && state_->error.empty(); }

int HttpRequest::statusCode() const { return isDone() ? state_->status : 0; }

// The reference points into the shared state, so it lasts only as long as something holds that
// state.
const std::string& HttpRequest::body() const { return isDone() ? state_->body : kEmpty; }

const std::string& HttpRequest::error() const { return isDone() ? state_->error : kEmpty; }

std::string HttpRequest::header(const std::string& name) const {
    if (!isDone()) return {};
    // When a header occurs more than once, the first one is returned.
    for (const auto& [key, value] : state_->headers)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

const std::string& HttpRequest::url() const { return state_ ? state_->url : kEmpty; }

void HttpRequest::Abort() {
    // Only raises the flag. A transfer still running becomes done with the error "aborted" at
    // curl's next progress call.
    if (state_) state_->aborted.store(true);
}
