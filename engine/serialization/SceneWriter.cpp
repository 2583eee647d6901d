/*
 * Turns live objects back into JSON, either as nested entries in the scene format or as a flat
 * listing of given objects. Both forms share a FieldWriter whose callbacks spell references and
 * event bindings as paths or as id handles. Event bindings are looked up by the component being
 * written, so the loops over components keep a "current" pointer up to date for those callbacks.
 */
#include "engine/serialization/SceneWriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/EventBindings.h"
#include "engine/serialization/FieldWriter.h"

using nlohmann::json;

namespace {
std::string ClassName(const Component* c) { return field_detail::TypeName(typeid(*c)); }

json Vec(Vector3 v) {
    return json::array({FieldWriter::Number(v.x), FieldWriter::Number(v.y), FieldWriter::Number(v.z)});
}

// A writer whose references and bindings are spelled as paths or as handles.
FieldWriter MakeWriter(bool handles, const Component** current) {
    // current points at the caller's variable and is read when an event is written, not when the
    // writer is made. That variable must therefore outlive the writer and be set before the fields
    // of each component are written.
    FieldWriter w;
    w.exactRotations = handles;
    w.formatRef = [handles](Object* o, const FieldType*) -> json {
        return handles ? SceneWriter::HandleText(o) : SceneWriter::RefText(o);
    };
    w.formatEvent = [handles, current](const void* event, const FieldType*) -> json {
        json list = json::array();
        // Without a current component there is no id to look bindings up by, so the list stays
        // empty.
        if (!*current) return list;
        for (const BindingRecord& b : EventBindings::For((*current)->id(), event)) {
            Object* target = Object::Resolve(b.target);
            // Bindings whose target no longer exists are dropped from the output.
            if (!target) continue;
            json e = {{"target", handles ? SceneWriter::HandleText(target) : SceneWriter::RefText(target)},
                      {"method", b.method}};
            if (b.hasArg) {
                switch (b.arg.kind) {
                    case MethodArg::Bool:
                        e["arg"] = b.arg.AsBool();
                        break;
                    case MethodArg::Int:
                        e["arg"] = b.arg.AsInt();
                        break;
                    case MethodArg::Float:
                        e["arg"] = FieldWriter::Number(b.arg.AsFloat());
                        break;
                    case MethodArg::String:
                        e["arg"] = b.arg.text;
                        break;
                    default:
                        break;
                }
            }
            list.push_back(std::move(e));
        }
        return list;
    };
    return w;
}
}  // namespace

// An object or its Transform gives "#hud/score"; another component adds its type, as in
// "#train:TrainManager". Null gives an empty string, since each cast of it fails.
std::string SceneWriter::RefText(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return "#" + go->path();
    if (auto* t = dynamic_cast<Transform*>(target)) return "#" + t->gameObject->path();
    if (auto* c = dynamic_cast<Component*>(target)) {
        const ComponentType* ct = ComponentRegistry::TypeOf(c);
        return "#" + c->gameObject->path() + ":" + (ct ? ct->name : ClassName(c));
    }
    return "";
}

// A Transform is named by its object's handle, because ObjectEntry gives the transform no "@id" of
// its own. Index 12 with generation 3 gives "#@12.3".
std::string SceneWriter::HandleText(Object* target) {
    if (auto* t = dynamic_cast<Transform*>(target)) target = t->gameObject;
    return "#@" + std::to_string(target->id().index) + "." + std::to_string(target->id().generation);
}

json SceneWriter::ObjectEntry(GameObject* go, bool handles) {
    const Component* current = nullptr;
    FieldWriter w = MakeWriter(handles, &current);
    json e = json::object();
    e["name"] = go->name;
    // Cuts off the leading "#@", so "#@12.3" is stored as "12.3".
    if (handles) e["@id"] = HandleText(go).substr(2);
    e["tag"] = go->tag();
    e["layer"] = go->layer;
    e["active"] = go->activeSelf();
    Transform* t = go->transform;
    json tr = {{"position", Vec(t->localPosition)}, {"scale", Vec(t->localScale)}};
    // Goes through the writer, unlike position and scale, so that exactRotations takes effect for
    // handle output.
    tr["rotation"] = w.Write(FieldTypeOf<Quaternion>(), &t->localRotation);
    e["transform"] = std::move(tr);
    json comps = json::array();
    for (const auto& c : go->components()) {
        // The transform is already written under its own key above.
        if (c.get() == t) continue;
        const ComponentType* ct = ComponentRegistry::TypeOf(c.get());
        if (!ct) {
            Debug::LogWarning("\"" + go->path() + "\": " + ClassName(c.get()) +
                              " is not registered and is left out of the copy");
            continue;
        }
        // Must come before WriteFields, which may call the event callback that reads it.
        current = c.get();
        json ce = {{"type", ct->name}, {"enabled", c->enabled()}};
        if (handles) ce["@id"] = HandleText(c.get()).substr(2);
        ce["fields"] = w.WriteFields(ct->fields, static_cast<void*>(c.get()));
        comps.push_back(std::move(ce));
    }
    e["components"] = std::move(comps);
    json kids = json::array();
    // Children already being destroyed are left out, along with everything below them.
    for (Transform* child : t->children())
        if (!child->gameObject->isDestroying()) kids.push_back(ObjectEntry(child->gameObject, handles));
    e["children"] = std::move(kids);
    return e;
}

// Lists just the objects given, without their children, and with world position and rotation where
// ObjectEntry writes local ones. References are spelled as paths.
json SceneWriter::Dump(const std::vector<GameObject*>& objects) {
    const Component* current = nullptr;
    FieldWriter w = MakeWriter(false, &current);
    json out = json::array();
    for (GameObject* go : objects) {
        json e = {{"path", go->path()},
                  {"active", go->activeInHierarchy()},
                  {"activeSelf", go->activeSelf()},
                  {"tag", go->tag()},
                  {"layer", go->layer},
                  {"position", Vec(go->transform->position())},
                  {"rotation", Vec(go->transform->eulerAngles())}};
        json comps = json::array();
        for (const auto& c : go->components()) {
            if (c.get() == go->transform) continue;
            const ComponentType* ct = ComponentRegistry::TypeOf(c.get());
            current = c.get();
            json ce = {{"type", ct ? ct->name : ClassName(c.get())}, {"enabled", c->enabled()}};
            // An unregistered component has no field list to write from, so it is kept with its
            // class name and empty fields rather than skipped as in ObjectEntry.
            ce["fields"] = ct ? w.WriteFields(ct->fields, static_cast<void*>(c.get())) : json::object();
            comps.push_back(std::move(ce));
        }
        e["components"] = std::move(comps);
        out.push_back(std::move(e));
    }
    return out;
}
