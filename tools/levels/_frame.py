# The frame of a level around its board, in world pixels on the 1080x1920 canvas (origin at the
# centre, y up; the gameplay camera shows one world pixel per canvas pixel on a 9:16 screen).
# The board sits low, its bottom row just above the goal gate and the row of booster buttons; the
# stream falls from the spawner at the top of the play area onto the board's top rows, through the
# cells that clearing opens, into the gate under the board. Walls left and right of the board keep
# the stream over it; the margins beside the walls hold the cast and the progress props.
# tools/gen_level_scene.py writes the scene prefab for the reference board (7 x 6), and
# tools/gen_levels.py moves the same parts for each level's board.
CELL = 84                  # one board cell (the board object's scale)
BOARD_BOTTOM = -600        # the board's lower edge
SCENE_TOP = 620            # the heads-up strip starts above this
WALL = 20                  # wall thickness
GATE_H = 50                # the goal gate's height, right under the board
REFERENCE = (7, 6)         # the board the scene prefab is laid out for


def board_box(w, h, cell=CELL):
    """The board's edges (left, right, bottom, top) for a board of w x h cells, centred in x."""
    return -w * cell / 2, w * cell / 2, BOARD_BOTTOM, BOARD_BOTTOM + h * cell


def board_transform(w, h, cell=CELL):
    """The board object's transform: a cell (x, y) sits at position + cell * (x - w / 2, h / 2 - y),
    so the object stands half a cell right of and below the board's middle."""
    l, r, b, t = board_box(w, h, cell)
    return {"position": [(l + r) / 2 + cell / 2, (b + t) / 2 - cell / 2], "scale": [cell, cell]}


def cell_centre(w, h, x, y, cell=CELL):
    """The world position of cell (x, y) (row 0 the top row)."""
    l, r, b, t = board_box(w, h, cell)
    return [l + cell * (x + 0.5), t - cell * (y + 0.5)]


def parts(w, h, cell=CELL):
    """Where the scene's frame parts stand for a board of w x h: name -> (position, size)."""
    l, r, b, t = board_box(w, h, cell)
    wall_bottom = b - GATE_H - 30
    wall_h = SCENE_TOP - wall_bottom
    wall_y = (SCENE_TOP + wall_bottom) / 2
    return {
        "Backdrop": ((0, wall_y), (r - l + 2 * WALL, wall_h)),
        "WallLeft": ((l - WALL / 2, wall_y), (WALL, wall_h)),
        "WallRight": ((r + WALL / 2, wall_y), (WALL, wall_h)),
        "Ceiling": ((0, SCENE_TOP + WALL / 2), (r - l + 2 * WALL, WALL)),
        # the spawner at the top left: its objects are pushed right and up as they appear
        "Spawner": ((l + 70, SCENE_TOP - 60), None),
        # objects rolling into the upper right corner come out at the upper left again
        "PortA": ((r - 45, SCENE_TOP - 230), (80, 80)),
        "PortB": ((l + 45, SCENE_TOP - 150), (80, 80)),
        "Goal": ((0, b - GATE_H / 2 - 4), (r - l, GATE_H)),
        # the top rows of the board, where the stream piles up
        "RockZone": ((0, t + 110), (r - l, 220)),
        "ReturnBottom": ((0, wall_bottom - 40), (1080, 40)),
        # progress props in the lower margins beside the board
        "PointRow": ((l - 45, b + 30), None),
        "TimeRow": ((r + 45, b + 30), None),
        "UpgradeA": ((l - 135, t + 40), None),
        "UpgradeB": ((l - 135, t - 170), None),
        "FireA": ((r + 115, b + 10), None),
        "FireB": ((r + 175, b + 10), None),
        "Chest": ((r + 135, t + 40), None),
    }


def overrides(w, h, cell=CELL):
    """The scene prefab's children moved (and sized) for a board of w x h."""
    p = parts(w, h, cell)
    out = []
    for name in ("Backdrop", "WallLeft", "WallRight", "Ceiling"):
        (x, y), size = p[name]
        comps = [{"type": "SpriteRenderer", "size": list(size)}]
        if name != "Backdrop": comps.append({"type": "BoxCollider2D", "size": list(size)})
        out.append({"name": name, "transform": {"position": [x, y]}, "components": comps})
    for name in ("Spawner", "PointRow", "TimeRow"):
        out.append({"name": name, "transform": {"position": list(p[name][0])}})
    for name in ("PortA", "PortB", "Goal", "RockZone", "ReturnBottom"):
        (x, y), size = p[name]
        comps = [{"type": "BoxCollider2D", "size": list(size)}]
        if name in ("PortA", "PortB", "Goal"): comps.insert(0, {"type": "SpriteRenderer", "size": list(size)})
        out.append({"name": name, "transform": {"position": [x, y]}, "components": comps})
    out.append({"name": "Upgrades", "children": [
        {"name": n, "transform": {"position": list(p[n][0])}} for n in ("UpgradeA", "UpgradeB")]})
    out.append({"name": "Fires", "children": [
        {"name": n, "transform": {"position": list(p[n][0])}} for n in ("FireA", "FireB")]})
    out.append({"name": "Chest", "transform": {"position": list(p["Chest"][0])}})
    return out
