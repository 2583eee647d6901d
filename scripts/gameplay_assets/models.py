"""The models under models/ (glTF binaries): trains, wagons, buildings, track-side devices,
vehicles, people and scenery. Each is one function filling a gltf.Model in the game's axes, the
object's origin on the ground (on the rails for rolling stock) with its front towards +Z."""
from .gltf import Model


def tree():
    m = Model("tree")
    m.cylinder(0.3, 3.0, (0, 1.5, 0), "#6B4226", segments=7)
    m.cylinder(2.0, 3.6, (0, 4.3, 0), "#2E7D32", segments=9, top_radius=0.9)
    m.cylinder(1.5, 2.6, (0, 6.6, 0), "#388E3C", segments=9, top_radius=0)
    return m


def all_models():
    return [tree()]


def write_models():
    for m in all_models():
        m.write()
