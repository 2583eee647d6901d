/*
 * Turns a level document into a tree of nodes, without building the objects themselves. Expand
 * reads tracks first, then junctions, which name track points, then zones, which are measured
 * along the tracks' curves, and last the plain objects. The shared state is tracks_, filled by
 * ReadTrack and searched by FindTrack, together with trackGroup_, whose children run parallel to
 * it. Nodes mostly keep pointers into the document (Src) instead of copied values, so errors can
 * name the place they came from; values computed here are wrapped by the builder's Synth. The code
 * after a Fail call relies on it not returning.
 */
#include "engine/serialization/LevelExpander.h"

#include <charconv>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/JsonPointer.h"
#include "engine/serialization/SceneBuilder.h"
#include "engine/spline/SplineTrack.h"

using nlohmann::json;

// doc is kept by reference and At hands out its address, so the document must outlive this object
// and the nodes it makes.
LevelExpander::LevelExpander(SceneBuilder& builder, const Doc& doc, const std::string& name, int scope, int depth)
    : builder_(builder), doc_(doc), name_(name), scope_(scope), depth_(depth) {
    reader_.At(doc.file, scope, {});
}

// Works once per object: the tree is moved out at the end, while tracks_ stays filled.
std::unique_ptr<LevelExpander::ObjNode> LevelExpander::Expand() {
    Src top = At(doc_.root, "");
    if (!doc_.root.is_object())
        builder_.Fail(top, "expected a level {\"tracks\": [...], \"junctions\": [...], \"zones\": [...]}, got " +
                               FieldReader::Describe(doc_.root));
    root_ = std::make_unique<ObjNode>();
    root_->src = top;
    // The default name, "Level 01" for the file name 01; ReadTopKeys replaces it if the level has
    // its own "name".
    root_->name = builder_.Synth("Level " + name_, top);
    ReadTopKeys();

    // Tracks first, each with a control point object per point, so junctions can name them.
    trackGroup_ = &Group("tracks");
    if (const json* list = Section("tracks"))
        for (size_t i = 0; i < list->size(); ++i)
            ReadTrack(At((*list)[i], JsonPointer::Append("/tracks", i)), *trackGroup_);
    ObjNode& junctions = Group("junctions");
    if (const json* list = Section("junctions"))
        for (size_t i = 0; i < list->size(); ++i)
            ReadJunction(At((*list)[i], JsonPointer::Append("/junctions", i)), i, junctions);
    PlaceZones(Group("zones"));
    // These are direct children of the level's root, so they nest one deeper than the including
    // entry.
    if (const json* list = Section("objects"))
        for (size_t i = 0; i < list->size(); ++i)
            root_->children.push_back(builder_.Expand(At((*list)[i], JsonPointer::Append("/objects", i)), depth_ + 1));
    return std::move(root_);
}

// Only "name" is used here. The section keys are let through for Expand to read, and a misspelt
// key fails instead of being silently ignored.
void LevelExpander::ReadTopKeys() {
    for (const auto& [k, value] : doc_.root.items())
        if (k == "name")
            root_->name = At(value, "/name");
        else if (k != "tracks" && k != "junctions" && k != "zones" && k != "objects")
            builder_.Fail(At(value, JsonPointer::Append("", k)),
                          "unknown key \"" + k + "\" in a level (expected name, tracks, junctions, zones, objects)");
}

// The reference stays valid while more children are added, because the vector moves only the
// unique_ptr and not the node it owns. trackGroup_ depends on this.
LevelExpander::ObjNode& LevelExpander::Group(const char* name) {
    auto g = std::make_unique<ObjNode>();
    g->src = root_->src;
    g->name = builder_.Synth(name, root_->src);
    ObjNode& raw = *g;
    root_->children.push_back(std::move(g));
    return raw;
}

// Returns null when the section is absent, which callers treat as empty; a section that is present
// but not an array is an error.
const json* LevelExpander::Section(const char* key) {
    auto it = doc_.root.find(key);
    if (it == doc_.root.end()) return nullptr;
    if (!it->is_array())
        builder_.Fail(At(*it, JsonPointer::Append("", key)), std::string("expected an array of ") + key);
    return &*it;
}

// Fails at the place in the level that called for the component, since the level itself never
// names this type.
LevelExpander::CompNode LevelExpander::Added(const char* type, const Src& at) {
    CompNode c;
    c.type = ComponentRegistry::Find(type);
    if (!c.type) builder_.Fail(at, std::string(type) + " is not registered");
    c.src = at;
    return c;
}

// ---------------------------------------------------------------- tracks

void LevelExpander::ReadTrack(const Src& ts, ObjNode& group) {
    const json& t = *ts.value;
    if (!t.is_object()) builder_.Fail(ts, "expected a track {\"name\": ..., \"points\": [[x, y, z], ...]}");
    // Collects the name and points in decoded form for FindTrack and ZoneDistance, while the
    // spline component below gets the same JSON by source.
    ScratchTrack st;
    auto node = std::make_unique<ObjNode>();
    node->src = ts;
    CompNode spline = Added("SplineTrack", ts);
    for (const auto& [k, value] : t.items()) {
        Src s = At(value, JsonPointer::Append(ts.pointer, k));
        if (k == "name") {
            if (!value.is_string() || value.get<std::string>().empty()) builder_.Fail(s, "expected the track's name");
            st.name = value.get<std::string>();
            node->name = s;
        } else if (k == "points") {
            // The points are decoded here as well, so a malformed one fails while the level is
            // read and zones can be measured later.
            reader_.Read(value, FieldTypeOf<std::vector<Vector3>>(), &st.points, s.pointer);
            if (st.points.size() < 2) builder_.Fail(s, "a track needs at least 2 points");
            spline.fields["points"] = s;
        } else if (k == "closed") {
            reader_.Read(value, FieldTypeOf<bool>(), &st.closed, s.pointer);
            spline.fields["closed"] = s;
        } else if (k == "components") {
            builder_.ReadComponents(s, node->comps);
        } else {
            builder_.Fail(s, "unknown key \"" + k + "\" in a track (expected name, points, closed, components)");
        }
    }
    // Checked after the loop because keys may come in any order; an empty name was refused above,
    // so empty here means the key was absent.
    if (st.name.empty()) builder_.Fail(ts, "track without \"name\"");
    if (st.points.empty()) builder_.Fail(ts, "track without \"points\"");
    // Junctions and zones find tracks by name alone, so a duplicate would make the second one
    // unreachable.
    for (const auto& other : tracks_)
        if (other.name == st.name) builder_.Fail(*node->name, "two tracks are named \"" + st.name + "\"");
    // Inserted at the front once the loop is over, so SplineTrack comes before the track's own
    // components wherever "components" stood among the keys.
    node->comps.insert(node->comps.begin(), spline);
    AddControlPoints(ts, st, *node);
    // The node and its ScratchTrack must be added together and in the same order: JunctionPoint
    // uses a track's index in tracks_ as its index among the group's children.
    group.children.push_back(std::move(node));
    tracks_.push_back(std::move(st));
}

// Adds one child per point, in order, so child p is always point p; JunctionPoint indexes the
// children on that basis. The caller has already checked that "points" exists, which the const
// lookup below needs.
void LevelExpander::AddControlPoints(const Src& ts, const ScratchTrack& track, ObjNode& node) {
    const ComponentType* cpType = ComponentRegistry::Find("SplineControlPoint");
    const json& points = (*ts.value)["points"];
    const std::string pointer = JsonPointer::Append(ts.pointer, "points");
    for (size_t p = 0; p < track.points.size(); ++p) {
        Src ps = At(points[p], JsonPointer::Append(pointer, p));
        auto cp = std::make_unique<ObjNode>();
        cp->src = ps;
        cp->name = builder_.Synth("CP" + std::to_string(p), ps);
        // The point's own [x, y, z] array serves as the object's position, so both read the same
        // JSON.
        cp->position = ps;
        if (cpType) {
            CompNode c;
            c.type = cpType;
            c.src = ps;
            c.fields["index"] = builder_.Synth(static_cast<int>(p), ps);
            cp->comps.push_back(c);
        }
        node.children.push_back(std::move(cp));
    }
}

// The reference points into tracks_ and would dangle if a track were added, so it is only used
// after all tracks have been read.
LevelExpander::ScratchTrack& LevelExpander::FindTrack(const json& name, const Src& at) {
    if (!name.is_string()) builder_.Fail(at, "expected a track name, got " + FieldReader::Describe(name));
    for (auto& t : tracks_)
        if (t.name == name.get_ref<const std::string&>()) return t;
    builder_.Fail(at, "no track \"" + name.get<std::string>() + "\" in this level");
}

// ---------------------------------------------------------------- junctions

void LevelExpander::ReadJunction(const Src& js, size_t index, ObjNode& group) {
    const json& j = *js.value;
    if (!j.is_object()) builder_.Fail(js, "expected a junction {\"points\": [\"track:index\", ...]}");
    auto node = std::make_unique<ObjNode>();
    node->src = js;
    node->name = builder_.Synth("junction_" + std::to_string(index), js);
    CompNode conn = Added("SplineConnection", js);
    bool hasPoints = false;
    ObjNode* firstPoint = nullptr;
    // Held until the loop ends: nlohmann::json walks keys in sorted order, so "pointComponents" is
    // met before "points", when firstPoint is still null.
    std::optional<Src> pointComps;
    for (const auto& [k, value] : j.items()) {
        Src s = At(value, JsonPointer::Append(js.pointer, k));
        if (k == "name") {
            node->name = s;
        } else if (k == "tag") {
            node->tag = s;
        } else if (k == "pointComponents") {
            pointComps = s;
        } else if (k == "points") {
            if (!value.is_array() || value.size() < 2) builder_.Fail(s, "expected at least 2 points \"track:index\"");
            json refs = json::array();
            for (size_t p = 0; p < value.size(); ++p)
                refs.push_back(
                    JunctionPoint(At(value[p], JsonPointer::Append(s.pointer, p)), p == 0 ? &firstPoint : nullptr));
            conn.fields["controlPoints"] = builder_.Synth(std::move(refs), s);
            hasPoints = true;
        } else if (k == "components") {
            builder_.ReadComponents(s, node->comps);
        } else {
            builder_.Fail(
                s, "unknown key \"" + k + "\" in a junction (expected name, tag, points, components, pointComponents)");
        }
    }
    // This also guarantees that firstPoint is set, as at least two points were required and the
    // first one filled it in.
    if (!hasPoints) builder_.Fail(js, "junction without \"points\"");
    // The switch a mover finds on the point it passes, where the branch leaves.
    if (pointComps) builder_.ReadComponents(*pointComps, firstPoint->comps);
    node->comps.insert(node->comps.begin(), conn);
    group.children.push_back(std::move(node));
}

std::string LevelExpander::JunctionPoint(const Src& ps, ObjNode** node) {
    const json& value = *ps.value;
    std::string text = value.is_string() ? value.get<std::string>() : "";
    // The last colon separates the index, so a track name may contain colons: "A:B:3" is point 3
    // of track "A:B".
    size_t colon = text.rfind(':');
    int index = -1;
    if (colon != std::string::npos) {
        auto [end, ec] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), index);
        // The whole rest must be a number. "Main:3x", "Main:" and an index too large for int all
        // end as -1, and a negative index fails the same check below.
        if (ec != std::errc() || end != text.data() + text.size()) index = -1;
    }
    if (index < 0) builder_.Fail(ps, "expected \"track:index\", got " + FieldReader::Describe(value));
    ScratchTrack& t = FindTrack(json(text.substr(0, colon)), ps);
    if (index >= static_cast<int>(t.points.size()))
        builder_.Fail(ps, "track \"" + t.name + "\" has " + std::to_string(t.points.size()) + " points");
    if (node)
        *node =
            trackGroup_->children[static_cast<size_t>(&t - tracks_.data())]->children[static_cast<size_t>(index)].get();
    // "Main:3" becomes "#tracks/Main/CP3:SplineControlPoint". There is no slash after the #, so it
    // is looked up from the level's root, and it must match the names given by Group, ReadTrack
    // and AddControlPoints.
    return "#tracks/" + t.name + "/CP" + std::to_string(index) + ":SplineControlPoint";
}

// ---------------------------------------------------------------- zones

void LevelExpander::PlaceZones(ObjNode& group) {
    // The curves zones are placed along are scratch objects, made while loading so that they do not
    // wake up, and gone again however this ends.
    struct Scratch {
        std::vector<ScratchTrack>& tracks;
        // Initialized before the constructor body runs, so it holds the caller's value and not the
        // true set there.
        bool was = Engine::loading;
        explicit Scratch(std::vector<ScratchTrack>& t) : tracks(t) { Engine::loading = true; }
        // Runs on an exception too, so a failing zone leaves neither scratch objects nor a changed
        // loading flag behind.
        ~Scratch() {
            for (auto& t : tracks)
                if (t.object) {
                    DestroyImmediate(t.object);
                    t.object = nullptr;
                    t.track = nullptr;
                }
            Engine::loading = was;
        }
    } scratch(tracks_);
    if (const json* list = Section("zones"))
        for (size_t i = 0; i < list->size(); ++i) PlaceZone(At((*list)[i], JsonPointer::Append("/zones", i)), i, group);
}

void LevelExpander::PlaceZone(const Src& zs, size_t index, ObjNode& group) {
    const json& z = *zs.value;
    if (!z.is_object()) builder_.Fail(zs, "expected a zone {\"track\": ..., \"at\": metres, ...}");
    auto trackIt = z.find("track");
    if (trackIt == z.end()) builder_.Fail(zs, "zone without \"track\"");
    ScratchTrack& t = FindTrack(*trackIt, At(*trackIt, JsonPointer::Append(zs.pointer, "track")));
    // The curve is made for the first zone on a track and shared by later ones; a track without
    // zones never gets one.
    if (!t.object) {
        t.object = GameObject::Create("scratch track");
        t.track = t.object->AddComponent<SplineTrack>();
        t.track->SetPoints(t.points, t.closed);
    }
    float at = ZoneDistance(zs, t.track->length());
    Vector3 offset, turn;
    if (auto it = z.find("offset"); it != z.end())
        reader_.Read(*it, FieldTypeOf<Vector3>(), &offset, JsonPointer::Append(zs.pointer, "offset"));
    if (auto it = z.find("turn"); it != z.end())
        reader_.Read(*it, FieldTypeOf<Vector3>(), &turn, JsonPointer::Append(zs.pointer, "turn"));
    Quaternion along = t.track->OrientationAtDistance(at);
    // The offset is turned into the track's direction at that distance, so its axes follow the
    // curve instead of the level.
    Vector3 pos = t.track->PositionAtDistance(at) + along * offset;
    // The turn is applied within the track's frame; swapping the two factors would turn about the
    // level's axes.
    Quaternion rot = along * Quaternion::Euler(turn);

    // Two levels deeper than the including entry: the zones group, then the zone.
    auto node = builder_.Expand(zs, depth_ + 2, true);
    if (!node->name) node->name = builder_.Synth("zone_" + std::to_string(index), zs);
    // The computed place replaces whatever position and rotation the expanded entry had.
    node->position = builder_.Synth(json::array({pos.x, pos.y, pos.z}), zs);
    // Written as four numbers, so the rotation does not go through Euler angles.
    node->rotation = builder_.Synth(json::array({rot.x, rot.y, rot.z, rot.w}), zs);
    if (auto it = z.find("size"); it != z.end()) {
        CompNode box = Added("BoxCollider", zs);
        box.fields["isTrigger"] = builder_.Synth(true, zs);
        box.fields["size"] = At(*it, JsonPointer::Append(zs.pointer, "size"));
        // The trigger box goes in front of the components the zone lists itself.
        node->comps.insert(node->comps.begin(), box);
    }
    group.children.push_back(std::move(node));
}

float LevelExpander::ZoneDistance(const Src& zs, float length) {
    const json& z = *zs.value;
    auto atIt = z.find("at");
    auto fracIt = z.find("fraction");
    // Equal results mean both keys are missing or both are given; exactly one is allowed.
    if ((atIt == z.end()) == (fracIt == z.end()))
        builder_.Fail(zs, "a zone needs one of \"at\" (metres) or \"fraction\"");
    if (atIt != z.end()) {
        std::string p = JsonPointer::Append(zs.pointer, "at");
        float at = 0;
        reader_.Read(*atIt, FieldTypeOf<float>(), &at, p);
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. Both ends of the track are allowed.
        if (!(at >= 0 && at <= length))
            builder_.Fail(At(*atIt, p), "expected a distance from 0 to the track's length " +
                                            FieldReader::Describe(json(length)) + ", got " +
                                            FieldReader::Describe(*atIt));
        return at;
    }
    std::string p = JsonPointer::Append(zs.pointer, "fraction");
    float f = 0;
    reader_.Read(*fracIt, FieldTypeOf<float>(), &f, p);
    if (!(f >= 0 && f <= 1)) builder_.Fail(At(*fracIt, p), "expected a fraction from 0 to 1");
    // A fraction of 0.25 on a track 80 long gives 20.
    return f * length;
}
