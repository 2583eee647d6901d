/*
 * Runs the store review as a coroutine begun in Start: prepare the request, wait, launch the
 * dialog with the result, wait again. Each stage reports its failure under its own event prefix.
 */
#include "menus/ReviewManger.h"

#include "analytics/firebasecall.h"
#include "engine/sdk/IReviewService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "menus/AdCalls.h"

void ReviewManger::Register() { ComponentRegistry::Register<ReviewManger>("ReviewManger"); }

void ReviewManger::Start() {
    // Coming back from the review dialog must not show an app-open ad.
    AdCalls::interstitialPresent = true;
    StartCoroutine(RequestReview());
}

Routine ReviewManger::RequestReview() {
    _reviewManager = SdkServices::Review();
    // With no review service the coroutine ends quietly, without an event.
    if (!_reviewManager) co_return;
    auto request = _reviewManager->RequestReviewFlow();
    co_await WaitFor(request);
    if (request->Error != ReviewErrorCode::NoError) {
        if (firebasecall* f = firebasecall::Instance)
            f->Event(std::string("RateUs_Error_") + ReviewErrorName(request->Error));
        co_return;
    }
    // Kept in a member while the dialog is up and released once the launch has finished, whether
    // it succeeded or not.
    _playReviewInfo = request->result;
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await WaitFor(launch);
    _playReviewInfo.reset();
    if (launch->Error != ReviewErrorCode::NoError)
        if (firebasecall* f = firebasecall::Instance)
            f->Event(std::string("RateUs_Error_Lunch_") + ReviewErrorName(launch->Error));
}
