/*
 * Fills ComponentRegistry with the engine's component types, enums and text types, which lets a
 * scene file name them, set their fields and bind their methods to events.
 * RegisterEngineComponents is the entry point and runs one registration function per group.
 * Settings that belong to the whole scene take another path: RenderLook copies the static
 * RenderSettings into a record, a FieldReader fills that record from the scene's "render" section
 * through the same kind of field table, and Apply writes it back.
 */
#include "engine/serialization/EngineComponents.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/RotationTween.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/kits/VehicleController.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TerrainData.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/FieldReader.h"
#include "engine/serialization/PendingLinks.h"
#include "engine/serialization/RewardKitComponents.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/WorldComponents.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitToScreen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCap.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace {
// The scene-wide look as a record, so the "render" section reads like a component's fields.
struct RenderLook {
    // Current() fills these members by position, so their order has to match its list. Swapping
    // fogColor and groundColor here would still compile and would exchange the two colours in
    // every scene.
    Color skyTopColor, skyBottomColor, fogColor, groundColor, groundColor2;
    bool fog = true, ground = true;
    // The initial values do not decide a scene's look: the record that gets read into starts from
    // Current(), which supplies all fifteen members.
    float fogStartDistance = 0, fogEndDistance = 0, groundHeight = 0, groundTileSize = 0, sunIntensity = 0,
          ambientIntensity = 0;
    Vector3 sunDirection;
    // A plain pointer, copied in from RenderSettings and back out; the record neither creates nor
    // frees the material.
    Material* groundMaterial = nullptr;

    // RecordTypeOf calls this on its first use to build the table FieldReader works from. The
    // strings are the keys of the "render" section, so renaming one breaks scenes that use it,
    // while a renamed member only needs its pointer changed. A new setting has to appear here, in
    // Current() and in Apply() to make the whole trip from file to RenderSettings.
    static void Fields(RecordRegistrar<RenderLook>& r) {
        r.Field("skyTopColor", &RenderLook::skyTopColor)
            .Field("skyBottomColor", &RenderLook::skyBottomColor)
            .Field("fog", &RenderLook::fog)
            .Field("fogColor", &RenderLook::fogColor)
            .Field("fogStartDistance", &RenderLook::fogStartDistance)
            .Field("fogEndDistance", &RenderLook::fogEndDistance)
            .Field("ground", &RenderLook::ground)
            .Field("groundHeight", &RenderLook::groundHeight)
            .Field("groundColor", &RenderLook::groundColor)
            .Field("groundColor2", &RenderLook::groundColor2)
            .Field("groundTileSize", &RenderLook::groundTileSize)
            .Field("sunDirection", &RenderLook::sunDirection)
            .Field("sunIntensity", &RenderLook::sunIntensity)
            .Field("ambientIntensity", &RenderLook::ambientIntensity)
            .Field("groundMaterial", &RenderLook::groundMaterial);
    }
    static RenderLook Current() {
        using R = RenderSettings;
        // Follows the declaration order: five colours, two switches, six numbers, the sun
        // direction, the material. Neighbours often share a type, so the compiler cannot catch a
        // swap, and a member left off the end would quietly keep its initial value.
        return {R::skyTopColor,      R::skyBottomColor,   R::fogColor,
                R::groundColor,      R::groundColor2,     R::fog,
                R::ground,           R::fogStartDistance, R::fogEndDistance,
                R::groundHeight,     R::groundTileSize,   R::sunIntensity,
                R::ambientIntensity, R::sunDirection,     R::groundMaterial};
    }
    // Writes all fifteen settings, not just those the scene named. The others still hold what
    // Current() read, so they go back unchanged.
    void Apply() const {
        using R = RenderSettings;
        R::skyTopColor = skyTopColor, R::skyBottomColor = skyBottomColor, R::fogColor = fogColor;
        R::groundColor = groundColor, R::groundColor2 = groundColor2, R::fog = fog, R::ground = ground;
        R::fogStartDistance = fogStartDistance, R::fogEndDistance = fogEndDistance, R::groundHeight = groundHeight;
        R::groundTileSize = groundTileSize, R::sunIntensity = sunIntensity, R::ambientIntensity = ambientIntensity;
        R::sunDirection = sunDirection;
        R::groundMaterial = groundMaterial;
    }
};

// Gives SceneLoader the handler for the "render" section. With apply false the section still goes
// through FieldReader, but into a local copy, so RenderSettings is neither reset nor written. The
// handler captures nothing and keeps no state of its own between calls.
void RegisterRenderSection() {
    SceneLoader::AddSection(
        "render", [](const nlohmann::json& v, const std::string& file, const std::string& pointer, bool apply) {
            // A scene's look starts from the defaults: nothing carries over from the previous scene.
            if (apply) RenderSettings::Reset();
            // Has to come after the reset, because this copy supplies the value of each key the
            // section leaves out. A section holding only "fog": false therefore ends as the
            // defaults with fog switched off. With apply false there was no reset, and the copy
            // holds whatever look is active.
            RenderLook look = RenderLook::Current();
            // FieldReader is built on a list of links, but no member of RenderLook is an object
            // reference or an event, so this one is simply dropped when the handler ends.
            PendingLinks links;
            FieldReader reader(links);
            reader.At(file, 0, {});
            // The table reaches each member through a void pointer cast back to RenderLook, so the
            // address passed must be that of a RenderLook. The table itself is built when the
            // first section is read, not at registration, and is reused afterwards.
            reader.ReadFields(v, RecordTypeOf<RenderLook>()->fields, &look, "render settings", pointer);
            // Between the reset and this line RenderSettings holds the defaults, never a partly
            // read section.
            if (apply) look.Apply();
        });
}
}  // namespace

// Base<B>() copies the fields and methods B has at the moment of the call, and silently copies
// nothing if B has no entry yet. Each base is therefore registered in full before the types that
// build on it.
void RegisterPhysicsComponents() {
    using R = ComponentRegistry;
    // A field chained on after the next two statements have run would be missing from the box and
    // the sphere, as they hold copies and not a link to this entry.
    R::Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    // Ends up with isTrigger and center from Collider, followed by its own size.
    R::Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    R::Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    // These are written straight into the data members with no setter in between. Both velocities
    // are included, so a scene can start a body already moving.
    R::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
    // There is no Base<Collider>() here, so the entry has just these three fields; isTrigger and
    // center are not among them.
    R::Register<TerrainCollider>("TerrainCollider")
        .Field("terrainData", &TerrainCollider::terrainData)
        .Field("bounciness", &TerrainCollider::bounciness)
        .Field("friction", &TerrainCollider::friction);
}

// Selectable and Graphic act as shared bases in this group and come before their users. For a
// slider, a scene file writes the value through SetValueWithoutNotify, while an event bound to the
// slider calls SetValue.
void RegisterUIComponents() {
    using R = ComponentRegistry;
    // A sprite is kept by name alone. Parsing accepts any string, the empty one included, and
    // looks nothing up, so an unknown name is not rejected at this point. Formatting returns the
    // same name, so a dump shows what was read.
    R::TextType<Sprite>(
        "sprite",
        [](const std::string& s, Sprite& out) {
            out.name = s;
            return true;
        },
        [](const Sprite& s) { return s.name; });
    // Enum tables are stored by C++ type, and the first string is only the type's label. The pairs
    // hold the spellings a scene uses, so changing a string affects existing scene files even
    // though the enum itself stays the same.
    R::Enum<Image::Type>("Image.Type", {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    R::Enum<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                              {"Vertical", Image::FillMethod::Vertical},
                                              {"Radial360", Image::FillMethod::Radial360}});
    R::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                       {"UpperCenter", TextAnchor::UpperCenter},
                                       {"UpperRight", TextAnchor::UpperRight},
                                       {"MiddleLeft", TextAnchor::MiddleLeft},
                                       {"MiddleCenter", TextAnchor::MiddleCenter},
                                       {"MiddleRight", TextAnchor::MiddleRight},
                                       {"LowerLeft", TextAnchor::LowerLeft},
                                       {"LowerCenter", TextAnchor::LowerCenter},
                                       {"LowerRight", TextAnchor::LowerRight}});
    R::Enum<Slider::Direction>("Slider.Direction", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                    {"RightToLeft", Slider::Direction::RightToLeft},
                                                    {"BottomToTop", Slider::Direction::BottomToTop},
                                                    {"TopToBottom", Slider::Direction::TopToBottom}});
    R::Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    R::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("keyboardNavigation", &Canvas::keyboardNavigation);
    R::Register<TextScale>("TextScale").Field("scale", &TextScale::scale);
    R::Register<FitToScreen>("FitToScreen").Field("size", &FitToScreen::size).Field("margin", &FitToScreen::margin);
    R::Register<PortraitLayout>("PortraitLayout")
        .Field("offset", &PortraitLayout::offset)
        .Field("grow", &PortraitLayout::grow);
    R::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Image and Text both copy color and raycastTarget from this entry, so it has to stay ahead of
    // them.
    R::Register<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    // fillAmount is a property: a scene's value passes through SetFillAmount, the way a change
    // from code would. The other entries are written directly to their members, without a call
    // that could react to the change.
    R::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    // Here text is a plain field, so loading assigns the member itself and calls no setter.
    R::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor);
    // Button and Slider take interactable and the three state colours from here. A field added to
    // this chain reaches both of them; moving the registration below them would leave both without
    // these fields.
    R::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
    // The three events are fields, while Click is a method, something an event elsewhere in the
    // scene can be bound to. Fields and methods sit in separate lists of the entry and are looked
    // up separately.
    R::Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onPointerDown", &Button::onPointerDown)
        .Field("onPointerUp", &Button::onPointerUp)
        .Method("Click", &Button::Click);
    // Range before value: setting the range re-clamps the value.
    R::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    // The two normalized positions are read and written through accessors, so a scene's number
    // takes the setter's path; the remaining entries are reached by address.
    R::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Field("onValueChanged", &ScrollRect::onValueChanged);

    R::Enum<KeyShortcut::Mode>("KeyShortcut.Mode", {{"Click", KeyShortcut::Mode::Click},
                                                    {"Hold", KeyShortcut::Mode::Hold},
                                                    {"SliderUp", KeyShortcut::Mode::SliderUp},
                                                    {"SliderDown", KeyShortcut::Mode::SliderDown}});
    R::Register<KeyShortcut>("KeyShortcut")
        .Field("key", &KeyShortcut::key)
        .Field("altKey", &KeyShortcut::altKey)
        .Field("action", &KeyShortcut::action)
        .Field("mode", &KeyShortcut::mode)
        .Field("rate", &KeyShortcut::rate)
        .Field("onlyWhenOnTop", &KeyShortcut::onlyWhenOnTop);
    // It has no fields to set, but it still needs an entry, because a scene can only name
    // registered component types.
    R::Register<KeyCap>("KeyCap");
}

// Clip names become pointers while the text of a field is being parsed, not when a source first
// plays.
void RegisterAudioComponents() {
    using R = ComponentRegistry;
    // Registered for the pointer type, so it serves fields that point at a clip. A null pointer is
    // written as the empty string and the empty string reads as null, so a field without a clip
    // survives a dump and a reload.
    R::TextType<AudioClip*>(
        "audio clip",
        [](const std::string& s, AudioClip*& out) {
            // An empty string gives null and counts as success. A name that Find does not know
            // also gives null, but the next line then returns false, and only that result tells a
            // wrong name from a deliberate absence of a clip.
            out = s.empty() ? nullptr : AudioClips::Find(s);
            return s.empty() || out != nullptr;
        },
        [](AudioClip* const& c) { return c ? c->name : std::string(); });

    // The four methods can be bound to an event such as a button's onClick. They are registered
    // without an argument, and the binding drops anything they might return.
    R::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// The spellings come from KeyCodeName, so the table is built in a loop and passed to SetEnum
// directly, where R::Enum would need each pair written out. A key declared before Count gets its
// entry without a change here.
void RegisterInputTypes() {
    using R = ComponentRegistry;
    {
        EnumNames keys{"KeyCode", {}};
        // Count itself is excluded. The cast relies on key values running from 0 without gaps: if
        // Count were 3, the entries would be 0, 1 and 2.
        for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
            keys.values.emplace_back(KeyCodeName(static_cast<KeyCode>(k)), k);
        // The table is stored under typeid(KeyCode), the same kind of key R::Enum uses, so fields
        // of this type find it in the same way.
        R::SetEnum(typeid(KeyCode), std::move(keys));
    }
}

void RegisterTweenTypes() {
    using R = ComponentRegistry;
    {
        EnumNames eases{"Ease", {}};
        // The bound is an ease and not a count, hence <= where the key loop has <. An ease
        // declared after InOutBounce would get no name until this bound is moved.
        for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e)
            eases.values.emplace_back(Eases::Name(static_cast<Ease>(e)), e);
        R::SetEnum(typeid(Ease), std::move(eases));
    }
}

void RegisterSplineComponents() {
    using R = ComponentRegistry;
    R::Enum<SplineDirection>("SplineDirection",
                             {{"Forward", SplineDirection::Forward}, {"Backward", SplineDirection::Backward}});
    R::Register<SplineTrack>("SplineTrack").Field("points", &SplineTrack::points).Field("closed", &SplineTrack::closed);
    R::Register<SplineControlPoint>("SplineControlPoint")
        .Field("index", &SplineControlPoint::index)
        .Field("connection", &SplineControlPoint::connection);
    R::Register<SplineConnection>("SplineConnection").Field("controlPoints", &SplineConnection::controlPoints);
    // Play, Pause and Stop are registered as methods, so a scene can bind a button to a mover
    // without any code in between.
    R::Register<SplineMover>("SplineMover")
        .Field("track", &SplineMover::track)
        .Field("speed", &SplineMover::speed)
        .Field("direction", &SplineMover::direction)
        .Field("playAutomatically", &SplineMover::playAutomatically)
        .Field("startPosition", &SplineMover::startPosition)
        .Field("startIsFraction", &SplineMover::startIsFraction)
        .Field("orientToTrack", &SplineMover::orientToTrack)
        .Field("followConnectionAtEnd", &SplineMover::followConnectionAtEnd)
        .Field("onControlPointReached", &SplineMover::onControlPointReached)
        .Field("onEndReached", &SplineMover::onEndReached)
        .Method("Play", &SplineMover::Play)
        .Method("Pause", &SplineMover::Pause)
        .Method("Stop", &SplineMover::Stop);
    R::Register<SmoothFollow>("SmoothFollow")
        .Field("target", &SmoothFollow::target)
        .Field("distance", &SmoothFollow::distance)
        .Field("height", &SmoothFollow::height)
        .Field("heightDamping", &SmoothFollow::heightDamping)
        .Field("rotationDamping", &SmoothFollow::rotationDamping);
}

void RegisterRenderComponents() {
    using R = ComponentRegistry;
    R::Enum<ShapeRenderer::Shape>("Shape", {{"Box", ShapeRenderer::Shape::Box},
                                            {"Cylinder", ShapeRenderer::Shape::Cylinder},
                                            {"Sphere", ShapeRenderer::Shape::Sphere},
                                            {"Plane", ShapeRenderer::Shape::Plane},
                                            {"Cone", ShapeRenderer::Shape::Cone}});
    R::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
    R::Register<ShapeRenderer>("ShapeRenderer")
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("center", &ShapeRenderer::center)
        .Field("color", &ShapeRenderer::color)
        .Field("emissive", &ShapeRenderer::emissive)
        .Field("segments", &ShapeRenderer::segments)
        .Field("sortingOrder", &ShapeRenderer::sortingOrder)
        .Field("cutaway", &ShapeRenderer::cutaway)
        .Field("label", &ShapeRenderer::label)
        .Field("labelColor", &ShapeRenderer::labelColor)
        .Field("material", &ShapeRenderer::material);
    R::Register<MeshRenderer>("MeshRenderer").Field("model", &MeshRenderer::model).Field("color", &MeshRenderer::color);

    RegisterWorldRenderTypes();
    // The look belongs to no object: it lives in the static members of RenderSettings. It is
    // therefore added to SceneLoader as a section and not to the registry as a component.
    RegisterRenderSection();
}

void RegisterKitComponents() {
    using R = ComponentRegistry;
    // Press and Release are open to bindings, for example from a button's onPointerDown and
    // onPointerUp. Since pressing is a field too, a scene can set it and a dump shows it.
    R::Register<VehicleUIButton>("VehicleUIButton")
        .Field("pressing", &VehicleUIButton::pressing)
        .Method("Press", &VehicleUIButton::Press)
        .Method("Release", &VehicleUIButton::Release);
    R::Enum<VehicleController::AudioMode>(
        "AudioMode", {{"On", VehicleController::AudioMode::On}, {"Off", VehicleController::AudioMode::Off}});
    // gasInput and steerInput are listed beside the tuning values, so they can be preset in a
    // scene and show up when the object is dumped.
    R::Register<VehicleController>("VehicleController")
        .Field("audioMode", &VehicleController::audioMode)
        .Field("canControl", &VehicleController::canControl)
        .Field("gasButton", &VehicleController::gasButton)
        .Field("brakeButton", &VehicleController::brakeButton)
        .Field("leftButton", &VehicleController::leftButton)
        .Field("rightButton", &VehicleController::rightButton)
        .Field("engineSound", &VehicleController::engineSound)
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("acceleration", &VehicleController::acceleration)
        .Field("gasInput", &VehicleController::gasInput)
        .Field("steerInput", &VehicleController::steerInput)
        .Field("boostAmount", &VehicleController::boostAmount)
        .Field("boostRefill", &VehicleController::boostRefill)
        .Field("isPlayerVehicle", &VehicleController::isPlayerVehicle);
    R::Register<OrbitCamera>("OrbitCamera")
        .Field("target", &OrbitCamera::target)
        .Field("distance", &OrbitCamera::distance)
        .Field("pitch", &OrbitCamera::pitch)
        .Field("orbitSpeed", &OrbitCamera::orbitSpeed);
    R::Register<RotationTween>("RotationTween")
        .Field("from", &RotationTween::from)
        .Field("to", &RotationTween::to)
        .Field("duration", &RotationTween::duration)
        .Field("ease", &RotationTween::ease)
        .Method("PlayForward", &RotationTween::PlayForward)
        .Method("PlayReverse", &RotationTween::PlayReverse);
    // The argument an event hands to LoadScene is worked out from the method's signature, so
    // changing that signature changes what bindings in scene files have to supply.
    R::Register<SceneLoaderKit>("SceneLoaderKit")
        .Field("loadingScreen", &SceneLoaderKit::loadingScreen)
        .Method("LoadScene", &SceneLoaderKit::LoadScene);
    RegisterWorldKitComponents();
    RegisterRewardKitComponents();
}

// Has to run before a scene is read, since a component name without an entry cannot be found.
// Running it again replaces entries of the same name. The Base calls above each stay within one
// group, so for them the order inside a group matters, not the order of the groups here.
void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterUIComponents();
    RegisterAudioComponents();
    RegisterInputTypes();
    RegisterTweenTypes();
    RegisterSplineComponents();
    RegisterRenderComponents();
    RegisterParticleComponents();
    RegisterAnimComponents();
    RegisterNavComponents();
    RegisterKitComponents();
}
