/*
 * Turns scene, prefab and level JSON into GameObjects in two stages. Expand and its helpers make a
 * tree of ObjNodes, pulling in included files and laying overrides on top; Build then walks the
 * tree, creates objects and components and reads their values. References met on the way gather in
 * links_ until Resolve settles them. A Src ties each JSON value to its document, path and scope,
 * so errors and references keep their origin after merging. It holds raw pointers, so documents
 * must stay in place while nodes use them.
 */
#include "engine/serialization/SceneBuilder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/FieldReader.h"
#include "engine/serialization/JsonPointer.h"
#include "engine/serialization/LevelExpander.h"
#include "engine/serialization/LinkResolver.h"
#include "engine/serialization/LoadError.h"

using nlohmann::json;

namespace {
// Expand accepts depths 0 to 100. A prefab's root takes the depth of the entry naming it, so
// prefabs whose roots are prefabs add no depth; the second limit bounds such a chain.
constexpr int kMaxDepth = 100;
constexpr int kMaxPrefabNesting = 16;

// The name becomes part of a path: "props/crate 1" gives "prefabs/props/crate 1.json". A leading
// slash or ".." is refused so that the path stays under that folder, which also rules out "a..b".
// 200 characters pass, 201 do not.
bool ValidPrefabName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n.front() == '/' || n.find("..") != std::string::npos) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/' || c == '.' || c == ' ';
    });
}
}  // namespace

SceneBuilder::SceneBuilder(FileReader reader) : reader_(std::move(reader)) { scopes_.push_back(nullptr); }

SceneBuilder::~SceneBuilder() = default;

const SceneBuilder::Doc& SceneBuilder::AddDoc(const std::string& file, const std::string& text) {
    Doc& d = docs_.emplace_back();
    d.file = file;
    try {
        // Files may carry // and /* */ comments.
        d.root = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the part after the tag.
        size_t tag = what.find("] ");
        throw LoadError(file, "", "malformed JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
    return d;
}

const json& SceneBuilder::Parse(const std::string& file, const std::string& text) { return AddDoc(file, text).root; }

// The match is by address, not content: the reference returned by Parse reuses its document, while
// an equal json value is copied and no longer depends on the caller's.
const SceneBuilder::Doc& SceneBuilder::DocOf(const json& root, const std::string& file) {
    // A document parsed here already, or a copy of one given by the caller.
    for (const Doc& x : docs_)
        if (&x.root == &root) return x;
    Doc& copy = docs_.emplace_back();
    copy.file = file;
    copy.root = root;
    return copy;
}

void SceneBuilder::Fail(const Src& at, const std::string& message) const {
    throw LoadError(at.doc ? at.doc->file : std::string("?"), at.pointer, message);
}

// All entries are expanded before the first is built, so an unknown key in the last entry fails
// before Build has created an object. Values that Build reads, such as the layer, can still fail
// halfway.
void SceneBuilder::BuildScene(const json& doc, const std::string& file) {
    const Doc* d = &DocOf(doc, file);
    Src top{&d->root, d, "", 0};
    if (!d->root.is_object())
        Fail(top, "expected a scene object {\"objects\": [...]}, got " + FieldReader::Describe(d->root));
    std::vector<std::unique_ptr<ObjNode>> nodes;
    for (const auto& [key, value] : d->root.items()) {
        Src at{&value, d, JsonPointer::Append("", key), 0};
        if (key == "objects") {
            if (!value.is_array()) Fail(at, "expected an array of objects, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                nodes.push_back(Expand({&value[i], d, JsonPointer::Append(at.pointer, i), 0}, 0));
        } else if (key == "name") {
            if (!value.is_string()) Fail(at, "expected the scene's name as a string");
        } else if (std::find(sectionNames.begin(), sectionNames.end(), key) != sectionNames.end()) {
            sections[key] = &value;
        } else {
            std::string known = "objects, name";
            for (const auto& s : sectionNames) known += ", " + s;
            Fail(at, "unknown key \"" + key + "\" (expected " + known + ")");
        }
    }
    // The nodes have to live until Resolve is done, since scopes_ points at the prefab and level
    // roots among them and relative paths start there.
    for (auto& n : nodes) {
        Build(*n, nullptr);
        roots_.push_back(n->go);
    }
    Resolve();
}

// Builds one object with a scope of its own, so relative references in it start from this object,
// not the scene's roots. The slot is reserved before Expand because prefabs inside push scopes
// too: if only scope 0 exists, this object gets 1 and the first prefab in it 2.
GameObject* SceneBuilder::BuildObject(const json& entry, const std::string& file, Transform* parent) {
    const Doc* d = &DocOf(entry, file);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    auto node = Expand({&d->root, d, "", scope}, 0);
    scopes_[scope] = node.get();
    Build(*node, parent);
    roots_.push_back(node->go);
    // The node dies with this call, so links that start from its scope have to be resolved before
    // returning.
    Resolve();
    return node->go;
}

// Gives generated JSON the document, path and scope of its origin, so an error in it points at a
// place in the file. The returned Src points into synth_, whose elements must not move.
SceneBuilder::Src SceneBuilder::Synth(json value, const Src& origin) {
    synth_.push_back(std::move(value));
    return {&synth_.back(), origin.doc, origin.pointer, origin.scope};
}

// For a prefab or level, the included root is expanded first and the entry's own keys are then
// laid over it, so the entry wins over the included file.
std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::Expand(const Src& at, int depth, bool zone) {
    if (depth > kMaxDepth) Fail(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    const json& v = *at.value;
    if (!v.is_object()) Fail(at, "expected an object {\"name\": ...}, got " + FieldReader::Describe(v));
    std::unique_ptr<ObjNode> node;
    auto prefab = v.find("prefab");
    auto level = v.find("level");
    bool instance = prefab != v.end() || level != v.end();
    if (prefab != v.end() && level != v.end()) Fail(at, "an object is either a prefab or a level, not both");
    auto deferred = v.find("deferred");
    if (deferred != v.end()) {
        Src ds{&*deferred, at.doc, JsonPointer::Append(at.pointer, "deferred"), at.scope};
        if (!deferred->is_boolean()) Fail(ds, "expected true or false, got " + FieldReader::Describe(*deferred));
        if (level == v.end()) Fail(ds, "only a level entry can be deferred");
        // With handles on (copies) the flag is ignored and the level is expanded at once.
        if (deferred->get<bool>() && !handles) {
            // Its file is read when the object is first active: references find it by its name,
            // and a name that could never be read is reported now, with the scene.
            if (!v.contains("name")) Fail(ds, "a deferred level entry needs a \"name\"");
            if (!level->is_string() || !ValidPrefabName(level->get<std::string>()))
                Fail({&*level, at.doc, JsonPointer::Append(at.pointer, "level"), at.scope},
                     "expected a level name (letters, digits, _ - . / and spaces), got " +
                         FieldReader::Describe(*level));
            // This node gets the entry's own name, transform and components but nothing from the
            // level. deferredEntry must be set before ApplyObjectKeys, which uses it to pass over
            // overrides and children; Build saves those for BuildContent.
            node = std::make_unique<ObjNode>();
            node->src = at;
            node->deferredEntry = &v;
            ApplyObjectKeys(*node, at, true, depth, zone);
            return node;
        }
    }
    if (prefab != v.end()) {
        node = ExpandPrefab({&*prefab, at.doc, JsonPointer::Append(at.pointer, "prefab"), at.scope}, depth);
    } else if (level != v.end()) {
        node = ExpandLevel({&*level, at.doc, JsonPointer::Append(at.pointer, "level"), at.scope}, depth);
    } else {
        node = std::make_unique<ObjNode>();
        node->src = at;
    }
    ApplyObjectKeys(*node, at, instance, depth, zone);
    return node;
}

// Returns the parsed file, read once per relative path however many entries use it. It can be
// shared because nodes only point into the JSON, and an override changes the node, not the
// document.
const SceneBuilder::Doc& SceneBuilder::ReadIncluded(const Src& nameSrc, const char* kind, const std::string& stackKey) {
    const json& v = *nameSrc.value;
    if (!v.is_string() || !ValidPrefabName(v.get<std::string>()))
        Fail(nameSrc, std::string("expected a ") + kind + " name (letters, digits, _ - . / and spaces), got " +
                          FieldReader::Describe(v));
    std::string name = v.get<std::string>();
    // The stack holds the files being expanded right now, so using a prefab twice side by side is
    // fine, while A containing B containing A fails. The check comes before the cache lookup,
    // which would find A and let it expand again until a limit stopped it.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), stackKey) != prefabStack_.end())
        Fail(nameSrc, std::string(kind) + " \"" + name + "\" includes itself");
    if (prefabStack_.size() >= kMaxPrefabNesting) Fail(nameSrc, "prefabs nested too deep");
    std::string text, display, rel = std::string(kind) + "s/" + name + ".json";
    if (auto it = included_.find(rel); it != included_.end()) return *it->second;
    if (!reader_ || !reader_(rel, text, display))
        Fail(nameSrc, std::string("no ") + kind + " \"" + name + "\" (looked for " + rel + ")");
    const Doc& doc = AddDoc(display, text);
    included_[rel] = &doc;
    return doc;
}

std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::ExpandPrefab(const Src& nameSrc, int depth) {
    // A value that is not a string gives an empty name here; ReadIncluded then reports it.
    std::string name = nameSrc.value->is_string() ? nameSrc.value->get<std::string>() : "";
    const Doc& doc = ReadIncluded(nameSrc, "prefab", name);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    prefabStack_.push_back(name);
    // The prefab's own values get the new scope, while values the instance lays over them keep
    // theirs. A relative reference in the prefab therefore starts at its root, and one in an
    // override starts where the instance's own references do.
    auto node = Expand({&doc.root, &doc, "", scope}, depth);
    prefabStack_.pop_back();
    scopes_[scope] = node.get();
    return node;
}

std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::ExpandLevel(const Src& nameSrc, int depth) {
    std::string name = nameSrc.value->is_string() ? nameSrc.value->get<std::string>() : "";
    // The prefix keeps a level and a prefab of the same name apart on the stack: a level "cave"
    // may contain a prefab "cave".
    std::string key = "level " + name;
    const Doc& doc = ReadIncluded(nameSrc, "level", key);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    prefabStack_.push_back(key);
    auto root = LevelExpander(*this, doc, name, scope, depth).Expand();
    prefabStack_.pop_back();
    scopes_[scope] = root.get();
    return root;
}

// nlohmann::json visits keys in alphabetical order, not file order, and the result depends on it.
// "children" and "components" come before "overrides", so an override can also reach what the
// entry added. "name" and "layer" come before it too, so an override of the root replaces them,
// while "tag" and "transform" come after and win over it.
void SceneBuilder::ApplyObjectKeys(ObjNode& node, const Src& at, bool instance, int depth, bool zone) {
    for (const auto& [name, value] : at.value->items()) {
        // Compared as views: the length first, no strlen per candidate (a level has thousands of zones).
        const std::string_view key = name;
        if (key == "prefab" || key == "level" || key == "deferred") continue;
        // Applied when a deferred level's content is built.
        if (node.deferredEntry && (key == "overrides" || key == "children")) continue;
        if (zone &&
            (key == "track" || key == "at" || key == "fraction" || key == "offset" || key == "turn" || key == "size"))
            continue;
        Src s{&value, at.doc, JsonPointer::Append(at.pointer, name), at.scope};
        if (zone && key == "transform")
            Fail(s, "a zone is placed by \"track\" and \"at\" (with \"offset\" and \"turn\"), not by a transform");
        if (key == "name")
            node.name = s;
        else if (key == "tag")
            node.tag = s;
        else if (key == "layer")
            node.layer = s;
        else if (key == "active")
            node.active = s;
        else if (key == "transform")
            ApplyTransform(node, s);
        else if (key == "components")
            ReadComponents(s, node.comps);
        else if (key == "children") {
            if (!value.is_array()) Fail(s, "expected an array of objects, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                node.children.push_back(
                    Expand({&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope}, depth + 1));
        } else if (key == "overrides" && instance) {
            if (!value.is_array()) Fail(s, "expected an array of overrides, got " + FieldReader::Describe(value));
            // Overrides apply in array order and paths use the current names: if the first renames
            // "Door" to "Gate", the second has to say "Gate".
            for (size_t i = 0; i < value.size(); ++i)
                ApplyOverride(node, {&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope});
        } else if (key == "@id" && handles) {
            if (!value.is_string()) Fail(s, "expected a handle");
            node.handle = value.get<std::string>();
        } else {
            Fail(s, "unknown key \"" + name + "\" (expected name, tag, layer, active, " + (zone ? "" : "transform, ") +
                        "components, children" + (instance ? ", overrides, deferred" : ", prefab, level") +
                        (zone ? ", track, at, fraction, offset, turn, size" : "") + ")");
        }
    }
}

// Replaces only the parts given: if a prefab sets position and scale and an override gives just a
// position, the prefab's scale stays. The vectors themselves are checked when Build reads them.
void SceneBuilder::ApplyTransform(ObjNode& node, const Src& at) {
    const json& v = *at.value;
    if (!v.is_object()) Fail(at, "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
    for (const auto& [key, value] : v.items()) {
        Src s{&value, at.doc, JsonPointer::Append(at.pointer, key), at.scope};
        if (key == "position")
            node.position = s;
        else if (key == "rotation")
            node.rotation = s;
        else if (key == "scale")
            node.scale = s;
        else
            Fail(s, "unknown key \"" + key + "\" in a transform (expected position, rotation, scale)");
    }
}

SceneBuilder::CompNode SceneBuilder::ReadComponent(const Src& at) {
    const json& v = *at.value;
    if (!v.is_object())
        Fail(at, "expected a component {\"type\": ..., \"fields\": {...}}, got " + FieldReader::Describe(v));
    CompNode c;
    c.src = at;
    auto type = v.find("type");
    if (type == v.end()) Fail(at, "component without \"type\"");
    Src ts{&*type, at.doc, JsonPointer::Append(at.pointer, "type"), at.scope};
    if (!type->is_string()) Fail(ts, "expected a component type name, got " + FieldReader::Describe(*type));
    // The type is looked up before the loop because field names are checked against it, and
    // "fields" comes before "type" in key order.
    c.type = ComponentRegistry::Find(type->get<std::string>());
    if (!c.type) Fail(ts, "unknown component type \"" + type->get<std::string>() + "\"");
    for (const auto& [key, value] : v.items()) {
        Src s{&value, at.doc, JsonPointer::Append(at.pointer, key), at.scope};
        if (key == "type") continue;
        if (key == "enabled")
            c.enabled = s;
        else if (key == "fields") {
            if (!value.is_object()) Fail(s, "expected an object of fields, got " + FieldReader::Describe(value));
            for (const auto& [name, fv] : value.items()) {
                Src fs{&fv, at.doc, JsonPointer::Append(s.pointer, name), at.scope};
                if (!c.type->FindField(name)) Fail(fs, "unknown field \"" + name + "\" of " + c.type->name);
                c.fields[name] = fs;
            }
        } else if (key == "@id" && handles) {
            if (!value.is_string()) Fail(s, "expected a handle");
            c.handle = value.get<std::string>();
        } else {
            Fail(s, "unknown key \"" + key + "\" in a component (expected type, enabled, fields)");
        }
    }
    return c;
}

void SceneBuilder::ReadComponents(const Src& at, std::vector<CompNode>& out) {
    const json& value = *at.value;
    if (!value.is_array()) Fail(at, "expected an array of components, got " + FieldReader::Describe(value));
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadComponent({&value[i], at.doc, JsonPointer::Append(at.pointer, i), at.scope}));
}

// Walks child names down from the instance's root. "Body/Wheel" takes "Body", moves start to 5 and
// takes "Wheel" as the last part. Without "object", or with an empty path, the root is meant, and
// "Body/" ends at "Body". Among children of the same name the first is taken.
SceneBuilder::ObjNode& SceneBuilder::OverrideTarget(ObjNode& root, const Src& at) {
    const json& v = *at.value;
    auto obj = v.find("object");
    if (obj == v.end()) return root;
    Src os{&*obj, at.doc, JsonPointer::Append(at.pointer, "object"), at.scope};
    if (!obj->is_string()) Fail(os, "expected a path inside the prefab, got " + FieldReader::Describe(*obj));
    const std::string& path = obj->get_ref<const std::string&>();
    ObjNode* target = &root;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        auto child =
            std::find_if(target->children.begin(), target->children.end(), [&](const std::unique_ptr<ObjNode>& c) {
                const json* n = c->name ? c->name->value : nullptr;
                return n && n->is_string() && n->get_ref<const std::string&>() == part;
            });
        if (child == target->children.end()) Fail(os, "no object \"" + path + "\" in the prefab");
        target = child->get();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *target;
}

void SceneBuilder::ApplyOverride(ObjNode& root, const Src& at) {
    const json& v = *at.value;
    if (!v.is_object())
        Fail(at, "expected an override {\"object\": \"path/in/prefab\", ...}, got " + FieldReader::Describe(v));
    ObjNode* target = &OverrideTarget(root, at);
    for (const auto& [key, value] : v.items()) {
        Src s{&value, at.doc, JsonPointer::Append(at.pointer, key), at.scope};
        if (key == "object") continue;
        if (key == "name")
            target->name = s;
        else if (key == "tag")
            target->tag = s;
        else if (key == "layer")
            target->layer = s;
        else if (key == "active")
            target->active = s;
        else if (key == "transform")
            ApplyTransform(*target, s);
        else if (key == "components") {
            if (!value.is_array())
                Fail(s, "expected an array of component overrides, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i) {
                CompNode patch = ReadComponent({&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope});
                // Components are matched by type, and the first of that type takes the patch.
                auto it = std::find_if(target->comps.begin(), target->comps.end(),
                                       [&](const CompNode& c) { return c.type == patch.type; });
                if (it == target->comps.end())
                    Fail({&value[i], at.doc, JsonPointer::Append(JsonPointer::Append(s.pointer, i), "type"), at.scope},
                         "the prefab's object has no " + patch.type->name + " to override");
                if (patch.enabled) it->enabled = patch.enabled;
                // A field is replaced whole: an override's array of two items takes the place of
                // the prefab's five, with no merging. The new Src also brings the override's file
                // and scope, so its references start there.
                for (auto& [name, fs] : patch.fields) it->fields[name] = fs;
            }
        } else {
            Fail(s, "unknown key \"" + key +
                        "\" in an override (expected object, name, tag, layer, active, transform, components)");
        }
    }
}

// Builds parents before children. A field may refer to an object built later, because the reader
// only queues the link in links_.
void SceneBuilder::Build(ObjNode& node, Transform* parent) {
    PendingLinks& links = links_;
    FieldReader reader(links);
    auto read = [&](const Src& s, const FieldType* t, void* addr) {
        // The empty id marks values that belong to the object itself, not a component;
        // BuildContent keeps waiting references without an owner.
        reader.At(s.doc->file, s.scope, ObjectId{});
        reader.Read(*s.value, t, addr, s.pointer);
    };
    std::string name = "GameObject";
    if (node.name) read(*node.name, FieldTypeOf<std::string>(), &name);
    GameObject* go = GameObject::Create(name, parent);
    node.go = go;
    if (node.deferredEntry) {
        // Copies the keys BuildContent will need, so they do not depend on this builder's
        // documents. With "deferred" left out, Expand takes the ordinary level path when it is
        // given this object.
        json later = json::object();
        for (const char* key : {"level", "overrides", "children"})
            if (auto it = node.deferredEntry->find(key); it != node.deferredEntry->end()) later[key] = *it;
        deferred.emplace_back(go, std::move(later));
        go->DeferContent();
    }
    if (!node.handle.empty()) remap_[node.handle] = go;
    if (node.tag) {
        std::string tag;
        read(*node.tag, FieldTypeOf<std::string>(), &tag);
        go->SetTag(std::move(tag));
    }
    if (node.layer) {
        int layer = 0;
        read(*node.layer, FieldTypeOf<int>(), &layer);
        if (layer < 0 || layer > 31) Fail(*node.layer, "expected a layer from 0 to 31, got " + std::to_string(layer));
        go->layer = layer;
    }
    if (node.position) read(*node.position, FieldTypeOf<Vector3>(), &go->transform->localPosition);
    if (node.rotation) read(*node.rotation, FieldTypeOf<Quaternion>(), &go->transform->localRotation);
    if (node.scale) read(*node.scale, FieldTypeOf<Vector3>(), &go->transform->localScale);
    // Set before the components are added, so that adding one already finds the object with the
    // active flag from the file.
    if (node.active) {
        bool active = true;
        read(*node.active, FieldTypeOf<bool>(), &active);
        go->SetActive(active);
    }
    for (CompNode& c : node.comps) {
        if (!c.type->add) Fail(c.src, c.type->name + " cannot be added by a file");
        Component* comp = c.type->add(go);
        if (!comp) Fail(c.src, c.type->name + " could not be added to \"" + go->path() + "\"");
        if (!c.handle.empty()) remap_[c.handle] = comp;
        if (c.enabled) {
            bool on = true;
            read(*c.enabled, FieldTypeOf<bool>(), &on);
            comp->SetEnabled(on);
        }
        // Declaration order, so a type can rely on it (a slider's range before its value).
        for (const FieldInfo& f : c.type->fields) {
            auto it = c.fields.find(f.name);
            if (it == c.fields.end()) continue;
            const Src& s = it->second;
            reader.At(s.doc->file, s.scope, comp->id());
            reader.ReadField(*s.value, f, static_cast<void*>(comp), s.pointer);
        }
    }
    for (auto& child : node.children) Build(*child, go->transform);
}

// Fills a deferred level in under the object made for it at load. Only the children of the
// expanded root are built, since into already has the name, transform and components of its scene
// entry. waiting holds links from elsewhere that lead into this content.
void SceneBuilder::BuildContent(const json& entry, const std::string& file, GameObject* into, PendingLinks waiting) {
    const Doc* d = &DocOf(entry, file);
    auto node = Expand({&d->root, d, "", 0}, 0);
    // The level's scope (its own references) starts from the object built for it at the load.
    node->go = into;
    for (auto& child : node->children) Build(*child, into->transform);
    Resolve();
    // What the rest of the scene said about this content: only for holders still there.
    std::erase_if(waiting.refs, [](const PendingRef& r) { return r.owner && !Object::Resolve(r.owner); });
    // An empty owner gets no exemption here, unlike for references: the event sits in a component,
    // and the binding goes when that component does.
    std::erase_if(waiting.bindings, [](const PendingBinding& b) { return !Object::Resolve(b.owner); });
    // Passing deferredLinks again lets a waiting link that leads into a deeper deferred level move
    // on to that level's list instead of failing.
    LinkResolver(scopes_, remap_, handles, deferredLinks).Resolve(waiting);
}

void SceneBuilder::Resolve() { LinkResolver(scopes_, remap_, handles, deferredLinks).Resolve(links_); }
