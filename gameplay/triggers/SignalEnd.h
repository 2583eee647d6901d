#pragma once
// A signal's stop line: running it while red costs 100 experience, once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SignalManager;

class SignalEnd : public Component {
public:
    static void Register();

    Ref<SignalManager> manger;

    void SignalBreake();
    void MakeItFalse();

private:
    bool fired_ = false;
};
