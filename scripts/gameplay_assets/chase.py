"""Level 13, the chase: a getaway car races the train along the road beside the line, kept just
ahead of it where the cab sees it (ChasePacer), taking boost pick-ups; at the road's end by the
station the thief runs across the square over a navigation mesh with the police after him, the
scene shown early enough that it plays as the train comes up to the square. Arrows point at the thief and at the evidence he dropped, a chase camera
follows the car's boost at the start, and a gauge shows its nitro. The level is won at the station
like every other; it is lost to the clock or to the thieves' roadblock on the line."""
from .format import comp, obj, part, r, trigger

# The road runs beside the line from the start, near enough for the cab to see the car; the car
# keeps ahead of the train (ChasePacer) until the roadblock is behind it, then gets away.
ROAD_X = 30
ROAD_FROM, ROAD_TO = 80, 1240
RELEASE_AT = 1100


def figure(name, colour, pos, components, tag=None, children=(), turn=0, active=None, model=None):
    """A walking figure: legs and arms (children 0 to 3) that the animator swings, body and head
    (a model's torso and head when named: the police's cap and badge, the thief's mask)."""
    limbs = [
        part("legL", "Box", (0.35, 1.0, 0.35), "#303848", (-0.22, 0.5, 0), center=(0, -0.5, 0)),
        part("legR", "Box", (0.35, 1.0, 0.35), "#303848", (0.22, 0.5, 0), center=(0, -0.5, 0)),
        part("armL", "Box", (0.25, 0.9, 0.25), colour, (-0.55, 1.75, 0), center=(0, -0.45, 0)),
        part("armR", "Box", (0.25, 0.9, 0.25), colour, (0.55, 1.75, 0), center=(0, -0.45, 0)),
    ]
    # The limbs hang from their tops: their origins sit at the hips and shoulders.
    for l in limbs:
        l["transform"]["position"][1] += 1.0 if l["name"].startswith("leg") else 0.0
    body = [part("torso", "Box", (0.9, 1.0, 0.5), colour, (0, 1.5, 0)),
            part("head", "Sphere", (0.55, 0.6, 0.55), "#E8C0A0", (0, 2.3, 0))]
    if model:
        body = [obj("torso", [comp("MeshRenderer", model=model)])]
    return obj(name, components, limbs + body + list(children), pos=[r(pos[0]), 0, r(pos[1])],
               rot=[0, turn, 0] if turn else None, tag=tag, active=active)


def walker(states):
    return comp("Animator", states=states)


RUNNING = [{"name": "run", "clip": "Run", "speed": 1}]
POLICE_STATES = [{"name": "caught", "param": "val", "value": 1, "clip": "Wave"}, {"name": "run", "clip": "Run"}]
GUARD_STATES = [{"name": "wave", "param": "param", "value": 2, "clip": "Wave"},
                {"name": "walk", "param": "param", "value": 1, "clip": "Walk"}, {"name": "stand", "clip": "Stand"}]


def getaway_car():
    wheels = []
    for k, (x, z) in enumerate(((-1.1, 1.5), (1.1, 1.5), (-1.1, -1.5), (1.1, -1.5))):
        wheels.append(obj("wheel%d" % k, [comp("RotateTyres", speed=720, ForwardX=True)],
                          [part("tyre", "Cylinder", (0.8, 0.35, 0.8), "#151515", (0, 0, 0), rot=[0, 0, 90],
                                segments=8)], pos=[x, 0.4, z]))
    flames = lambda name, colour: obj(name, [comp(
        "ParticleSystem", playOnAwake=False, rateOverTime=40, startLifetime=0.5, startSpeed=6, startSize=0.6,
        endSize=0.2, startColor=colour, endColor=[1, 0.9, 0.3, 0], spreadAngle=12, emissive=True)],
        pos=[0, 0.5, -2.4], rot=[-90, 0, 0], active=False)
    return obj("GetawayCar", [
        comp("VehicleController", canControl=True, gasInput=0, maxSpeed=40, acceleration=8, isPlayerVehicle=True,
             audioMode="Off"),
        comp("ChasePacer", lead=35, releaseAt=RELEASE_AT, scene="#ChaseScene", sceneFrom=300),
        comp("OpponentTrigger", blueNos="#ChaseRoad/GetawayCar/blueFlames",
             yellowNos="#ChaseRoad/GetawayCar/yellowFlames"),
        comp("CounterUp"),
        trigger((2.4, 2, 4.6), (0, 1, 0)),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], [
        obj("body", [comp("MeshRenderer", model="getaway_car")]),
        flames("blueFlames", [0.3, 0.6, 1, 0.9]),
        flames("yellowFlames", [1, 0.8, 0.2, 0.9]),
    ] + wheels, pos=[ROAD_X, 0, ROAD_FROM + 10])


def level_13():
    from .levels import LevelBuilder
    from .curves import heading_points
    lb = LevelBuilder("Level13")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (200, 0), (200, 0), (200, 0), (200, 0), (200, 0),
                                           (200, 0), (150, 0)])
    c = lb.track("main", pts)
    lb.speed_board(110, 40)
    # The thieves' roadblock: brake below 5 before it or the train is wrecked.
    lb.hurdle(760, statement="Crashed into the thieves' roadblock! \n Stop before it")
    lb.speed_board(1000, 30)

    road = [obj("road", [comp("ShapeRenderer", shape="Box", size=[9, 0.1, ROAD_TO - ROAD_FROM + 40],
                              color="#3A3A40", sortingOrder=-1)], pos=[ROAD_X, 0.05, (ROAD_FROM + ROAD_TO) / 2])]
    for k, z in enumerate(range(ROAD_FROM + 20, ROAD_TO, 40)):
        road.append(part("dash%d" % k, "Box", (0.3, 0.02, 4), "#F0F0F0", (ROAD_X, 0.11, z)))
    for k, (tag, z, colour) in enumerate((("blueNos", 720, "#3090FF"), ("yellowNos", 980, "#FFD030"))):
        road.append(obj("%sPickup" % tag, [comp("ShapeRenderer", shape="Cylinder", size=[1.2, 1.6, 1.2], color=colour,
                                                emissive=True), trigger((6, 3, 2))], pos=[ROAD_X, 0.8, z], tag=tag))
    road.append(obj("roadFinish", [trigger((10, 4, 2))], pos=[ROAD_X, 1, ROAD_TO], tag="Finish"))
    road.append(obj("evidence", [comp("ShapeRenderer", shape="Box", size=[0.9, 0.6, 0.6], color="#8A5A2A")],
                    pos=[ROAD_X - 6, 0.3, 900], tag="Proof"))
    road.append(getaway_car())
    # A chase camera on the car for the first seconds, with the boost pull-back.
    road.append(obj("ChaseCamera", [
        comp("Camera", fieldOfView=60, depth=4, farClipPlane=900),
        comp("VehicleCamera", target="#ChaseRoad/GetawayCar", distance=6, height=2.5),
        comp("SecondaryCamera"),
    ], [obj("boost", [comp("CameraShake", nosEffect="#ChaseRoad/GetawayCar/blueFlames")], [
        obj("speedLines", [comp("ParticleSystem", playOnAwake=False, rateOverTime=30, startLifetime=0.6,
                                startSpeed=14, startSize=0.15, endSize=0.15, startColor=[1, 1, 1, 0.7],
                                endColor=[1, 1, 1, 0], spreadAngle=30, shapeRadius=2, emissive=True)],
            pos=[0, 0, 4], rot=[-90, 0, 0], active=False)])],
        pos=[ROAD_X, 2.5, ROAD_FROM + 4]))
    lb.objects.append(obj("ChaseRoad", children=road))

    # The square at the road's end, by the station: the navigation mesh, the chase, the arrows.
    sx, sz = ROAD_X + 30, ROAD_TO + 40
    surface = obj("Square", [comp("NavMeshSurface", agentRadius=0.4, cellSize=0.4)], [
        obj("paving", [comp("ShapeRenderer", shape="Box", size=[60, 0.2, 110], color="#B8B0A0", center=[0, -0.1, 0],
                            material="path2")], pos=[sx, 0, sz]),
        part("fountain", "Cylinder", (8, 1.2, 8), "#A0A8B0", (sx, 0.6, sz)),
        part("kiosk", "Box", (5, 3, 4), "#C04030", (sx - 12, 1.5, sz + 20)),
        part("crates", "Box", (6, 2, 3), "#8A6A40", (sx + 10, 1, sz - 18)),
    ])
    route = [(sx - 20, sz - 45), (sx - 10, sz - 10), (sx + 14, sz + 6), (sx + 6, sz + 34), (sx - 18, sz + 44)]
    waypoints = []
    for k, (x, z) in enumerate(route):
        f = {"nextDestination": "#ChaseScene/wp%d" % (k + 1)} if k + 1 < len(route) else {}
        waypoints.append(obj("wp%d" % k, [trigger((3, 4, 3), (0, 2, 0)), comp("WaypointReached", **f)],
                             pos=[r(x), 0, r(z)]))
    thief = figure("Thief", "#202020", route[0], model="thief", components=[
        comp("NavMeshAgent", speed=4.2, angularSpeed=540), walker(RUNNING),
        trigger((0.8, 2.4, 0.8), (0, 1.2, 0)), comp("Rigidbody", isKinematic=True, useGravity=False),
    ], tag="Enemy", children=[obj("chasePoint", pos=[0, 0, -0.6], tag="PlayerPoint")])
    police = figure("Policeman", "#1A3A8A", (route[0][0] - 14, route[0][1] - 16), model="police", components=[
        comp("PoliceCatchManager"), comp("NavMeshAgent", speed=5, angularSpeed=540), walker(POLICE_STATES),
        trigger((0.8, 2.4, 0.8), (0, 1.2, 0)), comp("Rigidbody", isKinematic=True, useGravity=False),
    ], tag="Police")
    dog = lambda name, pos, comps, tag=None: obj(name, comps, [
        part("body", "Box", (0.5, 0.5, 1.1), "#6A4A2A", (0, 0.55, 0)),
        part("head", "Box", (0.4, 0.4, 0.4), "#6A4A2A", (0, 0.85, 0.65)),
    ], pos=[r(pos[0]), 0, r(pos[1])], tag=tag)
    dog_start = (route[0][0] - 10, route[0][1] - 20)
    scene = [surface] + waypoints + [
        thief, police,
        # The police dog runs for where the thief was; the cordon on its way holds it back.
        dog("PoliceDog", dog_start, [comp("NavMeshAgent", speed=6), comp("TestingScript"), walker(POLICE_STATES),
                                     trigger((0.6, 1, 1.2), (0, 0.5, 0)),
                                     comp("Rigidbody", isKinematic=True, useGravity=False)], tag="Police"),
        dog("SpinningDog", (sx + 20, sz + 30), [comp("DogRotationLevlScript")]),
        figure("GangMember", "#6A2A6A", (ROAD_X + 5, ROAD_TO + 4), [comp("GangThief", time=3),
                                                                  walker([{"name": "walk", "clip": "Walk"}])]),
        obj("cordon", [trigger((4, 4, 1), (0, 2, 0)), comp("PoliceManReached")],
            pos=[r((dog_start[0] + route[0][0]) / 2), 0, r((dog_start[1] + route[0][1]) / 2)]),
        part("cordonTape", "Box", (4, 0.15, 0.1), "#FFD000", (r((dog_start[0] + route[0][0]) / 2), 1.0,
                                                               r((dog_start[1] + route[0][1]) / 2))),
        # Arrows over the square: one follows the thief, one points at the evidence on the road.
        obj("thiefArrow", [comp("ArrowThiefPointer")], [part("head", "Cone", (1.4, 3, 1.4), "#FF3030",
                                                             (0, 0, 0), rot=[90, 0, 0], emissive=True)],
            pos=[sx, 12, sz - 20]),
        obj("evidenceArrow", [comp("ArrowPointer", isInvestigatedLevel=True)], [part(
            "head", "Cone", (1.4, 3, 1.4), "#30FF60", (0, 0, 0), rot=[90, 0, 0], emissive=True)],
            pos=[ROAD_X - 6, 8, 900]),
        figure("Guard", "#E0A020", (sx - 26, sz - 30), [comp("PlayerAnimationController"), walker(GUARD_STATES)],
               turn=90),
        # Left hidden: the one child ActiveAfterEnable does not show.
        obj("reserve", active=False),
    ]
    for o in scene[:-1]:
        o["active"] = False
    # Shown as the train nears the roadblock; the thief starts running 20 s later, as the train
    # comes up to the square.
    lb.objects.append(obj("ChaseScene", [comp("ActiveAfterEnable")], scene, active=False))
    lb.objects.append(obj("ChaseHud", [comp("LevelHud", controls=["#/GameplayCanvas/ChasePanel"])]))
    return lb.finish()
