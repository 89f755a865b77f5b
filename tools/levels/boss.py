# Level 5 is the boss level: the player's matches turn into ammunition for the shooter bot, whose hits
# on the boss are the level's points (15 each, twenty hits to win); the countdown walks the boss down its waypoints and
# the lost level's finish takes it to the last one. Nothing streams into the scene's goal here and
# the goal gate is off, so the hits are the only points.
from levels import child
BOSS_LEVEL = 5

def apply(number, level):
    if number != BOSS_LEVEL: return
    level["components"][0]["type"] = "LevelBoss"
    # Twenty hits: the shooter fires at most once a second, so the bar must be kept fed.
    level["components"][0]["targetPoint"] = 300
    children = level["children"]
    scene = child(level, "LevelScene")
    spawner = next(c for c in scene["children"] if c["name"] == "Spawner" and "components" in c)
    spawner["components"][0].update({"countCreateOnStart": 0, "isPlayWhenStart": False})
    goal = child(scene, "Goal")
    goal["components"].append({"type": "Checker", "enabled": False})
    # The boss stands larger than a companion; its waypoints (its children) scale with it.
    boss = child(level, "BossHit")
    boss["transform"] = {"position": [boss["transform"]["position"][0], 470], "scale": [1.0, 1.0]}
    # The shooter takes the companion bot's place in the left margin; it aims at the boss itself.
    level["children"] = [c for c in children if c["name"] != "BotReact"]
    level["children"].append({"prefab": "prefabs/board/boss_ammo", "name": "BossAmmo", "children": [
        {"name": "Ammunition", "components": [{"type": "BotShootController", "bulletTarget": "BossHit/Boss"}]}]})
