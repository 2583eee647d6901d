/*
 * Turns the reference texts collected during loading into object pointers and event listeners.
 * Resolve goes through the pending refs and bindings; both use ResolveTarget to split a text and
 * find its object. When a path finds nothing, Defer checks whether it runs into an object whose
 * content is not built yet and, if so, moves the link to that object's list; otherwise the load
 * fails with a LoadError. The objects named must already exist or be marked as pending when
 * Resolve is called.
 */
#include "engine/serialization/LinkResolver.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/EventBindings.h"
#include "engine/serialization/JsonPointer.h"
#include "engine/serialization/LoadError.h"

namespace {
// Handles look like "#@12.3", with the @ straight after the #.
bool IsHandle(const std::string& text) { return text.size() > 1 && text[1] == '@'; }

bool ArgFits(MethodArg::Kind have, const MethodArg& value, MethodArg::Kind want) {
    if (have == want) return true;
    if (want == MethodArg::Float) return have == MethodArg::Int;
    // A fixed float fits an int parameter only when it is whole: 3.0 is accepted, 3.5 is not.
    if (want == MethodArg::Int) return have == MethodArg::Float && value.number == static_cast<double>(value.AsInt());
    return false;
}
}  // namespace

LinkResolver::LinkResolver(const std::vector<scene_nodes::ObjNode*>& scopes,
                           const std::map<std::string, Object*>& remap, bool handles, DeferredLinks deferred)
    : scopes_(scopes), remap_(remap), handles_(handles), deferred_(std::move(deferred)) {}

void LinkResolver::Fail(const std::string& file, const std::string& pointer, const std::string& message) {
    throw LoadError(file, pointer, message);
}

// The lists are cleared only when everything resolved; a failure throws before that. The deferred
// callback must not return this same links object, as adding to a list would invalidate the loop
// over it.
void LinkResolver::Resolve(PendingLinks& links) {
    for (const PendingRef& r : links.refs) ResolveRef(r);
    for (const PendingBinding& b : links.bindings) ResolveBinding(b);
    links.refs.clear();
    links.bindings.clear();
}

GameObject* LinkResolver::FindPath(const std::string& path, int scope) const {
    // A scope above 0 searches below that scope's root, and the empty path is the root itself.
    // Scope 0 has no root object, so there the first name picks one of the scene roots and an
    // empty path finds nothing.
    if (scope > 0) {
        const scene_nodes::ObjNode* node = scopes_[static_cast<size_t>(scope)];
        GameObject* root = node ? node->go : nullptr;
        if (!root) return nullptr;
        if (path.empty()) return root;
        Transform* t = root->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // The active scene is searched before the persistent one.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()})
        for (Transform* r : s->roots()) {
            if (r->gameObject->name != first || r->gameObject->isDestroying()) continue;
            if (rest.empty()) return r->gameObject;
            // When the rest of the path is not under this root, the search goes on, since another
            // root may have the same name.
            if (Transform* t = r->Find(rest)) return t->gameObject;
        }
    return nullptr;
}

GameObject* LinkResolver::PendingAlong(const std::string& path, int scope, std::string& fullPath) const {
    // Walks the path one name at a time from its root, as FindPath does, stopping at the first
    // object whose content is not built.
    std::vector<std::string> parts;
    // "A/B" gives A and B. The <= keeps an empty last name for a path that ends in a slash.
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    GameObject* at = nullptr;
    size_t next = 0;
    if (scope > 0) {
        const scene_nodes::ObjNode* node = scopes_[static_cast<size_t>(scope)];
        // The scope's root is not named in the path, so the walk starts at the first part; at
        // scope 0 the first part is the root and is already used up.
        at = node ? node->go : nullptr;
    } else if (!parts.empty()) {
        at = FindPath(parts[0], 0);
        next = 1;
    }
    // Stops at pending content even if a child has the next name, and next then marks the first
    // name not yet walked.
    for (; at && !at->hasPendingContent() && next < parts.size(); ++next) {
        GameObject* child = nullptr;
        for (Transform* t : at->transform->children())
            if (t->gameObject->name == parts[next] && !t->gameObject->isDestroying()) {
                child = t->gameObject;
                break;
            }
        at = child;
    }
    // Null when a name is missing under built content, which is a real dangling path, or when the
    // path ends at the pending object itself and nothing is left to wait for.
    if (!at || !at->hasPendingContent() || next >= parts.size()) return nullptr;
    fullPath = at->path();
    // If World/Cave is pending and Chest/Lid remains, the result is World/Cave/Chest/Lid.
    for (; next < parts.size(); ++next) fullPath += "/" + parts[next];
    return at;
}

// Exactly one of ref and binding is given. Returns false when waiting cannot help, and the caller
// then reports the link as dangling.
bool LinkResolver::Defer(const std::string& text, int scope, const std::string& typeName, PendingRef* ref,
                         PendingBinding* binding) {
    if (!deferred_ || text.size() < 2 || text[1] == '@') return false;
    bool absolute = text[1] == '/';
    // Cuts out the path between the prefix and the ":Type" suffix. "#/A/B:Door" has 10 characters,
    // so 10 - 4 - 2 - 1 leaves 3 from position 2: "A/B".
    std::string body =
        text.substr(absolute ? 2 : 1,
                    typeName.empty() ? std::string::npos : text.size() - typeName.size() - 2 - (absolute ? 1 : 0));
    std::string fullPath;
    GameObject* pending = PendingAlong(body, absolute ? 0 : scope, fullPath);
    if (!pending) return false;
    PendingLinks* list = deferred_(pending);
    if (!list) return false;
    // Named from the scene's roots: the scope it was written in is gone by the time it resolves.
    std::string absoluteText = "#/" + fullPath + (typeName.empty() ? "" : ":" + typeName);
    if (ref) {
        list->refs.push_back(*ref);
        list->refs.back().text = absoluteText;
        // Must go with the rewritten text, because scope 0 makes the path start at the scene
        // roots.
        list->refs.back().scope = 0;
    } else {
        list->bindings.push_back(*binding);
        list->bindings.back().target = absoluteText;
        list->bindings.back().scope = 0;
    }
    return true;
}

// Splits off the type name, if any, and looks up the rest. For a path the result and object are
// the same; for a handle the result may be a component, and object is then null.
Object* LinkResolver::ResolveTarget(const std::string& text, int scope, const std::string& file,
                                    const std::string& pointer, std::string& typeName, GameObject*& object) {
    std::string body = text.substr(1);
    size_t colon = body.rfind(':');
    size_t slash = body.rfind('/');
    // A colon only starts a type when it comes after the last slash, so "#A:B/C" has no type and
    // keeps the colon in the object's name.
    if (colon != std::string::npos && (slash == std::string::npos || colon > slash)) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
        if (typeName.empty()) Fail(file, pointer, "empty component type in \"" + text + "\"");
    }
    object = nullptr;
    if (!body.empty() && body[0] == '@') {
        if (!handles_) Fail(file, pointer, "\"" + text + "\": handle references are only valid in copies");
        std::string h = body.substr(1);
        // Looked up first so that a handle to something inside the copied subtree leads to its
        // copy; other handles fall through to the live object.
        if (auto it = remap_.find(h); it != remap_.end()) {
            object = dynamic_cast<GameObject*>(it->second);
            return it->second;
        }
        ObjectId id;
        size_t dot = h.find('.');
        if (dot == std::string::npos) Fail(file, pointer, "malformed handle \"" + text + "\"");
        // The part before the dot is the index and the part after it the generation: "12.3" is
        // index 12, generation 3.
        std::from_chars(h.data(), h.data() + dot, id.index);
        std::from_chars(h.data() + dot + 1, h.data() + h.size(), id.generation);
        Object* o = Object::Resolve(id);
        object = dynamic_cast<GameObject*>(o);
        return o;  // null: the original pointed at something already gone
    }
    bool absolute = !body.empty() && body[0] == '/';
    object = FindPath(absolute ? body.substr(1) : body, absolute ? 0 : scope);
    return object;  // null: the callers defer it or report it dangling
}

void LinkResolver::ResolveRef(const PendingRef& r) {
    std::string typeName;
    GameObject* go = nullptr;
    Object* found = ResolveTarget(r.text, r.scope, r.file, r.pointer, typeName, go);
    // A handle that finds nothing is not an error: without a type name it goes on to assign null,
    // while a path must be deferred or fail.
    if (!found && !go && !IsHandle(r.text)) {
        PendingRef copy = r;
        if (Defer(r.text, r.scope, typeName, &copy, nullptr)) return;
        Fail(r.file, r.pointer, "dangling reference \"" + r.text + "\": no object at this path");
    }
    Object* target = found;
    if (!typeName.empty()) {
        if (r.type->refKind != RefKind::Component)
            Fail(r.file, r.pointer, "a " + r.type->name + " reference takes no component type");
        const ComponentType* ct = ComponentRegistry::Find(typeName);
        if (!ct) Fail(r.file, r.pointer, "unknown component type \"" + typeName + "\" in \"" + r.text + "\"");
        target = ct->FirstOn(go);
        if (!target) Fail(r.file, r.pointer, "dangling reference \"" + r.text + "\": the object has no " + typeName);
    } else if (go) {
        // Without a type name, the field's own type picks what it needs from the object.
        target = r.type->pick(go);
        if (!target)
            Fail(r.file, r.pointer,
                 "dangling reference \"" + r.text + "\": the object has no component for " + r.type->name);
    } else if (auto* c = dynamic_cast<Component*>(found)) {
        // A copied reference to a component: keep it, or its object for object references.
        if (r.type->refKind == RefKind::GameObject)
            target = c->gameObject;
        else if (r.type->refKind == RefKind::Transform)
            target = c->transform;
    }
    // assign refuses a target of the wrong type. The message drops the first four characters and
    // the last one, so "Ref<Door>" reads as Door.
    if (!r.assign(target))
        Fail(r.file, r.pointer, "\"" + r.text + "\" is not a " + r.type->name.substr(4, r.type->name.size() - 5));
}

// Finds the component and method, checks the argument, and adds the listener only after that, so a
// binding that fails leaves none on the event.
void LinkResolver::ResolveBinding(const PendingBinding& b) {
    const std::string targetPointer = JsonPointer::Append(b.pointer, "target");
    auto methodPointer = [&b] { return JsonPointer::Append(b.pointer, "method"); };
    std::string typeName;
    GameObject* go = nullptr;
    Object* found = ResolveTarget(b.target, b.scope, b.file, targetPointer, typeName, go);
    if (!found && !go && !IsHandle(b.target)) {
        PendingBinding copy = b;
        if (Defer(b.target, b.scope, typeName, nullptr, &copy)) return;
        Fail(b.file, targetPointer, "dangling reference \"" + b.target + "\": no object at this path");
    }
    Component* comp = nullptr;
    const ComponentType* ct = nullptr;
    if (!typeName.empty()) {
        ct = ComponentRegistry::Find(typeName);
        if (!ct) Fail(b.file, targetPointer, "unknown component type \"" + typeName + "\"");
        // A handle may lead straight to a component, in which case there is no object to search.
        comp = go ? ct->FirstOn(go) : dynamic_cast<Component*>(found);
        if (!comp)
            Fail(b.file, targetPointer, "dangling reference \"" + b.target + "\": the object has no " + typeName);
    } else if (go) {
        // Without a type: the first component on the object that has the method.
        for (const auto& c : go->components()) {
            const ComponentType* t = ComponentRegistry::TypeOf(c.get());
            if (t && t->FindMethod(b.method)) {
                comp = c.get();
                ct = t;
                break;
            }
        }
        if (!comp)
            Fail(b.file, methodPointer(),
                 "no component of \"" + b.target + "\" has a bindable method \"" + b.method + "\"");
    } else {
        comp = dynamic_cast<Component*>(found);
        ct = ComponentRegistry::TypeOf(comp);
        if (!comp || !ct) return;  // a copy's target that is gone: nothing to call
    }
    const MethodInfo* m = ct->FindMethod(b.method);
    if (!m) {
        std::string list;
        for (const MethodInfo& mi : ct->methods) list += (list.empty() ? "" : ", ") + mi.name;
        Fail(
            b.file, methodPointer(),
            ct->name + " has no bindable method \"" + b.method + "\"" + (list.empty() ? "" : " (it has " + list + ")"));
    }
    if (b.hasArg) {
        const std::string argPointer = JsonPointer::Append(b.pointer, "arg");
        // A fixed argument is checked against the method alone, since it replaces whatever the
        // event passes.
        if (m->param == MethodArg::None) Fail(b.file, argPointer, ct->name + "." + m->name + " takes no argument");
        if (!ArgFits(b.arg.kind, b.arg, m->param))
            Fail(b.file, argPointer,
                 "expected " + std::string(MethodArg::KindName(m->param)) + " for " + ct->name + "." + m->name +
                     ", got " + MethodArg::KindName(b.arg.kind));
    } else if (m->param != MethodArg::None) {
        MethodArg::Kind ev = b.eventType->eventArg;
        // Int and float pass either way here, because the value is unknown until the event fires;
        // a fixed argument can be tested for being whole.
        bool fits = ev == m->param || (ev == MethodArg::Float && m->param == MethodArg::Int) ||
                    (ev == MethodArg::Int && m->param == MethodArg::Float);
        if (!fits)
            Fail(b.file, b.pointer,
                 ct->name + "." + m->name + " takes " + MethodArg::KindName(m->param) +
                     (ev == MethodArg::None ? ": give it an \"arg\""
                                            : " but the event passes " + std::string(MethodArg::KindName(ev))));
    }
    // The listener holds a Ref instead of the pointer, so a call after the component is gone does
    // nothing. The other captures are copies because Resolve clears the bindings once it is done.
    Ref<Component> target(comp);
    auto call = m->call;
    bool hasArg = b.hasArg;
    MethodArg fixed = b.arg;
    b.eventType->addListener(
        b.event,
        [target, call, hasArg, fixed](const MethodArg& passed) {
            if (Component* c = target.get()) call(c, hasArg ? fixed : passed);
        },
        comp);
    // Records the binding as plain data beside the listener, whose target and method cannot be
    // read back from the closure.
    EventBindings::Add({b.owner, b.event, comp->id(), ct->name, m->name, b.hasArg, b.arg});
}
