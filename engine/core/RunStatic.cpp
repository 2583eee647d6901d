/*
 * Keeps reset callbacks in a function-local static, so objects registering during static
 * initialization find the list already built, whatever their order.
 */
#include "engine/core/RunStatic.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RunStatics::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void RunStatics::ResetAll() {
    for (const auto& reset : Resets()) reset();
}

size_t RunStatics::Count() { return Resets().size(); }
