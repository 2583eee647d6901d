#include "engine/serialization/FieldType.h"

#include "engine/serialization/ComponentRegistry.h"

const char* MethodArg::KindName(Kind k) {
    switch (k) {
        case Bool: return "bool";
        case Int: return "int";
        case Float: return "float";
        case String: return "string";
        default: return "no argument";
    }
}

namespace field_detail {
namespace {
template <class T>
FieldType Make(FieldKind kind, const char* name) {
    return MakeCommon<T>(kind, name);
}
}  // namespace

const FieldType* Builtin(FieldKind kind) {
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
