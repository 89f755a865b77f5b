# Draws the pictures of the board's element pieces and of the scene's brick obstacles as PNG files
# under content/sprites/board/ (the mystery cover of a hidden piece, the honey of a sticky one with
# its popup icon, the brick in its three damage states and the shot that flies at it), and writes
# the Sprite assets that name them. Pure Python: shapes as signed distances, anti-aliased, composited
# over each other. Run from anywhere: python3 tools/gen_element_art.py [--out DIR]
import json, math, os, random, struct, zlib

from generated import CONTENT as ROOT  # noqa: E402
OUT = os.path.join(ROOT, "sprites", "board")


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def over(p, c, a):
    """Composites colour `c` with coverage `a` over the pixel `p` (straight alpha, in place)."""
    out_a = a + p[3] * (1 - a)
    if out_a <= 0:
        return
    for i in range(3):
        p[i] = (c[i] * a + p[i] * p[3] * (1 - a)) / out_a
    p[3] = out_a


# ---- signed distances (negative inside), in pixels of the image

def sd_roundrect(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_capsule(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    h = clamp((px * vx + py * vy) / (vx * vx + vy * vy or 1))
    return math.hypot(px - vx * h, py - vy * h) - r


def sd_arc(x, y, cx, cy, radius, thick, a0, a1):
    """A ring segment from angle a0 to a1 (degrees, counter-clockwise, y down on screen)."""
    ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
    lo, hi = a0 % 360, a1 % 360
    inside = lo <= ang <= hi if lo <= hi else (ang >= lo or ang <= hi)
    if inside:
        return abs(math.hypot(x - cx, y - cy) - radius) - thick
    ends = []
    for a in (a0, a1):
        ex, ey = cx + radius * math.cos(math.radians(a)), cy - radius * math.sin(math.radians(a))
        ends.append(math.hypot(x - ex, y - ey) - thick)
    return min(ends)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def layer(self, sdf, colour, aa=1.0, shade=None):
        """Composites a shape over the picture; `colour` is a colour or a function (x, y) -> colour,
        `shade` an optional function (x, y, d) -> colour applied inside."""
        for y in range(self.h):
            for x in range(self.w):
                d = sdf(x + 0.5, y + 0.5)
                cov = clamp(0.5 - d / aa)
                if cov <= 0:
                    continue
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                if shade:
                    c = shade(x + 0.5, y + 0.5, d, c)
                over(self.px[y * self.w + x], c, c[3] * cov)

    def erase(self, sdf, aa=1.0):
        for y in range(self.h):
            for x in range(self.w):
                cov = clamp(0.5 - sdf(x + 0.5, y + 0.5) / aa)
                if cov > 0:
                    self.px[y * self.w + x][3] *= 1 - cov

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes(int(round(clamp(v) * 255)) for v in p)
        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump({"type": "Sprite", "image": "sprites/board/" + name + ".png"}, f)
            f.write("\n")


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0)))


def sheen(strength, y_end):
    """A soft white gloss over the upper part of a shape."""
    def f(x, y, d, c):
        t = clamp(1 - y / y_end) * strength * clamp(-d / 6)
        return mix(c, (1, 1, 1, c[3]), t)
    return f


def shadow(cv, sdf, off=5, soft=6, alpha=0.35):
    cv.layer(lambda x, y: sdf(x, y - off), (0, 0, 0, alpha), aa=soft)


# ---- the hidden piece's cover: a face-down card with a question mark

def hidden_cover(name, size=128):
    cv = Canvas(size, size)
    s = size / 128
    card = lambda x, y: sd_roundrect(x, y, 64 * s, 62 * s, 56 * s, 56 * s, 16 * s)
    shadow(cv, card, 4 * s, 5 * s)
    cv.layer(card, hexc("#f2c14e"))  # gold rim
    inner = lambda x, y: sd_roundrect(x, y, 64 * s, 62 * s, 48 * s, 48 * s, 11 * s)
    cv.layer(inner, vgrad(hexc("#7a4fd6"), hexc("#3b1f85"), 14 * s, 110 * s))
    # a lattice of small diamonds on the card's face
    def lattice(x, y):
        u, v = (x + y) / (18 * s), (x - y) / (18 * s)
        du, dv = abs(u - round(u)), abs(v - round(v))
        return max(inner(x, y), (min(du, dv) - 0.08) * 18 * s)
    cv.layer(lattice, hexc("#9b78ee", 0.45))
    # the question mark, with a dark outline under it
    q = [lambda x, y: sd_arc(x, y, 64 * s, 48 * s, 17 * s, 6.5 * s, -70, 200),
         lambda x, y: sd_capsule(x, y, 64 * s, 66 * s, 64 * s, 75 * s, 6.5 * s),
         lambda x, y: sd_capsule(x, y, 64 * s, 66 * s, 70 * s, 63 * s, 6.5 * s),
         lambda x, y: sd_circle(x, y, 64 * s, 92 * s, 7.5 * s)]
    mark = lambda x, y: min(f(x, y) for f in q)
    cv.layer(lambda x, y: mark(x, y) - 4 * s, hexc("#1d0c4a", 0.9))
    cv.layer(mark, vgrad(hexc("#fff6c8"), hexc("#f2b02e"), 28 * s, 100 * s))
    # gloss over the top half of the card
    cv.layer(lambda x, y: max(inner(x, y), sd_circle(x, y, 40 * s, -30 * s, 90 * s)), (1, 1, 1, 0.14))
    cv.save(name)


# ---- the sticky piece: honey over its edges, dripping, its middle left clear

def honey_shape(s, seed=3):
    rnd = random.Random(seed)
    drips = [(30, 108, 9), (58, 116, 7), (86, 112, 10), (104, 100, 6)]
    blobs = [(16, 18, 14), (110, 20, 12), (14, 104, 13), (112, 96, 11), (64, 10, 10)]
    ring = lambda x, y: abs(sd_roundrect(x, y, 64 * s, 62 * s, 48 * s, 48 * s, 14 * s)) - 9 * s
    def f(x, y):
        d = ring(x, y)
        for (bx, by, r) in blobs:
            d = min(d, sd_circle(x, y, bx * s, by * s, r * s))
        for (dx, dy, r) in drips:
            d = min(d, sd_capsule(x, y, dx * s, 100 * s, dx * s, dy * s, r * s * 0.6),
                    sd_circle(x, y, dx * s, dy * s, r * s))
        return d
    return f


def sticky(name, size=128, piece=False):
    cv = Canvas(size, size)
    s = size / 128
    if piece:  # the popup icon: a blue piece under the honey
        gem = lambda x, y: sd_circle(x, y, 64 * s, 62 * s, 44 * s)
        shadow(cv, gem, 4 * s, 5 * s)
        cv.layer(gem, vgrad(hexc("#8fd0ff"), hexc("#1f6fd6"), 18 * s, 106 * s))
        cv.layer(lambda x, y: abs(gem(x, y) + 2.5 * s) - 2.5 * s, hexc("#0d3a80"))
        cv.layer(lambda x, y: max(gem(x, y), sd_circle(x, y, 52 * s, 40 * s, 22 * s)), (1, 1, 1, 0.35))
    else:
        cv.layer(lambda x, y: sd_roundrect(x, y, 64 * s, 62 * s, 46 * s, 46 * s, 14 * s), hexc("#ffb020", 0.16))
    h = honey_shape(s)
    cv.layer(lambda x, y: h(x, y - 3 * s), hexc("#6a3400", 0.45), aa=3 * s)
    def honey(x, y, d, c):
        # deeper amber toward the inside of each strand, bright at its edge
        return mix(c, hexc("#c76a00", c[3]), clamp(-d / (12 * s)) * 0.6)
    cv.layer(h, hexc("#ffc53a", 0.93), shade=honey)
    cv.layer(lambda x, y: abs(h(x, y) + 1.5 * s) - 1.5 * s, hexc("#8a4500", 0.8))
    for (gx, gy, r) in [(20, 14, 4), (106, 16, 3.5), (30, 104, 3), (86, 108, 3.5), (12, 60, 2.5)]:
        cv.layer(lambda x, y, gx=gx, gy=gy, r=r: sd_circle(x, y, gx * s, gy * s, r * s), (1, 1, 0.92, 0.85))
    cv.save(name)


# ---- the brick: clay courses with mortar, cracking with each hit

W, H = 240, 80


def brick_body():
    return lambda x, y: sd_roundrect(x, y, W / 2, H / 2 - 2, W / 2 - 5, H / 2 - 7, 8)


def crack_path(seed, x0, y0, steps, dx, spread):
    rnd = random.Random(seed)
    pts = [(x0, y0)]
    for _ in range(steps):
        x, y = pts[-1]
        pts.append((x + dx + rnd.uniform(-spread, spread), y + rnd.uniform(8, 14) * (1 if rnd.random() < 0.8 else -0.4)))
    return pts


def cracks_sdf(paths, width):
    segs = [(p[i], p[i + 1]) for p in paths for i in range(len(p) - 1)]
    return lambda x, y: min(sd_capsule(x, y, a[0], a[1], b[0], b[1], width) for a, b in segs)


def brick(name, damage):
    cv = Canvas(W, H)
    body = brick_body()
    shadow(cv, body, 4, 5)
    cv.layer(body, hexc("#5a2a1c"))  # mortar and outline
    top, bottom = 9, H - 13
    rows = 2
    rh = (bottom - top) / rows
    rnd = random.Random(11)
    for r in range(rows):
        y0 = top + r * rh
        off = 0 if r % 2 == 0 else 38
        x = 10 - off
        while x < W - 10:
            bw = 76
            cx = x + bw / 2
            tone = rnd.uniform(-0.06, 0.06)
            c1 = hexc("#e8744a"); c2 = hexc("#b8452a")
            c1 = tuple(clamp(v + tone) for v in c1[:3]) + (1,)
            c2 = tuple(clamp(v + tone) for v in c2[:3]) + (1,)
            cell = lambda px, py, cx=cx, bw=bw, y0=y0: max(
                sd_roundrect(px, py, cx, y0 + rh / 2, bw / 2 - 2.5, rh / 2 - 2.5, 4), body(px, py) + 4)
            cv.layer(cell, vgrad(c1, c2, y0, y0 + rh), shade=sheen(0.35, y0 + rh * 0.6))
            x += bw
    # a bright top edge
    cv.layer(lambda x, y: max(abs(y - 8) - 1.2, body(x, y) + 3), (1, 0.85, 0.7, 0.55))
    if damage >= 1:
        paths = [crack_path(5, 92, 8, 5, 4, 6), crack_path(7, 160, H - 14, 3, -6, 5)]
        paths[1] = [(x, H - 14 - (y - (H - 14))) for (x, y) in paths[1]]  # the second one climbs
        c = cracks_sdf(paths, 3.2)
        cv.layer(lambda x, y: max(c(x, y) - 2.2, body(x, y) + 2), hexc("#ffd0b0", 0.55))
        cv.layer(lambda x, y: max(c(x, y), body(x, y) + 2), hexc("#2a0c06", 0.95))
    if damage >= 2:
        more = [crack_path(9, 40, 10, 5, 3, 7), crack_path(13, 200, 10, 5, -3, 7), crack_path(17, 128, 30, 3, 9, 4)]
        c = cracks_sdf(more, 3.4)
        cv.layer(lambda x, y: max(c(x, y) - 2.2, body(x, y) + 2), hexc("#ffd0b0", 0.5))
        cv.layer(lambda x, y: max(c(x, y), body(x, y) + 2), hexc("#2a0c06", 0.95))
        # chipped corners and a bite out of the top edge
        for (bx, by, r) in [(8, 6, 16), (W - 6, H - 10, 14), (150, 2, 9)]:
            cv.erase(lambda x, y, bx=bx, by=by, r=r: sd_circle(x, y, bx, by, r))
        cv.layer(lambda x, y: max(body(x, y), -sd_circle(x, y, W / 2, H / 2, 400)), hexc("#2a1008", 0.12))
    cv.save(name)


def shot(name):
    cv = Canvas(48, 96)
    core = lambda x, y: sd_capsule(x, y, 24, 22, 24, 74, 8)
    cv.layer(lambda x, y: core(x, y) - 8, hexc("#ffd84a", 0.35), aa=10)
    cv.layer(core, vgrad(hexc("#ffffff"), hexc("#ffb020"), 16, 80))
    cv.layer(lambda x, y: sd_capsule(x, y, 24, 20, 24, 50, 3.5), (1, 1, 1, 0.9))
    cv.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    hidden_cover("element_hidden")
    sticky("element_sticky")
    sticky("element_sticky_icon", piece=True)
    for d in range(3):
        brick(f"brick_{d}", d)
    shot("brick_shot")
