# The skeleton characters of the cast, each with its own parts and animations:
#   sorcerer   the enemy trap: a hooded imp with a glowing staff that beams the hero when the level
#              is lost (idle, attack with its "attack" event at the strike, laugh, hit, die)
#   ogre       the boss of the boss level: a horned ogre with a club (idle, attack, hit, die)
#   golem      the fighting boss: a lava golem that hurls fireballs (idle, throw, laugh, hit, die)
#   dark_king  the king's opponent: a horned dark king (walk with its "step" events, idle, gloat,
#              defeat)
#   police     the officer who walks in and stops the thief (idle, walk, shoot)
#   train      the runaway locomotive (idle, charge)
# Bones are y up from the feet; a part's offset is where its picture's centre sits on its bone.
import math

from . import rigs
from .draw import (INK, C, capsule, circle, cone, ellipse, grown, inter, leaf, lin, minus, mix, moved, poly, radial,
                   ring, rrect, sd_arc, sd_circle, sparkle, star, turned, union)
from .rigs import R, S, T, att, bone, col, slot

# ---------------------------------------------------------------- shared parts


def B(name, parent=None, x=0, y=0, rotation=0, length=0):
    """A bone, with only the values it sets."""
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for k, v in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
        if v:
            b[k] = v
    return b


def biped(hip_y, feet, body, arms, head, after_arms=(), after_head=()):
    """The bones of a standing character: root at the feet, hip, the two feet (or legs) (`feet`:
    name, x, y), body (y, length), arms (x, y, rotation, length, mirrored), head (y, length)."""
    foot, fx, fy = feet
    ax, ay, arot, alen = arms
    return ([B("root"), B("hip", "root", y=hip_y), B(foot + "L", "root", -fx, fy), B(foot + "R", "root", fx, fy),
             B("body", "hip", y=body[0], length=body[1]),
             B("armL", "body", -ax, ay, -arot, alen), B("armR", "body", ax, ay, arot, alen)] + list(after_arms) +
            [B("head", "body", y=head[0], length=head[1])] + list(after_head))


def simple(ch, name, w, h, shape, colour, **draw):
    """A part that is one outlined shape."""
    def f():
        p = rigs.PartCanvas(w, h)
        p.draw(shape, colour, **draw)
        p.save(rigs.sprite_key(ch, name))
    return f


def round_head(ch, w, h, face, skin, skin2, y0, span, shine, cheeks=None, extra=None):
    """A head shaded from `skin` to `skin2` down from `y0` over `span`, with blushed cheeks
    (x, y, rx, ry, colour, alpha) and `extra(p, face)` drawn over it."""
    def f():
        p = rigs.PartCanvas(w, h)
        p.draw(face, lambda x, y: mix(C(skin), C(skin2), max(0, min(1, (y - y0) / span))), width=shine[0], shine=shine[1:])
        if extra:
            extra(p, face)
        if cheeks:
            cx, cy, rx, ry, colour, alpha = cheeks
            for sx in (-1, 1):
                p.fill(ellipse(sx * cx, cy, rx, ry), C(colour, alpha))
        p.save(rigs.sprite_key(ch, "head"))
    return f


def eye_parts(ch, white="#ffffff", iris="#2a2440", r=9, glow=None):
    """An open eye, a shut one, a wide one and a dizzy one."""
    out = {}

    def open_eye(name, scale, pupil):
        def f():
            p = rigs.PartCanvas(r * 2 * scale + 8, r * 2.2 * scale + 8)
            p.draw(ellipse(0, 0, r * scale, r * 1.1 * scale), white, width=2)
            p.fill(ellipse(1, 1, r * 0.55 * scale * pupil, r * 0.65 * scale * pupil), iris)
            p.fill(circle(2.5, -2.5, r * 0.22 * scale), "#ffffff")
            p.save(rigs.sprite_key(ch, name))
        return f
    out["eye"] = open_eye("eye", 1, 1)
    out["eye_wide"] = open_eye("eye_wide", 1.2, 0.7)

    def shut():
        p = rigs.PartCanvas(r * 2 + 8, r + 8)
        p.fill(lambda x, y: sd_arc(x, y, 0, -r * 0.6, r * 0.9, 1.8, 200, 340), INK)
        p.save(rigs.sprite_key(ch, "eye_shut"))
    out["eye_shut"] = shut

    def dizzy():
        p = rigs.PartCanvas(r * 2 + 8, r * 2 + 8)
        p.fill(union(capsule(-r * 0.7, -r * 0.7, r * 0.7, r * 0.7, 1.8), capsule(-r * 0.7, r * 0.7, r * 0.7, -r * 0.7, 1.8)), INK)
        p.save(rigs.sprite_key(ch, "eye_x"))
    out["eye_x"] = dizzy
    if glow:
        def glowing():
            p = rigs.PartCanvas(r * 2 + 14, r * 2.2 + 14)
            p.fill(ellipse(0, 0, r + 5, r * 1.1 + 5), C(glow, 0.35), aa=5)
            p.draw(ellipse(0, 0, r, r * 1.1), radial("#ffffff", glow, 0, 0, r), width=2)
            p.save(rigs.sprite_key(ch, "eye_glow"))
        out["eye_glow"] = glowing
    return out


def shadow_part(ch, w=150, h=26):
    def f():
        p = rigs.PartCanvas(w + 12, h + 12)
        p.fill(ellipse(0, 0, w / 2, h / 2), (0, 0, 0, 0.3), aa=5)
        p.save(rigs.sprite_key(ch, "shadow"))
    return {"shadow": f}


def mouth_parts(ch, w=22, teeth=False, tusks=None, lip=INK):
    """A grin, a wide open laugh, a wavy ouch and a frown."""
    def grin():
        p = rigs.PartCanvas(w * 2 + 10, w + 10)
        shape = inter(ellipse(0, -w * 0.15, w, w * 0.55), lambda x, y: -y - w * 0.05)
        p.draw(shape, "#6a1a2a", lip, 2.2)
        if teeth:
            for dx in (-w * 0.5, 0, w * 0.5):
                p.fill(poly([(dx - 4, -w * 0.05), (dx + 4, -w * 0.05), (dx, w * 0.28)]), "#ffffff")
        if tusks:
            for dx in (-w * 0.7, w * 0.7):
                p.draw(cone(dx, 0, dx * 1.05, -w * 0.7, 4.5, 1.5), tusks, width=2)
        p.save(rigs.sprite_key(ch, "mouth_grin"))

    def laugh():
        p = rigs.PartCanvas(w * 2 + 10, w * 1.6 + 10)
        mo = ellipse(0, 0, w * 0.8, w * 0.7)
        p.draw(mo, "#6a1a2a", lip, 2.2)
        p.fill(inter(mo, circle(0, w * 0.75, w * 0.5)), "#ff7a8a")
        if teeth:
            p.fill(inter(mo, rrect(0, -w * 0.6, w, w * 0.18, 2)), "#ffffff")
        if tusks:
            for dx in (-w * 0.6, w * 0.6):
                p.draw(cone(dx, -w * 0.3, dx * 1.05, -w * 0.95, 4.5, 1.5), tusks, width=2)
        p.save(rigs.sprite_key(ch, "mouth_laugh"))

    def ouch():
        p = rigs.PartCanvas(w * 2 + 8, w * 0.8 + 8)
        pts = [(-w * 0.8 + i * w * 0.4, (-1) ** i * w * 0.15) for i in range(5)]
        p.fill(union(*[capsule(*pts[i], *pts[i + 1], 1.9) for i in range(4)]), lip)
        if tusks:
            for dx in (-w * 0.7, w * 0.7):
                p.draw(cone(dx, 0, dx * 1.05, -w * 0.6, 4.5, 1.5), tusks, width=2)
        p.save(rigs.sprite_key(ch, "mouth_ouch"))

    def frown():
        p = rigs.PartCanvas(w * 2 + 8, w * 0.8 + 8)
        p.fill(lambda x, y: sd_arc(x, y, 0, w * 0.6, w * 0.7, 1.9, 40, 140), lip)
        if tusks:
            for dx in (-w * 0.7, w * 0.7):
                p.draw(cone(dx, 0, dx * 1.05, -w * 0.6, 4.5, 1.5), tusks, width=2)
        p.save(rigs.sprite_key(ch, "mouth_frown"))
    return {"mouth_grin": grin, "mouth_laugh": laugh, "mouth_ouch": ouch, "mouth_frown": frown}


def brow_part(ch, w=16, colour=INK, name="brow"):
    def f():
        p = rigs.PartCanvas(w + 8, 10)
        p.fill(cone(-w / 2, 0, w / 2, 0, 3.4, 2), colour)
        p.save(rigs.sprite_key(ch, name))
    return {name: f}


def face_slots(eye_x, eye_y, mouth_y, brow_y=None, brow_tilt=14, bone_name="head", eyes=("eye", "eye_wide", "eye_shut", "eye_x"),
               mouth="mouth_grin", extra_eyes=()):
    """The eyes, brows and mouth of a front-facing head."""
    names = list(eyes) + list(extra_eyes)
    out = [("eyeL", bone_name, "eye", {n: (n, -eye_x, eye_y) for n in names}),
           ("eyeR", bone_name, "eye", {n: (n, eye_x, eye_y) for n in names})]
    if brow_y is not None:
        out += [("browL", bone_name, "brow", {"brow": ("brow", -eye_x, brow_y, -brow_tilt), "brow_sad": ("brow", -eye_x, brow_y, 12)}),
                ("browR", bone_name, "brow", {"brow": ("brow", eye_x, brow_y, brow_tilt), "brow_sad": ("brow", eye_x, brow_y, -12)})]
    out += [("mouth", bone_name, mouth, {n: (n, 0, mouth_y) for n in ("mouth_grin", "mouth_laugh", "mouth_ouch", "mouth_frown")})]
    return out


def face_keys(eyes, mouth, brows=None):
    """Slot timelines for both eyes, the mouth and (optionally) the brows."""
    out = {"eyeL": att(*eyes), "eyeR": att(*eyes), "mouth": att(*mouth)}
    if brows:
        out["browL"] = att(*brows)
        out["browR"] = att(*brows)
    return out


def blink(period, at):
    return [(0, "eye"), (at, "eye_shut"), (at + 0.12, "eye"), (period, "eye")]


# ---------------------------------------------------------------- the sorcerer (enemy trap)

SORC = "sorcerer"
ROBE, ROBE2, TRIM = "#7a4ac8", "#3e2080", "#ffd04a"
IMP, IMP2 = "#9fd26a", "#4f8a36"
ORB = "#ff5a7a"


def sorcerer_parts():
    ch = SORC
    parts = {}
    parts.update(shadow_part(ch, 140, 24))
    parts.update(eye_parts(ch, white="#fff6a0", iris="#3a1a10", r=8, glow="#ff5a7a"))
    parts.update(mouth_parts(ch, w=15, teeth=True))
    parts.update(brow_part(ch, 15))

    def robe():
        p = rigs.PartCanvas(140, 124)
        shape = union(poly([(-30, -58), (30, -58), (62, 52), (-62, 52)]), ellipse(0, 50, 62, 10))
        p.draw(shape, lin(ROBE, ROBE2, -60, 60), width=4, shine=(0.25, -58, -20))
        p.fill(inter(grown(shape, -1), lambda x, y: abs(y - 45) - 5), TRIM)  # the hem's trim
        for (sx, sy, r) in ((-22, 6, 6), (20, 24, 7), (-8, 34, 4), (28, -8, 4), (-30, 34, 3)):
            p.fill(star(sx, sy, r, r * 0.45), C("#ffe98a", 0.9))
        p.save(rigs.sprite_key(ch, "robe"))

    def sash():
        p = rigs.PartCanvas(76, 22)
        p.draw(rrect(0, 0, 33, 6, 3), lin("#ff8a4a", "#c8502a", -6, 6), width=2.5)
        p.fill(circle(0, 0, 5), TRIM)
        p.save(rigs.sprite_key(ch, "sash"))

    def sleeve():
        p = rigs.PartCanvas(36, 62)
        p.draw(cone(0, -24, 0, 20, 9, 14), lin(ROBE, ROBE2, -26, 30), width=3.5)
        p.fill(inter(cone(0, -24, 0, 20, 9, 14), lambda x, y: 14 - y), TRIM)
        p.save(rigs.sprite_key(ch, "sleeve"))

    def shoe():
        p = rigs.PartCanvas(50, 26)
        shoe = union(ellipse(-2, 3, 17, 8), cone(8, 3, 22, -6, 6, 2))
        p.draw(shoe, lin("#6a3aa8", "#2e1460", -8, 10), width=3)
        p.fill(circle(22, -7, 3), TRIM)
        p.save(rigs.sprite_key(ch, "shoe"))

    def ear():
        p = rigs.PartCanvas(50, 34)
        e = cone(-16, 2, 20, -8, 10, 2)
        p.draw(e, lin(IMP, IMP2, -14, 14), width=3)
        p.fill(cone(-12, 2, 12, -5, 5, 1), C("#d8f0a8"))
        p.save(rigs.sprite_key(ch, "ear"))

    def nose():
        p = rigs.PartCanvas(28, 30)
        p.draw(union(ellipse(0, -2, 7, 9), cone(0, 2, 5, 11, 6, 3)), lin(IMP, IMP2, -10, 14), width=2.5)
        p.save(rigs.sprite_key(ch, "nose"))

    def hat():
        p = rigs.PartCanvas(124, 120)
        cone_shape = union(poly([(-40, 36), (40, 36), (10, -30)]), cone(10, -30, 30, -52, 12, 3))
        brim = ellipse(0, 40, 56, 12)
        p.draw(union(cone_shape, brim), lin(ROBE, ROBE2, -52, 48), width=4, shine=(0.25, -50, 0))
        p.fill(inter(cone_shape, lambda x, y: max(24 - y, y - 34)), TRIM)
        p.fill(minus(circle(-8, 2, 10), circle(-3, -1, 9)), "#fff3a0")  # a moon
        p.fill(star(14, 12, 5, 2.2), "#fff3a0")
        p.save(rigs.sprite_key(ch, "hat"))

    def staff():
        p = rigs.PartCanvas(40, 214)
        stick = cone(0, 96, 0, -84, 5, 6)
        p.draw(stick, lin("#c08a50", "#6a3a18", -100, 100), width=3)
        claw = union(cone(-4, -84, -16, -104, 5, 2), cone(4, -84, 16, -104, 5, 2))
        p.draw(claw, "#8a5a2a", width=2.5)
        p.save(rigs.sprite_key(ch, "staff"))

    def orb(name, glow):
        def f():
            p = rigs.PartCanvas(64, 64)
            if glow:
                p.fill(circle(0, 0, 28), C(ORB, 0.35), aa=10)
            p.draw(circle(0, 0, 15), radial("#ffffff", ORB, -5, -5, 22), width=3)
            p.fill(circle(-5, -6, 4), C("#ffffff", 0.9))
            p.save(rigs.sprite_key(ch, name))
        return f
    for name, fn in (("robe", robe), ("sash", sash), ("sleeve", sleeve), ("shoe", shoe), ("ear", ear), ("nose", nose),
                     ("hat", hat), ("staff", staff)):
        parts[name] = fn
    parts["hand"] = simple(ch, "hand", 30, 30, circle(0, 0, 10), lin(IMP, IMP2, -10, 10), width=3, shine=(0.3, -10, 0))
    parts["head"] = round_head(ch, 94, 88, ellipse(0, 4, 38, 36), IMP, IMP2, -10, 60, (4, 0.3, -32, -6),
                               cheeks=(20, 16, 7, 4, "#ff7a9a", 0.45))
    parts["orb"] = orb("orb", False)
    parts["orb_glow"] = orb("orb_glow", True)
    return parts


def sorcerer_skeleton():
    bones = biped(40, ("foot", 24, 8), (0, 90), (36, 70, 0, 56), (104, 70),
                  after_arms=[B("staff", "armL", y=-52, rotation=22), B("orb", "staff", y=116)], after_head=[B("hat", "head", y=34)])
    bones[5] = B("armL", "body", -38, 70, -22, 56)  # the staff hand held out a little
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, 0)}),
        ("earL", "head", "ear", {"ear": ("ear", -44, 6, 0, -1)}),
        ("earR", "head", "ear", {"ear": ("ear", 44, 6)}),
        ("footL", "footL", "shoe", {"shoe": ("shoe", -6, 0, 0, -1)}),
        ("footR", "footR", "shoe", {"shoe": ("shoe", 6, 0)}),
        ("armR", "armR", "sleeve", {"sleeve": ("sleeve", 0, -26)}),
        ("handR", "armR", "hand", {"hand": ("hand", 0, -54)}),
        ("robe", "body", "robe", {"robe": ("robe", 0, 18)}),
        ("sash", "body", "sash", {"sash": ("sash", 0, 22)}),
        ("head", "head", "head", {"head": ("head", 0, 0)}),
    ] + face_slots(15, 4, -22, brow_y=17, extra_eyes=("eye_glow",)) + [
        ("nose", "head", "nose", {"nose": ("nose", 0, -8)}),
        ("staff", "staff", "staff", {"staff": ("staff", 0, 30)}),
        ("orb", "orb", "orb", {"orb": ("orb", 0, 0), "orb_glow": ("orb_glow", 0, 0)}),
        ("hat", "hat", "hat", {"hat": ("hat", 6, 34)}),
        ("armL", "armL", "sleeve", {"sleeve": ("sleeve", 0, -26)}),
        ("handL", "armL", "hand", {"hand": ("hand", 0, -54)}),
    ]
    face = lambda eyes, mouth, brows=None: face_keys(eyes, mouth, brows)  # noqa: E731
    anims = {
        # a slow sway, the staff's orb pulsing, a blink
        "idle": {"bones": {
            "hip": bone(T((0, (0, 0)), (1.0, (0, -4)), (2.0, (0, 0))), S((0, (1, 1)), (1.0, (1.03, 0.97)), (2.0, (1, 1)))),
            "body": R((0, -2), (1.0, 2), (2.0, -2)),
            "head": R((0, 3), (1.0, -3), (2.0, 3)),
            "hat": R((0, -4), (1.0, 5), (2.0, -4)),
            "armL": R((0, -8), (1.0, -4), (2.0, -8)),
            "armR": R((0, 6), (1.0, 10), (2.0, 6))},
            "slots": dict(face(blink(2.0, 1.5), [(0, "mouth_grin")], [(0, "brow")]),
                          orb=col((0, "#ffffffff"), (1.0, "#ffb0c0ff"), (2.0, "#ffffffff")))},
        # the staff swung up, the orb flaring at the strike (the "attack" event), a thrust at the hero
        "attack": {"bones": {
            "hip": T((0, (0, 0)), (0.45, (-6, -4)), (0.6, (8, 2)), (1.0, (0, 0))),
            "body": R((0, 0), (0.45, 8), (0.6, -10), (0.85, -6), (1.0, 0)),
            "armL": R((0, -8), (0.45, -150), (0.6, -100), (0.85, -95), (1.0, -10)),
            # the staff kept upright in the raised hand: wound back, then its orb thrust at the hero
            "staff": R((0, 0), (0.45, 125), (0.6, 135), (0.85, 125), (1.0, 0)),
            "head": R((0, 0), (0.45, 6), (0.6, -8), (1.0, 0)),
            "hat": R((0, 0), (0.45, -10), (0.65, 14), (1.0, 0)),
            "armR": R((0, 6), (0.45, 40), (0.7, 20), (1.0, 6))},
            "slots": dict(face([(0, "eye"), (0.4, "eye_glow"), (0.95, "eye")], [(0, "mouth_grin"), (0.55, "mouth_laugh"), (0.95, "mouth_grin")],
                               [(0, "brow")]),
                          orb=att((0, "orb"), (0.5, "orb_glow"), (0.95, "orb"))),
            "events": [{"time": 0.6, "name": "attack"}]},
        # a cackle: bouncing, head thrown back
        "laugh": {"bones": {
            "hip": T((0, (0, 0)), (0.15, (0, 6)), (0.3, (0, 0)), (0.45, (0, 6)), (0.6, (0, 0))),
            "head": R((0, 0), (0.15, 10), (0.3, 4), (0.45, 10), (0.6, 0)),
            "armR": R((0, 6), (0.15, 30), (0.3, 20), (0.45, 30), (0.6, 6)),
            "armL": R((0, -8), (0.3, -20), (0.6, -8))},
            "slots": face([(0, "eye_shut")], [(0, "mouth_laugh")], [(0, "brow")])},
        # a point scored on it: it flinches
        "hit": {"bones": {
            "body": R((0, 0), (0.1, 12), (0.5, 0)),
            "head": R((0, 0), (0.1, 14), (0.3, -6), (0.5, 0)),
            "hip": T((0, (0, 0)), (0.1, (-10, 0)), (0.5, (0, 0)))},
            "slots": dict(face([(0, "eye_shut"), (0.42, "eye")], [(0, "mouth_ouch"), (0.42, "mouth_grin")], [(0, "brow_sad"), (0.42, "brow")]),
                          head=col((0, "#ff9090ff"), (0.3, "#ffffffff")))},
        # beaten: it reels, dizzy, and sinks
        "die": {"bones": {
            "body": R((0, 0), (0.3, -14), (0.6, 12), (1.0, -20)),
            "head": R((0, 0), (0.3, 16), (0.6, -16), (1.0, 22)),
            "hat": R((0, 0), (0.5, 30), (1.0, 60)),
            "armL": R((0, -8), (0.5, -40), (1.0, -20)),
            "armR": R((0, 6), (0.5, 40), (1.0, 20)),
            "hip": T((0, (0, 0)), (1.0, (0, -16)))},
            "slots": face([(0, "eye_x")], [(0, "mouth_ouch")], [(0, "brow_sad")])},
    }
    rigs.write(SORC, bones, slots, anims, events={"attack": {"int": 0, "float": 0, "string": ""}})


# ---------------------------------------------------------------- the ogre (the boss of the boss level)

OGRE = "ogre"
OG, OG2, OGB = "#a48ad8", "#5c4494", "#d8c8f4"  # skin, its shade, the belly
FUR, FUR2 = "#a8703a", "#6a4018"


def ogre_parts():
    ch = OGRE
    parts = {}
    parts.update(shadow_part(ch, 210, 32))
    parts.update(eye_parts(ch, white="#fff3c0", iris="#4a1a10", r=8))
    parts.update(mouth_parts(ch, w=24, teeth=False, tusks="#fff6e0"))
    parts.update(brow_part(ch, 24, colour="#3a2460"))

    def body():
        p = rigs.PartCanvas(176, 150)
        b = union(ellipse(0, 4, 76, 66), ellipse(0, -40, 60, 34))
        p.draw(b, lin(OG, OG2, -70, 70), width=5, shine=(0.25, -70, -30))
        p.fill(inter(b, ellipse(0, 18, 46, 42)), lin(OGB, OG, -20, 60))
        p.fill(lambda x, y: sd_arc(x, y, 0, 22, 8, 1.6, 200, 340), C(OG2))  # the navel
        strap = inter(b, capsule(-60, -50, 50, 40, 8))
        p.draw(strap, lin(FUR, FUR2, -50, 40), width=2.5)
        p.draw(circle(-6, -5, 9), "#fff6e0", width=2.5)  # a bone charm
        p.save(rigs.sprite_key(ch, "body"))

    def loincloth():
        p = rigs.PartCanvas(150, 56)
        cloth = union(rrect(0, -10, 66, 12, 6), poly([(-50, -6), (50, -6), (34, 22), (-34, 22)]))
        p.draw(cloth, lin(FUR, FUR2, -20, 24), width=4)
        for dx in (-40, -14, 12, 38):
            p.fill(poly([(dx - 6, 14), (dx + 6, 14), (dx, 24)]), FUR2)
        p.save(rigs.sprite_key(ch, "loincloth"))

    def upper_arm():
        p = rigs.PartCanvas(54, 84)
        p.draw(cone(0, -30, 0, 28, 21, 15), lin(OG, OG2, -30, 40), width=4, shine=(0.25, -36, -10))
        p.fill(inter(cone(0, -30, 0, 28, 21, 15), lambda x, y: abs(y - 16) - 4), C(FUR))  # a leather band
        p.save(rigs.sprite_key(ch, "arm"))

    def fist():
        p = rigs.PartCanvas(50, 46)
        f = union(ellipse(0, 0, 19, 16), ellipse(-10, -8, 8, 7))
        p.draw(f, lin(OG, OG2, -16, 16), width=4, shine=(0.3, -16, 0))
        for dx in (-6, 3, 12):
            p.fill(lambda x, y, dx=dx: sd_arc(x, y, dx, 8, 4, 1.1, 40, 140), C(OG2))
        p.save(rigs.sprite_key(ch, "fist"))

    def leg():
        p = rigs.PartCanvas(54, 64)
        p.draw(cone(0, -22, 0, 22, 20, 17), lin(OG, OG2, -26, 30), width=4)
        p.save(rigs.sprite_key(ch, "leg"))

    def foot():
        p = rigs.PartCanvas(74, 36)
        f = union(ellipse(6, 2, 28, 13), ellipse(-14, 4, 16, 11))
        p.draw(f, lin(OG, OG2, -10, 14), width=4)
        for dx in (14, 24, 32):
            p.fill(ellipse(dx, 8, 4, 3), "#fff6e0")
        p.save(rigs.sprite_key(ch, "foot"))

    def ear():
        p = rigs.PartCanvas(40, 40)
        p.draw(ellipse(0, 0, 14, 16), lin(OG, OG2, -16, 16), width=3.5)
        p.fill(ellipse(2, 0, 6, 9), C(OG2))
        p.save(rigs.sprite_key(ch, "ear"))

    def nose():
        p = rigs.PartCanvas(44, 36)
        p.draw(union(ellipse(0, 2, 16, 12), ellipse(-9, 6, 8, 7), ellipse(9, 6, 8, 7)), lin(OG, OG2, -10, 16), width=3)
        p.fill(ellipse(-6, 9, 3, 2.4), C("#3a2460"))
        p.fill(ellipse(6, 9, 3, 2.4), C("#3a2460"))
        p.save(rigs.sprite_key(ch, "nose"))

    def horn():
        p = rigs.PartCanvas(50, 64)
        pts = [(-12, 24), (-6, 4), (2, -14), (14, -26)]
        h = union(*[cone(*pts[i], *pts[i + 1], 11 - 3.2 * i, 11 - 3.2 * (i + 1)) for i in range(3)])
        p.draw(h, lin("#fff6e0", "#c8b088", -28, 26), width=3)
        for i in (0, 1):
            p.fill(inter(h, capsule(pts[i][0] - 14, pts[i][1] - 6, pts[i][0] + 14, pts[i][1] + 2, 1.4)), C("#a89068"))
        p.save(rigs.sprite_key(ch, "horn"))

    def club():
        p = rigs.PartCanvas(60, 172)
        c = cone(0, 70, 0, -52, 8, 21)
        p.draw(c, lin("#c8904a", "#7a4a1c", -80, 80), width=4, shine=(0.25, -74, -30))
        for (sx, sy) in ((-18, -54), (18, -40), (-16, -20), (17, -6), (0, -74)):
            p.draw(star(sx, sy, 7, 3, 4, 45), "#e8e4d8", width=2)
        p.fill(inter(c, lambda x, y: abs(y - 50) - 5), C("#5a3418"))  # the grip's binding
        p.save(rigs.sprite_key(ch, "club"))
    for name, fn in (("body", body), ("loincloth", loincloth), ("arm", upper_arm), ("fist", fist), ("leg", leg),
                     ("foot", foot), ("ear", ear), ("nose", nose), ("horn", horn), ("club", club)):
        parts[name] = fn
    brow_ridge = lambda p, h: p.fill(inter(h, rrect(0, -16, 46, 9, 8)), C(OG2, 0.55))  # noqa: E731
    parts["head"] = round_head(ch, 136, 114, union(ellipse(0, 6, 58, 50), ellipse(0, 30, 50, 26)), OG, OG2, -20, 80, (5, 0.25, -44, -14),
                               cheeks=(34, 20, 9, 5, "#ff8ab0", 0.4), extra=brow_ridge)
    return parts


def ogre_skeleton():
    bones = biped(56, ("leg", 36, 54), (6, 120), (78, 96, 12, 80), (134, 90), after_arms=[B("club", "armR", y=-72, rotation=-12)])
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, 0)}),
        ("legL", "legL", "leg", {"leg": ("leg", 0, -20)}),
        ("legR", "legR", "leg", {"leg": ("leg", 0, -20)}),
        ("footL", "legL", "foot", {"foot": ("foot", -10, -46, 0, -1)}),
        ("footR", "legR", "foot", {"foot": ("foot", 10, -46)}),
        ("armL", "armL", "arm", {"arm": ("arm", 0, -30)}),
        ("fistL", "armL", "fist", {"fist": ("fist", 0, -72, 0, -1)}),
        ("body", "body", "body", {"body": ("body", 0, 60)}),
        ("loincloth", "body", "loincloth", {"loincloth": ("loincloth", 0, -4)}),
        ("club", "club", "club", {"club": ("club", 0, 40)}),
        ("earL", "head", "ear", {"ear": ("ear", -58, 12, 0, -1)}),
        ("earR", "head", "ear", {"ear": ("ear", 58, 12)}),
        ("hornL", "head", "horn", {"horn": ("horn", -40, 50, 0, -1)}),
        ("hornR", "head", "horn", {"horn": ("horn", 40, 50)}),
        ("head", "head", "head", {"head": ("head", 0, 0)}),
    ] + face_slots(20, 4, -30, brow_y=13, brow_tilt=18) + [
        ("nose", "head", "nose", {"nose": ("nose", 0, -12)}),
        ("armR", "armR", "arm", {"arm": ("arm", 0, -30)}),
        ("fistR", "armR", "fist", {"fist": ("fist", 0, -72)}),
    ]
    anims = {
        # a heavy breath, the club bobbing
        "idle": {"bones": {
            "hip": bone(T((0, (0, 0)), (1.0, (0, -5)), (2.0, (0, 0))), S((0, (1, 1)), (1.0, (1.03, 0.97)), (2.0, (1, 1)))),
            "head": R((0, 2), (1.0, -2), (2.0, 2)),
            "armR": R((0, 12), (1.0, 18), (2.0, 12)),
            "armL": R((0, -12), (1.0, -16), (2.0, -12)),
            "club": R((0, -12), (1.0, -18), (2.0, -12))},
            "slots": face_keys(blink(2.0, 1.3), [(0, "mouth_grin")], [(0, "brow")])},
        # the club hauled up and slammed down (the boss steps at the slam)
        "attack": {"bones": {
            "armR": R((0, 12), (0.45, 165), (0.7, 40), (0.85, 30), (1.0, 12)),
            "club": R((0, -12), (0.45, -20), (0.7, -40), (1.0, -12)),
            "body": R((0, 0), (0.45, 8), (0.7, -10), (1.0, 0)),
            "head": R((0, 0), (0.45, 6), (0.7, -8), (1.0, 0)),
            "hip": T((0, (0, 0)), (0.45, (0, 8)), (0.7, (0, -10)), (1.0, (0, 0))),
            "armL": R((0, -12), (0.45, -40), (0.7, -20), (1.0, -12))},
            "slots": face_keys([(0, "eye"), (0.5, "eye_wide"), (0.9, "eye")], [(0, "mouth_grin"), (0.45, "mouth_laugh"), (0.9, "mouth_grin")],
                               [(0, "brow")])},
        # a shot landed on it
        "hit": {"bones": {
            "body": R((0, 0), (0.1, 10), (0.45, 0)),
            "head": R((0, 0), (0.1, 14), (0.3, -4), (0.45, 0)),
            "hip": T((0, (0, 0)), (0.1, (-8, 0)), (0.45, (0, 0)))},
            "slots": dict(face_keys([(0, "eye_shut"), (0.4, "eye")], [(0, "mouth_ouch"), (0.4, "mouth_grin")], [(0, "brow_sad"), (0.4, "brow")]),
                          head=col((0, "#ff9a9aff"), (0.3, "#ffffffff")), body=col((0, "#ff9a9aff"), (0.3, "#ffffffff")))},
        # beaten: it wobbles, topples onto its back and stays down
        "die": {"bones": {
            "root": bone(R((0, 0), (0.3, 8), (0.5, -6), (1.2, -88)), T((0, (0, 0)), (0.5, (0, 0)), (1.2, (-40, 30)))),
            "armR": R((0, 12), (0.6, 70), (1.2, 110)),
            "armL": R((0, -12), (0.6, -70), (1.2, -110)),
            "club": R((0, -12), (1.2, 60)),
            "head": R((0, 0), (0.3, 10), (0.6, -10), (1.2, 6))},
            "slots": face_keys([(0, "eye_x")], [(0, "mouth_ouch")], [(0, "brow_sad")])},
    }
    rigs.write(OGRE, bones, slots, anims)


# ---------------------------------------------------------------- the golem (the fighting boss)

GOLEM = "golem"
ROCK, ROCK2, ROCK3 = "#8a7a86", "#4a3e4e", "#b4a6ae"
LAVA, LAVA2 = "#ffd04a", "#ff6a20"


def rock_shape(cx, cy, rx, ry, seed):
    """An irregular boulder: a polygon round an ellipse with its corners pushed in and out."""
    pts = []
    n = 9
    for i in range(n):
        a = 2 * math.pi * i / n + seed * 0.37
        k = 0.86 + 0.14 * math.sin(seed * 3.1 + i * 2.3)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return grown(poly(pts), 4)


def cracks(cx, cy, size, seed, width=2.2):
    segs = []
    for j in range(3):
        a = seed * 1.7 + j * 2.1
        x, y = cx + math.cos(a) * size * 0.2, cy + math.sin(a) * size * 0.2
        for _ in range(3):
            a += 0.7 * math.sin(seed + j * 1.3)
            nx, ny = x + math.cos(a) * size * 0.28, y + math.sin(a) * size * 0.28
            segs.append(capsule(x, y, nx, ny, width))
            x, y = nx, ny
    return union(*segs)


def golem_parts():
    ch = GOLEM
    parts = {}
    parts.update(shadow_part(ch, 200, 30))

    def glow_eye(name, r, bright):
        def f():
            p = rigs.PartCanvas(r * 4, r * 4)
            p.fill(circle(0, 0, r * 1.8), C(LAVA2, 0.4 if bright else 0.2), aa=r)
            p.fill(ellipse(0, 0, r, r * (0.35 if name == "eye_shut" else 0.9)), radial("#ffffff", LAVA, 0, 0, r))
            p.save(rigs.sprite_key(ch, name))
        return f
    parts["eye"] = glow_eye("eye", 8, False)
    parts["eye_wide"] = glow_eye("eye_wide", 10, True)
    parts["eye_shut"] = glow_eye("eye_shut", 8, False)

    def eye_x():
        p = rigs.PartCanvas(24, 24)
        p.fill(union(capsule(-7, -7, 7, 7, 2), capsule(-7, 7, 7, -7, 2)), C("#5a3a30"))
        p.save(rigs.sprite_key(ch, "eye_x"))
    parts["eye_x"] = eye_x

    def mouth(name, open_):
        def f():
            p = rigs.PartCanvas(60, 40)
            if open_:
                p.fill(ellipse(0, 0, 22, 14), C("#3a1a10"))
                p.fill(ellipse(0, 3, 16, 8), radial(LAVA, LAVA2, 0, 3, 16))
            elif name == "mouth_grin":
                p.fill(inter(ellipse(0, -4, 22, 12), lambda x, y: -y - 2), radial(LAVA, LAVA2, 0, 0, 22))
            else:
                p.fill(lambda x, y: sd_arc(x, y, 0, 12, 16, 2.5, 40, 140), C("#3a1a10"))
            p.save(rigs.sprite_key(ch, name))
        return f
    parts["mouth_grin"] = mouth("mouth_grin", False)
    parts["mouth_laugh"] = mouth("mouth_laugh", True)
    parts["mouth_ouch"] = mouth("mouth_ouch", False)
    parts["mouth_frown"] = mouth("mouth_frown", False)

    def rock_part(name, w, h, seed, crack=True):
        def f():
            p = rigs.PartCanvas(w + 16, h + 16)
            r = rock_shape(0, 0, w / 2 - 4, h / 2 - 4, seed)
            p.draw(r, lin(ROCK3, ROCK2, -h / 2, h / 2), ink="#2a1e2a", width=4, shine=(0.25, -h / 2, -h / 6))
            if crack:
                c = inter(grown(r, -5), cracks(0, 0, min(w, h), seed))
                p.fill(grown(c, 2.5), C(LAVA2, 0.35), aa=3)
                p.fill(c, radial("#fff3a0", LAVA2, 0, 0, min(w, h) / 2))
            p.save(rigs.sprite_key(ch, name))
        return f
    parts["body"] = rock_part("body", 150, 130, 1)
    parts["head"] = rock_part("head", 110, 92, 2, crack=False)
    parts["arm"] = rock_part("arm", 52, 62, 3)
    parts["fist"] = rock_part("fist", 58, 52, 4, crack=False)
    parts["leg"] = rock_part("leg", 56, 58, 5)
    parts["shoulder"] = rock_part("shoulder", 60, 50, 6, crack=False)

    def fireball():
        p = rigs.PartCanvas(64, 64)
        p.fill(circle(0, 0, 26), C(LAVA2, 0.35), aa=8)
        flame = union(circle(0, 4, 15), cone(0, 2, 4, -22, 13, 2), cone(-6, 4, -14, -14, 8, 1), cone(6, 4, 14, -12, 8, 1))
        p.draw(flame, radial("#fff6c0", LAVA2, 0, 4, 22), ink="#a83a10", width=2.5)
        p.save(rigs.sprite_key(ch, "fireball"))
    parts["fireball"] = fireball
    return parts


def golem_skeleton():
    bones = biped(52, ("leg", 36, 50), (4, 120), (76, 96, 14, 78), (132, 80))
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, 0)}),
        ("legL", "legL", "leg", {"leg": ("leg", 0, -22, 0, -1)}),
        ("legR", "legR", "leg", {"leg": ("leg", 0, -22)}),
        ("armR", "armR", "arm", {"arm": ("arm", 0, -34)}),
        ("fistR", "armR", "fist", {"fist": ("fist", 0, -74)}),
        ("body", "body", "body", {"body": ("body", 0, 60)}),
        ("shoulderR", "armR", "shoulder", {"shoulder": ("shoulder", 0, -2)}),
        ("head", "head", "head", {"head": ("head", 0, 0)}),
    ] + face_slots(20, 6, -22) + [
        ("armL", "armL", "arm", {"arm": ("arm", 0, -34, 0, -1)}),
        ("fireball", "armL", None, {"fireball": ("fireball", 0, -96)}),
        ("fistL", "armL", "fist", {"fist": ("fist", 0, -74, 0, -1)}),
        ("shoulderL", "armL", "shoulder", {"shoulder": ("shoulder", 0, -2, 0, -1)}),
    ]
    glow = lambda *ks: col(*ks)  # noqa: E731
    anims = {
        # a rumble: the lava cracks pulse
        "idle": {"bones": {
            "hip": T((0, (0, 0)), (0.8, (0, -4)), (1.6, (0, 0))),
            "head": R((0, -2), (0.8, 2), (1.6, -2)),
            "armL": R((0, -14), (0.8, -18), (1.6, -14)),
            "armR": R((0, 14), (0.8, 18), (1.6, 14))},
            "slots": dict(face_keys([(0, "eye"), (0.8, "eye_wide"), (1.6, "eye")], [(0, "mouth_grin")]),
                          body=glow((0, "#ffffffff"), (0.8, "#ffe0c8ff"), (1.6, "#ffffffff")))},
        # a fireball hurled from the left hand (the shot leaves 0.1 s in)
        "throw": {"bones": {
            "armL": R((0, -150), (0.1, -60), (0.25, -40), (0.6, -14)),
            "body": R((0, -8), (0.1, 10), (0.6, 0)),
            "head": R((0, -4), (0.1, 6), (0.6, 0)),
            "hip": T((0, (6, 0)), (0.1, (-8, 0)), (0.6, (0, 0)))},
            "slots": dict(face_keys([(0, "eye_wide"), (0.4, "eye")], [(0, "mouth_laugh"), (0.4, "mouth_grin")]),
                          fireball=att((0, "fireball"), (0.1, None)))},
        # it gloats: a rumbling laugh
        "laugh": {"bones": {
            "hip": T((0, (0, 0)), (0.2, (0, 8)), (0.4, (0, 0)), (0.6, (0, 8)), (0.8, (0, 0))),
            "head": R((0, 0), (0.2, 8), (0.4, 2), (0.6, 8), (0.8, 0)),
            "armL": R((0, -14), (0.2, -60), (0.4, -40), (0.6, -60), (0.8, -14)),
            "armR": R((0, 14), (0.2, 60), (0.4, 40), (0.6, 60), (0.8, 14))},
            "slots": face_keys([(0, "eye_wide")], [(0, "mouth_laugh")])},
        # a point scored on it: it staggers, its glow dimmed
        "hit": {"bones": {
            "body": R((0, 0), (0.1, 8), (0.4, 0)),
            "head": R((0, 0), (0.1, 12), (0.4, 0))},
            "slots": dict(face_keys([(0, "eye_shut"), (0.35, "eye")], [(0, "mouth_ouch"), (0.35, "mouth_grin")]),
                          body=glow((0, "#9a9aa8ff"), (0.3, "#ffffffff")))},
        # beaten: it crumbles, its glow going out
        "die": {"bones": {
            "head": bone(R((0, 0), (0.4, 20), (1.0, 50)), T((0, (0, 0)), (0.4, (10, -20)), (1.0, (30, -110)))),
            "armL": bone(R((0, -14), (1.0, -80)), T((0, (0, 0)), (1.0, (-20, -60)))),
            "armR": bone(R((0, 14), (1.0, 90)), T((0, (0, 0)), (1.0, (20, -60)))),
            "body": T((0, (0, 0)), (0.6, (0, -20)), (1.0, (0, -40)))},
            "slots": dict(face_keys([(0, "eye_x")], [(0, "mouth_ouch")]),
                          body=glow((0, "#ffffffff"), (1.0, "#8a8a98ff")), head=glow((0, "#ffffffff"), (1.0, "#8a8a98ff")))},
    }
    rigs.write(GOLEM, bones, slots, anims)


# ---------------------------------------------------------------- the dark king

DK = "dark_king"
ARM, ARM2 = "#6a5a96", "#352656"
CAPE, CAPE2 = "#6a1a3a", "#300a1a"
PALE, PALE2 = "#d8cce8", "#9a88b4"
RED = "#ff3a4a"


def dark_king_parts():
    ch = DK
    parts = {}
    parts.update(shadow_part(ch, 150, 26))
    parts.update(mouth_parts(ch, w=15, teeth=True))
    parts.update(brow_part(ch, 16, colour="#1a1024"))

    def red_eye(name, squint):
        def f():
            p = rigs.PartCanvas(30, 26)
            if name == "eye_x":
                p.fill(union(capsule(-6, -6, 6, 6, 1.8), capsule(-6, 6, 6, -6, 1.8)), C("#1a1024"))
            elif name == "eye_shut":
                p.fill(lambda x, y: sd_arc(x, y, 0, -5, 7, 1.8, 200, 340), C("#1a1024"))
            else:
                p.fill(ellipse(0, 0, 10, 8), C(RED, 0.35), aa=4)
                p.fill(ellipse(0, 0, 7, 4.5 * squint), radial("#ffe0e0", RED, 0, 0, 7))
            p.save(rigs.sprite_key(ch, name))
        return f
    for name, sq in (("eye", 1), ("eye_wide", 1.4), ("eye_shut", 1), ("eye_x", 1)):
        parts[name] = red_eye(name, sq)

    def cape():
        p = rigs.PartCanvas(150, 150)
        c = poly([(-40, -64), (40, -64), (68, 64), (-68, 64)])
        p.draw(grown(c, 3), lin(CAPE, CAPE2, -64, 64), width=4)
        for dx in (-30, 0, 30):
            p.fill(inter(c, capsule(dx * 0.7, -60, dx * 1.4, 64, 1.6)), C(CAPE2))
        p.save(rigs.sprite_key(ch, "cape"))

    def body():
        p = rigs.PartCanvas(136, 140)
        b = rrect(0, 0, 58, 62, 46)
        p.draw(b, lin(ARM, ARM2, -62, 62), width=5, shine=(0.35, -60, -20))
        plate = inter(b, poly([(-40, -40), (40, -40), (0, 30)]))
        p.fill(plate, lin("#7a6a9a", ARM, -40, 30))
        p.fill(star(0, -16, 12, 5, 4, 45), RED)
        p.fill(inter(b, lambda x, y: abs(y - 40) - 6), C("#1a1024"))  # the belt
        p.draw(rrect(0, 40, 10, 8, 3), "#c8a8ff", width=2)
        p.save(rigs.sprite_key(ch, "body"))

    def collar():
        p = rigs.PartCanvas(134, 44)
        for dx in (-40, -20, 0, 20, 40):
            p.draw(poly([(dx - 12, 10), (dx + 12, 10), (dx, -16)]), "#2a1a3a", width=2.5)
        p.save(rigs.sprite_key(ch, "collar"))

    def sleeve():
        p = rigs.PartCanvas(40, 72)
        p.draw(cone(0, -28, 0, 24, 13, 11), lin(ARM, ARM2, -30, 30), width=4)
        p.draw(star(0, -26, 12, 6, 3, 0), "#2a1a3a", width=2)  # a pauldron spike
        p.save(rigs.sprite_key(ch, "sleeve"))

    def goatee():
        p = rigs.PartCanvas(40, 48)
        p.draw(poly([(-10, -14), (10, -14), (0, 18)]), lin("#2a1a3a", "#100818", -14, 18), width=2.5)
        p.save(rigs.sprite_key(ch, "goatee"))

    def crown():
        p = rigs.PartCanvas(120, 80)
        band = rrect(0, 22, 46, 11, 4)
        spikes = union(*[poly([(dx - 10, 16), (dx + 10, 16), (dx + dx * 0.1, -12 - (12 if dx == 0 else 0))]) for dx in (-32, 0, 32)])
        horns = union(cone(-44, 18, -56, -26, 8, 2), cone(44, 18, 56, -26, 8, 2))
        p.draw(union(band, spikes, horns), lin("#a898c8", "#3a2a5a", -34, 34), ink="#1a1024", width=3.5, shine=(0.45, -30, 10))
        p.fill(circle(0, 22, 7), radial("#ffe0e0", RED, 0, 22, 7))
        p.fill(circle(-26, 24, 4), radial("#ffe0e0", RED, -26, 24, 4))
        p.fill(circle(26, 24, 4), radial("#ffe0e0", RED, 26, 24, 4))
        p.save(rigs.sprite_key(ch, "crown"))
    for name, fn in (("cape", cape), ("body", body), ("collar", collar), ("sleeve", sleeve), ("goatee", goatee), ("crown", crown)):
        parts[name] = fn
    parts["hand"] = simple(ch, "hand", 32, 32, circle(0, 0, 11), lin("#3a2a4a", "#1a1024", -11, 11), width=3)
    parts["boot"] = simple(ch, "boot", 52, 30, union(ellipse(2, 2, 20, 10), cone(8, 2, 22, -4, 7, 2)), lin("#2a1a3a", "#100818", -10, 12), width=3)
    lower_shade = lambda p, h: p.fill(inter(h, lambda x, y: max(abs(x) - 48, -(y + 16))), C(PALE2, 0.4))  # noqa: E731
    parts["head"] = round_head(ch, 112, 110, ellipse(0, 0, 46, 48), PALE, PALE2, -10, 60, (4, 0.3, -44, -14), extra=lower_shade)
    return parts


def biped_walk(period, arms=("armL", "armR"), arm_swing=22, base=(0, 0), feet=("footL", "footR"), lift=10, step=12):
    h = period / 2
    q = period / 4
    aL, aR = base
    return {
        "hip": T((0, (0, 0)), (q, (0, 5)), (h, (0, 0)), (h + q, (0, 5)), (period, (0, 0))),
        "body": R((0, 3), (h, -3), (period, 3)),
        arms[0]: R((0, aL + arm_swing), (h, aL - arm_swing), (period, aL + arm_swing)),
        arms[1]: R((0, aR - arm_swing), (h, aR + arm_swing), (period, aR - arm_swing)),
        feet[0]: T((0, (-step, 0)), (q, (0, lift)), (h, (step, 0)), (period, (-step, 0))),
        feet[1]: T((0, (step, 0)), (h, (-step, 0)), (h + q, (0, lift)), (period, (step, 0))),
    }


def dark_king_skeleton():
    bones = biped(34, ("foot", 28, 14), (44, 110), (58, 38, 0, 76), (112, 60), after_head=[B("crown", "head", y=58)])
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, -10)}),
        ("cape", "body", "cape", {"cape": ("cape", 0, -10)}),
        ("footL", "footL", "boot", {"boot": ("boot", -6, 0, 0, -1)}),
        ("footR", "footR", "boot", {"boot": ("boot", 6, 0)}),
        ("body", "body", "body", {"body": ("body", 0, 0)}),
        ("armL", "armL", "sleeve", {"sleeve": ("sleeve", 0, -30)}),
        ("handL", "armL", "hand", {"hand": ("hand", 0, -68)}),
        ("armR", "armR", "sleeve", {"sleeve": ("sleeve", 0, -30)}),
        ("handR", "armR", "hand", {"hand": ("hand", 0, -68)}),
        ("collar", "body", "collar", {"collar": ("collar", 0, 58)}),
        ("head", "head", "head", {"head": ("head", 0, 0)}),
    ] + face_slots(19, 8, -22, brow_y=22, brow_tilt=22) + [
        ("goatee", "head", "goatee", {"goatee": ("goatee", 0, -56)}),
        ("crown", "crown", "crown", {"crown": ("crown", 0, 4)}),
    ]
    anims = {
        "idle": {"bones": {
            "hip": T((0, (0, 0)), (0.8, (0, -3)), (1.6, (0, 0))),
            "head": R((0, 3), (0.8, -3), (1.6, 3)),
            "armL": R((0, -6), (0.8, -2), (1.6, -6)),
            "armR": R((0, 6), (0.8, 2), (1.6, 6))},
            "slots": face_keys(blink(1.6, 1.1), [(0, "mouth_grin")], [(0, "brow")])},
        # a stalking march; each step calls three more objects into the stream
        "walk": {"bones": biped_walk(0.8), "slots": face_keys([(0, "eye")], [(0, "mouth_grin")], [(0, "brow")]),
                 "events": [{"time": 0, "name": "step", "int": 0, "string": "left"},
                            {"time": 0.4, "name": "step", "int": 1, "string": "right"}]},
        # the player lost: it throws its arms up and cackles
        "gloat": {"bones": {
            "hip": T((0, (0, 0)), (0.2, (0, 10)), (0.4, (0, 0)), (0.6, (0, 10)), (0.8, (0, 0))),
            "armL": R((0, -6), (0.2, -150), (0.4, -130), (0.6, -150), (0.8, -140)),
            "armR": R((0, 6), (0.2, 150), (0.4, 130), (0.6, 150), (0.8, 140)),
            "head": R((0, 0), (0.2, 8), (0.4, -4), (0.6, 8), (0.8, 0))},
            "slots": face_keys([(0, "eye_wide")], [(0, "mouth_laugh")], [(0, "brow")])},
        # the player won: it slumps, its crown askew
        "defeat": {"bones": {
            "hip": T((0, (0, 0)), (0.6, (0, -10)), (1.2, (0, -12))),
            "head": R((0, 0), (0.6, -14), (1.2, -12)),
            "crown": bone(R((0, 0), (0.6, 24), (1.2, 20)), T((0, (0, 0)), (0.6, (10, -6)), (1.2, (10, -6)))),
            "armL": R((0, -6), (1.2, 8)),
            "armR": R((0, 6), (1.2, -8))},
            "slots": face_keys([(0, "eye_shut")], [(0, "mouth_frown")], [(0, "brow_sad")])},
    }
    rigs.write(DK, bones, slots, anims, events={"step": {"int": 0, "string": ""}})


# ---------------------------------------------------------------- the police officer

POL = "police"
NAVY, NAVY2 = "#3a5aa8", "#1e3470"
SKIN, SKIN2 = "#ffd9b0", "#eea878"


def police_parts():
    ch = POL
    parts = {}
    parts.update(shadow_part(ch, 130, 24))
    parts.update(eye_parts(ch, r=8))
    parts.update(mouth_parts(ch, w=12))
    parts.update(brow_part(ch, 15, colour="#5a3a20"))

    def body():
        p = rigs.PartCanvas(112, 122)
        b = rrect(0, 0, 46, 54, 36)
        p.draw(b, lin(NAVY, NAVY2, -54, 54), width=4.5, shine=(0.3, -52, -20))
        p.fill(inter(b, capsule(0, -50, 0, 40, 1.6)), C(NAVY2))
        for dy in (-24, -4, 16):
            p.fill(circle(6, dy, 3), "#ffd04a")
        p.draw(star(-22, -24, 10, 4.5), "#ffd04a", ink="#8a5a10", width=2)  # the badge
        p.fill(inter(b, lambda x, y: abs(y - 34) - 6), C("#1a1a2a"))
        p.fill(rrect(0, 34, 8, 7, 2), "#c8c8d8")
        p.save(rigs.sprite_key(ch, "body"))

    def moustache():
        p = rigs.PartCanvas(56, 24)
        m = union(cone(-2, 0, -22, 4, 7, 3), cone(2, 0, 22, 4, 7, 3))
        p.draw(m, lin("#8a5a30", "#4a2a10", -6, 8), width=2.5)
        p.save(rigs.sprite_key(ch, "moustache"))

    def nose():
        p = rigs.PartCanvas(24, 22)
        p.draw(ellipse(0, 0, 8, 7), lin(SKIN, SKIN2, -7, 7), width=2.5)
        p.save(rigs.sprite_key(ch, "nose"))

    def cap():
        p = rigs.PartCanvas(110, 70)
        crown_ = union(rrect(0, -6, 40, 20, 14), ellipse(0, -14, 44, 16))
        p.draw(crown_, lin(NAVY, NAVY2, -30, 14), width=4, shine=(0.35, -30, -10))
        p.draw(ellipse(6, 14, 48, 8), lin("#1a1a2a", "#000010", 8, 20), width=3)  # the peak
        p.fill(rrect(0, 6, 40, 4, 2), "#ffd04a")
        p.draw(star(0, -6, 10, 5), "#ffd04a", ink="#8a5a10", width=2)
        p.save(rigs.sprite_key(ch, "cap"))

    def blaster():
        p = rigs.PartCanvas(64, 44)
        g = union(rrect(8, -6, 22, 8, 4), rrect(-6, 6, 7, 12, 3), circle(30, -6, 7))
        p.draw(g, lin("#ff8a4a", "#c8402a", -14, 18), width=3)
        p.fill(circle(30, -6, 3.5), "#fff3a0")
        p.save(rigs.sprite_key(ch, "blaster"))
    for name, fn in (("body", body), ("moustache", moustache), ("nose", nose), ("cap", cap), ("blaster", blaster)):
        parts[name] = fn
    parts["sleeve"] = simple(ch, "sleeve", 34, 64, cone(0, -24, 0, 22, 11, 9), lin(NAVY, NAVY2, -26, 26), width=3.5)
    parts["hand"] = simple(ch, "hand", 28, 28, circle(0, 0, 9), lin("#ffffff", "#c8ccd8", -9, 9), width=3)  # a white glove
    parts["shoe"] = simple(ch, "shoe", 48, 26, ellipse(4, 2, 18, 9), lin("#2a2a3a", "#101018", -8, 10), width=3, shine=(0.4, -8, 0))
    parts["head"] = round_head(ch, 96, 94, ellipse(0, 0, 40, 42), SKIN, SKIN2, -10, 56, (4, 0.3, -40, -12),
                               cheeks=(24, 12, 7, 4, "#ff7a9a", 0.45))
    return parts


def police_skeleton():
    bones = biped(30, ("foot", 22, 10), (30, 100), (44, 34, 0, 60), (102, 70))
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, -6)}),
        ("footL", "footL", "shoe", {"shoe": ("shoe", -4, 0, 0, -1)}),
        ("footR", "footR", "shoe", {"shoe": ("shoe", 4, 0)}),
        ("armL", "armL", "sleeve", {"sleeve": ("sleeve", 0, -26)}),
        ("handL", "armL", "hand", {"hand": ("hand", 0, -54)}),
        ("body", "body", "body", {"body": ("body", 0, 0)}),
        ("head", "head", "head", {"head": ("head", 0, 0)}),
    ] + face_slots(16, 8, -26, brow_y=22) + [
        ("nose", "head", "nose", {"nose": ("nose", 0, -6)}),
        ("moustache", "head", "moustache", {"moustache": ("moustache", 0, -16)}),
        ("cap", "head", "cap", {"cap": ("cap", 2, 40)}),
        ("armR", "armR", "sleeve", {"sleeve": ("sleeve", 0, -26)}),
        ("blaster", "armR", "blaster", {"blaster": ("blaster", 14, -58, -90)}),
        ("handR", "armR", "hand", {"hand": ("hand", 0, -54)}),
    ]
    anims = {
        "idle": {"bones": {
            "hip": T((0, (0, 0)), (0.9, (0, -3)), (1.8, (0, 0))),
            "head": R((0, -2), (0.9, 2), (1.8, -2)),
            "armR": R((0, 8), (0.9, 12), (1.8, 8)),
            "armL": R((0, -6), (0.9, -10), (1.8, -6))},
            "slots": face_keys(blink(1.8, 1.2), [(0, "mouth_grin")], [(0, "brow")])},
        "walk": {"bones": biped_walk(0.7, base=(-6, 8)), "slots": face_keys([(0, "eye")], [(0, "mouth_grin")], [(0, "brow")])},
        # the blaster raised at the thief, a recoil at the shot
        "shoot": {"bones": {
            "armR": R((0, 8), (0.2, 95), (0.3, 110), (0.45, 95), (0.6, 90)),
            "body": R((0, 0), (0.3, 6), (0.6, 0)),
            "head": R((0, 0), (0.2, -6), (0.6, -4))},
            "slots": face_keys([(0, "eye"), (0.2, "eye_wide"), (0.5, "eye")], [(0, "mouth_grin"), (0.25, "mouth_laugh"), (0.5, "mouth_grin")],
                               [(0, "brow")])},
    }
    rigs.write(POL, bones, slots, anims)


# ---------------------------------------------------------------- the train

TRAIN = "train"
RED1, RED2 = "#e84a3a", "#9a1e1a"
GOLD, GOLD2 = "#ffd86a", "#c8901a"


def train_parts():
    ch = TRAIN
    parts = {}
    parts.update(shadow_part(ch, 260, 30))

    def boiler():
        p = rigs.PartCanvas(210, 96)
        b = rrect(0, 0, 96, 38, 34)
        p.draw(b, lin(RED1, RED2, -38, 38), width=5, shine=(0.4, -36, -8))
        for dx in (-50, 0, 50):
            p.fill(inter(b, lambda x, y, dx=dx: abs(x - dx) - 5), GOLD)
        # the angry face on its front plate
        p.draw(circle(88, 0, 30), lin("#4a4a5a", "#1e1e2a", -30, 30), width=4)
        p.fill(ellipse(92, -8, 8, 9), "#ffffff")
        p.fill(ellipse(94, -7, 4, 5), C(INK))
        p.fill(capsule(82, -22, 102, -14, 2.4), C(INK))
        p.fill(lambda x, y: sd_arc(x, y, 92, 18, 10, 2.2, 30, 150), "#ffffff")
        p.save(rigs.sprite_key(ch, "boiler"))

    def cab():
        p = rigs.PartCanvas(104, 130)
        c = union(rrect(0, 8, 42, 52, 8), rrect(0, -52, 50, 9, 4))
        p.draw(c, lin(RED1, RED2, -60, 60), width=5, shine=(0.35, -50, -10))
        p.draw(rrect(0, -14, 24, 20, 6), lin("#bfe8ff", "#5aa8e8", -34, 6), width=3.5)
        p.fill(inter(c, lambda x, y: abs(y - 40) - 5), GOLD)
        p.save(rigs.sprite_key(ch, "cab"))

    def chimney():
        p = rigs.PartCanvas(60, 84)
        ch_ = union(poly([(-14, 36), (14, 36), (20, -20), (-20, -20)]), rrect(0, -26, 26, 9, 4))
        p.draw(ch_, lin("#4a4a5a", "#1e1e2a", -36, 36), width=4, shine=(0.3, -34, 0))
        p.fill(rrect(0, 10, 16, 4, 2), GOLD)
        p.save(rigs.sprite_key(ch, "chimney"))

    def wheel(name, r):
        def f():
            p = rigs.PartCanvas(r * 2 + 14, r * 2 + 14)
            p.draw(circle(0, 0, r), lin("#3a3a4a", "#1a1a24", -r, r), width=4)
            p.fill(ring(circle(0, 0, r - 5), 4), GOLD)
            for k in range(6):
                a = k * math.pi / 3
                p.fill(capsule(0, 0, (r - 7) * math.cos(a), (r - 7) * math.sin(a), 2.4), GOLD)
            p.draw(circle(0, 0, 6), GOLD, width=2)
            p.save(rigs.sprite_key(ch, name))
        return f
    parts["wheel"] = wheel("wheel", 26)
    parts["wheel_big"] = wheel("wheel_big", 36)

    def rod():
        p = rigs.PartCanvas(150, 18)
        p.draw(rrect(0, 0, 68, 4, 4), lin("#e8eef4", "#8a98a8", -4, 4), width=2.5)
        p.save(rigs.sprite_key(ch, "rod"))

    def catcher():
        p = rigs.PartCanvas(60, 60)
        c = poly([(-20, -20), (-20, 24), (26, 24)])
        p.draw(c, lin("#4a4a5a", "#1e1e2a", -20, 24), width=4)
        for k in (0, 1, 2):
            p.fill(inter(c, capsule(-16 + k * 10, -16 + k * 4, -16 + k * 10 + 16, 24, 1.5)), GOLD)
        p.save(rigs.sprite_key(ch, "catcher"))

    def puff():
        p = rigs.PartCanvas(70, 60)
        s = union(circle(-12, 6, 16), circle(8, 0, 20), circle(20, 10, 12))
        p.draw(s, lin("#ffffff", "#c8ccd8", -20, 24), ink="#8a8ea0", width=2.5)
        p.save(rigs.sprite_key(ch, "puff"))
    for name, fn in (("boiler", boiler), ("cab", cab), ("chimney", chimney), ("rod", rod), ("catcher", catcher), ("puff", puff)):
        parts[name] = fn
    return parts


def train_skeleton():
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 40, "length": 120},
        {"name": "wheelA", "parent": "root", "x": -70, "y": 36},
        {"name": "wheelB", "parent": "root", "x": 10, "y": 26},
        {"name": "wheelC", "parent": "root", "x": 70, "y": 26},
        {"name": "rod", "parent": "root", "x": 0, "y": 28},
        {"name": "chimney", "parent": "body", "x": 56, "y": 80},
        {"name": "puffA", "parent": "chimney", "y": 48},
        {"name": "puffB", "parent": "chimney", "y": 48},
    ]
    slots = [
        ("shadow", "root", "shadow", {"shadow": ("shadow", 0, 0)}),
        ("puffB", "puffB", "puff", {"puff": ("puff", 0, 0)}),
        ("puffA", "puffA", "puff", {"puff": ("puff", 0, 0)}),
        ("chimney", "chimney", "chimney", {"chimney": ("chimney", 0, 0)}),
        ("cab", "body", "cab", {"cab": ("cab", -74, 56)}),
        ("boiler", "body", "boiler", {"boiler": ("boiler", 16, 36)}),
        ("catcher", "body", "catcher", {"catcher": ("catcher", 120, 4)}),
        ("wheelA", "wheelA", "wheel_big", {"wheel_big": ("wheel_big", 0, 0)}),
        ("wheelB", "wheelB", "wheel", {"wheel": ("wheel", 0, 0)}),
        ("wheelC", "wheelC", "wheel", {"wheel": ("wheel", 0, 0)}),
        ("rod", "rod", "rod", {"rod": ("rod", 0, 0)}),
    ]

    def puffs(period, rise, grow):
        return {
            "puffA": bone(T((0, (0, 0)), (period, (-rise * 0.6, rise)), curve=None), S((0, (0.4, 0.4)), (period, (grow, grow)), curve=None)),
            "puffB": bone(T((0, (-rise * 0.3, rise * 0.5)), (period / 2, (-rise * 0.6, rise)), (period / 2 + 0.001, (0, 0)),
                            (period, (-rise * 0.3, rise * 0.5)), curve=None),
                          S((0, (grow * 0.7, grow * 0.7)), (period / 2, (grow, grow)), (period / 2 + 0.001, (0.4, 0.4)),
                            (period, (grow * 0.7, grow * 0.7)), curve=None)),
        }

    def fade(period):
        return {"puffA": col((0, "#ffffffff"), (period, "#ffffff00"), curve=None),
                "puffB": col((0, "#ffffff80"), (period / 2, "#ffffff00"), (period / 2 + 0.001, "#ffffffff"), (period, "#ffffff80"), curve=None)}
    spin = lambda period, turns: {w: R((0, 0), (period, -360 * turns * (0.75 if w == "wheelA" else 1)), curve=None)  # noqa: E731
                                  for w in ("wheelA", "wheelB", "wheelC")}
    rod_loop = lambda period, turns: T(*[(period * i / 8, (8 * math.cos(2 * math.pi * turns * i / 8), 6 * math.sin(2 * math.pi * turns * i / 8)))  # noqa: E731
                                         for i in range(9)], curve=None)
    anims = {
        # chuffing in place: the wheels turn slowly, smoke puffs rise
        "idle": {"bones": dict(spin(1.0, 0.5), rod=rod_loop(1.0, 0.5),
                               body=T((0, (0, 0)), (0.25, (0, 3)), (0.5, (0, 0)), (0.75, (0, 3)), (1.0, (0, 0))), **puffs(1.0, 40, 1.2)),
                 "slots": fade(1.0)},
        # it charges: a lurch forward, wheels spinning, a burst of smoke
        "charge": {"bones": dict(spin(1.0, 3), rod=rod_loop(1.0, 3),
                                 body=bone(R((0, 0), (0.15, 6), (0.4, -3), (1.0, 0)), T((0, (0, 0)), (0.15, (0, 8)), (1.0, (0, 0)))),
                                 root=T((0, (0, 0)), (0.3, (30, 0)), (0.6, (18, 0)), (1.0, (0, 0))),
                                 **puffs(0.5, 60, 1.8)),
                   "slots": fade(0.5)},
    }
    rigs.write(TRAIN, bones, slots, anims)


# ---------------------------------------------------------------- the cast

CHARACTERS = {
    SORC: (sorcerer_parts, sorcerer_skeleton),
    OGRE: (ogre_parts, ogre_skeleton),
    GOLEM: (golem_parts, golem_skeleton),
    DK: (dark_king_parts, dark_king_skeleton),
    POL: (police_parts, police_skeleton),
    TRAIN: (train_parts, train_skeleton),
}


def draw_part(character, name):
    CHARACTERS[character][0]()[name]()


def jobs():
    """(function, arguments) of every part picture to draw."""
    return [(draw_part, (ch, name)) for ch, (parts, _) in CHARACTERS.items() for name in parts()]


def skeletons():
    for _, skeleton in CHARACTERS.values():
        skeleton()
