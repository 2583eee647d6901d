"""What makes each level of 5 to 19 a place of its own: its trees, what it adds to the common
scenery (a forest, a bigger town, a hillside of rocks, sheds in the yard) and its time of day
(an Atmosphere on the level: dusk, night, mist, an overcast sky) and weather where it fits
(falling leaves, drizzle). Levels 1 to 4 and 20 keep the
clear day of the scene. At night the trains' headlights and the signals' lamps light what is
near them."""
import random

from .format import comp, obj, r

PINES = ("tree_pine", "tree", "tree_pine")
MIXED = ("tree", "tree_pine", "tree_broad")
AUTUMN = ("tree_autumn", "tree_broad", "tree_autumn")
DRY = ("tree_dry", "tree_broad", "tree_dry")

# Sky top, sky at the horizon (and fog), fog start and end, sun direction, sun, ambient, and the
# ground's material when the place lays its own.
DAY = None
DUSK = ("#3A3A78", "#F0906A", 70, 420, (-0.8, -0.25, 0.5), 0.55, 0.32)
# A faint moon: the ground lies dark, the trains' lamps and the signals light what is near them.
NIGHT = ("#060A1C", "#1C2440", 40, 260, (-0.3, -0.9, 0.3), 0.015, 0.1)
MIST = ("#A8B0B8", "#C8CCD0", 10, 170, (-0.4, -0.8, 0.45), 0.45, 0.5)
OVERCAST = ("#8090A0", "#C0C8D0", 60, 380, (-0.4, -0.8, 0.45), 0.45, 0.45)
MORNING = ("#6A9AD8", "#F8E0C0", 50, 300, (0.7, -0.35, 0.6), 0.7, 0.42)
# A hot, hazy day over parched grass.
DRY_DAY = ("#5A88C0", "#E8D8B0", 90, 520, (-0.3, -0.85, 0.4), 0.85, 0.42, "ground_dry")
# The skies of the looks, as scene materials: a terrain level's ChangeEnviroment draws its level's.
LOOKS = {"dusk": DUSK, "night": NIGHT, "mist": MIST, "overcast": OVERCAST, "morning": MORNING, "dry": DRY_DAY}

# Level: (what it is, trees, extra dressing, time of day).
PLACES = {
    5: ("hills at dusk", MIXED, "rocks", DUSK),
    6: ("pine forest", PINES, "forest", DAY),
    7: ("the coast", MIXED, "town", DAY),
    8: ("a misty valley", PINES, "rocks", MIST),
    9: ("the river's bridges", MIXED, "forest", MORNING),
    10: ("hills by night", PINES, "rocks", NIGHT),
    11: ("autumn woods", AUTUMN, "forest", OVERCAST),
    12: ("the market town", MIXED, "town", DAY),
    13: ("the chase at dusk", MIXED, "town", DUSK),
    14: ("forest by night", PINES, "forest", NIGHT),
    15: ("a misty morning", AUTUMN, "rocks", MIST),
    16: ("the dry south", DRY, "rocks", DRY_DAY),
    17: ("the loading yard", DRY, "yard", OVERCAST),
    18: ("the coast at dusk", AUTUMN, "town", DUSK),
    19: ("the town by night", MIXED, "town", NIGHT),
}


# Weather over the line: leaves falling in the autumn levels, drizzle over the overcast yard.
WEATHER = {
    11: dict(startColor=[0.85, 0.45, 0.15, 0.9], endColor=[0.7, 0.35, 0.1, 0], startSize=0.35, endSize=0.35,
             gravity=[0.4, -1.2, 0], startLifetime=6, rateOverTime=5),
    15: dict(startColor=[0.8, 0.55, 0.2, 0.9], endColor=[0.6, 0.4, 0.15, 0], startSize=0.3, endSize=0.3,
             gravity=[0.3, -1.0, 0], startLifetime=6, rateOverTime=4),
    17: dict(startColor=[0.75, 0.8, 0.9, 0.75], endColor=[0.75, 0.8, 0.9, 0.4], startSize=0.22, endSize=0.22,
             gravity=[0, -25, 0], startLifetime=0.9, rateOverTime=60),
}


def weather(lb, n):
    """Emitters high over the line every 80 units, each scattering over a wide circle."""
    if n not in WEATHER:
        return
    main = lb.curves["main"]
    emitters = []
    d, k = 40.0, 0
    while d < main.length:
        p = main.position(d)
        emitters.append(obj("sky%d" % k, [comp("ParticleSystem", startSpeed=0.3, spreadAngle=180, shapeRadius=30,
                                               maxParticles=40, **WEATHER[n])], pos=[r(p[0]), 14, r(p[2])]))
        d += 80
        k += 1
    lb.objects.append(obj("Weather", children=emitters))


def trees_of(n):
    return PLACES[n][1] if n in PLACES else MIXED


def sky_materials():
    return {"sky_" + name: {"isSky": True, "skyTopColor": look[0], "skyHorizonColor": look[1]}
            for name, look in LOOKS.items()}


def sky_of(n):
    """The sky material of the level's own time of day, or None for the scene's clear day."""
    look = PLACES[n][3] if n in PLACES else None
    return next(("sky_" + name for name, l in LOOKS.items() if l == look), None) if look else None


def atmosphere(look):
    top, horizon, start, end, sun, light, ambient = look[:7]
    ground = {"groundMaterial": look[7]} if len(look) > 7 else {}
    return obj("Atmosphere", [comp("Atmosphere", skyTopColor=top, skyBottomColor=horizon, fogColor=horizon,
                                   fogStartDistance=start, fogEndDistance=end, sunDirection=list(sun),
                                   sunIntensity=light, ambientIntensity=ambient, **ground)])


def dress(lb, n, clear, out, helpers):
    """Adds the level's own dressing to `out` (the Scenery's children) and its time of day to the
    level. A random stream of its own, so the common scenery keeps its layout."""
    if n not in PLACES:
        return
    _, trees, extra, look = PLACES[n]
    free_spot, tree, house, model = helpers
    rng = random.Random("place%d" % n)
    main = lb.curves["main"]
    length = main.length
    if extra == "forest":
        # Stands of trees close along both sides.
        d, k = 40.0, 0
        while d < length - 40:
            for _ in range(6):
                p = free_spot(clear, rng, main, d, 14, 70, 13)
                if p:
                    out.append(tree("wood%d" % k, p, rng, rng.uniform(0.9, 1.5), trees))
                    k += 1
            d += rng.uniform(35, 60)
    elif extra == "town":
        # Streets of houses along the first half of the line, facing it.
        d, k = 80.0, 0
        while d < length * 0.5:
            p = free_spot(clear, rng, main, d, 20, 40, 17)
            if p:
                out.append(house("street%d" % k, p, rng.uniform(0, 360), rng))
                k += 1
            d += rng.uniform(25, 45)
    elif extra == "rocks":
        d, k = 50.0, 0
        while d < length - 40:
            for _ in range(3):
                p = free_spot(clear, rng, main, d, 15, 80, 14)
                if p:
                    s = rng.uniform(2, 7)
                    o = obj("crag%d" % k, [model(rng.choice(("rock_a", "rock_b", "rock_c")))],
                            pos=[r(p[0]), 0, r(p[2])], rot=[0, r(rng.uniform(0, 360)), 0])
                    o["transform"]["scale"] = [r(s), r(s * rng.uniform(0.6, 1.2)), r(s * rng.uniform(0.8, 1.3))]
                    out.append(o)
                    k += 1
            d += rng.uniform(40, 70)
    elif extra == "yard":
        # Sheds along the line.
        for k in range(6):
            p = free_spot(clear, rng, main, 150 + k * 90, 22, 35, 18)
            if p:
                out.append(house("shed%d" % k, p, rng.uniform(0, 360), rng, 12, 9))
    if look:
        lb.objects.append(atmosphere(look))
    weather(lb, n)
