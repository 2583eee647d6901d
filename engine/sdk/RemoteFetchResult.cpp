/*
 * Builds the standard outcomes of a fetch, each starting from the default result and changing only
 * the fields that differ. The task state and the last-fetch status are separate, so a caller has
 * to look at both.
 */
#include "engine/sdk/RemoteFetchResult.h"

RemoteFetchResult RemoteFetchResult::Succeeded(double fetchTime) {
    RemoteFetchResult r;
    r.info.lastFetchStatus = RemoteFetchStatus::Success;
    r.info.fetchTime = fetchTime;
    return r;
}

RemoteFetchResult RemoteFetchResult::Failed(std::string error) {
    RemoteFetchResult r;
    r.task = RemoteTaskState::Faulted;
    r.info.lastFetchStatus = RemoteFetchStatus::Failure;
    r.info.lastFetchFailureReason = RemoteFetchFailureReason::Error;
    r.error = std::move(error);
    return r;
}

// Starts from Failed, so it is also Faulted with status Failure; only the reason and the end time
// set it apart.
RemoteFetchResult RemoteFetchResult::Throttled(double throttledEndTime) {
    RemoteFetchResult r = Failed("throttled");
    r.info.lastFetchFailureReason = RemoteFetchFailureReason::Throttled;
    r.info.throttledEndTime = throttledEndTime;
    return r;
}

// The task keeps its default, Completed: the call has ended while the status still says Pending.
RemoteFetchResult RemoteFetchResult::Pending() {
    RemoteFetchResult r;
    r.info.lastFetchStatus = RemoteFetchStatus::Pending;
    return r;
}

const char* ToString(RemoteFetchStatus status) {
    switch (status) {
        case RemoteFetchStatus::NoFetchYet:
            return "NoFetchYet";
        case RemoteFetchStatus::Success:
            return "Success";
        case RemoteFetchStatus::Failure:
            return "Failure";
        case RemoteFetchStatus::Pending:
            return "Pending";
    }
    // For values outside the enum.
    return "Unknown";
}
