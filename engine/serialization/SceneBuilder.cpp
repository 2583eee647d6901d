#include "engine/serialization/SceneBuilder.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/EventBindings.h"
#include "engine/serialization/FieldReader.h"
#include "engine/serialization/JsonPointer.h"
#include "engine/serialization/LoadError.h"
#include "engine/spline/SplineTrack.h"

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 100;
constexpr int kMaxPrefabNesting = 16;

bool ValidPrefabName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n.front() == '/' || n.find("..") != std::string::npos) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/' || c == '.' || c == ' ';
    });
}

bool ArgFits(MethodArg::Kind have, const MethodArg& value, MethodArg::Kind want) {
    if (have == want) return true;
    if (want == MethodArg::Float) return have == MethodArg::Int;
    if (want == MethodArg::Int) return have == MethodArg::Float && value.number == static_cast<double>(value.AsInt());
    return false;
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
    for (auto& n : nodes) {
        Build(*n, nullptr);
        roots_.push_back(n->go);
    }
    Resolve();
}

GameObject* SceneBuilder::BuildObject(const json& entry, const std::string& file, Transform* parent) {
    const Doc* d = &DocOf(entry, file);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    auto node = Expand({&d->root, d, "", scope}, 0);
    scopes_[scope] = node.get();
    Build(*node, parent);
    roots_.push_back(node->go);
    Resolve();
    return node->go;
}

SceneBuilder::Src SceneBuilder::Synth(json value, const Src& origin) {
    synth_.push_back(std::move(value));
    return {&synth_.back(), origin.doc, origin.pointer, origin.scope};
}

std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::Expand(const Src& at, int depth, bool zone) {
    if (depth > kMaxDepth) Fail(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    const json& v = *at.value;
    if (!v.is_object()) Fail(at, "expected an object {\"name\": ...}, got " + FieldReader::Describe(v));
    std::unique_ptr<ObjNode> node;
    auto prefab = v.find("prefab");
    auto level = v.find("level");
    bool instance = prefab != v.end() || level != v.end();
    if (prefab != v.end() && level != v.end()) Fail(at, "an object is either a prefab or a level, not both");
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

std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::ExpandPrefab(const Src& nameSrc, int depth) {
    const json& v = *nameSrc.value;
    if (!v.is_string() || !ValidPrefabName(v.get<std::string>()))
        Fail(nameSrc, "expected a prefab name (letters, digits, _ - . / and spaces), got " + FieldReader::Describe(v));
    std::string name = v.get<std::string>();
    if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end())
        Fail(nameSrc, "prefab \"" + name + "\" includes itself");
    if (prefabStack_.size() >= kMaxPrefabNesting) Fail(nameSrc, "prefabs nested too deep");
    std::string text, display;
    std::string rel = "prefabs/" + name + ".json";
    if (!reader_ || !reader_(rel, text, display)) Fail(nameSrc, "no prefab \"" + name + "\" (looked for " + rel + ")");
    const Doc& doc = AddDoc(display, text);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    prefabStack_.push_back(name);
    auto node = Expand({&doc.root, &doc, "", scope}, depth);
    prefabStack_.pop_back();
    scopes_[scope] = node.get();
    return node;
}

namespace {
// A track's curve while its level is being read, to place zones by distance along it.
struct ScratchTrack {
    std::string name;
    std::vector<Vector3> points;
    bool closed = false;
    GameObject* object = nullptr;
    SplineTrack* track = nullptr;
};
}  // namespace

std::unique_ptr<SceneBuilder::ObjNode> SceneBuilder::ExpandLevel(const Src& nameSrc, int depth) {
    const json& v = *nameSrc.value;
    if (!v.is_string() || !ValidPrefabName(v.get<std::string>()))
        Fail(nameSrc, "expected a level name (letters, digits, _ - . / and spaces), got " + FieldReader::Describe(v));
    std::string name = v.get<std::string>();
    std::string key = "level " + name;
    if (std::find(prefabStack_.begin(), prefabStack_.end(), key) != prefabStack_.end())
        Fail(nameSrc, "level \"" + name + "\" includes itself");
    if (prefabStack_.size() >= kMaxPrefabNesting) Fail(nameSrc, "prefabs nested too deep");
    std::string text, display, rel = "levels/" + name + ".json";
    if (!reader_ || !reader_(rel, text, display)) Fail(nameSrc, "no level \"" + name + "\" (looked for " + rel + ")");
    const Doc& doc = AddDoc(display, text);
    int scope = static_cast<int>(scopes_.size());
    scopes_.push_back(nullptr);
    prefabStack_.push_back(key);
    Src top{&doc.root, &doc, "", scope};
    if (!doc.root.is_object())
        Fail(top, "expected a level {\"tracks\": [...], \"junctions\": [...], \"zones\": [...]}, got " +
                      FieldReader::Describe(doc.root));

    PendingLinks scratchLinks;
    FieldReader reader(scratchLinks);
    reader.At(doc.file, scope, {});
    auto root = std::make_unique<ObjNode>();
    root->src = top;
    root->name = Synth("Level " + name, top);
    auto group = [&](const char* n) {
        auto g = std::make_unique<ObjNode>();
        g->src = top;
        g->name = Synth(n, top);
        ObjNode* raw = g.get();
        root->children.push_back(std::move(g));
        return raw;
    };
    auto section = [&](const char* k) -> const json* {
        auto it = doc.root.find(k);
        if (it == doc.root.end()) return nullptr;
        if (!it->is_array())
            Fail({&*it, &doc, JsonPointer::Append("", k), scope}, std::string("expected an array of ") + k);
        return &*it;
    };
    for (const auto& [k, value] : doc.root.items())
        if (k == "name")
            root->name = Src{&value, &doc, "/name", scope};
        else if (k != "tracks" && k != "junctions" && k != "zones" && k != "objects")
            Fail({&value, &doc, JsonPointer::Append("", k), scope},
                 "unknown key \"" + k + "\" in a level (expected name, tracks, junctions, zones, objects)");

    // Tracks, each with a control point object per point so junctions can name them.
    std::vector<ScratchTrack> tracks;
    ObjNode* trackGroup = group("tracks");
    if (const json* list = section("tracks"))
        for (size_t i = 0; i < list->size(); ++i) {
            Src ts{&(*list)[i], &doc, JsonPointer::Append("/tracks", i), scope};
            const json& t = *ts.value;
            if (!t.is_object()) Fail(ts, "expected a track {\"name\": ..., \"points\": [[x, y, z], ...]}");
            ScratchTrack st;
            auto node = std::make_unique<ObjNode>();
            node->src = ts;
            CompNode spline;
            spline.type = ComponentRegistry::Find("SplineTrack");
            if (!spline.type) Fail(ts, "SplineTrack is not registered");
            spline.src = ts;
            for (const auto& [k, value] : t.items()) {
                Src s{&value, &doc, JsonPointer::Append(ts.pointer, k), scope};
                if (k == "name") {
                    if (!value.is_string() || value.get<std::string>().empty()) Fail(s, "expected the track's name");
                    st.name = value.get<std::string>();
                    node->name = s;
                } else if (k == "points") {
                    reader.Read(value, FieldTypeOf<std::vector<Vector3>>(), &st.points, s.pointer);
                    if (st.points.size() < 2) Fail(s, "a track needs at least 2 points");
                    spline.fields["points"] = s;
                } else if (k == "closed") {
                    reader.Read(value, FieldTypeOf<bool>(), &st.closed, s.pointer);
                    spline.fields["closed"] = s;
                } else if (k == "components") {
                    if (!value.is_array()) Fail(s, "expected an array of components");
                    for (size_t c = 0; c < value.size(); ++c)
                        node->comps.push_back(
                            ReadComponent({&value[c], &doc, JsonPointer::Append(s.pointer, c), scope}));
                } else {
                    Fail(s, "unknown key \"" + k + "\" in a track (expected name, points, closed, components)");
                }
            }
            if (st.name.empty()) Fail(ts, "track without \"name\"");
            if (st.points.empty()) Fail(ts, "track without \"points\"");
            for (const auto& other : tracks)
                if (other.name == st.name) Fail(*node->name, "two tracks are named \"" + st.name + "\"");
            node->comps.insert(node->comps.begin(), spline);
            const ComponentType* cpType = ComponentRegistry::Find("SplineControlPoint");
            for (size_t p = 0; p < st.points.size(); ++p) {
                Src ps{&(*ts.value)["points"][p], &doc,
                       JsonPointer::Append(JsonPointer::Append(ts.pointer, "points"), p), scope};
                auto cp = std::make_unique<ObjNode>();
                cp->src = ps;
                cp->name = Synth("CP" + std::to_string(p), ps);
                cp->position = ps;
                CompNode c;
                c.type = cpType;
                c.src = ps;
                c.fields["index"] = Synth(static_cast<int>(p), ps);
                if (cpType) cp->comps.push_back(c);
                node->children.push_back(std::move(cp));
            }
            trackGroup->children.push_back(std::move(node));
            tracks.push_back(std::move(st));
        }
    auto findTrack = [&](const json& nameValue, const Src& at) -> ScratchTrack& {
        if (!nameValue.is_string()) Fail(at, "expected a track name, got " + FieldReader::Describe(nameValue));
        for (auto& t : tracks)
            if (t.name == nameValue.get_ref<const std::string&>()) return t;
        Fail(at, "no track \"" + nameValue.get<std::string>() + "\" in this level");
    };

    // Junctions: the control points joined at one place, "track:index".
    ObjNode* junctionGroup = group("junctions");
    if (const json* list = section("junctions"))
        for (size_t i = 0; i < list->size(); ++i) {
            Src js{&(*list)[i], &doc, JsonPointer::Append("/junctions", i), scope};
            const json& j = *js.value;
            if (!j.is_object()) Fail(js, "expected a junction {\"points\": [\"track:index\", ...]}");
            auto node = std::make_unique<ObjNode>();
            node->src = js;
            node->name = Synth("junction_" + std::to_string(i), js);
            CompNode conn;
            conn.type = ComponentRegistry::Find("SplineConnection");
            if (!conn.type) Fail(js, "SplineConnection is not registered");
            conn.src = js;
            bool hasPoints = false;
            ObjNode* firstPoint = nullptr;
            std::optional<Src> pointComps;
            for (const auto& [k, value] : j.items()) {
                Src s{&value, &doc, JsonPointer::Append(js.pointer, k), scope};
                if (k == "name")
                    node->name = s;
                else if (k == "tag")
                    node->tag = s;
                else if (k == "pointComponents")
                    pointComps = s;
                else if (k == "points") {
                    if (!value.is_array() || value.size() < 2) Fail(s, "expected at least 2 points \"track:index\"");
                    json refs = json::array();
                    for (size_t p = 0; p < value.size(); ++p) {
                        Src ps{&value[p], &doc, JsonPointer::Append(s.pointer, p), scope};
                        std::string text = value[p].is_string() ? value[p].get<std::string>() : "";
                        size_t colon = text.rfind(':');
                        int index = -1;
                        if (colon != std::string::npos) {
                            auto [end, ec] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), index);
                            if (ec != std::errc() || end != text.data() + text.size()) index = -1;
                        }
                        if (index < 0) Fail(ps, "expected \"track:index\", got " + FieldReader::Describe(value[p]));
                        ScratchTrack& t = findTrack(json(text.substr(0, colon)), ps);
                        if (index >= static_cast<int>(t.points.size()))
                            Fail(ps, "track \"" + t.name + "\" has " + std::to_string(t.points.size()) + " points");
                        refs.push_back("#tracks/" + t.name + "/CP" + std::to_string(index) + ":SplineControlPoint");
                        if (p == 0)
                            firstPoint = trackGroup->children[static_cast<size_t>(&t - tracks.data())]
                                             ->children[static_cast<size_t>(index)]
                                             .get();
                    }
                    conn.fields["controlPoints"] = Synth(std::move(refs), s);
                    hasPoints = true;
                } else if (k == "components") {
                    if (!value.is_array()) Fail(s, "expected an array of components");
                    for (size_t c = 0; c < value.size(); ++c)
                        node->comps.push_back(
                            ReadComponent({&value[c], &doc, JsonPointer::Append(s.pointer, c), scope}));
                } else {
                    Fail(s, "unknown key \"" + k +
                                "\" in a junction (expected name, tag, points, components, pointComponents)");
                }
            }
            if (!hasPoints) Fail(js, "junction without \"points\"");
            // The switch a mover finds on the point it passes, where the branch leaves.
            if (pointComps) {
                const json& value = *pointComps->value;
                if (!value.is_array()) Fail(*pointComps, "expected an array of components");
                for (size_t c = 0; c < value.size(); ++c)
                    firstPoint->comps.push_back(
                        ReadComponent({&value[c], &doc, JsonPointer::Append(pointComps->pointer, c), scope}));
            }
            node->comps.insert(node->comps.begin(), conn);
            junctionGroup->children.push_back(std::move(node));
        }

    // Zones: ordinary object entries placed along a track.
    ObjNode* zoneGroup = group("zones");
    bool was = Engine::loading;
    Engine::loading = true;  // the scratch curves must not wake up
    auto cleanup = [&] {
        for (auto& t : tracks)
            if (t.object) DestroyImmediate(t.object);
        Engine::loading = was;
    };
    try {
        if (const json* list = section("zones"))
            for (size_t i = 0; i < list->size(); ++i) {
                Src zs{&(*list)[i], &doc, JsonPointer::Append("/zones", i), scope};
                const json& z = *zs.value;
                if (!z.is_object()) Fail(zs, "expected a zone {\"track\": ..., \"at\": metres, ...}");
                auto trackIt = z.find("track");
                if (trackIt == z.end()) Fail(zs, "zone without \"track\"");
                ScratchTrack& t =
                    findTrack(*trackIt, {&*trackIt, &doc, JsonPointer::Append(zs.pointer, "track"), scope});
                if (!t.object) {
                    t.object = GameObject::Create("scratch track");
                    t.track = t.object->AddComponent<SplineTrack>();
                    t.track->SetPoints(t.points, t.closed);
                }
                float length = t.track->length();
                float at = 0;
                auto atIt = z.find("at");
                auto fracIt = z.find("fraction");
                if ((atIt == z.end()) == (fracIt == z.end()))
                    Fail(zs, "a zone needs one of \"at\" (metres) or \"fraction\"");
                if (atIt != z.end()) {
                    std::string p = JsonPointer::Append(zs.pointer, "at");
                    reader.Read(*atIt, FieldTypeOf<float>(), &at, p);
                    if (!(at >= 0 && at <= length))
                        Fail({&*atIt, &doc, p, scope}, "expected a distance from 0 to the track's length " +
                                                           FieldReader::Describe(json(length)) + ", got " +
                                                           FieldReader::Describe(*atIt));
                } else {
                    std::string p = JsonPointer::Append(zs.pointer, "fraction");
                    float f = 0;
                    reader.Read(*fracIt, FieldTypeOf<float>(), &f, p);
                    if (!(f >= 0 && f <= 1)) Fail({&*fracIt, &doc, p, scope}, "expected a fraction from 0 to 1");
                    at = f * length;
                }
                Vector3 offset, turn;
                if (auto it = z.find("offset"); it != z.end())
                    reader.Read(*it, FieldTypeOf<Vector3>(), &offset, JsonPointer::Append(zs.pointer, "offset"));
                if (auto it = z.find("turn"); it != z.end())
                    reader.Read(*it, FieldTypeOf<Vector3>(), &turn, JsonPointer::Append(zs.pointer, "turn"));
                Quaternion along = t.track->OrientationAtDistance(at);
                Vector3 pos = t.track->PositionAtDistance(at) + along * offset;
                Quaternion rot = along * Quaternion::Euler(turn);

                auto node = Expand(zs, depth + 2, true);
                if (!node->name) node->name = Synth("zone_" + std::to_string(i), zs);
                node->position = Synth(json::array({pos.x, pos.y, pos.z}), zs);
                node->rotation = Synth(json::array({rot.x, rot.y, rot.z, rot.w}), zs);
                if (auto it = z.find("size"); it != z.end()) {
                    CompNode box;
                    box.type = ComponentRegistry::Find("BoxCollider");
                    if (!box.type) Fail(zs, "BoxCollider is not registered");
                    box.src = zs;
                    box.fields["isTrigger"] = Synth(true, zs);
                    box.fields["size"] = {&*it, &doc, JsonPointer::Append(zs.pointer, "size"), scope};
                    node->comps.insert(node->comps.begin(), box);
                }
                zoneGroup->children.push_back(std::move(node));
            }
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();

    if (const json* list = section("objects"))
        for (size_t i = 0; i < list->size(); ++i)
            root->children.push_back(Expand({&(*list)[i], &doc, JsonPointer::Append("/objects", i), scope}, depth + 1));
    prefabStack_.pop_back();
    scopes_[scope] = root.get();
    return root;
}

void SceneBuilder::ApplyObjectKeys(ObjNode& node, const Src& at, bool instance, int depth, bool zone) {
    for (const auto& [key, value] : at.value->items()) {
        Src s{&value, at.doc, JsonPointer::Append(at.pointer, key), at.scope};
        if (key == "prefab" || key == "level") continue;
        if (zone &&
            (key == "track" || key == "at" || key == "fraction" || key == "offset" || key == "turn" || key == "size"))
            continue;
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
        else if (key == "components") {
            if (!value.is_array()) Fail(s, "expected an array of components, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                node.comps.push_back(ReadComponent({&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope}));
        } else if (key == "children") {
            if (!value.is_array()) Fail(s, "expected an array of objects, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                node.children.push_back(
                    Expand({&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope}, depth + 1));
        } else if (key == "overrides" && instance) {
            if (!value.is_array()) Fail(s, "expected an array of overrides, got " + FieldReader::Describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                ApplyOverride(node, {&value[i], at.doc, JsonPointer::Append(s.pointer, i), at.scope});
        } else if (key == "@id" && handles) {
            if (!value.is_string()) Fail(s, "expected a handle");
            node.handle = value.get<std::string>();
        } else {
            Fail(s, "unknown key \"" + key + "\" (expected name, tag, layer, active, " + (zone ? "" : "transform, ") +
                        "components, children" + (instance ? ", overrides" : ", prefab, level") +
                        (zone ? ", track, at, fraction, offset, turn, size" : "") + ")");
        }
    }
}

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

void SceneBuilder::ApplyOverride(ObjNode& root, const Src& at) {
    const json& v = *at.value;
    if (!v.is_object())
        Fail(at, "expected an override {\"object\": \"path/in/prefab\", ...}, got " + FieldReader::Describe(v));
    ObjNode* target = &root;
    if (auto obj = v.find("object"); obj != v.end()) {
        Src os{&*obj, at.doc, JsonPointer::Append(at.pointer, "object"), at.scope};
        if (!obj->is_string()) Fail(os, "expected a path inside the prefab, got " + FieldReader::Describe(*obj));
        std::string path = obj->get<std::string>();
        size_t start = 0;
        while (start < path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            ObjNode* next = nullptr;
            for (auto& child : target->children) {
                const json* n = child->name ? child->name->value : nullptr;
                if (n && n->is_string() && n->get_ref<const std::string&>() == part) {
                    next = child.get();
                    break;
                }
            }
            if (!next) Fail(os, "no object \"" + path + "\" in the prefab");
            target = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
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
                auto it = std::find_if(target->comps.begin(), target->comps.end(),
                                       [&](const CompNode& c) { return c.type == patch.type; });
                if (it == target->comps.end())
                    Fail({&value[i], at.doc, JsonPointer::Append(JsonPointer::Append(s.pointer, i), "type"), at.scope},
                         "the prefab's object has no " + patch.type->name + " to override");
                if (patch.enabled) it->enabled = patch.enabled;
                for (auto& [name, fs] : patch.fields) it->fields[name] = fs;
            }
        } else {
            Fail(s, "unknown key \"" + key +
                        "\" in an override (expected object, name, tag, layer, active, transform, components)");
        }
    }
}

void SceneBuilder::Build(ObjNode& node, Transform* parent) {
    PendingLinks& links = links_;
    FieldReader reader(links);
    auto read = [&](const Src& s, const FieldType* t, void* addr) {
        reader.At(s.doc->file, s.scope, ObjectId{});
        reader.Read(*s.value, t, addr, s.pointer);
    };
    std::string name = "GameObject";
    if (node.name) read(*node.name, FieldTypeOf<std::string>(), &name);
    GameObject* go = GameObject::Create(name, parent);
    node.go = go;
    if (!node.handle.empty()) remap_[node.handle] = go;
    if (node.tag) read(*node.tag, FieldTypeOf<std::string>(), &go->tag);
    if (node.layer) {
        int layer = 0;
        read(*node.layer, FieldTypeOf<int>(), &layer);
        if (layer < 0 || layer > 31) Fail(*node.layer, "expected a layer from 0 to 31, got " + std::to_string(layer));
        go->layer = layer;
    }
    if (node.position) read(*node.position, FieldTypeOf<Vector3>(), &go->transform->localPosition);
    if (node.rotation) read(*node.rotation, FieldTypeOf<Quaternion>(), &go->transform->localRotation);
    if (node.scale) read(*node.scale, FieldTypeOf<Vector3>(), &go->transform->localScale);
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

GameObject* SceneBuilder::FindPath(const std::string& path, int scope) const {
    if (scope > 0) {
        GameObject* root = scopes_[static_cast<size_t>(scope)] ? scopes_[static_cast<size_t>(scope)]->go : nullptr;
        if (!root) return nullptr;
        if (path.empty()) return root;
        Transform* t = root->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()})
        for (Transform* r : s->roots()) {
            if (r->gameObject->name != first || r->gameObject->isDestroying()) continue;
            if (rest.empty()) return r->gameObject;
            if (Transform* t = r->Find(rest)) return t->gameObject;
        }
    return nullptr;
}

Object* SceneBuilder::ResolveTarget(const std::string& text, int scope, const std::string& file,
                                    const std::string& pointer, std::string& typeName, GameObject*& object) {
    std::string body = text.substr(1);
    size_t colon = body.rfind(':');
    size_t slash = body.rfind('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon > slash)) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
        if (typeName.empty()) throw LoadError(file, pointer, "empty component type in \"" + text + "\"");
    }
    object = nullptr;
    if (!body.empty() && body[0] == '@') {
        if (!handles) throw LoadError(file, pointer, "\"" + text + "\": handle references are only valid in copies");
        std::string h = body.substr(1);
        if (auto it = remap_.find(h); it != remap_.end()) {
            object = dynamic_cast<GameObject*>(it->second);
            return it->second;
        }
        ObjectId id;
        size_t dot = h.find('.');
        if (dot == std::string::npos) throw LoadError(file, pointer, "malformed handle \"" + text + "\"");
        std::from_chars(h.data(), h.data() + dot, id.index);
        std::from_chars(h.data() + dot + 1, h.data() + h.size(), id.generation);
        Object* o = Object::Resolve(id);
        object = dynamic_cast<GameObject*>(o);
        return o;  // null: the original pointed at something already gone
    }
    bool absolute = !body.empty() && body[0] == '/';
    object = FindPath(absolute ? body.substr(1) : body, absolute ? 0 : scope);
    if (!object) throw LoadError(file, pointer, "dangling reference \"" + text + "\": no object at this path");
    return object;
}

void SceneBuilder::Resolve() {
    for (const PendingRef& r : links_.refs) {
        std::string typeName;
        GameObject* go = nullptr;
        Object* found = ResolveTarget(r.text, r.scope, r.file, r.pointer, typeName, go);
        Object* target = found;
        if (!typeName.empty()) {
            if (r.type->refKind != RefKind::Component)
                throw LoadError(r.file, r.pointer, "a " + r.type->name + " reference takes no component type");
            const ComponentType* ct = ComponentRegistry::Find(typeName);
            if (!ct)
                throw LoadError(r.file, r.pointer, "unknown component type \"" + typeName + "\" in \"" + r.text + "\"");
            target = nullptr;
            if (go)
                for (const auto& c : go->components())
                    if (ct->is(c.get())) {
                        target = c.get();
                        break;
                    }
            if (!target)
                throw LoadError(r.file, r.pointer,
                                "dangling reference \"" + r.text + "\": the object has no " + typeName);
        } else if (go) {
            target = r.type->pick(go);
            if (!target)
                throw LoadError(
                    r.file, r.pointer,
                    "dangling reference \"" + r.text + "\": the object has no component for " + r.type->name);
        } else if (auto* c = dynamic_cast<Component*>(found)) {
            // A copied reference to a component: keep it, or its object for object references.
            if (r.type->refKind == RefKind::GameObject)
                target = c->gameObject;
            else if (r.type->refKind == RefKind::Transform)
                target = c->transform;
        }
        if (!r.assign(target))
            throw LoadError(r.file, r.pointer,
                            "\"" + r.text + "\" is not a " + r.type->name.substr(4, r.type->name.size() - 5));
    }
    for (const PendingBinding& b : links_.bindings) {
        std::string typeName;
        GameObject* go = nullptr;
        Object* found =
            ResolveTarget(b.target, b.scope, b.file, JsonPointer::Append(b.pointer, "target"), typeName, go);
        Component* comp = nullptr;
        const ComponentType* ct = nullptr;
        if (!typeName.empty()) {
            ct = ComponentRegistry::Find(typeName);
            if (!ct)
                throw LoadError(b.file, JsonPointer::Append(b.pointer, "target"),
                                "unknown component type \"" + typeName + "\"");
            if (go) {
                for (const auto& c : go->components())
                    if (ct->is(c.get())) {
                        comp = c.get();
                        break;
                    }
            } else {
                comp = dynamic_cast<Component*>(found);
            }
            if (!comp)
                throw LoadError(b.file, JsonPointer::Append(b.pointer, "target"),
                                "dangling reference \"" + b.target + "\": the object has no " + typeName);
        } else if (go) {
            for (const auto& c : go->components()) {
                const ComponentType* t = ComponentRegistry::TypeOf(c.get());
                if (t && t->FindMethod(b.method)) {
                    comp = c.get();
                    ct = t;
                    break;
                }
            }
            if (!comp)
                throw LoadError(b.file, JsonPointer::Append(b.pointer, "method"),
                                "no component of \"" + b.target + "\" has a bindable method \"" + b.method + "\"");
        } else {
            comp = dynamic_cast<Component*>(found);
            ct = ComponentRegistry::TypeOf(comp);
            if (!comp || !ct) continue;  // a copy's target that is gone: nothing to call
        }
        const MethodInfo* m = ct->FindMethod(b.method);
        if (!m) {
            std::string list;
            for (const MethodInfo& mi : ct->methods) list += (list.empty() ? "" : ", ") + mi.name;
            throw LoadError(b.file, JsonPointer::Append(b.pointer, "method"),
                            ct->name + " has no bindable method \"" + b.method + "\"" +
                                (list.empty() ? "" : " (it has " + list + ")"));
        }
        if (b.hasArg) {
            if (m->param == MethodArg::None)
                throw LoadError(b.file, JsonPointer::Append(b.pointer, "arg"),
                                ct->name + "." + m->name + " takes no argument");
            if (!ArgFits(b.arg.kind, b.arg, m->param))
                throw LoadError(b.file, JsonPointer::Append(b.pointer, "arg"),
                                "expected " + std::string(MethodArg::KindName(m->param)) + " for " + ct->name + "." +
                                    m->name + ", got " + MethodArg::KindName(b.arg.kind));
        } else if (m->param != MethodArg::None) {
            MethodArg::Kind ev = b.eventType->eventArg;
            bool fits = ev == m->param || (ev == MethodArg::Float && m->param == MethodArg::Int) ||
                        (ev == MethodArg::Int && m->param == MethodArg::Float);
            if (!fits)
                throw LoadError(
                    b.file, b.pointer,
                    ct->name + "." + m->name + " takes " + MethodArg::KindName(m->param) +
                        (ev == MethodArg::None ? ": give it an \"arg\""
                                               : " but the event passes " + std::string(MethodArg::KindName(ev))));
        }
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
        EventBindings::Add({b.owner, b.event, comp->id(), ct->name, m->name, b.hasArg, b.arg});
    }
    links_.refs.clear();
    links_.bindings.clear();
}
