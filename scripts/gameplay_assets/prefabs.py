"""The prefabs under prefabs/: the trains' cars, the station, the track-side devices (signal,
barrier, boards, coin, hurdle, checkpoint) and the scenery. Each prefab is one function returning
its object tree; write_prefabs lists the files."""
import random

from .format import comp, obj, part, shape, trigger, write


def bogie(name, z):
    # Two axles whose wheels run on the rails (the track's gauge is 1.435); the frame is the piece
    # a crash throws, the mover stays on the line.
    return obj(name, [comp("SplineMover")], [obj("frame", [model("bogie")])])


def model(name, color=None):
    return comp("MeshRenderer", model=name, **({"color": color} if color else {}))


def car_components():
    return [comp("SplineMover"),
            comp("TrainCarManager", Waggon="#:SplineMover", FrontAxis="#front:SplineMover",
                 BackAxis="#back:SplineMover")]


def prefab_loco():
    # The body (its model: hood, cab, lamps, underframe) rides 2.5 above the rails. The top view's
    # anchor rides on the body, so after a crash it follows the body's flight instead of the empty
    # car running on along the line.
    return obj("Loco", car_components(), [
        obj("body", [model("loco_0")], [obj("cam3", pos=[0, -2.5, 0])], pos=[0, 2.5, 0]),
        obj("exhaust", [comp("ParticleSystem", rateOverTime=5, startLifetime=1.4, startSpeed=3, startSize=0.4,
                             endSize=1.3, startColor=[0.6, 0.6, 0.62, 0.35], endColor=[0.85, 0.85, 0.87, 0],
                             spreadAngle=10, gravity=[0, 1.5, 0], maxParticles=12)], pos=[0, 4.2, 2.2]),
        bogie("front", 4),
        bogie("back", -4),
        # The headlight's beam on the line ahead (its lamps are the model's).
        obj("headlight", [comp("Light", color="#FFF4C0", intensity=1.0, range=30, drawHalo=False)], pos=[0, 2.5, 9]),
    ])


def prefab_wagon():
    # The body is the third child: the crossing's cut-scene camera keeps the second car's third
    # child (its middle) in frame.
    return obj("Wagon", car_components(), [
        bogie("front", 4),
        bogie("back", -4),
        obj("body", [model("wagon_0")], pos=[0, 2.6, 0]),
    ])


def prefab_train():
    """The driven train: dispatcher, count-up, kinematic body; the trigger box rides on the leading
    car (the train's own object stays where it was made, the cars move)."""
    fx = "#car0/"
    return obj("Train", [
        comp("TrainManager", Position=60, slider="#/GameplayCanvas/Controls/Throttle:Slider"),
        comp("TriggerObject", allCameras=[fx + "cam0", fx + "cam1", fx + "cam2", fx + "body/cam3"],
             topCamera=fx + "body/cam3", forceValue=6,
             coinEffect=fx + "coinEffect", cameraOrbit=fx + "orbitPoint", gameplayCanvas="#/GameplayCanvas",
             fade="#/Screens/Fade", checkPointPickParticles=fx + "checkpointParticles",
             levelCompleteSticker="#/Screens/Sticker", confetti=fx + "confetti"),
        comp("CounterUp"),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("VehicleController", canControl=False, maxSpeed=0),
        comp("FlyingVehicleHitController", gameplayCanvas="#/GameplayCanvas"),
        comp("TriggerParking", image="#/GameplayCanvas/ForkliftPanel/ParkGauge:Image"),
    ], [
        {"prefab": "Loco", "name": "car0", "tag": "Player",
         "components": [trigger((3.2, 4.5, 10), (0, 2.2, 0))],
         "children": [
             # The rig rides 20 behind and 5 above the anchor: over the locomotive's back with the
             # line ahead in view, high over the train, and the cab view: low at the nose (3.5 over
             # the rails), looking down on the line rushing in.
             obj("cam0", pos=[0, 8, 6]),
             obj("cam1", pos=[0, 15, -2]),
             obj("cam2", pos=[0, -1.5, 29]),
             obj("orbitPoint", pos=[0, 2.5, 0]),
             part("coinEffect", "Sphere", (1.2, 1.2, 1.2), "#FFD700", (0, 7, 0), active=False, emissive=True),
             obj("checkpointParticles", [
                 comp("ShapeRenderer", shape="Sphere", size=[2, 2, 2], color="#40E0FF", emissive=True),
                 comp("ParticleSystem", burstCount=24, rateOverTime=0, startLifetime=1.2, startSpeed=6,
                      spreadAngle=80, startSize=0.5, endSize=0.1, startColor=[0.3, 0.9, 1, 1],
                      endColor=[1, 1, 1, 0], gravity=[0, -6, 0], emissive=True)], pos=[0, 8, 0], active=False),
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
    # The stop zone shows the arrival object (flags, bunting, the crowd) when the train stops. The platform is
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
        # Entered from its near edge (3 before the stop); deep enough for a train slowed to 5 to brake
        # to rest inside it.
        obj("StopZone", [trigger((10, 8, 14), (0, 2, 4)), comp("StopZone", arrival="#Arrival")], tag="Finish"),
        # The platform, its canopy and the building, in one model.
        obj("Platform", [model("station")]),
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
        stop_marker(),
    ] + waiting)


def stop_marker():
    """Where the front car should be when it stops: the stop zone's near edge (z = -3). A white bar
    painted across the rails and over the platform, and a STOP board at the platform's edge."""
    stripes = [part("stripe%d" % k, "Box", (0.75, 0.04, 0.5), "#F4F4F4" if k % 2 == 0 else "#E02020",
                    (-1.9 + 0.76 * k, 0.22, 0), sortingOrder=1) for k in range(6)]
    return obj("StopMarker", children=stripes + [
        part("platformLine", "Box", (5.6, 0.04, 0.5), "#F4F4F4", (6.6, 1.02, 0)),
        part("post", "Cylinder", (0.18, 3.4, 0.18), "#505050", (3.3, 2.7, 0)),
        obj("sign", [shape("Box", (1.8, 0.9, 0.12), "#C01818", label="STOP", labelColor="#FFFFFF")],
            pos=[3.3, 4.6, -0.1], rot=[0, 180, 0]),
        obj("slow", [shape("Box", (1.8, 0.6, 0.12), "#F4F4F4", label="BELOW 5", labelColor="#101010")],
            pos=[3.3, 3.8, -0.1], rot=[0, 180, 0]),
    ], pos=[0, 0, -3])


def lamp(name, color, pos, size=0.8):
    """A lit lamp with its glow and the light it throws round it (seen at night); the signal
    managers switch the whole object."""
    return obj(name, [shape("Sphere", (size, size, size * 0.6), color, emissive=True, segments=10),
                      comp("Light", color=color, intensity=1.2, range=size * 16, drawHalo=False)], [
        part("glow", "Sphere", (size * 2.2, size * 2.2, size * 0.5), color + "50", (0, 0, -0.1), emissive=True,
             segments=10),
    ], pos=list(pos), active=False)


def prefab_signal():
    """Signal beside the line, and the train it lets cross ahead of it on its own track. The lamps face
    the oncoming train (-Z); dark lenses show where the unlit one is."""
    return obj("Signal", children=[
        obj("post", [model("signal")]),
        lamp("red", "#FF2020", (0, 7.8, -0.4)),
        lamp("green", "#30FF50", (0, 6.6, -0.4)),
        obj("arm", [comp("RotationTween", enabled=False, **{"from": [0, 0, 0], "to": [0, 0, 45], "duration": 1.5})],
            [part("blade", "Box", (2.4, 0.35, 0.12), "#E0E0E0", (-1.2, 0, 0))], pos=[0, 5.4, 0]),
        obj("crossing", [comp("SplineTrack", points=[[-170, 0, 40], [0, 0, 40], [170, 0, 40]])]),
        obj("SecondTrain", [comp("TrainManager", enabled=False, isAiTrain=True, Spline="#crossing:SplineTrack",
                                 Position=45)], [
            {"prefab": "Loco", "name": "car0", "overrides": [{"object": "body", "components": [model("loco_crossing")]}]},
            {"prefab": "Wagon", "name": "car1", "overrides": [{"object": "body", "components": [model("wagon_crossing")]}]},
            {"prefab": "Wagon", "name": "car2", "overrides": [{"object": "body", "components": [model("wagon_crossing")]}]},
        ], active=False),
    ])


def prefab_barrier():
    # The arm stands up (80 degrees); played forward it comes down across the line. The road crosses
    # just beyond it; the barrier stands 4.5 right of the line, so the line is at x = -4.5.
    return obj("Barrier", children=[
        obj("post", [model("barrier_post")]),
        obj("arm", [comp("RotationTween", enabled=False, **{"from": [0, 0, 80], "to": [0, 0, 0], "duration": 1.5})],
            [obj("bar", [model("barrier_arm")])], pos=[0, 2.2, 0], rot=[0, 0, 80]),
        lamp("red", "#FF2020", (0.6, 3.2, -0.45), 0.5),
        lamp("green", "#30FF50", (1.2, 3.2, -0.45), 0.5),
        part("road", "Box", (70, 0.06, 7), "#4A4C50", (-4.5, 0.03, 6), sortingOrder=-1),
        part("roadLineA", "Box", (70, 0.1, 0.4), "#E8E8E8", (-4.5, 0.05, 3.2), sortingOrder=-1),
        part("roadLineB", "Box", (70, 0.1, 0.4), "#E8E8E8", (-4.5, 0.05, 8.8), sortingOrder=-1),
        obj("sign", [model("crossing_sign")], pos=[2.5, 0, 2.2]),
    ])


def board(tag, component, label, color, frame="#D02020"):
    # The number is on the sign's +Z face, turned round to meet the train; the frame is behind it.
    return obj("Board", [trigger((10, 8, 2), (0, 2, 0)), component], [
        obj("post", [model("board_post" if frame == "#D02020" else "board_post_square")]),
        obj("sign", [shape("Box", (1.8, 1.8, 0.15), color, label=label, labelColor="#101010")],
            pos=[5.5, 4.6, 0], rot=[0, 180, 0]),
    ], tag=tag)


def prefab_brake_board():
    """Where to brake for the station: a board beside the line and a white-and-red bar between the
    rails, at the distance a train at the limit needs to stop by the platform."""
    bars = [part("bar%d" % k, "Box", (0.5, 0.08, 0.5), ("#F4F4F4", "#E03030")[k % 2], (-1.25 + 0.5 * k, 0.06, 0),
                 sortingOrder=-1) for k in range(6)]
    return obj("BrakeBoard", children=[
        part("pole", "Cylinder", (0.25, 4, 0.25), "#505050", (5.5, 2, 0)),
        part("frame", "Box", (2.6, 1.3, 0.1), "#101010", (5.5, 4.4, 0.12)),
        obj("sign", [shape("Box", (2.4, 1.1, 0.15), "#FFFFFF", label="BRAKE", labelColor="#C01010")],
            pos=[5.5, 4.4, 0], rot=[0, 180, 0]),
    ] + bars)


def prefab_coin():
    # The disc stands on edge and turns about the vertical.
    return obj("Coin", [trigger((3, 3, 2), (0, 1.8, 0))], [
        obj("spin", [comp("Rotate")], [
            part("disc", "Cylinder", (1.4, 0.25, 1.4), "#FFD000", (0, 0, 0), rot=[90, 0, 0]),
            part("face", "Cylinder", (1.0, 0.28, 1.0), "#FFE866", (0, 0, 0), rot=[90, 0, 0], emissive=True),
        ], pos=[0, 1.8, 0]),
    ], tag="coin")


def prefab_hurdle():
    # Its fail statement is the hurdle's own unless a level names what this one is (FailStatement).
    return obj("Hurdle", [trigger((6, 4, 1.5), (0, 1.5, 0)), comp("FailStatement")], [
        part("block", "Box", (3.6, 1.2, 0.6), "#F0C020", (0, 0.9, 0)),
        part("stripe", "Box", (3.65, 0.3, 0.65), "#202020", (0, 0.9, 0)),
    ], tag="Hardel")


def prefab_hurdle_warning():
    """The board that warns of a hurdle ahead, on the left of the line (a level moves it right where
    a loop leaves on the left): a yellow diamond with a mark and a plate saying what is coming."""
    return obj("HurdleWarning", children=[
        part("pole", "Cylinder", (0.25, 4.2, 0.25), "#505050", (-5.5, 2.1, 0)),
        part("frame", "Box", (2.2, 2.2, 0.1), "#101010", (-5.5, 4.9, 0.12), rot=[0, 0, 45]),
        obj("diamond", [shape("Box", (1.85, 1.85, 0.15), "#FFD000")], pos=[-5.5, 4.9, 0], rot=[0, 180, 45]),
        obj("mark", [shape("Box", (1.0, 1.1, 0.17), "#FFD000", label="!", labelColor="#101010")],
            pos=[-5.5, 4.9, -0.1], rot=[0, 180, 0]),
        obj("plate", [shape("Box", (2.8, 1.0, 0.12), "#FFD000", label="HURDLE", labelColor="#101010")],
            pos=[-5.5, 3.0, 0], rot=[0, 180, 0]),
    ])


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
    return obj("Tree", [comp("MeshRenderer", model="tree")])


def level_item(o):
    """Marks the root of a track-side item a level places along its line."""
    o.setdefault("components", []).append(comp("LevelItems"))
    return o


def write_prefabs():
    write("prefabs/Loco.json", prefab_loco())
    write("prefabs/Wagon.json", prefab_wagon())
    write("prefabs/Train.json", prefab_train())
    write("prefabs/Station.json", level_item(prefab_station()))
    write("prefabs/Signal.json", level_item(prefab_signal()))
    write("prefabs/Barrier.json", level_item(prefab_barrier()))
    write("prefabs/SpeedBoard.json", level_item(board("SpeedLimit", comp("ChangeSpeedLimit", limit=40), "40",
                                                      "#FFFFFF")))
    write("prefabs/HeightBoard.json", level_item(board("ChangeHeight", comp("ChangeHeight", changeHeight=8), "CAM",
                                                       "#FFE080", frame="#303030")))
    write("prefabs/Coin.json", level_item(prefab_coin()))
    write("prefabs/Hurdle.json", level_item(prefab_hurdle()))
    write("prefabs/HurdleWarning.json", level_item(prefab_hurdle_warning()))
    write("prefabs/BrakeBoard.json", level_item(prefab_brake_board()))
    write("prefabs/Checkpoint.json", level_item(prefab_checkpoint()))
    write("prefabs/Tree.json", prefab_tree())
    write("prefabs/Pole.json", prefab_pole())
