#pragma once
// The sky a camera shows: a sky material's gradient in place of the scene's own sky colours.
#include "engine/core/Component.h"

class Material;

class Skybox : public Component {
public:
    Material* material = nullptr;
};
