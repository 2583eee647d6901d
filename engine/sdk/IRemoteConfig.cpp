/*
 * Chains activation to a fetch, so after a successful fetch `done` runs with the new values
 * already active.
 */
#include "engine/sdk/IRemoteConfig.h"

void IRemoteConfig::FetchAndActivate(FetchCallback done) {
    Fetch([this, done = std::move(done)](const RemoteFetchResult& result) {
        if (result.info.lastFetchStatus == RemoteFetchStatus::Success) Activate();
        if (done) done(result);
    });
}
