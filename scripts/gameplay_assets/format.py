"""The shape of the files: scene-file building blocks (components, objects, shapes, triggers), the
JSON layout that keeps the files readable, the PNG encoder, and where the files go."""
import json
import os
import struct
import zlib

_root = [os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))]


def set_output(directory):
    """Writes go under `directory` from now on (the asset check regenerates into a copy)."""
    _root[0] = os.path.abspath(directory)


def output_path(rel):
    path = os.path.join(_root[0], rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, tag=None, active=None, **extra):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def shape(shape_="Box", size=(1, 1, 1), color="#FFFFFF", center=None, **more):
    f = {"shape": shape_, "size": list(size), "color": color}
    if center is not None:
        f["center"] = list(center)
    f.update(more)
    return comp("ShapeRenderer", **f)


def part(name, shape_, size, color, pos=(0, 0, 0), rot=None, active=None, **more):
    return obj(name, [shape(shape_, size, color, **more)], pos=list(pos), rot=rot, active=active)


def trigger(size, center=None):
    f = {"isTrigger": True, "size": list(size)}
    if center is not None:
        f["center"] = list(center)
    return comp("BoxCollider", **f)


def write(rel, data):
    with open(output_path(rel), "w") as f:
        f.write(dumps(data))
        f.write("\n")


def dumps(v, indent=0):
    """JSON with short arrays and small objects on one line, so the files read like hand-written ones."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= 110:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dumps(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return flat


def r(x):
    return round(x, 2)


def write_png(rel, width, height, pixel, samples=4):
    """pixel(x, y) -> (r, g, b, a) in 0..255, sampled samples x samples per pixel (4: smooth edges;
    1 for textures, whose patterns are smooth already)."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = pixel((x + (sx + 0.5) / samples) / width, (y + (sy + 0.5) / samples) / height)
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            a = acc[3] / (samples * samples)
            rgb = [int(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            row += bytes(rgb + [int(a)])
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(output_path(rel), "wb") as f:
        f.write(png)
