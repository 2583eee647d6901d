#pragma once
// Asynchronous HTTP GET. The transfer runs on a worker thread; the result can be polled with
// isDone() (a routine waits on it) and is also handed to a callback on the main thread.
// A request is a shared handle: copies see the same transfer.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpOptions.h"

class HttpRequest {
public:
    using Callback = std::function<void(const HttpRequest&)>;

    // Only http:// and https:// URLs are fetched; anything else is done at once with an error.
    // The callback runs on the main thread (from MainThread::Drain), never inside Get.
    static HttpRequest Get(const std::string& url, Callback onDone = {}, const HttpOptions& options = {});

    HttpRequest() = default;  // not started: never done
    bool started() const { return state_ != nullptr; }

    bool isDone() const;
    // True when done with a 2xx answer that arrived whole.
    bool ok() const;
    // Final HTTP status after redirects; 0 when no answer came.
    int statusCode() const;
    const std::string& body() const;
    // Empty on success; a transport error, a refused redirect, a size or time limit, or "HTTP <code>".
    const std::string& error() const;
    // A header of the final answer, matched without case; empty when absent.
    std::string header(const std::string& name) const;
    const std::string& url() const;

    // Stops the transfer; the callback is not called afterwards. Main thread only.
    void Abort();

    // Internal: the transfer's shared state, opaque outside the network layer.
    struct State;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};
