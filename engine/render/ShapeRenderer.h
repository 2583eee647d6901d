#pragma once
// What to draw for an object: a primitive shape with a size, a colour and a few flags. Shapes and
// colours are scene data; the desktop renderer turns them into triangles.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
    // Drawn on the shape's front face (+Z side) when not empty, as a board's number.
    std::string label;
    Color labelColor = Color::black();

    // Shape names as scene files spell them ("Box", "Cylinder", ...); false for an unknown one.
    static bool ParseShape(const std::string& name, Shape& out);
    static const char* ShapeName(Shape s);
};
