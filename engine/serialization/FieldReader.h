#pragma once
// Reads field values from JSON through the registry's type descriptors. Plain values are stored at
// once; references and event bindings are queued in PendingLinks for the second pass.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/PendingLinks.h"

class FieldReader {
public:
    explicit FieldReader(PendingLinks& links) : links_(links) {}

    // Where the values come from: the file (for messages), the reference scope, the owning component.
    void At(std::string file, int scope, ObjectId owner) {
        file_ = std::move(file);
        scope_ = scope;
        owner_ = owner;
    }

    void Read(const nlohmann::json& v, const FieldType* t, void* addr, const std::string& pointer);
    void ReadField(const nlohmann::json& v, const FieldInfo& f, void* owner, const std::string& pointer);
    // {"name": value, ...} against a field list; unknown names are errors.
    void ReadFields(const nlohmann::json& obj, const std::vector<FieldInfo>& fields, void* owner,
                    const std::string& typeName, const std::string& pointer);

    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const;
    static std::string Describe(const nlohmann::json& v);
    static float ReadFloat(const nlohmann::json& v, bool& ok);

private:
    void ReadEvent(const nlohmann::json& v, const FieldType* t, void* addr, const std::string& pointer);
    void Expect(bool ok, const nlohmann::json& v, const std::string& pointer, const std::string& what) const;

    PendingLinks& links_;
    std::string file_;
    int scope_ = 0;
    ObjectId owner_;
    bool inScratch_ = false;  // reading into a property's scratch value, where references cannot wait
};
