#pragma once
// A model as the CPU holds it, ready for a renderer to upload: vertices, triangles as indices, and
// submeshes that share one surface each. Coordinates are the engine's (X right, Y up, Z forward),
// in the model's own space; the object's transform places it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct MeshVertex {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    Vector2 uv;
    Color color = Color::white();  // multiplies the submesh's base colour
};

// Decoded texture pixels: 8-bit RGBA, rows from the top of the picture.
struct MeshImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct Submesh {
    uint32_t firstIndex = 0, indexCount = 0;  // a range of Mesh::indices, three per triangle
    Color baseColor = Color::white();
    // Light the surface gives off whatever the sun does (lamps, windows at night); black for none.
    Color emissive = Color::black();
    int image = -1;  // index into Mesh::images; -1: untextured
    bool lit() const { return emissive.r <= 0 && emissive.g <= 0 && emissive.b <= 0; }
};

struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;
    std::vector<MeshImage> images;
    Vector3 boundsMin, boundsMax;  // of every vertex
    bool standIn = false;          // the grey box shown for a model that did not load

    // Sets the bounds from the vertices.
    void ComputeBounds();
    // A 1 m grey box standing on the origin, for a model that is missing or broken.
    static Mesh StandInBox(const std::string& name);
};
