"""The cab's pictures: plain shapes drawn per pixel, written as PNG under sprites/."""
import math

from .format import write_png


def inside_polygon(x, y, poly):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def star(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
             cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]


def write_sprites():
    clear = (0, 0, 0, 0)
    arrow = [(0.12, 0.5), (0.5, 0.14), (0.5, 0.34), (0.88, 0.34), (0.88, 0.66), (0.5, 0.66), (0.5, 0.86)]
    for side, flip in (("left", False), ("right", True)):
        poly = [((1 - x) if flip else x, y) for x, y in arrow]
        for state, fill, ring in (("off", (200, 200, 200, 150), (90, 90, 90, 200)),
                                  ("on", (255, 220, 40, 255), (255, 255, 255, 255))):
            def px(x, y, poly=poly, fill=fill, ring=ring):
                d = math.hypot(x - 0.5, y - 0.5)
                if inside_polygon(x, y, poly):
                    return fill
                if d < 0.48:
                    return ring if d > 0.43 else (30, 30, 30, 110)
                return clear
            write_png("sprites/arrow_%s_%s.png" % (side, state), 96, 96, px)

    def hand(x, y):
        if math.hypot(x - 0.5, y - 0.66) < 0.24:
            return (255, 214, 170, 255)
        if 0.42 < x < 0.58 and 0.08 < y < 0.62:
            return (255, 214, 170, 255) if math.hypot(x - 0.5, y - 0.1) < 0.08 or y > 0.1 else clear
        return clear
    write_png("sprites/hand.png", 64, 64, hand)

    def coin(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d < 0.3:
            return (255, 200, 0, 255)
        if d < 0.46:
            return (255, 230, 90, 255)
        return clear
    write_png("sprites/coin.png", 48, 48, coin)

    stars = [star(0.2, 0.55, 0.16, 0.07), star(0.5, 0.45, 0.22, 0.09), star(0.8, 0.55, 0.16, 0.07)]

    def three_stars(x, y):
        yy = y * 0.45 + 0.275  # the picture is wider than high
        return (255, 210, 40, 255) if any(inside_polygon(x, yy, s_) for s_ in stars) else clear
    write_png("sprites/stars.png", 180, 80, three_stars)

    def sticker(x, y):
        dx, dy = max(abs(x - 0.5) - 0.42, 0), max(abs(y - 0.5) - 0.32, 0)
        d = math.hypot(dx, dy)
        if d < 0.04:
            return (255, 215, 0, 255)
        if d < 0.07:
            return (120, 60, 0, 255)
        return clear
    write_png("sprites/level_complete_sticker.png", 160, 40, sticker)
