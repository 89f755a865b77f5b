# Writes the shipped level prefabs (content/levels/Level_N.json): each is the timed level with its
# numbers, the match board (below) and the level scene (above), and the wiring that makes the board
# follow the level's end. Run from anywhere: python3 tools/gen_levels.py
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
L = "level/events/"

# Screen layout on the 1080x1920 canvas (world pixels, origin at the centre): the top bar ends at
# y 740, the Home button starts at y -690. The scene (1040x1880 in its own frame) sits above, the
# board below. The board prefab's cells span local x [-4, 3] and y [-2.5, 3.5] around its origin.
SCENE_SCALE = 0.44
SCENE_AT = (0, 740 - 1880 * SCENE_SCALE / 2)
BOARD_CELL = 90
BOARD_CENTRE = (0, -420)

def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "operation": op}
    if arg is not None: c["argument"] = arg
    return c

def listener(name, kind, event, calls):
    return {"name": name, "components": [{"type": kind, "_event": event, "_response": calls}]}

def level(n, time, target, start=10, per_piece=1):
    board = {"prefab": "prefabs/board/board", "name": "Board",
             "transform": {"position": [BOARD_CENTRE[0] + 0.5 * BOARD_CELL, BOARD_CENTRE[1] - 0.5 * BOARD_CELL],
                           "scale": [BOARD_CELL, BOARD_CELL]}}
    # The stream is the board's: a small first batch, then one object per cleared piece (no timed
    # creation, also not after a continue).
    scene = {"prefab": "prefabs/scene/level_scene", "name": "LevelScene",
             "transform": {"position": [SCENE_AT[0], round(SCENE_AT[1], 1)], "scale": [SCENE_SCALE, SCENE_SCALE]},
             "children": [
                 {"name": "Spawner", "components": [{"type": "Spawn", "countCreateOnStart": start, "isPlayWhenStart": False}]},
                 {"name": "Results", "children": [
                     {"name": "OnContinue", "components": [{"type": "GameEventListener", "_response": [
                         call("LevelScene/Goal", "Checker", "OnLevelContinue")]}]}]}]}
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
        "onTimeCountDownComplete": L + "time_count_down_complete", "onInputChange": L + "input_change"}],
        "children": [scene, board, results]}

# (time in seconds, target points) per level
LEVELS = [(60, 100), (60, 120), (65, 140), (65, 160), (70, 180), (70, 200), (75, 220), (75, 240), (80, 260), (80, 280)]
for i, (t, p) in enumerate(LEVELS, 1):
    with open(os.path.join(ROOT, "levels", f"Level_{i}.json"), "w") as f:
        json.dump(level(i, t, p), f, indent=1)
        f.write("\n")
