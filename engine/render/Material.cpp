/*
 * Keeps named materials in one owning list, searched linearly by exact name; Get adds an entry
 * when Find has none, while Instantiate's copy belongs to the caller.
 */
#include "engine/render/Material.h"

namespace {
std::vector<std::unique_ptr<Material>>& Library() {
    static std::vector<std::unique_ptr<Material>> all;
    return all;
}
}  // namespace

Material* Material::Find(const std::string& name) {
    for (auto& m : Library())
        if (m->name == name) return m.get();
    return nullptr;
}

Material* Material::Get(const std::string& name) {
    if (Material* m = Find(name)) return m;
    auto m = std::make_unique<Material>();
    m->name = name;
    // Growing the list moves only the unique_ptrs, so Material pointers handed out earlier stay
    // valid.
    Library().push_back(std::move(m));
    return Library().back().get();
}

std::unique_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_unique<Material>(source);
    copy->name = source.name + " (Instance)";
    return copy;
}

// Pointers obtained from Find or Get dangle after this.
void Material::ClearAll() { Library().clear(); }

const std::vector<std::unique_ptr<Material>>& Material::All() { return Library(); }
