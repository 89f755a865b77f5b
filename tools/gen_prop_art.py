# Draws the chests and the shooter as PNG files with the Sprite assets that name them:
#   - the bonus level's treasure chest, shut (sprites/rewards/chest) and open with its coins glowing
#     inside (sprites/level/chest_open), on the 190 x 150 canvas the popups lay out, and the same shut
#     chest as the board's two-by-two item (sprites/board/chest, on a square);
#   - the gold key a pre-win level hands over before its win screen (sprites/level/key, 160 x 80);
#   - the boss level's shooter, a little slinger in a cap, one picture per frame of its clips
#     (sprites/scene/bots/shooter_<pose>_<i>); tools/gen_level_bots.py writes the clips that name them.
# The pictures are drawn at twice (chest) or one and a half times (shooter) their size on screen and
# their pixelsPerUnit says so, so the popups and the scene see the same sizes as before.
# Pure Python: shapes as signed distances, anti-aliased, composited over each other (the helpers of
# tools/gen_element_art.py). Run from anywhere: python3 tools/gen_prop_art.py [--out DIR]
import json, math, os, struct, sys, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_element_art import hexc, mix, clamp, over, sd_roundrect, sd_circle, sd_capsule, sd_arc  # noqa: E402

from generated import CONTENT as ROOT  # noqa: E402
INK = "#2a2440"  # the outline colour of the scene's bots


def sd_ellipse(x, y, cx, cy, rx, ry):
    """Approximate distance to an ellipse (exact enough for anti-aliasing)."""
    dx, dy = (x - cx) / rx, (y - cy) / ry
    k = math.hypot(dx, dy)
    if k == 0:
        return -min(rx, ry)
    g = math.hypot(dx / rx, dy / ry)
    return (k - 1) * k / g


def rot(px, py, ox, oy, deg):
    """The point (px, py) turned by `deg` degrees about (ox, oy) (positive turns clockwise on screen)."""
    a = math.radians(-deg)
    dx, dy = px - ox, py - oy
    return ox + dx * math.cos(a) - dy * math.sin(a), oy + dx * math.sin(a) + dy * math.cos(a)


class Canvas:
    """A picture `w` x `h` design units, drawn at `k` pixels a unit. Shapes take design units."""

    def __init__(self, w, h, k):
        self.k = k
        self.w, self.h = int(round(w * k)), int(round(h * k))
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]

    def layer(self, sdf, colour, aa=None, shade=None):
        """Composites a shape over the picture; `colour` is a colour or a function (x, y) -> colour,
        `shade` an optional function (x, y, d, colour) -> colour applied inside; `aa` is the width of
        the soft edge in units (one pixel when None). A coarse pass skips the blocks the shape cannot
        reach."""
        k, B = self.k, 8
        soft = aa if aa else 1.0 / k
        reach = (B * 0.75 + 1) / k + soft
        for by in range(0, self.h, B):
            for bx in range(0, self.w, B):
                cx, cy = (bx + B / 2) / k, (by + B / 2) / k
                if sdf(cx, cy) > reach:
                    continue
                for y in range(by, min(by + B, self.h)):
                    for x in range(bx, min(bx + B, self.w)):
                        ux, uy = (x + 0.5) / k, (y + 0.5) / k
                        d = sdf(ux, uy)
                        cov = clamp(0.5 - d / soft)
                        if cov <= 0:
                            continue
                        c = colour(ux, uy) if callable(colour) else colour
                        if shade:
                            c = shade(ux, uy, d, c)
                        over(self.px[y * self.w + x], c, c[3] * cov)

    def save(self, rel):
        """Writes content/<rel>.png and the Sprite asset content/<rel>.json."""
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw += bytes(int(round(clamp(v) * 255)) for v in self.px[y * self.w + x])

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".png", "wb") as f:
            f.write(png)
        with open(path + ".json", "w") as f:
            json.dump({"type": "Sprite", "image": rel + ".png", "pixelsPerUnit": round(100 * self.k)}, f)
            f.write("\n")


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0)))


def outlined(cv, sdf, fill, width, ink, shade=None):
    """A shape with a dark rim `width` wide around it, as the scene's shapes are drawn."""
    cv.layer(lambda x, y: sdf(x, y) - width, hexc(ink) if isinstance(ink, str) else ink)
    cv.layer(sdf, fill, shade=shade)


def gloss(strength, top, bottom):
    def f(x, y, d, c):
        return mix(c, (1, 1, 1, c[3]), clamp((bottom - y) / (bottom - top)) * strength * clamp(-d / 4))
    return f


# ---------------------------------------------------------------- the treasure chest

WOOD, WOOD2, WOOD_DARK = hexc("#c97a3a"), hexc("#8a4a1e"), hexc("#5a2c10")
GOLD, GOLD2, GOLD_DARK = hexc("#fff0a0"), hexc("#e0a020"), hexc("#8a5410")
CHEST_INK = "#3a1a08"
CW, CH = 190, 150
LEFT, RIGHT, SEAM, BOTTOM = 18, 172, 78, 136  # the box's sides, lid seam and foot


def box(x, y):
    return sd_roundrect(x, y, (LEFT + RIGHT) / 2, (SEAM + BOTTOM) / 2, (RIGHT - LEFT) / 2, (BOTTOM - SEAM) / 2, 8)


def lid_shut(x, y):
    # a dome: the upper half of an ellipse standing on the seam, with a short straight skirt
    dome = sd_ellipse(x, y, (LEFT + RIGHT) / 2, SEAM - 8, (RIGHT - LEFT) / 2, 52)
    dome = max(dome, y - (SEAM - 8))
    skirt = sd_roundrect(x, y, (LEFT + RIGHT) / 2, SEAM - 4, (RIGHT - LEFT) / 2, 6, 3)
    return min(dome, skirt)


def planks(area, y_lines, x_lines=()):
    """Dark seams between the planks inside `area`."""
    def f(x, y):
        d = min([abs(y - v) - 1.1 for v in y_lines] + [abs(x - v) - 1.1 for v in x_lines] + [1e9])
        return max(area(x, y) + 2, d)
    return f


def bands(area, xs, half=8):
    return lambda x, y: max(area(x, y) + 0.5, min(abs(x - v) - half for v in xs))


def rivets(cv, pts, r=2.6):
    for (px, py) in pts:
        cv.layer(lambda x, y, px=px, py=py: sd_circle(x, y, px, py + 0.6, r), hexc(CHEST_INK, 0.6))
        cv.layer(lambda x, y, px=px, py=py: sd_circle(x, y, px, py, r), vgrad(GOLD, GOLD2, py - r, py + r))


def chest_body(cv):
    cv.layer(lambda x, y: sd_ellipse(x, y, 95, BOTTOM + 4, 84, 9), (0, 0, 0, 0.3), aa=5)
    outlined(cv, box, vgrad(WOOD, WOOD2, SEAM, BOTTOM), 4, CHEST_INK)
    cv.layer(planks(box, [SEAM + 20, SEAM + 39]), (*WOOD_DARK[:3], 0.8))
    # a darker foot and the light along the top edge
    cv.layer(lambda x, y: max(box(x, y), (BOTTOM - 7) - y), (*WOOD_DARK[:3], 0.5))
    band = bands(box, [48, 142])
    cv.layer(lambda x, y: band(x, y) - 1.8, hexc(CHEST_INK, 0.9))
    cv.layer(band, vgrad(GOLD, GOLD2, SEAM, BOTTOM))
    rivets(cv, [(48, SEAM + 12), (48, BOTTOM - 10), (142, SEAM + 12), (142, BOTTOM - 10)])


class Shifted:
    """A canvas seen through an offset: shapes drawn at (x, y) land at (x + dx, y + dy)."""

    def __init__(self, cv, dx, dy):
        self.cv, self.dx, self.dy = cv, dx, dy

    def layer(self, sdf, colour, aa=None, shade=None):
        dx, dy = self.dx, self.dy
        col = (lambda x, y: colour(x - dx, y - dy)) if callable(colour) else colour
        sh = (lambda x, y, d, c: shade(x - dx, y - dy, d, c)) if shade else None
        self.cv.layer(lambda x, y: sdf(x - dx, y - dy), col, aa=aa, shade=sh)


def draw_chest_closed(cv):
    chest_body(cv)
    outlined(cv, lid_shut, vgrad(hexc("#d98a46"), WOOD2, SEAM - 60, SEAM), 4, CHEST_INK,
             shade=gloss(0.35, SEAM - 60, SEAM - 25))
    cv.layer(planks(lid_shut, [SEAM - 30, SEAM - 48]), (*WOOD_DARK[:3], 0.7))
    band = bands(lid_shut, [48, 142])
    cv.layer(lambda x, y: band(x, y) - 1.8, hexc(CHEST_INK, 0.9))
    cv.layer(band, vgrad(GOLD, GOLD2, SEAM - 55, SEAM))
    # the gold rim along the seam
    rim = lambda x, y: sd_roundrect(x, y, 95, SEAM - 2, (RIGHT - LEFT) / 2 + 2, 5, 3)
    outlined(cv, rim, vgrad(GOLD, GOLD2, SEAM - 7, SEAM + 3), 2, CHEST_INK)
    rivets(cv, [(48, SEAM - 40), (142, SEAM - 40)])
    # the lock: a gold plate over the seam with its keyhole
    plate = lambda x, y: sd_roundrect(x, y, 95, SEAM + 4, 15, 18, 6)
    outlined(cv, plate, vgrad(GOLD, GOLD2, SEAM - 14, SEAM + 22), 3, CHEST_INK, shade=gloss(0.5, SEAM - 14, SEAM))
    hole = lambda x, y: min(sd_circle(x, y, 95, SEAM + 1, 4.6),
                            sd_roundrect(x, y, 95, SEAM + 9, 2.4, 7, 1.2))
    cv.layer(hole, hexc("#3a1a08"))
    cv.layer(lambda x, y: sd_circle(x, y, 89, SEAM - 7, 2.2), (1, 1, 1, 0.8))


def chest_closed():
    cv = Canvas(CW, CH, 2)
    draw_chest_closed(cv)
    cv.save("sprites/rewards/chest")


def chest_item():
    """The board's two-by-two chest item: the shut chest on a square, standing on its lower edge."""
    cv = Canvas(196, 196, 2)
    draw_chest_closed(Shifted(cv, 3, 196 - CH - 8))
    cv.save("sprites/board/chest")


def chest_open():
    cv = Canvas(CW, CH, 2)
    # the glow behind, rising out of the box
    cv.layer(lambda x, y: sd_ellipse(x, y, 95, SEAM - 10, 88, 62), hexc("#fff3a0", 0.55), aa=26)
    # the lid thrown back: its inside, seen from below, behind the box
    lid_in = lambda x, y: max(sd_ellipse(x, y, 95, SEAM - 8, (RIGHT - LEFT) / 2 - 4, 62), y - (SEAM - 8))
    lid_in2 = lambda x, y: max(lid_in(x, y), (SEAM - 70) - y + 14)
    outlined(cv, lid_in2, vgrad(hexc("#7a3a14"), hexc("#4a220c"), SEAM - 60, SEAM), 4, CHEST_INK)
    cv.layer(planks(lid_in2, [SEAM - 28, SEAM - 46]), (*WOOD_DARK[:3], 0.6))
    band = bands(lid_in2, [48, 142], 7)
    cv.layer(band, vgrad(hexc("#e8b040"), hexc("#a06a14"), SEAM - 60, SEAM))
    chest_body(cv)
    # the box's opening: a dark inside with a heap of coins in it
    mouth = lambda x, y: sd_roundrect(x, y, 95, SEAM + 2, (RIGHT - LEFT) / 2 - 6, 7, 5)
    cv.layer(mouth, hexc("#3a1a08"))
    heap = lambda x, y: max(sd_ellipse(x, y, 95, SEAM + 6, 72, 26), y - (SEAM + 6))
    cv.layer(heap, vgrad(hexc("#fff6b8"), hexc("#f0a820"), SEAM - 20, SEAM + 6))
    coins = [(46, SEAM - 2, 11), (66, SEAM - 10, 12), (90, SEAM - 16, 13), (114, SEAM - 11, 12), (138, SEAM - 3, 11),
             (78, SEAM - 1, 11), (104, SEAM - 1, 11), (124, SEAM + 1, 10), (58, SEAM + 2, 10), (97, SEAM - 27, 10)]
    for (px, py, r) in coins:
        c = lambda x, y, px=px, py=py, r=r: sd_ellipse(x, y, px, py, r, r * 0.78)
        outlined(cv, c, vgrad(GOLD, GOLD2, py - r, py + r), 2, "#9a5a10")
        cv.layer(lambda x, y, px=px, py=py, r=r: abs(sd_ellipse(x, y, px, py, r * 0.62, r * 0.48)) - 0.9,
                 hexc("#c07a14", 0.8))
        cv.layer(lambda x, y, px=px, py=py, r=r: sd_circle(x, y, px - r * 0.35, py - r * 0.3, r * 0.2), (1, 1, 1, 0.85))
    # the rim of the box in front of the heap
    rim = lambda x, y: sd_roundrect(x, y, 95, SEAM + 3, (RIGHT - LEFT) / 2 + 2, 4.5, 3)
    outlined(cv, rim, vgrad(GOLD, GOLD2, SEAM - 2, SEAM + 8), 2, CHEST_INK)
    plate = lambda x, y: sd_roundrect(x, y, 95, SEAM + 16, 13, 11, 5)
    outlined(cv, plate, vgrad(GOLD, GOLD2, SEAM + 5, SEAM + 27), 3, CHEST_INK)
    cv.layer(lambda x, y: sd_circle(x, y, 95, SEAM + 15, 3.5), hexc("#3a1a08"))
    # sparkles over the coins
    for (px, py, r) in [(60, SEAM - 34, 9), (132, SEAM - 30, 11), (96, SEAM - 52, 8), (158, SEAM - 8, 6), (30, SEAM - 14, 6)]:
        cv.layer(lambda x, y, px=px, py=py, r=r: sparkle(x, y, px, py, r), (1, 1, 0.93, 0.95))
    cv.save("sprites/level/chest_open")


def sparkle(x, y, cx, cy, r):
    """A four-pointed star: two thin diamonds crossed."""
    dx, dy = abs(x - cx), abs(y - cy)
    a = dx / (r * 0.22) + dy / r - 1
    b = dx / r + dy / (r * 0.22) - 1
    return min(a, b) * r * 0.2

# ---------------------------------------------------------------- the shooter

SW = 180  # the square canvas of every frame, the figure standing on its lower edge, facing right
SKIN, SKIN2 = hexc("#ffd9b0"), hexc("#f0a878")
TUNIC, TUNIC2 = hexc("#e48ee8"), hexc("#9a3aa0")  # the data bot's colours it is dressed in
CAP, CAP2 = hexc("#ff6a5a"), hexc("#b8302a")
BOOT = hexc("#4a3a5a")
BALL, BALL2 = hexc("#fff6b0"), hexc("#f0a020")

# pose -> frames; each frame: bob (up), lean (degrees, + leans forward), the throwing (front) arm's
# and the back arm's angles (0 hangs down, 90 points forward, 180 straight up, negative backwards),
# where the ball is (True: the front hand, "back": the back hand cocked for the throw), the eyes, the mouth and the brows
POSE = {
    "idle": [dict(bob=0, lean=0, front=20, back=-18, ball=True, eyes="open", mouth="smile"),
             dict(bob=3, lean=1, front=26, back=-24, ball=True, eyes="open", mouth="smile", squash=0.03)],
    "idle2": [dict(bob=0, lean=3, front=60, back=-20, ball=True, eyes="right", mouth="smile"),
              dict(bob=0, lean=3, front=66, back=-20, ball=True, eyes="shut", mouth="smile")],
    "push": [dict(bob=2, lean=-10, front=70, back=-115, ball="back", eyes="open", mouth="grit", brow=True),
             dict(bob=0, lean=14, front=95, back=-50, ball=False, eyes="open", mouth="shout", brow=True)],
    "cheer": [dict(bob=8, lean=0, front=135, back=-135, ball=False, eyes="happy", mouth="shout"),
              dict(bob=0, lean=0, front=120, back=-120, ball=False, eyes="happy", mouth="smile")],
    "win": [dict(bob=16, lean=-4, front=140, back=-140, ball=False, eyes="happy", mouth="shout", stars=True),
            dict(bob=4, lean=4, front=125, back=-125, ball=False, eyes="happy", mouth="smile", stars=True)],
    "lose": [dict(bob=-4, lean=10, front=8, back=-6, ball=False, eyes="shut", mouth="sad", squash=0.05),
             dict(bob=-6, lean=12, front=4, back=-4, ball=False, eyes="shut", mouth="sad", squash=0.07, tear=True)],
}


def shooter_frame(rel, f):
    cv = Canvas(SW, SW, 1.5)
    ground, cx = SW - 10, 84
    sq = f.get("squash", 0)
    hip = (cx, ground - 26 - f["bob"])
    cv.layer(lambda x, y: sd_ellipse(x, y, cx, ground, 40 - f["bob"] * 0.8, 7), (0, 0, 0, 0.28), aa=4)

    def up(x, y):
        """The upper body's point, turned with the lean about the hip and squashed down onto it."""
        x, y = rot(x, y, hip[0], hip[1], -f["lean"])
        return x, hip[1] + (y - hip[1]) * (1 - sq)

    # legs and boots stay on the ground; in a jump they dangle below the hip
    for dx in (-13, 13):
        fx, fy = cx + dx, min(ground - 6, hip[1] + 24)
        cv.layer(lambda x, y, fx=fx, fy=fy: sd_capsule(x, y, fx, hip[1], fx, fy, 7) - 3, hexc(INK))
        cv.layer(lambda x, y, fx=fx, fy=fy: sd_capsule(x, y, fx, hip[1], fx, fy, 7), TUNIC2)
        boot = lambda x, y, fx=fx, fy=fy: sd_ellipse(x, y, fx + 4, fy + 1, 13, 7.5)
        outlined(cv, boot, BOOT, 3, INK, shade=gloss(0.3, fy - 7, fy + 2))

    body_c = (cx, hip[1] - 20)
    head_c = (cx + 2, hip[1] - 62)
    sh_front, sh_back = (cx + 20, hip[1] - 32), (cx - 20, hip[1] - 32)

    def arm(cv, sh, ang, hand_r=8.5, ball=False):
        sx, sy = sh
        a, reach = math.radians(ang), 38 if ball and ang < 0 else 34
        hx, hy = sx + reach * math.sin(a), sy + reach * math.cos(a)
        seg = lambda x, y: sd_capsule(*up(x, y), sx, sy, hx, hy, 7)
        cv.layer(lambda x, y: seg(x, y) - 3, hexc(INK))
        cv.layer(seg, TUNIC)
        if ball:
            bx, by = hx + 9 * math.sin(a), hy + 9 * math.cos(a)
            b = lambda x, y: sd_circle(*up(x, y), bx, by, 12)
            outlined(cv, b, lambda x, y: mix(BALL, BALL2, clamp(math.hypot(*[p - q for p, q in zip(up(x, y), (bx - 4, by - 4))]) / 16)),
                     2.5, "#9a5a10")
        h = lambda x, y: sd_circle(*up(x, y), hx, hy, hand_r)
        outlined(cv, h, vgrad(SKIN, SKIN2, hy - 10, hy + 10), 3, INK)

    arm(cv, sh_back, f["back"], ball=f["ball"] == "back")
    # the body: a round tunic with a belt
    body = lambda x, y: sd_ellipse(*up(x, y), body_c[0], body_c[1], 30, 28)
    outlined(cv, body, lambda x, y: mix(TUNIC, TUNIC2, clamp((up(x, y)[1] - body_c[1] + 24) / 52)), 4, INK,
             shade=gloss(0.35, body_c[1] - 28, body_c[1] - 8))
    belt = lambda x, y: max(body(x, y) + 0.5, abs(up(x, y)[1] - body_c[1] - 8) - 4.5)
    cv.layer(belt, hexc("#5a3420"))
    buckle = lambda x, y: sd_roundrect(*up(x, y), body_c[0] + 6, body_c[1] + 8, 6, 5.5, 2)
    cv.layer(buckle, hexc("#ffd04a"))
    cv.layer(lambda x, y: sd_roundrect(*up(x, y), body_c[0] + 6, body_c[1] + 8, 2.5, 2, 1), hexc("#5a3420"))

    # the head with its cap
    head = lambda x, y: sd_circle(*up(x, y), head_c[0], head_c[1], 30)
    outlined(cv, head, lambda x, y: mix(SKIN, SKIN2, clamp((up(x, y)[1] - head_c[1] + 10) / 50)), 4, INK,
             shade=gloss(0.3, head_c[1] - 30, head_c[1] - 10))
    cap = lambda x, y: max(sd_circle(*up(x, y), head_c[0], head_c[1] + 2, 33), up(x, y)[1] - (head_c[1] - 8))
    peak = lambda x, y: sd_ellipse(*up(x, y), head_c[0] + 30, head_c[1] - 9, 16, 4.5)
    outlined(cv, lambda x, y: min(cap(x, y), peak(x, y)), vgrad(CAP, CAP2, head_c[1] - 36, head_c[1] - 6), 4, INK,
             shade=gloss(0.4, head_c[1] - 36, head_c[1] - 20))
    cv.layer(lambda x, y: sd_circle(*up(x, y), head_c[0] - 4, head_c[1] - 34, 5.5) - 2.5, hexc(INK))
    cv.layer(lambda x, y: sd_circle(*up(x, y), head_c[0] - 4, head_c[1] - 34, 5.5), hexc("#fff0a0"))

    # the face looks forward (to the right)
    ex, ey = head_c[0] + 8, head_c[1] + 2
    look = 3 if f["eyes"] == "right" else 0
    for dx in (-9, 11):
        px, py = ex + dx, ey
        if f["eyes"] in ("open", "right"):
            cv.layer(lambda x, y, px=px, py=py: sd_ellipse(*up(x, y), px, py, 5.5, 7), (1, 1, 1, 1))
            cv.layer(lambda x, y, px=px, py=py: sd_ellipse(*up(x, y), px + 1.5 + look, py + 1, 3.4, 4.6), hexc(INK))
            cv.layer(lambda x, y, px=px, py=py: sd_circle(*up(x, y), px + 2.4 + look, py - 1.2, 1.3), (1, 1, 1, 1))
        elif f["eyes"] == "happy":
            cv.layer(lambda x, y, px=px, py=py: sd_arc(*up(x, y), px, py + 3, 5.5, 1.6, 20, 160), hexc(INK))
        else:  # shut
            cv.layer(lambda x, y, px=px, py=py: sd_arc(*up(x, y), px, py - 3, 5, 1.5, 200, 340), hexc(INK))
        if f.get("brow"):
            cv.layer(lambda x, y, px=px, py=py, dx=dx: sd_capsule(*up(x, y), px - 5, py - 10 - (2 if dx < 0 else -1) * 1.5,
                                                                  px + 5, py - 10 + (2 if dx < 0 else -1) * 1.5, 1.6), hexc(INK))
    cv.layer(lambda x, y: sd_ellipse(*up(x, y), ex - 17, ey + 11, 5, 3), hexc("#ff7a9a", 0.55))
    cv.layer(lambda x, y: sd_ellipse(*up(x, y), ex + 21, ey + 10, 3.5, 2.6), hexc("#ff7a9a", 0.55))
    mx, my = ex + 3, ey + 15
    m = f["mouth"]
    if m == "smile":
        cv.layer(lambda x, y: sd_arc(*up(x, y), mx, my - 4, 7, 1.6, 200, 340), hexc(INK))
    elif m == "sad":
        cv.layer(lambda x, y: sd_arc(*up(x, y), mx, my + 5, 6, 1.6, 30, 150), hexc(INK))
    elif m == "grit":
        cv.layer(lambda x, y: sd_roundrect(*up(x, y), mx, my, 7, 3.5, 2.5) - 1.6, hexc(INK))
        cv.layer(lambda x, y: sd_roundrect(*up(x, y), mx, my, 7, 3.5, 2.5), (1, 1, 1, 1))
        cv.layer(lambda x, y: max(sd_roundrect(*up(x, y), mx, my, 7, 3.5, 2.5), abs(up(x, y)[1] - my) - 0.6), hexc(INK, 0.7))
    else:  # shout: an open mouth with its tongue
        mo = lambda x, y: sd_ellipse(*up(x, y), mx, my, 6.5, 6)
        outlined(cv, mo, hexc("#7a1a2a"), 1.6, INK)
        cv.layer(lambda x, y: max(mo(x, y), sd_circle(*up(x, y), mx, my + 6, 5)), hexc("#ff7a8a"))
    if f.get("tear"):
        cv.layer(lambda x, y: min(sd_circle(*up(x, y), ex - 11, ey + 12, 3),
                                  sd_capsule(*up(x, y), ex - 11, ey + 6, ex - 11, ey + 11, 1.4)), hexc("#7ad0ff"))

    arm(cv, sh_front, f["front"], ball=f["ball"] is True)
    if f.get("stars"):
        for (px, py, r) in [(30, 40, 10), (150, 30, 12), (160, 90, 7)]:
            cv.layer(lambda x, y, px=px, py=py, r=r: sparkle(x, y, px, py - f["bob"], r), hexc("#fff07a"))
    cv.save(rel)



# ---------------------------------------------------------------- the key

def key():
    """A gold key lying on its side: a ring bow at the left, the shaft, two teeth at the right."""
    cv = Canvas(160, 80, 2)
    def bow(x, y): return max(sd_circle(x, y, 36, 40, 26), -sd_circle(x, y, 36, 40, 12))
    def shaft(x, y): return sd_roundrect(x, y, 98, 40, 48, 7, 4)
    def teeth(x, y): return min(sd_roundrect(x, y, 128, 54, 6, 12, 2), sd_roundrect(x, y, 112, 52, 5, 9, 2))
    def shape(x, y): return min(bow(x, y), shaft(x, y), teeth(x, y))
    outlined(cv, shape, vgrad(GOLD, GOLD2, 14, 66), 3.5, GOLD_DARK, shade=gloss(0.5, 14, 44))
    cv.layer(lambda x, y: sd_circle(x, y, 26, 28, 4), (1, 1, 1, 0.8))
    cv.save("sprites/level/key")

def shooter():
    for pose, frames in POSE.items():
        for i, f in enumerate(frames):
            shooter_frame(f"sprites/scene/bots/shooter_{pose}_{i}", f)


if __name__ == "__main__":
    chest_closed()
    chest_item()
    chest_open()
    key()
    shooter()
