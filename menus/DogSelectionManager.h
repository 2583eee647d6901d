#pragma once
// The train selection screen. Only the screen objects the menu flow switches between are here so
// far; browsing, buying and playing trains come with the train selection itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class DogSelectionManager : public Component {
public:
    static void Register();
    static inline DogSelectionManager* instance = nullptr;

    Ref<GameObject> menuCanvas;
    Ref<GameObject> levelSelectionCanvas;
    Ref<GameObject> modeselectionCanvas;

    void Awake() override;
    void OnDestroy() override;
};
