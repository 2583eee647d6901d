/*
 * Holds the parts of the field descriptors that need no template: readable names for messages and
 * one shared table of descriptors for the plain value types.
 */
#include "engine/serialization/FieldType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/serialization/ComponentRegistry.h"

const char* MethodArg::KindName(Kind k) {
    switch (k) {
        case Bool:
            return "bool";
        case Int:
            return "int";
        case Float:
            return "float";
        case String:
            return "string";
        default:
            return "no argument";
    }
}

namespace field_detail {
std::string TypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free. If it fails, the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : t.name();
    // "(anonymous namespace)::Probe" and "ns::Type" read better as their last part.
    size_t colon = name.rfind("::");
    // Template names stay whole, because the last "::" may lie inside the arguments:
    // "ns::Box<ns::Item>" would be cut to "Item>".
    if (colon != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colon + 2);
    return name;
}

namespace {
template <class T>
FieldType Make(FieldKind kind, const char* name) {
    return MakeCommon<T>(kind, name);
}
}  // namespace

const FieldType* Builtin(FieldKind kind) {
    // kind is used as the index, so the entries must follow the order of FieldKind from Bool to
    // Color. Later kinds must not be passed.
    static const FieldType types[] = {
        Make<bool>(FieldKind::Bool, "bool"),
        Make<int>(FieldKind::Int, "int"),
        Make<float>(FieldKind::Float, "float"),
        Make<double>(FieldKind::Double, "double"),
        Make<std::string>(FieldKind::String, "string"),
        Make<Vector2>(FieldKind::Vector2, "Vector2"),
        Make<Vector3>(FieldKind::Vector3, "Vector3"),
        Make<Quaternion>(FieldKind::Quaternion, "rotation"),
        Make<Color>(FieldKind::Color, "Color"),
    };
    return &types[static_cast<int>(kind)];
}
}  // namespace field_detail
