"""Level 17, the loading yard: the train carries two cars on its last wagon into a yard where a
forklift works beside the loading bay. Waiting in the bay (tag "park") fills the gauge and
completes the level's one objective; the line ends at a buffer stop just past the bay, and a
train that hits it too fast is wrecked, its loaded cars fall to the yard's ground and the level
fails ("Drive carefully Dont Let Loaded Cars fall down."). There is no station: the bay is the
goal. Braking hard from over 30 (a read-out above 24 under the yard's limit of 20) throws the
cars off as well. The forklift's forks follow the lift lever (R / F), and a car turns on a
turntable."""
import math

from .format import comp, obj, part, r, trigger

GROUND_LAYER = 8


def heading(c, d):
    a, b = c.position(max(0.0, d - 2)), c.position(min(c.length, d + 2))
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


DECKS = (4.85, 6.35)  # the car carrier's lower and upper deck, over the last car's floor


def loaded_car(name, z, model, deck=0, pos=None):
    """A car on the train's last car; on the upper deck it waits in the yard (`pos`) until the
    forklift sets it on."""
    carried = comp("CarriedLoad", enabled=False if pos is not None else None, offset=[0, DECKS[deck], z])
    return obj(name, [
        comp("MeshRenderer", model=model),
        comp("PropsTrigger", layermask=GROUND_LAYER),
        carried,
    ], **({"pos": [r(pos[0]), 0.4, r(pos[2])]} if pos is not None else {}))


def forklift(pos):
    beacon = {"keys": [{"time": 0, "value": 0.2}, {"time": 0.3, "value": 2.0}, {"time": 0.6, "value": 0.2}]}
    return obj("Forklift", [
        comp("ForkLifter", FrontLifter="#Yard/Forklift/liftRig/forks", slider="#/GameplayCanvas/ForkliftPanel"),
        trigger((2.4, 3, 3.6), (0, 1.5, 0)),
        comp("Rigidbody", isKinematic=True, useGravity=False),
    ], [
        obj("body", [comp("MeshRenderer", model="forklift")]),
        # The forks move between -0.1 and 0.1 of their rig's height: the rig is scaled up ten times.
        obj("liftRig", children=[obj("forks", [
            comp("ShapeRenderer", shape="Box", size=[0.16, 0.01, 0.12], color="#202020", center=[0, 0, 0.05])], [
            part("pallet", "Box", (0.18, 0.014, 0.14), "#A07A40", (0, 0.012, 0.05)),
            part("crate", "Box", (0.16, 0.12, 0.12), "#8A5A2A", (0, 0.08, 0.05)),
        ], pos=[0, -0.05, 0.1238635])], pos=[0, 1.5, 1.3], scale=[10, 10, 10]),
        obj("beacon", [comp("ShapeRenderer", shape="Sphere", size=[0.4, 0.4, 0.4], color="#FF9020", emissive=True),
                       comp("Light", color="#FF9020", intensity=0.2, range=10),
                       comp("LightAnimation", lightIntenseCurve=beacon, m_DefaultIntensity=0.2,
                            m_LoopAnimation=True)], pos=[0, 3.85, -0.5]),
    ] + [obj("wheel%d" % k, [comp("ShapeRenderer", shape="Cylinder", size=[0.8, 0.4, 0.8], color="#151515")],
             pos=[x, 0.4, z], rot=[0, 0, 90]) for k, (x, z) in enumerate(((-1.1, 0.8), (1.1, 0.8), (-1.1, -1.2),
                                                                            (1.1, -1.2)))],
        pos=[r(pos[0]), 0, r(pos[2])], rot=[0, -90, 0])


def level_17():
    from .curves import heading_points
    from .levels import LevelBuilder
    lb = LevelBuilder("Level17")
    pts, _ = heading_points([0, 0, 0], 0, [(200, 0), (200, 0), (180, 12), (180, -12), (200, 0), (200, 0),
                                           (150, 0)])
    c = lb.track("main", pts)
    lb.speed_board(110, 40)
    lb.speed_board(c.length - 420, 20)
    bay = c.length - 90
    lb.zone(bay, name="loadingBay", tag="park", size=[6, 8, 14], children=[
        obj("marking", [comp("ShapeRenderer", shape="Plane", size=[7, 0, 16], material="parkingPoint",
                             sortingOrder=-1)], pos=[0, 0.04, 0])])
    lb.zone(bay + 30, name="bufferStop", prefab="Hurdle", overrides=[
        {"components": [comp("FailStatement", statement="Buffer stop hit! \n Stop in the loading bay.")]}])
    # The ground along the line and in the yard: what a dropped load lands on.
    yard = []
    for k, d in enumerate(range(100, int(c.length) + 100, 200)):
        p = c.position(min(d, c.length))
        yard.append(obj("ground%d" % k, [comp("BoxCollider", size=[90, 1, 230])], pos=[r(p[0]), -0.5, r(p[2])],
                        rot=[0, r(heading(c, min(d, c.length))), 0], layer=GROUND_LAYER))
    end = c.position(c.length - 60)
    yard += [
            obj("apron", [comp("ShapeRenderer", shape="Box", size=[60, 0.1, 200], material="pathunder",
                               sortingOrder=-1)], pos=[r(end[0] + 30), 0.02, r(end[2])])]
    f = c.beside(bay, 8)
    yard.append(forklift(f))
    for k, (dz, model) in enumerate(((-2.3, "loaded_car_red"), (2.3, "loaded_car_blue"))):
        yard.append(loaded_car("loadedCar%d" % k, dz, model))
    # The two cars the forklift loads onto the upper deck while the train stands in the bay.
    waiting = []
    for k, (dz, model) in enumerate(((-2.3, "loaded_car_green"), (2.3, "loaded_car_red"))):
        yard.append(loaded_car("yardCar%d" % k, dz, model, deck=1, pos=c.beside(bay - 6 + 12 * k, 15)))
        waiting.append("#Yard/yardCar%d" % k)
    yard.append(obj("LoadingWork", [comp("LoadingBay", bay="#zones/loadingBay", forklift="#Yard/Forklift",
                                         loads=waiting, secondsPerLoad=5)]))
    # A turntable showing the next car to be loaded; its sign turns with it.
    t = c.beside(bay - 30, 24)
    yard.append(obj("turntable", [comp("ShapeRenderer", shape="Cylinder", size=[7, 0.4, 7], color="#606060")], [
        obj("car", [comp("MeshRenderer", model="loaded_car_green")], pos=[0, 0.6, 0])], pos=[r(t[0]), 0.2, r(t[2])]))
    yard.append(obj("turntableSign", [comp("ShapeRenderer", shape="Box", size=[3, 1.2, 0.2], color="#FFE080",
                                           label="LOADING")], pos=[r(t[0]), 4, r(t[2])]))
    yard.append(obj("turntableDrive", [comp("CamRotate", camObj="#Yard/turntableSign", target="#Yard/turntable",
                                            speed=25)]))
    for k in range(6):
        p = c.beside(bay - 40 + k * 14, -10)
        yard.append(part("container%d" % k, "Box", (3, 3, 12), ("#C04030", "#3060A0", "#40A060")[k % 3],
                         (r(p[0]), 1.5, r(p[2]))))
    lb.objects.append(obj("Yard", children=yard))
    lb.poles()
    lb.trees()
    return lb, c.length
