# Writes the level scene's mover and character prefabs (content/prefabs/scene/movers.json,
# content/prefabs/scene/characters/) and the demo scene that shows them
# (content/scenes/level_characters_demo.json). Run from anywhere: python3 tools/gen_level_characters.py [--out DIR]
import json, os
from generated import CONTENT as ROOT, stamped  # noqa: E402
def out(rel):
    p = os.path.join(ROOT, rel); os.makedirs(os.path.dirname(p), exist_ok=True); return p
def tf(pos, rot=0, scale=None):
    t = {"position": list(pos)}
    if rot: t["rotation"] = rot
    if scale: t["scale"] = list(scale)
    return t
def sprite(name, pos, spr, size, order=4, color=None, extra=None, children=None, flip=False):
    c = {"type": "SpriteRenderer", "sprite": spr, "size": list(size), "sortingOrder": order}
    if color: c["color"] = color
    if flip: c["flipX"] = True
    o = {"name": name, "transform": tf(pos), "components": [c] + (extra or [])}
    if children: o["children"] = children
    return o
def point(name, pos): return {"name": name, "transform": tf(pos)}
# The level's win event is typed (it carries the win info): its listener is the typed one.
TYPED = {"level/events/level_win": "LevelWinEventListener"}
def listener(name, event, calls): return {"name": name, "components": [{"type": TYPED.get(event, "GameEventListener"), "_event": event, "_response": calls}]}
def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "operation": op}
    if arg is not None: c["argument"] = arg
    return c
E = "scene/events/"; V = "scene/variables/"; L = "level/events/"
CAST = "sprites/cast/"  # the cast's pictures, drawn by tools/gen_cast_art.py
HERO = CAST + "hero"  # the little hero the traps and bosses aim at
TIMES = {"levelSetupTime": "level/events/set_up_time", "levelAddTime": "level/events/level_add_time"}

movers = {"name": "LevelMovers", "children": [
  # a cart rolled by the countdown to the flag; sent back past its start when the level is won
  {"name": "Track", "children": [
     sprite("Rail", (0, -860), "sprites/white_square", (900, 10), 2, "#6a5a40"),
     sprite("Flag", (420, -820), "sprites/scene/flame", (40, 60), 3, "#80ff80")]},
  sprite("Cart", (-420, -830), "sprites/box", (80, 50), 6, "#d8a040", [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"},
     dict({"type": "ElementMoveDirection", "target": "Track/Flag", "isMoveBackWhenLose": True}, **TIMES)]),
  # a bird over three perches, each reached in proportion to the distance; time added at the end turns it back
  {"name": "Perches", "children": [point("P0", (-200, 300)), point("P1", (0, 300)), point("P2", (400, 300))]},
  sprite("Bird", (-400, 300), "sprites/egg", (50, 64), 6, "#ffe080", [
     dict({"type": "ElementMovePathTransofrm", "targets": ["Perches/P0", "Perches/P1", "Perches/P2"], "turnBackTime": True}, **TIMES)]),
  # a cloud gliding to its mark over the whole level (added time stretches the glide)
  {"name": "CloudMark", "transform": tf((380, 600))},
  sprite("Cloud", (-380, 600), "sprites/scene/cloud", (160, 70), 5, "#ffffffc0", [
     dict({"type": "ElementMoveTransform", "target": "CloudMark"}, **TIMES)]),
  # a dragon along a curved path, its body trailing behind
  {"name": "DragonPath", "children": [point("W0", (-420, 100)), point("W1", (-150, 0)), point("W2", (150, 160)), point("W3", (420, 40))]},
  {"name": "DragonTrail", "components": [
     {"type": "LineRenderer", "width": 22, "color": "#40c070", "sortingOrder": 5},
     {"type": "DragonBody", "distanceBetweenPoints": 20, "maxPoints": 100, "bodySpeed": 1.5},
     {"type": "DragonConfig", "line": "DragonTrail", "datas": [{"name": "green", "material": "#40c070"}, {"name": "red", "material": "#e05040"}]}]},
  sprite("Dragon", (-420, 100), "sprites/gem", (56, 56), 7, "#50e080", [
     dict({"type": "Dragon", "pathPoints": ["DragonPath/W0", "DragonPath/W1", "DragonPath/W2", "DragonPath/W3"], "pathType": "CatmullRom",
           "model": "Dragon", "rotationTime": 0.3, "dragonBody": "DragonTrail", "attackEventName": "attack"}, **TIMES)]),
  # a snake running a square, its body with sharp corners
  {"name": "SnakeTargets", "children": [point("S0", (200, -300)), point("S1", (200, -100)), point("S2", (400, -100)), point("S3", (400, -300))]},
  {"name": "Snake", "components": [{"type": "Snake", "speedMove": 80, "head": "Snake/Head", "body": "Snake/Body", "distanceCreateNextPosBody": 30,
      "listTargetMove": ["SnakeTargets/S0", "SnakeTargets/S1", "SnakeTargets/S2", "SnakeTargets/S3"]}],
   "children": [sprite("Head", (0, -300), "sprites/ball", (36, 36), 7, "#c0ff60"),
                {"name": "Body", "components": [{"type": "LineRenderer", "width": 18, "color": "#90c040", "sortingOrder": 6}]}]},
  # a guard patrolling, and two bars closing in step with the points
  sprite("Guard", (0, -500), "sprites/egg", (44, 56), 6, "#a0c0ff", [{"type": "MoveAround", "speed": 200, "minX": -300, "maxX": 300}]),
  {"name": "Bars", "components": [{"type": "Line", "pos1": "Bars/Top", "pos2": "Bars/Bottom", "bar1": "Bars/Upper", "bar2": "Bars/Lower",
      "levelPointCount": "level/stats/level_point", "levelTargetPoint": "level/stats/total_item"}],
   "children": [point("Top", (-420, -300)), point("Bottom", (-420, -700)),
      sprite("Upper", (-420, -700), "sprites/white_square", (120, 14), 5, "#ff9040", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BarMove", "constant": 1, "rb": "Bars/Upper"}]),
      sprite("Lower", (-420, -300), "sprites/white_square", (120, 14), 5, "#ff9040", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BarMove", "constant": -1, "rb": "Bars/Lower"}])]},
  sprite("Boat", (-150, 780), "sprites/box", (90, 40), 6, "#8060c0", [{"type": "CharacterMoveDown", "distance": 200, "timeMove": 1}]),
  {"name": "Results", "children": [
     listener("OnWin", L + "level_win", [call("Cart", "ElementMoveDirection", "OnLevelWin")]),
     listener("OnLose", "level/events/level_lose_finish", [call("Boat", "CharacterMoveDown", "OnLevelLose"), call("Dragon", "Dragon", "OnLevelLose")]),
     {"name": "OnStart", "components": [{"type": "IntGameEventListener", "_event": "level/events/set_up_time", "_response": [call("Snake", "Snake", "CallMove")]}]}]},
]}
json.dump(stamped("gen_level_characters.py", movers), open(out("prefabs/scene/movers.json"), "w"), indent=1)

# the pushing king: a rock-layer contact starts its mover and its push phases; the win knocks its shield away
ROCK = 12
def anim3d(clip, loop=False): return {"clip": clip, "isLoop": loop}
king = {"name": "KingPush", "components": [{"type": "SceneLayers", "layers": [""] * ROCK + ["Rock"]}], "children": [
  {"name": "Ground", "transform": tf((0, -60)), "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/floor", "size": [900, 40], "drawMode": "Sliced", "color": "#6a5030", "sortingOrder": 2},
     {"type": "BoxCollider2D", "size": [900, 40], "friction": 0.6}]},
  # the flag goes up on the win
  sprite("Flag", (400, 40), CAST + "flag", (40, 60), 3, None, [
     {"type": "CharacterMove", "distance": [0, 40], "timeMove": 0.8, "isScale": True, "scaleOrigin": [1, 1], "scaleEnd": [1.4, 1.4]}]),
  # a cloud drifting over the king's walk for the whole level
  sprite("Cloud", (-150, 230), "sprites/scene/cloud", (120, 60), 1, "#ffffffa0", [{"type": "MoveByDirection2D", "moveSpeed": 6, "moveDirection": [1, 0]}]),
  {"name": "Rock", "layer": ROCK, "transform": tf((-228, 10)), "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/scene/rock", "size": [80, 80], "sortingOrder": 6},
     {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "linearDamping": 2},
     {"type": "CircleCollider2D", "radius": 38, "friction": 0.6, "density": 1},
     # the win gives the rock one last shove
     {"type": "ElementForce", "rig2D": "Rock"}]},
  # the king's shadow keeps under it on the ground
  sprite("Shadow", (-300, -42), "sprites/ball", (100, 16), 5, "#00000050", [
     {"type": "ElementFollow", "target": "King", "offset": [0, -2], "isFollowY": False}]),
  # where the king walks on the win: just before the flag, on the ground
  {"name": "WinPos", "transform": tf((360, -40))},
  {"name": "King", "transform": tf((-300, -40), 0, (0.5, 0.5)), "components": [
     {"type": "SkeletonAnimation", "skeletonData": "skeletons/king", "startingAnimation": "idle", "startingLoop": True, "sortingOrder": 7},
     {"type": "Rigidbody2D", "bodyType": "Kinematic"},
     {"type": "BoxCollider2D", "size": [140, 260], "offset": [0, 130]},
     dict({"type": "ElementMoveDirection3D", "target": "Flag", "playOnCreate": False}, **TIMES),
     {"type": "KingCharacter3D", "center": "King", "clipPlayer": "King",
      "idleAnimations": [anim3d("idle", True)], "runtimeIdleAnimations": [anim3d("cheer")],
      "winAnimations": [anim3d("cheer"), anim3d("idle", True)], "loseAnimations": [anim3d("sad")],
      "onLevelWin": "level/events/level_win", "onLevelLose": "level/events/level_lose_finish",
      "isUpdateAnimationInRuntime": True, "onAddLevelPoint": E + "add_level_point",
      "forcePushShield": 800, "shieldSkeleton": "King/Shield", "winPos": "WinPos",
      "pushPhases": [{"phaseName": "lean", "enterAnimation": anim3d("walk"), "loopAnimation": anim3d("push", True), "loopDuration": 2}],
      "backToFirstAnimation": anim3d("push")},
     # the king wears the player's chosen skin
     {"type": "SkinSkeleton", "skeletonAnimation": "King"},
     {"type": "KingSkinSetup", "id": "level_king_skin", "config": "shop/skins/king_config", "component": "King"}],
   "children": [sprite("Shield", (60, 100), "sprites/scene/ring", (88, 88), 8, "#c0d0ff")]},
  # on the win the king stops following the rock zone (which empties once the stream stops) and
  # walks the rest of the way to its flag
  {"name": "Results", "children": [listener("OnWin", L + "level_win", [
     call("King", "ElementMoveDirection3D", "Pause"), call("King", "KingCharacter3D", "MoveToWinPos"),
     call("Flag", "CharacterMove", "Move"), call("Rock", "ElementForce", "ForceX", 60000)])]},
]}
json.dump(stamped("gen_level_characters.py", king), open(out("prefabs/scene/characters/king.json"), "w"), indent=1)

def anim(name, loop=False): return {"animationName": name, "isLoop": loop}
# Each character wears a skeleton of its own, drawn by tools/gen_cast_art.py (tools/cast/characters.py);
# only the kings wear the king's.
def skeleton(character, order=7, start="idle", color=None):
    s = {"type": "SkeletonAnimation", "skeletonData": "skeletons/" + character, "startingAnimation": start, "startingLoop": True,
         "sortingOrder": order}
    if color: s["color"] = color
    return [s, {"type": "AnimatorSkeleton"}]

minus_one = {"name": "MinusOne", "active": False, "components": [
    {"type": "WorldText", "text": "-1", "size": 40, "color": "#ff8080", "sortingOrder": 31}, {"type": "RisingText"}]}

# an enemy trap: its bar drains with the points, a "-1" rises per point, on the loss it steps up and
# beams the hero; on the win it sinks away
trap = {"name": "EnemyTrap", "children": [
  {"name": "Templates", "active": False, "children": [minus_one]},
  {"name": "Texts"},
  sprite("Hero", (300, 0), HERO, (60, 76), 6, flip=True),  # facing the enemy
  sprite("Hit", (300, 0), "sprites/star", (90, 90), 9, "#ffd040"),
  {"name": "LosePos", "transform": tf((-60, 0))},
  {"name": "Beam", "components": [{"type": "LineRenderer", "width": 12, "color": "#ff4060", "sortingOrder": 8}]},
  sprite("BeamHead", (-200, 0), "sprites/star", (40, 40), 5, "#ff80a0"),  # behind the enemy until it shoots
  {"name": "BarBack", "transform": tf((-200, 130)), "components": [{"type": "SpriteRenderer", "sprite": "sprites/white_square", "size": [150, 20], "color": "#402030", "sortingOrder": 8}]},
  {"name": "Bar", "transform": tf((-200, 130)), "components": [{"type": "FillSprite", "sprite": "sprites/white_square", "size": [150, 20], "color": "#ff4050", "origin": "Left", "fillAmount": 1, "sortingOrder": 9}]},
  {"name": "Enemy", "transform": tf((-200, -50), 0, (-0.45, 0.45)), "components": skeleton("sorcerer") + [
     {"type": "CharacterTrap", "animator": "Enemy",
      "idleAnimations": [anim("idle", True)], "attackAnimations": [anim("attack"), anim("laugh")], "dieAnimations": [anim("die")],
      "takeDameAnimations": [anim("hit")], "losePos": "LosePos", "timeMove": 1,
      "attackAction": "Enemy", "dieAction": "Enemy/DieStep", "timeDelayDie": 0.3,
      "pointVariable": "level/stats/level_point", "pointTargetVariable": "level/stats/total_item",
      "root": "Texts", "text": "-1", "textTemplate": "Templates/MinusOne", "onAddLevelPoint": E + "add_level_point", "healthUI": "Bar"},
     {"type": "LazerAttackAction", "shootPoint": "Enemy", "player": "Hero", "beamLine": "Beam", "headEffect": "BeamHead", "bulletEffect": "Hit",
      "timeWait": 0.6, "moveDuration": 0.3}],
   "children": [{"name": "DieStep", "components": [{"type": "ScaleDownAction", "duration": 0.8, "target": "Enemy"}]}]},
  {"name": "Results", "children": [
     listener("OnWin", L + "level_win", [call("Enemy", "CharacterTrap", "OnLevelWin")]),
     listener("OnLose", "level/events/level_lose_finish", [call("Enemy", "CharacterTrap", "OnLevelLose")]),
     listener("OnContinue", L + "level_play_continue", [call("Enemy", "CharacterTrap", "OnLevelContinue")])]},
]}
json.dump(stamped("gen_level_characters.py", trap), open(out("prefabs/scene/characters/enemy_trap.json"), "w"), indent=1)

# the boss of the boss levels: the bots' hits add to the points; it walks down its waypoints with
# the countdown, shaking the camera at each step, and reaches the last one when the level is lost
boss = {"name": "BossHit", "children": [
  {"name": "Waypoints", "children": [point(f"W{i}", (0, -90 * (i + 1))) for i in range(4)]},
  {"name": "Boss", "transform": tf((0, 0), 0, (0.6, 0.6)), "components": skeleton("ogre") + [
     {"type": "CharacterBase", "animator": "Boss"},
     {"type": "BossHit", "character": "Boss", "idle": anim("idle", True), "Attack": anim("attack"), "hit": anim("hit"), "die": anim("die"),
      "target": "Boss", "moveTos": [f"Waypoints/W{i}" for i in range(4)],
      "levelSetupTime": "level/events/set_up_time", "onTimeCountDownUpdateEvent": L + "time_count_down_update",
      "shootDameEvent": E + "boss_shoot_dame", "levelPointCount": "level/stats/level_point", "onCameraShakeEvent": E + "camera_shake"}]},
  {"name": "Results", "children": [
     listener("OnWin", L + "level_win", [call("Boss", "BossHit", "OnLevelWin")]),
     listener("OnLoseFinish", L + "level_lose_finish", [call("Boss", "BossHit", "OnLevelLoseFinish")])]},
]}
json.dump(stamped("gen_level_characters.py", boss), open(out("prefabs/scene/characters/boss_hit.json"), "w"), indent=1)

# a fighting boss: every 2 s a shot at the hero, three singles then a combo; its bar drains with the points
boss_new = {"name": "BossNew", "children": [
  {"name": "Templates", "active": False, "children": [minus_one,
     {"name": "Bullet", "active": False, "components": [{"type": "SpriteRenderer", "sprite": CAST + "golem/fireball", "size": [30, 30], "sortingOrder": 9}]},
     {"name": "Blast", "active": False, "components": [{"type": "SpriteRenderer", "sprite": "sprites/star", "size": [70, 70], "color": "#ffb040", "sortingOrder": 9},
                                                       {"type": "EffectAutoReturn", "lifetime": 0.4}]}]},
  {"name": "Texts"},
  {"name": "Muzzle", "transform": tf((-60, 60))},
  sprite("Target", (-380, 0), HERO, (56, 70), 6),
  {"name": "BarBack", "transform": tf((0, 150)), "components": [{"type": "SpriteRenderer", "sprite": "sprites/white_square", "size": [150, 20], "color": "#402030", "sortingOrder": 8}]},
  {"name": "Bar", "transform": tf((0, 150)), "components": [{"type": "FillSprite", "sprite": "sprites/white_square", "size": [150, 20], "color": "#ff8030", "origin": "Left", "fillAmount": 1, "sortingOrder": 9}]},
  {"name": "Boss", "transform": tf((0, -30), 0, (0.5, 0.5)), "components": skeleton("golem") + [
     {"type": "BossNew", "animator": "Boss", "idleAnimations": [anim("idle", True)], "attackAnimations": [anim("laugh")], "dieAnimations": [anim("die")],
      "takeDameAnimations": [anim("hit")], "attackIdle": anim("throw"),
      "pointVariable": "level/stats/level_point", "pointTargetVariable": "level/stats/total_item",
      "root": "Texts", "textTemplate": "Templates/MinusOne", "onAddLevelPoint": E + "add_level_point", "healthUI": "Bar",
      "bulletTemplate": "Templates/Bullet", "bulletStartPosition": "Muzzle", "bulletTarget": "Target", "bulletFx": "Templates/Blast",
      "bulletMoveDuration": 0.8, "randomRange": 50}]},
  {"name": "Results", "children": [
     listener("OnWin", L + "level_win", [call("Boss", "BossNew", "OnLevelWin")]),
     listener("OnLose", "level/events/level_lose_finish", [call("Boss", "BossNew", "OnLevelLose")])]},
]}
json.dump(stamped("gen_level_characters.py", boss_new), open(out("prefabs/scene/characters/boss_new.json"), "w"), indent=1)

# the opponent king: its walk's "step" event makes the spawner create three objects; it answers the
# result in reverse. Beside it the plain 2D king reacting to the points.
kings2d = {"name": "Kings2D", "children": [
  {"name": "DarkKing", "transform": tf((150, 0), 0, (0.45, 0.45)), "components": skeleton("dark_king") + [
     {"type": "DarkKing", "animator": "DarkKing", "playAnimations": [anim("walk", True)], "idleAnimations": [anim("idle", True)],
      "winAnimations": [anim("gloat")], "loseAnimations": [anim("defeat")], "attackCompleteEvent": "step", "spawnCount": 3,
      "onLevelWin": "level/events/level_win", "onLevelLose": "level/events/level_lose", "spawnCreateEvent": E + "spawn_create"}]},
  {"name": "King", "transform": tf((-150, 0), 0, (0.45, 0.45)), "components": skeleton("king") + [
     {"type": "KingCharacter", "animator": "King", "center": "King", "winPos": "WinPos",
      "idleAnimations": [anim("idle")], "playAnimations": [anim("idle", True)], "runtimeIdleAnimations": [anim("cheer")],
      "winAnimations": [anim("cheer"), anim("idle", True)], "loseAnimations": [anim("sad")],
      "onLevelWin": "level/events/level_win", "onLevelLose": "level/events/level_lose_finish",
      "isUpdateAnimationInRuntime": True, "onAddLevelPoint": E + "add_level_point"}]},
  {"name": "WinPos", "transform": tf((0, 0))},
  {"name": "Results", "children": [listener("OnFull", E + "spawn_full", [call("DarkKing", "DarkKing", "OnSpawnerFull")]),
                                   listener("OnContinue", L + "level_play_continue", [call("King", "KingCharacter", "PlayWithContinue")])]},
]}
json.dump(stamped("gen_level_characters.py", kings2d), open(out("prefabs/scene/characters/kings_2d.json"), "w"), indent=1)

# a train that shakes the camera and flings the crates on the loss; a police officer walking in to
# shoot a thief; a dog counting its hits
crates = [sprite(f"Crate{i}", (-120 + 80 * i, 0), CAST + "crate", (50, 50), 5) for i in range(4)]
train = {"name": "TrainTrap", "children": [
  {"name": "Crates", "children": crates},
  {"name": "Train", "transform": tf((-330, 0), 0, (0.4, 0.4)), "components": skeleton("train") + [
     {"type": "TrainTrap", "animator": "Train", "idleAnimations": [anim("idle", True)], "attackAnimations": [anim("charge"), anim("idle", True)],
      "onCameraShakeEvent": E + "camera_shake", "duration": 0.5, "strength": 20, "vibrato": 20, "randomness": 90, "fadeOut": True,
      "targets": [f"Crates/Crate{i}" for i in range(4)], "flyDistance": 150, "flyTime": 0.4, "rotationSpeed": 720, "randomAngle": 45, "rotateAngle": 360}]},
  {"name": "PoliceStart", "transform": tf((-330, -250))}, {"name": "PoliceStop", "transform": tf((-150, -250))},
  sprite("Thief", (250, -250), CAST + "thief", (50, 64), 6),
  sprite("Spark", (250, -250), "sprites/star", (70, 70), 9, "#ffe060"),
  {"name": "Shots"},
  {"name": "Templates", "active": False, "children": [
     {"name": "Shot", "active": False, "components": [{"type": "SpriteRenderer", "sprite": "sprites/ball", "size": [20, 20], "color": "#ffff80", "sortingOrder": 9}]}]},
  {"name": "Police", "transform": tf((-330, -250), 0, (0.4, 0.4)), "components": skeleton("police") + [
     {"type": "PoliceC1", "animator": "Police", "idleAnimations": [anim("idle", True)], "attackAnimations": [anim("shoot")],
      "pointVariable": "level/stats/level_point", "pointTargetVariable": "level/stats/total_item", "isShowText": False, "attackAction": "Police"},
     {"type": "PoliceAttackAction", "bulletParent": "Shots", "bulletTemplate": "Templates/Shot", "bulletEffect": "Spark", "shootPoint": "Police",
      "player": "Thief", "timeWait": 0.3, "moveDuration": 0.4},
     {"type": "PoliceCharacterMover", "characterTrap": "Police", "startPoint": "PoliceStart", "targetPoint": "PoliceStop", "moveDuration": 1.5,
      "moveAnimation": anim("walk", True), "completeAnimation": anim("idle", True)}]},
  sprite("Dog", (330, 0), CAST + "dog", (44, 40), 6, None, [{"type": "DogTakeDame", "point": V + "dog_hits"}]),
  {"name": "Results", "children": [
     listener("OnLose", "level/events/level_lose_finish", [call("Train", "TrainTrap", "Attack"), call("Police", "PoliceC1", "OnLevelLose"),
                                           call("Dog", "DogTakeDame", "OnTakeDame")])]},
]}
json.dump(stamped("gen_level_characters.py", train), open(out("prefabs/scene/characters/train_trap.json"), "w"), indent=1)

movers_demo = {"objects": [
  {"prefab": "prefabs/scene/scene_camera"},
  {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "sprites/panel", "size": [1040, 1880], "drawMode": "Sliced", "color": "#2f3a70", "sortingOrder": 0}]},
  {"prefab": "prefabs/scene/movers"},
]}
json.dump(stamped("gen_level_characters.py", movers_demo), open(out("scenes/level_movers_demo.json"), "w"), indent=1)

demo = {"objects": [
  {"prefab": "prefabs/scene/scene_camera"},
  {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "sprites/panel", "size": [1040, 1880], "drawMode": "Sliced", "color": "#2f3a70", "sortingOrder": 0}]},
  {"prefab": "prefabs/scene/characters/boss_hit", "transform": {"position": [0, 760]}},
  {"prefab": "prefabs/scene/characters/boss_new", "transform": {"position": [250, 150]}},
  {"prefab": "prefabs/scene/characters/enemy_trap", "transform": {"position": [0, -300]}},
  {"prefab": "prefabs/scene/characters/king", "transform": {"position": [60, -720]}},
]}
json.dump(stamped("gen_level_characters.py", demo), open(out("scenes/level_characters_demo.json"), "w"), indent=1)

traps_demo = {"objects": [
  {"prefab": "prefabs/scene/scene_camera"},
  {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "sprites/panel", "size": [1040, 1880], "drawMode": "Sliced", "color": "#2f3a70", "sortingOrder": 0}]},
  {"prefab": "prefabs/scene/characters/kings_2d", "transform": {"position": [0, 450]}},
  {"prefab": "prefabs/scene/characters/train_trap", "transform": {"position": [0, -200]}},
]}
json.dump(stamped("gen_level_characters.py", traps_demo), open(out("scenes/level_traps_demo.json"), "w"), indent=1)
