# Writes the shipped level prefabs (content/levels/Level_N.json): each is the timed level with its
# numbers, the match board (below) and the level scene (above), and the wiring that makes the board
# follow the level's end. Run from anywhere: python3 tools/gen_levels.py [--out DIR]
import json, os, random
from generated import CONTENT as ROOT  # noqa: E402
L = "level/events/"

# Screen layout on the 1080x1920 canvas (world pixels, origin at the centre): the top bar (with the
# ring clock) ends at y 740, the heads-up strip under it (level row, points bar) at y 620; the row
# of booster buttons and the Home button starts at y -690. The level is one picture between them:
# the board low in the middle, the scene's stream falling onto it from the spawner above, the goal
# gate under it, the cast and the props in the margins (tools/levels/_frame.py).
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import child
from levels._frame import board_box, board_transform, overrides as frame_overrides, CELL, SCENE_TOP, WALL
ZONE_HOLDS = 40  # objects piled on the board's top rows that make the scene's rock zone full
# The stream: a first batch, then one object every TIME_CREATE seconds while the level plays.
FIRST_BATCH = 30
TIME_CREATE = 0.15

def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "operation": op}
    if arg is not None: c["argument"] = arg
    return c

def listener(name, kind, event, calls):
    return {"name": name, "components": [{"type": kind, "_event": event, "_response": calls}]}

def layout(seed, w, h, colours, blocks=(), chest=None):
    """A board layout without a line of three: colour codes 0.., -2 for a block, 8 for the cells of
    the 2x2 chest whose top-left cell is `chest` (the item is placed by its lower-left cell)."""
    rnd = random.Random(seed)
    cells = [[None] * w for _ in range(h)]
    fixed = {}
    for (x, y) in blocks: fixed[(x, y)] = -2
    if chest:
        cx, cy = chest
        for dx in (0, 1):
            for dy in (0, 1): fixed[(cx + dx, cy + dy)] = 8
    for y in range(h):
        for x in range(w):
            if (x, y) in fixed:
                cells[y][x] = fixed[(x, y)]
                continue
            choices = list(range(colours))
            rnd.shuffle(choices)
            for c in choices:
                if x >= 2 and cells[y][x - 1] == c and cells[y][x - 2] == c: continue
                if y >= 2 and cells[y - 1][x] == c and cells[y - 2][x] == c: continue
                cells[y][x] = c
                break
    setting = {"type": "GameGridSetting", "xDim": w, "yDim": h, "matrixCollors": {"arrays": [{"cells": row} for row in cells]}}
    if chest:
        setting["isMultiItem"] = True
        setting["itemPieces"] = [{"InitPosition": [chest[0], chest[1] + 1], "groupPieceTemplate": "prefabs/board/item_chest"}]
    else:
        setting["isMultiItem"] = False
        setting["itemPieces"] = []
    return setting

def level(n, time, target, board_setting, stream, targets=False, cast=()):
    w, h = board_setting["xDim"], board_setting["yDim"]
    board = {"prefab": "prefabs/board/board", "name": "Board", "transform": board_transform(w, h),
             "components": [{"type": "GameGrid"}, board_setting]}
    first, every = stream
    # The stream: its first batch 0.05 s after the start, then one object per interval while the
    # level plays (the scene stops it at the finish and starts it again on a continue).
    scene = {"prefab": "prefabs/scene/level_scene", "name": "LevelScene", "children": frame_overrides(w, h)}
    child(scene, "Spawner")["components"] = [
        {"type": "Spawn", "countCreateOnStart": first, "timeCreate": every, "isPlayWhenStart": True}]
    # The zone's fill is measured against what the board's top rows hold, not the pool's size: the
    # kings and bots read it.
    child(scene, "RockZone")["components"].append({"type": "RockZoneManager", "spawn": None, "count": ZONE_HOLDS})
    # The scene's board-fed elements (curtain, bomb wall, drill, laser guns) around the board.
    targets_ = {"prefab": "prefabs/scene/board_targets", "name": "BoardTargets"}
    # The board takes no drag once play ends, none at all after a win or a final loss, and takes
    # drags again when the player continues.
    results = {"name": "BoardResults", "children": [
        listener("OnFinish", "GameEventListener", L + "level_finish", [call("Board", "GameGrid", "SetNotDrag")]),
        listener("OnWin", "LevelWinEventListener", L + "level_win", [call("Board", "GameGrid", "GameOver")]),
        # the level's own start and final loss, through the level controller
        {"name": "OnLoseFinish", "components": [{"type": "LevelController", "onLevelStart": L + "level_start",
                                                 "onLevelLose": L + "level_lose_finish",
                                                 "onLevelLoseCallbacks": [call("Board", "GameGrid", "GameOver")]}]},
        listener("OnContinue", "GameEventListener", L + "level_play_continue", [call("Board", "GameGrid", "SetCanDrag")]),
    ]}
    return {"generated": "tools/gen_levels.py writes this file; change the generator and run it again",
            "name": f"Level_{n}", "components": [{
        "type": "LevelNormal", "levelTime": time, "targetPoint": target,
        "onLevelStart": L + "level_start", "onLevelFinish": L + "level_finish", "onLevelWin": L + "level_win",
        "onLevelLose": L + "level_lose", "onLevelPlayContinue": L + "level_play_continue",
        "totalDurationStart": "level/stats/total_duration_start", "totalItem": "level/stats/total_item",
        "levelPoint": "level/stats/level_point", "playDuration": "level/stats/play_duration",
        "onSetUpTime": L + "set_up_time", "onAddTime": L + "level_add_time",
        "onTimeCountDownComplete": L + "time_count_down_complete", "onInputChange": L + "input_change",
        "levelTargetPointCount": "level/stats/level_target_point", "pieceSelectEvent": "events/board/piece_select",
        "delayBoosterUsing": "events/board/booster_time_using", "bombBoosterUsing": "events/board/booster_bomb_using",
        "swapBoosterUsing": "events/board/booster_swap_using"}],
        "children": [scene, board, results] + ([targets_] if targets else []) + cast_objects(cast, w, h)}


# ---- the cast: characters and bots of the level scene, standing in the screen's side margins
# beside the scaled scene (its walls span x -208..208 on screen, y -132..620), so they never cover
# the stream, the gate or the board. Each entry: (prefab, name, (x, y), scale, overrides).
LEFT, RIGHT = -1, 1  # the margin beside the board's left or right wall
C = "prefabs/scene/characters/"; B = "prefabs/scene/bots/"
CAST = {
    # the king's walk drawn narrower than its demo (the margin is a third of the scene's width)
    "king": (C + "king", [
        {"name": "Ground", "components": [{"type": "SpriteRenderer", "size": [470, 40]}, {"type": "BoxCollider2D", "size": [470, 40]}]},
        {"name": "Flag", "transform": {"position": [200, 40]}},
        {"name": "WinPos", "transform": {"position": [165, -40]}},
        {"name": "Rock", "transform": {"position": [-105, 10]}},
        {"name": "King", "transform": {"position": [-175, -40], "scale": [0.5, 0.5]},
         "components": [{"type": "ElementMoveDirection3D", "rockZoneManager": "LevelScene/RockZone"}]}]),
    "trap": (C + "enemy_trap", []),
    "boss_hit": (C + "boss_hit", []),
    # the boss throws at a target in its own margin, not across the board
    "boss_new": (C + "boss_new", [{"name": "Target", "transform": {"position": [-150, -120]}}]),
    # the train's run drawn narrower than its demo, so it fits the margin beside a wide board
    "train": (C + "train_trap", [{"name": "Dog", "transform": {"position": [280, 0]}},
                                 {"name": "Thief", "transform": {"position": [220, -250]}},
                                 {"name": "Spark", "transform": {"position": [220, -250]}}]),
    "movers": ("prefabs/scene/movers", []),
    "react": (B + "bot_react", []),
    "rock": (B + "bot_rock", [{"name": "Bot", "components": [{"type": "BotController2", "rockZoneManager": "LevelScene/RockZone"}]}]),
    "cycle": (B + "bot_cycle", []),
    "data": (B + "bot_data", []),
    "enemy": (B + "enemy", []),
    "player": (B + "player", []),
    "drill": (B + "drill_finale", []),
    # the friendly king cheers each point; the dark king's attack makes the spawner send three more
    "kings2d": (C + "kings_2d", []),
    "skeleton": (B + "bot_skeleton", []),
}
def cast_objects(cast, w, h):
    l, r, _, _ = board_box(w, h)
    margin = {LEFT: (l - WALL - 540) / 2, RIGHT: (r + WALL + 540) / 2}
    objs = []
    for kind, name, (side, dx, y), scale in cast:
        prefab, children = CAST[kind]
        o = {"prefab": prefab, "name": name, "transform": {"position": [round(margin[side] + dx, 1), y], "scale": [scale, scale]}}
        if children: o["children"] = children
        if kind == "movers":
            # the guard patrols in world x: between the walls of its own margin
            lo, hi = sorted((margin[side] - 90 * side, margin[side] - 90 * side + 180 * side))
            o["children"] = [{"name": "Guard", "components": [{"type": "MoveAround", "speed": 60, "minX": lo, "maxX": hi}]}]
        objs.append(o)
    return objs

# Per level: time (s), target points, the board (seed, width, height, colours, blocks, chest), the
# stream (first batch, seconds between objects), and whether the board-fed elements stand in the scene.
S = (FIRST_BATCH, TIME_CREATE)
LEVELS = [
    (60, 150, layout(1, 7, 6, 4), S, False),
    (60, 160, layout(2, 7, 6, 4, chest=(2, 1)), S, False),
    (65, 140, layout(3, 8, 6, 5, blocks=[(0, 3), (7, 3)]), S, False),
    (65, 200, layout(4, 6, 6, 4, chest=(2, 2)), S, True),
    (70, 180, layout(5, 8, 6, 5, blocks=[(3, 2), (4, 2)], chest=(0, 0)), S, False),
    (70, 150, layout(6, 7, 7, 4, blocks=[(3, 3)]), S, True),
    (75, 100, layout(7, 8, 6, 5, chest=(3, 1)), S, True),
    (75, 150, layout(8, 7, 6, 4, blocks=[(0, 0), (6, 0), (0, 5), (6, 5)]), S, False),
    (80, 220, layout(9, 8, 7, 5, blocks=[(2, 4), (5, 4)], chest=(3, 0)), S, True),
    (80, 230, layout(10, 8, 6, 5, blocks=[(1, 1), (6, 1), (1, 4), (6, 4)], chest=(3, 2)), S, True),
]
# Per level: who stands in the margins beside the board (kind, name, (side, x offset, y), scale).
CASTS = [
    [("king", "King", (LEFT, 0, 330), 0.4), ("react", "BotReact", (RIGHT, 0, 420), 0.6)],
    [("king", "King", (LEFT, 0, 330), 0.4), ("react", "BotReact", (RIGHT, 0, 420), 0.6)],
    [("king", "King", (LEFT, 0, 330), 0.4), ("skeleton", "BotSkeleton", (RIGHT, 0, 310), 0.5)],
    [("trap", "Trap", (LEFT, -8, 300), 0.45), ("rock", "BotRock", (RIGHT, 0, 420), 0.6)],
    [("boss_hit", "BossHit", (RIGHT, 0, 470), 0.7), ("react", "BotReact", (LEFT, 0, 400), 0.6)],
    [("cycle", "BotCycle", (RIGHT, 0, 420), 0.6), ("king", "King", (LEFT, 0, 330), 0.4)],
    [("data", "BotData", (LEFT, 0, 420), 0.6), ("enemy", "Enemy", (RIGHT, 0, 480), 0.6), ("player", "Player", (RIGHT, 0, 220), 0.6)],
    [("movers", "Movers", (LEFT, 0, 330), 0.25), ("react", "BotReact", (RIGHT, 0, 420), 0.6)],
    [("train", "TrainTrap", (LEFT, 6, 350), 0.3), ("cycle", "BotCycle", (RIGHT, 0, 420), 0.6),
     ("kings2d", "Kings", (RIGHT, 0, -160), 0.4)],
    [("boss_new", "BossNew", (RIGHT, 0, 450), 0.55), ("drill", "DrillFinale", (LEFT, 0, 250), 0.65)],
]
# Level kinds and extras (boss, bonus, lessons, elements, ...) live one module each in
# tools/levels/; every module's apply(number, level) may change or extend a level before it is
# written, and leaves the levels it does not know alone. Modules run in name order.
import importlib, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
VARIANTS = [importlib.import_module("levels." + m[:-3])
            for m in sorted(os.listdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")))
            if m.endswith(".py") and not m.startswith("_")]

for i, ((t, p, b, stream, targets), cast) in enumerate(zip(LEVELS, CASTS), 1):
    lvl = level(i, t, p, b, stream, targets, cast)
    for v in VARIANTS: v.apply(i, lvl)
    os.makedirs(os.path.join(ROOT, "levels"), exist_ok=True)
    with open(os.path.join(ROOT, "levels", f"Level_{i}.json"), "w") as f:
        json.dump(lvl, f, indent=1)
        f.write("\n")
