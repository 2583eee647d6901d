#pragma once
// The store's in-app review service: first request the review flow (which prepares a ticket),
// then launch it with that ticket. Both complete asynchronously on the main thread and report
// an error code.
#include <memory>
#include <string>

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
    std::string storePage;  // what the desktop service opens
};

class ReviewOperation {
public:
    bool isDone() const { return done; }
    bool done = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::shared_ptr<ReviewInfo> result;  // the ticket of a successful request
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) = 0;
};
