# The scene's flipbook bots, each a little character of its own drawn frame by frame: the sprout
# that cheers the matches (react), the miner who pushes the rocks (rock), the owl that idles through
# its looks (cycle), the cat whose mood follows the rock zone (data), the goblin whose health falls
# with the points (enemy) and the knight who runs the level (player). Every frame is one picture
# of a 180 x 180 square, the figure standing on its lower edge and facing right, drawn at 1.5 times
# its size on screen (its pixelsPerUnit says so), as the boss level's shooter is.
import math

from .draw import (INK, C, Canvas, capsule, circle, clamp, cone, draw, ellipse, fill, grown, inter, leaf, lin, minus,
                   mix, moved, poly, radial, rot, rrect, sd_arc, sd_capsule, sd_circle, sd_ellipse, sd_roundrect, soft_shadow,
                   sparkle, star, turned, union)

SW = 180
K = 1.5

# pose -> frames. bob: up; lean: degrees forward; front/back: the arms' angles (0 hangs down, 90
# points forward, 180 straight up, negative backwards); stride: the front and back foot's step;
# eyes, mouth, brow (frowning), squash, and the extras (stars, tear, sweat).
POSES = {
    "idle": [dict(bob=0, lean=0, front=20, back=-18, eyes="open", mouth="smile"),
             dict(bob=3, lean=1, front=26, back=-24, eyes="open", mouth="smile", squash=0.03)],
    "idle2": [dict(bob=0, lean=3, front=70, back=-20, eyes="right", mouth="smile"),
              dict(bob=0, lean=3, front=82, back=-20, eyes="shut", mouth="smile")],
    "cheer": [dict(bob=12, lean=0, front=145, back=-145, eyes="happy", mouth="shout", stride=(6, -6)),
              dict(bob=2, lean=0, front=120, back=-120, eyes="happy", mouth="smile")],
    "win": [dict(bob=18, lean=-4, front=155, back=-150, eyes="happy", mouth="shout", stars=True, stride=(8, -8)),
            dict(bob=4, lean=4, front=125, back=-125, eyes="happy", mouth="smile", stars=True)],
    "lose": [dict(bob=-4, lean=12, front=8, back=-6, eyes="shut", mouth="sad", squash=0.05),
             dict(bob=-6, lean=14, front=4, back=-4, eyes="shut", mouth="sad", squash=0.07, tear=True)],
    "push": [dict(bob=0, lean=20, front=88, back=72, eyes="open", mouth="grit", brow=True, stride=(12, -10)),
             dict(bob=2, lean=24, front=96, back=84, eyes="open", mouth="grit", brow=True, stride=(-8, 12))],
    "retreat": [dict(bob=0, lean=-14, front=40, back=-44, eyes="wide", mouth="o", sweat=True, stride=(-10, 6)),
                dict(bob=1, lean=-16, front=52, back=-30, eyes="wide", mouth="o", sweat=True, stride=(6, -10))],
    "start": [dict(bob=-4, lean=8, front=64, back=-58, eyes="open", mouth="smile", brow=True, squash=0.07),
              dict(bob=7, lean=0, front=110, back=-95, eyes="happy", mouth="shout")],
}

# ---------------------------------------------------------------- the figures

STYLES = {
    # a leafy sprout: green and round, two leaves on its head and a flower in bloom when it wins
    "react": dict(skin="#9be27a", skin2="#4fa544", top="#c8f09a", top2="#7cc25a", legs="#4fa544", boots="#6a4a2a",
                  head_r=33, hat="sprout", hands_skin=True, collar=True, mouth_colour="#2a4a20"),
    # a stout miner with a lamp helmet and a bushy beard, in blue overalls, his pick at his belt
    "rock": dict(skin="#ffd1a8", skin2="#eea072", top="#5f8fd8", top2="#2f579e", legs="#3a5a9a", boots="#5a3a20",
                 head_r=29, hat="lamp", beard="#b86a2a", item="pick", body_w=34),
    # a round owl with tufted ears, big ringed eyes and wings for arms
    "cycle": dict(skin="#8fb6ff", skin2="#3d63c4", top="#e4ecff", top2="#a8bce8", legs="#e0a040", boots="#e0a040",
                  head_r=31, ears="tufts", eyes_kind="owl", nose="beak", arms="wing", body_w=33),
    # a purple cat with a striped tail and whiskers
    "data": dict(skin="#e4a8ee", skin2="#a456b4", top="#f4d4f8", top2="#c886d4", legs="#a456b4", boots="#7a3a88",
                 head_r=30, ears="cat", nose="cat", tail="cat", whiskers=True, hands_skin=True),
    # a goblin raider: green-grey skin, long ears, a red bandana and a spiked club
    "enemy": dict(skin="#a9c486", skin2="#67864a", top="#8a5a3a", top2="#5a3420", legs="#5a4030", boots="#3a2a20",
                  head_r=30, ears="long", hat="bandana", nose="long", item="club", teeth=True, brow_always=True),
    # the little hero the traps and bosses aim at: a feathered cap, a green tunic, a wooden sword
    "hero": dict(skin="#ffd9b0", skin2="#f0a878", top="#6ad06a", top2="#2e8a3a", legs="#8a5a3a", boots="#5a3a20",
                 head_r=29, hat="cap", item="stick"),
    # the thief the officer stops: a striped top, a bandit's mask, a beanie and a loot sack
    "thief": dict(skin="#ffd9b0", skin2="#f0a878", top="#4a4a5a", top2="#1e1e2a", legs="#2a2a3a", boots="#1a1a22",
                  head_r=29, hat="beanie", mask=True, sack=True, stripes=True),
    # a little knight with a plumed helmet, a shining breastplate and a sword
    "player": dict(skin="#ffd9b0", skin2="#f0a878", top="#dfe7f2", top2="#8f9fb8", legs="#6a7a98", boots="#4a4a6a",
                   head_r=29, hat="helm", item="sword", body_w=31, armour=True),
}


class Figure:
    """One frame being drawn: the pose, the placement of the body's parts and the lean."""

    def __init__(self, cv, style, f, w=SW, h=SW):
        self.cv, self.s, self.f = cv, style, f
        self.ground, self.cx = h - 10, w / 2 - 4
        self.sq = f.get("squash", 0)
        self.hip = (self.cx, self.ground - 26 - f["bob"])
        self.body_c = (self.cx, self.hip[1] - 20)
        self.head_c = (self.cx + 2, self.hip[1] - 62)
        self.sh_front, self.sh_back = (self.cx + 20, self.hip[1] - 32), (self.cx - 20, self.hip[1] - 32)

    def up(self, x, y):
        """The upper body's point, turned with the lean about the hip and squashed down onto it."""
        hx, hy = self.hip
        x, y = rot(x, y, hx, hy, -self.f["lean"])
        return x, hy + (y - hy) * (1 - self.sq)

    def U(self, shape):
        """A shape of the upper body (drawn in its own upright frame)."""
        return lambda x, y: shape(*self.up(x, y))

    def hand(self, sh, ang, reach=34):
        a = math.radians(ang)
        return sh[0] + reach * math.sin(a), sh[1] + reach * math.cos(a)


def part(cv, shape, colour, width=3.0, shine=None):
    draw(cv, shape, colour, INK, width, shine)


def legs(fg):
    s, f, cv = fg.s, fg.f, fg.cv
    stride = f.get("stride", (0, 0))
    for dx, step in ((-13, stride[1]), (13, stride[0])):
        fx = fg.cx + dx + step
        fy = min(fg.ground - 6, fg.hip[1] + 24)
        part(cv, capsule(fg.cx + dx * 0.6, fg.hip[1], fx, fy, 7), C(s["legs"]))
        boot = ellipse(fx + 4, fy + 1, 13, 7.5)
        part(cv, boot, C(s["boots"]), shine=(0.3, fy - 7, fy + 2))


def arm(fg, sh, ang, front):
    s, cv = fg.s, fg.cv
    hx, hy = fg.hand(sh, ang)
    if s.get("arms") == "wing":
        # a feathered wing hung from the shoulder, its tip where the hand would be
        w = fg.U(cone(sh[0], sh[1], hx, hy, 11, 5))
        part(cv, w, lin(s["skin"], s["skin2"], sh[1] - 10, hy + 10))
        for k in (0.45, 0.75):
            px, py = sh[0] + (hx - sh[0]) * k, sh[1] + (hy - sh[1]) * k
            fill(cv, fg.U(ellipse(px, py, 3.5, 2)), C(s["skin2"], 0.8))
        return
    sleeve = C(s["skin"]) if s.get("hands_skin") else C(s["top"])
    part(cv, fg.U(capsule(sh[0], sh[1], hx, hy, 7)), sleeve)
    if front and s.get("item"):
        held(fg, hx, hy, ang)
    hand_c = C(s["skin"]) if not s.get("armour") else C("#c8d0dc")
    part(cv, fg.U(circle(hx, hy, 8.5)), lin(hand_c, mix(hand_c, C(s["skin2"]), 0.6), hy - 10, hy + 10))


def held(fg, hx, hy, ang):
    """The front hand's tool, held along the forearm's direction turned a little up."""
    cv, kind = fg.cv, fg.s["item"]
    a = math.radians(ang + 90)  # the tool points on from the hand, square to the arm
    dx, dy = math.sin(a), math.cos(a)
    if kind == "pick":
        tx, ty = hx + dx * 30, hy + dy * 30
        part(cv, fg.U(capsule(hx - dx * 8, hy - dy * 8, tx, ty, 3.5)), C("#a0683a"))
        head = fg.U(turned(ellipse(tx, ty, 17, 4.5), tx, ty, -math.degrees(math.atan2(dy, dx)) + 90))
        part(cv, head, lin("#e8eef4", "#8a98a8", ty - 5, ty + 5), width=2.5)
    elif kind == "club":
        tx, ty = hx + dx * 34, hy + dy * 34
        part(cv, fg.U(cone(hx - dx * 6, hy - dy * 6, tx, ty, 4, 9)), lin("#c08a50", "#7a4a20", hy - 20, hy + 20))
        for k in (0.55, 0.8):
            px, py = hx + dx * 34 * k, hy + dy * 34 * k
            fill(cv, fg.U(star(px - dy * 6, py + dx * 6, 4, 1.6, 4, 45)), C("#e8e0d0"))
    elif kind == "stick":
        tx, ty = hx + dx * 36, hy + dy * 36
        part(cv, fg.U(cone(hx - dx * 4, hy - dy * 4, tx, ty, 4, 3)), lin("#d8a060", "#8a5a2a", hy - 30, hy + 30), width=2.5)
        guard = fg.U(capsule(hx + dx * 4 - dy * 8, hy + dy * 4 + dx * 8, hx + dx * 4 + dy * 8, hy + dy * 4 - dx * 8, 2.6))
        part(cv, guard, C("#a0683a"), width=2)
    elif kind == "sword":
        tx, ty = hx + dx * 44, hy + dy * 44
        blade = fg.U(cone(hx + dx * 6, hy + dy * 6, tx, ty, 4, 1.5))
        part(cv, blade, lin("#ffffff", "#a8b4c4", hy - 30, hy + 30), width=2.5)
        guard = fg.U(capsule(hx + dx * 5 - dy * 9, hy + dy * 5 + dx * 9, hx + dx * 5 + dy * 9, hy + dy * 5 - dx * 9, 3))
        part(cv, guard, C("#ffd04a"), width=2)


def torso(fg):
    s, cv = fg.s, fg.cv
    bx, by = fg.body_c
    w = s.get("body_w", 30)
    body = fg.U(ellipse(bx, by, w, 28))
    part(cv, body, lambda x, y: mix(C(s["top"]), C(s["top2"]), clamp((fg.up(x, y)[1] - by + 24) / 52)), 4,
         shine=(0.35, by - 28, by - 8))
    if s.get("armour"):
        plate = fg.U(inter(ellipse(bx + 3, by - 2, w - 7, 22), ellipse(bx + 3, by + 30, w + 6, 46)))
        fill(cv, plate, lin("#ffffff", "#b8c4d8", by - 24, by + 10))
        fill(cv, fg.U(leaf(bx + 6, by - 4, 16, 6, 90)), C("#e84a5a"))
    elif s.get("hat") == "lamp":  # overall straps and a pocket
        for dx in (-12, 14):
            fill(cv, fg.U(rrect(bx + dx, by - 10, 3.5, 16, 2)), C("#2a4a8a"))
        fill(cv, fg.U(rrect(bx + 4, by + 10, 11, 7, 3)), C("#2a4a8a"))
    elif s.get("collar"):  # a leaf collar
        for i, deg in enumerate((-35, 0, 35)):
            fill(cv, fg.U(leaf(bx + 2 + i * 9 - 9, by - 22, 18, 8, 90 + deg)), C("#5fbf4a"))
    elif s.get("arms") == "wing":  # a feathered chest
        for k, dy in enumerate((-12, 0, 12)):
            for dx in (-10, 4, 18) if k != 1 else (-3, 11):
                fill(cv, fg.U(lambda x, y, px=bx + dx, py=by + dy: sd_arc(x, y, px, py - 3, 5, 1.2, 200, 340)), C(s["top2"]))
    elif s.get("stripes"):
        for dy in (-14, -2, 10, 22):
            fill(cv, fg.U(lambda x, y, dy=dy: max(sd_ellipse(x, y, bx, by, w, 28) + 0.5, abs(y - by - dy) - 3)), C("#c8c8d8"))
    else:
        belt = fg.U(lambda x, y: max(sd_ellipse(x, y, bx, by, w, 28) + 0.5, abs(y - by - 8) - 4.5))
        fill(cv, belt, C("#5a3420"))
        fill(cv, fg.U(rrect(bx + 6, by + 8, 6, 5.5, 2)), C("#ffd04a"))


def tail(fg):
    s, cv = fg.s, fg.cv
    if s.get("tail") != "cat":
        return
    x0, y0 = fg.cx - 24, fg.hip[1] - 6
    pts = [(x0 - 12 * t - 10 * math.sin(t * 3), y0 - 36 * t) for t in (0.0, 0.3, 0.6, 0.9, 1.1)]
    seg = union(*[cone(*pts[i], *pts[i + 1], 7 - i, 6.5 - i) for i in range(len(pts) - 1)])
    part(cv, seg, C(s["skin"]))
    for i in (1, 3):
        px, py = pts[i]
        fill(cv, inter(seg, grown(circle(px, py, 4), 0)), C(s["skin2"]))


def head(fg):
    s, cv, f = fg.s, fg.cv, fg.f
    hx, hy = fg.head_c
    r = s["head_r"]
    ears = s.get("ears")
    if ears == "cat":
        for dx, deg in ((-16, -12), (14, 14)):
            e = fg.U(poly([(hx + dx - 11, hy - r + 12), (hx + dx + 11, hy - r + 12), (hx + dx + deg * 0.4, hy - r - 14)]))
            part(cv, grown(e, 2), C(s["skin"]))
            fill(cv, fg.U(poly([(hx + dx - 5, hy - r + 10), (hx + dx + 5, hy - r + 10), (hx + dx + deg * 0.3, hy - r - 4)])),
                 C("#ff9ac0"))
    elif ears == "long":
        for dx, sgn in ((-r + 4, -1), (r - 6, 1)):
            e = fg.U(cone(hx + dx, hy - 2, hx + dx + sgn * 26, hy - 16, 8, 2))
            part(cv, e, C(s["skin"]))
    elif ears == "tufts":
        for dx, sgn in ((-14, -1), (16, 1)):
            part(cv, fg.U(cone(hx + dx, hy - r + 8, hx + dx + sgn * 8, hy - r - 14, 8, 2)), C(s["skin2"]))
    shape = fg.U(circle(hx, hy, r))
    part(cv, shape, lambda x, y: mix(C(s["skin"]), C(s["skin2"]), clamp((fg.up(x, y)[1] - hy + 10) / 50)), 4,
         shine=(0.3, hy - r, hy - 10))
    if s.get("eyes_kind") == "owl":  # the pale face disc
        fill(cv, fg.U(union(circle(hx + 0, hy + 3, 14), circle(hx + 22, hy + 3, 13))), C(s["top"]))
    hat(fg)


def hat(fg):
    s, cv, f = fg.s, fg.cv, fg.f
    hx, hy = fg.head_c
    r = s["head_r"]
    kind = s.get("hat")
    if kind == "sprout":
        stem = fg.U(capsule(hx - 2, hy - r + 2, hx - 4, hy - r - 12, 2.5))
        part(cv, stem, C("#3f8a34"), width=2)
        for deg, dx in ((-28, -14), (200, 8)):
            lf = fg.U(leaf(hx - 4 + dx, hy - r - 14, 26, 12, deg))
            part(cv, lf, lin("#b8f08a", "#4fa544", hy - r - 28, hy - r), width=2.5)
        if f.get("stars"):  # it blooms when the level is won
            cx, cy = hx - 4, hy - r - 16
            for i in range(5):
                a = math.radians(i * 72 - 90)
                fill(cv, fg.U(circle(cx + 7 * math.cos(a), cy + 7 * math.sin(a), 5)), C("#ff8ac0"))
            fill(cv, fg.U(circle(cx, cy, 4)), C("#ffe06a"))
    elif kind == "lamp":
        dome = fg.U(lambda x, y: max(sd_circle(x, y, hx, hy + 2, r + 3), y - (hy - 6)))
        brim = fg.U(ellipse(hx + 4, hy - 6, r + 10, 5))
        part(cv, union(dome, brim), lin("#ffe070", "#d89a20", hy - r - 6, hy - 4), shine=(0.45, hy - r - 4, hy - 16))
        lamp = fg.U(rrect(hx + 6, hy - r + 4, 8, 7, 3))
        part(cv, lamp, C("#8a98a8"), width=2.5)
        fill(cv, fg.U(circle(hx + 10, hy - r + 4, 4.5)), radial("#ffffff", "#fff3a0", hx + 10, hy - r + 4, 5))
    elif kind == "bandana":
        band = fg.U(lambda x, y: max(sd_circle(x, y, hx, hy, r + 1.5), y - (hy - 10), (hy - r - 4) - y))
        part(cv, band, lin("#ff5a4a", "#b8302a", hy - r, hy - 10))
        knot = fg.U(union(leaf(hx - r - 2, hy - 14, 16, 7, 30), leaf(hx - r - 4, hy - 6, 14, 6, -20)))
        part(cv, knot, C("#d8402f"), width=2.5)
        for dx in (-10, 4, 16):
            fill(cv, fg.U(circle(hx + dx, hy - r + 8, 2.2)), C("#ffffff", 0.9))
    elif kind == "cap":
        dome = fg.U(lambda x, y: max(sd_circle(x, y, hx, hy, r + 2), y - (hy - 6)))
        peak = fg.U(ellipse(hx + 20, hy - 8, 16, 5))
        part(cv, union(dome, peak), lin("#5ad05a", "#2a8a3a", hy - r, hy - 4), shine=(0.4, hy - r, hy - 14))
        part(cv, fg.U(leaf(hx - 20, hy - r - 2, 30, 9, -40)), lin("#ff6a5a", "#c02a2a", hy - r - 14, hy - r + 8), width=2.5)
    elif kind == "beanie":
        dome = fg.U(lambda x, y: max(sd_circle(x, y, hx, hy + 2, r + 3), y - (hy - 8)))
        part(cv, dome, lin("#e84a4a", "#a02a2a", hy - r, hy - 8), shine=(0.3, hy - r, hy - 14))
        fill(cv, fg.U(rrect(hx, hy - 10, r + 2, 4, 2)), C("#ffffff", 0.85))
        part(cv, fg.U(circle(hx - 4, hy - r - 4, 7)), C("#ffffff"), width=2.5)
    elif kind == "helm":
        dome = fg.U(lambda x, y: max(sd_circle(x, y, hx, hy, r + 3), y - (hy + 2)))
        part(cv, dome, lin("#ffffff", "#9aa8bc", hy - r, hy), shine=(0.5, hy - r, hy - 12))
        fill(cv, fg.U(rrect(hx - 4, hy - 3, r - 2, 3, 1.5)), C("#7a88a0"))
        plume = fg.U(union(leaf(hx - 10, hy - r - 8, 34, 12, -30), leaf(hx - 22, hy - r - 2, 26, 10, -10)))
        part(cv, plume, lin("#ff6a6a", "#c02a3a", hy - r - 24, hy - r + 4), width=2.5)
    if s.get("beard"):
        # a bushy beard round the chin, the mouth in it; the nose over its top
        beard = fg.U(lambda x, y: max(sd_ellipse(x, y, hx + 7, hy + 18, r - 6, r - 10), (hy + 10) - y))
        part(cv, beard, lin(s["beard"], "#7a3a10", hy + 10, hy + r + 10), width=3)
        part(cv, fg.U(ellipse(hx + 14, hy + 9, 6, 5)), lin("#ffc090", "#e08a60", hy + 4, hy + 14), width=2)


def face(fg):
    s, cv, f = fg.s, fg.cv, fg.f
    hx, hy = fg.head_c
    owl = s.get("eyes_kind") == "owl"
    ex, ey = hx + 8, hy + (0 if s.get("beard") else 2)
    if s.get("mask"):
        fill(cv, fg.U(union(rrect(ex + 1, ey, 22, 8, 7), leaf(ex - 24, ey - 2, 16, 5, 20), leaf(ex - 26, ey + 5, 14, 5, -20))), C("#1e1e2a"))
    look = 3 if f["eyes"] == "right" else 0
    gap = 11 if not owl else 11
    for dx in (-gap + 2, gap):
        px, py = ex + dx, ey
        if owl:  # big ringed eyes
            fill(cv, fg.U(circle(px, py, 10)), C("#ffd84a"))
            fill(cv, fg.U(lambda x, y, px=px, py=py: abs(sd_circle(x, y, px, py, 10)) - 1.4), C(INK))
        kind = f["eyes"]
        if kind in ("open", "right", "wide"):
            big = 1.25 if kind == "wide" else 1
            if not owl:
                fill(cv, fg.U(ellipse(px, py, 5.5 * big, 7 * big)), (1, 1, 1, 1))
            pr = (4.8 if owl else 3.4) * big
            fill(cv, fg.U(ellipse(px + 1.5 + look, py + 1, pr, pr + 1.2)), C(INK))
            fill(cv, fg.U(circle(px + 2.4 + look, py - 1.2, 1.4)), (1, 1, 1, 1))
        elif kind == "happy":
            fill(cv, fg.U(lambda x, y, px=px, py=py: sd_arc(x, y, px, py + 3, 5.5, 1.7, 20, 160)), C(INK))
        else:  # shut
            fill(cv, fg.U(lambda x, y, px=px, py=py: sd_arc(x, y, px, py - 3, 5, 1.6, 200, 340)), C(INK))
        if f.get("brow") or s.get("brow_always"):
            tilt = (2 if dx < 0 else -1) * 1.6
            fill(cv, fg.U(capsule(px - 5, py - 10 - tilt, px + 5, py - 10 + tilt, 1.7)), C(INK))
    nose = s.get("nose")
    if nose == "beak":
        part(cv, fg.U(poly([(ex - 4, ey + 6), (ex + 8, ey + 6), (ex + 2, ey + 17)])), C("#f0a830"), width=2)
    elif nose == "cat":
        fill(cv, fg.U(poly([(ex - 1, ey + 8), (ex + 7, ey + 8), (ex + 3, ey + 12)])), C("#ff7aa8"))
    elif nose == "long":
        part(cv, fg.U(cone(ex + 2, ey + 6, ex + 18, ey + 9, 4.5, 2.5)), C(s["skin"]), width=2.5)
    if s.get("whiskers"):
        for side, sx in ((-1, ex - 10), (1, ex + 16)):
            for k in (-1, 1):
                fill(cv, fg.U(capsule(sx, ey + 11, sx + side * 12, ey + 9 + k * 3, 0.8)), C(INK, 0.8))
    if not owl and not s.get("beard"):
        fill(cv, fg.U(ellipse(ex - 17, ey + 11, 5, 3)), C("#ff7a9a", 0.55))
        fill(cv, fg.U(ellipse(ex + 21, ey + 10, 3.5, 2.6)), C("#ff7a9a", 0.55))
    mx, my = ex + 3, ey + (18 if owl or s.get("beard") else 15)
    if nose == "beak":
        mx, my = ex + 2, ey + 21
    ink = C(s.get("mouth_colour", INK))
    m = f["mouth"]
    if m == "smile":
        fill(cv, fg.U(lambda x, y: sd_arc(x, y, mx, my - 4, 7, 1.7, 200, 340)), ink)
        if s.get("teeth"):
            fill(cv, fg.U(poly([(mx - 3, my + 1), (mx + 1, my + 1), (mx - 1, my + 5)])), (1, 1, 1, 1))
    elif m == "sad":
        fill(cv, fg.U(lambda x, y: sd_arc(x, y, mx, my + 5, 6, 1.7, 30, 150)), ink)
    elif m == "grit":
        fill(cv, fg.U(grown(rrect(mx, my, 7, 3.5, 2.5), 1.6)), ink)
        fill(cv, fg.U(rrect(mx, my, 7, 3.5, 2.5)), (1, 1, 1, 1))
        fill(cv, fg.U(lambda x, y: max(sd_roundrect(x, y, mx, my, 7, 3.5, 2.5), abs(y - my) - 0.6)), C(INK, 0.7))
    elif m == "o":
        draw(cv, fg.U(ellipse(mx, my + 1, 3.6, 4.6)), C("#7a1a2a"), INK, 1.6)
    else:  # shout: an open mouth with its tongue
        mo = fg.U(ellipse(mx, my, 6.5, 6))
        draw(cv, mo, C("#7a1a2a"), INK, 1.6)
        fill(cv, lambda x, y: max(mo(x, y), sd_circle(*fg.up(x, y), mx, my + 6, 5)), C("#ff7a8a"))
        if s.get("teeth"):
            fill(cv, fg.U(poly([(mx - 4, my - 5), (mx, my - 5), (mx - 2, my - 1)])), (1, 1, 1, 1))
    if f.get("tear"):
        fill(cv, fg.U(union(circle(ex - 11, ey + 12, 3), capsule(ex - 11, ey + 6, ex - 11, ey + 11, 1.4))), C("#7ad0ff"))
    if f.get("sweat"):
        fill(cv, fg.U(union(circle(hx - 22, hy - 8, 3.4), cone(hx - 22, hy - 8, hx - 20, hy - 17, 3.4, 0.6))), C("#9ae0ff"))


def frame(bot, f, rel, w=SW, h=SW):
    """Draws one frame of `bot` in pose `f` into a `w` x `h` picture and saves it as `rel`."""
    s = STYLES[bot]
    cv = Canvas(w, h, K)
    fg = Figure(cv, s, f, w, h)
    soft_shadow(cv, fg.cx, fg.ground, 40 - f["bob"] * 0.8, 7)
    tail(fg)
    if s.get("sack"):  # a loot sack over the back
        sx, sy = fg.cx - 26, fg.hip[1] - 40
        part(cv, fg.U(union(ellipse(sx, sy, 20, 22), circle(sx + 6, sy - 22, 6))), lin("#c8a06a", "#8a6a3a", sy - 24, sy + 22))
        fill(cv, fg.U(star(sx - 2, sy + 2, 7, 3)), C("#ffe06a"))
    legs(fg)
    arm(fg, fg.sh_back, f["back"], False)
    torso(fg)
    head(fg)
    face(fg)
    arm(fg, fg.sh_front, f["front"], True)
    if f.get("stars"):
        for (px, py, r) in [(30, 40, 10), (150, 30, 12), (160, 90, 7)]:
            fill(cv, lambda x, y, px=px, py=py, r=r: sparkle(x, y, px, py - f["bob"], r), C("#fff07a"))
    cv.save(rel)


# The poses each bot's clips play (tools/gen_level_bots.py names the clips).
USED = {
    "react": ["idle", "idle2", "cheer", "win", "lose"],
    "rock": ["idle", "idle2", "cheer", "win", "lose", "push", "retreat", "start"],
    "cycle": ["idle", "idle2", "start", "win", "lose"],
    "data": ["idle", "idle2", "cheer", "win", "lose", "push", "retreat", "start"],
    "enemy": ["idle", "cheer", "lose"],
    "player": ["idle", "win", "lose"],
}


def jobs():
    """(function, arguments) of every frame to draw."""
    out = []
    for bot, poses in USED.items():
        for pose in poses:
            for i, f in enumerate(POSES[pose]):
                out.append((frame, (bot, f, f"sprites/scene/bots/{bot}_{pose}_{i}")))
    return out
