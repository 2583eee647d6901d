"""The scenery every level is dressed in: terrain or water (TextureManger picks the variant by
level: terrain in levels 4, 5, 6, 8 and 10, water elsewhere), hills, rocks, walls, a tunnel or a
cutting, a town by the station and animated props. Everything keeps clear of the tracks. The
shared materials (swapped per level set by TextureManger) and the skies are scene data, in
scene_materials()."""
import math
import random

from . import places
from .format import comp, obj, r
from .textures import texture_names

TERRAIN_LEVELS = (4, 5, 6, 8, 10)
CLEAR = 11.0  # nothing stands nearer than this to a track's middle
# Inside a tunnel the follow camera rides this high over its anchor (cam0, 8 over the rails), and
# the roof's underside stands this high over the rails: a clear margin above the camera.
TUNNEL_CAMERA_HEIGHT = 1
TUNNEL_HEIGHT = 10.5
BESIDE_LINE = ("SpeedBoard", "HeightBoard", "HurdleWarning", "Signal", "Station", "Barrier")
DEFAULT_CAMERA_HEIGHT = 5  # the follow camera's height before any board changes it
# At the station stop the main camera circles the stopped locomotive (the scene's OrbitCamera:
# 28 away, 22 degrees up, so 26 out over the ground). The locomotive comes to rest somewhere in the
# stop zone (3 before to 11 past the station's point); nothing stands within that circle, with a
# margin, so the camera never passes through or right over a house, a tree or a hill.
ORBIT_RADIUS = 28 * math.cos(math.radians(22))
STOP_AHEAD = 4  # the stop zone's middle past the station's point
STOP_SLACK = 7  # how far from that middle the locomotive may rest
ORBIT_MARGIN = 3


def scene_materials():
    t = texture_names(0)
    m = {}
    for name in ("rock", "rock2", "ROCK3", "rock4", "rock5"):
        m[name] = {"mainTexture": t["rock"], "mainTextureScale": [5, 5]}
    for name in ("path", "path2", "path3"):
        m[name] = {"mainTexture": t["path"], "mainTextureScale": [1, 8]}
    m["pathunder"] = {"mainTexture": t["under"], "mainTextureScale": [2, 2]}
    m["parkingPoint"] = {"mainTexture": t["parking"], "mainTextureScale": [10, 10]}
    m["tree"] = {"mainTexture": t["tree"], "mainTextureScale": [2, 2]}
    m["wall2"] = {"mainTexture": t["wall2"], "mainTextureScale": [4, 2]}
    m["wall3"] = {"mainTexture": t["wall3"], "mainTextureScale": [6, 1]}
    m["ground"] = {"mainTexture": "grass0", "mainTextureScale": [1, 1]}
    m["ground_dry"] = {"mainTexture": "grass_dry", "mainTextureScale": [1, 1]}
    m["sand"] = {"mainTexture": "sand", "mainTextureScale": [6, 1]}
    m["water_river"] = {"mainTexture": "water", "mainTextureScale": [2, 24], "color": "#D8ECFF"}
    m["water_lake"] = {"mainTexture": "water", "mainTextureScale": [8, 8], "color": "#D8ECFF"}
    m["water_sea"] = {"mainTexture": "water", "mainTextureScale": [30, 12], "color": "#C8E0FF"}
    skies = [("#3A70C8", "#D8E8F4"), ("#D87838", "#F8D8A8"), ("#5A7898", "#E0E4EA")]
    for k, (top, horizon) in enumerate(skies):
        m["sky%d" % k] = {"isSky": True, "skyTopColor": top, "skyHorizonColor": horizon}
    m.update(places.sky_materials())
    return m


def level_textures():
    """Allleveltexture of TextureManger: one entry per level set."""
    out = []
    for s in range(3):
        t = texture_names(s)
        out.append({"rock": t["rock"], "path": t["path"], "pathUnder": t["under"], "ParkingPoint": t["parking"],
                    "Tree": t["tree"], "wall2": t["wall2"], "wall3": t["wall3"]})
    return out


class Clearance:
    """Where the tracks run, sampled every few units, for keeping scenery off them, and the circles
    a camera sweeps (see keep_round), for keeping it out of those."""

    def __init__(self, curves, step=6.0):
        self.cell = 40.0
        self.grid = {}
        self.samples = []
        self.rounds = []
        for c in curves.values():
            for samples in c.seg:
                last = None
                for length, q in samples:
                    if last is None or length - last >= step:
                        self._add(q)
                        last = length
                self._add(samples[-1][1])

    def _add(self, q):
        self.samples.append(q)
        key = (int(math.floor(q[0] / self.cell)), int(math.floor(q[2] / self.cell)))
        self.grid.setdefault(key, []).append(q)

    def distance(self, x, z):
        """Distance to the nearest track sample; exact up to 80 units, 1e9 beyond that."""
        kx, kz = int(math.floor(x / self.cell)), int(math.floor(z / self.cell))
        best = 1e9
        for i in (-2, -1, 0, 1, 2):
            for j in (-2, -1, 0, 1, 2):
                for q in self.grid.get((kx + i, kz + j), ()):
                    best = min(best, math.hypot(q[0] - x, q[2] - z))
        return best

    def keep_round(self, x, z, radius):
        """Nothing stands within `radius` of (x, z): a thing that keeps `need` from the tracks keeps
        its own size (need less the track's clearance) plus the radius from the point."""
        self.rounds.append((x, z, radius))

    def fits(self, x, z, need):
        if self.distance(x, z) < need:
            return False
        return all(math.hypot(x - cx, z - cz) >= radius + need - CLEAR for cx, cz, radius in self.rounds)

    def bounds(self):
        xs = [q[0] for q in self.samples]
        zs = [q[2] for q in self.samples]
        return min(xs), max(xs), min(zs), max(zs)


def shape(shape_, size, material=None, color="#FFFFFF", center=None, **more):
    f = {"shape": shape_, "size": [r(v) for v in size], "color": color}
    if material:
        f["material"] = material
    if center is not None:
        f["center"] = list(center)
    f.update(more)
    return comp("ShapeRenderer", **f)


def thing(name, shapes_, pos, turn=0, children=None, components=None, active=None):
    comps = list(shapes_) + list(components or [])
    return obj(name, comps, children, pos=[r(pos[0]), r(pos[1]), r(pos[2])], rot=[0, r(turn), 0] if turn else None,
               active=active)


ROCKS = {"rock": "rock_a", "rock2": "rock_b", "ROCK3": "rock_c", "rock4": "rock_a", "rock5": "rock_b"}
TREES = ("tree", "tree_pine", "tree_broad")
HOUSE_MODELS = ("house_cream", "house_brick", "house_blue", "house_yellow")


def model(name, color=None):
    return comp("MeshRenderer", model=name, **({"color": color} if color else {}))


def rock(name, pos, size, rng):
    mat = rng.choice(("rock", "rock2", "ROCK3", "rock4", "rock5"))
    o = thing(name, [model(ROCKS[mat])], (pos[0], 0, pos[2]), rng.uniform(0, 360))
    o["transform"]["scale"] = [r(v) for v in size]
    return o


def tree(name, pos, rng, scale=1.0, kinds=TREES):
    h = rng.uniform(5, 8) * scale
    # The models stand about 7.5 tall; which of them grows here follows from its height.
    o = thing(name, [model(kinds[int(h * 10) % len(kinds)])], pos, rng.uniform(0, 360))
    o["transform"]["scale"] = [r(h / 7.5)] * 3
    return o


def house(name, pos, turn, rng, w=None, d=None):
    w = w or rng.uniform(7, 11)
    d = d or rng.uniform(6, 9)
    h = rng.uniform(4.5, 7)
    roof = rng.choice(("#A0402A", "#7A3020", "#505860", "#8A5A30"))
    kind = ("#A0402A", "#7A3020", "#505860", "#8A5A30").index(roof)
    rng.choice(("wall2", "wall3"))
    # One or two storeys by its height, stretched to its plot.
    storeys = 2 if h > 5.8 else 1
    o = thing(name, [model(HOUSE_MODELS[(kind & 2) | (storeys - 1)])], pos, turn)
    o["transform"]["scale"] = [r(w / 8), 1, r(d / 7)]
    return o


def windmill(name, pos, turn):
    blades = [obj("blade%d" % k, [shape("Box", (0.8, 9, 0.2), None, "#F0F0E8", center=(0, 4.5, 0))],
                  rot=[0, 0, k * 90]) for k in range(4)]
    return thing(name, [shape("Cylinder", (4, 14, 4), "wall3", center=(0, 7, 0), segments=8)], pos, turn, children=[
        obj("cap", [shape("Cone", (5, 3, 5), None, "#7A3020", segments=8)], pos=[0, 15.5, 0]),
        obj("hub", [comp("RotateTyres", speed=40, ForwardZ=True)], blades, pos=[0, 13, 2.3]),
    ])


def beacon_mast(name, pos):
    curve = {"keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 2.5}, {"time": 0.5, "value": 0},
                      {"time": 1.6, "value": 0}]}
    return thing(name, [shape("Cylinder", (0.8, 30, 0.8), None, "#C0C0C8", center=(0, 15, 0), segments=6)], pos,
                 children=[obj("lamp", [shape("Sphere", (1.2, 1.2, 1.2), None, "#FF3020", emissive=True),
                                        comp("Light", color="#FF4030", intensity=0, range=25),
                                        comp("LightAnimation", lightIntenseCurve=curve, m_DefaultIntensity=0,
                                             m_LoopAnimation=True)], pos=[0, 30.6, 0])])


def lighthouse(name, pos):
    curve = {"keys": [{"time": 0, "value": 0.3}, {"time": 1.0, "value": 3.0}, {"time": 2.0, "value": 0.3}]}
    return thing(name, [shape("Cylinder", (5, 22, 5), "wall3", center=(0, 11, 0), segments=10)], pos, children=[
        obj("band", [shape("Cylinder", (5.2, 3, 5.2), None, "#D02020", segments=10)], pos=[0, 14, 0]),
        obj("lamp", [shape("Cylinder", (3.4, 3, 3.4), None, "#FFF0A0", emissive=True, segments=10),
                     comp("Light", color="#FFF0A0", intensity=1, range=60),
                     comp("LightAnimation", lightIntenseCurve=curve, m_DefaultIntensity=0.3, m_LoopAnimation=True)],
            pos=[0, 23.5, 0]),
        # The lens turns inside the lantern, its two beams sweeping round the coast.
        obj("lens", [shape("Box", (0.5, 0.5, 14), None, "#FFF6C0", emissive=True), comp("Rotate")],
            pos=[0, 23.5, 0]),
        obj("top", [shape("Cone", (4.4, 3, 4.4), None, "#303030", segments=10)], pos=[0, 26.5, 0]),
    ])


def heading_at(curve, d):
    a, b = curve.position(max(0.0, d - 2)), curve.position(min(curve.length, d + 2))
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def free_spot(clear, rng, curve, d, side_min, side_max, need):
    """A point beside the line near distance d that keeps `need` units from every track."""
    for _ in range(12):
        side = rng.uniform(side_min, side_max) * rng.choice((-1, 1))
        p = curve.beside(d + rng.uniform(-20, 20), side)
        if clear.fits(p[0], p[2], need):
            return p
    return None


def terrain_heights(clear, x0, z0, size, res, rng):
    """A grid of hills, flattened near the tracks so the line runs through cuttings in them."""
    n1 = [[rng.random() for _ in range(9)] for _ in range(9)]

    def smooth(u, v):
        x, y = u * 8, v * 8
        i, j = min(int(x), 7), min(int(y), 7)
        fx, fy = x - i, y - j
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = n1[j][i] + (n1[j][i + 1] - n1[j][i]) * fx
        b = n1[j + 1][i] + (n1[j + 1][i + 1] - n1[j + 1][i]) * fx
        return a + (b - a) * fy

    cell = size / (res - 1)
    heights = []
    for j in range(res):
        for i in range(res):
            x = x0 + size * i / (res - 1)
            z = z0 + size * j / (res - 1)
            h = smooth(i / (res - 1), j / (res - 1)) ** 1.6
            d = clear.distance(x, z)
            flat = min(1.0, max(0.0, (d - cell * 1.5 - 12.0) / 70.0))
            heights.append(round(h * flat, 3))
    return heights


def tunnel_camera(lb, start, end):
    """Camera-height zones round a tunnel on the main line: the camera eases down well before the
    portal and back up to the height in force before it once it is out. They are the boards' own
    zones without the board: nothing to read, the camera simply follows the train in."""
    before = [z for z in lb.zones if z["track"] == "main" and z["at"] <= start and
              any(c.get("type") == "ChangeHeight" for o in z.get("overrides", []) + [z]
                  for c in o.get("components", []))]
    back = DEFAULT_CAMERA_HEIGHT
    for z in sorted(before, key=lambda z: z["at"]):
        for o in z.get("overrides", []) + [z]:
            for c in o.get("components", []):
                if c.get("type") == "ChangeHeight":
                    back = c["fields"]["changeHeight"]
    for name, at, height in (("tunnelCameraIn", start - 70, TUNNEL_CAMERA_HEIGHT), ("tunnelCameraOut", end + 25, back)):
        lb.marker("ChangeHeight", max(0.0, min(lb.curves["main"].length, at)), name=name, size=(12, 8, 2),
                  components=[comp("ChangeHeight", changeHeight=height)])


def dress(lb, n):
    """Adds the level's scenery objects and its TextureManger."""
    rng = random.Random("scenery%d" % n)
    main = lb.curves["main"]
    clear = Clearance(lb.curves)
    out = []
    terrain = n in TERRAIN_LEVELS
    length = main.length
    station = next((z for z in lb.zones if z.get("name") == "station"), None)
    if station:
        stop = main.position(station["at"] + STOP_AHEAD)
        clear.keep_round(stop[0], stop[2], ORBIT_RADIUS + STOP_SLACK + ORBIT_MARGIN)

    # Rocks and trees in clusters along the line.
    d = 60.0
    k = 0
    while d < length - 40:
        for _ in range(rng.randrange(2, 5)):
            p = free_spot(clear, rng, main, d, 16, 45, CLEAR + 4)
            if p:
                size = (rng.uniform(2, 6), rng.uniform(1.5, 4), rng.uniform(2, 6))
                out.append(rock("rock%d" % k, p, size, rng))
                k += 1
        for _ in range(rng.randrange(1, 4)):
            p = free_spot(clear, rng, main, d + 25, 18, 60, CLEAR + 5)
            if p:
                out.append(tree("tree%d" % k, p, rng, rng.uniform(0.9, 1.4), places.trees_of(n)))
                k += 1
        d += rng.uniform(55, 90)

    # Hills beyond the trees: broad, low cones with rock faces.
    for h in range(int(length // 220)):
        p = free_spot(clear, rng, main, 120 + h * 220, 70, 140, 55)
        if p:
            w = rng.uniform(60, 110)
            out.append(thing("hill%d" % h, [shape("Cone", (w, rng.uniform(18, 34), w * rng.uniform(0.7, 1.0)), "rock4",
                                                  segments=9)], (p[0], 0, p[2]), rng.uniform(0, 90)))

    # A cutting on a straight-ish stretch: retaining walls both sides with rocks above, or a tunnel.
    others = Clearance({k: c for k, c in lb.curves.items() if k != "main"}) if len(lb.curves) > 1 else None
    cut = length * 0.3

    def clash(c):
        # Another track close by, or a board or signal beside the line that the walls would cut.
        near = others and min(others.distance(*main.position(c + s)[::2]) for s in (0, 30, 60)) < 30
        return near or any(z["track"] == "main" and z.get("prefab") in BESIDE_LINE and c - 12 <= z["at"] <= c + 62
                           for z in lb.zones)

    while cut < length * 0.8 and clash(cut):
        cut += 40
    walls = []
    tunnel = n % 2 == 0
    wall_h = TUNNEL_HEIGHT if tunnel else 6
    for side in (-6.5, 6.5):
        for s in range(5):
            p = main.beside(cut + s * 12, side)
            hd = heading_at(main, cut + s * 12)
            walls.append(thing("cutWall%d_%d" % (int(side > 0), s),
                               [shape("Box", (1.2, wall_h, 12.4), "wall2", center=(0, wall_h / 2 if tunnel else 3, 0))], p, hd))
    if tunnel:
        # A tunnel: the walls carry a roof and a portal at each end. The follow camera drops to
        # just over the anchor under it (see tunnel_camera), so the roof stands clear of that; the
        # views from higher up look into the tunnel, the roof and portals giving way to them.
        for s in range(5):
            p = main.beside(cut + s * 12, 0)
            walls.append(thing("tunnelRoof%d" % s, [shape("Box", (14.2, 1.4, 12.4), "rock2",
                                                          center=(0, TUNNEL_HEIGHT + 0.7, 0), cutaway=True)], p,
                               heading_at(main, cut + s * 12)))
        for end, dd in (("In", cut - 6.5), ("Out", cut + 54.5)):
            p = main.beside(dd, 0)
            walls.append(thing("portal" + end, [shape("Box", (16, 3, 1.5), "wall3", center=(0, TUNNEL_HEIGHT + 2, 0),
                                                      cutaway=True)], p, heading_at(main, dd)))
        tunnel_camera(lb, cut - 6.5, cut + 54.5)
        # The telegraph poles stand beside the walls, their arms through them: none along a tunnel.
        lb.zones = [z for z in lb.zones if not (z.get("prefab") == "Pole" and cut - 8 <= z["at"] <= cut + 56)]
    out.append(obj("Cutting", children=walls))

    # A town by the station: houses on both sides, clear of the platform on the right.
    if station:
        sd = station["at"]
        for h in range(9):
            p = free_spot(clear, rng, main, sd + rng.uniform(-90, 60), 22, 60, 18)
            if p:
                out.append(house("house%d" % h, p, heading_at(main, sd) + rng.choice((0, 90, 180, 270)), rng))

    # Animated props: a windmill turning, a mast with a blinking lamp.
    p = free_spot(clear, rng, main, length * 0.55, 40, 70, 30)
    if p:
        out.append(windmill("windmill", p, heading_at(main, length * 0.55) + 90))
    p = free_spot(clear, rng, main, length * 0.7, 35, 60, 25)
    if p:
        out.append(beacon_mast("mast", p))

    variant = []
    if terrain:
        x0, x1, z0, z1 = clear.bounds()
        size = max(x1 - x0, z1 - z0) + 500
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        res = 65
        heights = terrain_heights(clear, cx - size / 2, cz - size / 2, size, res, rng)
        sets = [{"Textures": ["terrain%d_low" % k, "terrain%d_mid" % k, "terrain%d_top" % k]} for k in range(3)]
        variant.append(obj("terrainData", [
            comp("TerrainData", size=[r(size), 60, r(size)], heightmapResolution=res, heights=heights),
            comp("ChangeEnviroment", TerrainTextures=sets, terraindata="#Scenery/Terrain/terrainData:TerrainData",
                 terrainTransform="#Scenery/Terrain/terrainData",
                 # A level at dusk or at night keeps its own sky whichever set is picked.
                 skyboxes=[places.sky_of(n)] * 3 if places.sky_of(n) else ["sky0", "sky1", "sky2"],
                 cameraObject="#/Main Camera"),
        # Below the track bed, which lies under the rail tops (the line the trains run on).
        ], pos=[r(cx - size / 2), -0.4, r(cz - size / 2)]))
    else:
        variant += water(lb, clear, rng)
    out.append(obj("Terrain" if terrain else "Water", children=variant, active=False))
    ref = "#Scenery/Terrain" if terrain else "#Scenery/Water"
    out.append(obj("TextureManger", [comp(
        "TextureManger", Allleveltexture=level_textures(),
        **{k: k for k in ("rock", "rock2", "ROCK3", "rock4", "rock5", "path", "path3", "path2", "pathunder",
                          "parkingPoint", "tree", "wall2", "wall3")},
        Terrian1=[ref] * 3 if terrain else [], WaterLevel=[] if terrain else [ref] * 3)]))
    places.dress(lb, n, clear, out, (free_spot, tree, house, model))
    lb.objects.append(obj("Scenery", children=out))


def water(lb, clear, rng):
    """Rivers under bridges where the line crosses them, a lake beside it, a coast with a lighthouse."""
    main = lb.curves["main"]
    length = main.length
    others = Clearance({k: c for k, c in lb.curves.items() if k != "main"}) if len(lb.curves) > 1 else None
    out = []
    for k, f in enumerate((0.22, 0.62)):
        d = length * f
        p = main.position(d)
        # A bridge carries the main line alone: no river where a loop runs near.
        if others and others.distance(p[0], p[2]) < 60:
            continue
        hd = heading_at(main, d)
        ax, az = math.sin(math.radians(hd + 90)), math.cos(math.radians(hd + 90))
        # The river runs across the line, each way until it would meet the line again.
        reach = []
        for sign in (-1, 1):
            t = 30.0
            while t < 320 and clear.distance(p[0] + ax * sign * t, p[2] + az * sign * t) > 24:
                t += 10
            reach.append(t - 10)
        a, b = -reach[0], reach[1]
        mid, span = (a + b) / 2, b - a
        c = (p[0] + ax * mid, p[2] + az * mid)
        out.append(obj("river%d" % k, [shape("Plane", (30, 0, span), "water_river", sortingOrder=-1),
                                       comp("WaterAnimation", scrollSpeed=0.08)],
                       pos=[r(c[0]), 0.03, r(c[1])], rot=[0, r(hd + 90), 0]))
        fx, fz = math.sin(math.radians(hd)), math.cos(math.radians(hd))
        for side in (-1, 1):
            out.append(obj("bank%d_%d" % (k, side > 0), [shape("Plane", (6, 0, span), "sand", sortingOrder=-1)],
                           pos=[r(c[0] + fx * side * 18), 0.02, r(c[1] + fz * side * 18)], rot=[0, r(hd + 90), 0]))
        # The bridge: parapets along the line and piers standing in the water.
        parts = []
        for side in (-2.6, 2.6):
            parts.append(obj("parapet%d" % (side > 0), [shape("Box", (0.5, 1.2, 36), "wall3", center=(0, 0.6, 0))],
                             pos=[side, 0, 0]))
        for z in (-8, 8):
            parts.append(obj("pier%d" % (z > 0), [shape("Box", (6, 1.0, 2), "wall2", center=(0, -0.2, 0))],
                             pos=[0, 0, z]))
        parts.append(obj("deck", [shape("Box", (5.8, 0.3, 36), "pathunder", center=(0, -0.1, 0))]))
        out.append(obj("bridge%d" % k, children=parts, pos=[r(p[0]), 0, r(p[2])], rot=[0, r(hd), 0]))
    p = free_spot(clear, rng, main, length * 0.45, 80, 110, 60)
    if p:
        out.append(obj("lake", [shape("Plane", (110, 0, 80), "water_lake", sortingOrder=-1),
                                comp("Aniamtion", scrollSpeed=0.02)], pos=[r(p[0]), 0.03, r(p[2])],
                       rot=[0, r(rng.uniform(0, 180)), 0]))
    # The coast: a sea along the line's far side for most of its length, a beach and a lighthouse.
    d = length * 0.5
    hd = heading_at(main, d)
    fx, fz = math.sin(math.radians(hd)), math.cos(math.radians(hd))
    for side in (-1, 1):
        p = main.beside(d, side * 260)
        # The sea's near edge must keep off the line all along its length.
        edge = main.beside(d, side * 105)
        if all(clear.distance(edge[0] + fx * t, edge[2] + fz * t) > 30 for t in range(int(-length * 0.45), int(length * 0.45), 20)):
            out.append(obj("sea", [shape("Plane", (300, 0, length * 0.9), "water_sea", sortingOrder=-1),
                                   comp("Aniamtion", scrollSpeed=0.01)], pos=[r(p[0]), 0.03, r(p[2])], rot=[0, r(hd), 0]))
            b = main.beside(d, side * 105)
            out.append(obj("beach", [shape("Plane", (12, 0, length * 0.9), "sand", sortingOrder=-1)],
                           pos=[r(b[0]), 0.02, r(b[2])], rot=[0, r(hd), 0]))
            l = main.beside(d, side * 125)
            out.append(lighthouse("lighthouse", (l[0], 0, l[2])))
            break
    return out
