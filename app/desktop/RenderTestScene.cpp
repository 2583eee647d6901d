/*
 * Builds a fixed demonstration world and a separate HUD from engine objects. Objects along the
 * line get their place from TrackPoint and, where they must face along it, their rotation from
 * Heading, so a change to that curve moves the scenery with it. Small helpers create a parent
 * object and hang primitive parts on it in local coordinates, with +Z as the direction of travel.
 * Build and BuildHud do not depend on each other; BuildHud hands back the widgets a caller may
 * want to drive.
 */
#include "app/desktop/RenderTestScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
using Shape = ShapeRenderer::Shape;
// Limit for d in the track points and the tree rows. Signals, boards, coins, hurdles and the
// station use their own distances, which have to stay below it.
constexpr float kTrackLength = 900.0f;

// pos is relative to the parent, and size goes to the renderer rather than the transform. The
// renderer is returned so the caller can still set segments, a label or glow, or turn the part.
ShapeRenderer* Part(Transform* parent, const char* name, Shape shape, Vector3 pos, Vector3 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = pos;
    auto* sr = go->AddComponent<ShapeRenderer>();
    sr->shape = shape;
    sr->size = size;
    sr->color = color;
    return sr;
}

// Takes the direction from the curve to a point one unit further on. Z grows by 1 between the two,
// so the vector is never zero.
Quaternion Heading(float d) {
    Vector3 a = RenderTestScene::TrackPoint(d), b = RenderTestScene::TrackPoint(d + 1.0f);
    return Quaternion::LookRotation(b - a);
}

// d is the middle of the car. The whole car is rigid and takes the heading there, so its 12-unit
// body does not bend with the curve.
void Car(Transform* parent, float d, Color body, bool loco) {
    GameObject* car = GameObject::Create(loco ? "loco" : "car", parent);
    car->transform->localPosition = RenderTestScene::TrackPoint(d);
    car->transform->localRotation = Heading(d);
    Transform* t = car->transform;
    Part(t, "body", Shape::Box, {0, 2.1f, 0}, {2.9f, 2.6f, 12.0f}, body);
    Part(t, "roof", Shape::Box, {0, 3.5f, 0}, {2.6f, 0.3f, 11.6f}, {0.25f, 0.25f, 0.28f});
    // Slightly wider than the body, 2.95 against 2.9, so it stands out 0.025 on either side
    // instead of being buried in it.
    Part(t, "stripe", Shape::Box, {0, 1.6f, 0}, {2.95f, 0.25f, 11.8f}, {0.95f, 0.85f, 0.2f});
    for (int w = 0; w < 6; ++w) {
        // Six windows from z = -4.5 to 4.5, centred on the car. Their outer faces are at x =
        // 1.485, just beyond the body's side at 1.45.
        float z = -4.5f + 1.8f * static_cast<float>(w);
        Part(t, "window", Shape::Box, {1.46f, 2.5f, z}, {0.05f, 0.8f, 1.1f}, {0.15f, 0.2f, 0.3f});
        Part(t, "window", Shape::Box, {-1.46f, 2.5f, z}, {0.05f, 0.8f, 1.1f}, {0.15f, 0.2f, 0.3f});
    }
    for (float z : {-4.0f, 4.0f}) {
        Part(t, "bogie", Shape::Box, {0, 0.6f, z}, {2.0f, 0.5f, 2.6f}, {0.15f, 0.15f, 0.15f});
        for (float dz : {-0.8f, 0.8f})
            for (float x : {-0.8f, 0.8f}) {
                auto* wheel =
                    Part(t, "wheel", Shape::Cylinder, {x, 0.45f, z + dz}, {0.8f, 0.15f, 0.8f}, {0.2f, 0.2f, 0.22f});
                // A cylinder's axis is Y; a quarter turn about Z lays it across the car as an
                // axle. The 0.15 in the size thus becomes the wheel's width.
                wheel->transform->localRotation = Quaternion::Euler(0, 0, 90);
            }
    }
    if (loco) {
        Part(t, "cab", Shape::Box, {0, 2.4f, 5.6f}, {2.7f, 1.2f, 0.8f}, {0.12f, 0.16f, 0.22f});
        // The body ends at z = 6, so the lamp, centred at 6.05, sticks out of the leading end.
        auto* lamp = Part(t, "headlamp", Shape::Sphere, {0, 2.9f, 6.05f}, {0.4f, 0.4f, 0.2f}, {1, 1, 0.8f});
        lamp->emissive = true;
    }
}

// h is the full height, with the base at ground level. For h = 10 the trunk reaches 4 and the
// crown spans 3 to 10, overlapping so that no gap shows.
void Tree(float x, float z, float h) {
    GameObject* tree = GameObject::Create("tree");
    tree->transform->localPosition = {x, 0, z};
    Part(tree->transform, "trunk", Shape::Cylinder, {0, h * 0.2f, 0}, {0.5f, h * 0.4f, 0.5f}, {0.4f, 0.28f, 0.18f})
        ->segments = 6;
    Part(tree->transform, "crown", Shape::Cone, {0, h * 0.65f, 0}, {h * 0.45f, h * 0.7f, h * 0.45f},
         {0.16f, 0.42f, 0.2f})
        ->segments = 8;
}

void Signal(float d, bool red) {
    Vector3 p = RenderTestScene::TrackPoint(d);
    GameObject* sig = GameObject::Create("signal");
    // Rotating the offset by the heading keeps the pole 3 units to the right of the line, measured
    // across the track even where it curves.
    sig->transform->localPosition = p + Heading(d) * Vector3{3.0f, 0, 0};
    sig->transform->localRotation = Heading(d);
    Transform* t = sig->transform;
    Part(t, "pole", Shape::Cylinder, {0, 2.5f, 0}, {0.2f, 5.0f, 0.2f}, {0.3f, 0.3f, 0.3f})->segments = 6;
    Part(t, "head", Shape::Box, {0, 5.2f, 0}, {0.6f, 1.4f, 0.4f}, {0.1f, 0.1f, 0.1f});
    // The lamps sit on the -Z face of the head, at -0.2, which a train travelling towards +Z sees
    // first.
    auto* r = Part(t, "red", Shape::Sphere, {0, 5.6f, -0.2f}, {0.35f, 0.35f, 0.1f},
                   red ? Color{1, 0.1f, 0.1f} : Color{0.25f, 0.05f, 0.05f});
    // Exactly one lamp glows: red decides both the bright colour and which part is emissive.
    r->emissive = red;
    auto* g = Part(t, "green", Shape::Sphere, {0, 4.9f, -0.2f}, {0.35f, 0.35f, 0.1f},
                   red ? Color{0.05f, 0.2f, 0.05f} : Color{0.1f, 1, 0.3f});
    g->emissive = !red;
}

// Stands 3 units to the left of the line, opposite the signals' side, and shows limit as its
// number.
void Board(float d, int limit) {
    GameObject* board = GameObject::Create("speedLimit");
    board->transform->localPosition = RenderTestScene::TrackPoint(d) + Heading(d) * Vector3{-3.0f, 0, 0};
    board->transform->localRotation = Heading(d);
    Part(board->transform, "post", Shape::Box, {0, 1.2f, 0}, {0.12f, 2.4f, 0.12f}, {0.5f, 0.5f, 0.5f});
    auto* face = Part(board->transform, "face", Shape::Box, {0, 2.7f, 0}, {1.2f, 1.2f, 0.08f}, Color::white());
    face->label = std::to_string(limit);
    // The number is on the +Z face; turned round, it faces the oncoming train.
    face->transform->localRotation = Quaternion::Euler(0, 180, 0);
}
}  // namespace

// d is the Z coordinate, not the length along the curve. X stays within 24 of zero and Y is 0.
// Values outside the track also work: the camera uses -12.
Vector3 RenderTestScene::TrackPoint(float d) {
    // A gentle S-curve heading along +Z.
    return {18.0f * std::sin(d / 140.0f) + 6.0f * std::sin(d / 45.0f), 0, d};
}

// Samples every 2 units, both ends included: 451 points, much denser than the spline's control
// points in Build.
std::vector<Vector3> RenderTestScene::TrackLine() {
    std::vector<Vector3> pts;
    for (float d = 0; d <= kTrackLength; d += 2.0f) pts.push_back(TrackPoint(d));
    return pts;
}

// Every call creates a full new set of objects; nothing from an earlier call is looked up or
// removed.
void RenderTestScene::Build() {
    GameObject* trackObj = GameObject::Create("track");
    std::vector<Vector3> controls;
    // 31 control points, from 0 to 900 in steps of 30.
    for (float d = 0; d <= kTrackLength; d += 30.0f) controls.push_back(TrackPoint(d));
    trackObj->AddComponent<SplineTrack>()->SetPoints(controls);
    // A junction branch leaving to the right.
    GameObject* branch = GameObject::Create("branch");
    // The first two points lie on the main line, so the branch starts along it; after that the
    // sideways offset grows from 6 to 16 to 30.
    branch->AddComponent<SplineTrack>()->SetPoints(
        {TrackPoint(180), TrackPoint(210), TrackPoint(240) + Vector3{6, 0, 0}, TrackPoint(270) + Vector3{16, 0, 0},
         TrackPoint(330) + Vector3{30, 0, 0}});

    GameObject* train = GameObject::Create("train");
    // The loco is at 40 and the cars follow at 27.4, 14.8 and 2.2. The spacing of 12.6 leaves 0.6
    // between bodies 12 long.
    Car(train->transform, 40.0f, {0.75f, 0.12f, 0.1f}, true);
    for (int i = 1; i <= 3; ++i)
        Car(train->transform, 40.0f - 12.6f * static_cast<float>(i), {0.2f, 0.35f, 0.65f}, false);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform->localPosition = TrackPoint(-12.0f) + Vector3{-7.0f, 8.0f, 0};
    // The camera is behind, left of and above the train and aims at a point ahead of the loco. The
    // position must be set first, because the aim is taken from it.
    camObj->transform->LookAt(TrackPoint(60.0f) + Vector3{0, 1.0f, 0});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->farClipPlane = 800.0f;

    // Scenery either side of the line, spaced irregularly but the same every run.
    unsigned seed = 12345;
    auto rnd = [&seed] {
        // Unsigned arithmetic wraps by definition, so overflow is part of the generator. The
        // result uses bits 8 to 23, as the lowest bits of such a sequence repeat quickly, and lies
        // in 0..1 with both ends possible.
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (float d = 0; d < kTrackLength; d += 7.0f) {
        Vector3 p = TrackPoint(d);
        // One tree on either side per row, 9 to 39 units from the line and 5 to 11 high. They all
        // draw from one sequence, so adding or removing a rnd call changes the trees that follow.
        Tree(p.x - 9.0f - rnd() * 30.0f, d + rnd() * 5.0f, 5.0f + rnd() * 6.0f);
        Tree(p.x + 9.0f + rnd() * 30.0f, d + rnd() * 5.0f, 5.0f + rnd() * 6.0f);
    }
    // Signals at 110, 210 and so on to 810, red first and then alternating.
    for (int i = 0; i < 8; ++i) Signal(110.0f + 100.0f * static_cast<float>(i), i % 2 == 0);
    // Boards from 80 to 730, with limits rising from 40 to 90.
    for (int i = 0; i < 6; ++i) Board(80.0f + 130.0f * static_cast<float>(i), 40 + 10 * i);
    for (int i = 0; i < 30; ++i) {
        float d = 70.0f + 25.0f * static_cast<float>(i);
        auto* coin = Part(nullptr, "coin", Shape::Cylinder, TrackPoint(d) + Vector3{0, 1.2f, 0}, {0.8f, 0.1f, 0.8f},
                          {1.0f, 0.8f, 0.1f});
        // The 90 about X stands the flat disc on its edge; the second angle grows by 25 per coin,
        // so neighbours are turned differently.
        coin->transform->localRotation = Quaternion::Euler(90, static_cast<float>(i) * 25.0f, 0);
    }
    for (int i = 0; i < 4; ++i) {
        float d = 300.0f + 150.0f * static_cast<float>(i);
        GameObject* hurdle = GameObject::Create("hurdle");
        hurdle->transform->localPosition = TrackPoint(d);
        hurdle->transform->localRotation = Heading(d);
        for (float x : {-1.4f, 1.4f})
            Part(hurdle->transform, "leg", Shape::Box, {x, 0.6f, 0}, {0.2f, 1.2f, 0.2f}, {0.9f, 0.9f, 0.9f});
        // The bar is 3 wide, which reaches exactly to the outer sides of the legs at 1.4 plus 0.1.
        Part(hurdle->transform, "bar", Shape::Box, {0, 1.1f, 0}, {3.0f, 0.3f, 0.15f}, {0.9f, 0.15f, 0.1f});
    }
    // The station near the end.
    float sd = 760.0f;
    GameObject* station = GameObject::Create("station");
    // With the centre 4.5 to the right and a width of 5, the platform starts 2 units from the
    // line, clear of the cars' 1.45 half width. It is straight, so the gap varies along its 60
    // units as the track bends.
    station->transform->localPosition = TrackPoint(sd) + Heading(sd) * Vector3{4.5f, 0, 0};
    station->transform->localRotation = Heading(sd);
    Transform* st = station->transform;
    Part(st, "platform", Shape::Box, {0, 0.5f, 0}, {5.0f, 1.0f, 60.0f}, {0.7f, 0.68f, 0.62f});
    // Lies from y = 1.0 to 1.02, a thin strip just above the platform's top so that it is not
    // hidden by it.
    Part(st, "edge", Shape::Box, {-2.45f, 1.01f, 0}, {0.3f, 0.02f, 60.0f}, {0.95f, 0.85f, 0.1f});
    // Six pillars, from the platform's top at 1 up to 4, slightly into the roof, whose underside
    // is at 3.975.
    for (float z = -25.0f; z <= 25.0f; z += 10.0f)
        Part(st, "pillar", Shape::Cylinder, {1.0f, 2.5f, z}, {0.3f, 3.0f, 0.3f}, {0.6f, 0.6f, 0.6f})->segments = 8;
    Part(st, "roof", Shape::Box, {0.5f, 4.1f, 0}, {4.5f, 0.25f, 56.0f}, {0.55f, 0.2f, 0.15f});
    Part(st, "building", Shape::Box, {6.0f, 3.0f, 0}, {6.0f, 6.0f, 20.0f}, {0.85f, 0.78f, 0.6f});
}

namespace {
// Both anchors are at the parent's lower-left corner, so centre is an offset from there and size
// is absolute; neither follows the parent's size.
RectTransform* UiRect(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
}

Image* Fill(RectTransform* rt, Color c) {
    auto* img = rt->gameObject->AddComponent<Image>();
    img->color = c;
    return img;
}

Text* Label(RectTransform* rt, const char* text, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->bold = true;
    return t;
}
}  // namespace

// Positions are fixed canvas units: the speed panel, for example, covers x from 1000 to 1260.
RenderTestScene::Hud RenderTestScene::BuildHud() {
    Hud hud;
    GameObject* canvasObj = GameObject::Create("HUD");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    Transform* c = canvasObj->transform;

    RectTransform* panel = UiRect("speedPanel", c, {1130, 640}, {260, 110});
    Fill(panel, {0, 0, 0, 0.55f});
    // The text is a child of the panel, and (130, 55) is half of 260 x 110, which centres it.
    hud.speed = Label(UiRect("speed", panel->transform, {130, 55}, {240, 90}), "0", 64, Color::white());

    RectTransform* timer = UiRect("timer", c, {80, 640}, {100, 100});
    hud.timer = Fill(timer, {1.0f, 0.75f, 0.1f, 0.9f});
    // As a radial fill the square is drawn as a pie, here 70 percent of a full turn.
    hud.timer->type = Image::Type::Filled;
    hud.timer->fillMethod = Image::FillMethod::Radial360;
    hud.timer->fillOrigin = 2;
    hud.timer->SetFillAmount(0.7f);

    // The throttle: a vertical slider at the right.
    RectTransform* sliderRt = UiRect("throttle", c, {1180, 280}, {60, 340});
    Fill(sliderRt, {0.1f, 0.1f, 0.1f, 0.7f});
    hud.throttle = sliderRt->gameObject->AddComponent<Slider>();
    hud.throttle->direction = Slider::Direction::BottomToTop;
    RectTransform* fill = UiRect("fill", sliderRt->transform, {0, 0}, {0, 0});
    fill->Stretch();
    Fill(fill, {0.2f, 0.8f, 0.3f, 0.9f});
    RectTransform* handle = UiRect("handle", sliderRt->transform, {0, 0}, {20, 40});
    handle->sizeDelta = {20, 40};
    Fill(handle, {0.95f, 0.95f, 0.95f, 1});
    // The slider is given the two child rectangles it works with, so they have to be created
    // before this point.
    hud.throttle->fillRect = fill;
    hud.throttle->handleRect = handle;
    // The throttle runs up to 100 and starts at 0, the bottom of its travel.
    hud.throttle->SetMaxValue(100);
    hud.throttle->SetValue(0);

    RectTransform* brake = UiRect("brake", c, {1040, 110}, {150, 110});
    Fill(brake, {0.8f, 0.15f, 0.1f, 0.9f});
    hud.brake = brake->gameObject->AddComponent<Button>();
    // The label is its own child object, as large as the button and centred on it: (75, 55) is
    // half of 150 x 110.
    Label(UiRect("label", brake->transform, {75, 55}, {150, 110}), "BRAKE", 30, Color::white());

    RectTransform* horn = UiRect("horn", c, {110, 110}, {150, 110});
    Fill(horn, {0.15f, 0.35f, 0.8f, 0.9f});
    // This button is not part of the returned Hud, unlike the brake, so a caller has to find it
    // through the scene.
    horn->gameObject->AddComponent<Button>();
    Label(UiRect("label", horn->transform, {75, 55}, {150, 110}), "HORN", 30, Color::white());
    return hud;
}
