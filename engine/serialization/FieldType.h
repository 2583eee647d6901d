/*
 * Chooses a descriptor for a C++ type at compile time and fills in the hooks that its kind needs.
 * FieldTypeOf tests for plain types, enums, vectors, references, events and structs with Fields,
 * in that order, and treats whatever is left as text. Each descriptor is a static built on first
 * use, so pointers to it can be kept. The hooks cast a void pointer back to the type they were
 * made for, so a descriptor and an address have to travel as a pair. MethodArg does the same job
 * for event arguments, carrying them from a typed event to a listener that knows only their kind.
 */
#pragma once
// How the scene files see one C++ field type. FieldTypeOf<T>() gives a static descriptor that the
// loader and the dumper walk through type-erased hooks, so the registry header stays free of JSON.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Builtin indexes its table with the values from Bool to Color, so a new kind belongs after them
// unless that table changes too.
enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Quaternion,  // Euler degrees [x, y, z] in files
    Color,       // [r, g, b], [r, g, b, a] or "#RRGGBB[AA]"
    Enum,        // by registered name
    Text,        // any type with a registered text form (clips and sprites by name)
    List,        // std::vector<X>
    Ref,         // Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>: "#path/to/object[:Type]"
    Record,      // a struct with static void Fields(RecordRegistrar<S>&)
    Event,       // Event<> / Event<A>: a list of method bindings
};

// The one argument a bound method takes, or the argument an event passes on.
struct MethodArg {
    enum Kind : uint8_t { None, Bool, Int, Float, String };
    Kind kind = None;
    // Holds bool, int and float arguments alike. A double represents each 32-bit int and each
    // float exactly.
    double number = 0;
    std::string text;

    static MethodArg From(bool v) { return {Bool, v ? 1.0 : 0.0, {}}; }
    static MethodArg From(int v) { return {Int, static_cast<double>(v), {}}; }
    static MethodArg From(float v) { return {Float, static_cast<double>(v), {}}; }
    static MethodArg From(double v) { return {Float, v, {}}; }
    // number stays 0, so AsInt and AsFloat give 0 for a string, whatever its text says.
    static MethodArg From(std::string v) { return {String, 0, std::move(v)}; }
    // Any text that is not empty counts as true, even "false".
    bool AsBool() const { return kind == String ? !text.empty() : number != 0; }
    int AsInt() const { return Mathf::RoundToInt(static_cast<float>(number)); }
    float AsFloat() const { return static_cast<float>(number); }
    const std::string& AsString() const { return text; }
    static const char* KindName(Kind k);
};

// References and const are stripped first, so a const std::string& parameter qualifies. Other
// types do not, even close ones such as long or const char*.
template <class P>
constexpr bool IsBindableArg =
    std::is_same_v<std::remove_cvref_t<P>, bool> || std::is_same_v<std::remove_cvref_t<P>, int> ||
    std::is_same_v<std::remove_cvref_t<P>, float> || std::is_same_v<std::remove_cvref_t<P>, double> ||
    std::is_same_v<std::remove_cvref_t<P>, std::string>;

// double shares the Float kind. An unsupported type stops compilation, so generic code has to test
// IsBindableArg first, as EventTraits does.
template <class P>
constexpr MethodArg::Kind ArgKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>)
        return MethodArg::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return MethodArg::Int;
    else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
        return MethodArg::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return MethodArg::String;
    else
        static_assert(sizeof(D) == 0, "bindable methods take no argument or one bool, int, float or string");
}

// Converts to the parameter's type whatever kind the argument has: a string parameter given the
// number 3 receives empty text. The result is a value, so it does not depend on how long the
// argument lives.
template <class P>
std::remove_cvref_t<P> ArgAs(const MethodArg& a) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>)
        return a.AsBool();
    else if constexpr (std::is_same_v<D, int>)
        return a.AsInt();
    else if constexpr (std::is_same_v<D, float>)
        return a.AsFloat();
    else if constexpr (std::is_same_v<D, double>)
        return a.number;
    else
        return a.text;
}

struct FieldType;
struct RecordType;

// Names of an enum's values, registered once with ComponentRegistry::Enum<E>.
struct EnumNames {
    std::string typeName;
    // Reading compares names in this order and lists them in the same order in its error message.
    std::vector<std::pair<std::string, int64_t>> values;
};

// A type written as a string (an audio clip or sprite by name), registered with ComponentRegistry::TextType<T>.
struct TextCodec {
    std::string typeName;
    // Receives the address of an existing value of the registered type and returns false when the
    // text names nothing known.
    std::function<bool(const std::string& text, void* value)> parse;
    std::function<std::string(const void* value)> format;
};

enum class RefKind : uint8_t { GameObject, Transform, Component };

// Only the hooks for the descriptor's own kind are set and the others stay null, so check kind
// before calling one.
struct FieldType {
    FieldKind kind;
    std::string name;  // for messages: "float", "list of Ref<GameObject>"
    // The key under which EnumOf and TextOf find what was registered for the type.
    const std::type_info* cppType = nullptr;
    // Scratch storage for properties (values set through a setter).
    void* (*create)() = nullptr;
    // Takes only pointers that came from create of the same descriptor.
    void (*destroy)(void*) = nullptr;

    // Enum
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
    // List
    const FieldType* (*element)() = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    // The address is valid until the list is next resized.
    void* (*at)(void*, size_t) = nullptr;
    // Ref
    RefKind refKind = RefKind::GameObject;
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;  // false when the object is not of the referenced type
    Object* (*pick)(GameObject*) = nullptr;    // the referenced thing on an object: itself, its transform, a T
    // Record
    const RecordType* (*record)() = nullptr;
    // Event
    MethodArg::Kind eventArg = MethodArg::None;
    uint32_t (*addListener)(void* event, std::function<void(const MethodArg&)> fn, const Object* owner) = nullptr;
    size_t (*listenerCount)(const void*) = nullptr;
};

template <class S>
class RecordRegistrar;

namespace field_detail {
const FieldType* Builtin(FieldKind kind);
const EnumNames* EnumOf(const std::type_info& t);
const TextCodec* TextOf(const std::type_info& t);
std::string TypeName(const std::type_info& t);  // demangled, without namespaces of anonymous scopes

// The parentheses value-initialise, so a scratch bool starts as false and a scratch number as 0.
template <class T>
void* Create() {
    return new T();
}
template <class T>
void Destroy(void* p) {
    delete static_cast<T*>(p);
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

// A struct whose Fields is missing, private or takes another parameter causes no compile error
// here. It falls through to Text in FieldTypeOf, and reading it fails unless a text form is
// registered.
template <class S>
concept HasFields = requires(RecordRegistrar<S>& r) {
    S::Fields(r);
};
}  // namespace field_detail

template <class T>
const FieldType* FieldTypeOf();

namespace field_detail {
// Taking the address of Create<T> requires T to have a default constructor.
template <class T>
FieldType MakeCommon(FieldKind kind, std::string name) {
    FieldType f{kind, std::move(name)};
    f.cppType = &typeid(T);
    f.create = &Create<T>;
    f.destroy = &Destroy<T>;
    return f;
}

template <class E>
const FieldType* EnumType() {
    static const FieldType type = [] {
        FieldType f = MakeCommon<E>(FieldKind::Enum, "enum");
        // Values pass through int64_t, so the reader can handle any enum without knowing its
        // underlying type.
        f.getEnum = [](const void* p) { return static_cast<int64_t>(*static_cast<const E*>(p)); };
        f.setEnum = [](void* p, int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); };
        return f;
    }();
    return &type;
}

template <class V>
const FieldType* ListType() {
    using X = typename IsVector<V>::Element;
    static const FieldType type = [] {
        FieldType f = MakeCommon<V>(FieldKind::List, "list");
        // A function, not a pointer, so the element's descriptor is not built while this one is
        // being initialised. That lets a struct hold a list of its own type.
        f.element = [] { return FieldTypeOf<X>(); };
        f.size = [](const void* p) { return static_cast<const V*>(p)->size(); };
        f.resize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
        // Needs real elements in memory. std::vector<bool> returns a proxy whose address cannot be
        // taken this way, so it cannot be a field type.
        f.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
        return f;
    }();
    return &type;
}

template <class R>
const FieldType* RefType() {
    using T = typename IsRef<R>::Target;
    static const FieldType type = [] {
        RefKind k = std::is_same_v<T, GameObject>  ? RefKind::GameObject
                    : std::is_same_v<T, Transform> ? RefKind::Transform
                                                   : RefKind::Component;
        FieldType f = MakeCommon<R>(FieldKind::Ref, "Ref<" + TypeName(typeid(T)) + ">");
        f.refKind = k;
        f.getRef = [](const void* p) -> Object* { return static_cast<const R*>(p)->get(); };
        f.setRef = [](void* p, Object* o) {
            // The type is checked at run time. An object of another type returns false and leaves
            // the old reference in place, while null is accepted and clears it.
            T* t = o ? dynamic_cast<T*>(o) : nullptr;
            if (o && !t) return false;
            *static_cast<R*>(p) = R(t);
            return true;
        };
        // go must not be null, since two of the three branches read through it.
        f.pick = [](GameObject* go) -> Object* {
            if constexpr (std::is_same_v<T, GameObject>)
                return go;
            else if constexpr (std::is_same_v<T, Transform>)
                return go->transform;
            else
                return go->GetComponent<T>();
        };
        return f;
    }();
    return &type;
}

// Left without a body on purpose of the two specialisations below: IsEvent accepts any number of
// arguments, but an event with two or more fails to compile here.
template <class E, class... A>
struct EventTraits;
template <>
struct EventTraits<Event<>> {
    static constexpr MethodArg::Kind kArg = MethodArg::None;
    static uint32_t Add(void* e, std::function<void(const MethodArg&)> fn, const Object* owner) {
        // The listener owns fn and passes it an argument of kind None.
        return static_cast<Event<>*>(e)->AddListener([fn = std::move(fn)] { fn(MethodArg{}); }, owner);
    }
};
// Events whose argument a method cannot take (a Vector2, a struct) still bind methods without one.
template <class A>
struct EventTraits<Event<A>> {
    // The lambda is there for if constexpr, which discards the branch not taken. In a plain
    // conditional expression ArgKindOf would still be instantiated and its static_assert would
    // fire.
    static constexpr MethodArg::Kind kArg = [] {
        if constexpr (IsBindableArg<A>)
            return ArgKindOf<A>();
        else
            return MethodArg::None;
    }();
    static uint32_t Add(void* e, std::function<void(const MethodArg&)> fn, const Object* owner) {
        return static_cast<Event<A>*>(e)->AddListener(
            [fn = std::move(fn)](A a) {
                // The value is copied to its bare type, which selects the matching From overload:
                // an Event<float> raised with 0.5 arrives as kind Float with number 0.5.
                if constexpr (IsBindableArg<A>)
                    fn(MethodArg::From(std::remove_cvref_t<A>(a)));
                else {
                    (void)a;
                    fn(MethodArg{});
                }
            },
            owner);
    }
};

template <class E>
const FieldType* EventType() {
    static const FieldType type = [] {
        // Built without MakeCommon, so create and destroy stay null. An event must therefore be a
        // field with an address, because ReadField calls create for a property.
        FieldType f{FieldKind::Event, "event binding list"};
        f.cppType = &typeid(E);
        f.eventArg = EventTraits<E>::kArg;
        f.addListener = &EventTraits<E>::Add;
        f.listenerCount = [](const void* p) { return static_cast<const E*>(p)->GetListenerCount(); };
        return f;
    }();
    return &type;
}

template <class T>
const FieldType* TextType() {
    // Needs no hooks of its own, as the codec is looked up through cppType when a value is read.
    static const FieldType type = MakeCommon<T>(FieldKind::Text, "text value");
    return &type;
}
}  // namespace field_detail

template <class S>
const RecordType* RecordTypeOf();

template <class T>
const FieldType* FieldTypeOf() {
    using namespace field_detail;
    // Exact types are tested first and Text catches the rest. A field of type unsigned or int64_t
    // therefore compiles, but reading it fails unless a text form is registered for that type.
    if constexpr (std::is_same_v<T, bool>)
        return Builtin(FieldKind::Bool);
    else if constexpr (std::is_same_v<T, int>)
        return Builtin(FieldKind::Int);
    else if constexpr (std::is_same_v<T, float>)
        return Builtin(FieldKind::Float);
    else if constexpr (std::is_same_v<T, double>)
        return Builtin(FieldKind::Double);
    else if constexpr (std::is_same_v<T, std::string>)
        return Builtin(FieldKind::String);
    else if constexpr (std::is_same_v<T, Vector2>)
        return Builtin(FieldKind::Vector2);
    else if constexpr (std::is_same_v<T, Vector3>)
        return Builtin(FieldKind::Vector3);
    else if constexpr (std::is_same_v<T, Quaternion>)
        return Builtin(FieldKind::Quaternion);
    else if constexpr (std::is_same_v<T, Color>)
        return Builtin(FieldKind::Color);
    else if constexpr (std::is_enum_v<T>)
        return EnumType<T>();
    else if constexpr (IsVector<T>::value)
        return ListType<T>();
    else if constexpr (IsRef<T>::value)
        return RefType<T>();
    else if constexpr (IsEvent<T>::value)
        return EventType<T>();
    else if constexpr (HasFields<T>) {
        static const FieldType type = [] {
            FieldType f = MakeCommon<T>(FieldKind::Record, "record");
            // Fetched on demand, so the struct's field list is not built until a value is read or
            // written.
            f.record = [] { return RecordTypeOf<T>(); };
            return f;
        }();
        return &type;
    } else
        return TextType<T>();
}
