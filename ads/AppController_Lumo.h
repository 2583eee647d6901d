#pragma once
// Conversions between a 1280 x 720 design layout and screen pixels, and switches for groups of
// objects. Nothing calls them at present.
#include <vector>

#include "engine/core/Component.h"

class GameObject;

class AppController_Lumo : public Component {
public:
    static void Register();
    static float getMWidth(float pWidth);
    static float getMHeight(float pHeight);
    static float getRWidth(float pWidth);
    static float getRHeight(float pHeight);
    static void ButtonsOff(const std::vector<GameObject*>& objects, bool trueOrFalse);
    static void CollidersOff(const std::vector<GameObject*>& objects, bool trueOrFalse);
};
