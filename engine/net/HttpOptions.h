#pragma once
#include <cstddef>

// Limits for one HTTP request. The defaults suit small documents (remote settings, catalogues,
// icons); callers fetching something larger raise maxBodyBytes explicitly.
struct HttpOptions {
    int connectTimeoutMs = 10000;
    int timeoutMs = 30000;  // whole transfer, redirects included
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int maxRedirects = 5;
};
