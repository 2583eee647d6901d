/*
 * Scales lengths between the design layout and the current screen, each axis by its own ratio, so
 * a screen that is not 16:9 stretches shapes.
 */
#include "ads/AppController_Lumo.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"

void AppController_Lumo::Register() { ComponentRegistry::Register<AppController_Lumo>("AppController_Lumo"); }

// On a 1920 pixel wide screen, 640 becomes 640 / 1280 x 1920 = 960; getRWidth turns 960 back into
// 640.
float AppController_Lumo::getMWidth(float pWidth) { return pWidth / 1280.0f * static_cast<float>(Screen::width); }

float AppController_Lumo::getMHeight(float pHeight) { return pHeight / 720.0f * static_cast<float>(Screen::height); }

float AppController_Lumo::getRWidth(float pWidth) { return pWidth / static_cast<float>(Screen::width) * 1280.0f; }

float AppController_Lumo::getRHeight(float pHeight) { return pHeight / static_cast<float>(Screen::height) * 720.0f; }

// The flag is the state to set, so true switches the objects on despite the name.
void AppController_Lumo::ButtonsOff(const std::vector<GameObject*>& objects, bool trueOrFalse) {
    for (GameObject* go : objects)
        if (go) go->SetActive(trueOrFalse);
}

void AppController_Lumo::CollidersOff(const std::vector<GameObject*>& objects, bool trueOrFalse) {
    // Objects without a collider are passed over, and the objects themselves stay active.
    for (GameObject* go : objects)
        if (go)
            if (auto* c = go->GetComponent<Collider>()) c->SetEnabled(trueOrFalse);
}
