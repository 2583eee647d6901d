"""The models under models/ (glTF binaries): trains, wagons, buildings, track-side devices,
vehicles, people and scenery. Each is one function filling a gltf.Model in the game's axes with its
front towards +Z; `lift` moves the whole model down by the height of the object it sits on (a car
body rides 2.5 above the rails), so the parts are laid out from the rails up."""
from .gltf import Model

GLASS = "#2A3A4C"
DARK = "#1E2024"
STEEL = "#5A5E66"
HEAD = "#FFF4C0"
TAIL = "#FF3020"


class Lifted(Model):
    """A model whose parts are given from the ground (or rails) up, stored `lift` lower."""

    def __init__(self, name, lift=0.0):
        super().__init__(name)
        self.lift = lift

    def _place(self, local, at, rot):
        p = super()._place(local, at, rot)
        return (p[0], p[1] - self.lift, p[2])

    def loft(self, sections, *a, **k):
        return super().loft([(s[0], s[1], s[2] - self.lift, s[3] - self.lift) + tuple(s[4:]) for s in sections],
                            *a, **k)

    def sphere(self, radius, at, *a, **k):
        return super().sphere(radius, (at[0], at[1] - self.lift, at[2]), *a, **k)


# The eight locomotives: (style, body, stripe, cab, height) from the showroom's order.
def underframe(m, length=10.2, y=1.25):
    m.box((2.9, 0.35, length), (0, y, 0), DARK)
    for z in (length / 2 + 0.15, -length / 2 - 0.15):
        m.box((2.6, 0.4, 0.3), (0, y, z), "#3A3A3A")
        for x in (-0.9, 0.9):
            m.cylinder(0.18, 0.4, (x, y, z + (0.3 if z > 0 else -0.3)), "#8A8A8A", axis="z", segments=6)


def lamps(m, z, y, x=0.85, colour=HEAD, size=0.22):
    for sx in (-x, x):
        m.cylinder(size, 0.1, (sx, y, z), colour, axis="z", segments=8, glow=True)


def windows_along(m, x, y, z0, z1, n, h, colour=GLASS, w=None):
    step = (z1 - z0) / n
    w = w or step * 0.7
    for k in range(n):
        m.box((0.06, h, w), (x, y, z0 + step * (k + 0.5)), colour)


def loco(style, body, stripe, cab, h):
    m = Lifted("", 2.5)
    top = 1.4 + h
    underframe(m)
    if style == 0:
        # Road diesel: a long hood ahead of a tall cab, an exhaust stack and a radiator grille.
        m.box((2.5, h - 0.4, 6.4), (0, 1.4 + (h - 0.4) / 2, 1.7), body)
        m.box((2.55, 0.3, 6.45), (0, 1.4 + h * 0.45, 1.7), stripe)
        m.box((3.0, h + 0.6, 3.4), (0, 1.4 + (h + 0.6) / 2, -3.2), cab)
        m.box((3.2, 0.2, 3.6), (0, top + 0.7, -3.2), DARK)
        m.box((2.4, 0.8, 0.06), (0, top - 0.1, -1.47), GLASS)
        windows_along(m, 1.52, top - 0.1, -4.6, -1.8, 2, 0.8)
        windows_along(m, -1.52, top - 0.1, -4.6, -1.8, 2, 0.8)
        m.box((2.56, 0.9, 1.6), (0, 1.4 + h * 0.7, 3.6), "#2E2E2E")
        m.cylinder(0.22, 0.6, (0, top - 0.1, 2.2), "#2A2A2A", segments=8)
        m.box((2.3, 0.9, 0.9), (0, 1.85, 5.0), body)
        lamps(m, 5.47, 2.0, 0.7)
        m.cylinder(0.3, 0.1, (0, 1.4 + h - 0.6, 4.95), HEAD, axis="z", segments=10, glow=True)
        lamps(m, -4.92, 2.0, 1.1, TAIL, 0.15)
        for x in (-1.3, 1.3):
            m.box((0.05, 0.05, 6.2), (x, 1.4 + h - 0.3, 1.7), "#D8D8D8")
    elif style == 1:
        # High-speed unit: one smooth body, the nose sloping down to the buffer beam.
        m.loft([(-5.1, 1.5, 1.4, top), (2.2, 1.5, 1.4, top), (3.6, 1.45, 1.4, top - 0.5),
                (4.8, 1.3, 1.4, top - 1.5), (5.4, 1.0, 1.4, 2.3)], body)
        m.loft([(-5.12, 1.52, 1.4 + h * 0.3, 1.4 + h * 0.42), (2.4, 1.52, 1.4 + h * 0.3, 1.4 + h * 0.42),
                (4.9, 1.3, 1.4 + h * 0.3, 1.4 + h * 0.38)], stripe, caps=False)
        m.loft([(3.0, 1.2, top - 0.95, top - 0.2), (3.7, 1.25, top - 1.05, top - 0.45),
                (4.4, 1.1, top - 1.35, top - 0.95)], GLASS, caps=False)
        windows_along(m, 1.52, top - 0.8, -4.6, 2.0, 5, 0.7)
        windows_along(m, -1.52, top - 0.8, -4.6, 2.0, 5, 0.7)
        lamps(m, 5.3, 2.0, 0.6, HEAD, 0.2)
        lamps(m, -5.12, 2.0, 1.0, TAIL, 0.15)
        m.box((1.2, 0.25, 1.6), (0, top + 0.12, -2.0), DARK)
    elif style == 2:
        # Steam: boiler, smokebox and chimney ahead, dome and safety valves, the cab behind.
        by = 1.4 + h * 0.42
        m.cylinder(1.05, 5.8, (0, by, 1.7), body, axis="z", segments=14)
        m.cylinder(1.1, 1.2, (0, by, 4.9), DARK, axis="z", segments=14)
        m.cylinder(0.8, 0.08, (0, by, 5.52), "#3A3A3A", axis="z", segments=14)
        for z in (0.2, 1.7, 3.2):
            m.cylinder(1.08, 0.14, (0, by, z), stripe, axis="z", segments=14)
        m.cylinder(0.3, 1.1, (0, by + 1.4, 4.6), DARK, segments=10, top_radius=0.38)
        m.cylinder(0.45, 0.7, (0, by + 1.1, 2.2), stripe, segments=10)
        m.sphere(0.45, (0, by + 1.45, 2.2), stripe, segments=10)
        m.box((3.0, 0.12, 6.0), (0, 1.55, 1.8), "#3A3A3A")
        m.box((3.0, h + 0.5, 3.2), (0, 1.4 + (h + 0.5) / 2, -3.4), body)
        m.box((3.3, 0.18, 3.8), (0, 1.4 + h + 0.6, -3.5), cab)
        windows_along(m, 1.52, top - 0.3, -4.6, -2.2, 1, 0.8)
        windows_along(m, -1.52, top - 0.3, -4.6, -2.2, 1, 0.8)
        m.box((0.7, 0.6, 0.06), (0.9, top - 0.2, -1.78), GLASS)
        m.box((0.7, 0.6, 0.06), (-0.9, top - 0.2, -1.78), GLASS)
        m.cylinder(0.35, 0.2, (0, by + 0.6, 5.6), HEAD, axis="z", segments=10, glow=True)
        m.box((2.6, 0.5, 0.3), (0, 1.6, 5.3), "#B02020")
        lamps(m, -5.0, 2.0, 1.0, TAIL, 0.15)
    elif style == 3:
        # Shunter: a low hood, the cab at the back end, warning chevrons and a beacon.
        m.box((2.4, h - 0.9, 6.6), (0, 1.4 + (h - 0.9) / 2, 1.5), body)
        m.box((3.0, h + 0.5, 3.0), (0, 1.4 + (h + 0.5) / 2, -3.4), body)
        m.box((3.1, 0.2, 3.2), (0, 1.4 + h + 0.6, -3.4), cab)
        m.box((2.4, 0.8, 0.06), (0, top - 0.15, -1.88), GLASS)
        windows_along(m, 1.52, top - 0.15, -4.7, -2.1, 2, 0.8)
        windows_along(m, -1.52, top - 0.15, -4.7, -2.1, 2, 0.8)
        for k in range(6):
            m.box((0.4, 0.9, 0.06), (-1.0 + 0.4 * k, 2.0, 4.83), stripe if k % 2 else "#F4D000",
                  rot=(0, 0, 30))
        m.box((2.45, 0.25, 6.65), (0, 1.4 + h - 1.0, 1.5), stripe)
        m.cylinder(0.2, 0.3, (0, 1.4 + h + 0.85, -3.4), "#FF9020", segments=8, glow=True)
        lamps(m, 4.86, 2.9, 0.8)
        lamps(m, -4.92, 2.0, 1.1, TAIL, 0.15)
    elif style == 4:
        # Electric: a box body with cabs at both ends and a pantograph on the roof.
        m.loft([(-5.1, 1.5, 1.4, top - 0.3), (-4.6, 1.5, 1.4, top), (4.6, 1.5, 1.4, top),
                (5.1, 1.5, 1.4, top - 0.3)], body, profile=[(1, -1), (1, 0.8), (0.85, 1), (-0.85, 1), (-1, 0.8),
                                                            (-1, -1)])
        m.box((3.04, 0.35, 9.6), (0, 1.4 + h * 0.35, 0), stripe)
        for z in (4.9, -4.9):
            m.box((2.4, 0.8, 0.3), (0, top - 0.6, z), GLASS)
        windows_along(m, 1.52, top - 0.7, -3.8, 3.8, 4, 0.6, w=0.9)
        windows_along(m, -1.52, top - 0.7, -3.8, 3.8, 4, 0.6, w=0.9)
        for z in (-1.5, 1.5):
            m.box((0.3, 0.3, 0.3), (0.6, top + 0.15, z), "#D0D0D0")
            m.box((0.3, 0.3, 0.3), (-0.6, top + 0.15, z), "#D0D0D0")
        m.box((0.08, 0.08, 2.2), (0, top + 0.75, -0.6), STEEL, rot=(35, 0, 0))
        m.box((0.08, 0.08, 2.2), (0, top + 0.75, 0.6), STEEL, rot=(-35, 0, 0))
        m.box((1.8, 0.08, 0.3), (0, top + 1.4, 0), STEEL)
        lamps(m, 5.12, 2.0, 0.9)
        lamps(m, -5.12, 2.0, 0.9, TAIL, 0.15)
    elif style == 5:
        # Heavy freight diesel: full-width hood, a wide cab up front, roof fans, a fuel tank.
        m.box((3.0, h - 0.3, 6.6), (0, 1.4 + (h - 0.3) / 2, -1.7), body)
        m.box((3.05, 0.4, 6.65), (0, 1.4 + h * 0.4, -1.7), stripe)
        m.loft([(1.6, 1.5, 1.4, top), (3.7, 1.5, 1.4, top), (4.4, 1.5, 1.4, top - 0.9), (5.0, 1.4, 1.4, 2.6)], body,
               profile=[(1, -1), (1, 1), (-1, 1), (-1, -1)])
        m.loft([(3.75, 1.3, top - 1.0, top - 0.2), (4.4, 1.3, top - 1.5, top - 1.0)], GLASS, caps=False,
               profile=[(1, -1), (1, 1), (-1, 1), (-1, -1)])
        m.box((3.06, 0.5, 3.0), (0, top - 0.6, 3.0), cab)
        m.box((3.1, 0.12, 10.0), (0, 1.62, 0), stripe)
        for z in (-4.0, -2.4, -0.8):
            m.cylinder(0.55, 0.2, (0, top - 0.2, z), "#2A2A2A", segments=10)
        m.cylinder(0.7, 4.0, (0, 0.95, 0), "#2A2A2A", axis="z", segments=10)
        lamps(m, 5.02, 2.1, 0.9)
        m.cylinder(0.28, 0.1, (0, top - 0.3, 3.95), HEAD, axis="z", segments=10, glow=True)
        lamps(m, -5.02, 2.0, 1.1, TAIL, 0.15)
    elif style == 6:
        # Vintage railcar: a rounded roof, a cream window band and windows all along.
        arc = [(1, -1)] + [(__import__("math").cos(a), 0.55 + 0.45 * __import__("math").sin(a))
                           for a in [k * 3.14159 / 6 for k in range(7)]] + [(-1, -1)]
        m.loft([(-5.0, 1.5, 1.4, top), (5.0, 1.5, 1.4, top)], body, profile=arc)
        m.box((3.04, 0.9, 10.0), (0, 1.4 + h * 0.62, 0), stripe)
        windows_along(m, 1.53, 1.4 + h * 0.62, -4.2, 4.2, 7, 0.7)
        windows_along(m, -1.53, 1.4 + h * 0.62, -4.2, 4.2, 7, 0.7)
        for z in (5.02, -5.02):
            m.box((2.2, 0.7, 0.06), (0, 1.4 + h * 0.62, z), GLASS)
        m.box((2.8, 0.3, 0.2), (0, 1.5, 5.1), "#6E2C00")
        lamps(m, 5.08, 2.0, 0.9)
        m.cylinder(0.25, 0.1, (0, top - 0.4, 5.02), HEAD, axis="z", segments=10, glow=True)
        lamps(m, -5.08, 2.0, 0.9, TAIL, 0.15)
    else:
        # Bullet train: a long pointed nose, the cab window in its crown, a skirt to the rails.
        m.loft([(-5.1, 1.5, 1.3, top), (0.5, 1.5, 1.3, top), (2.4, 1.4, 1.3, top - 0.3),
                (3.8, 1.15, 1.3, top - 1.1), (4.9, 0.75, 1.35, 2.6), (5.6, 0.25, 1.5, 1.9)], body)
        m.loft([(-5.12, 1.52, 1.3 + h * 0.22, 1.3 + h * 0.34), (1.0, 1.52, 1.3 + h * 0.22, 1.3 + h * 0.34),
                (4.0, 1.1, 1.3 + h * 0.2, 1.3 + h * 0.3), (5.4, 0.4, 1.6, 1.8)], stripe, caps=False)
        m.loft([(1.2, 1.1, top - 0.55, top + 0.02), (2.6, 1.0, top - 0.95, top - 0.28)], GLASS, caps=False)
        windows_along(m, 1.52, top - 0.8, -4.6, 0.2, 4, 0.6)
        windows_along(m, -1.52, top - 0.8, -4.6, 0.2, 4, 0.6)
        lamps(m, 4.7, 2.1, 0.55, HEAD, 0.18)
        lamps(m, -5.12, 2.0, 1.0, TAIL, 0.15)
    return m


def bogie():
    """Frame and two axles; the wheels sit on the rails (gauge 1.435), their centres 0.45 up."""
    m = Model("bogie")
    m.box((2.2, 0.4, 2.8), (0, 0.95, 0), "#30343A")
    for x in (-1.0, 1.0):
        m.box((0.12, 0.5, 2.6), (x, 0.6, 0), "#24272C")
        m.cylinder(0.16, 0.3, (x, 0.55, 0), "#8A8A8A", axis="x", segments=6)
    for z in (-0.8, 0.8):
        m.cylinder(0.07, 1.7, (0, 0.45, z), STEEL, axis="x", segments=6)
        for x in (-0.78, 0.78):
            m.wheel((x, 0.45, z))
    return m


def coach(name, body, band, style):
    """A wagon riding at 2.6 above the rails (its body's object): a coach, a box van or a vintage
    carriage by `style`."""
    m = Lifted(name, 2.6)
    underframe(m, 10.0)
    top = 4.3
    if style == "van":
        m.box((3.0, 2.9, 9.6), (0, 1.45 + 1.4, 0), body)
        for z in range(-4, 5):
            m.box((3.04, 2.7, 0.12), (0, 2.85, z * 1.05), band)
        m.box((3.06, 2.4, 2.4), (0, 2.75, 0), "#555A60")
        m.box((3.1, 0.25, 9.8), (0, 4.45, 0), "#707478")
    elif style == "vintage":
        import math
        arc = [(1, -1)] + [(math.cos(a), 0.55 + 0.45 * math.sin(a)) for a in [k * math.pi / 6 for k in range(7)]] + [
            (-1, -1)]
        m.loft([(-4.8, 1.5, 1.45, top + 0.1), (4.8, 1.5, 1.45, top + 0.1)], body, profile=arc)
        m.box((3.04, 0.9, 9.6), (0, 3.2, 0), band)
        windows_along(m, 1.53, 3.2, -4.2, 4.2, 7, 0.7)
        windows_along(m, -1.53, 3.2, -4.2, 4.2, 7, 0.7)
    else:
        m.box((3.0, 2.85, 9.6), (0, 1.45 + 1.42, 0), body)
        m.loft([(-4.85, 1.55, top - 0.2, top + 0.2), (4.85, 1.55, top - 0.2, top + 0.2)], "#D8D8D8",
               profile=[(1, -1), (0.8, 0.6), (0, 1), (-0.8, 0.6), (-1, -1)])
        m.box((3.04, 0.3, 9.62), (0, 2.45, 0), band)
        windows_along(m, 1.52, 3.25, -3.6, 3.6, 6, 0.8)
        windows_along(m, -1.52, 3.25, -3.6, 3.6, 6, 0.8)
        for z in (-4.3, 4.3):
            m.box((3.04, 2.2, 0.9), (0, 2.6, z), "#404850")
    lamps(m, -5.02, 1.9, 1.1, TAIL, 0.12)
    return m


STYLE_OF_WAGON = {0: "van", 2: "vintage", 3: "van", 5: "van", 6: "vintage"}


def trains(looks):
    out = []
    for i, (cars, body, stripe, cab, wagon, height) in enumerate(looks):
        m = loco(i, body, stripe, cab, height)
        m.name = "loco_%d" % i
        out.append(m)
        if wagon:
            out.append(coach("wagon_%d" % i, wagon, stripe, STYLE_OF_WAGON.get(i, "coach")))
    # The crossing trains of the signals: a green engine and brown vans.
    ai = loco(0, "#2E7D32", "#F0E0A0", "#404650", 2.8)
    ai.name = "loco_crossing"
    out += [ai, coach("wagon_crossing", "#8D6E63", "#6D4C41", "van")]
    return out


def car_carrier_load(name, colour):
    """A car as freight: 2 wide, 3.8 long, its underside 0.4 below its origin (the loaded cars of
    the yard, carried on the last wagon's roof)."""
    m = Model(name)
    sq = [(1, -1), (1, 1), (-1, 1), (-1, -1)]
    m.loft([(-1.9, 1.0, -0.25, 0.3), (1.6, 1.0, -0.25, 0.3), (1.9, 0.95, -0.25, 0.1)], colour, profile=sq)
    m.loft([(-1.3, 0.85, 0.3, 0.8), (-0.9, 0.85, 0.3, 0.85), (0.5, 0.85, 0.3, 0.85), (1.0, 0.85, 0.3, 0.35)],
           "#7A8AA0", profile=[(1, -1), (0.9, 1), (-0.9, 1), (-1, -1)])
    for x in (-0.9, 0.9):
        for z in (-1.2, 1.2):
            m.cylinder(0.25, 0.25, (x, -0.15, z), "#151515", axis="x", segments=8)
    lamps(m, 1.91, 0.1, 0.65, HEAD, 0.1)
    return m


def station():
    """Platform, canopy on posts, bench, the building with roof, door, windows and clock; laid out
    like the station prefab (the platform's back end at z = -48, the line at x = 0)."""
    m = Model("station")
    z0 = -48
    mid = z0 + 30
    m.box((6, 1.0, 56), (6.5, 0.5, z0 + 28), "#B8B0A0")
    m.box((0.4, 0.04, 56), (3.8, 1.02, z0 + 28), "#F0D020")
    # The canopy: a roof sloping back over the platform, on a row of posts.
    m.box((6.0, 0.3, 20), (6.6, 5.0, mid), "#7A4030", taper=(5.6, 19.6))
    m.box((0.1, 0.5, 20), (3.62, 4.75, mid), "#F0E0C0")
    for k in range(5):
        z = mid - 9 + 4.5 * k
        m.cylinder(0.15, 3.7, (9.0, 2.85, z), "#404040", segments=8)
        m.cylinder(0.15, 3.7, (5.0, 2.85, z), "#404040", segments=8)
    m.box((0.2, 2.6, 18), (9.3, 2.3, mid), "#D8CFC0")
    m.box((0.8, 0.15, 4), (8.4, 1.5, mid - 4), "#8A5A30")
    m.box((0.15, 0.6, 4), (8.75, 1.85, mid - 4), "#8A5A30")
    for z in (mid - 5.8, mid - 2.2):
        m.box((0.6, 0.5, 0.12), (8.4, 1.25, z), "#303030")
    # The building.
    m.box((8, 5, 16), (14.5, 3.5, mid), "#D9C8A8")
    m.prism([(-4.8, 6.0), (0, 8.6), (4.8, 6.0)], -8.6, 8.6, "#8B3A2A", rot=(0, 90, 0), at=(14.5, 0, mid))
    m.box((0.1, 2.4, 1.6), (10.45, 2.2, mid), "#5A3A20")
    for z in (mid - 6, mid - 3, mid + 3, mid + 6):
        m.box((0.1, 1.2, 1.6), (10.45, 2.8, z), "#F4E8A0", glow=True)
    m.cylinder(0.5, 0.1, (10.5, 5.2, mid), "#F8F8F8", axis="x", segments=12)
    m.box((0.04, 0.35, 0.06), (10.45, 5.3, mid), DARK)
    m.box((0.04, 0.06, 0.3), (10.45, 5.2, mid + 0.1), DARK)
    m.cylinder(0.3, 1.6, (17.0, 8.4, mid + 4), "#7A3020", segments=6)
    # Lamps along the platform, lit.
    for k in range(4):
        z = z0 + 6 + 14 * k
        m.cylinder(0.08, 4.0, (4.6, 3.0, z), "#303030", segments=6)
        m.sphere(0.25, (4.6, 5.1, z), "#FFF0C0", glow=True)
    m.box((3, 1.2, 0.6), (0, 0.8, 60), "#D03030")
    return m


def signal():
    """Pole, base, the lamp head with its plate, hoods and dark lenses; the lit lamps and the arm
    are the prefab's own objects (the signal's rules switch and turn them)."""
    m = Model("signal")
    m.box((1.2, 0.5, 1.2), (0, 0.25, 0), "#808080")
    m.cylinder(0.17, 7, (0, 3.5, 0), "#303030", segments=8)
    m.box((1.3, 2.6, 0.6), (0, 7.2, 0), "#1A1A1A")
    m.box((1.9, 3.2, 0.08), (0, 7.2, 0.34), "#F0F0F0")
    for y, lens in ((7.8, "#401010"), (6.6, "#103818")):
        m.cylinder(0.4, 0.1, (0, y, -0.31), lens, axis="z", segments=10)
        m.prism([(-0.9, y + 0.5), (-0.3, y + 0.5), (-0.3, y + 0.4)], -0.5, 0.5, "#1A1A1A")
    m.box((0.6, 0.1, 0.1), (0, 8.6, 0), "#1A1A1A")
    m.box((0.1, 1.5, 0.1), (0.3, 4.6, -0.15), "#D0D0D0")
    for y in (1.5, 2.5, 3.5):
        m.box((0.5, 0.06, 0.06), (0.3, y, -0.15), "#D0D0D0")
    return m


def board_post(name, round_frame):
    """The pole and frame of a track-side board (a round red one for speed limits, a square dark
    one for the camera height); its face is the prefab's, which carries the number."""
    m = Model(name)
    m.cylinder(0.12, 4, (5.5, 2, 0), "#505050", segments=8)
    m.box((0.4, 0.3, 0.4), (5.5, 0.15, 0), "#707070")
    if round_frame:
        m.cylinder(1.3, 0.1, (5.5, 4.6, 0.12), "#D02020", axis="z", segments=16)
    else:
        m.box((2.3, 2.3, 0.1), (5.5, 4.6, 0.12), "#303030")
    return m


def barrier_post():
    m = Model("barrier_post")
    m.box((1.0, 0.3, 1.0), (0, 0.15, 0), "#909090")
    m.cylinder(0.25, 2.6, (0, 1.3, 0), "#E0E0E0", segments=10)
    m.box((0.8, 1.0, 0.6), (0, 1.1, 0), "#D8D8D8")
    m.box((0.3, 0.9, 0.3), (0.5, 1.2, 0), "#404040")
    m.box((1.4, 0.7, 0.1), (0.9, 3.2, -0.3), "#151515")
    m.cylinder(0.05, 1.2, (0.9, 2.6, -0.3), "#404040", segments=6)
    for x in (0.6, 1.2):
        m.cylinder(0.22, 0.05, (x, 3.2, -0.38), "#2A1010", axis="z", segments=8)
        m.prism([(-0.6, 3.5), (-0.35, 3.5), (-0.35, 3.42)], x - 0.25, x + 0.25, "#151515")
    return m


def barrier_arm():
    """The striped arm, lying along -X from its pivot (the prefab turns it up and down)."""
    m = Model("barrier_arm")
    for k in range(10):
        m.box((0.95, 0.3, 0.3), (-0.475 - 0.95 * k, 0, 0), "#F03030" if k % 2 == 0 else "#F4F4F4")
    m.box((0.5, 0.5, 0.5), (0.2, 0, 0), "#404040")
    m.box((0.1, 0.6, 0.1), (-9.3, -0.45, 0), "#F4F4F4")
    return m


def crossing_sign():
    m = Model("crossing_sign")
    m.cylinder(0.1, 3.2, (0, 1.6, 0), "#707070", segments=8)
    m.box((1.9, 0.3, 0.08), (0, 3.0, -0.1), "#F4F4F4", rot=(0, 0, 35))
    m.box((1.9, 0.3, 0.08), (0, 3.0, -0.15), "#E03030", rot=(0, 0, -35))
    m.box((0.9, 0.5, 0.08), (0, 2.2, -0.1), "#F4F4F4")
    return m


def pine(name, crown="#2E7D32", crown2="#388E3C"):
    m = Model(name)
    m.cylinder(0.3, 3.0, (0, 1.5, 0), "#6B4226", segments=7)
    m.cylinder(2.0, 3.6, (0, 4.3, 0), crown, segments=9, top_radius=0.9)
    m.cylinder(1.5, 2.6, (0, 6.6, 0), crown2, segments=9, top_radius=0)
    return m


def broadleaf(name, leaves="#4E8C2E", leaves2="#5E9C3A"):
    m = Model(name)
    m.cylinder(0.32, 3.2, (0, 1.6, 0), "#6B4A2A", segments=7)
    m.cylinder(0.12, 1.6, (0.6, 3.4, 0), "#6B4A2A", segments=5)
    m.sphere(2.2, (0, 4.6, 0), leaves, segments=9, scale=(1, 0.85, 1))
    m.sphere(1.5, (1.2, 5.4, 0.6), leaves2, segments=8)
    m.sphere(1.4, (-1.1, 5.2, -0.5), leaves2, segments=8)
    return m


def rock(name, seed, colour):
    """A boulder of about 1 x 0.8 x 1 (the scenery scales it): an irregular squashed sphere."""
    import random
    rng = random.Random(seed)
    m = Model(name)
    m.sphere(0.5, (0, 0.2, 0), colour, segments=7, scale=(1, 0.8, 1))
    for _ in range(2):
        m.sphere(0.3, (rng.uniform(-0.3, 0.3), rng.uniform(0.25, 0.45), rng.uniform(-0.3, 0.3)),
                 rng.choice(("#8A8680", "#7A7670", "#9A958C")), segments=6, scale=(1, 0.7, 1.1))
    return m


def house(name, walls, roof, storeys=1, shutters="#3E6A4A"):
    """A town house 8 wide, 7 deep, its door on +Z, a pitched roof with a chimney; windows glow
    warm (lit at dusk and at night)."""
    m = Model(name)
    h = 3.0 * storeys + 0.5
    m.box((8, h, 7), (0, h / 2, 0), walls)
    m.box((8.2, 0.4, 7.2), (0, 0.2, 0), "#8A8074")
    m.prism([(-4.1, h), (0, h + 3.0), (4.1, h)], -4.4, 4.4, roof)
    m.box((0.7, 1.8, 0.7), (2.3, h + 2.2, -1.2), "#7A3020")
    m.box((1.4, 2.4, 0.1), (0, 1.2, 3.55), "#4A3020")
    m.box((1.8, 0.15, 0.8), (0, 2.6, 3.8), DARK)
    for s in range(storeys):
        y = 1.8 + 3.0 * s
        for x in (-2.6, 2.6):
            m.box((1.4, 1.2, 0.1), (x, y, 3.55), "#F4E8A0", glow=True)
            m.box((0.3, 1.3, 0.12), (x - 0.9, y, 3.56), shutters)
            m.box((0.3, 1.3, 0.12), (x + 0.9, y, 3.56), shutters)
        for z in (-1.8, 1.8):
            m.box((0.1, 1.2, 1.2), (4.05, y, z), "#F4E8A0", glow=True)
            m.box((0.1, 1.2, 1.2), (-4.05, y, z), "#F4E8A0", glow=True)
    return m


HOUSES = [("house_cream", "#E8DCC0", "#A0402A", 1), ("house_brick", "#B05A40", "#505860", 2),
          ("house_blue", "#A8C0D8", "#7A3020", 1), ("house_yellow", "#E8D070", "#8A5A30", 2)]


def helicopter():
    """Body, canopy, tail boom and fin, skids; the rotors are the prefab's turning objects."""
    m = Model("helicopter")
    m.loft([(-2.6, 0.9, -0.6, 1.2), (-1.5, 1.8, -1.6, 1.6), (1.0, 2.0, -1.7, 1.6), (2.6, 1.6, -1.4, 1.0),
            (3.5, 0.8, -0.9, 0.2)], "#D03028")
    m.loft([(1.0, 1.7, -0.2, 1.62), (2.6, 1.45, -0.3, 1.05), (3.45, 0.75, -0.6, 0.25)], "#90C8F0", caps=False,
           profile=[(1, -0.2), (0.92, 0.4), (0.7, 0.72), (0.38, 0.92), (0, 1), (-0.38, 0.92), (-0.7, 0.72),
                    (-0.92, 0.4), (-1, -0.2)])
    m.loft([(-8.8, 0.25, 0.3, 0.9), (-2.4, 0.5, 0.0, 1.2)], "#D03028")
    m.box((0.3, 2.2, 1.5), (0, 1.6, -9.2), "#F0F0F0")
    m.box((3.0, 0.15, 0.8), (0, 0.7, -8.4), "#F0F0F0")
    m.box((1.2, 0.5, 2.0), (0, 1.75, -0.5), "#3A3A3A")
    m.cylinder(0.2, 0.6, (0, 2.0, 0), "#303030", segments=8)
    for x in (-1.6, 1.6):
        m.cylinder(0.12, 6.0, (x, -2.1, 0), "#303030", axis="z", segments=6)
        for z in (-1.4, 1.4):
            m.box((0.12, 0.9, 0.12), (x * 0.8, -1.65, z), "#303030", rot=(0, 0, 20 if x < 0 else -20))
    m.box((0.05, 0.6, 1.2), (2.01, 0.1, 0.0), "#F0F0F0")
    m.box((0.05, 0.6, 1.2), (-2.01, 0.1, 0.0), "#F0F0F0")
    return m


def rotor(name, length, chord, blades=2, colour="#202020"):
    """Blades in the X-Z plane round the object's origin."""
    m = Model(name)
    m.cylinder(chord * 0.5, chord * 0.3, (0, 0, 0), "#404040", segments=8)
    for k in range(blades):
        rot = (0, 180.0 * k / blades, 0)
        m.box((length, chord * 0.12, chord), (0, 0, 0), colour, rot=rot)
    return m


def plane():
    """A single-engine plane: fuselage and cowling, wings with struts, tail, wheels; the
    propeller is the prefab's own turning object."""
    m = Model("plane")
    m.loft([(-7.5, 0.15, 0.3, 0.9), (-3.0, 0.9, -0.6, 1.0), (3.5, 1.3, -1.2, 1.3), (6.5, 1.3, -1.2, 1.1),
            (8.4, 0.9, -0.8, 0.7), (9.4, 0.5, -0.4, 0.3)], "#F0F0F0")
    m.loft([(3.2, 1.1, 0.6, 1.75), (5.2, 1.0, 0.7, 1.5), (6.2, 0.9, 0.8, 1.2)], "#90C8F0", caps=False)
    m.loft([(-7.0, 0.1, 0.2, 0.6), (2.6, 1.34, -0.2, 0.25)], "#2A6FB0", caps=False)
    m.prism([(-0.9, 1.2), (2.2, 1.2), (2.2, 1.5), (-0.6, 1.5)], -9, 9, "#2A6FB0")
    m.box((0.15, 0.15, 0.15), (0, 0, 0), "#2A6FB0")
    for x in (-4.0, 4.0):
        m.box((0.1, 1.8, 0.1), (x, 0.4, 0.8), "#404040", rot=(0, 0, 25 if x < 0 else -25))
    m.prism([(-7.6, 0.3), (-5.8, 0.3), (-5.8, 0.5), (-7.4, 0.5)], -3, 3, "#2A6FB0")
    m.prism([(-7.8, 0.5), (-5.8, 0.5), (-7.0, 3.2), (-7.9, 3.2)], -0.15, 0.15, "#D03028")
    for x in (-1.4, 1.4):
        m.box((0.1, 1.2, 0.1), (x, -1.6, 3.8), "#404040")
        m.cylinder(0.4, 0.25, (x, -2.2, 3.8), "#151515", axis="x", segments=8)
    m.cylinder(0.3, 0.3, (0, 0, 9.5), "#404040", axis="z", segments=8)
    return m


def getaway_car():
    """A low black saloon: body, cabin with glass, bumpers, lamps; the wheels are the prefab's own
    turning objects."""
    m = Model("getaway_car")
    sq = [(1, -1), (1, 1), (-1, 1), (-1, -1)]
    m.loft([(-2.3, 1.1, 0.35, 1.1), (-1.9, 1.1, 0.35, 1.2), (1.6, 1.1, 0.35, 1.1), (2.3, 1.05, 0.35, 0.9)], "#202020",
           profile=sq)
    m.loft([(-1.5, 0.95, 1.2, 1.25), (-1.1, 0.9, 1.2, 1.85), (0.3, 0.9, 1.2, 1.85), (0.9, 0.95, 1.2, 1.25)],
           "#5A6A80", profile=[(1, -1), (0.9, 1), (-0.9, 1), (-1, -1)])
    m.box((2.3, 0.25, 0.2), (0, 0.45, 2.35), "#808080")
    m.box((2.3, 0.25, 0.2), (0, 0.45, -2.35), "#808080")
    m.box((2.24, 0.08, 4.0), (0, 0.95, 0), "#C03020")
    lamps(m, 2.31, 0.8, 0.75, HEAD, 0.15)
    lamps(m, -2.31, 0.8, 0.75, TAIL, 0.12)
    return m


def figure(name, torso, legs="#303848", hat=None, hat_top=None, mask=None, badge=None, stripes=None):
    """A person's torso and head (the limbs are the prefab's own swinging parts): 0.9 wide, the
    head's top 2.6 up."""
    m = Model(name)
    m.box((0.9, 1.0, 0.5), (0, 1.5, 0), torso)
    m.box((0.95, 0.15, 0.55), (0, 1.05, 0), legs)
    if stripes:
        for k in range(3):
            m.box((0.92, 0.12, 0.52), (0, 1.25 + 0.3 * k, 0), stripes)
    m.box((0.2, 0.15, 0.2), (0, 2.05, 0), "#E8C0A0")
    m.sphere(0.3, (0, 2.3, 0), "#E8C0A0", segments=8, scale=(0.92, 1, 0.92))
    if mask:
        m.box((0.58, 0.14, 0.1), (0, 2.35, 0.26), mask)
    if hat:
        m.cylinder(0.3, 0.18, (0, 2.55, 0), hat, segments=10)
        m.box((0.5, 0.05, 0.28), (0, 2.47, 0.3), hat_top or hat)
    if badge:
        m.box((0.14, 0.16, 0.04), (0.22, 1.75, 0.26), badge, glow=True)
    return m


def forklift():
    """Body with counterweight, seat, overhead guard on four posts, the mast; the forks, wheels and
    beacon are the prefab's own moving objects."""
    m = Model("forklift")
    m.box((2.2, 1.1, 3.0), (0, 0.95, -0.3), "#F0B020")
    m.box((2.2, 0.9, 0.8), (0, 1.15, -1.9), "#404040")
    m.box((1.0, 0.2, 0.9), (0, 1.6, -0.6), "#303030")
    m.box((1.0, 0.8, 0.2), (0, 2.0, -1.05), "#303030")
    for x in (-1.0, 1.0):
        for z in (-1.5, 0.5):
            m.box((0.1, 2.0, 0.1), (x, 2.55, z), "#303030")
    m.box((2.2, 0.1, 2.2), (0, 3.6, -0.5), "#303030")
    for x in (-0.8, 0.8):
        m.box((0.16, 4.2, 0.3), (x, 2.3, 1.3), "#404040")
    m.box((1.8, 0.16, 0.3), (0, 4.3, 1.3), "#404040")
    m.cylinder(0.2, 0.6, (0.6, 2.0, -1.2), "#202020", segments=8)
    lamps(m, 1.21, 1.3, 0.8, HEAD, 0.12)
    return m


def all_models():
    from .scene import TRAIN_LOOKS
    out = [pine("tree"), pine("tree_pine", "#1F5E2A", "#2A6E34"), broadleaf("tree_broad"),
           broadleaf("tree_autumn", "#C0702A", "#D8902A"), broadleaf("tree_dry", "#8A9A40", "#A0A848"),
           rock("rock_a", 1, "#8C877E"), rock("rock_b", 2, "#7E7A72"), rock("rock_c", 3, "#9A8E7A")]
    out += [house(*h) for h in HOUSES]
    out += trains(TRAIN_LOOKS) + [bogie(), car_carrier_load("loaded_car_red", "#C03030"),
                                  car_carrier_load("loaded_car_blue", "#3060C0"),
                                  car_carrier_load("loaded_car_green", "#30A050")]
    out += [station(), signal(), board_post("board_post", True), board_post("board_post_square", False), barrier_post(), barrier_arm(), crossing_sign()]
    out += [helicopter(), rotor("helicopter_rotor", 14, 0.7), rotor("helicopter_tail_rotor", 3, 0.4),
            plane(), rotor("propeller", 4, 0.3), getaway_car(), forklift()]
    out += [figure("police", "#1E3A8A", hat="#101A40", hat_top="#101010", badge="#FFD040"),
            figure("thief", "#202020", legs="#202020", mask="#101010", stripes="#E0E0E0", hat="#303030")]
    return out


def write_models():
    for m in all_models():
        m.write()
