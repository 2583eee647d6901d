#pragma once
// Shown for a high rating: asks the store's review service for its review dialog once, and
// reports a failure to prepare or to show it.
#include <memory>

#include "engine/core/Component.h"

class IReviewService;
struct ReviewInfo;

class ReviewManger : public Component {
public:
    static void Register();
    std::shared_ptr<IReviewService> _reviewManager;
    std::shared_ptr<ReviewInfo> _playReviewInfo;

    void Start() override;

private:
    Routine RequestReview();
};
