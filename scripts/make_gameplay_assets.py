#!/usr/bin/env python3
"""Writes the gameplay scene, its prefabs, its 20 levels and the cab's pictures
(assets/scenes/SampleScene.json, assets/prefabs/*.json, assets/levels/NN.json, assets/sprites/*.png).

The files are the game's data and are committed; this script is how they were laid out, so that
a change to all eight trains or all twenty levels stays one edit. Run it from the repository root:
    python3 scripts/make_gameplay_assets.py
Distances along tracks are computed with the same centripetal Catmull-Rom curve the engine uses,
so zones placed relative to a control point land where intended.
"""
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
LEVEL_COUNT = 20


# ---------------------------------------------------------------- helpers

def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, tag=None, active=None, **extra):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def shape(shape_="Box", size=(1, 1, 1), color="#FFFFFF", center=None, **more):
    f = {"shape": shape_, "size": list(size), "color": color}
    if center is not None:
        f["center"] = list(center)
    f.update(more)
    return comp("ShapeRenderer", **f)


def part(name, shape_, size, color, pos=(0, 0, 0), rot=None, active=None, **more):
    return obj(name, [shape(shape_, size, color, **more)], pos=list(pos), rot=rot, active=active)


def trigger(size, center=None):
    f = {"isTrigger": True, "size": list(size)}
    if center is not None:
        f["center"] = list(center)
    return comp("BoxCollider", **f)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data))
        f.write("\n")


def dumps(v, indent=0):
    """JSON with short arrays and small objects on one line, so the files read like hand-written ones."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= 110:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dumps(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return flat


def r(x):
    return round(x, 2)


# ---------------------------------------------------------------- curves (as engine/spline builds them)

class Curve:
    def __init__(self, points):
        self.p = [tuple(float(c) for c in q) for q in points]
        self.seg = []
        n = len(self.p)

        def at(i):
            if i < 0:
                return tuple(2 * a - b for a, b in zip(self.p[0], self.p[1]))
            if i >= n:
                return tuple(2 * a - b for a, b in zip(self.p[-1], self.p[-2]))
            return self.p[i]

        def sub(a, b):
            return tuple(x - y for x, y in zip(a, b))

        def mul(a, s):
            return tuple(x * s for x in a)

        def add(*vs):
            return tuple(sum(c) for c in zip(*vs))

        def knot(a, b):
            return max(math.sqrt(math.dist(a, b)), 1e-4)

        self.cum = [0.0]
        for s in range(n - 1):
            p0, p1, p2, p3 = at(s - 1), at(s), at(s + 1), at(s + 2)
            t01, t12, t23 = knot(p0, p1), knot(p1, p2), knot(p2, p3)
            m1 = mul(add(mul(sub(p1, p0), 1 / t01), mul(sub(p2, p0), -1 / (t01 + t12)), mul(sub(p2, p1), 1 / t12)), t12)
            m2 = mul(add(mul(sub(p2, p1), 1 / t12), mul(sub(p3, p1), -1 / (t12 + t23)), mul(sub(p3, p2), 1 / t23)), t12)
            a = add(mul(p1, 2), mul(p2, -2), m1, m2)
            b = add(mul(p1, -3), mul(p2, 3), mul(m1, -2), mul(m2, -1))
            c, d = m1, p1
            samples = [(0.0, d)]
            length = 0.0
            prev = d
            steps = 400
            for k in range(1, steps + 1):
                u = k / steps
                q = tuple(((a[i] * u + b[i]) * u + c[i]) * u + d[i] for i in range(3))
                length += math.dist(prev, q)
                samples.append((length, q))
                prev = q
            self.seg.append(samples)
            self.cum.append(self.cum[-1] + length)

    @property
    def length(self):
        return self.cum[-1]

    def point_distance(self, i):
        return self.cum[i]

    def beside(self, d, side):
        """The point `side` units to the right of the line at distance d."""
        a, b = self.position(d - 0.5), self.position(d + 0.5)
        ox, oz = side_offset(a, b, side)
        p = self.position(d)
        return (p[0] + ox, p[1], p[2] + oz)

    def position(self, d):
        d = min(max(d, 0.0), self.length)
        for s, samples in enumerate(self.seg):
            if d <= self.cum[s + 1] or s == len(self.seg) - 1:
                local = d - self.cum[s]
                for (l0, q0), (l1, q1) in zip(samples, samples[1:]):
                    if local <= l1:
                        f = 0 if l1 == l0 else (local - l0) / (l1 - l0)
                        return tuple(a + (b - a) * f for a, b in zip(q0, q1))
                return samples[-1][1]
        return self.p[-1]


def heading_points(start, heading, steps):
    """Points from start, each step (length, turn in degrees applied before the step)."""
    pts = [list(start)]
    h = heading
    x, z = start[0], start[2]
    for length, turn in steps:
        h += turn
        x += math.sin(math.radians(h)) * length
        z += math.cos(math.radians(h)) * length
        pts.append([r(x), 0, r(z)])
    return pts, h


def side_offset(p, q, amount):
    """A point beside the line p -> q, `amount` to the right (negative: left)."""
    dx, dz = q[0] - p[0], q[2] - p[2]
    n = math.hypot(dx, dz)
    rx, rz = dz / n, -dx / n
    return rx * amount, rz * amount


# ---------------------------------------------------------------- prefabs

def bogie(name, z):
    # Two axles whose wheels run on the rails (the track's gauge is 1.435).
    wheels = []
    for k, wz in enumerate((-0.8, 0.8)):
        for side, wx in (("L", -0.78), ("R", 0.78)):
            wheels.append(part("wheel%s%d" % (side, k), "Cylinder", (0.9, 0.14, 0.9), "#1C1C1C", (wx, 0.45, wz),
                               rot=[0, 0, 90], segments=8))
    return obj(name, [comp("SplineMover")], [
        part("frame", "Box", (2.2, 0.45, 2.8), "#30343A", (0, 0.95, 0)),
        part("sideL", "Box", (0.12, 0.5, 2.6), "#24272C", (-1.0, 0.6, 0)),
        part("sideR", "Box", (0.12, 0.5, 2.6), "#24272C", (1.0, 0.6, 0)),
    ] + wheels)


def car_components():
    return [comp("SplineMover"),
            comp("TrainCarManager", Waggon="#:SplineMover", FrontAxis="#front:SplineMover",
                 BackAxis="#back:SplineMover")]


def prefab_loco():
    # A diesel: the long hood ahead of the cab, roof gear on it, windows all round the cab.
    return obj("Loco", car_components(), [
        # The top view's anchor rides on the body, so after a crash it follows the body's flight
        # instead of the empty car running on along the line.
        obj("body", [shape("Box", (3.0, 2.8, 9.4), "#C03030")], [obj("cam3", pos=[0, -2.5, 0])], pos=[0, 2.5, 0]),
        part("stripe", "Box", (3.05, 0.35, 9.45), "#F0E0A0", (0, 1.9, 0)),
        part("cab", "Box", (3.1, 1.3, 3.2), "#404650", (0, 4.5, -2.6)),
        part("cabRoof", "Box", (3.2, 0.2, 3.4), "#2A2E36", (0, 5.25, -2.6)),
        part("cabFront", "Box", (2.6, 0.7, 0.05), "#9CC8E8", (0, 4.6, -0.98)),
        part("cabBack", "Box", (2.6, 0.7, 0.05), "#9CC8E8", (0, 4.6, -4.22)),
        part("exhaust", "Cylinder", (0.45, 0.7, 0.45), "#2A2A2A", (0, 4.2, 2.2), segments=8),
        part("grille", "Box", (3.06, 0.9, 2.2), "#2E2E2E", (0, 3.0, 1.6)),
        part("rail", "Box", (3.3, 0.1, 9.0), "#202020", (0, 1.12, 0)),
        part("nose", "Box", (2.6, 1.6, 1.2), "#C03030", (0, 1.9, 5.0)),
        part("lamp", "Sphere", (0.5, 0.5, 0.5), "#FFF4C0", (0, 2.9, 5.65), emissive=True),
        bogie("front", 4),
        bogie("back", -4),
    ])


def prefab_wagon():
    return obj("Wagon", car_components(), [
        part("body", "Box", (3.0, 3.0, 9.4), "#2A6FB0", (0, 2.6, 0)),
        part("roof", "Box", (3.2, 0.3, 9.6), "#D8D8D8", (0, 4.25, 0)),
        part("windows", "Box", (3.05, 0.7, 7.8), "#A8D4F0", (0, 3.2, 0)),
        bogie("front", 4),
        bogie("back", -4),
    ])


def prefab_train():
    """The driven train: dispatcher, count-up, kinematic body; the trigger box rides on the leading
    car (the train's own object stays where it was made, the cars move)."""
    fx = "#car0/"
    return obj("Train", [
        comp("TrainManager", Position=60, slider="#/GameplayCanvas/Throttle:Slider"),
        comp("TriggerObject", allCameras=[fx + "cam0", fx + "cam1", fx + "cam2", fx + "body/cam3"], forceValue=6,
             coinEffect=fx + "coinEffect", cameraOrbit=fx + "orbitPoint", gameplayCanvas="#/GameplayCanvas",
             fade="#/Screens/Fade", checkPointPickParticles=fx + "checkpointParticles",
             levelCompleteSticker="#/Screens/Sticker", confetti=fx + "confetti"),
        comp("CounterUp"),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("VehicleController", canControl=False, maxSpeed=0),
    ], [
        {"prefab": "Loco", "name": "car0", "tag": "Player",
         "components": [trigger((3.2, 4.5, 10), (0, 2.2, 0))],
         "children": [
             # The rig rides 20 behind and 5 above the anchor: over the locomotive's back with the
             # line ahead in view, high over the train, and ahead of it looking down the line.
             obj("cam0", pos=[0, 8, 6]),
             obj("cam1", pos=[0, 15, -2]),
             obj("cam2", pos=[0, 2.5, 26]),
             obj("orbitPoint", pos=[0, 2.5, 0]),
             part("coinEffect", "Sphere", (1.2, 1.2, 1.2), "#FFD700", (0, 7, 0), active=False, emissive=True),
             part("checkpointParticles", "Sphere", (2, 2, 2), "#40E0FF", (0, 8, 0), active=False, emissive=True),
             part("confetti", "Box", (4, 0.2, 4), "#FF60C0", (0, 9, 0), active=False, emissive=True),
         ]},
    ], tag="Player")


PEOPLE = ["#D04040", "#3060C0", "#F0C030", "#40A060", "#8050B0", "#E07030", "#2A2A2A", "#F0F0F0"]


def person(name, pos, color, turn=0):
    # Standing on the platform (its top is 1.0 above the rails).
    return obj(name, children=[
        part("body", "Cylinder", (0.6, 1.1, 0.5), color, (0, 0.55, 0), segments=6),
        part("legs", "Box", (0.45, 0.6, 0.3), "#303848", (0, -0.3, 0)),
        part("head", "Sphere", (0.42, 0.45, 0.42), "#F0C8A0", (0, 1.35, 0), segments=6),
    ], pos=[pos[0], 1.6, pos[1]], rot=[0, turn, 0])


def prefab_station():
    # The stop zone's parent shows its fourth child (index 3) when the train stops. The platform is
    # on the right of the line and reaches back from the stop zone, so a stopped train of up to five
    # cars stands along it; everything on it is laid out from z0, the platform's back end.
    z0 = -48
    rng = random.Random("station")
    waiting = [person("p%d" % k, (rng.uniform(5.2, 8.8), z0 + rng.uniform(4, 50)), PEOPLE[k % len(PEOPLE)],
                      rng.choice((-90, -60, -120))) for k in range(5)]
    crowd = [person("c%d" % k, (rng.uniform(5.0, 9.0), z0 + rng.uniform(16, 46)), PEOPLE[(k + 3) % len(PEOPLE)],
                    rng.choice((-90, -75, -105))) for k in range(9)]
    bunting = []
    for k in range(8):
        bunting.append(part("pennant%d" % k, "Box", (0.08, 0.7, 0.7), ("#FF4040", "#FFD000", "#40A0FF", "#40C040")[k % 4],
                            (9.2, 4.55, z0 + 15 + 4 * k), rot=[45, 0, 0], emissive=True))
    mid = z0 + 30  # the shelter and the building
    return obj("Station", children=[
        obj("StopZone", [trigger((10, 8, 6), (0, 2, 0))], tag="Finish"),
        part("Platform", "Box", (6, 1.0, 56), "#B8B0A0", (6.5, 0.5, z0 + 28)),
        obj("Board", [shape("Box", (5, 1.4, 0.2), "#1E3A8A", label="STATION", labelColor="#FFFFFF")],
            [part("postA", "Cylinder", (0.2, 4.6, 0.2), "#404040", (-2.0, -2.3, 0.2)),
             part("postB", "Cylinder", (0.2, 4.6, 0.2), "#404040", (2.0, -2.3, 0.2))],
            pos=[6.5, 5.6, z0 + 4], rot=[0, 180, 0]),
        obj("Arrival", children=[
            part("flagPoleA", "Cylinder", (0.15, 5, 0.15), "#E0E0E0", (9.2, 3.5, z0 + 12)),
            part("flagA", "Box", (0.1, 1.0, 1.6), "#FF4040", (9.2, 5.4, z0 + 12.8), emissive=True),
            part("flagPoleB", "Cylinder", (0.15, 5, 0.15), "#E0E0E0", (9.2, 3.5, z0 + 46)),
            part("flagB", "Box", (0.1, 1.0, 1.6), "#40C040", (9.2, 5.4, z0 + 46.8), emissive=True),
            part("string", "Box", (0.05, 0.05, 34), "#F0F0F0", (9.2, 5.05, z0 + 29)),
        ] + bunting + crowd, active=False),
        part("Edge", "Box", (0.4, 0.04, 56), "#F0D020", (3.8, 1.0, z0 + 28)),
        part("Shelter", "Box", (6.4, 0.3, 20), "#7A4030", (7.0, 5.0, mid)),
        part("ShelterPostA", "Cylinder", (0.3, 4, 0.3), "#404040", (9.0, 3, mid - 9)),
        part("ShelterPostB", "Cylinder", (0.3, 4, 0.3), "#404040", (9.0, 3, mid)),
        part("ShelterPostC", "Cylinder", (0.3, 4, 0.3), "#404040", (9.0, 3, mid + 9)),
        part("ShelterBack", "Box", (0.2, 2.6, 18), "#D8CFC0", (9.3, 2.3, mid)),
        part("Bench", "Box", (0.8, 0.5, 4), "#8A5A30", (8.4, 1.25, mid - 4)),
        part("Building", "Box", (8, 5, 16), "#D9C8A8", (14.5, 2.5, mid)),
        part("BuildingRoof", "Box", (9, 0.6, 17), "#8B3A2A", (14.5, 5.3, mid)),
        part("Door", "Box", (0.1, 2.4, 1.6), "#5A3A20", (10.45, 2.2, mid)),
        part("WindowA", "Box", (0.1, 1.2, 2.2), "#A8D4F0", (10.45, 2.8, mid - 6)),
        part("WindowB", "Box", (0.1, 1.2, 2.2), "#A8D4F0", (10.45, 2.8, mid + 6)),
        part("Clock", "Cylinder", (1.0, 0.1, 1.0), "#F8F8F8", (10.5, 4.2, mid), rot=[0, 0, 90]),
        part("Buffer", "Box", (3, 1.2, 0.6), "#D03030", (0, 0.8, 60)),
    ] + waiting)


def lamp(name, color, pos, size=0.8):
    """A lit lamp with its glow; the signal managers switch the whole object."""
    return obj(name, [shape("Sphere", (size, size, size * 0.6), color, emissive=True, segments=10)], [
        part("glow", "Sphere", (size * 2.2, size * 2.2, size * 0.5), color + "50", (0, 0, -0.1), emissive=True,
             segments=10),
    ], pos=list(pos), active=False)


def prefab_signal():
    """Signal beside the line, and the train it lets cross ahead of it on its own track. The lamps face
    the oncoming train (-Z); dark lenses show where the unlit one is."""
    return obj("Signal", children=[
        part("pole", "Cylinder", (0.35, 7, 0.35), "#303030", (0, 3.5, 0)),
        part("base", "Box", (1.2, 0.5, 1.2), "#808080", (0, 0.25, 0)),
        part("head", "Box", (1.3, 2.6, 0.6), "#1A1A1A", (0, 7.2, 0)),
        part("plate", "Box", (1.9, 3.2, 0.08), "#F0F0F0", (0, 7.2, 0.34)),
        part("lensRed", "Sphere", (0.8, 0.8, 0.4), "#401010", (0, 7.8, -0.3), segments=10),
        part("lensGreen", "Sphere", (0.8, 0.8, 0.4), "#103818", (0, 6.6, -0.3), segments=10),
        part("hoodRed", "Box", (1.0, 0.12, 0.6), "#1A1A1A", (0, 8.3, -0.55)),
        part("hoodGreen", "Box", (1.0, 0.12, 0.6), "#1A1A1A", (0, 7.1, -0.55)),
        lamp("red", "#FF2020", (0, 7.8, -0.4)),
        lamp("green", "#30FF50", (0, 6.6, -0.4)),
        obj("arm", [comp("RotationTween", enabled=False, **{"from": [0, 0, 0], "to": [0, 0, 45], "duration": 1.5})],
            [part("blade", "Box", (2.4, 0.35, 0.12), "#E0E0E0", (-1.2, 0, 0))], pos=[0, 5.4, 0]),
        obj("crossing", [comp("SplineTrack", points=[[-170, 0, 40], [0, 0, 40], [170, 0, 40]])]),
        obj("SecondTrain", [comp("TrainManager", enabled=False, isAiTrain=True, Spline="#crossing:SplineTrack",
                                 Position=45)], [
            {"prefab": "Loco", "name": "car0",
             "overrides": [{"object": "body", "components": [comp("ShapeRenderer", color="#2E7D32")]},
                           {"object": "nose", "components": [comp("ShapeRenderer", color="#2E7D32")]}]},
            {"prefab": "Wagon", "name": "car1",
             "overrides": [{"object": "body", "components": [comp("ShapeRenderer", color="#8D6E63")]}]},
            {"prefab": "Wagon", "name": "car2",
             "overrides": [{"object": "body", "components": [comp("ShapeRenderer", color="#8D6E63")]}]},
        ], active=False),
    ])


def prefab_barrier():
    # The arm stands up (80 degrees); played forward it comes down across the line. The road crosses
    # just beyond it; the barrier stands 4.5 right of the line, so the line is at x = -4.5.
    stripes = [part("bar%d" % k, "Box", (0.95, 0.3, 0.3), "#F03030" if k % 2 == 0 else "#F4F4F4",
                    (-0.475 - 0.95 * k, 0, 0)) for k in range(10)]
    return obj("Barrier", children=[
        part("post", "Cylinder", (0.5, 2.6, 0.5), "#E0E0E0", (0, 1.3, 0)),
        part("box", "Box", (0.8, 1.0, 0.6), "#D8D8D8", (0, 1.1, 0)),
        obj("arm", [comp("RotationTween", enabled=False, **{"from": [0, 0, 80], "to": [0, 0, 0], "duration": 1.5})],
            stripes, pos=[0, 2.2, 0], rot=[0, 0, 80]),
        part("lampPlate", "Box", (1.4, 0.7, 0.1), "#151515", (0.9, 3.2, -0.3)),
        part("lensRed", "Sphere", (0.45, 0.45, 0.3), "#401010", (0.6, 3.2, -0.38), segments=8),
        part("lensGreen", "Sphere", (0.45, 0.45, 0.3), "#103818", (1.2, 3.2, -0.38), segments=8),
        lamp("red", "#FF2020", (0.6, 3.2, -0.45), 0.5),
        lamp("green", "#30FF50", (1.2, 3.2, -0.45), 0.5),
        part("road", "Box", (70, 0.06, 7), "#4A4C50", (-4.5, 0.03, 6), sortingOrder=-1),
        part("roadLineA", "Box", (70, 0.1, 0.4), "#E8E8E8", (-4.5, 0.05, 3.2), sortingOrder=-1),
        part("roadLineB", "Box", (70, 0.1, 0.4), "#E8E8E8", (-4.5, 0.05, 8.8), sortingOrder=-1),
        part("signPost", "Cylinder", (0.2, 3.2, 0.2), "#707070", (2.5, 1.6, 2.2)),
        part("crossA", "Box", (1.9, 0.3, 0.08), "#F4F4F4", (2.5, 3.0, 2.1), rot=[0, 0, 35]),
        part("crossB", "Box", (1.9, 0.3, 0.08), "#E03030", (2.5, 3.0, 2.05), rot=[0, 0, -35]),
    ])


def board(tag, component, label, color, frame="#D02020"):
    # The number is on the sign's +Z face, turned round to meet the train; the frame is behind it.
    return obj("Board", [trigger((10, 8, 2), (0, 2, 0)), component], [
        part("pole", "Cylinder", (0.25, 4, 0.25), "#505050", (5.5, 2, 0)),
        part("frame", "Box", (2.3, 2.3, 0.1), frame, (5.5, 4.6, 0.12)),
        obj("sign", [shape("Box", (1.8, 1.8, 0.15), color, label=label, labelColor="#101010")],
            pos=[5.5, 4.6, 0], rot=[0, 180, 0]),
    ], tag=tag)


def prefab_coin():
    # The disc stands on edge and turns about the vertical.
    return obj("Coin", [trigger((3, 3, 2), (0, 1.8, 0))], [
        obj("spin", [comp("Spinner", degreesPerSecond=[0, 180, 0])], [
            part("disc", "Cylinder", (1.4, 0.25, 1.4), "#FFD000", (0, 0, 0), rot=[90, 0, 0]),
            part("face", "Cylinder", (1.0, 0.28, 1.0), "#FFE866", (0, 0, 0), rot=[90, 0, 0], emissive=True),
        ], pos=[0, 1.8, 0]),
    ], tag="coin")


def prefab_hurdle():
    return obj("Hurdle", [trigger((6, 4, 1.5), (0, 1.5, 0))], [
        part("block", "Box", (3.6, 1.2, 0.6), "#F0C020", (0, 0.9, 0)),
        part("stripe", "Box", (3.65, 0.3, 0.65), "#202020", (0, 0.9, 0)),
    ], tag="Hardel")


def prefab_checkpoint():
    return obj("Checkpoint", [comp("Checkpoint"), trigger((10, 8, 2), (0, 3, 0))], [
        part("left", "Cylinder", (0.4, 7, 0.4), "#30D0F0", (-4.5, 3.5, 0), emissive=True),
        part("right", "Cylinder", (0.4, 7, 0.4), "#30D0F0", (4.5, 3.5, 0), emissive=True),
        part("top", "Box", (9.4, 0.4, 0.4), "#30D0F0", (0, 7, 0), emissive=True),
    ])


def prefab_pole():
    # A telegraph pole: the line of them leads the eye along the track.
    return obj("Pole", children=[
        part("post", "Cylinder", (0.28, 7.5, 0.28), "#6B5238", (0, 3.75, 0), segments=6),
        part("arm", "Box", (2.2, 0.16, 0.16), "#5A4530", (0, 7.0, 0)),
        part("insA", "Box", (0.14, 0.3, 0.14), "#E8E8E8", (-0.9, 7.2, 0)),
        part("insB", "Box", (0.14, 0.3, 0.14), "#E8E8E8", (0.9, 7.2, 0)),
    ])


def closed_track_parts():
    """What marks a closed stretch of the main line: a striped stop block and a board across the
    rails before it, and the broken rails themselves (the zone's frame runs along the line)."""
    block = [part("block%d" % k, "Box", (0.85, 1.4, 0.8), "#E02020" if k % 2 == 0 else "#F4F4F4",
                  (-1.275 + 0.85 * k, 0.7, -30)) for k in range(4)]
    return block + [
        part("boardPostA", "Cylinder", (0.15, 2.6, 0.15), "#505050", (-1.2, 1.3, -30.5)),
        part("boardPostB", "Cylinder", (0.15, 2.6, 0.15), "#505050", (1.2, 1.3, -30.5)),
        obj("closedBoard", [shape("Box", (3.0, 1.0, 0.12), "#C01818", label="CLOSED", labelColor="#FFFFFF")],
            pos=[0, 2.6, -30.6], rot=[0, 180, 0]),
        part("wreck", "Box", (4, 1.5, 3), "#802020", (0, 0.75, 0)),
        part("railA", "Box", (0.15, 0.18, 6), "#8A8A8A", (-2.6, 0.1, 4), rot=[0, 28, 0]),
        part("railB", "Box", (0.15, 0.18, 5), "#8A8A8A", (2.4, 0.1, -3), rot=[0, -20, 0]),
        part("sleeperA", "Box", (2.6, 0.12, 0.26), "#5C4230", (-1.5, 0.06, 7), rot=[0, 40, 0]),
        part("sleeperB", "Box", (2.6, 0.12, 0.26), "#5C4230", (1.8, 0.06, -6), rot=[0, -30, 0]),
    ]


def prefab_tree():
    return obj("Tree", children=[
        part("trunk", "Cylinder", (0.6, 3, 0.6), "#6B4226", (0, 1.5, 0)),
        part("crown", "Cone", (4, 6, 4), "#2E7D32", (0, 5.5, 0)),
    ])


def write_prefabs():
    write("prefabs/Loco.json", prefab_loco())
    write("prefabs/Wagon.json", prefab_wagon())
    write("prefabs/Train.json", prefab_train())
    write("prefabs/Station.json", prefab_station())
    write("prefabs/Signal.json", prefab_signal())
    write("prefabs/Barrier.json", prefab_barrier())
    write("prefabs/SpeedBoard.json", board("SpeedLimit", comp("ChangeSpeedLimit", limit=40), "40", "#FFFFFF"))
    write("prefabs/HeightBoard.json", board("ChangeHeight", comp("ChangeHeight", changeHeight=8), "CAM", "#FFE080",
                                                   frame="#303030"))
    write("prefabs/Coin.json", prefab_coin())
    write("prefabs/Hurdle.json", prefab_hurdle())
    write("prefabs/Checkpoint.json", prefab_checkpoint())
    write("prefabs/Tree.json", prefab_tree())
    write("prefabs/Pole.json", prefab_pole())


# ---------------------------------------------------------------- levels

class LevelBuilder:
    def __init__(self, name):
        self.name = name
        self.tracks = []
        self.curves = {}
        self.junctions = []
        self.zones = []
        self.objects = []
        self.count = 0
        self.keep_clear = []  # stretches of the main line where nothing stands on its left

    def track(self, name, points):
        self.tracks.append({"name": name, "points": points})
        self.curves[name] = Curve(points)
        return self.curves[name]

    def zone(self, at, track="main", name=None, **entry):
        self.count += 1
        z = {"name": name or "zone%d" % self.count, "track": track, "at": r(at)}
        z.update(entry)
        assert 0 <= at <= self.curves[track].length, (self.name, name, at, self.curves[track].length)
        self.zones.append(z)
        return z

    def marker(self, tag, at, track="main", name=None, size=(10, 8, 2), components=None):
        e = {"tag": tag, "size": list(size)}
        if components:
            e["components"] = components
        return self.zone(at, track, name or tag, **e)

    def speed_board(self, at, limit, name=None):
        return self.zone(at, name=name or "limit%d_%d" % (limit, int(at)), prefab="SpeedBoard", overrides=[
            {"components": [comp("ChangeSpeedLimit", limit=limit)]},
            {"object": "sign", "components": [comp("ShapeRenderer", label=str(limit))]}])

    def height_board(self, at, height):
        return self.zone(at, name="camHeight%d" % int(at), prefab="HeightBoard", overrides=[
            {"components": [comp("ChangeHeight", changeHeight=height)]},
            {"object": "sign", "components": [comp("ShapeRenderer", label="CAM %d" % height)]}])

    def coin(self, at, track="main", side=0):
        return self.zone(at, track, "coin%d" % int(at), prefab="Coin", offset=[side, 0, 0])

    def hurdle(self, at):
        return self.zone(at, name="hurdle%d" % int(at), prefab="Hurdle")

    def station(self, at):
        return self.zone(at, name="station", prefab="Station")

    def trees(self, every=90, start=40, track="main", sides=(-18, 22)):
        rng = random.Random(self.name)
        d = start
        length = self.curves[track].length
        while d < length - 10:
            side = sides[rng.randrange(len(sides))] * (1 + rng.random() * 0.6)
            self.zone(d, track, "tree%d" % int(d), prefab="Tree", offset=[r(side), 0, 0], turn=[0, rng.randrange(360), 0])
            d += every * (0.6 + rng.random() * 0.8)

    def poles(self, every=60, side=-7.5, start=30):
        length = self.curves["main"].length
        d = start
        while d < length - 20:
            if not any(a <= d <= b for a, b in self.keep_clear):
                self.zone(d, name="pole%d" % int(d), prefab="Pole", offset=[side, 0, 0])
            d += every

    def loop(self, main_from, main_to, side, name="loop", switch_value=None):
        """A branch leaving main at point main_from and rejoining it at point main_to, `side` units
        to the right (negative: left). Returns the branch's curve."""
        m = self.tracks[0]["points"]
        p, q = m[main_from], m[main_to]
        ox, oz = side_offset(p, q, side)
        dx, dz = q[0] - p[0], q[2] - p[2]
        pts = [list(p)]
        for f in (0.25, 0.75):
            pts.append([r(p[0] + dx * f + ox), 0, r(p[2] + dz * f + oz)])
        pts.append(list(q))
        c = self.track(name, pts)
        if side < 0:
            main = self.curves["main"]
            self.keep_clear.append((main.point_distance(main_from) - 10, main.point_distance(main_to) + 10))
        junction = {"name": name + "Out", "points": ["main:%d" % main_from, name + ":0"],
                    "pointComponents": [comp("MDJunctionControl", UseJunction=False)]}
        self.junctions.append(junction)
        self.junctions.append({"name": name + "Back", "points": [name + ":%d" % (len(pts) - 1), "main:%d" % main_to]})
        return c

    def data(self):
        d = {"name": self.name, "tracks": self.tracks}
        if self.junctions:
            d["junctions"] = self.junctions
        d["zones"] = self.zones
        if self.objects:
            d["objects"] = self.objects
        return d


def junction_zones(lb, main_point, value, branch="loop", before=60):
    """The junction zone around the point where the branch leaves: ChangeTrack before it (naming
    the point's switch and the arrow that takes the branch), EndTrackChange past it on both ways."""
    c = lb.curves["main"]
    at = c.point_distance(main_point)
    lb.marker("ChangeTrack", at - before, name="changeTrack", size=(12, 8, 2), components=[
        comp("TrackChanger", trackChangerObject="#tracks/main/CP%d" % main_point, junctionValue=value)])
    lb.marker("EndTrackChange", 45, track=branch, name="endTrackChangeBranch", size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    lb.marker("EndTrackChange", at + 45, name="endTrackChangeMain", size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    return at


def level_01():
    """Tutorial: a straight run into the station; the hand shows the throttle at the start and the
    brake prompt comes just before the platform."""
    lb = LevelBuilder("Level1")
    c = lb.track("main", [[0, 0, 0], [0, 0, 200], [0, 0, 400], [0, 0, 600], [0, 0, 760]])
    lb.speed_board(110, 40)
    lb.coin(260)
    lb.coin(280)
    lb.coin(300)
    lb.marker("BrakeTrigger", 560, size=(10, 8, 2))
    lb.station(600)
    lb.poles()
    lb.trees()
    return lb, c.length


def level_02():
    """Curves, a lower limit through them, and a junction: the main line is broken ahead, the
    left-hand loop takes the train round it and back onto the main line."""
    lb = LevelBuilder("Level2")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (160, 0), (150, 20), (150, 20), (150, 15), (160, -5),
                                           (150, -25), (160, -25), (300, 0), (150, 0), (150, 0), (160, 10),
                                           (150, 10), (200, 0)])
    c = lb.track("main", pts)
    # Points 8 -> 9 are the straight where the loop runs beside the broken stretch.
    lb.loop(8, 9, -24)
    lb.speed_board(120, 40)
    lb.speed_board(c.point_distance(2) - 40, 30)
    lb.speed_board(c.point_distance(7), 40)
    at = junction_zones(lb, 8, -1)
    lb.marker("TPoint1", at - 100, size=(10, 8, 2))
    mid = (c.point_distance(8) + c.point_distance(9)) / 2
    lb.zone(mid, name="brokenTrack", tag="Failed", size=[10, 8, 4],
            children=closed_track_parts() + [part("warning", "Box", (0.2, 2.5, 2.5), "#FFD000", (-5.5, 2.5, -12))])
    lb.speed_board(c.point_distance(11), 30)
    lb.station(c.length - 120)
    lb.poles()
    lb.trees(every=70)
    return lb, c.length


def level_03():
    """The track-side devices: brake tutorial, coins, a checkpoint chain, a camera board, a signal
    with a crossing train, a level crossing whose barrier lowers, a hurdle, then the station."""
    lb = LevelBuilder("Level3")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (200, 0), (150, 12), (150, 12), (150, 0), (200, -12),
                                           (200, -12), (250, 0), (150, 0), (150, 8), (150, 8), (200, 0)])
    c = lb.track("main", pts)
    lb.speed_board(110, 40)
    lb.marker("TPoint2", 170)
    for d in range(240, 340, 20):
        lb.coin(d)
    for i, d in enumerate((420, 540, 660)):
        lb.zone(d, name="checkpoint%d" % i, prefab="Checkpoint")
    lb.objects.append(obj("Checkpoints", [comp("CheckpointController", CheckpointsList=[
        "#zones/checkpoint%d:Checkpoint" % i for i in range(3)])]))
    lb.height_board(720, 9)
    # The signal stands on the straight of points 7 -> 8; its own train crosses 40 ahead of it.
    sig = c.point_distance(7) + 110
    lb.zone(sig, name="signal", prefab="Signal", offset=[5, 0, 0])
    lb.marker("SignalNext", sig - 90, name="signalApproach", components=[comp(
        "SignalManager", redSignal="#zones/signal/red", GreenSignal="#zones/signal/green",
        AnimateSignal="#zones/signal/arm", SecondTrain="#zones/signal/SecondTrain", TrainSpeed=15)])
    lb.marker("SignalEnd", sig, name="stopLine", components=[comp("SignalEnd", manger="#zones/signalApproach:SignalManager")])
    crossing = sig + 220
    lb.keep_clear += [(sig + 25, sig + 55), (crossing - 10, crossing + 25)]
    refs = dict(redSignal="#zones/crossing/red", GreenSignal="#zones/crossing/green", HardleManage="#zones/crossing/arm")
    lb.zone(crossing, name="crossing", prefab="Barrier", offset=[4.5, 0, 0])
    lb.marker("HardleNext", crossing - 80, name="barrierApproach", components=[comp("HardleManger", **refs)])
    lb.marker("MakeSignalGreen", crossing - 15, name="barrierRelease", components=[comp("HardleManger", **refs)])
    lb.height_board(crossing + 60, 5)
    lb.hurdle(crossing + 180)
    lb.speed_board(crossing + 240, 30)
    lb.station(c.length - 120)
    lb.poles()
    lb.trees(every=80)
    return lb, c.length


def level_04():
    """A right-hand branch chosen with the arrow prompt, the brake chain again, curves."""
    lb = LevelBuilder("Level4")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (180, 0), (160, -15), (160, -15), (300, 0), (150, 0),
                                           (160, 20), (160, 20), (180, 0), (200, 0)])
    c = lb.track("main", pts)
    lb.loop(4, 5, 26)
    lb.speed_board(110, 40)
    lb.marker("TPoint2", 200)
    at = junction_zones(lb, 4, 1)
    lb.marker("TPoint1", at - 100)
    mid = (c.point_distance(4) + c.point_distance(5)) / 2
    lb.zone(mid, name="closedTrack", tag="Failed", size=[10, 8, 4],
            children=closed_track_parts())
    for d in (c.point_distance(6) + 20, c.point_distance(6) + 40, c.point_distance(6) + 60):
        lb.coin(d)
    lb.speed_board(c.point_distance(7), 30)
    lb.station(c.length - 120)
    lb.poles()
    lb.trees()
    return lb, c.length


def level_simple(n):
    """A drivable line: curves drawn from a seed, a limit or two, coins, now and then a hurdle or
    a loop that rejoins, and the station near the end."""
    rng = random.Random(1000 + n)
    lb = LevelBuilder("Level%d" % n)
    steps = [(200, 0), (160, 0)]
    loop_at = None
    want_loop = n % 4 == 0
    for i in range(5 + n // 3):
        if want_loop and loop_at is None and i == 3:
            steps += [(160, 0), (280, 0), (160, 0)]
            loop_at = len(steps) - 2
            continue
        steps.append((rng.choice((140, 160, 180, 200)), rng.choice((-20, -12, 0, 0, 12, 20))))
    steps += [(200, 0), (200, 0)]
    pts, _ = heading_points([0, 0, 0], 0, steps)
    c = lb.track("main", pts)
    lb.speed_board(110, rng.choice((30, 40, 50)))
    if loop_at is not None:
        side = rng.choice((-24, 24))
        lb.loop(loop_at, loop_at + 1, side)
        junction_zones(lb, loop_at, 1 if side > 0 else -1)
    mid = c.length * 0.45
    lb.speed_board(mid, rng.choice((30, 40, 60)))
    for k in range(rng.randrange(3, 7)):
        lb.coin(300 + 22 * k)
    if n % 3 == 0:
        lb.hurdle(mid + 120)
    lb.station(c.length - 120)
    lb.poles()
    lb.trees()
    return lb, c.length


def level_20():
    """The last level and the coin-mode level: a long sweep lined with coins that only the coin mode
    shows (allCoins), the station at the end."""
    lb = LevelBuilder("Level20")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (200, 0), (400, 0), (200, 15), (200, 15), (200, 0),
                                           (400, 0), (200, -15), (200, -15), (250, 0), (200, 0)])
    c = lb.track("main", pts)
    lb.speed_board(110, 50)
    # Coins on the two long straights, children of one parent that the coin mode shows. The parent
    # sits where the line runs straight along +Z, so its children take plain world offsets.
    origin = c.position(c.point_distance(1))
    coins = []
    for straight in (1, 6):
        d0 = c.point_distance(straight)
        for k in range(12):
            coins.append(c.beside(d0 + 30 + 30 * k, (-2.5, 0, 2.5)[k % 3]))
    lb.zone(c.point_distance(1), name="Coins", active=False, children=[
        {"prefab": "Coin", "name": "coin%d" % i,
         "transform": {"position": [r(p[0] - origin[0]), 0, r(p[2] - origin[2])]}} for i, p in enumerate(coins)])
    lb.speed_board(c.point_distance(3), 40)
    lb.hurdle(c.point_distance(5) + 100)
    lb.speed_board(c.point_distance(8), 40)
    lb.station(c.length - 120)
    lb.poles()
    lb.trees(every=70)
    return lb, c.length


def write_levels():
    lengths = []
    for n in range(1, LEVEL_COUNT + 1):
        if n == 1:
            lb, length = level_01()
        elif n == 2:
            lb, length = level_02()
        elif n == 3:
            lb, length = level_03()
        elif n == 4:
            lb, length = level_04()
        elif n == 20:
            lb, length = level_20()
        else:
            lb, length = level_simple(n)
        write("levels/%02d.json" % n, lb.data())
        lengths.append(length)
    return lengths



# ---------------------------------------------------------------- sprites (plain shapes, drawn here)

def write_png(rel, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, sampled 4x4 per pixel for smooth edges."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(4):
                for sx in range(4):
                    c = pixel((x + (sx + 0.5) / 4) / width, (y + (sy + 0.5) / 4) / height)
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            a = acc[3] / 16
            rgb = [int(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            row += bytes(rgb + [int(a)])
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def inside_polygon(x, y, poly):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def star(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
             cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]


def write_sprites():
    clear = (0, 0, 0, 0)
    arrow = [(0.12, 0.5), (0.5, 0.14), (0.5, 0.34), (0.88, 0.34), (0.88, 0.66), (0.5, 0.66), (0.5, 0.86)]
    for side, flip in (("left", False), ("right", True)):
        poly = [((1 - x) if flip else x, y) for x, y in arrow]
        for state, fill, ring in (("off", (200, 200, 200, 150), (90, 90, 90, 200)),
                                  ("on", (255, 220, 40, 255), (255, 255, 255, 255))):
            def px(x, y, poly=poly, fill=fill, ring=ring):
                d = math.hypot(x - 0.5, y - 0.5)
                if inside_polygon(x, y, poly):
                    return fill
                if d < 0.48:
                    return ring if d > 0.43 else (30, 30, 30, 110)
                return clear
            write_png("sprites/arrow_%s_%s.png" % (side, state), 96, 96, px)

    def hand(x, y):
        if math.hypot(x - 0.5, y - 0.66) < 0.24:
            return (255, 214, 170, 255)
        if 0.42 < x < 0.58 and 0.08 < y < 0.62:
            return (255, 214, 170, 255) if math.hypot(x - 0.5, y - 0.1) < 0.08 or y > 0.1 else clear
        return clear
    write_png("sprites/hand.png", 64, 64, hand)

    def coin(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d < 0.3:
            return (255, 200, 0, 255)
        if d < 0.46:
            return (255, 230, 90, 255)
        return clear
    write_png("sprites/coin.png", 48, 48, coin)

    stars = [star(0.2, 0.55, 0.16, 0.07), star(0.5, 0.45, 0.22, 0.09), star(0.8, 0.55, 0.16, 0.07)]

    def three_stars(x, y):
        yy = y * 0.45 + 0.275  # the picture is wider than high
        return (255, 210, 40, 255) if any(inside_polygon(x, yy, s_) for s_ in stars) else clear
    write_png("sprites/stars.png", 180, 80, three_stars)

    def sticker(x, y):
        dx, dy = max(abs(x - 0.5) - 0.42, 0), max(abs(y - 0.5) - 0.32, 0)
        d = math.hypot(dx, dy)
        if d < 0.04:
            return (255, 215, 0, 255)
        if d < 0.07:
            return (120, 60, 0, 255)
        return clear
    write_png("sprites/level_complete_sticker.png", 160, 40, sticker)

# ---------------------------------------------------------------- the scene

def ui(name, pos, size, components=(), children=None, active=None, anchor=None, **extra):
    rt = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        rt["anchorMin"], rt["anchorMax"] = list(anchor[0]), list(anchor[1])
    return obj(name, [comp("RectTransform", **rt)] + list(components), children, active=active, **extra)


def label(name, pos, size, text, font=28, color="#FFFFFF", active=None, bold=False):
    return ui(name, pos, size, [comp("Text", text=text, fontSize=font, color=color, alignment="MiddleCenter", bold=bold)],
              active=active)


def bind(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return [b]


def button(name, pos, size, color, text, on_click=None, down=None, up=None, sprite=None, extra=(), active=None,
           font=24, children=()):
    fields = {}
    if on_click:
        fields["onClick"] = on_click
    if down:
        fields["onPointerDown"] = down
    if up:
        fields["onPointerUp"] = up
    img = {"color": color}
    if sprite:
        img["sprite"] = sprite
    kids = [label("Label", (0, 0), size, text, font)] if text else []
    return ui(name, pos, size, [comp("Image", **img), comp("Button", **fields)] + list(extra), kids + list(children),
              active=active)


def keys(key, alt=None, mode="Click", rate=None):
    """A keyboard shortcut for the control on the same object (it never works a hidden control)."""
    f = {"key": key, "mode": mode}
    if alt:
        f["altKey"] = alt
    if rate is not None:
        f["rate"] = rate
    return comp("KeyShortcut", **f)


def hand(name, pos, hint, hint_x=0):
    # The hint sits over the hand on a dark strip, shifted in where the hand is near the screen's edge.
    tip = ui("Hint", (hint_x, 72), (300, 40), [
        comp("Image", color="#000000A0"),
        comp("Text", text=hint, fontSize=24, color="#FFFF80", alignment="MiddleCenter", bold=True)])
    return ui(name, pos, (90, 90), [comp("Image", sprite="hand", color="#FFE0B0")], [tip], active=False)


CAB = "#Cab:GameHandler"
UIM = "#Screens:UIManagerObject"


def gameplay_canvas():
    throttle = ui("Throttle", (565, -110), (60, 320), [
        comp("Image", color="#202830C0"),
        comp("Slider", direction="BottomToTop", fillRect="#GameplayCanvas/Throttle/Fill:RectTransform",
             handleRect="#GameplayCanvas/Throttle/Handle:RectTransform", minValue=0, maxValue=60, value=0,
             onValueChanged=bind(CAB, "UpdateSliderValue")),
        comp("VehicleUIButton"),
        # Held, a key moves the throttle over its whole range in two seconds.
        keys("W", "UpArrow", "SliderUp", 30),
        keys("S", "DownArrow", "SliderDown", 30),
    ], [
        ui("Fill", (0, 0), (0, 0), [comp("Image", color="#40C040")], anchor=((0, 0), (1, 0))),
        ui("Handle", (0, 0), (20, 30), [comp("Image", color="#F0F0F0")]),
        label("Caption", (0, -185), (160, 30), "THROTTLE", 20),
    ])
    return obj("GameplayCanvas", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=0)], [
        throttle,
        button("Brake", (420, -270), (150, 90), "#C02020", "BRAKE", down=bind(CAB, "breakeDown"),
               up=bind(CAB, "breakeUp"), extra=[comp("VehicleUIButton"), keys("Space", mode="Hold")], font=30),
        button("Left", (-560, -260), (110, 110), "#FFFFFF", None, on_click=bind(CAB, "OnLeftArrowPressed"),
               sprite="arrow_left_off", extra=[comp("VehicleUIButton"), keys("A", "LeftArrow")]),
        button("Right", (-420, -260), (110, 110), "#FFFFFF", None, on_click=bind(CAB, "OnRightArrowPressed"),
               sprite="arrow_right_off", extra=[comp("VehicleUIButton"), keys("D", "RightArrow")]),
        button("Horn", (260, -285), (120, 70), "#E0A020", "HORN", on_click=bind(CAB, "PlayTrainHorn"),
               extra=[comp("VehicleUIButton"), keys("H")]),
        button("Camera", (570, 305), (100, 60), "#3060C0", "CAM", on_click=bind(CAB, "ChangeCamera"),
               extra=[keys("C")]),
        button("Pause", (-580, 305), (90, 60), "#606060", "II", on_click=bind(UIM, "ShowPauseMenu"),
               extra=[keys("Escape")]),
        label("SpeedText", (-130, 300), (140, 60), "0", 44, bold=True),
        label("SpeedCaption", (-130, 260), (140, 30), "SPEED", 18),
        label("LimitText", (0, 300), (110, 60), "20", 40, "#FF4040", bold=True),
        label("LimitCaption", (0, 260), (140, 30), "LIMIT", 18),
        label("ExpText", (140, 300), (140, 60), "0", 36),
        label("ExpCaption", (140, 260), (140, 30), "XP", 18),
        label("Timer", (330, 300), (160, 60), "00:00", 36),
        ui("Coins", (-420, 300), (180, 60), [comp("Image", color="#00000080")],
           [label("CoinText", (20, 0), (120, 50), "0", 34, "#FFD700"),
            ui("Icon", (-60, 0), (40, 40), [comp("Image", sprite="coin", color="#FFD700")])], active=False),
        label("XpPlus", (0, 190), (300, 50), "+5 XP", 34, "#60FF60", active=False),
        label("XpMinus", (0, 190), (300, 50), "-5 XP", 34, "#FF6060", active=False),
        label("ExpDown", (0, 140), (600, 50), "Red signal! -100 XP", 34, "#FF6060", active=False),
        label("TimeUp", (0, 80), (700, 60), "", 40, "#FF4040", active=False),
        hand("hand1", (565, 90), "Slide up to move", -90),
        hand("hand2", (-490, -150), "Choose the track", 20),
        hand("hand3", (420, -170), "Press to brake"),
        hand("hand4", (570, 210), "Change the camera", -90),
        hand("hand5", (260, -190), "Blow the horn"),
        hand("hand6", (-420, -150), "Take the right track", -40),
        hand("hand3New", (420, -170), "Brake for the station"),
    ])


def screens_canvas():
    panel = "#10182AE0"
    rewards = "#Screens/LevelComplete/"
    complete = ui("LevelComplete", (0, 0), (1280, 720), [
        comp("Image", color="#00000050"),
        comp("AudioSource"),
        comp("LevelCompleteScript", timetocompleteLevel=rewards + "TimeText:Text", LOADING="#Screens/Loading",
             nextbutton=rewards + "Buttons/Next", levelCompleteStars=rewards + "Stars"),
        comp("MoneyCounterAdd", rate=0.05, coinsSource="#Screens/LevelComplete:AudioSource", coinsCountSound="coin",
             rewradMoneyText=[rewards + "Xp:Text", rewards + "Reward:Text", rewards + "Balance:Text"],
             startsObj=rewards + "Stars", AllButton=rewards + "Buttons", DoubleRewardBtn=rewards + "DoubleReward"),
    ], [
        ui("Panel", (0, 0), (880, 670), [comp("Image", color="#10182AD8")]),
        label("Title", (0, 260), (800, 80), "LEVEL COMPLETE", 56, "#FFD700", bold=True),
        ui("Stars", (0, 170), (360, 80), [comp("Image", sprite="stars", color="#FFD700")], active=False),
        label("TimeCaption", (-150, 90), (300, 50), "TIME", 28),
        label("TimeText", (150, 90), (300, 50), "00:00", 32),
        label("XpCaption", (-150, 30), (300, 50), "EXPERIENCE", 28),
        label("Xp", (150, 30), (300, 50), "0", 32),
        label("RewardCaption", (-150, -30), (300, 50), "REWARD", 28),
        label("Reward", (150, -30), (300, 50), "0", 32, "#FFD700"),
        label("BalanceCaption", (-150, -90), (300, 50), "COINS", 28),
        label("Balance", (150, -90), (300, 50), "0", 32, "#FFD700"),
        button("DoubleReward", (0, -165), (300, 60), "#20A040", "DOUBLE REWARD"),
        ui("Buttons", (0, -260), (900, 90), [], [
            button("Menu", (-300, 0), (220, 80), "#606060", "MENU", on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "OnNextClicked")),
            button("Replay", (0, 0), (220, 80), "#3060C0", "REPLAY",
                   on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "ReplayButtonEvent")),
            button("Next", (300, 0), (220, 80), "#20A040", "NEXT",
                   on_click=bind("#Screens/LevelComplete:LevelCompleteScript", "NextButtonEvent")),
        ], active=False),
    ], active=False)
    return obj("Screens", [
        comp("Canvas", referenceResolution=[1280, 720], sortingOrder=10),
        comp("UIManagerObject", rcc_canvas="#GameplayCanvas", ObjectivePanel="#Screens/ObjectivePanel",
             objectiveText="#Screens/ObjectivePanel/ObjectiveText:Text", pauseMenu="#Screens/PauseMenu",
             levelCompleteMenu="#Screens/LevelComplete", levelFailMenu="#Screens/LevelFail",
             LevelfailSetment="#Screens/LevelFail/Statement:Text", timeupsDialog="#Screens/TimeUp",
             ContinuePannel="#Screens/Continue", Loading="#Screens/Loading", fade="#Screens/Fade",
             levelCompleteStars=rewards + "Stars"),
    ], [
        ui("Banner", (0, 200), (900, 90), [comp("Image", color="#FFFFFF00")], active=False),
        ui("Message", (0, 140), (900, 60), [comp("Image", color="#00000080")],
           [label("Text", (0, 0), (880, 56), "", 30)], active=False),
        ui("ObjectivePanel", (0, 0), (900, 400), [comp("Image", color=panel)], [
            label("Heading", (0, 140), (800, 60), "MISSION", 44, "#FFD700", bold=True),
            label("ObjectiveText", (0, 30), (820, 140), "", 30),
            button("Ok", (0, -130), (220, 80), "#20A040", "OK", on_click=bind(UIM, "DisableObjectivePanel")),
        ], active=False),
        ui("PauseMenu", (0, 0), (700, 460), [comp("Image", color=panel)], [
            label("Heading", (0, 170), (600, 70), "PAUSED", 50, bold=True),
            button("Resume", (0, 60), (300, 80), "#20A040", "RESUME", on_click=bind(UIM, "HidePauseMenu"),
                   extra=[keys("Escape")]),
            button("Replay", (0, -40), (300, 80), "#3060C0", "REPLAY", on_click=bind(UIM, "ReplayButtonEvent")),
            button("Home", (0, -140), (300, 80), "#606060", "MENU", on_click=bind(UIM, "RedirectHome")),
        ], active=False),
        complete,
        ui("LevelFail", (0, 0), (1280, 720), [comp("Image", color="#30000070")], [
            ui("Panel", (0, 30), (980, 480), [comp("Image", color="#2A0E0ED8")]),
            label("Title", (0, 220), (800, 80), "LEVEL FAILED", 56, "#FF5050", bold=True),
            label("Statement", (0, 90), (900, 120), "", 34),
            button("Replay", (-160, -120), (260, 80), "#3060C0", "REPLAY", on_click=bind(UIM, "ReplayButtonEvent")),
            button("Home", (160, -120), (260, 80), "#606060", "MENU", on_click=bind(UIM, "RedirectHome")),
        ], active=False),
        ui("TimeUp", (0, 0), (800, 420), [comp("Image", color=panel)], [
            label("Title", (0, 130), (700, 80), "TIME UP", 56, "#FF5050", bold=True),
            label("Text", (0, 40), (700, 60), "The coin run is over.", 30),
            button("Replay", (-150, -100), (240, 80), "#3060C0", "AGAIN", on_click=bind(UIM, "ReplayButtonEvent")),
            button("Home", (150, -100), (240, 80), "#606060", "MENU", on_click=bind(UIM, "RedirectHome")),
        ], active=False),
        ui("Continue", (0, 0), (700, 340), [comp("Image", color=panel)], [
            label("Text", (0, 60), (600, 80), "Continue?", 40),
            button("Close", (0, -80), (240, 80), "#606060", "CLOSE", on_click=bind(UIM, "HideContinue")),
        ], active=False),
        ui("Sticker", (0, 200), (560, 120), [comp("Image", sprite="level_complete_sticker", color="#FFD700")],
           [label("Text", (0, 0), (540, 100), "WELL DONE!", 52, "#402000", bold=True)], active=False),
        ui("Fade", (0, 0), (1280, 720), [comp("Image", color="#00000060")], active=False),
        ui("Loading", (0, 0), (1280, 720), [comp("Image", color="#000000FF")], [
            label("Text", (0, 0), (600, 80), "LOADING...", 44),
            obj("Loader", [comp("SceneLoaderKit", loadingScreen="#Screens/Loading")]),
        ], active=False),
    ])


TRAIN_LOOKS = [
    # cars, loco body, stripe, cab, wagon body, loco height
    (3, "#C03030", "#F0E0A0", "#404650", "#2A6FB0", 2.8),
    (1, "#1F6FD0", "#FFFFFF", "#203040", None, 2.8),
    (2, "#2E8B57", "#FFD700", "#1E3A2A", "#7CB342", 3.0),
    (3, "#F39C12", "#2C3E50", "#5D4037", "#ECF0F1", 2.6),
    (4, "#8E44AD", "#F1C40F", "#2C2C54", "#BB8FCE", 2.9),
    (5, "#34495E", "#E74C3C", "#1B2631", "#95A5A6", 3.2),
    (2, "#D35400", "#FDEBD0", "#6E2C00", "#F5B041", 2.7),
    (4, "#16A085", "#F7F9F9", "#0B5345", "#48C9B0", 3.0),
]


def train_entry(i):
    cars, loco, stripe, cab, wagon, height = TRAIN_LOOKS[i]
    sr = lambda **f: [comp("ShapeRenderer", **f)]
    e = {"prefab": "Train", "name": "Train%d" % i, "active": i == 0, "overrides": [
        {"object": "car0/body", "components": sr(color=loco, size=[3.0, height, 9.4])},
        {"object": "car0/nose", "components": sr(color=loco)},
        {"object": "car0/stripe", "components": sr(color=stripe)},
        {"object": "car0/cab", "components": sr(color=cab)},
    ]}
    extra = []
    for k in range(1, cars):
        extra.append({"prefab": "Wagon", "name": "car%d" % k, "overrides": [
            {"object": "body", "components": sr(color=wagon)},
            {"object": "windows", "components": sr(color=stripe if k % 2 else "#A8D4F0")}]})
    if extra:
        e["children"] = extra
    return e


def write_scene(lengths):
    rewards = [100 + 20 * i for i in range(LEVEL_COUNT)]
    # Time for the run at a careful pace, the prompts and the stops, rounded up to 10 s.
    times = [int(math.ceil((l / 12 + 90) / 10) * 10) for l in lengths]
    levels = [{"level": "%02d" % n, "name": "Level%d" % n, "active": False} for n in range(1, LEVEL_COUNT + 1)]
    canvas = "#GameplayCanvas/"
    scene = {"name": "SampleScene",
             "render": {"skyTopColor": "#4A7FD0", "skyBottomColor": "#CFE3F5", "fogColor": "#CFE3F5",
                        "fogEndDistance": 700, "groundColor": "#5E8C3A", "groundColor2": "#66943F",
                        "groundTileSize": 16},
             "objects": [
                 obj("LevelController", [
                     comp("AudioSource"),
                     comp("LevelManger", Levels=["#Level%d" % n for n in range(1, LEVEL_COUNT + 1)],
                          Players=["#Train%d" % i for i in range(8)], reward=rewards,
                          playerposition=["#Level%d/tracks/main:SplineTrack" % n for n in range(1, LEVEL_COUNT + 1)],
                          Text_SpeedLimit=canvas + "LimitText:Text", text_CurrentSpeed=canvas + "SpeedText:Text",
                          text_exp=canvas + "ExpText:Text", experiancedown=canvas + "ExpDown:Text",
                          xpplus=canvas + "XpPlus:Text", xpMins=canvas + "XpMinus:Text", cointoshow=canvas + "Coins",
                          allCoins="#Level20/zones/Coins", mainCamera="#Main Camera")]),
             ] + levels + [train_entry(i) for i in range(8)] + [
                 obj("PrefsManager", [comp("PrefsManager")]),
                 obj("Cab", [
                     comp("GameHandler", followCamera="#Main Camera:SmoothFollow", sliderSpeed=canvas + "Throttle:Slider",
                          **{"hand%d" % k: canvas + "hand%d" % k for k in range(1, 7)}, hand3New=canvas + "hand3New",
                          leftButton=canvas + "Left:Image", rightButton=canvas + "Right:Image",
                          leftButtonHighlighted="arrow_left_on", rightButtonHighlighted="arrow_right_on",
                          leftButtonUnHighlighted="arrow_left_off", rightButtonUnHighlighted="arrow_right_off"),
                     comp("RCCButtons", raceButton=canvas + "Throttle:VehicleUIButton",
                          brakeButton=canvas + "Brake:VehicleUIButton", leftButton=canvas + "Left:VehicleUIButton",
                          rightButton=canvas + "Right:VehicleUIButton", nitroButton=canvas + "Horn:VehicleUIButton"),
                 ]),
                 gameplay_canvas(),
                 obj("Main Camera", [
                     comp("Camera", fieldOfView=60, farClipPlane=900),
                     comp("SmoothFollow", target="#Train0/car0/cam0", distance=20, height=5),
                     comp("OrbitCamera", enabled=False, distance=28, pitch=22, orbitSpeed=12),
                 ], pos=[0, 6, 30], tag="MainCamera"),
                 obj("SoundManager", [
                     comp("AudioSource", loop=True),
                     comp("SoundManager", resource="#SoundManager/Effects", resources2="#SoundManager/Engine",
                          menuSound="menu_music", BgSound="gameplay_music", LevelComplete="level_complete",
                          levelFail="level_fail", click="click", TrainSelection="horn_short", TrainHorn="horn",
                          trainBreake="brake", trainCrush="crash", checkpointSound="checkpoint",
                          idleSound="engine_idle", TrainSlow="engine_slow", TrainFast="engine_fast",
                          one="click", two="click", three="click", go="horn_short"),
                 ], [obj("Effects", [comp("AudioSource")]), obj("Engine", [comp("AudioSource", loop=True)])],
                     tag="SoundManager"),
                 screens_canvas(),
                 obj("LevelTimer", [comp("TimeController", timecounterText=canvas + "Timer:Text",
                                         TimeUptext=canvas + "TimeUp:Text", timeToCompleteLevels=times,
                                         timeForFreeCoin=180)]),
                 obj("Objectives", [comp("ObjectiveHandler", toFade="#Screens/Banner:Image",
                                         lastcheckpointtext="#Screens/Message/Text:Text",
                                         AllObjectives=[{"All": [{"type": "Secure", "AsociatedObjects": []}]}
                                                        for _ in range(LEVEL_COUNT)])]),
             ]}
    write("scenes/SampleScene.json", scene)
    return rewards, times


if __name__ == "__main__":
    write_sprites()
    write_prefabs()
    lengths = write_levels()
    rewards, times = write_scene(lengths)
    for n, (l, t) in enumerate(zip(lengths, times), 1):
        print("level %2d: main line %5.0f units, %3d s, reward %d" % (n, l, t, rewards[n - 1]))
