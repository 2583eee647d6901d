// Arbitrary bytes as a model file. What loads must hold together: every index inside the vertices,
// every submesh inside the indices, every texture reference inside the pictures, finite positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Mesh m;
    GltfLoader::Result r = GltfLoader::Load(data, size, m);
    if (!r.ok) {
        if (!m.vertices.empty() || !m.submeshes.empty() || r.error.empty()) std::abort();
        return 0;
    }
    for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) std::abort();
    for (const Submesh& s : m.submeshes) {
        if (s.indexCount == 0 || s.indexCount % 3 || uint64_t{s.firstIndex} + s.indexCount > m.indices.size())
            std::abort();
        if (s.image >= static_cast<int>(m.images.size())) std::abort();
    }
    for (const MeshImage& img : m.images)
        if (img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4) std::abort();
    for (const MeshVertex& v : m.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z)) std::abort();
    return 0;
}
