/*
 * Turns a model name into a shared mesh: Get looks in the cache and calls Read on a miss, and Read
 * either parses the .glb under the root or falls back to a box. Failures are cached like
 * successes, so a missing file is tried once until Clear.
 */
#include "engine/render/ModelLibrary.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GltfLoader.h"

namespace {
std::string gRoot = "assets/models";
std::map<std::string, std::shared_ptr<const Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    return cache;
}

std::shared_ptr<const Mesh> Read(const std::string& name) {
    const std::string path = gRoot + "/" + name + ".glb";
    std::string why;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "missing";
    } else {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GltfLoader::Result r = GltfLoader::Load(bytes.data(), bytes.size(), *mesh);
        if (r.ok) {
            for (const std::string& w : r.warnings)
                Debug::LogWarning("Model " + name + " (" + path + "): " + w + "; drawn in its plain colour");
            return mesh;
        }
        why = r.error;
    }
    Debug::LogWarning("Model " + name + " (" + path + "): " + why + "; a grey box stands in");
    // The box is a new mesh; the first one is dropped with whatever the loader had written into
    // it.
    return std::make_shared<Mesh>(Mesh::StandInBox(name));
}
}  // namespace

void ModelLibrary::SetRoot(const std::string& folder) {
    // Cached meshes are keyed by name alone, so they would be wrong under another folder.
    if (folder != gRoot) Clear();
    gRoot = folder;
}

const std::string& ModelLibrary::root() { return gRoot; }

std::shared_ptr<const Mesh> ModelLibrary::Get(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    return cache[name] = Read(name);
}

void ModelLibrary::Clear() { Cache().clear(); }
