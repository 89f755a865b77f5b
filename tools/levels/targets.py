# The board-fed elements and the props of prefabs/scene/board_targets around a level's board:
# each level that has them keeps the ones its story uses, placed in the frame of its own board
# (tools/levels/_frame.py), and switches the others off.
#   4  element pieces: a curtain over four cells above the chest (its blue clears lift it and clear
#      what it covers) and a bomb wall, a shelf across the stream that breaks after four clears
#   6  the shuffle: the drill bores up through its rocks in the right margin, the chains weigh the
#      points in the left margin, the bottle breaks on the win
#   9  both element kinds: the laser guns and their frozen hero in the left margin, a laser across
#      the top of the stream (its stop lets the objects through)
#   10 the hard level: a curtain over the middle, the wood sinking in the right margin, lava where
#      objects score, the door in the left margin and the clouds scrolling over the stream
from levels import child, component
from levels._frame import board_box, cell_centre, CELL, SCENE_TOP, WALL

PARTS = ["Curtain", "BombWall", "Drill", "Guns", "Laser", "LaserStop", "Chains", "Wood", "Ice", "Bottle",
         "WallFill", "Door", "Lava", "Pulley", "Sky", "Frost"]
KEEP = {
    4: {"Curtain": [(2, 0), (3, 0), (2, 1), (3, 1)], "BombWall": None},
    6: {"Drill": None, "Chains": None, "Bottle": None},
    9: {"Guns": None, "Ice": None, "Frost": None, "Laser": None, "LaserStop": None},
    10: {"Curtain": [(3, 0), (4, 0)], "Wood": None, "Lava": None, "Door": None, "Sky": None},
}


def slots(w, h):
    """The free places of the frame: the lower margins under the scene's own props."""
    l, r, b, t = board_box(w, h)
    return {"LL": (l - 135, (b + 20 + t - 230) / 2), "RL": (r + 135, (b + 90 + t - 60) / 2),
            "ML": ((l - WALL - 540) / 2, 0), "MR": ((r + WALL + 540) / 2, 0)}


def place(name, cells, w, h):
    l, r, b, t = board_box(w, h)
    s = slots(w, h)
    lx, ly = s["LL"]
    rx, ry = s["RL"]
    if name == "Curtain":
        xs = [cell_centre(w, h, x, y)[0] for x, y in cells]
        ys = [cell_centre(w, h, x, y)[1] for x, y in cells]
        size = [max(xs) - min(xs) + CELL, max(ys) - min(ys) + CELL]
        return {"transform": {"position": [(min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2]}, "children": [
            {"name": "Board", "components": [{"type": "SpriteRenderer", "size": size, "sortingOrder": 9},
                                              {"type": "BoxCollider2D", "size": [size[0] - 8, size[1] - 8]}]},
            {"name": "Count", "transform": {"position": [0, 0]}}]}
    if name == "BombWall":
        return {"transform": {"position": [l + (r - l) * 0.32, t + 330]}, "children": [
            {"name": "Board", "components": [{"type": "SpriteRenderer", "size": [220, 36]}, {"type": "BoxCollider2D", "size": [220, 36]}]},
            {"name": "Count", "transform": {"position": [0, 50]}}], "components": [{"type": "BombWall", "count": 12}]}
    if name == "Drill":
        return {"transform": {"position": [rx, b + 110]}, "children": [{"name": "Count", "transform": {"position": [0, -60]}}]}
    if name == "Chains":  # its parts stand around (-30, -610) in the prefab
        return {"transform": {"position": [lx + 24, ly + 488], "scale": [0.8, 0.8]}}
    if name == "Guns":  # around (-335, -190)
        return {"transform": {"position": [lx + 201, ly + 114], "scale": [0.6, 0.6]}}
    if name in ("Ice", "Frost"):  # over the guns' hero
        size = [120, 84] if name == "Ice" else [132, 96]
        return {"transform": {"position": [lx - 81, ly]}, "components": [{"type": "SpriteRenderer", "size": size}]}
    if name == "Laser":
        return {"transform": {"position": [l + 30, t + 300]}, "children": [{"name": "To", "transform": {"position": [r - l - 40, 0]}}]}
    if name == "LaserStop":
        # a trigger: the beam stops on it (queries see triggers), the stream falls through it
        return {"transform": {"position": [r - 20, t + 300]}, "components": [
            {"type": "SpriteRenderer", "size": [20, 80]}, {"type": "BoxCollider2D", "size": [20, 80], "isTrigger": True}]}
    if name == "Wood":
        # it sinks a few pixels a second and jolts at each step of the countdown: over a level it
        # goes down about a hundred pixels, inside its margin
        return {"transform": {"position": [rx + 5, t - 100], "scale": [0.65, 0.65]},
                "components": [{"type": "SpriteRenderer"}, {"type": "WoodElement", "driftSpeed": 1.0, "statusMoveOffsets": [-8, -12]}]}
    if name == "Door":
        return {"transform": {"position": [lx, ly]}}
    if name == "Bottle":
        return {"transform": {"position": [s["MR"][0], t + 230]}}
    if name == "Sky":
        return {"transform": {"position": [0, SCENE_TOP - 40]}, "components": [{"type": "ScrollSprite", "size": [r - l, 50]}]}
    return {}


def apply(number, level):
    keep = KEEP.get(number)
    if keep is None:
        return
    setting = component(child(level, "Board"), "GameGridSetting")
    w, h = setting["xDim"], setting["yDim"]
    targets = child(level, "BoardTargets")
    targets["children"] = []
    for name in PARTS:
        if name in keep:
            targets["children"].append(dict({"name": name}, **place(name, keep[name], w, h)))
        else:
            targets["children"].append({"name": name, "active": False})
