# The board tutorial of level 1, where a new player makes the first swap. Until level 1 has been
# won once, the board freezes half a second after the start (once settled) but for the two pieces
# of one swap that lines up three, highlighted over a dimmed board, with a text above the board;
# pressing one of them lets the level go on.
from levels import child, component
EVENTS = {
    "onShowLevelTutorial": "events/board/tutorial_show",
    "onHideLevelTutorial": "events/board/tutorial_hide",
    "onChangeInputEvent": "level/events/input_change",
    "onChangeBoardPosition": "events/board/tutorial_move",
    "pieceSelectEvent": "events/board/piece_select",
    "onLevelWin": "level/events/level_win",
}
# Where the text panel stands (anchored to the screen's centre): just above the board's top edge.
TEXT_ABOVE = 130


def board_centre(board):
    """The middle of the board's cells (the board object stands half a cell right of and below it)."""
    (x, y), cell = board["transform"]["position"], board["transform"]["scale"][0]
    return [x - cell / 2, y + cell / 2]


def text_at(board):
    cells = colours(board)
    return [0, board_centre(board)[1] + len(cells) * board["transform"]["scale"][0] / 2 + TEXT_ABOVE]


def board_of(level, name="Board"):
    return child(level, name)


def colours(board):
    setting = component(board, "GameGridSetting")
    return [row["cells"] for row in setting["matrixCollors"]["arrays"]]


def first_swap(cells):
    """The adjacent swap nearest the board's middle that lines up three of one colour: the two
    cells, as {"x", "y"} (row y of the layout, y 0 the top row)."""
    h, w = len(cells), len(cells[0])

    def line_at(g, x, y):
        c = g[y][x]
        if c < 0 or c >= 8: return False
        for dx, dy in ((1, 0), (0, 1)):
            n = 1
            for s in (1, -1):
                k = 1
                while 0 <= x + s * k * dx < w and 0 <= y + s * k * dy < h and g[y + s * k * dy][x + s * k * dx] == c:
                    n += 1
                    k += 1
            if n >= 3: return True
        return False

    found = []
    for y in range(h):
        for x in range(w):
            for dx, dy in ((1, 0), (0, 1)):
                x2, y2 = x + dx, y + dy
                if x2 >= w or y2 >= h: continue
                a, b = cells[y][x], cells[y2][x2]
                if a == b or not (0 <= a < 8 and 0 <= b < 8): continue
                g = [row[:] for row in cells]
                g[y][x], g[y2][x2] = b, a
                if line_at(g, x, y) or line_at(g, x2, y2):
                    mid = abs(x + x2 + 1 - w) + abs(y + y2 + 1 - h)
                    found.append((mid, y, x, [{"x": x, "y": y}, {"x": x2, "y": y2}]))
    return min(found)[3] if found else []


def board_tutorial(tid, level, desc, delay=0.5, board="Board"):
    """A LevelTutorial over the level's board with its own dimming overlay (drawn over the pieces,
    under the highlighted ones)."""
    b = board_of(level, board)
    cell = b["transform"]["scale"][0]
    cells = colours(b)
    w, h = len(cells[0]), len(cells)
    return {"name": "Tutorial", "components": [dict({
        "type": "LevelTutorial", "id": tid, "broad": "Tutorial/Overlay", "gameGrid": board,
        "listPiecePos": first_swap(cells), "timeDelayShow": delay, "desc": desc, "boradPosition": text_at(b)}, **EVENTS)],
        "children": [{"name": "Overlay", "active": False, "transform": {"position": board_centre(b)},
                      "components": [{"type": "SpriteRenderer", "sprite": "sprites/white_square",
                                      "size": [1080, h * cell + 40], "color": "#1a1033a0",
                                      "sortingOrder": 30}]}]}


def apply(number, level):
    if number != 1: return
    level["children"].append(board_tutorial("level_1_tutorial", level, "tutorial_board_swap"))
