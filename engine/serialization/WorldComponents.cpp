/*
 * Tells the serialization layer how the world's data types and components appear in scene files,
 * by pairing text names with member pointers. Small value types do this in static Fields
 * functions, which describe records nested inside components, while the Register functions enter
 * whole components, enum names and text conversions in ComponentRegistry. Materials take a second
 * route: a scene section describes them by name, and its handler reads each entry into a temporary
 * record before copying it onto the material of that name. Component fields that name a material
 * go through the same lookup by name, which is how the two routes meet.
 */
#include "engine/serialization/WorldComponents.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/kits/LookAtConstraint.h"
#include "engine/kits/MeshExplosion.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/FieldReader.h"
#include "engine/serialization/LoadError.h"
#include "engine/serialization/PendingLinks.h"
#include "engine/serialization/SceneLoader.h"

// The quoted names are the keys used in scene files and the member pointers say where the values
// go. A C++ member can be renamed freely, but changing a quoted name breaks the files that already
// use it.
void TerrainLayer::Fields(RecordRegistrar<TerrainLayer>& r) {
    r.Field("diffuseTexture", &TerrainLayer::diffuseTexture).Field("tileSize", &TerrainLayer::tileSize);
}

void AnimatorState::Fields(RecordRegistrar<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name)
        .Field("param", &AnimatorState::param)
        .Field("value", &AnimatorState::value)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed);
}

void Keyframe::Fields(RecordRegistrar<Keyframe>& r) {
    r.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}

// A curve is an object with a "keys" entry rather than a bare list, and each key is read through
// Keyframe's own Fields.
void AnimationCurve::Fields(RecordRegistrar<AnimationCurve>& r) { r.Field("keys", &AnimationCurve::keys); }

// Describes one entry of the "sources" field that RegisterWorldKitComponents gives
// LookAtConstraint.
void ConstraintSource::Fields(RecordRegistrar<ConstraintSource>& r) {
    r.Field("sourceTransform", &ConstraintSource::sourceTransform).Field("weight", &ConstraintSource::weight);
}

namespace {
// A material as a scene describes it in its "materials" section (a map by name).
struct MaterialEntry {
    // These initial values matter beyond this struct: all seven fields are copied to the material,
    // so one the reader leaves untouched overwrites the material's earlier value with the one
    // given here.
    Color color = Color::white();
    Texture mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool isSky = false;
    Color skyTopColor{0.33f, 0.56f, 0.86f};
    Color skyHorizonColor{0.78f, 0.87f, 0.95f};
    static void Fields(RecordRegistrar<MaterialEntry>& r) {
        r.Field("color", &MaterialEntry::color)
            .Field("mainTexture", &MaterialEntry::mainTexture)
            .Field("mainTextureScale", &MaterialEntry::mainTextureScale)
            .Field("mainTextureOffset", &MaterialEntry::mainTextureOffset)
            .Field("isSky", &MaterialEntry::isSky)
            .Field("skyTopColor", &MaterialEntry::skyTopColor)
            .Field("skyHorizonColor", &MaterialEntry::skyHorizonColor);
    }
};

// The handler runs with `apply` either false, which only checks the section, or true, which also
// changes materials. Both read every entry the same way, so they report the same errors.
void RegisterMaterialsSection() {
    SceneLoader::AddSection(
        "materials", [](const nlohmann::json& v, const std::string& file, const std::string& pointer, bool apply) {
            // Material names come from the object's keys, so a list or a plain value has nothing
            // to name its entries by and is refused before any material is touched.
            if (!v.is_object()) throw LoadError(file, pointer, "expected an object of materials by name");
            for (const auto& [name, entry] : v.items()) {
                // A new record for each entry keeps values from one material from leaking into the
                // next.
                MaterialEntry m;
                PendingLinks links;
                FieldReader reader(links);
                reader.At(file, 0, {});
                // The last two arguments place an error: with pointer "/materials" and name
                // "road", the entry is called "material road" at "/materials/road".
                reader.ReadFields(entry, RecordTypeOf<MaterialEntry>()->fields, &m, "material " + name,
                                  pointer + "/" + name);
                // Placed after the read so that a checking run still meets bad fields, yet leaves
                // before Material::Get and so changes nothing. When applying, entries are written
                // one by one, so an error in a later entry comes after earlier materials have
                // changed.
                if (!apply) continue;
                // Writes into the named material in place instead of replacing it, so pointers
                // already held to it see the new values. A new MaterialEntry field needs its own
                // copy line below as well as its entry in Fields.
                Material* mat = Material::Get(name);
                mat->color = m.color;
                mat->mainTexture = m.mainTexture;
                mat->mainTextureScale = m.mainTextureScale;
                mat->mainTextureOffset = m.mainTextureOffset;
                mat->isSky = m.isSky;
                mat->skyTopColor = m.skyTopColor;
                mat->skyHorizonColor = m.skyHorizonColor;
            }
        });
}
}  // namespace

void RegisterWorldRenderTypes() {
    using R = ComponentRegistry;
    // A texture is represented by its name alone, in both directions. Any string is accepted, so a
    // misspelt name raises no error at this point.
    R::TextType<Texture>(
        "texture",
        [](const std::string& s, Texture& out) {
            out.name = s;
            return true;
        },
        [](const Texture& t) { return t.name; });
    // Empty text and a null pointer stand for each other, so "no material" survives being written
    // and read back. Any other text, say "grass", becomes Material::Get("grass") and is written
    // back as the material's name.
    R::TextType<Material*>(
        "material",
        [](const std::string& s, Material*& out) {
            out = s.empty() ? nullptr : Material::Get(s);
            return true;
        },
        [](Material* const& m) { return m ? m->name : std::string(); });
    RegisterMaterialsSection();

    R::Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("drawHalo", &Light::drawHalo);
    R::Register<Skybox>("Skybox").Field("material", &Skybox::material);
    R::Register<Atmosphere>("Atmosphere")
        .Field("skyTopColor", &Atmosphere::skyTopColor)
        .Field("skyBottomColor", &Atmosphere::skyBottomColor)
        .Field("fogColor", &Atmosphere::fogColor)
        .Field("fogStartDistance", &Atmosphere::fogStartDistance)
        .Field("fogEndDistance", &Atmosphere::fogEndDistance)
        .Field("sunDirection", &Atmosphere::sunDirection)
        .Field("sunIntensity", &Atmosphere::sunIntensity)
        .Field("ambientIntensity", &Atmosphere::ambientIntensity)
        .Field("groundMaterial", &Atmosphere::groundMaterial);
    // Registered under a component name of its own, unlike TerrainLayer, which exists only as a
    // record described by its Fields function.
    R::Register<TerrainData>("TerrainData")
        .Field("size", &TerrainData::size)
        .Field("heightmapResolution", &TerrainData::heightmapResolution)
        .Field("heights", &TerrainData::heights)
        .Field("terrainLayers", &TerrainData::terrainLayers);
    R::Register<Terrain>("Terrain").Field("terrainData", &Terrain::terrainData);
}

void RegisterParticleComponents() {
    using R = ComponentRegistry;
    // The only component here that registers methods as well as fields, making Play and Stop known
    // to the registry by name.
    R::Register<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("emissive", &ParticleSystem::emissive)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

void RegisterAnimComponents() {
    using R = ComponentRegistry;
    // Lists the text for each clip by hand, so a new AnimClip value needs its pair added here
    // before a scene can name it.
    R::Enum<AnimClip>("AnimClip", {{"Stand", AnimClip::Stand},
                                   {"Walk", AnimClip::Walk},
                                   {"Run", AnimClip::Run},
                                   {"Wave", AnimClip::Wave},
                                   {"Spin", AnimClip::Spin}});
    // The whole setup sits in one field, with each state laid out by AnimatorState::Fields.
    R::Register<Animator>("Animator").Field("states", &Animator::states);
}

void RegisterNavComponents() {
    using R = ComponentRegistry;
    R::Register<NavMeshSurface>("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("cellSize", &NavMeshSurface::cellSize);
    // Each Field call applies to the component at the head of its chain, so a new agent field must
    // go before this statement's semicolon.
    R::Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("baseOffset", &NavMeshAgent::baseOffset);
}

void RegisterWorldKitComponents() {
    using R = ComponentRegistry;
    R::Register<LookAtConstraint>("LookAtConstraint")
        .Field("sources", &LookAtConstraint::sources)
        .Field("constraintActive", &LookAtConstraint::constraintActive);
    R::Register<MeshExplosion>("MeshExplosion")
        .Field("force", &MeshExplosion::force)
        .Field("gravity", &MeshExplosion::gravity)
        .Field("groundHeight", &MeshExplosion::groundHeight);
    R::Register<VehicleCamera>("VehicleCamera")
        .Field("target", &VehicleCamera::target)
        .Field("distance", &VehicleCamera::distance)
        .Field("height", &VehicleCamera::height)
        .Field("damping", &VehicleCamera::damping);
}
