# Writes the shipped level prefabs (content/levels/Level_N.json): each is the timed level with its
# numbers, the match board (below) and the level scene (above), and the wiring that makes the board
# follow the level's end. Run from anywhere: python3 tools/gen_levels.py
import json, os, random
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
L = "level/events/"

# Screen layout on the 1080x1920 canvas (world pixels, origin at the centre): the top bar (with the
# ring clock) ends at y 740, the heads-up strip under it (level row, points bar) at y 620; the row
# of booster buttons and the Home button starts at y -690. The scene (1040x1880 in its own frame)
# sits between the strip and the board, the board below it. The board prefab's cells span local x [-4, 3] and y [-2.5, 3.5] around its origin.
SCENE_SCALE = 0.40
SCENE_AT = (0, 620 - 1880 * SCENE_SCALE / 2)
BOARD_CELL = 90
BOARD_HEIGHT = 540  # y -690 .. -150
BOARD_WIDTH = 900
BOARD_CENTRE = (0, -420)
ZONE_HOLDS = 8  # objects that make the scene's rock zone full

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

def level(n, time, target, board_setting, start=10, per_piece=1, targets=False, cast=()):
    w, h = board_setting["xDim"], board_setting["yDim"]
    cell = min(BOARD_CELL, BOARD_HEIGHT // h, BOARD_WIDTH // w)
    board = {"prefab": "prefabs/board/board", "name": "Board",
             "transform": {"position": [BOARD_CENTRE[0] + 0.5 * cell, BOARD_CENTRE[1] - 0.5 * cell], "scale": [cell, cell]},
             "components": [{"type": "GameGrid"}, board_setting]}
    # The stream is the board's: a small first batch, then one object per cleared piece (no timed
    # creation, also not after a continue).
    scene = {"prefab": "prefabs/scene/level_scene", "name": "LevelScene",
             "transform": {"position": [SCENE_AT[0], round(SCENE_AT[1], 1)], "scale": [SCENE_SCALE, SCENE_SCALE]},
             "children": [
                 {"name": "Spawner", "components": [{"type": "Spawn", "countCreateOnStart": start, "isPlayWhenStart": False}]},
                 # The zone's fill is measured against what the zone holds (a handful of objects
                 # pass through it at a time), not the pool's size: the kings and bots read it.
                 {"name": "RockZone", "components": [{"type": "RockZoneManager", "spawn": None, "count": ZONE_HOLDS}]},
                 {"name": "Results", "children": [
                     {"name": "OnContinue", "components": [{"type": "GameEventListener", "_response": [
                         call("LevelScene/Goal", "Checker", "OnLevelContinue")]}]}]}]}
    # The scene's board-fed elements (curtain, bomb wall, drill, laser guns) in the same frame.
    # Its cloud band is drawn at its own width whatever the scale, so it would cross the whole
    # screen: the scaled-down scene goes without it.
    targets_ = {"prefab": "prefabs/scene/board_targets", "name": "BoardTargets", "transform": scene["transform"],
                "children": [{"name": "Sky", "active": False}]}
    # The board takes no drag once play ends, none at all after a win or a final loss, and takes
    # drags again when the player continues.
    results = {"name": "BoardResults", "children": [
        listener("OnFinish", "GameEventListener", L + "level_finish", [call("Board", "GameGrid", "SetNotDrag")]),
        listener("OnWin", "LevelWinEventListener", L + "level_win", [call("Board", "GameGrid", "GameOver")]),
        listener("OnLoseFinish", "GameEventListener", L + "level_lose_finish", [call("Board", "GameGrid", "GameOver")]),
        listener("OnContinue", "GameEventListener", L + "level_play_continue", [call("Board", "GameGrid", "SetCanDrag")]),
        listener("OnCleared", "IntGameEventListener", "events/board/pieces_cleared",
                 [call("LevelScene/Spawner", "Spawn", "Create")] * per_piece),
    ]}
    return {"name": f"Level_{n}", "components": [{
        "type": "LevelNormal", "levelTime": time, "targetPoint": target,
        "onLevelStart": L + "level_start", "onLevelFinish": L + "level_finish", "onLevelWin": L + "level_win",
        "onLevelLose": L + "level_lose", "onLevelPlayContinue": L + "level_play_continue",
        "totalDurationStart": "level/stats/total_duration_start", "totalItem": "level/stats/total_item",
        "levelPoint": "level/stats/level_point", "playDuration": "level/stats/play_duration",
        "onSetUpTime": L + "set_up_time", "onAddTime": L + "level_add_time",
        "onTimeCountDownComplete": L + "time_count_down_complete",
        "onTimeCountDownUpdate": L + "time_count_down_update", "onInputChange": L + "input_change",
        "levelTargetPointCount": "level/stats/level_target_point", "pieceSelectEvent": "events/board/piece_select",
        "delayBoosterUsing": "events/board/booster_time_using", "bombBoosterUsing": "events/board/booster_bomb_using",
        "swapBoosterUsing": "events/board/booster_swap_using"}],
        "children": [scene, board, results] + ([targets_] if targets else []) + cast_objects(cast)}


# ---- the cast: characters and bots of the level scene, standing in the screen's side margins
# beside the scaled scene (its walls span x -208..208 on screen, y -132..620), so they never cover
# the stream, the gate or the board. Each entry: (prefab, name, (x, y), scale, overrides).
SCENE_HALF_W = 1040 * SCENE_SCALE / 2
LEFT, RIGHT = -(540 + SCENE_HALF_W) / 2, (540 + SCENE_HALF_W) / 2
C = "prefabs/scene/characters/"; B = "prefabs/scene/bots/"
CAST = {
    # the king's walk drawn narrower than its demo (the margin is a third of the scene's width)
    "king": (C + "king", [
        {"name": "Ground", "components": [{"type": "SpriteRenderer", "size": [560, 40]}, {"type": "BoxCollider2D", "size": [560, 40]}]},
        {"name": "Flag", "transform": {"position": [250, 40]}},
        {"name": "Rock", "transform": {"position": [-128, 10]}},
        {"name": "King", "transform": {"position": [-200, -40], "scale": [0.5, 0.5]},
         "components": [{"type": "ElementMoveDirection3D", "rockZoneManager": "LevelScene/RockZone"}]}]),
    "trap": (C + "enemy_trap", []),
    "boss_hit": (C + "boss_hit", []),
    "boss_new": (C + "boss_new", []),
    "train": (C + "train_trap", []),
    "movers": ("prefabs/scene/movers", []),
    "react": (B + "bot_react", []),
    "rock": (B + "bot_rock", [{"name": "Bot", "components": [{"type": "BotController2", "rockZoneManager": "LevelScene/RockZone"}]}]),
    "cycle": (B + "bot_cycle", []),
    "data": (B + "bot_data", []),
    "enemy": (B + "enemy", []),
    "player": (B + "player", []),
    "drill": (B + "drill_finale", []),
    "skeleton": (B + "bot_skeleton", []),
}
def cast_objects(cast):
    objs = []
    for kind, name, (x, y), scale in cast:
        prefab, children = CAST[kind]
        o = {"prefab": prefab, "name": name, "transform": {"position": [round(x, 1), y], "scale": [scale, scale]}}
        if children: o["children"] = children
        objs.append(o)
    return objs

# Per level: time (s), target points, the board (seed, width, height, colours, blocks, chest), the
# first batch, objects per cleared piece, and whether the board-fed elements stand in the scene.
LEVELS = [
    (60, 100, layout(1, 7, 6, 4), 10, 1, False),
    (60, 120, layout(2, 7, 6, 4, chest=(2, 1)), 10, 1, False),
    (65, 140, layout(3, 8, 6, 5, blocks=[(0, 3), (7, 3)]), 10, 2, False),
    (65, 160, layout(4, 6, 6, 4, chest=(2, 2)), 20, 1, True),
    (70, 180, layout(5, 8, 6, 5, blocks=[(3, 2), (4, 2)], chest=(0, 0)), 10, 2, False),
    (70, 200, layout(6, 7, 7, 4, blocks=[(3, 3)]), 10, 2, True),
    (75, 220, layout(7, 8, 6, 5, chest=(3, 1)), 20, 2, True),
    (75, 240, layout(8, 7, 6, 4, blocks=[(0, 0), (6, 0), (0, 5), (6, 5)]), 10, 2, False),
    (80, 260, layout(9, 8, 7, 5, blocks=[(2, 4), (5, 4)], chest=(3, 0)), 20, 2, True),
    (80, 280, layout(10, 8, 6, 5, blocks=[(1, 1), (6, 1), (1, 4), (6, 4)], chest=(3, 2)), 20, 2, True),
]
# Per level: who stands beside the scene (kind, name, screen position, scale).
CASTS = [
    [("king", "King", (LEFT, 330), 0.5), ("react", "BotReact", (RIGHT, 480), 0.6)],
    [("king", "King", (LEFT, 330), 0.5), ("react", "BotReact", (RIGHT, 480), 0.6)],
    [("king", "King", (LEFT, 330), 0.5), ("skeleton", "BotSkeleton", (RIGHT, 310), 0.5)],
    [("trap", "Trap", (LEFT - 16, 300), 0.45), ("rock", "BotRock", (RIGHT - 5, 500), 0.6)],
    [("boss_hit", "BossHit", (RIGHT, 570), 0.7), ("react", "BotReact", (LEFT, 400), 0.6)],
    [("cycle", "BotCycle", (RIGHT, 450), 0.6), ("king", "King", (LEFT, 330), 0.5)],
    [("data", "BotData", (LEFT, 450), 0.6), ("enemy", "Enemy", (RIGHT, 520), 0.6), ("player", "Player", (RIGHT, 180), 0.6)],
    [("movers", "Movers", (LEFT, 330), 0.28), ("react", "BotReact", (RIGHT, 450), 0.6)],
    [("train", "TrainTrap", (LEFT + 5, 350), 0.38), ("cycle", "BotCycle", (RIGHT, 450), 0.6)],
    [("boss_new", "BossNew", (RIGHT + 90, 450), 0.55), ("drill", "DrillFinale", (LEFT, 250), 0.8)],
]
# Level kinds and extras (boss, bonus, lessons, elements, ...) live one module each in
# tools/levels/; every module's apply(number, level) may change or extend a level before it is
# written, and leaves the levels it does not know alone. Modules run in name order.
import importlib, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
VARIANTS = [importlib.import_module("levels." + m[:-3])
            for m in sorted(os.listdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")))
            if m.endswith(".py") and not m.startswith("_")]

for i, ((t, p, b, start, per, targets), cast) in enumerate(zip(LEVELS, CASTS), 1):
    lvl = level(i, t, p, b, start, per, targets, cast)
    for v in VARIANTS: v.apply(i, lvl)
    with open(os.path.join(ROOT, "levels", f"Level_{i}.json"), "w") as f:
        json.dump(lvl, f, indent=1)
        f.write("\n")
