# Writes the level scene's bot art (flipbook sprites), clips, one prefab per bot kind
# (content/prefabs/scene/bots/) and the demo scene that shows them beside the stream.
# Run from anywhere: python3 tools/gen_level_bots.py
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
def out(rel):
    p = os.path.join(ROOT, rel); os.makedirs(os.path.dirname(p), exist_ok=True); return p
def dump(rel, obj): json.dump(obj, open(out(rel), "w"), indent=1)
E = "scene/events/"; V = "scene/variables/"; S = "sounds/"
SPR = "sprites/scene/bots/"; CLIP = "scene/bots/clips/"

# ---- art: each pose is a few frames of a generated shape, so the clips read at a glance ----
def shape(kind, w, h, color, color2, outline="#2a2440"):
    return {"type": "Sprite", "shape": kind, "width": w, "height": h, "gradient": "vertical", "color": color,
            "color2": color2, "outline": 5, "outlineColor": outline, "highlight": 0.5, "shadow": True, "shadowOffset": 6,
            "shadowSoftness": 8}
# pose -> (shape, frame sizes, colour shift): idle breathes, cheer is a star, win a heart, lose slumps
POSES = {
    "idle": ("capsule", [(120, 170), (124, 162)]),
    "idle2": ("capsule", [(132, 150), (112, 178)]),
    "cheer": ("star", [(170, 170), (190, 190)]),
    "win": ("heart", [(170, 160), (186, 176)]),
    "lose": ("circle", [(140, 100), (144, 96)]),
    "push": ("diamond", [(150, 170), (160, 164)]),
    "retreat": ("capsule", [(110, 180), (114, 176)]),
    "start": ("circle", [(120, 120), (150, 150)]),
}
BOTS = {  # kind -> body colours
    "react": ("#7ee0a2", "#2f9a63"),
    "rock": ("#f2b25c", "#b86d1f"),
    "cycle": ("#8fb6ff", "#3d63c4"),
    "data": ("#e48ee8", "#9a3aa0"),
    "enemy": ("#ff7a6e", "#a8322a"),
    "player": ("#ffe08a", "#d49a1c"),
}
def darker(c, k=0.7):
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))
for bot, (c1, c2) in BOTS.items():
    for pose, (kind, sizes) in POSES.items():
        for i, (w, h) in enumerate(sizes):
            a, b = (darker(c1), darker(c2)) if pose in ("lose", "retreat") else (c1, c2)
            if pose == "cheer": a, b = "#fff07a", c1
            if pose == "win": a, b = "#ff9ac0", c1
            dump(f"{SPR}{bot}_{pose}_{i}.json", shape(kind, w, h, a, b))

def clip(bot, pose, rate=2, loop=True, name=None, repeat=1):
    key = f"{CLIP}{bot}_{pose}"
    frames = [f"{SPR}{bot}_{pose}_{i}" for i in range(len(POSES[pose][1]))] * repeat
    dump(key + ".json", {"type": "BotClip", "clipName": name or pose.capitalize(), "frames": frames, "frameRate": rate, "loop": loop})
    return key
def tr(key, fade=0.15): return {"clip": key, "speed": 1, "fadeDuration": fade}
def entry(key, sound=None, **kw):
    e = {"transition": tr(key)}
    if sound: e.update({"soundMode": "Single", "singleSound": S + sound})
    e.update(kw)
    return e

def body(kind_label, extra=None, y=0, at=""):
    """The drawn part of a bot: a body sprite with its clip player, the fade copy and a name label.
    `at` is the path of the bot below its prefab root ("" when the bot is the root)."""
    return [
        {"name": "Body", "transform": {"position": [0, y]}, "components": [
            {"type": "SpriteRenderer", "size": [0, 0], "sortingOrder": 21},
            {"type": "BotClipPlayer", "target": at + "Body", "fadeTarget": at + "Fade"}] + (extra or [])},
        {"name": "Fade", "active": False, "transform": {"position": [0, y]},
         "components": [{"type": "SpriteRenderer", "size": [0, 0], "sortingOrder": 20}]},
        {"name": "Label", "transform": {"position": [0, y - 125]},
         "components": [{"type": "WorldText", "text": kind_label, "size": 26, "sortingOrder": 33}]},
    ]
RESULT = {"onLevelWin": "level/events/level_win", "onLevelLose": "level/events/level_lose_finish"}
SOUND = {"playSoundEvent": S + "events/play_sound"}

# ---- the idle-and-react bot ----
b = "react"
react = {"name": "BotReact", "components": [dict({"type": "BotController", "onMatchMidEvent": "events/board/match_mid",
    "clipPlayer": "Body",
    "idleMainList": [entry(clip(b, "idle"))],
    "idleTransitionList": [entry(clip(b, "idle2", rate=4))],
    "match": entry(clip(b, "cheer", rate=4), "pop", playSoundOnlyOnceEver=False),
    "win": entry(clip(b, "win", loop=True), "win_jingle"),
    "lose": entry(clip(b, "lose")),
    "delayWinAnim": 0.3, "delayLoseAnim": 0.3, "matchDuration": 2, "idleMainDuration": 4}, **RESULT, **SOUND)],
    "children": body("React")}
dump("prefabs/scene/bots/bot_react.json", react)

# ---- the rock-pushing bot: the moving bot between its fixed retreat and push points ----
b = "rock"
rock = {"name": "BotRockRig", "children": [
    {"name": "Retreat", "transform": {"position": [-90, 0]}},
    {"name": "Push", "transform": {"position": [110, 0]}},
    {"name": "Bot", "components": [dict({"type": "BotController2", "botAnimationController": "Bot/Body",
        "levelSetupTime": "level/events/set_up_time",
        "retreatPoint": "Retreat", "pushPoint": "Push", "minPushSpeed": 60, "maxPushSpeed": 240,
        "playSoundEvent": S + "events/play_sound_one_shot", "doorKickSound": S + "pop"}, **RESULT)],
     "children": body("Rock", [{"type": "BotAnimatorController", "clipPlayer": "Bot/Body", **SOUND,
        "animationSoundConfigs": [entry(clip(b, "win", loop=False, repeat=2), "win_jingle"), entry(clip(b, "cheer", rate=4), "pop")],
        "startGameAnim1": tr(clip(b, "start", rate=4)), "timeNextStartAnim": 0.5,
        "idleFirstAnim": tr(clip(b, "idle")), "idleLoopAnim": tr(clip(b, "idle2")),
        "retreatPairs": [{"mainAnim": tr(clip(b, "retreat"))}], "retreatSwapInterval": 10,
        "pushAnims": [tr(clip(b, "push", rate=4))],
        "winIdleAnim": tr(f"{CLIP}{b}_cheer"), "winAnim": tr(f"{CLIP}{b}_win"), "winAnim2": tr(clip(b, "idle2", name="Idle2")),
        "loseAnim": tr(clip(b, "lose"))}], at="Bot/")},
]}
# The rock zone is the level's: the instance names it (its "Bot" child's rockZoneManager).
dump("prefabs/scene/bots/bot_rock.json", rock)

# ---- the idle-cycle bot ----
b = "cycle"
cycle = {"name": "BotCycle", "components": [dict({"type": "BotController3", "clipPlayer": "Body",
    "idles": [entry(clip(b, "idle")), entry(clip(b, "idle2")), entry(clip(b, "start", rate=4, name="Look"))],
    "win": entry(clip(b, "win"), "win_jingle"), "lose": entry(clip(b, "lose")),
    "delayWinAnim": 0.3, "nextIdleTime": 3}, **RESULT, **SOUND)],
    "children": body("Cycle")}
dump("prefabs/scene/bots/bot_cycle.json", cycle)

# ---- the data-driven bot: the rock zone's fill picks its action ----
b = "data"
def action(name, start, loop, can_match=True):
    return {"name": name, "components": [{"type": "BotActionConfig", "canMatchAction": can_match,
        "animationStartConfigs": start, "animationLoopConfigs": loop}]}
data = {"name": "BotData", "components": [dict({"type": "BotController4", "statePointValue": V + "rock_zone_fill",
    "clipPlayer": "Body", "onMatchMidEvent": "events/board/match_mid", "stopSoundEvent": S + "events/stop_sound",
    "botActionInfos": [{"Point": 0.3, "BotAction": "Actions/Calm"}, {"Point": 0.7, "BotAction": "Actions/Work"},
                       {"Point": 1.0, "BotAction": "Actions/Strain"}],
    "win": "Actions/Win", "lose": "Actions/Lose",
    "match": entry(clip(b, "cheer", rate=4), "pop", cooldown=2),
    "delayCheck": 1, "delayWinAnim": 0.3, "delayLoseAnim": 0.3}, **RESULT, **SOUND)],
    "children": body("Data") + [{"name": "Actions", "children": [
        action("Calm", [], [entry(clip(b, "idle"), playTime=4), entry(clip(b, "idle2"))]),
        action("Work", [entry(clip(b, "start", rate=4, name="Ready"))], [entry(clip(b, "push", rate=4), playTime=3)]),
        action("Strain", [], [entry(clip(b, "retreat"), playTime=2)]),
        action("Win", [], [entry(clip(b, "win"), "win_jingle")], False),
        action("Lose", [], [entry(clip(b, "lose"))], False)]}]}
dump("prefabs/scene/bots/bot_data.json", data)

# ---- the enemy character whose health follows the level points ----
b = "enemy"
enemy = {"name": "Enemy", "components": [dict({"type": "Enemy3D", "clipPlayer": "Body",
    "action": {"Clip": tr(clip(b, "idle", rate=2, name="Stand"))}, "allowRepeat": True, "timeToShot": 1,
    # the player's win is the enemy's defeat: it slumps; on the player's loss it gloats
    "win": {"Clip": tr(clip(b, "lose", name="Beaten")), "Sound": S + "win_jingle"}, "lose": {"Clip": tr(clip(b, "cheer", rate=4, name="Gloat"))},
    "levelAddTime": "level/events/level_add_time", "levelLose": "level/events/level_lose",
    "model": "Body", "takeDameColor": "#ff3030", "pointVariable": "level/stats/level_point",
    "pointTargetVariable": "level/stats/total_item", "root": "Root", "text": "-1", "textTemplate": "Root/HitText",
    "onAddLevelPoint": E + "add_level_point", "healthUI": "Health/Bar"}, **RESULT, **SOUND)],
    "children": body("Enemy") + [
        {"name": "Root", "children": [{"name": "HitText", "active": False, "components": [
            {"type": "WorldText", "text": "-1", "size": 36, "color": "#ff6a5a", "sortingOrder": 34}, {"type": "RisingText"}]}]},
        {"name": "Health", "transform": {"position": [0, 110]}, "children": [
            {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "sprites/panel", "size": [130, 18], "drawMode": "Sliced", "color": "#30304a", "sortingOrder": 22}]},
            {"name": "Bar", "components": [{"type": "FillSprite", "sprite": "sprites/panel", "size": [126, 14], "origin": "Left", "fillAmount": 1, "color": "#ff5a4a", "sortingOrder": 23}]}]}]}
dump("prefabs/scene/bots/enemy.json", enemy)

# ---- the player's figure: a long running action, rewound on added time; the win clip starts at
# the sampled frame nearest to where the action left it ----
b = "player"
run = clip(b, "idle", rate=2, name="Run", repeat=30)  # 30 s
win_clip = clip(b, "win", rate=2, loop=False, name="Cheer", repeat=4)  # 4 s
def frames(clip_key, seconds, rate, path):
    n = int(seconds * rate) + 1
    return {"type": "AnimationFrameDataSO", "clip": clip_key, "sampleRate": rate,
            "frames": [{"frame": i, "time": i / rate, "localPosition": path(i / rate), "worldPosition": path(i / rate)} for i in range(n)]}
dump("scene/bots/frames/player_run.json", frames(run, 30, 2, lambda t: [t * 4, 0]))
dump("scene/bots/frames/player_cheer.json", frames(win_clip, 4, 2, lambda t: [t * 30, 0]))
player = {"name": "Player", "components": [dict({"type": "Player3D", "clipPlayer": "Body",
    "action": {"Clip": tr(run), "FrameData": "scene/bots/frames/player_run"}, "allowRepeat": True, "timeToShot": 1,
    "forceWin": {"Clip": tr(win_clip), "FrameData": "scene/bots/frames/player_cheer"},
    "lose": {"Clip": tr(clip(b, "lose", name="Fall"))},
    "levelAddTime": "level/events/level_add_time", "levelLose": "level/events/level_lose"}, **RESULT, **SOUND)],
    "children": body("Player")}
dump("prefabs/scene/bots/player.json", player)

# ---- the drill finale: on the loss the drill slides onto the player, smoke bursts, both go ----
dump("prefabs/scene/bots/drill_finale.json", {"name": "DrillFinale", "components": [{"type": "DrillManagerController",
    "onLevelLose": "level/events/level_lose_finish", "drillTransform": "Drills/Drill", "player": "Hero", "groupDrill": "Drills",
    "playerTarget": "Hero/Target", "smokeFx": "Drills/Drill/Smoke", "moveDuration": 0.5, "moveEase": "InQuad"}],
  "children": [
    {"name": "Drills", "children": [{"name": "Drill", "transform": {"position": [-120, 0], "rotation": -90}, "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/scene/drill", "size": [60, 80], "sortingOrder": 24}],
      "children": [{"name": "Smoke", "transform": {"position": [0, 40]}, "components": [
        {"type": "ParticleEffect", "sprite": "sprites/scene/cloud", "rateOverTime": 30, "lifetime": 0.6, "speed": 90, "spread": 180, "size": 50, "color": "#d8d8e0"}]}]}]},
    {"name": "Hero", "transform": {"position": [120, 0]}, "components": [
        {"type": "SpriteRenderer", "sprite": SPR + "player_idle_0", "size": [70, 100], "sortingOrder": 24}],
      "children": [{"name": "Target"}]}]})

# ---- the demo: the stream scene with a bot of each kind standing above its middle shelf ----
def at(prefab, name, x, y):
    return {"prefab": prefab, "name": name, "transform": {"position": [x, y]}}
dump("scenes/level_bots_demo.json", {"objects": [
    {"prefab": "prefabs/scene/scene_camera"},
    {"prefab": "prefabs/scene/level_scene", "children": [
        {"name": "RockZone", "components": [{"type": "RockZoneCheck", "fillValue": V + "rock_zone_share", "timeDelayCheck": 1}]}]},
    at("prefabs/scene/bots/bot_react", "BotReact", -380, 330),
    dict(at("prefabs/scene/bots/bot_rock", "BotRockRig", -150, 330),
         children=[{"name": "Bot", "components": [{"type": "BotController2", "rockZoneManager": "LevelScene/RockZone"}]}]),
    at("prefabs/scene/bots/bot_cycle", "BotCycle", 90, 330),
    at("prefabs/scene/bots/bot_data", "BotData", 300, 330),
    at("prefabs/scene/bots/enemy", "Enemy", -80, -180),
    at("prefabs/scene/bots/player", "Player", 120, -180),
    at("prefabs/scene/bots/drill_finale", "DrillFinale", 200, 720),
    # the shares a data-driven bot can read: what is left of the rock zone's first content, and of the time
    {"name": "Shares", "children": [
        {"name": "TimeShare", "components": [{"type": "CharacterTimeStateController", "levelSetupTime": "level/events/set_up_time",
            "onTimeCountDownUpdateEvent": E + "time_countdown_update", "characterStatePoint": V + "character_time_share"}]}]},
]})
dump("scene/variables/character_time_share.json", {"type": "FloatVariable", "_value": 1, "_defaultValue": 1})
dump("scene/variables/rock_zone_share.json", {"type": "FloatVariable", "_value": 1, "_defaultValue": 1})
