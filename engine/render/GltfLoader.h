#pragma once
// Reads a glTF 2.0 binary file (.glb) into a Mesh: every triangle primitive of the default scene's
// nodes, flattened through the node transforms into one vertex and index list, a submesh per
// primitive. Files are right-handed (+X left of a model facing +Z); the mesh comes out in the
// engine's left-handed axes. Bytes may be anything: what is not a sound glTF binary is refused
// with a reason. Buffers and images must sit inside the file (no outside URIs are read).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

class GltfLoader {
public:
    struct Result {
        bool ok = false;
        std::string error;  // why the file was refused
        // Textures that did not decode: their submeshes are kept in their plain colour.
        std::vector<std::string> warnings;
    };
    static Result Load(const uint8_t* data, size_t size, Mesh& out);
};
