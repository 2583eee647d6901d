/*
 * Keeps the process-wide tables behind the registration templates and answers lookups from them.
 * Registration writes through Add, SetEnum, SetText or RecordSlot; later lookups go by scene name
 * or by C++ type and return null when nothing matches. Component entries are never removed, so a
 * ComponentType pointer stays good until the program ends. The tables have no lock, so
 * registration has to finish before other threads look anything up.
 */
#include "engine/serialization/ComponentRegistry.h"

#include <map>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// byCpp points into types; each entry sits behind a unique_ptr, so it keeps its address when the
// vector grows.
struct Tables {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::type_index, ComponentType*> byCpp;
    std::map<std::type_index, EnumNames> enums;
    std::map<std::type_index, TextCodec> texts;
    std::map<std::type_index, std::unique_ptr<RecordType>> records;
};
// Built on first use, so a registration that runs during another source file's static
// initialisation still finds the tables ready.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

const FieldInfo* RecordType::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Component* ComponentType::FirstOn(const GameObject* go) const {
    if (go)
        for (const auto& c : go->components())
            if (is(c.get())) return c.get();
    return nullptr;
}

// Reuses the entry in place when the name is known, so pointers from Find stay valid; its fields
// and methods are rebuilt, so earlier FieldInfo and MethodInfo pointers do not. The is test is
// left alone here, and Register overwrites it right after.
ComponentType& ComponentRegistry::Add(std::string name, const std::type_info& t) {
    Tables& tb = T();
    for (auto& existing : tb.types) {
        if (existing->name != name) continue;
        if (*existing->cppType != t) {
            Debug::LogError("Component type name '" + name + "' registered again for a different class");
            // Without this, looking up the old class would lead to an entry that now describes
            // another.
            tb.byCpp.erase(std::type_index(*existing->cppType));
        }
        existing->cppType = &t;
        existing->add = nullptr;
        existing->fields.clear();
        existing->methods.clear();
        tb.byCpp[std::type_index(t)] = existing.get();
        return *existing;
    }
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->cppType = &t;
    ComponentType& ref = *type;
    tb.types.push_back(std::move(type));
    tb.byCpp[std::type_index(t)] = &ref;
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const auto& t : T().types)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const std::type_info& t) {
    auto it = T().byCpp.find(std::type_index(t));
    return it == T().byCpp.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component* c) { return c ? TypeOf(typeid(*c)) : nullptr; }

std::vector<const ComponentType*> ComponentRegistry::Types() {
    std::vector<const ComponentType*> out;
    for (const auto& t : T().types) out.push_back(t.get());
    return out;
}

void ComponentRegistry::SetEnum(const std::type_info& t, EnumNames names) {
    T().enums[std::type_index(t)] = std::move(names);
}

void ComponentRegistry::SetText(const std::type_info& t, TextCodec codec) {
    T().texts[std::type_index(t)] = std::move(codec);
}

// fresh is true only on the call that creates the slot, which is when RecordTypeOf fills in its
// fields.
RecordType& ComponentRegistry::RecordSlot(const std::type_info& t, bool& fresh) {
    auto& slot = T().records[std::type_index(t)];
    fresh = !slot;
    if (!slot) {
        slot = std::make_unique<RecordType>();
        slot->name = t.name();
    }
    return *slot;
}

namespace field_detail {
const EnumNames* EnumOf(const std::type_info& t) {
    auto it = T().enums.find(std::type_index(t));
    return it == T().enums.end() ? nullptr : &it->second;
}

const TextCodec* TextOf(const std::type_info& t) {
    auto it = T().texts.find(std::type_index(t));
    return it == T().texts.end() ? nullptr : &it->second;
}
}  // namespace field_detail
