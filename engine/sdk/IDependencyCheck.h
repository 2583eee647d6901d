#pragma once
// The check (and, where possible, repair) of an SDK family's native dependencies that has to pass
// before its analytics and remote config may be used. The result arrives on the main thread, never
// inside the call that asked for it.
#include <functional>

#include "engine/sdk/DependencyStatus.h"

class IDependencyCheck {
public:
    using Callback = std::function<void(DependencyStatus)>;

    virtual ~IDependencyCheck() = default;
    virtual void CheckAndFixDependencies(Callback done) = 0;
};
