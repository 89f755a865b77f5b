# Level 9 is a pre-win level: won, it hands the player a golden key in the pre-win screen, before
# the win screen, on the way to the hard level. The key flies in from the goal gate and out towards the
# spawner at the top of the scene.
PRE_WIN_LEVEL = 9

def apply(number, level):
    if number != PRE_WIN_LEVEL: return
    c = level["components"][0]
    c["type"] = "LevelPreWinSequence"
    c["preWinType"] = {"type": "Key", "sprite": "sprites/level/key", "desc": "prewin_key_desc",
                       "popupSprite": "sprites/level/key", "startPoint": "LevelScene/Goal", "endPoint": "LevelScene/Spawner"}
