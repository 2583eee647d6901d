"""The desktop icon, icons/junction-express.png (128 x 128): a locomotive's front on a rounded
blue tile, its lamp lit, two rails meeting at a junction under it. Installed with the game."""
import math

from .format import write_png

SIZE = 128


def rounded_box(x, y, x0, y0, x1, y1, radius):
    dx = max(x0 + radius - x, 0, x - (x1 - radius))
    dy = max(y0 + radius - y, 0, y - (y1 - radius))
    return x0 <= x <= x1 and y0 <= y <= y1 and math.hypot(dx, dy) <= radius


def write_icon():
    def px(x, y):
        if not rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.16):
            return (0, 0, 0, 0)
        # Rails: two lines that part towards the bottom, the junction.
        for k in (-1, 1):
            for spread in (0.0, 0.12):
                rail = 0.5 + k * (0.2 + spread * (y - 0.78) / 0.2)
                if y > 0.78 and abs(x - rail) < 0.018:
                    return (200, 200, 210, 255)
        if 0.8 < y < 0.98 and any(abs(y - s) < 0.012 for s in (0.84, 0.9, 0.96)) and 0.22 < x < 0.78:
            return (120, 80, 50, 255)
        # The locomotive's front: cab roof, body, windows, lamp and buffers.
        if rounded_box(x, y, 0.24, 0.16, 0.76, 0.78, 0.08):
            if rounded_box(x, y, 0.31, 0.24, 0.69, 0.44, 0.03):
                return (170, 220, 250, 255) if x + y < 0.95 else (120, 180, 220, 255)
            if math.hypot(x - 0.5, y - 0.58) < 0.065:
                return (255, 236, 120, 255)
            if 0.66 < y < 0.72:
                return (40, 40, 48, 255)
            return (220, 40, 40, 255) if y > 0.48 else (240, 70, 60, 255)
        for bx in (0.3, 0.7):
            if math.hypot(x - bx, y - 0.79) < 0.04:
                return (60, 60, 70, 255)
        shade = int(40 * y)
        return (30 + shade // 2, 80 + shade, 160 + shade, 255)
    write_png("icons/junction-express.png", SIZE, SIZE, px, samples=2)
