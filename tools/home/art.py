"""The rooms' pictures: every item in its three looks (worn, mended, decorated) and the rooms'
pictures in the room list (unlocked and locked), drawn with the compositing helpers of
tools/gen_prop_art.py. An item look is one picture; the skeleton items wear the same pictures as
skins. Fixed numbers only, so running it again writes the same files."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gen_element_art import hexc, mix, clamp, sd_roundrect, sd_circle, sd_capsule  # noqa: E402
from gen_prop_art import Canvas, outlined, gloss, vgrad, sd_ellipse  # noqa: E402

INK = "#3b2a1f"
GOLD = hexc("#ffd34d")
SIZE = 180  # design units of an item picture (one pixel each)


def tone(colour, look):
    """The worn look is grey and dusty, the mended one the colour itself, the decorated one brighter."""
    c = hexc(colour)
    if look == 0:
        grey = sum(c[:3]) / 3
        return mix((grey * 0.8, grey * 0.78, grey * 0.74, 1), (0.55, 0.52, 0.48, 1), 0.35)
    if look == 2:
        return mix(c, (1, 1, 1, 1), 0.12)
    return c


def box(cx, cy, hw, hh, r):
    return lambda x, y: sd_roundrect(x, y, cx, cy, hw, hh, r)


def body(cv, sdf, colour, look, top, bottom, rim=4):
    fill = vgrad(tone(colour, look), mix(tone(colour, look), (0, 0, 0, 1), 0.22), top, bottom)
    outlined(cv, sdf, fill, rim, INK, shade=gloss(0.35 if look else 0.1, top, bottom))


def cracks(cv, pts):
    for (ax, ay, bx, by) in pts:
        cv.layer(lambda x, y, a=(ax, ay, bx, by): sd_capsule(x, y, a[0], a[1], a[2], a[3], 1.4), hexc("#4a4038", 0.8))


def sparkles(cv, pts):
    for (sx, sy, r) in pts:
        cv.layer(lambda x, y, s=(sx, sy, r): star(x, y, s[0], s[1], s[2]), GOLD)


def star(x, y, cx, cy, r):
    """A four-pointed sparkle."""
    dx, dy = abs(x - cx), abs(y - cy)
    return min(sd_capsule(dx, dy, 0, 0, r, 0, r * 0.18), sd_capsule(dx, dy, 0, 0, 0, r, r * 0.18))


def floor_shadow(cv, cx, cy, rx, ry):
    cv.layer(lambda x, y: sd_ellipse(x, y, cx, cy, rx, ry), (0, 0, 0, 0.22), aa=6)


# ---------------------------------------------------------------- items, one drawing each

def fence(cv, look):
    floor_shadow(cv, 90, 160, 84, 10)
    body(cv, box(90, 110, 80, 8, 3), "#c98b4a", look, 100, 120)
    body(cv, box(90, 140, 80, 8, 3), "#c98b4a", look, 130, 150)
    for i, px in enumerate((28, 70, 112, 154)):
        tilt = (i % 2 * 2 - 1) * 5 if look == 0 else 0
        body(cv, lambda x, y, p=px, t=tilt: sd_roundrect(x - (y - 110) * t / 60, y, p, 110, 12, 48, 6), "#e0a764", look, 62, 158)
        if look == 2:
            cv.layer(lambda x, y, p=px: sd_circle(x, y, p, 56, 9), hexc("#ff6f9c"))
            cv.layer(lambda x, y, p=px: sd_circle(x, y, p, 56, 3.5), GOLD)
    if look == 0:
        cracks(cv, [(60, 108, 84, 114), (120, 136, 140, 144)])


def flowers(cv, look):
    floor_shadow(cv, 90, 160, 80, 12)
    body(cv, box(90, 140, 76, 20, 10), "#a0643a", look, 120, 160)
    stems = (40, 70, 100, 130) if look else (50, 120)
    for i, sx in enumerate(stems):
        h = 60 + (i % 2) * 18
        cv.layer(lambda x, y, s=sx, hh=h: sd_capsule(x, y, s, 124, s + 2, 124 - hh, 3), hexc("#4f9a3a") if look else hexc("#8a8a62"))
        cv.layer(lambda x, y, s=sx, hh=h: sd_ellipse(x, y, s + 12, 124 - hh * 0.55, 10, 5), hexc("#5fb347") if look else hexc("#9a9a70"))
        if look:
            petal = ("#ff5d8f", "#ffb03a", "#b36bff", "#ff5d8f")[i]
            for k in range(6):
                a = k * math.pi / 3
                cv.layer(lambda x, y, s=sx, hh=h, a=a: sd_circle(x, y, s + 2 + math.cos(a) * 10, 124 - hh + math.sin(a) * 10, 8), hexc(petal))
            cv.layer(lambda x, y, s=sx, hh=h: sd_circle(x, y, s + 2, 124 - hh, 6), GOLD)
        else:
            cv.layer(lambda x, y, s=sx, hh=h: sd_circle(x, y, s + 2, 124 - hh, 6), hexc("#7a6a50"))
    if look == 2:
        sparkles(cv, [(24, 40, 9), (160, 54, 8)])


def bench(cv, look):
    floor_shadow(cv, 90, 162, 82, 10)
    for lx in (36, 144):
        body(cv, box(lx, 140, 6, 20, 3), "#5c4636", look, 120, 160)
    body(cv, box(90, 120, 80, 10, 5), "#c07a3e", look, 110, 130)
    for i, by in enumerate((66, 88)):
        body(cv, box(90, by, 74, 8, 4), "#d08c4e", look, by - 8, by + 8)
    for lx in (36, 144):
        body(cv, box(lx, 90, 6, 30, 3), "#5c4636", look, 60, 120)
    if look == 0:
        cracks(cv, [(70, 64, 100, 70), (110, 86, 126, 92)])
    if look == 2:
        body(cv, box(72, 104, 18, 10, 8), "#ff7aa8", 1, 94, 114)
        body(cv, box(110, 104, 18, 10, 8), "#7ac6ff", 1, 94, 114)
        sparkles(cv, [(160, 40, 9)])


def fountain(cv, look):
    floor_shadow(cv, 90, 164, 80, 12)
    body(cv, lambda x, y: sd_ellipse(x, y, 90, 140, 78, 24), "#9fb0c0", look, 116, 164)
    cv.layer(lambda x, y: sd_ellipse(x, y, 90, 134, 64, 14), hexc("#5aa7e6") if look else hexc("#6d7a70"))
    body(cv, box(90, 100, 12, 34, 4), "#b7c4d0", look, 66, 134)
    body(cv, lambda x, y: sd_ellipse(x, y, 90, 68, 40, 12), "#9fb0c0", look, 56, 80)
    if look:
        for dx in (-1, 1):
            cv.layer(lambda x, y, d=dx: abs(sd_circle(x, y, 90 + d * 30, 68, 30)) - 3 if (y < 68 and (x - 90) * d > 0) else 99, hexc("#8fd0ff", 0.9))
        cv.layer(lambda x, y: sd_capsule(x, y, 90, 56, 90, 30, 4), hexc("#8fd0ff", 0.9))
    else:
        cracks(cv, [(60, 140, 84, 146), (96, 92, 90, 110)])
    if look == 2:
        cv.layer(lambda x, y: sd_circle(x, y, 90, 26, 8), GOLD)
        sparkles(cv, [(30, 40, 9), (152, 34, 7)])


def sofa(cv, look):
    floor_shadow(cv, 90, 160, 84, 10)
    colour = "#d85a5a"
    body(cv, box(90, 84, 70, 34, 16), colour, look, 50, 118)
    body(cv, box(90, 126, 80, 20, 10), colour, look, 106, 146)
    for ax in (14, 166):
        body(cv, box(ax, 112, 12, 32, 10), colour, look, 80, 144)
    for fx in (28, 152):
        body(cv, box(fx, 152, 5, 8, 2), "#4a3326", look, 144, 160)
    if look == 0:
        cracks(cv, [(60, 80, 76, 96), (112, 120, 132, 126)])
        cv.layer(lambda x, y: sd_circle(x, y, 118, 86, 8), hexc("#7a6a5c"))
    if look == 2:
        body(cv, box(58, 96, 20, 16, 8), "#ffd166", 1, 80, 112)
        body(cv, box(122, 96, 20, 16, 8), "#6fd3c0", 1, 80, 112)
        sparkles(cv, [(160, 40, 9)])


def lamp(cv, look):
    floor_shadow(cv, 90, 164, 40, 8)
    body(cv, lambda x, y: sd_ellipse(x, y, 90, 156, 34, 8), "#6a5a4a", look, 148, 164)
    body(cv, box(90, 112, 5, 44, 2), "#8a7a6a", look, 68, 156)
    tilt = 10 if look == 0 else 0
    shade = lambda x, y: sd_roundrect(x + (y - 50) * tilt / 60, y - (abs(y - 50) * 0 if True else 0), 90, 50, 24 + (y - 24) * 0.35, 26, 6)
    body(cv, shade, "#ffcf6e", look, 24, 76)
    if look:
        cv.layer(lambda x, y: sd_ellipse(x, y, 90, 86, 28, 8), hexc("#fff2b0", 0.7), aa=6)
    if look == 2:
        cv.layer(lambda x, y: sd_capsule(x, y, 62, 66, 118, 66, 3), GOLD)
        sparkles(cv, [(36, 30, 9), (146, 24, 8)])


def table(cv, look):
    floor_shadow(cv, 90, 162, 76, 10)
    for lx in (34, 146):
        body(cv, box(lx, 128, 6, 30, 3), "#7a4f2e", look, 98, 158)
    body(cv, lambda x, y: sd_ellipse(x, y, 90, 96, 78, 14), "#b87840", look, 82, 110)
    if look == 0:
        cracks(cv, [(60, 94, 84, 98)])
    if look >= 1:
        body(cv, box(90, 74, 14, 14, 5), "#8ecae6", look, 60, 88)
        cv.layer(lambda x, y: sd_circle(x, y, 90, 52, 10), hexc("#ff6f9c"))
    if look == 2:
        cv.layer(lambda x, y: sd_circle(x, y, 78, 46, 7), hexc("#ffb03a"))
        cv.layer(lambda x, y: sd_circle(x, y, 102, 46, 7), hexc("#b36bff"))
        sparkles(cv, [(150, 50, 8)])


def rug(cv, look):
    colour = "#6a7fdb"
    body(cv, lambda x, y: sd_ellipse(x, y, 90, 120, 84, 40), colour, look, 80, 160)
    cv.layer(lambda x, y: abs(sd_ellipse(x, y, 90, 120, 64, 28)) - 3, hexc("#ffffff", 0.6 if look else 0.25))
    if look == 0:
        cv.layer(lambda x, y: sd_circle(x, y, 120, 126, 10), hexc("#5a5048"))
    if look == 2:
        for k in range(8):
            a = k * math.pi / 4
            cv.layer(lambda x, y, a=a: sd_circle(x, y, 90 + math.cos(a) * 42, 120 + math.sin(a) * 18, 5), GOLD)
        sparkles(cv, [(28, 70, 9)])


def bed(cv, look):
    floor_shadow(cv, 90, 162, 84, 10)
    body(cv, box(20, 96, 10, 60, 6), "#8a5a3a", look, 36, 156)
    body(cv, box(90, 132, 76, 22, 8), "#8a5a3a", look, 110, 154)
    body(cv, box(96, 112, 68, 16, 8), "#f4f1ea" if look else "#bdb6aa", look, 96, 128)
    body(cv, box(46, 98, 18, 10, 6), "#ffffff", look, 88, 108)
    body(cv, box(112, 112, 50, 18, 8), "#5aa0e6", look, 94, 130)
    if look == 0:
        cracks(cv, [(110, 104, 134, 118)])
    if look == 2:
        for k in range(4):
            cv.layer(lambda x, y, k=k: sd_circle(x, y, 80 + k * 22, 112, 4), GOLD)
        cv.layer(lambda x, y: sd_circle(x, y, 20, 40, 9), GOLD)
        sparkles(cv, [(150, 60, 9)])


def wardrobe(cv, look):
    floor_shadow(cv, 90, 164, 60, 8)
    body(cv, box(90, 92, 54, 70, 8), "#b5764a", look, 22, 162)
    cv.layer(lambda x, y: sd_capsule(x, y, 90, 30, 90, 154, 1.6), hexc(INK))
    for dx in (-1, 1):
        body(cv, box(90 + dx * 27, 92, 22, 56, 5), "#c98a58", look, 36, 148)
        cv.layer(lambda x, y, d=dx: sd_circle(x, y, 90 + d * 8, 94, 4), GOLD if look == 2 else hexc("#5a4030"))
    if look == 0:
        cracks(cv, [(60, 50, 72, 80), (112, 110, 128, 126)])
    if look == 2:
        cv.layer(lambda x, y: sd_capsule(x, y, 40, 26, 140, 26, 4), GOLD)
        sparkles(cv, [(20, 30, 8), (162, 40, 9)])


def plant(cv, look):
    floor_shadow(cv, 90, 164, 40, 8)
    leaf = hexc("#4caf50") if look else hexc("#8d8a62")
    n = 7 if look else 3
    for k in range(n):
        a = math.pi * (0.15 + 0.7 * k / max(1, n - 1))
        tx, ty = 90 - math.cos(a) * 58, 110 - math.sin(a) * 80
        cv.layer(lambda x, y, tx=tx, ty=ty: sd_capsule(x, y, 90, 112, tx, ty, 9), leaf, shade=gloss(0.25, 20, 110))
    body(cv, box(90, 136, 34, 26, 8), "#e07a4a" if look != 2 else "#3fb0c8", look, 110, 162)
    if look == 2:
        cv.layer(lambda x, y: sd_capsule(x, y, 60, 128, 120, 128, 3), GOLD)
        cv.layer(lambda x, y: sd_circle(x, y, 72, 40, 8), hexc("#ff6f9c"))
        cv.layer(lambda x, y: sd_circle(x, y, 112, 34, 8), hexc("#ff6f9c"))


def window(cv, look):
    body(cv, box(90, 84, 62, 62, 8), "#f0e2c8", look, 22, 146)
    sky = vgrad(hexc("#7cc8ff"), hexc("#d8f0ff"), 30, 140) if look else hexc("#8c9296")
    cv.layer(box(90, 84, 50, 50, 4), sky)
    cv.layer(lambda x, y: sd_capsule(x, y, 90, 34, 90, 134, 3), hexc("#f0e2c8") if look else hexc("#a8a29a"))
    cv.layer(lambda x, y: sd_capsule(x, y, 40, 84, 140, 84, 3), hexc("#f0e2c8") if look else hexc("#a8a29a"))
    if look == 0:
        cracks(cv, [(50, 50, 78, 76), (104, 96, 126, 120)])
    if look >= 1:
        for dx in (-1, 1):
            body(cv, lambda x, y, d=dx: sd_roundrect(x, y, 90 + d * 66, 84, 12, 66, 6), "#d65a7a", look, 18, 150)
    if look == 2:
        cv.layer(lambda x, y: sd_circle(x, y, 66, 60, 10), hexc("#fff27a"))
        cv.layer(lambda x, y: sd_capsule(x, y, 20, 16, 160, 16, 5), GOLD)
        sparkles(cv, [(164, 150, 8)])


DRAW = {"fence": fence, "flowers": flowers, "bench": bench, "fountain": fountain, "sofa": sofa, "lamp": lamp,
        "table": table, "rug": rug, "bed": bed, "wardrobe": wardrobe, "plant": plant, "window": window}


def item_picture(kind, look):
    cv = Canvas(SIZE, SIZE, 1)
    DRAW[kind](cv, look)
    return cv


def room_icon(room, kinds, locked):
    """The room's picture in the list: its wall and floor with its decorated items, grey and padlocked
    while locked."""
    cv = Canvas(240, 180, 1)
    wall, floor = room["wall"], room["floor"]
    cv.layer(box(120, 90, 116, 86, 20), hexc(INK))
    cv.layer(box(120, 90, 112, 82, 18), vgrad(hexc(wall), mix(hexc(wall), (1, 1, 1, 1), 0.3), 8, 120))
    cv.layer(lambda x, y: sd_roundrect(x, y, 120, 150, 112, 22, 16) if y > 128 else 99, hexc(floor))
    small = [item_picture(k, 2 if not locked else 0) for k in kinds[:2]]
    for i, pic in enumerate(small):
        ox, oy = 22 + i * 108, 52
        for y in range(pic.h):
            for x in range(pic.w):
                if x % 2 or y % 2:
                    continue
                p = pic.px[y * pic.w + x]
                if p[3] <= 0:
                    continue
                tx, ty = ox + x // 2, oy + y // 2
                if 0 <= tx < cv.w and 0 <= ty < cv.h:
                    q = cv.px[ty * cv.w + tx]
                    a = p[3]
                    for c in range(3):
                        q[c] = p[c] * a + q[c] * (1 - a)
                    q[3] = max(q[3], a)
    if locked:
        for p in cv.px:
            if p[3] > 0:
                g = (p[0] + p[1] + p[2]) / 3 * 0.7
                p[0] = p[1] = p[2] = g
        cv.layer(lambda x, y: abs(sd_circle(x, y, 120, 74, 18)) - 5 if y < 82 else 99, hexc("#e8e8e8"))
        cv.layer(box(120, 98, 28, 22, 6), hexc("#f2c14e"))
        cv.layer(lambda x, y: sd_circle(x, y, 120, 96, 5), hexc(INK))
    return cv
