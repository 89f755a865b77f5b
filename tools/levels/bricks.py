# Brick obstacles in the level scene: a wall of bricks across the scene, under the second shelf,
# holds back everything the board streams until the board's shots break through. Every match
# fires a shot straight up from its middle piece; the first brick on its path loses a hit point
# (three each, one picture per state). The wall spans the four board columns under the scene,
# one brick over each. Level 7 is the brick level: its scene keeps the bricks alone (the
# board-fed targets would stand in the wall's way).
from levels import child

# Per level: the bricks' centres in the scene's own frame (the level scene's units).
WALLS = {
    7: [(-382, -250), (-127, -250), (127, -250), (382, -250)],
}
# Shots fly at 15 cells a second; one from the bottom row still reaches the wall, and each is
# dropped near the top of the scene.
BULLET_SPEED = 1500
MAX_DISTANCE = 850


def apply(number, level):
    wall = WALLS.get(number)
    if not wall:
        return
    children = level["children"]
    scene = child(level, "LevelScene")
    level["children"] = children = [c for c in children if c.get("name") != "BoardTargets"]
    bricks = [{"prefab": "prefabs/board/brick", "name": f"Brick{i + 1}", "transform": {"position": [x, y]}}
              for i, (x, y) in enumerate(wall)]
    children.append({
        "name": "BrickObstacles",
        "components": [{
            "type": "BrickObstacleManager",
            "brickObstacleList": [f"BrickObstacles/Wall/Brick{i + 1}" for i in range(len(wall))],
            "vfxTemplate": "BrickObstacles/Shot", "onMatchMidEvent": "events/board/match_mid",
            "bulletSpeed": BULLET_SPEED, "maxDistance": MAX_DISTANCE, "bulletDirection": [0, 1]}],
        "children": [
            {"prefab": "prefabs/board/brick_shot", "name": "Shot"},
            # in the scene's frame, so the bricks stand where the scene's objects fall
            {"name": "Wall", "transform": dict(scene["transform"]), "children": bricks},
        ]})
