"""The level files, levels/NN.json: each level is a function that lays out its tracks and zones on a
LevelBuilder and ends with finish() (the station, the poles, the trees). LEVELS maps a number to
its function: the first four and the coin level are here, 5 to 19 in levels_later.py (13 and 17
in chase.py and forklift.py)."""
import math
import random

from .curves import Curve, heading_points, side_offset
from .format import comp, obj, part, r, write
from . import chase, forklift, hazards, scenery
from .prefabs import closed_track_parts

LEVEL_COUNT = 20
# How far before the station's stop the brake board stands (and the guide says to brake; level 1's
# brake prompt shows there): a train at the limit braked from there comes to rest by the platform.
BRAKE_BEFORE_STATION = 50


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

    def hurdle(self, at, warn=70, statement=None):
        # Its warning board stands `warn` units before it: room to brake from a fast run. On the
        # right where a loop leaves on the left.
        w = at - warn
        if w >= 10:
            right = any(a <= w <= b for a, b in self.keep_clear)
            self.zone(w, name="hurdleWarning%d" % int(at), prefab="HurdleWarning",
                      **({"offset": [11, 0, 0]} if right else {}))
        extra = {}
        if statement:  # what the fail screen says when it is hit (a roadblock, a buffer stop)
            extra["overrides"] = [{"components": [comp("FailStatement", statement=statement)]}]
        return self.zone(at, name="hurdle%d" % int(at), prefab="Hurdle", **extra)

    def station(self, at):
        self.zone(at - BRAKE_BEFORE_STATION, name="brakeBoard", prefab="BrakeBoard")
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

    def finish(self, trees_every=90, station_at=None):
        """The ending every level shares: the station (120 before the end of the main line unless
        placed), the poles along the line and the trees. Returns the builder and the main line's
        length, as every level function does."""
        main = self.curves["main"]
        self.station(main.length - 120 if station_at is None else station_at)
        self.poles()
        self.trees(every=trees_every)
        return self, main.length

    def data(self):
        d = {"name": self.name, "tracks": self.tracks}
        if self.junctions:
            d["junctions"] = self.junctions
        d["zones"] = self.zones
        if self.objects:
            d["objects"] = self.objects
        return d


# How far the arrow prompt stands before its junction zone. The choice it asks for lapses 4 s
# after the press (the prompt hides 1 s later, the arrows reset 3 s after that), so the zone must
# come within 4 s at any speed the read-out shows as moving (0.5 and up), yet never in the same
# frame as the prompt (full throttle, 60, at 30 frames a second covers 2).
PROMPT_BEFORE_ZONE = 2.0


def junction_zones(lb, main_point, value, branch="loop", before=60, prompt=None):
    """The junction zone around the point where the branch leaves: ChangeTrack before it (naming
    the point's switch and the arrow that takes the branch), EndTrackChange past it on both ways.
    `prompt` ("TPoint1", "TPointRight") puts the arrow prompt just before the zone."""
    c = lb.curves["main"]
    at = c.point_distance(main_point)
    if prompt:
        lb.marker(prompt, at - before - PROMPT_BEFORE_ZONE, size=(10, 8, 2))
    lb.marker("ChangeTrack", at - before, name="changeTrack", size=(12, 8, 2), components=[
        comp("TrackChanger", trackChangerObject="#tracks/main/CP%d" % main_point, junctionValue=value)])
    lb.marker("EndTrackChange", 45, track=branch, name="endTrackChangeBranch", size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    lb.marker("EndTrackChange", at + 45, name="endTrackChangeMain", size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    return at


def level_01():
    """Tutorial: a straight run into the station; the hand shows the throttle at the start and the
    brake prompt comes at the brake board."""
    lb = LevelBuilder("Level1")
    lb.track("main", [[0, 0, 0], [0, 0, 200], [0, 0, 400], [0, 0, 600], [0, 0, 760]])
    lb.speed_board(110, 40)
    lb.coin(260)
    lb.coin(280)
    lb.coin(300)
    lb.marker("BrakeTrigger", 600 - BRAKE_BEFORE_STATION, size=(10, 8, 2))
    return lb.finish(station_at=600)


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
    junction_zones(lb, 8, -1, prompt="TPoint1")
    mid = (c.point_distance(8) + c.point_distance(9)) / 2
    lb.zone(mid, name="brokenTrack", tag="Failed", size=[10, 8, 4],
            children=closed_track_parts() + [part("warning", "Box", (0.2, 2.5, 2.5), "#FFD000", (-5.5, 2.5, -12))])
    lb.speed_board(c.point_distance(11), 30)
    return lb.finish(trees_every=70)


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
    return lb.finish(trees_every=80)


def level_04():
    """A right-hand branch chosen with the arrow prompt, the brake chain again, curves."""
    lb = LevelBuilder("Level4")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (180, 0), (160, -15), (160, -15), (300, 0), (150, 0),
                                           (160, 20), (160, 20), (180, 0), (200, 0)])
    c = lb.track("main", pts)
    lb.loop(4, 5, 26)
    lb.speed_board(110, 40)
    lb.marker("TPoint2", 200)
    junction_zones(lb, 4, 1, prompt="TPoint1")
    mid = (c.point_distance(4) + c.point_distance(5)) / 2
    lb.zone(mid, name="closedTrack", tag="Failed", size=[10, 8, 4],
            children=closed_track_parts())
    for d in (c.point_distance(6) + 20, c.point_distance(6) + 40, c.point_distance(6) + 60):
        lb.coin(d)
    lb.speed_board(c.point_distance(7), 30)
    return lb.finish()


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
    return lb.finish(trees_every=70)


LEVELS = {1: level_01, 2: level_02, 3: level_03, 4: level_04, 13: chase.level_13, 17: forklift.level_17,
          20: level_20}
from . import levels_later  # noqa: E402 (it builds on LevelBuilder above)

LEVELS.update(levels_later.LEVELS)
assert sorted(LEVELS) == list(range(1, LEVEL_COUNT + 1))


def time_limit(n, length):
    """Level n's time limit in seconds: its own where levels_later sets one, else time for the run
    at a careful pace, the prompts and the stops, rounded up to 10 s."""
    return levels_later.TIME_LIMITS.get(n) or int(math.ceil((length / 12 + 90) / 10) * 10)


def build_levels():
    """Every level's builder and main-line length, in level order, with its hazards and scenery and
    its intro and objective gates (missions.py)."""
    from . import missions  # it builds on this module's LEVEL_COUNT

    built = [LEVELS[n]() for n in range(1, LEVEL_COUNT + 1)]
    for n, (lb, _) in enumerate(built, 1):
        hazards.place(lb, n)
        missions.add_to_level(n, lb)
        scenery.dress(lb, n)
    return built


def write_levels():
    """Writes every level file; returns the main lines' lengths in level order."""
    lengths = []
    for n, (lb, length) in enumerate(build_levels(), 1):
        write("levels/%02d.json" % n, lb.data())
        lengths.append(length)
    return lengths


def curve_report():
    """What this generator takes every level's tracks to be: their lengths, the distances of their
    control points and positions along them (every 10 units and at every zone). The spline test
    compares these with the engine's own tracks built from the level files."""
    levels = []
    for n, (lb, _) in enumerate(build_levels(), 1):
        tracks = []
        for t in lb.tracks:
            c = lb.curves[t["name"]]
            at = [z["at"] for z in lb.zones if z["track"] == t["name"]]
            ds = sorted(set([float(d) for d in range(0, int(c.length), 10)] + [c.length] + at))
            tracks.append({"name": t["name"], "length": c.length, "pointDistances": c.cum,
                           "samples": [[d] + list(c.position(d)) for d in ds]})
        levels.append({"level": "%02d" % n, "tracks": tracks})
    return {"levels": levels}
