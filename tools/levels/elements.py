# Element pieces on the board: level 4 introduces the hidden piece (a face-down mystery card that
# hides its colour until a match next to it turns it up; a tap peeks under one card at a time) and
# the sticky piece (honey holds it in its cell: it cannot be dragged, only matched where it
# stands), each with its first-time popup. Level 9 brings both back on a larger board.
from levels import child, component
HIDDEN, STICKY = 1, 3
ELEMENT_DATA = "level/elements/element_data"

# Per level: the cells (x, y) of each element kind.
CELLS = {
    4: {HIDDEN: [(0, 3), (5, 3), (1, 5), (4, 5)], STICKY: [(1, 1), (4, 1)]},
    9: {HIDDEN: [(0, 6), (7, 6)], STICKY: [(1, 1), (6, 1)]},
}
# The introduction of each kind: its text keys, its picture, and when it opens (the second waits
# while the first holds the game, so they come one after the other).
TUTORIALS = [
    (HIDDEN, "NewElementHidden", "element_hidden_name", "element_hidden_desc", "sprites/board/element_hidden", 0.5),
    (STICKY, "NewElementSticky", "element_sticky_name", "element_sticky_desc", "sprites/board/element_sticky_icon", 1.0),
]


def _setting(level):
    return component(child(level, "Board"), "GameGridSetting")


def apply(number, level):
    cells = CELLS.get(number)
    if not cells:
        return
    setting = _setting(level)
    w, h = setting["xDim"], setting["yDim"]
    codes = setting["matrixCollors"]["arrays"]
    grid = [[-1] * w for _ in range(h)]
    for kind, where in cells.items():
        for (x, y) in where:
            assert 0 <= x < w and 0 <= y < h and codes[y]["cells"][x] not in (-1, -2, 8), (number, x, y)
            grid[y][x] = kind
    setting["elementData"] = ELEMENT_DATA
    if number == 9:
        # the board with both element kinds also takes squares of four as matches
        component(child(level, "Board"), "GameGrid")["isCheckSquad"] = True
    setting["matrixElements"] = {"arrays": [{"elements": row} for row in grid]}
    # Taps on hidden cards flip them (one peeked at a time); taps on sticky pieces shake them.
    level["children"].append({"name": "Elements", "components": [{
        "type": "ElementPieceManager", "onElementShow": "events/board/element_show",
        "onElementClick": "events/board/element_click", "countActive": 1, "rotateSpeed": 0.2}]})
    for kind, name, title, desc, icon, delay in TUTORIALS:
        if kind in cells:
            level["children"].append({"name": name, "components": [{
                "type": "NewElementTutorial", "timeDelayShow": delay,
                "tutorialData": {"name": title, "desc": desc, "icon": icon}}]})
