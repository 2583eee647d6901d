#pragma once
// Every component type a scene may name declares, once, its fields and the methods a scene may bind
// to a control's event:
//
//   ComponentRegistry::Register<SignalManager>("SignalManager")
//       .Field("TrainSpeed", &SignalManager::TrainSpeed)
//       .Field("lamps", &SignalManager::lamps)          // std::vector<Ref<GameObject>>
//       .Method("Go", &SignalManager::Go)                // void()
//       .Method("SetLevel", &SignalManager::SetLevel);   // void(int | float | bool | std::string)
//   ComponentRegistry::Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal}, ...});
//
// The same table loads scenes, dumps objects and reports unknown keys. Field types: bool, int, float,
// double, std::string, Vector2, Vector3, Quaternion, Color, registered enums, registered text types,
// std::vector of any of these, Ref<GameObject>, Ref<Transform>, Ref<AnyComponent>, records (structs
// with `static void Fields(RecordRegistrar<S>& r)`, see RecordFwd.h) and Event<> / Event<A> binding lists.
// Registering a name again replaces its entry, so registration functions may run more than once.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/serialization/FieldType.h"

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // Address of the field inside its owner (the Component*, or the record); null for a property.
    std::function<void*(void* owner)> address;
    // Properties: read into / write from a value of the field's type.
    std::function<void(void* owner, void* out)> get;
    std::function<void(void* owner, const void* value)> set;
};

struct MethodInfo {
    std::string name;
    MethodArg::Kind param = MethodArg::None;
    std::function<void(Component* target, const MethodArg& arg)> call;
};

struct RecordType {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view n) const;
};

struct ComponentType {
    std::string name;
    const std::type_info* cppType = nullptr;
    // Adds a fresh instance to an object; empty for types a file cannot add (abstract, Transform).
    std::function<Component*(GameObject*)> add;
    // Whether a component is of this type (or derived from it).
    std::function<bool(const Component*)> is;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    // The first component of this type (or derived from it) on go, in component order; null if none.
    Component* FirstOn(const GameObject* go) const;
};

// Shared by components (Root = Component) and records (Root = the record type).
template <class Root, class Self>
class FieldBinder {
public:
    // A plain data member of the type or one of its bases.
    template <class C, class F>
    Self& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, typename Self::Type> || std::is_same_v<C, typename Self::Type>,
                      "the member must belong to the registered type or a base of it");
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTypeOf<F>();
        f.address = [member](void* owner) -> void* { return &(Cast<C>(owner)->*member); };
        Fields().push_back(std::move(f));
        return static_cast<Self&>(*this);
    }

    // A value read and written through accessors (a slider's value clamps; a text re-lays out).
    template <class C, class G, class S, class A>
    Self& Property(std::string name, G (C::*getter)() const, void (S::*setter)(A)) {
        using F = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<F, std::remove_cvref_t<A>>, "getter and setter must agree on the type");
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTypeOf<F>();
        f.get = [getter](void* owner, void* out) { *static_cast<F*>(out) = (Cast<C>(owner)->*getter)(); };
        f.set = [setter](void* owner, const void* v) { (Cast<S>(owner)->*setter)(*static_cast<const F*>(v)); };
        Fields().push_back(std::move(f));
        return static_cast<Self&>(*this);
    }

protected:
    template <class C>
    static C* Cast(void* owner) {
        return static_cast<C*>(static_cast<Root*>(owner));
    }
    std::vector<FieldInfo>& Fields() { return static_cast<Self*>(this)->FieldList(); }
};

template <class T>
class ComponentBuilder : public FieldBinder<Component, ComponentBuilder<T>> {
public:
    using Type = T;
    explicit ComponentBuilder(ComponentType& type) : type_(type) {}

    // Takes over the fields and methods a base type registered.
    template <class B>
    ComponentBuilder& Base();

    template <class C, class R>
    ComponentBuilder& Method(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.methods.push_back({std::move(name), MethodArg::None,
                                 [method](Component* c, const MethodArg&) { (static_cast<C*>(c)->*method)(); }});
        return *this;
    }
    template <class C, class R, class P>
    ComponentBuilder& Method(std::string name, R (C::*method)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        type_.methods.push_back({std::move(name), ArgKindOf<P>(), [method](Component* c, const MethodArg& a) {
                                     (static_cast<C*>(c)->*method)(ArgAs<P>(a));
                                 }});
        return *this;
    }

    // How a file adds this component (default: AddComponent<T>()).
    ComponentBuilder& Factory(std::function<Component*(GameObject*)> add) {
        type_.add = std::move(add);
        return *this;
    }

    std::vector<FieldInfo>& FieldList() { return type_.fields; }
    ComponentType& type() { return type_; }

private:
    ComponentType& type_;
};

template <class S>
class RecordRegistrar : public FieldBinder<S, RecordRegistrar<S>> {
public:
    using Type = S;
    explicit RecordRegistrar(RecordType& type) : type_(type) {}
    std::vector<FieldInfo>& FieldList() { return type_.fields; }

private:
    RecordType& type_;
};

class ComponentRegistry {
public:
    template <class T>
    static ComponentBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& t = Add(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.add = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
        t.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        return ComponentBuilder<T>(t);
    }

    template <class E>
    static void Enum(std::initializer_list<std::pair<const char*, E>> names) {
        Enum<E>("enum", names);
    }
    template <class E>
    static void Enum(std::string typeName, std::initializer_list<std::pair<const char*, E>> names) {
        static_assert(std::is_enum_v<E>);
        EnumNames n{std::move(typeName), {}};
        for (const auto& [k, v] : names) n.values.emplace_back(k, static_cast<int64_t>(v));
        SetEnum(typeid(E), std::move(n));
    }

    // A type written in files as a string, e.g. an audio clip by name.
    template <class T>
    static void TextType(std::string typeName, std::function<bool(const std::string&, T&)> parse,
                         std::function<std::string(const T&)> format) {
        TextCodec c;
        c.typeName = std::move(typeName);
        c.parse = [parse](const std::string& s, void* v) { return parse(s, *static_cast<T*>(v)); };
        c.format = [format](const void* v) { return format(*static_cast<const T*>(v)); };
        SetText(typeid(T), std::move(c));
    }

    static const ComponentType* Find(std::string_view name);
    // The registered type of exactly this component's class, or null.
    static const ComponentType* TypeOf(const Component* c);
    static const ComponentType* TypeOf(const std::type_info& t);
    template <class T>
    static const ComponentType* Of() {
        return TypeOf(typeid(T));
    }
    static std::vector<const ComponentType*> Types();

    // Internals used by the templates above.
    static ComponentType& Add(std::string name, const std::type_info& t);
    static void SetEnum(const std::type_info& t, EnumNames names);
    static void SetText(const std::type_info& t, TextCodec codec);
    static RecordType& RecordSlot(const std::type_info& t, bool& fresh);
};

template <class T>
template <class B>
ComponentBuilder<T>& ComponentBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    if (const ComponentType* base = ComponentRegistry::Of<B>()) {
        for (const FieldInfo& f : base->fields) type_.fields.push_back(f);
        for (const MethodInfo& m : base->methods) type_.methods.push_back(m);
    }
    return *this;
}

template <class S>
const RecordType* RecordTypeOf() {
    static const RecordType* type = [] {
        bool fresh = false;
        RecordType& r = ComponentRegistry::RecordSlot(typeid(S), fresh);
        if (fresh) {
            RecordRegistrar<S> reg(r);
            S::Fields(reg);
        }
        return &r;
    }();
    return type;
}
