"""Levels 5 to 19 (13 and 17 are chase.py's and forklift.py's): each adds one thing to what the
levels before it taught, or combines them, so the list rises in difficulty. The devices are placed
by the helpers below, which name everything after its index so a level can hold several.

The hazards (hazards.py) read the main line: the flying-vehicle levels (5, 6, 8, 11, 14, 16) keep it
straight for the first 450 units, where the helicopter hovers; the cut-scene levels (7, 9) for
the first 500, where the plane crosses and the camera comes back."""
from .curves import heading_points
from .format import comp, obj, part
from .levels import PROMPT_BEFORE_ZONE, LevelBuilder
from .prefabs import closed_track_parts

# The level timer's limits where the careful pace (the autopilot's, about 24 units a second with
# its stops) leaves little to spare: about 1.5 times its time from level 10 on, 1.2 times on the
# levels whose statements call the clock tight. The other levels get the general allowance
# (levels.time_limit).
TIME_LIMITS = {10: 200, 11: 210, 12: 210, 14: 230, 15: 180, 16: 230, 18: 240, 19: 300}

OPENING = [(200, 0), (200, 0), (100, 0)]  # 500 straight: room for the hazards of the opening


def line(lb, steps):
    pts, _ = heading_points([0, 0, 0], 0, steps)
    return lb.track("main", pts)


def signal(lb, sig, k=0, speed=15):
    """A signal at distance sig on main, its own train crossing 40 beyond it. Approaching turns it
    red for 15 s; the driver waits at the stop line or loses experience (never the level). The
    main line must run straight from sig - 90 to sig + 60."""
    name = "signal%d" % k
    lb.zone(sig, name=name, prefab="Signal", offset=[5, 0, 0])
    lb.marker("SignalNext", sig - 90, name="signalApproach%d" % k, components=[comp(
        "SignalManager", redSignal="#zones/%s/red" % name, GreenSignal="#zones/%s/green" % name,
        AnimateSignal="#zones/%s/arm" % name, SecondTrain="#zones/%s/SecondTrain" % name, TrainSpeed=speed)])
    lb.marker("SignalEnd", sig, name="stopLine%d" % k,
              components=[comp("SignalEnd", manger="#zones/signalApproach%d:SignalManager" % k)])
    lb.keep_clear.append((sig + 25, sig + 55))


def level_crossing(lb, at, k=0):
    """A road crossing the line at `at`: its barrier lowers as the train nears (80 before) and
    rises again when the train reaches the release zone just before it. Straight from at - 80."""
    name = "crossing%d" % k
    refs = dict(redSignal="#zones/%s/red" % name, GreenSignal="#zones/%s/green" % name,
                HardleManage="#zones/%s/arm" % name)
    lb.zone(at, name=name, prefab="Barrier", offset=[4.5, 0, 0])
    lb.marker("HardleNext", at - 80, name="barrierApproach%d" % k, components=[comp("HardleManger", **refs)])
    lb.marker("MakeSignalGreen", at - 15, name="barrierRelease%d" % k, components=[comp("HardleManger", **refs)])
    lb.keep_clear.append((at - 10, at + 25))


def checkpoint_chain(lb, ds):
    """Checkpoints at the distances ds, taken in order (only the next one shows)."""
    for i, d in enumerate(ds):
        lb.zone(d, name="checkpoint%d" % i, prefab="Checkpoint")
    lb.objects.append(obj("Checkpoints", [comp("CheckpointController", CheckpointsList=[
        "#zones/checkpoint%d:Checkpoint" % i for i in range(len(ds))])]))


def junction(lb, main_from, main_to, side, closed, k, prompt=None, auto=False):
    """A loop leaving main at point main_from and rejoining at main_to, `side` units to the right
    (negative: left). `closed` says which way is closed: "main" (the stretch beside the loop: take
    the branch) or "branch" (the loop itself: keep to the main line). The junction zone
    (changeTrack<k>) stands 60 before the points; `prompt` puts the arrow prompt just before it.
    `auto` sets the points to turn from the start (AutoTrackChanger): a driver who does nothing
    takes the branch. Returns the loop's name."""
    name = "loop%d" % k
    lb.loop(main_from, main_to, side, name=name)
    main = lb.curves["main"]
    at = main.point_distance(main_from)
    value = 1 if side > 0 else -1
    if prompt:
        lb.marker(prompt, at - 60 - PROMPT_BEFORE_ZONE, name="%s%d" % (prompt, k))
    lb.marker("ChangeTrack", at - 60, name="changeTrack%d" % k, size=(12, 8, 2), components=[
        comp("TrackChanger", trackChangerObject="#tracks/main/CP%d" % main_from, junctionValue=value)])
    lb.marker("EndTrackChange", 45, track=name, name="endTrackChangeBranch%d" % k, size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    lb.marker("EndTrackChange", at + 45, name="endTrackChangeMain%d" % k, size=(12, 8, 2),
              components=[comp("EndTrackChange")])
    if closed == "main":
        mid = (at + main.point_distance(main_to)) / 2
        lb.zone(mid, name="closedMain%d" % k, tag="Failed", size=[10, 8, 4], children=closed_track_parts())
    else:
        loop = lb.curves[name]
        lb.zone(loop.length / 2, track=name, name="closedBranch%d" % k, tag="Failed", size=[10, 8, 4],
                children=closed_track_parts() + [part("warning", "Box", (0.2, 2.5, 2.5), "#FFD000",
                                                      (-5.5, 2.5, -12))])
    if auto:
        lb.objects.append(obj("AutoPoints%d" % k, [comp("AutoTrackChanger",
                                                        trackChangerObject="#tracks/main/CP%d" % main_from,
                                                        junctionValue=value)]))
    return name


def level_05():
    """The red signal on its own: a signal whose train crosses the line ahead of it. Wait at the
    stop line until it turns green."""
    lb = LevelBuilder("Level5")
    c = line(lb, OPENING + [(180, 12), (180, 12), (200, 0), (260, 0), (160, -12), (160, -12), (200, 0),
                            (200, 0)])
    lb.speed_board(110, 40)
    signal(lb, c.point_distance(5) + 140)
    lb.coin(c.point_distance(7) + 40)
    lb.coin(c.point_distance(7) + 60)
    lb.speed_board(c.point_distance(8), 30)
    return lb.finish()


def level_06():
    """A level crossing, then a hurdle on the line before the station: brake below 5 to pass it."""
    lb = LevelBuilder("Level6")
    c = line(lb, OPENING + [(160, -15), (160, -15), (260, 0), (200, 10), (200, 10), (250, 0), (200, 0),
                            (200, 0)])
    lb.speed_board(110, 40)
    level_crossing(lb, c.point_distance(5) + 140)
    lb.height_board(c.point_distance(6), 8)
    lb.hurdle(c.point_distance(8) + 60)
    lb.speed_board(c.point_distance(8) + 120, 30)
    return lb.finish()


def level_07():
    """The first junction without a prompt: the main line is closed ahead and only the right
    loop goes round it. A plane's cut-scene on the way."""
    lb = LevelBuilder("Level7")
    line(lb, OPENING + [(160, 0), (160, -12), (160, 12), (150, 0), (300, 0), (150, 0), (160, -15),
                        (160, 15), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    junction(lb, 7, 8, 26, "main", 1)
    lb.speed_board(lb.curves["main"].point_distance(10), 30)
    return lb.finish()


def level_08():
    """A long sequence of speed limits on a winding line: slow in time for each lower board."""
    lb = LevelBuilder("Level8")
    c = line(lb, OPENING + [(160, 18), (160, 18), (180, -20), (180, -20), (200, 0), (160, 20), (160, 15),
                            (200, 0), (180, -18), (200, 0), (200, 0)])
    for d, limit in ((110, 60), (c.point_distance(3), 40), (c.point_distance(5), 30), (c.point_distance(7), 50),
                     (c.point_distance(8), 20), (c.point_distance(10), 40), (c.point_distance(12), 30)):
        lb.speed_board(d, limit)
    for k in range(4):
        lb.coin(c.point_distance(7) + 20 + 20 * k)
    return lb.finish()


def level_09():
    """A chain of five checkpoints through the curves, a hurdle, and the plane's cut-scene."""
    lb = LevelBuilder("Level9")
    c = line(lb, OPENING + [(180, 12), (180, 12), (200, -15), (200, -15), (160, 0), (200, 10), (200, 0),
                            (200, 0)])
    lb.speed_board(110, 40)
    checkpoint_chain(lb, [c.point_distance(k) + 40 for k in (4, 5, 6, 7, 8)])
    lb.hurdle(c.point_distance(9) + 80)
    lb.speed_board(c.point_distance(10), 30)
    return lb.finish()


def level_10():
    """Two junctions: at the first the main line is closed (take the left loop), at the second the
    loop is closed (keep to the main line)."""
    lb = LevelBuilder("Level10")
    c = line(lb, [(200, 0), (180, 0), (160, 12), (160, -12), (300, 0), (160, 0), (160, 15), (160, 0), (300, 0),
                  (160, 0), (160, -15), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    junction(lb, 4, 5, -24, "main", 1)
    junction(lb, 8, 9, 24, "branch", 2)
    lb.speed_board(c.point_distance(11), 30)
    return lb.finish()


def level_11():
    """Two signals, each with its crossing train, and camera boards: the view goes high over the
    curves and comes down again for the station."""
    lb = LevelBuilder("Level11")
    c = line(lb, OPENING + [(160, 15), (160, 15), (300, 0), (150, 0), (160, -20), (160, -10), (300, 0),
                            (150, 0), (200, 0)])
    lb.speed_board(110, 40)
    signal(lb, c.point_distance(5) + 150, 0)
    lb.height_board(c.point_distance(6) + 40, 10)
    signal(lb, c.point_distance(9) + 150, 1)
    lb.height_board(c.point_distance(10) + 40, 5)
    lb.speed_board(c.point_distance(11), 30)
    return lb.finish()


def level_12():
    """Points set against you: the junction is set from the start for a closed loop on the left.
    Press the right arrow to keep to the main line. Then a level crossing and a hurdle."""
    lb = LevelBuilder("Level12")
    c = line(lb, [(200, 0), (200, 0), (160, 10), (160, -10), (300, 0), (160, 0), (160, 15), (200, 15),
                  (300, 0), (160, 0), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    junction(lb, 4, 5, -24, "branch", 1, prompt="TPointRight", auto=True)
    level_crossing(lb, c.point_distance(8) + 150)
    lb.hurdle(c.point_distance(10) + 40)
    lb.speed_board(c.point_distance(10) + 100, 30)
    return lb.finish()


def level_14():
    """Checkpoints with a signal and a level crossing among them, camera boards, coins."""
    lb = LevelBuilder("Level14")
    c = line(lb, OPENING + [(160, 15), (160, 15), (300, 0), (160, -15), (160, -15), (300, 0), (200, 10),
                            (200, 10), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    checkpoint_chain(lb, [c.point_distance(4) + 40, c.point_distance(6) + 250, c.point_distance(8) + 60,
                          c.point_distance(10) + 60])
    signal(lb, c.point_distance(5) + 140)
    lb.height_board(c.point_distance(7), 9)
    level_crossing(lb, c.point_distance(8) + 160)
    lb.height_board(c.point_distance(9) + 60, 5)
    for k in range(5):
        lb.coin(c.point_distance(10) + 100 + 20 * k)
    lb.speed_board(c.point_distance(11), 30)
    return lb.finish()


def level_15():
    """Three junctions, closed on alternate sides, against the clock."""
    lb = LevelBuilder("Level15")
    c = line(lb, [(200, 0), (180, 0), (160, 12), (300, 0), (160, 0), (160, -15), (160, 0), (300, 0), (160, 0),
                  (160, 15), (160, 0), (300, 0), (160, 0), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    junction(lb, 3, 4, 24, "main", 1)
    junction(lb, 7, 8, -24, "branch", 2)
    junction(lb, 11, 12, -24, "main", 3)
    lb.speed_board(c.point_distance(13), 30)
    return lb.finish()


def level_16():
    """Rush hour: a signal, a level crossing, a closed main line and two hurdles, under lower
    limits and a tight clock."""
    lb = LevelBuilder("Level16")
    c = line(lb, [(200, 0), (200, 0), (260, 0), (160, 15), (160, -15), (300, 0), (160, 0), (160, -15),
                  (260, 0), (160, 15), (160, 0), (250, 0), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    signal(lb, c.point_distance(2) + 140)
    junction(lb, 5, 6, 24, "main", 1)
    lb.speed_board(c.point_distance(7), 30)
    level_crossing(lb, c.point_distance(8) + 150)
    lb.hurdle(c.point_distance(10) + 60)
    lb.speed_board(c.point_distance(11), 50)
    lb.hurdle(c.point_distance(12) + 60)
    lb.speed_board(c.point_distance(12) + 120, 30)
    return lb.finish()


def level_18():
    """The express: a long line with a long sequence of limits, six checkpoints and two hurdles,
    on a tight clock."""
    lb = LevelBuilder("Level18")
    c = line(lb, [(200, 0), (200, 0), (200, 12), (200, 12), (260, 0), (200, -15), (200, -15), (260, 0),
                  (200, 10), (200, 10), (260, 0), (200, -12), (200, 0), (200, 0), (200, 0)])
    for d, limit in ((110, 60), (c.point_distance(2), 40), (c.point_distance(4), 60), (c.point_distance(5), 30),
                     (c.point_distance(7), 50), (c.point_distance(8), 30), (c.point_distance(10), 60),
                     (c.point_distance(11), 40), (c.point_distance(13), 30)):
        lb.speed_board(d, limit)
    checkpoint_chain(lb, [c.point_distance(k) + 60 for k in (1, 3, 5, 7, 9, 11)])
    lb.hurdle(c.point_distance(4) + 150)
    lb.hurdle(c.point_distance(10) + 150)
    return lb.finish()


def level_19():
    """The last test before the coin level: three junctions (one set against you from the
    start), two signals, a level crossing, two hurdles, checkpoints and camera boards, on a tight
    clock."""
    lb = LevelBuilder("Level19")
    c = line(lb, [(200, 0), (200, 0), (260, 0), (160, 12), (160, 0), (300, 0), (160, 0), (160, -15),
                  (300, 0), (160, 0), (160, 15), (260, 0), (160, -12), (160, 0), (300, 0), (160, 0),
                  (260, 0), (200, 0), (200, 0)])
    lb.speed_board(110, 40)
    signal(lb, c.point_distance(2) + 140, 0)
    junction(lb, 5, 6, -24, "main", 1)
    lb.height_board(c.point_distance(7), 9)
    junction(lb, 8, 9, 24, "branch", 2, auto=True)
    signal(lb, c.point_distance(11) + 140, 1)
    lb.height_board(c.point_distance(12), 5)
    junction(lb, 14, 15, 24, "main", 3)
    checkpoint_chain(lb, [c.point_distance(k) + 40 for k in (4, 10, 13, 16)])
    level_crossing(lb, c.point_distance(16) + 150)
    lb.hurdle(c.point_distance(3) + 60)
    lb.hurdle(c.point_distance(17) + 40)
    lb.speed_board(c.point_distance(17) + 100, 30)
    return lb.finish()


LEVELS = {5: level_05, 6: level_06, 7: level_07, 8: level_08, 9: level_09, 10: level_10, 11: level_11,
          12: level_12, 14: level_14, 15: level_15, 16: level_16, 18: level_18, 19: level_19}
