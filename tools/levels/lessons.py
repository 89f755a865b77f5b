# The booster lessons: level 2 teaches the extra time, level 3 the bomb, level 6 the shuffle. Each
# hides its booster's button at the start and later shows it with the guided free use (the hand
# and hint of the booster tutorial); a lesson is done once its level has been won. The booster
# unlocks at its lesson's level, so the same start also introduces it with its popup (before the
# lesson, which waits on game time while the popup holds it).
import copy
from levels import child, component
from levels.tutorial import board_tutorial, board_of, colours, board_centre
from levels._frame import parts

# The hint box of the guided use stands just above the row of booster buttons.
HINT_AT = [0, -1500]
BALL_LAYER = 8  # the spawned objects' layer in the level scene


def lesson(kind, comp, **fields):
    return {"name": "Lesson", "components": [dict({
        "type": comp, "levelWinEvent": "level/events/level_win",
        "showTutorialEvent": f"events/board/booster_{kind}_tutorial",
        "showButtonEvent": f"events/board/booster_{kind}_show_button",
        "showTutorialComplete": f"variables/tutorials/booster_{kind}_lesson_done",
        "timeDelayShow": 0.5, "boradPosition": HINT_AT,
        "onChangeBoardPosition": "events/board/booster_tutorial_move"}, **fields)]}


def on_event(name, event, comp, op):
    return {"name": name, "components": [{"type": "GameEventListener", "_event": event, "_response": [
        {"target": "Lesson", "component": comp, "operation": op}]}]}


def cell_world(board, x, y):
    cell = board["transform"]["scale"][0]
    cells = colours(board)
    w, h = len(cells[0]), len(cells)
    bx, by = board["transform"]["position"]
    return [bx + cell * (x - w / 2), by + cell * (h / 2 - y)]


def time_lesson(level):
    level["children"].append(lesson("time", "TimeLevelTutorial", timeShowWarring=5))


def bomb_lesson(level):
    board = board_of(level)
    cells = colours(board)
    w, h = len(cells[0]), len(cells)
    # one piece in the middle of the board to blow up
    target = next({"x": x, "y": y} for y in (h // 2 - 1, h // 2) for x in (w // 2 - 1, w // 2, w // 2 + 1)
                  if 0 <= cells[y][x] < 8)
    at = cell_world(board, target["x"], target["y"])
    cell = board["transform"]["scale"][0]
    scene = child(level, "LevelScene")
    # The zone lies on the board's top row: the first object of the stream lands there a second into
    # the level, after the bomb's introduction.
    (zx, zy), (zw, zh) = parts(w, h)["RockZone"]
    scene["children"].append({"name": "LessonZone", "transform": {"position": [zx, zy - zh / 2 + 30]}, "components": [
        {"type": "BoxCollider2D", "size": [zw, 60], "isTrigger": True}, {"type": "TriggerRelay"}]})
    l = lesson("bomb", "BombLevelTutorial", triggerZone="LevelScene/LessonZone", targetLayer=1 << BALL_LAYER,
               listGrid=["Board"], grid="Board", hand="Lesson/Hand", listPiecePos=[target],
               pieceSelectEvent="events/board/piece_select")
    # The hand: the board dimmed under the marked piece and a pointing hand on it.
    l["children"] = [{"name": "Hand", "active": False, "children": [
        {"name": "Dim", "transform": {"position": board_centre(board)}, "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/white_square", "size": [1080, h * cell + 40],
             "color": "#1a1033a0", "sortingOrder": 30}]},
        {"name": "Finger", "transform": {"position": [at[0] + 0.6 * cell, at[1] - 0.6 * cell]}, "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/board/tutorial_hand", "size": [100, 100], "sortingOrder": 50}]}]}]
    level["children"] += [l, on_event("OnBombStart", "events/board/booster_bomb_start", "BombLevelTutorial", "OnBombUse")]


def swap_lesson(level):
    # The prepared board is the level's own; the board shown after the shuffle is a second one at
    # the same place, dealt from another seed, that follows the level's end like the first.
    board = board_of(level)
    swap = copy.deepcopy(board)
    swap["name"] = "BoardSwap"
    swap["active"] = False
    setting = component(swap, "GameGridSetting")
    cells = colours(swap)
    rows = [row[::-1] for row in cells[::-1]]  # the same pieces dealt the other way round
    setting["matrixCollors"] = {"arrays": [{"cells": r} for r in rows]}
    at = level["children"].index(board)
    level["children"].insert(at + 1, swap)
    results = child(level, "BoardResults")
    for listener in list(results["children"]):
        comp = listener["components"][0]
        key = "_response" if "_response" in comp else "onLevelLoseCallbacks"  # a listener or the level controller
        calls = [c for c in comp[key] if c.get("target") == "Board"]
        if not calls: continue
        twin = copy.deepcopy(listener)
        twin["name"] = listener["name"] + "Swap"
        for c in twin["components"][0][key]: c["target"] = "BoardSwap"
        results["children"].append(twin)
    tutorial = board_tutorial("level_6_tutorial", level, "tutorial_level_6_shuffle", delay=1.0)
    level["children"] += [tutorial,
                          lesson("swap", "SwapLevelTutorial", tutorial="Tutorial", timeSwap=0.3, grid="Board", gridSwap="BoardSwap"),
                          on_event("OnSwapStart", "events/board/booster_swap_start", "SwapLevelTutorial", "OnSwapUsing")]


def apply(number, level):
    if number == 2: time_lesson(level)
    elif number == 3: bomb_lesson(level)
    elif number == 6: swap_lesson(level)
