"""A small glTF 2.0 binary (.glb) writer and the solids models are built from.

Models are laid out in the game's axes (X right, Y up, Z forward, lengths in metres); the file is
right-handed as glTF asks, so X is mirrored and every winding turned on the way out. Each part has
its own flat-shaded faces. Painted parts share one primitive coloured per vertex; each lamp colour
gets a glowing primitive of its own (emissive material), so a model costs one or two draws."""
import json
import math
import struct

from .format import output_path


def hex_color(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _rotate(p, rot):
    """Euler degrees applied Z, then X, then Y, as the engine does."""
    if not rot:
        return p
    x, y, z = p
    rz, rx, ry = (math.radians(rot[2]), math.radians(rot[0]), math.radians(rot[1]))
    x, y = x * math.cos(rz) - y * math.sin(rz), x * math.sin(rz) + y * math.cos(rz)
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return (x, y, z)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _unit(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


class Model:
    def __init__(self, name):
        self.name = name
        self.groups = {}  # None: painted; a colour: that lamp's glow

    def _group(self, glow):
        return self.groups.setdefault(glow, {"pos": [], "nrm": [], "col": [], "idx": []})

    def face(self, pts, color, glow=False, inside=None):
        """A flat convex polygon in the game's axes, wound so that Cross(b - a, c - a) points out of
        the solid (the engine's rule); given a point inside the solid, the winding is found from it."""
        g = self._group(color if glow else None)
        n = _unit(_cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0])))
        if inside is not None and sum(n[i] * (pts[0][i] - inside[i]) for i in range(3)) < 0:
            pts = list(reversed(pts))
            n = (-n[0], -n[1], -n[2])
        base = len(g["pos"])
        rgb = hex_color(color)
        for p in pts:
            g["pos"].append(p)
            g["nrm"].append(n)
            g["col"].append(rgb)
        for i in range(1, len(pts) - 1):
            g["idx"] += [base, base + i, base + i + 1]

    def _place(self, local, at, rot):
        p = _rotate(local, rot)
        return (p[0] + at[0], p[1] + at[1], p[2] + at[2])

    def box(self, size, at, color, rot=None, glow=False, taper=None):
        """A box of `size` centred at `at`; `taper` (top width, top depth) narrows its top face."""
        sx, sy, sz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = (taper[0] / 2, taper[1] / 2) if taper else (sx, sz)
        c = [(-sx, -sy, -sz), (sx, -sy, -sz), (sx, -sy, sz), (-sx, -sy, sz),
             (-tx, sy, -tz), (tx, sy, -tz), (tx, sy, tz), (-tx, sy, tz)]
        c = [self._place(p, at, rot) for p in c]
        for f in ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (3, 2, 6, 7), (0, 3, 7, 4), (1, 5, 6, 2)):
            self.face([c[i] for i in f], color, glow, at)

    def prism(self, profile, x0, x1, color, at=(0, 0, 0), rot=None, glow=False):
        """A convex profile in the Y-Z plane ((z, y) points in order round it) extruded from x0 to x1: cab noses, roofs, wedges."""
        left = [self._place((x0, y, z), at, rot) for z, y in profile]
        right = [self._place((x1, y, z), at, rot) for z, y in profile]
        n = len(profile)
        mid = tuple(sum(p[i] for p in left + right) / (2 * n) for i in range(3))
        self.face(right, color, glow, mid)
        self.face(left, color, glow, mid)
        for i in range(n):
            j = (i + 1) % n
            self.face([left[i], left[j], right[j], right[i]], color, glow, mid)

    def loft(self, sections, color, profile=None, glow=False, caps=True):
        """A hull through cross-sections along Z: each (z, half width, bottom y, top y[, x]) shapes
        the profile (unit points round the section, an octagon unless given). Noses, fuselages,
        car bodies."""
        prof = profile or [(math.cos(math.pi * (k + 0.5) / 4), math.sin(math.pi * (k + 0.5) / 4)) for k in range(8)]
        rings = []
        for sec in sections:
            z, hw, y0, y1 = sec[:4]
            x = sec[4] if len(sec) > 4 else 0.0
            cy, hh = (y0 + y1) / 2, (y1 - y0) / 2
            rings.append([(x + hw * px, cy + hh * py, z) for px, py in prof])
        n = len(prof)
        for a, b in zip(rings, rings[1:]):
            mid = tuple(sum(p[i] for p in a + b) / (2 * n) for i in range(3))
            for k in range(n):
                j = (k + 1) % n
                quad = [a[k], a[j], b[j], b[k]]
                # Where a section shrinks to a point, the quad is a triangle.
                pts = [p for i, p in enumerate(quad) if p != quad[i - 1]]
                if len(pts) >= 3:
                    self.face(pts, color, glow, mid)
        if caps:
            for ring, other in ((rings[0], rings[1]), (rings[-1], rings[-2])):
                if len(set(ring)) > 2:
                    inside = tuple(sum(p[i] for p in ring + other) / (2 * n) for i in range(3))
                    self.face(ring, color, glow, inside)

    def cylinder(self, radius, height, at, color, axis="y", segments=12, glow=False, top_radius=None):
        """Along Y (or "x" / "z"), centred at `at`; a cone when top_radius is 0."""
        top = radius if top_radius is None else top_radius
        rot = {"y": None, "x": (0, 0, -90), "z": (90, 0, 0)}[axis]
        h = height / 2
        ring = [(math.cos(2 * math.pi * k / segments), math.sin(2 * math.pi * k / segments)) for k in range(segments)]
        lo = [self._place((radius * c, -h, radius * s), at, rot) for c, s in ring]
        hi = [self._place((top * c, h, top * s), at, rot) for c, s in ring]
        self.face(lo, color, glow, at)
        if top > 0:
            self.face(hi, color, glow, at)
        for k in range(segments):
            j = (k + 1) % segments
            if top > 0:
                self.face([lo[k], hi[k], hi[j], lo[j]], color, glow, at)
            else:
                self.face([lo[k], hi[k], lo[j]], color, glow, at)

    def sphere(self, radius, at, color, segments=8, glow=False, scale=(1, 1, 1)):
        rings = max(3, segments // 2)
        def pt(i, k):
            th, ph = math.pi * i / rings, 2 * math.pi * k / segments
            return (at[0] + radius * scale[0] * math.sin(th) * math.cos(ph), at[1] + radius * scale[1] * math.cos(th),
                    at[2] + radius * scale[2] * math.sin(th) * math.sin(ph))
        for i in range(rings):
            for k in range(segments):
                a, b, c, d = pt(i, k), pt(i + 1, k), pt(i + 1, k + 1), pt(i, k + 1)
                self.face([a, b, c] if i == 0 else ([a, b, d] if i == rings - 1 else [a, b, c, d]), color, glow, at)

    def wheel(self, at, radius=0.45, width=0.14, color="#1C1C1C", hub="#9A9A9A"):
        """A wheel turning about X, with a bright hub on its outer face."""
        self.cylinder(radius, width, at, color, axis="x", segments=10)
        side = 1 if at[0] >= 0 else -1
        self.cylinder(radius * 0.35, 0.04, (at[0] + side * (width / 2 + 0.02), at[1], at[2]), hub, axis="x",
                      segments=6)

    def write(self):
        write_glb("models/%s.glb" % self.name, self)


def _pad(b, fill):
    return b + fill * ((4 - len(b) % 4) % 4)


def write_glb(rel, model):
    bin_ = bytearray()
    views, accessors, prims, materials = [], [], [], []

    def add(data, target=None):
        while len(bin_) % 4:
            bin_.append(0)
        v = {"buffer": 0, "byteOffset": len(bin_), "byteLength": len(data)}
        if target:
            v["target"] = target
        bin_.extend(data)
        views.append(v)
        return len(views) - 1

    order = sorted(model.groups, key=lambda k: "" if k is None else k)
    for key in order:
        g = model.groups[key]
        # Into the file's axes: X mirrored, windings turned.
        pos = [(round(-x, 4), round(y, 4), round(z, 4)) for x, y, z in g["pos"]]
        nrm = [(round(-x, 4), round(y, 4), round(z, 4)) for x, y, z in g["nrm"]]
        idx = []
        for t in range(0, len(g["idx"]), 3):
            a, b, c = g["idx"][t:t + 3]
            idx += [a, c, b]
        attrs = {}
        pv = add(b"".join(struct.pack("<3f", *p) for p in pos), 34962)
        lo = [min(p[i] for p in pos) for i in range(3)]
        hi = [max(p[i] for p in pos) for i in range(3)]
        accessors.append({"bufferView": pv, "componentType": 5126, "count": len(pos), "type": "VEC3",
                          "min": lo, "max": hi})
        attrs["POSITION"] = len(accessors) - 1
        nv = add(b"".join(struct.pack("<3f", *n) for n in nrm), 34962)
        accessors.append({"bufferView": nv, "componentType": 5126, "count": len(nrm), "type": "VEC3"})
        attrs["NORMAL"] = len(accessors) - 1
        if key is None:
            cv = add(b"".join(struct.pack("<4B", *(int(round(c * 255)) for c in col), 255) for col in g["col"]),
                     34962)
            accessors.append({"bufferView": cv, "componentType": 5121, "normalized": True, "count": len(pos),
                              "type": "VEC4"})
            attrs["COLOR_0"] = len(accessors) - 1
            materials.append({"name": "paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1],
                                                                        "metallicFactor": 0, "roughnessFactor": 0.8}})
        else:
            rgb = [round(c, 4) for c in hex_color(key)]
            materials.append({"name": "lamp " + key, "emissiveFactor": rgb,
                              "pbrMetallicRoughness": {"baseColorFactor": rgb + [1], "metallicFactor": 0,
                                                       "roughnessFactor": 0.5}})
        big = len(pos) > 65535
        iv = add(b"".join(struct.pack("<I" if big else "<H", i) for i in idx), 34963)
        accessors.append({"bufferView": iv, "componentType": 5125 if big else 5123, "count": len(idx),
                          "type": "SCALAR"})
        prims.append({"attributes": attrs, "indices": len(accessors) - 1, "material": len(materials) - 1})

    doc = {"asset": {"version": "2.0", "generator": "scripts/make_gameplay_assets.py"},
           "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": model.name, "mesh": 0}],
           "meshes": [{"name": model.name, "primitives": prims}], "materials": materials,
           "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(bin_)}]}
    js = _pad(json.dumps(doc, separators=(",", ":"), sort_keys=True).encode(), b" ")
    bn = _pad(bytes(bin_), b"\0")
    out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(js) + 8 + len(bn))
    out += struct.pack("<I4s", len(js), b"JSON") + js + struct.pack("<I4s", len(bn), b"BIN\0") + bn
    with open(output_path(rel), "wb") as f:
        f.write(out)
