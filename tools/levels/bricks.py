# Brick obstacles in the level scene: a wall of bricks across the stream above the board holds
# back everything the spawner streams until the board's shots break through. Every match fires a
# shot straight up from its middle piece; the first brick on its path loses a hit point (three
# each, one picture per state). The wall spans the board's width, one brick over each third.
# Level 7 is the brick level: its scene keeps the bricks alone (the board-fed targets would
# stand in the wall's way).
from levels import child, component
from levels._frame import board_box

# Per level: how many bricks make the wall, and its height above the board's top edge.
WALLS = {
    7: (4, 250),
}
# Shots fly at 15 cells a second; one from the bottom row still reaches the wall, and each is
# dropped near the top of the scene.
BULLET_SPEED = 1500
MAX_DISTANCE = 900


def apply(number, level):
    wall = WALLS.get(number)
    if not wall:
        return
    count, above = wall
    setting = component(child(level, "Board"), "GameGridSetting")
    l, r, _, t = board_box(setting["xDim"], setting["yDim"])
    width = (r - l) / count
    level["children"] = children = [c for c in level["children"] if c.get("name") != "BoardTargets"]
    bricks = [{"prefab": "prefabs/board/brick", "name": f"Brick{i + 1}",
               "transform": {"position": [l + width * (i + 0.5), t + above]},
               "components": [{"type": "SpriteRenderer", "size": [width, 80]}, {"type": "BoxCollider2D", "size": [width - 2, 70]}]}
              for i in range(count)]
    children.append({
        "name": "BrickObstacles",
        "components": [{
            "type": "BrickObstacleManager",
            "brickObstacleList": [f"BrickObstacles/Wall/Brick{i + 1}" for i in range(count)],
            "vfxTemplate": "BrickObstacles/Shot", "onMatchMidEvent": "events/board/match_mid",
            "bulletSpeed": BULLET_SPEED, "maxDistance": MAX_DISTANCE, "bulletDirection": [0, 1]}],
        "children": [
            {"prefab": "prefabs/board/brick_shot", "name": "Shot"},
            {"name": "Wall", "children": bricks},
        ]})
