/*
 * Tracks lights in one shared list of non-owning pointers, which the constructor appends to and
 * the destructor erases from.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::Light() { Registry().push_back(this); }

Light::~Light() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Light*>& Light::allLights() { return Registry(); }
