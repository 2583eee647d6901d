"""The scenery's textures, textures/NAME.png: ground, rock, track bed, walls, trees, water and the
loading-bay marking, in three level sets (summer green, autumn, dry south), drawn from tiling value
noise so every texture repeats without a seam."""
import math
import random

from .format import write_png

SIZE = 64


def _noise(seed, cells):
    """Tiling value noise on a cells x cells lattice, smoothly interpolated; values in 0..1."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(math.floor(x)) % cells, int(math.floor(y)) % cells
        fx, fy = x - math.floor(x), y - math.floor(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * fx
        b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * fx
        return a + (b - a) * fy
    return at


def _mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def _hex(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def _speckled(name, seed, dark, light, coarse=4, fine=16, contrast=1.0):
    n1, n2 = _noise(seed, coarse), _noise(seed + 1, fine)
    lo, hi = _hex(dark), _hex(light)

    def px(u, v):
        t = 0.6 * n1(u, v) + 0.4 * n2(u, v)
        t = min(1.0, max(0.0, 0.5 + (t - 0.5) * 1.8 * contrast))
        return _mix(lo, hi, t) + (255,)
    write_png("textures/%s.png" % name, SIZE, SIZE, px, samples=1)


def _bricks(name, seed, mortar, brick):
    n = _noise(seed, 8)
    m, b = _hex(mortar), _hex(brick)

    def px(u, v):
        row = int(v * 8)
        x = (u * 4 + (0.5 if row % 2 else 0)) % 1.0
        y = (v * 8) % 1.0
        edge = x < 0.06 or y < 0.12
        shade = 0.8 + 0.4 * n(u, v)
        c = m if edge else tuple(min(255, int(k * shade)) for k in b)
        return c + (255,)
    write_png("textures/%s.png" % name, SIZE, SIZE, px, samples=1)


def _ballast(name, seed, stone, sleeper):
    n = _noise(seed, 16)
    s, w = _hex(stone), _hex(sleeper)

    def px(u, v):
        if (v * 4) % 1.0 < 0.35 and 0.1 < u < 0.9:
            return w + (255,)
        return _mix(s, (250, 250, 245), n(u, v) * 0.5) + (255,)
    write_png("textures/%s.png" % name, SIZE, SIZE, px, samples=1)


def _stripes(name, ground, line):
    g, l = _hex(ground), _hex(line)

    def px(u, v):
        return (l if (u + v) % 0.25 < 0.1 else g) + (255,)
    write_png("textures/%s.png" % name, SIZE, SIZE, px, samples=1)


def _water(name, seed, deep, light):
    n1, n2 = _noise(seed, 4), _noise(seed + 5, 8)
    d, l = _hex(deep), _hex(light)

    def px(u, v):
        wave = 0.5 + 0.5 * math.sin((v * 6 + n1(u, v) * 2.5) * 2 * math.pi)
        t = 0.55 * wave ** 6 + 0.45 * n2(u, v) * 0.6
        return _mix(d, l, min(1.0, t)) + (255,)
    write_png("textures/%s.png" % name, SIZE, SIZE, px, samples=1)


# Per level set: ground, rock, track bed, under the bed, bay marking, tree, two walls.
SETS = [
    dict(grass=("#3E7A2E", "#6FA848"), rock=("#6E6A64", "#B0AAA0"), path=("#7A7468", "#3E2C1E"),
         under=("#5A4A38", "#8A7656"), parking=("#505458", "#F0D040"), tree=("#1F5A24", "#4C9A3A"),
         wall2=("#C8C0B0", "#9A4A36"), wall3=("#B8B8B8", "#707880")),
    dict(grass=("#7A6A2A", "#C09A40"), rock=("#5A5048", "#A08C78"), path=("#4A3C32", "#2A2018"),
         under=("#3A2A1E", "#5A4430"), parking=("#484848", "#FF8A30"), tree=("#8A3A14", "#E08A2A"),
         wall2=("#D0C8B8", "#7A3A2A"), wall3=("#A8A098", "#605850")),
    dict(grass=("#A89A5A", "#D8C888"), rock=("#8A6A4A", "#D0A878"), path=("#B0A488", "#7A5A38"),
         under=("#A08A60", "#D0B888"), parking=("#5A5A5A", "#FFFFFF"), tree=("#6A6E48", "#BAB894"),
         wall2=("#E0D0A8", "#B07A48"), wall3=("#D8C8A0", "#A08860")),
]


def texture_names(m):
    return {k: "%s%d" % (k, m) for k in ("grass", "rock", "path", "under", "parking", "tree", "wall2", "wall3")}


def write_textures():
    for m, s in enumerate(SETS):
        names = texture_names(m)
        _speckled(names["grass"], 10 + m, *s["grass"])
        _speckled(names["rock"], 20 + m, *s["rock"], coarse=6, fine=24, contrast=1.3)
        _ballast(names["path"], 30 + m, *s["path"])
        _speckled(names["under"], 40 + m, *s["under"], coarse=8, fine=32)
        _stripes(names["parking"], *s["parking"])
        _speckled(names["tree"], 50 + m, *s["tree"], coarse=8, fine=32, contrast=1.4)
        _bricks(names["wall2"], 60 + m, *s["wall2"])
        _bricks(names["wall3"], 70 + m, *s["wall3"])
    # The terrain's texture sets (ChangeEnviroment picks one per run): low ground, slopes, tops. An
    # alpine meadow under grey crags, a brown moor over peat and dark rock, dry grass under snow.
    for k, (low, mid, top) in enumerate([(("#3A6A28", "#6A9A40"), ("#6A5A3A", "#9A8A60"), ("#8A8A88", "#D8D8D4")),
                                         (("#5C4A3E", "#8E725E"), ("#4A3A2A", "#7A6040"), ("#3A3A40", "#6C6C74")),
                                         (("#8A8A48", "#C8B870"), ("#9A7048", "#D0A070"), ("#E8E8F0", "#FFFFFF"))]):
        _speckled("terrain%d_low" % k, 80 + k, *low, coarse=4, fine=16)
        _speckled("terrain%d_mid" % k, 90 + k, *mid, coarse=4, fine=16, contrast=1.2)
        _speckled("terrain%d_top" % k, 100 + k, *top, coarse=4, fine=16)
    _water("water", 7, "#1E5A8A", "#A8D8F0")
    _speckled("sand", 8, "#C8B07A", "#E8D8A8")
    # The dry south's parched grass (its Atmosphere lays it as the ground).
    _speckled("grass_dry", 9, "#8A7432", "#C4A258")
