# Shapes as signed distances (negative inside) in design units, y down, and the ways to combine,
# move and turn them; pictures are composited with the Canvas of tools/gen_prop_art.py.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from gen_element_art import hexc, mix, clamp, sd_roundrect, sd_circle, sd_capsule, sd_arc  # noqa: E402,F401
from gen_prop_art import Canvas, outlined, gloss, vgrad, sd_ellipse, rot, sparkle  # noqa: E402,F401

INK = "#2a2440"  # the outline colour of the cast


def C(s, a=1.0):
    """A colour from "#rrggbb" (or a colour tuple, passed through)."""
    return hexc(s, a) if isinstance(s, str) else s


def ellipse(cx, cy, rx, ry):
    return lambda x, y: sd_ellipse(x, y, cx, cy, rx, ry)


def circle(cx, cy, r):
    return lambda x, y: sd_circle(x, y, cx, cy, r)


def rrect(cx, cy, hw, hh, r):
    return lambda x, y: sd_roundrect(x, y, cx, cy, hw, hh, min(r, hw, hh))


def capsule(ax, ay, bx, by, r):
    return lambda x, y: sd_capsule(x, y, ax, ay, bx, by, r)


def cone(ax, ay, bx, by, ra, rb):
    """A capsule tapering from radius `ra` at a to `rb` at b."""
    def f(px, py):
        vx, vy = bx - ax, by - ay
        h = vx * vx + vy * vy
        if h <= 1e-9:
            return math.hypot(px - ax, py - ay) - max(ra, rb)
        px, py = px - ax, py - ay
        qx = abs((px * vy - py * vx) / h)
        qy = (px * vx + py * vy) / h
        b = ra - rb
        cx, cy = math.sqrt(max(h - b * b, 1e-9)), b
        k = cx * qy - cy * qx
        m = cx * qx + cy * qy
        n = qx * qx + qy * qy
        if k < 0:
            return math.sqrt(h * n) - ra
        if k > cx:
            return math.sqrt(h * (n + 1 - 2 * qy)) - rb
        return m - ra
    return f


def poly(pts):
    """A convex polygon (points in either winding); the distance is exact along the edges."""
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))
    if area < 0:
        pts = list(reversed(pts))
    edges = []
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        ex, ey = x1 - x0, y1 - y0
        ln = math.hypot(ex, ey) or 1
        edges.append((x0, y0, ey / ln, -ex / ln))  # outward normal, the points running clockwise on screen

    def f(x, y):
        return max((x - x0) * nx + (y - y0) * ny for (x0, y0, nx, ny) in edges)
    return f


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def inter(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grown(s, d):
    return lambda x, y: s(x, y) - d


def ring(s, width):
    """The band `width` wide along a shape's edge, inside it."""
    return lambda x, y: abs(s(x, y) + width / 2) - width / 2


def moved(s, dx, dy):
    return lambda x, y: s(x - dx, y - dy)


def turned(s, ox, oy, deg):
    """The shape turned by `deg` degrees about (ox, oy), positive clockwise on screen."""
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)

    def f(x, y):
        dx, dy = x - ox, y - oy
        return s(ox + dx * ca + dy * sa, oy - dx * sa + dy * ca)
    return f


def leaf(cx, cy, length, width, deg):
    """A pointed leaf (two circles' overlap) centred at (cx, cy), its long axis turned `deg` degrees
    clockwise from the x axis."""
    r = (length * length / 4 + width * width / 4) / width
    off = r - width / 2
    lens = inter(circle(cx, cy - off, r), circle(cx, cy + off, r))
    return turned(lens, cx, cy, deg)


def star(cx, cy, r_out, r_in, points=5, deg=0):
    pts = []
    for i in range(points * 2):
        a = math.radians(deg - 90 + i * 180 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    # a star is not convex: the union of its points' triangles with the inner polygon
    inner = poly([pts[i] for i in range(1, len(pts), 2)])
    tips = [poly([pts[(i - 1) % len(pts)], pts[i], pts[(i + 1) % len(pts)]]) for i in range(0, len(pts), 2)]
    return union(inner, *tips)


def radial(inner, outer, cx, cy, r):
    return lambda x, y: mix(C(inner), C(outer), clamp(math.hypot(x - cx, y - cy) / r))


def lin(top, bottom, y0, y1):
    return vgrad(C(top), C(bottom), y0, y1)


def draw(cv, shape, fill, ink=INK, width=3.0, shine=None):
    """A filled shape with a dark rim; `shine` (strength, top, bottom) adds a gloss."""
    fill = fill if callable(fill) else C(fill)
    shade = gloss(shine[0], shine[1], shine[2]) if shine else None
    if ink and width > 0:
        outlined(cv, shape, fill, width, C(ink), shade=shade)
    else:
        cv.layer(shape, fill, shade=shade)


def fill(cv, shape, colour, aa=None):
    cv.layer(shape, colour if callable(colour) else C(colour), aa=aa)


def soft_shadow(cv, cx, cy, rx, ry, alpha=0.28):
    cv.layer(ellipse(cx, cy, rx, ry), (0, 0, 0, alpha), aa=4)
