#pragma once
// The local services need nothing native: the check always answers Available.
#include "engine/sdk/IDependencyCheck.h"

class LocalDependencyCheck : public IDependencyCheck {
public:
    void CheckAndFixDependencies(Callback done) override;
};
