"""Flying vehicles, cut-scenes and cinematic cameras. Levels 5, 6, 8, 11 and 14 release flying
vehicles without a cut-scene (they keep their throttle: a helicopter hovers low over the line
ahead, so a train far over the limit runs into it); level 16's traffic helicopter crosses low in
the rush hour and the same zone cuts the power (throttle 0 for 5 s, then at most 40: the train
coasts short of it while it passes); levels 7 and 9 stop the train for a cut-scene
of a plane crossing; level 3 hands the view to a cut-scene camera at its crossing; level 12 opens
with a cinematic camera flying its waypoints over a navigation mesh; level 15 opens with an intro
camera. The scene-wide pieces (the hit camera control) are in scene_objects()."""
from .format import comp, obj, r, trigger


def model(name):
    return comp("MeshRenderer", model=name)

WITHOUT_CUTSCENE = (5, 6, 8, 11, 14)
POWER_CUT = (16,)  # the zone's other way: no level of WITHOUT_CUTSCENE, so it takes the throttle
WITH_CUTSCENE = (7, 9)
ALL_TRAINS = ["#/Train%d" % i for i in range(8)]


def helicopter(name, path, speed, lifetime):
    light_curve = {"keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 2}, {"time": 0.4, "value": 0},
                            {"time": 1.0, "value": 0}]}
    return obj(name, [
        comp("FlyingVehiclePath", points=path, speed=speed, lifetime=lifetime),
        trigger((7, 4, 12), (0, 0, 0)),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], [
        obj("body", [model("helicopter")]),
        obj("rotor", [comp("RotateTyres", speed=900, ForwardY=True)], [obj("blades", [model("helicopter_rotor")])],
            pos=[0, 2.1, 0]),
        obj("tailRotor", [comp("RotateTyres", speed=1200, ForwardX=True)],
            [obj("blade", [model("helicopter_tail_rotor")], rot=[0, 0, 90])], pos=[0.5, 1.2, -9.2]),
        obj("beacon", [comp("ShapeRenderer", shape="Sphere", size=[0.5, 0.5, 0.5], color="#FF3020", emissive=True),
                       comp("Light", color="#FF3020", intensity=0, range=12),
                       comp("LightAnimation", lightIntenseCurve=light_curve, m_DefaultIntensity=0,
                            m_LoopAnimation=True)], pos=[0, 1.9, -1]),
        obj("exhaust", [comp("ParticleSystem", rateOverTime=12, startLifetime=1.2, startSpeed=2, startSize=0.8,
                             endSize=2.5, startColor=[0.5, 0.5, 0.5, 0.5], endColor=[0.7, 0.7, 0.7, 0],
                             spreadAngle=20)], pos=[0, 1.2, -3], rot=[-60, 0, 0]),
    ], tag="FlyingVehicle", active=False)


def plane(name, path, speed, lifetime):
    return obj(name, [
        comp("FlyingVehiclePath", points=path, speed=speed, lifetime=lifetime),
        trigger((16, 3, 12), (0, 0, 0)),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], [
        obj("body", [model("plane")]),
        obj("propeller", [comp("RotateTyres", speed=1400, ForwardZ=True)],
            [obj("blade", [model("propeller")], rot=[90, 0, 0])], pos=[0, 0, 9.8]),
        obj("trail", [comp("ParticleSystem", rateOverTime=25, startLifetime=2.5, startSpeed=0.5, startSize=1,
                           endSize=3, startColor=[1, 1, 1, 0.6], endColor=[1, 1, 1, 0], spreadAngle=5)],
            pos=[0, 0, -7.5]),
    ], tag="FlyingVehicle", active=False)


def place(lb, n):
    main = lb.curves["main"]
    if n in WITHOUT_CUTSCENE:
        # The zone at 240; the helicopter comes in from the left, hovers low over the line 150
        # ahead from about 3 s to 5 s after the train entered, then climbs away to the right. A
        # train at 30 or more arrives while it hovers; one at the limit (about 20) well after.
        at = 240
        path = [[-160, 35, 150], [-14, 4.5, 150]] + [[6 * (-1) ** k, 4, 150] for k in range(8)] + [
            [14, 4.5, 150], [40, 25, 170], [160, 55, 220]]
        lb.zone(at, name="flyingVehicleZone", tag="Untagged", size=[14, 10, 3],
                components=[comp("FlyingVehicleTriggerWOCutScene",
                                 flyingVehicle=["#zones/flyingVehicleZone/Helicopter"])],
                children=[helicopter("Helicopter", path, 48, 14)])
        # A second pass further on, of the same kind, high over the line: only a sight.
        at2 = min(main.length - 300, at + 500)
        lb.zone(at2, name="flyingVehicleZone2", tag="Untagged", size=[14, 10, 3],
                components=[comp("FlyingVehicleTriggerWOCutScene",
                                 flyingVehicle=["#zones/flyingVehicleZone2/Plane"])],
                children=[plane("Plane", [[150, 40, 260], [0, 32, 200], [-200, 45, 120]], 45, 14)])
    if n in POWER_CUT:
        # A hover 150 ahead from about 2 s to 4 s after entry: with the power off even a train
        # flat out coasts short of it (a train at the limit is some 65 units on by then).
        at = 240
        path = [[100, 22, 170], [14, 4.5, 150]] + [[6 * (-1) ** k, 4, 150] for k in range(8)] + [
            [-14, 4.5, 150], [-40, 25, 130], [-160, 50, 60]]
        lb.zone(at, name="flyingVehicleZone", tag="Untagged", size=[14, 10, 3],
                components=[comp("FlyingVehicleTriggerWOCutScene",
                                 flyingVehicle=["#zones/flyingVehicleZone/Helicopter"])],
                children=[helicopter("Helicopter", path, 48, 14)])
    if n in WITH_CUTSCENE:
        at = 320
        # The plane crosses 80 past the zone, low but over the line. The train stops with its
        # front car 20 (at the limit) to 45 (flat out) past the zone; the cut-scene camera stands
        # beside the line and back, so the stopped train and the crossing plane share its frame.
        lb.zone(at, name="cutSceneZone", tag="Untagged", size=[14, 10, 3],
                components=[comp("FlyingVehicleTrigger", flyingVehicle="#zones/cutSceneZone/Plane",
                                 cutSceneCamera="#zones/cutSceneZone/CutSceneCamera", mainCamera="#/Main Camera",
                                 gameplayCanvas="#/GameplayCanvas", allTrains=ALL_TRAINS)],
                children=[plane("Plane", [[-220, 60, 80], [-60, 16, 80], [0, 13, 80], [60, 16, 80], [260, 70, 80]],
                                40, 16),
                          obj("CutSceneCamera", [comp("Camera", fieldOfView=55, depth=3, farClipPlane=900)],
                              pos=[30, 7, -25], rot=[-2, -23, 0], active=False)])
        # Past the cut-scene the follow camera comes back down behind the train.
        lb.marker("NormalCamera", at + 160, name="normalCamera", size=(12, 8, 2))
    if n == 3:
        lb.zone(520, name="cutSceneCameraZone", tag="Untagged", size=[12, 8, 2],
                components=[comp("CutSceneCameraActivator", mainCamera="#/Main Camera",
                                 cutSceneCamera="#zones/cutSceneCameraZone/LookCamera:LookAtConstraint", time=4)],
                children=[obj("LookCamera", [comp("Camera", fieldOfView=50, depth=3, farClipPlane=900),
                                             comp("LookAtConstraint")], pos=[-16, 6, 60], rot=[0, 200, 0],
                              active=False)])
    if n == 12:
        cinematic(lb)
    if n == 15:
        # The intro camera looks down the line from high up while the controls stay hidden.
        lb.objects.append(obj("IntroCamera", [comp("Camera", fieldOfView=55, depth=4, farClipPlane=900),
                                              comp("SecondaryCamera")], pos=[30, 40, -20], rot=[32, -25, 0]))


def cinematic(lb):
    """An opening flight round the start of the line: the camera walks a navigation mesh from
    waypoint to waypoint 25 above it, keeps the train in view, and hides at the last waypoint."""
    main = lb.curves["main"]
    start = main.position(60)
    ring = [(-40, 10), (-45, 70), (-10, 120), (35, 100), (45, 40), (20, -10)]
    wps = []
    for k, (x, z) in enumerate(ring):
        last = k == len(ring) - 1
        f = {"isLastDestination": last}
        if not last:
            f["nextDestinationPoint"] = "#Cinematic/wp%d" % (k + 1)
        wps.append(obj("wp%d" % k, [trigger((8, 60, 8), (0, 25, 0)), comp("CamWayPointController", **f)],
                       pos=[r(start[0] + x), 0, r(start[2] + z)]))
    navmesh = obj("NavGround", [comp("NavMeshSurface", agentRadius=0.5, cellSize=1.0)], [
        obj("floor", [comp("ShapeRenderer", enabled=False, shape="Box", size=[160, 0.2, 220], center=[0, -0.1, 0])],
            pos=[r(start[0]), 0, r(start[2] + 50)]),
        # Obstacles the flight goes round.
        obj("mast", [comp("ShapeRenderer", enabled=False, shape="Box", size=[16, 30, 16])],
            pos=[r(start[0] - 30), 15, r(start[2] + 40)]),
    ])
    cam = obj("CinematicCamera", [
        comp("Camera", fieldOfView=60, depth=5, farClipPlane=900),
        comp("NavMeshAgent", speed=14, angularSpeed=120, baseOffset=25, stoppingDistance=0.5),
        # Every train is a source: only the chosen one is active, so the camera keeps it in view.
        comp("LookAtConstraint", sources=[{"sourceTransform": t + "/car0", "weight": 1} for t in ALL_TRAINS]),
        trigger((2, 2, 2)),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], pos=[r(start[0] + ring[0][0]), 25, r(start[2] + ring[0][1])], tag="CinematicCam")
    lb.objects.append(obj("Cinematic", children=[navmesh] + wps + [cam]))


def scene_objects():
    return [obj("FlyingVehicleHitCameraControl", [comp("FlyingVehicleHitCameraControl",
                                                       mainCamera="#Main Camera")])]
