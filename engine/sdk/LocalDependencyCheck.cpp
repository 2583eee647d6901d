/*
 * Answers through a task posted to the main thread; an empty `done` is skipped.
 */
#include "engine/sdk/LocalDependencyCheck.h"

#include "engine/core/MainThread.h"

void LocalDependencyCheck::CheckAndFixDependencies(Callback done) {
    MainThread::Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}
