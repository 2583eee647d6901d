#pragma once
// Writes field values as JSON in the same shapes FieldReader accepts. How references and event
// bindings are spelled is up to the caller (paths for dumps, handles for copies).
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/serialization/ComponentRegistry.h"

class FieldWriter {
public:
    std::function<nlohmann::json(Object* target, const FieldType* type)> formatRef;
    std::function<nlohmann::json(const void* event, const FieldType* type)> formatEvent;
    // Quaternions as [x, y, z, w] (exact copies) rather than Euler degrees.
    bool exactRotations = false;

    nlohmann::json Write(const FieldType* t, const void* addr) const;
    nlohmann::json WriteField(const FieldInfo& f, void* owner) const;
    nlohmann::json WriteFields(const std::vector<FieldInfo>& fields, void* owner) const;

    static nlohmann::json Number(float f);
};
