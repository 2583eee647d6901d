/*
 * Turns a field's value in memory into JSON by switching on the kind its FieldType gives.
 * WriteFields walks a field list and calls WriteField, which finds the value's address or fetches
 * a copy and hands it to Write. Write calls itself for list elements and goes back to WriteFields
 * for records, so the nesting of the output follows the data. References and events are spelled by
 * the caller's two callbacks.
 */
#include "engine/serialization/FieldWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

using nlohmann::json;

// JSON has no NaN or infinity, so these become strings and the result is not always a number.
json FieldWriter::Number(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as the same float: 0.3f is written 0.3, not 0.30000001192092896.
    char buf[32];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

json FieldWriter::Write(const FieldType* t, const void* addr) const {
    switch (t->kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(addr);
        case FieldKind::Int:
            return *static_cast<const int*>(addr);
        case FieldKind::Float:
            return Number(*static_cast<const float*>(addr));
        case FieldKind::Double: {
            double d = *static_cast<const double*>(addr);
            // A finite double skips Number, whose float rounding would cost it digits. The cast
            // only sees NaN and infinities, which survive it.
            return std::isfinite(d) ? json(d) : Number(static_cast<float>(d));
        }
        case FieldKind::String:
            return *static_cast<const std::string*>(addr);
        case FieldKind::Vector2: {
            auto v = *static_cast<const Vector2*>(addr);
            return json::array({Number(v.x), Number(v.y)});
        }
        case FieldKind::Vector3: {
            auto v = *static_cast<const Vector3*>(addr);
            return json::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case FieldKind::Quaternion: {
            auto q = *static_cast<const Quaternion*>(addr);
            if (exactRotations) return json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
            Vector3 e = q.eulerAngles();
            return json::array({Number(e.x), Number(e.y), Number(e.z)});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(addr);
            return json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
        }
        case FieldKind::Enum: {
            int64_t v = t->getEnum(addr);
            // The first name with this value wins; a value without a name is written as its
            // number, so it is not lost.
            if (const EnumNames* names = field_detail::EnumOf(*t->cppType))
                for (const auto& [name, value] : names->values)
                    if (value == v) return name;
            return v;
        }
        case FieldKind::Text: {
            const TextCodec* codec = field_detail::TextOf(*t->cppType);
            return codec ? json(codec->format(addr)) : json(nullptr);
        }
        case FieldKind::List: {
            json out = json::array();
            const FieldType* e = t->element();
            void* a = const_cast<void*>(addr);
            size_t n = t->size(addr);
            for (size_t i = 0; i < n; ++i) out.push_back(Write(e, t->at(a, i)));
            return out;
        }
        case FieldKind::Ref: {
            Object* o = t->getRef(addr);
            // Null stands both for an empty reference and for a writer with no formatRef set.
            return o && formatRef ? formatRef(o, t) : json(nullptr);
        }
        case FieldKind::Record:
            return WriteFields(t->record()->fields, const_cast<void*>(addr));
        case FieldKind::Event:
            return formatEvent ? formatEvent(addr, t) : json::array();
    }
    return nullptr;
}

json FieldWriter::WriteField(const FieldInfo& f, void* owner) const {
    if (f.address) return Write(f.type, f.address(owner));
    // A field without an address can only be read through its getter, so a temporary of the
    // field's type holds the value until Write is done with it.
    void* scratch = f.type->create();
    f.get(owner, scratch);
    json out = Write(f.type, scratch);
    f.type->destroy(scratch);
    return out;
}

json FieldWriter::WriteFields(const std::vector<FieldInfo>& fields, void* owner) const {
    json out = json::object();
    // If two fields share a name, the later one replaces the earlier.
    for (const FieldInfo& f : fields) out[f.name] = WriteField(f, owner);
    return out;
}
