/*
 * Turns JSON values into C++ field values by switching on the descriptor's kind and recursing into
 * lists and records. ReadFields checks the keys of an object, then hands each field that is
 * present to ReadField, which reads into the member itself or goes through a scratch value and the
 * setter. References and event bindings are only checked for shape and queued in links_ with the
 * file, scope and owner last given to At, so At has to be called before reading. A mismatch throws
 * LoadError with the JSON pointer of the value, and fields stored before it keep their new values.
 */
#include "engine/serialization/FieldReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/serialization/JsonPointer.h"
#include "engine/serialization/LoadError.h"

using nlohmann::json;

namespace {
// Needs at least count * 2 characters, since the length is not checked here. A bad digit returns
// false with the earlier channels already written.
bool ParseHex(std::string_view s, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[static_cast<size_t>(i * 2 + k)];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            // For "80" this gives 8, then 8 * 16 + 0 = 128, which is stored as 128 / 255, about
            // 0.502.
            v = v * 16 + d;
        }
        out[i] = static_cast<float>(v) / 255.0f;
    }
    return true;
}

bool ReadNumbers(const json& v, float* out, size_t n) {
    // The size is tested before out is touched, so callers can try one length and then another on
    // the same buffer. After a bad element, though, out is partly overwritten.
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        bool ok = false;
        out[i] = FieldReader::ReadFloat(v[i], ok);
        if (!ok) return false;
    }
    return true;
}

// The first element of an array of numbers that is not one, or -1.
int BadNumber(const json& v) {
    // A value that is no array also gives -1, which makes Expect report the value as a whole.
    if (!v.is_array()) return -1;
    for (size_t i = 0; i < v.size(); ++i) {
        bool ok = false;
        FieldReader::ReadFloat(v[i], ok);
        if (!ok) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

void FieldReader::Fail(const std::string& pointer, const std::string& message) const {
    throw LoadError(file_, pointer, message);
}

std::string FieldReader::Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return v.dump();
        case json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            // The cut is made in bytes and can split a UTF-8 character. The replace handler below
            // then writes a substitute character, where the default handler would throw in the
            // middle of building an error message.
            json shown = s.size() > 40 ? s.substr(0, 40) + "..." : s;
            return shown.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        case json::value_t::array:
            return "an array of " + std::to_string(v.size());
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Does not return when ok is false, so the code after a call can convert the value without testing
// its type again.
void FieldReader::Expect(bool ok, const json& v, const std::string& pointer, const std::string& what) const {
    if (ok) return;
    // Points at the faulty element where it can: [1, "a", 3] read as "[x, y, z]" is reported at
    // index 1. An array of good numbers with the wrong length finds no bad element and is reported
    // whole, as are colours and rotations, whose descriptions do not start with a bracket.
    if (int bad = BadNumber(v); bad >= 0 && what.starts_with("["))
        Fail(JsonPointer::Append(pointer, static_cast<size_t>(bad)),
             "expected a number (float range) in " + what + ", got " + Describe(v[static_cast<size_t>(bad)]));
    Fail(pointer, "expected " + what + ", got " + Describe(v));
}

// Sets ok on each path, so its value on entry does not matter. A returned 0 means nothing until ok
// has been checked.
float FieldReader::ReadFloat(const json& v, bool& ok) {
    ok = true;
    if (v.is_number()) {
        double d = v.get<double>();
        // A finite double such as 1e39 does not fit in a float, and converting it would be
        // undefined behaviour, so it is refused first.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
            ok = false;
            return 0;
        }
        return static_cast<float>(d);
    }
    // JSON has no NaN or infinities; the writer spells them out.
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    ok = false;
    return 0;
}

// addr must point to a live object of exactly the type that t describes, because each case casts
// it without a check.
void FieldReader::Read(const json& v, const FieldType* t, void* addr, const std::string& pointer) {
    switch (t->kind) {
        case FieldKind::Bool:
            Expect(v.is_boolean(), v, pointer, "true or false");
            *static_cast<bool*>(addr) = v.get<bool>();
            return;
        case FieldKind::Int: {
            bool ok = false;
            int64_t i = 0;
            if (v.is_number_integer()) {
                // is_number_integer is also true for unsigned values. Those are compared as
                // uint64_t, so that a number above the int64_t range cannot turn negative and slip
                // through the check.
                if (v.is_number_unsigned()) {
                    uint64_t u = v.get<uint64_t>();
                    ok = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
                    i = static_cast<int64_t>(u);
                } else {
                    i = v.get<int64_t>();
                    ok = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
                }
            } else if (v.is_number_float()) {
                double d = v.get<double>();
                // Whole numbers written as floats are accepted: 3.0 reads as 3, while 3.5 is
                // refused. The range is tested before the cast, which would be undefined for a
                // value that does not fit.
                ok = std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
                     d <= std::numeric_limits<int32_t>::max();
                i = ok ? static_cast<int64_t>(d) : 0;
            }
            Expect(ok, v, pointer, "a 32-bit integer");
            *static_cast<int*>(addr) = static_cast<int>(i);
            return;
        }
        case FieldKind::Float: {
            bool ok = false;
            float f = ReadFloat(v, ok);
            Expect(ok, v, pointer, "a number (float range)");
            *static_cast<float*>(addr) = f;
            return;
        }
        case FieldKind::Double: {
            bool ok = v.is_number();
            // Only the spelled-out NaN and infinities take this path. Real numbers are read below
            // as doubles and keep their full precision.
            if (!ok) {
                float f = ReadFloat(v, ok);
                Expect(ok, v, pointer, "a number");
                *static_cast<double*>(addr) = f;
                return;
            }
            *static_cast<double*>(addr) = v.get<double>();
            return;
        }
        case FieldKind::String:
            Expect(v.is_string(), v, pointer, "a string");
            *static_cast<std::string*>(addr) = v.get<std::string>();
            return;
        case FieldKind::Vector2: {
            float n[2];
            Expect(ReadNumbers(v, n, 2), v, pointer, "[x, y]");
            *static_cast<Vector2*>(addr) = {n[0], n[1]};
            return;
        }
        case FieldKind::Vector3: {
            float n[3];
            Expect(ReadNumbers(v, n, 3), v, pointer, "[x, y, z]");
            *static_cast<Vector3*>(addr) = {n[0], n[1], n[2]};
            return;
        }
        case FieldKind::Quaternion: {
            float n[4];
            // The array length chooses the form: three numbers are Euler degrees, four go
            // unchanged to the constructor.
            if (ReadNumbers(v, n, 3)) {
                *static_cast<Quaternion*>(addr) = Quaternion::Euler(n[0], n[1], n[2]);
                return;
            }
            // Exact copies (Instantiate) carry the quaternion itself.
            Expect(ReadNumbers(v, n, 4), v, pointer, "Euler angles in degrees [x, y, z]");
            *static_cast<Quaternion*>(addr) = Quaternion(n[0], n[1], n[2], n[3]);
            return;
        }
        case FieldKind::Color: {
            // Alpha starts at 1 and is only replaced by a fourth number or a fourth hex pair, so
            // "#FF8000" becomes 1, 0.502, 0, 1.
            float n[4] = {0, 0, 0, 1};
            bool ok = ReadNumbers(v, n, 3) || ReadNumbers(v, n, 4);
            if (!ok && v.is_string()) {
                const auto& s = v.get_ref<const std::string&>();
                // The sizes include the '#': 7 means three channels and 9 means four. This test
                // also guarantees ParseHex the characters it reads without checking.
                if ((s.size() == 7 || s.size() == 9) && s[0] == '#')
                    ok = ParseHex(std::string_view(s).substr(1), n, s.size() == 9 ? 4 : 3);
            }
            Expect(ok, v, pointer, "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
            *static_cast<Color*>(addr) = Color(n[0], n[1], n[2], n[3]);
            return;
        }
        case FieldKind::Enum: {
            // The names are looked up while reading, so an enum has to be registered before the
            // first file that uses it is read, not before its descriptor is built.
            const EnumNames* names = field_detail::EnumOf(*t->cppType);
            if (!names) Fail(pointer, "this enum has no registered names");
            std::string list;
            for (const auto& [name, value] : names->values) {
                // The match is exact, including case. A value that is not a string matches nothing
                // and ends in the error below, by which time list holds all the names.
                if (v.is_string() && v.get_ref<const std::string&>() == name) {
                    t->setEnum(addr, value);
                    return;
                }
                list += (list.empty() ? "" : ", ") + name;
            }
            Fail(pointer, "expected one of " + names->typeName + " " + list + ", got " +
                              (v.is_string() ? "\"" + v.get<std::string>() + "\"" : Describe(v)));
        }
        case FieldKind::Text: {
            const TextCodec* codec = field_detail::TextOf(*t->cppType);
            if (!codec) Fail(pointer, "this field's type has no text form registered");
            Expect(v.is_string(), v, pointer, "a " + codec->typeName + " name");
            // The codec writes straight into addr and returns false for a name it does not know.
            if (!codec->parse(v.get<std::string>(), addr))
                Fail(pointer, "unknown " + codec->typeName + " \"" + v.get<std::string>() + "\"");
            return;
        }
        case FieldKind::List: {
            Expect(v.is_array(), v, pointer, "an array");
            const FieldType* e = t->element();
            // The list is sized once, before any element address is taken, because queued
            // references and events keep those addresses. Resizing the vector again before the
            // links are resolved would leave them dangling. Elements that already exist are kept,
            // so a record element whose JSON omits a field keeps that field's old value.
            t->resize(addr, v.size());
            for (size_t i = 0; i < v.size(); ++i) Read(v[i], e, t->at(addr, i), JsonPointer::Append(pointer, i));
            return;
        }
        case FieldKind::Ref: {
            // null needs no lookup, so the reference is cleared at once, even in a scratch value.
            if (v.is_null()) {
                t->setRef(addr, nullptr);
                return;
            }
            Expect(
                v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>()[0] == '#',
                v, pointer, "a reference \"#path/to/object\" or \"#path:Type\"");
            // The scratch value is destroyed when ReadField returns, so an address queued from
            // inside it would point to freed memory.
            if (inScratch_) Fail(pointer, "references are not supported inside this field");
            // The target may not have been created yet. The callback stores it later and passes on
            // setRef's result, false meaning that the object has the wrong type, so addr must stay
            // valid until then.
            links_.refs.push_back({v.get<std::string>(), file_, pointer, scope_, t,
                                   [t, addr](Object* o) { return t->setRef(addr, o); }, owner_});
            return;
        }
        case FieldKind::Record: {
            const RecordType* r = t->record();
            ReadFields(v, r->fields, addr, "record", pointer);
            return;
        }
        case FieldKind::Event:
            ReadEvent(v, t, addr, pointer);
            return;
    }
}

// Queues one PendingBinding for each array element and adds no listener itself. An element is
// queued only after all its keys have passed, but those before a bad one are already in links_
// when the error is thrown.
void FieldReader::ReadEvent(const json& v, const FieldType* t, void* addr, const std::string& pointer) {
    Expect(v.is_array(), v, pointer, "a list of bindings [{\"target\": \"#path:Type\", \"method\": \"Name\"}]");
    if (inScratch_) Fail(pointer, "event bindings are not supported inside this field");
    for (size_t i = 0; i < v.size(); ++i) {
        const json& e = v[i];
        std::string p = JsonPointer::Append(pointer, i);
        Expect(e.is_object(), e, p, "a binding {\"target\": \"#path:Type\", \"method\": \"Name\"}");
        PendingBinding b;
        b.file = file_;
        b.pointer = p;
        b.scope = scope_;
        b.event = addr;
        b.eventType = t;
        b.owner = owner_;
        for (const auto& [key, value] : e.items()) {
            std::string kp = JsonPointer::Append(p, key);
            if (key == "target") {
                Expect(value.is_string() && !value.get_ref<const std::string&>().empty() &&
                           value.get_ref<const std::string&>()[0] == '#',
                       value, kp, "a reference \"#path/to/object:Type\"");
                b.target = value.get<std::string>();
            } else if (key == "method") {
                Expect(value.is_string(), value, kp, "a method name");
                b.method = value.get<std::string>();
            } else if (key == "arg") {
                // Kept apart from the value, so that an arg of false, 0 or "" still counts as
                // given.
                b.hasArg = true;
                if (value.is_boolean())
                    b.arg = MethodArg::From(value.get<bool>());
                else if (value.is_number_integer() && !value.is_number_unsigned()) {
                    int64_t n = value.get<int64_t>();
                    Expect(n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max(), value,
                           kp, "a 32-bit integer");
                    b.arg = MethodArg::From(static_cast<int>(n));
                } else if (value.is_number()) {
                    bool ok = false;
                    b.arg = MethodArg::From(ReadFloat(value, ok));
                    Expect(ok, value, kp, "a number in float range");
                } else if (value.is_string())
                    b.arg = MethodArg::From(value.get<std::string>());
                else
                    Expect(false, value, kp, "a bool, number or string argument");
            } else {
                Fail(kp, "unknown key \"" + key + "\" in a binding (expected target, method, arg)");
            }
        }
        // Keys may come in any order, so what is missing is known only after the loop. An empty
        // method name counts as missing too.
        if (b.target.empty()) Fail(p, "binding without \"target\"");
        if (b.method.empty()) Fail(p, "binding without \"method\"");
        links_.bindings.push_back(std::move(b));
    }
}

// Fields with an address are read in place. The rest are properties, reached only through get and
// set.
void FieldReader::ReadField(const json& v, const FieldInfo& f, void* owner, const std::string& pointer) {
    if (f.address) {
        Read(v, f.type, f.address(owner), pointer);
        return;
    }
    // A property: read into a scratch value, then hand it to the setter.
    void* scratch = f.type->create();
    // Frees the scratch value on each way out: the normal end, the early return for references and
    // an exception.
    struct Free {
        const FieldType* t;
        void* p;
        ~Free() { t->destroy(p); }
    } guard{f.type, scratch};
    // A reference property cannot wait in the scratch value, so the callback makes its own
    // temporary once the target is known. The setter is not called if the object has the wrong
    // type.
    if (f.type->kind == FieldKind::Ref && !v.is_null()) {
        Expect(v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>()[0] == '#',
               v, pointer, "a reference \"#path/to/object\" or \"#path:Type\"");
        // The callback keeps pointers to the field description and the owner, so both must stay
        // where they are until the links are resolved.
        const FieldInfo* fi = &f;
        links_.refs.push_back({v.get<std::string>(), file_, pointer, scope_, f.type,
                               [fi, owner](Object* o) {
                                   void* tmp = fi->type->create();
                                   bool ok = fi->type->setRef(tmp, o);
                                   if (ok) fi->set(owner, tmp);
                                   fi->type->destroy(tmp);
                                   return ok;
                               },
                               owner_});
        return;
    }
    // Starting from the current value lets a record property list only some of its fields and keep
    // the others.
    f.get(owner, scratch);
    // A record in scratch can contain a property of its own. Restoring the old flag, not false,
    // keeps the rest of the outer record marked as scratch.
    bool was = inScratch_;
    inScratch_ = true;
    try {
        Read(v, f.type, scratch, pointer);
    } catch (...) {
        // Restored on failure as well, or a caught error would leave the reader refusing
        // references in later fields.
        inScratch_ = was;
        throw;
    }
    inScratch_ = was;
    // Reached only when the whole value was read, so a bad value never gets to the setter.
    f.set(owner, scratch);
}

void FieldReader::ReadFields(const json& obj, const std::vector<FieldInfo>& fields, void* owner,
                             const std::string& typeName, const std::string& pointer) {
    Expect(obj.is_object(), obj, pointer, "an object of fields");
    // All keys are checked before any field is stored, so a misspelled name leaves this owner
    // unchanged.
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (const FieldInfo& fi : fields) known = known || fi.name == key;
        if (!known) Fail(JsonPointer::Append(pointer, key), "unknown field \"" + key + "\" of " + typeName);
    }
    // In declaration order, so a registered type can rely on it (a slider's range before its value).
    for (const FieldInfo& fi : fields) {
        // A field that the file does not mention is skipped and keeps the value it already has.
        auto it = obj.find(fi.name);
        if (it != obj.end()) ReadField(*it, fi, owner, JsonPointer::Append(pointer, fi.name));
    }
}
