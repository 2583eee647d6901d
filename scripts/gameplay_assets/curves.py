"""Tracks as engine/spline builds them: the same centripetal Catmull-Rom, so distances measured
here (a control point's, a zone's) are the distances the game measures. Arc length is a sum of
400 chords per segment, which agrees with the engine's integral well inside the 0.01 the files
round to (tests/scripts/AssetGeneratorTest.cpp holds the two to that)."""
import math

from .format import r


class Curve:
    def __init__(self, points):
        self.p = [tuple(float(c) for c in q) for q in points]
        self.seg = []
        n = len(self.p)

        def at(i):
            if i < 0:
                return tuple(2 * a - b for a, b in zip(self.p[0], self.p[1]))
            if i >= n:
                return tuple(2 * a - b for a, b in zip(self.p[-1], self.p[-2]))
            return self.p[i]

        def sub(a, b):
            return tuple(x - y for x, y in zip(a, b))

        def mul(a, s):
            return tuple(x * s for x in a)

        def add(*vs):
            return tuple(sum(c) for c in zip(*vs))

        def knot(a, b):
            return max(math.sqrt(math.dist(a, b)), 1e-4)

        self.cum = [0.0]
        for s in range(n - 1):
            p0, p1, p2, p3 = at(s - 1), at(s), at(s + 1), at(s + 2)
            t01, t12, t23 = knot(p0, p1), knot(p1, p2), knot(p2, p3)
            m1 = mul(add(mul(sub(p1, p0), 1 / t01), mul(sub(p2, p0), -1 / (t01 + t12)), mul(sub(p2, p1), 1 / t12)), t12)
            m2 = mul(add(mul(sub(p2, p1), 1 / t12), mul(sub(p3, p1), -1 / (t12 + t23)), mul(sub(p3, p2), 1 / t23)), t12)
            a = add(mul(p1, 2), mul(p2, -2), m1, m2)
            b = add(mul(p1, -3), mul(p2, 3), mul(m1, -2), mul(m2, -1))
            c, d = m1, p1
            samples = [(0.0, d)]
            length = 0.0
            prev = d
            steps = 400
            for k in range(1, steps + 1):
                u = k / steps
                q = tuple(((a[i] * u + b[i]) * u + c[i]) * u + d[i] for i in range(3))
                length += math.dist(prev, q)
                samples.append((length, q))
                prev = q
            self.seg.append(samples)
            self.cum.append(self.cum[-1] + length)

    @property
    def length(self):
        return self.cum[-1]

    def point_distance(self, i):
        return self.cum[i]

    def beside(self, d, side):
        """The point `side` units to the right of the line at distance d (clamped to the line)."""
        d = min(max(d, 0.5), self.length - 0.5)
        a, b = self.position(d - 0.5), self.position(d + 0.5)
        ox, oz = side_offset(a, b, side)
        p = self.position(d)
        return (p[0] + ox, p[1], p[2] + oz)

    def position(self, d):
        d = min(max(d, 0.0), self.length)
        for s, samples in enumerate(self.seg):
            if d <= self.cum[s + 1] or s == len(self.seg) - 1:
                local = d - self.cum[s]
                for (l0, q0), (l1, q1) in zip(samples, samples[1:]):
                    if local <= l1:
                        f = 0 if l1 == l0 else (local - l0) / (l1 - l0)
                        return tuple(a + (b - a) * f for a, b in zip(q0, q1))
                return samples[-1][1]
        return self.p[-1]


def heading_points(start, heading, steps):
    """Points from start, each step (length, turn in degrees applied before the step)."""
    pts = [list(start)]
    h = heading
    x, z = start[0], start[2]
    for length, turn in steps:
        h += turn
        x += math.sin(math.radians(h)) * length
        z += math.cos(math.radians(h)) * length
        pts.append([r(x), 0, r(z)])
    return pts, h


def side_offset(p, q, amount):
    """A point beside the line p -> q, `amount` to the right (negative: left)."""
    dx, dz = q[0] - p[0], q[2] - p[2]
    n = math.hypot(dx, dz)
    rx, rz = dz / n, -dx / n
    return rx * amount, rz * amount
