/*
 * Runs the two review steps as operations that are returned unfinished and completed by a task
 * posted to the main thread. The caller waits for done, then passes the requested info to the
 * launch step.
 */
#include "engine/sdk/LocalReviewService.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "ErrorRequestingFlow";
}

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    // Copied so that the task doesn't need the service to be alive.
    const std::string page = storePage_;
    MainThread::Post([op, page] {
        if (page.empty()) {
            op->Error = ReviewErrorCode::PlayStoreNotFound;
        } else {
            op->result = std::make_shared<ReviewInfo>(ReviewInfo{page});
        }
        op->done = true;
    });
    return op;
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) {
    auto op = std::make_shared<ReviewOperation>();
    MainThread::Post([op, info] {
        // A null info short-circuits, so no URL is opened.
        if (!info || !Application::OpenURL(info->storePage)) op->Error = ReviewErrorCode::ErrorLaunchingFlow;
        op->done = true;
    });
    return op;
}
