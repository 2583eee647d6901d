#pragma once
// A camera-height board: the follow camera rides at changeHeight from here on.
#include "engine/core/Component.h"

class ChangeHeight : public Component {
public:
    static void Register();

    int changeHeight = 5;

    void UpdateHeight();
};
