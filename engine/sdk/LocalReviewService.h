#pragma once
// The desktop review service: there is no in-app dialog, so launching the flow opens the game's
// store page with the system's URL opener. Without a store page the request fails with
// PlayStoreNotFound, as on a device without the store. Requests complete on the next frame.
#include <string>

#include "engine/sdk/IReviewService.h"

class LocalReviewService : public IReviewService {
public:
    explicit LocalReviewService(std::string storePage = "") : storePage_(std::move(storePage)) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) override;
    const std::string& storePage() const { return storePage_; }

private:
    std::string storePage_;
};
