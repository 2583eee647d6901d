#pragma once
// A shared surface description: colour, main texture with tiling and offset, and for sky materials
// the two colours of the gradient. Materials are assets known by name: every renderer naming one
// shares it, so a change shows on all of them, as engines do with material assets. A renderer that
// needs its own copy asks ShapeRenderer::GetInstanceMaterial.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class Material {
public:
    std::string name;
    Color color = Color::white();
    Texture mainTexture;
    Vector2 mainTextureScale{1, 1};  // repeats across the surface
    Vector2 mainTextureOffset{0, 0};
    // Sky materials: gradient from the horizon to the top.
    bool isSky = false;
    Color skyTopColor{0.33f, 0.56f, 0.86f};
    Color skyHorizonColor{0.78f, 0.87f, 0.95f};

    // The shared material of that name, created empty on first use (a scene may name a material
    // before its "materials" section describes it).
    static Material* Get(const std::string& name);
    static Material* Find(const std::string& name);  // null when none has that name
    // A copy owned by the caller, named "<name> (Instance)".
    static std::unique_ptr<Material> Instantiate(const Material& source);
    // Forgets every shared material (between test cases).
    static void ClearAll();
    static const std::vector<std::unique_ptr<Material>>& All();
};
