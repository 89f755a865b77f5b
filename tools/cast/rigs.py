# Skeletons of the cast (content/skeletons/<name>.json, the format of engine/anim/SkeletonModel.h):
# the parts are pictures drawn into PartCanvas (centred on their own origin, y down as on screen)
# and saved under sprites/cast/<character>/, the bones y up from the feet, and the animations
# keyed through the small helpers below.
import json
import os

from .draw import C, Canvas, INK, draw, fill, moved

from generated import CONTENT as ROOT  # noqa: E402
K = 1.5  # pixels per design unit: a part's picture is sharp up to one and a half times its size


class PartCanvas:
    """A part's picture, `w` x `h` design units, whose shapes and colours are given about its
    centre (x right, y down)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cv = Canvas(w, h, K)

    def _at(self, f):
        ox, oy = self.w / 2, self.h / 2
        return lambda x, y: f(x - ox, y - oy)

    def draw(self, shape, colour, ink=INK, width=3.0, shine=None):
        colour = self._at(colour) if callable(colour) else C(colour)
        if shine:
            shine = (shine[0], shine[1] + self.h / 2, shine[2] + self.h / 2)
        draw(self.cv, self._at(shape), colour, ink, width, shine)

    def fill(self, shape, colour, aa=None):
        fill(self.cv, self._at(shape), self._at(colour) if callable(colour) else C(colour), aa)

    def save(self, rel):
        self.cv.save(rel)


def sprite_key(character, part):
    return f"sprites/cast/{character}/{part}"


def keys(kind, *ks, curve="smooth"):
    """Keys of one timeline from (time, value) pairs: an angle, an (x, y), an attachment name or a
    colour."""
    out = []
    for t, v in ks:
        k = {"time": t}
        if kind == "rotate":
            k["angle"] = v
        elif kind in ("translate", "scale"):
            k["x"], k["y"] = v
        elif kind == "attachment":
            k["name"] = v
        elif kind == "color":
            k["color"] = v
        if curve and kind in ("rotate", "translate", "scale", "color"):
            k["curve"] = curve
        out.append(k)
    return out


def R(*ks, curve="smooth"):
    return {"rotate": keys("rotate", *ks, curve=curve)}


def T(*ks, curve="smooth"):
    return {"translate": keys("translate", *ks, curve=curve)}


def S(*ks, curve="smooth"):
    return {"scale": keys("scale", *ks, curve=curve)}


def bone(*timelines):
    """One bone's timelines, merged (R(...), T(...), S(...))."""
    out = {}
    for t in timelines:
        out.update(t)
    return out


def att(*ks):
    return {"attachment": keys("attachment", *ks)}


def col(*ks, curve="smooth"):
    return {"color": keys("color", *ks, curve=curve)}


def slot(*timelines):
    out = {}
    for t in timelines:
        out.update(t)
    return out


def length(anim):
    ts = [k["time"] for tl in list(anim.get("bones", {}).values()) + list(anim.get("slots", {}).values())
          for ks in tl.values() for k in ks]
    ts += [e["time"] for e in anim.get("events", [])]
    return max(ts) if ts else 0


def write(character, bones, slots, animations, events=None):
    """Writes content/skeletons/<character>.json. `slots` are (slot, bone, attachment at set-up,
    {attachment: (part, x, y[, rotation[, scaleX]])}) back to front (scaleX -1 mirrors a part); the
    parts are sprite_key(character, part)."""
    skin = {}
    for name, _b, _a, atts in slots:
        skin[name] = {}
        for a, spec in atts.items():
            part, x, y = spec[0], spec[1], spec[2]
            region = {"sprite": sprite_key(character, part)}
            if x:
                region["x"] = x
            if y:
                region["y"] = y
            if len(spec) > 3 and spec[3]:
                region["rotation"] = spec[3]
            if len(spec) > 4 and spec[4] != 1:
                region["scaleX"] = spec[4]
            skin[name][a] = region
    data = {"type": "SkeletonData", "bones": bones,
            "slots": [dict({"name": n, "bone": b}, **({"attachment": a} if a else {})) for n, b, a, _ in slots],
            "skins": {"default": skin}}
    if events:
        data["events"] = events
    data["animations"] = animations
    path = os.path.join(ROOT, "skeletons", character + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
