#pragma once
// What to draw for an object: a primitive shape with a size, a colour and a few flags. Shapes and
// colours are scene data; the desktop renderer turns them into triangles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class ShapeRenderer : public Component {
public:
    enum class Shape { Box, Cylinder, Sphere, Plane, Cone };

    Shape shape = Shape::Box;
    // Extent of the shape in the object's own axes, before the transform's scale. A cylinder and a
    // cone stand along Y with diameter size.x (and size.z); a plane lies flat in X and Z.
    Vector3 size{1, 1, 1};
    Vector3 center;  // offset of the shape's middle from the object's origin, in its own axes
    Color color = Color::white();
    bool emissive = false;  // unlit: full colour whatever the light, as a lit lamp
    int segments = 12;      // around a cylinder, cone or sphere
    // Lower orders are drawn first whatever their distance: markings lying on the ground use -1.
    int sortingOrder = 0;
    // A roof the view looks into from above: not drawn while the camera is higher than its top
    // face, so a high view over a tunnel shows what runs inside.
    bool cutaway = false;
    // Drawn on the shape's front face (+Z side) when not empty, as a board's number.
    std::string label;
    Color labelColor = Color::black();
    // Shared surface (texture, tiling, offset); its colour tints `color`. None: plain colour.
    Material* material = nullptr;

    ShapeRenderer();
    ~ShapeRenderer() override;
    // Every live shape renderer, enabled or not: the renderer walks this, not the scene.
    static const std::vector<ShapeRenderer*>& all();
    // This renderer's own copy of its material, made on first use, so a change (a scrolling
    // offset) shows on this object only. Null when it has no material.
    Material* GetInstanceMaterial();
    // What the renderer draws with: its own copy when it has one, else the shared material.
    const Material* activeMaterial() const { return instance_ ? instance_.get() : material; }

    // Shape names as scene files spell them ("Box", "Cylinder", ...); false for an unknown one.
    static bool ParseShape(const std::string& name, Shape& out);
    static const char* ShapeName(Shape s);

private:
    std::unique_ptr<Material> instance_;
    size_t slot_;  // in all()
};
