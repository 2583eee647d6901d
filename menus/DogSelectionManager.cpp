#include "menus/DogSelectionManager.h"

#include "engine/serialization/ComponentRegistry.h"

void DogSelectionManager::Register() {
    ComponentRegistry::Register<DogSelectionManager>("DogSelectionManager")
        .Field("menuCanvas", &DogSelectionManager::menuCanvas)
        .Field("levelSelectionCanvas", &DogSelectionManager::levelSelectionCanvas)
        .Field("modeselectionCanvas", &DogSelectionManager::modeselectionCanvas);
}

void DogSelectionManager::Awake() { instance = this; }

void DogSelectionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
