#pragma once
// Outcome of a remote-config fetch, in the terms remote-config back ends use: how the fetch call
// ended, and what the last-fetch information says about it.
#include <string>

enum class RemoteTaskState { Completed, Faulted, Canceled };
enum class RemoteFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class RemoteFetchFailureReason { None, Error, Throttled };

struct RemoteFetchInfo {
    RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::NoFetchYet;
    RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::None;
    double fetchTime = 0;         // last successful fetch, seconds since the Unix epoch; 0: never
    double throttledEndTime = 0;  // when throttled: no fetch before this time
};

struct RemoteFetchResult {
    RemoteTaskState task = RemoteTaskState::Completed;
    RemoteFetchInfo info;
    std::string error;  // why it failed, for the log; empty otherwise

    static RemoteFetchResult Succeeded(double fetchTime);
    static RemoteFetchResult Failed(std::string error);
    static RemoteFetchResult Throttled(double throttledEndTime);
    static RemoteFetchResult Pending();
};

const char* ToString(RemoteFetchStatus status);
