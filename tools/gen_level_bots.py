# Writes the level scene's bot art (flipbook sprites), clips, one prefab per bot kind
# (content/prefabs/scene/bots/) and the demo scene that shows them beside the stream.
# Run from anywhere: python3 tools/gen_level_bots.py [--out DIR]
import json, os
from generated import CONTENT as ROOT, stamped  # noqa: E402
def out(rel):
    p = os.path.join(ROOT, rel); os.makedirs(os.path.dirname(p), exist_ok=True); return p
def dump(rel, obj):
    # prefabs and scenes say they are generated (the loaders of the other assets take no note)
    if rel.startswith(("prefabs/", "scenes/")): obj = stamped("gen_level_bots.py", obj)
    json.dump(obj, open(out(rel), "w"), indent=1)
E = "scene/events/"; V = "scene/variables/"; S = "sounds/"
SPR = "sprites/scene/bots/"; CLIP = "scene/bots/clips/"

# ---- art: each bot is a character of its own, drawn frame by frame by tools/gen_cast_art.py
# (tools/cast/figures.py: sprites/scene/bots/<bot>_<pose>_<i>); its poses have two frames each.
FRAMES = 2

def clip(bot, pose, rate=2, loop=True, name=None, repeat=1):
    key = f"{CLIP}{bot}_{pose}"
    frames = [f"{SPR}{bot}_{pose}_{i}" for i in range(FRAMES)] * repeat
    dump(key + ".json", {"type": "BotClip", "clipName": name or pose.capitalize(), "frames": frames, "frameRate": rate, "loop": loop})
    return key
def tr(key, fade=0.15): return {"clip": key, "speed": 1, "fadeDuration": fade}
def entry(key, sound=None, **kw):
    e = {"transition": tr(key)}
    if sound: e.update({"soundMode": "Single", "singleSound": S + sound})
    e.update(kw)
    return e

def body(extra=None, y=0, at=""):
    """The drawn part of a bot: a body sprite with its clip player and the fade copy (the bot's own
    pictures tell it apart; it carries no name). `at` is the path of the bot below its prefab root
    ("" when the bot is the root)."""
    return [
        {"name": "Body", "transform": {"position": [0, y]}, "components": [
            {"type": "SpriteRenderer", "size": [0, 0], "sortingOrder": 21},
            {"type": "BotClipPlayer", "target": at + "Body", "fadeTarget": at + "Fade"}] + (extra or [])},
        {"name": "Fade", "active": False, "transform": {"position": [0, y]},
         "components": [{"type": "SpriteRenderer", "size": [0, 0], "sortingOrder": 20}]},
    ]
RESULT = {"onLevelWin": "level/events/level_win", "onLevelLose": "level/events/level_lose_finish"}
SOUND = {"playSoundEvent": S + "events/play_sound"}

# ---- scripted win and lose groups: the steps are children of the bot's "Script" object, and a
# group lists them by name, played one after another or all at once
def step(name, kind, **fields): return {"name": name, "components": [dict({"type": kind}, **fields)]}
def script(*steps): return {"name": "Script", "children": list(steps)}
def group(*names, parallel=False): return {"playMode": "Parallel" if parallel else "Sequential", "actions": ["Script/" + n for n in names]}
def confetti(y=70):
    return {"name": "Confetti", "active": False, "transform": {"position": [0, y]}, "components": [
        {"type": "ParticleEffect", "sprite": "sprites/star", "rateOverTime": 18, "lifetime": 0.9, "speed": 140, "spread": 140,
         "size": 26, "color": "#ffd040"}]}
# A bot's win: stars burst over it with a pop, and stop after two seconds.
CHEER_STEPS = [step("Stars", "ActiveObjectAction", target="Confetti"),
               step("Pop", "PlaySoundAction", playSoundEvent=S + "events/play_sound", soundData=S + "pop"),
               step("Wait", "DelayAction", delay=2), step("StarsOff", "DeactivateObjectAction", target="Confetti")]
CHEER = [group("Stars", "Pop", parallel=True), group("Wait", "StarsOff")]
# A bot's loss: it tips over (the tilt keeps its size).
TIP_STEPS = [step("Tip", "RotateAction", rotateTarget="Body", targetRotation=-28, rotateDuration=0.5, scale=[1, 1]),
             step("Settle", "DelayAction", delay=0.5)]
TIP = [group("Tip", "Settle")]

# ---- the idle-and-react bot ----
b = "react"
react = {"name": "BotReact", "components": [dict({"type": "BotController", "onMatchMidEvent": "events/board/match_mid",
    "clipPlayer": "Body",
    "idleMainList": [entry(clip(b, "idle"))],
    "idleTransitionList": [entry(clip(b, "idle2", rate=4))],
    "match": entry(clip(b, "cheer", rate=4), "pop", playSoundOnlyOnceEver=False),
    "win": entry(clip(b, "win", loop=True), "win_jingle"),
    "lose": entry(clip(b, "lose")),
    "delayWinAnim": 0.3, "delayLoseAnim": 0.3, "matchDuration": 2, "idleMainDuration": 4, "winGroups": CHEER}, **RESULT, **SOUND)],
    "children": body() + [confetti(), script(*CHEER_STEPS)]}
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
     "children": body([{"type": "BotAnimatorController", "clipPlayer": "Bot/Body", **SOUND,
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
    "delayWinAnim": 0.3, "nextIdleTime": 3, "winGroups": CHEER, "loseGroups": TIP}, **RESULT, **SOUND)],
    "children": body() + [confetti(), script(*CHEER_STEPS, *TIP_STEPS)]}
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
    "delayCheck": 1, "delayWinAnim": 0.3, "delayLoseAnim": 0.3, "winGroups": CHEER, "loseGroups": TIP}, **RESULT, **SOUND)],
    "children": body() + [confetti(), script(*CHEER_STEPS, *TIP_STEPS), {"name": "Actions", "children": [
        action("Calm", [], [entry(clip(b, "idle"), playTime=4), entry(clip(b, "idle2"))]),
        action("Work", [entry(clip(b, "start", rate=4, name="Ready"))], [entry(clip(b, "push", rate=4), playTime=3)]),
        action("Strain", [], [entry(clip(b, "retreat"), playTime=2)]),
        action("Win", [], [entry(clip(b, "win"), "win_jingle")], False),
        action("Lose", [], [entry(clip(b, "lose"))], False)]}]}
dump("prefabs/scene/bots/bot_data.json", data)

# ---- the boss level's shooter: the data-driven bot dressed as a little slinger. Its frames are
# pictures drawn by tools/gen_prop_art.py (sprites/scene/bots/shooter_<pose>_<i>); its clips keep the
# data bot's names, frame counts and rates, and prefabs/board/boss_ammo gives them to its actions.
for pose, rate in (("idle", 2), ("idle2", 2), ("push", 4), ("cheer", 4), ("win", 2), ("lose", 2)):
    clip("shooter", pose, rate=rate)

# ---- the enemy character whose health follows the level points ----
b = "enemy"
enemy = {"name": "Enemy", "components": [dict({"type": "Enemy3D", "clipPlayer": "Body",
    "action": {"Clip": tr(clip(b, "idle", rate=2, name="Stand"))}, "allowRepeat": True, "timeToShot": 1,
    # the player's win is the enemy's defeat: it slumps; on the player's loss it gloats
    "win": {"Clip": tr(clip(b, "lose", name="Beaten")), "Sound": S + "win_jingle"}, "lose": {"Clip": tr(clip(b, "cheer", rate=4, name="Gloat"))},
    "levelAddTime": "level/events/level_add_time", "levelLose": "level/events/level_lose",
    "model": "Body", "takeDameColor": "#ff3030", "pointVariable": "level/stats/level_point",
    "pointTargetVariable": "level/stats/total_item", "root": "Root", "text": "-1", "textTemplate": "Root/HitText",
    "onAddLevelPoint": E + "add_level_point", "healthUI": "Health/Bar",
    # beaten, its health bar goes up in a puff
    "winGroups": [group("Beaten")]}, **RESULT, **SOUND)],
    "children": body() + [
        {"name": "Poof", "transform": {"position": [0, 110]}, "components": [
            {"type": "ParticleEffect", "sprite": "sprites/scene/cloud", "rateOverTime": 30, "lifetime": 0.6, "speed": 90, "spread": 180,
             "size": 40, "color": "#d8d8e0"}]},
        script(step("Beaten", "DefaultAttackAction", player="Health", vfx="Poof", timeWait=0.6)),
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
    "children": body()}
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
        {"type": "SpriteRenderer", "sprite": "sprites/cast/hero", "size": [70, 100], "flipX": True, "sortingOrder": 24}],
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
            "onTimeCountDownUpdateEvent": "level/events/time_count_down_update", "characterStatePoint": V + "character_time_share"}]}]},
]})
dump("scene/variables/character_time_share.json", {"type": "FloatVariable", "_value": 1, "_defaultValue": 1})
dump("scene/variables/rock_zone_share.json", {"type": "FloatVariable", "_value": 1, "_defaultValue": 1})

# ---- the skeleton bot: a small robot drawn from bones and generated parts (content/skeletons/bot).
# Its data-driven brain (BotController4) plays the skeleton's animations by name through the plain
# animator; the level's win and lose are wired to the animation driver (BotAnimationController2),
# which plays the jump and then the dance, or the slump.
SK = SPR + "skel_"
TEAL, TEAL2, INK = "#6fe0d2", "#2b8f9e", "#173845"
def part(kind, w, h, color, color2=None, outline=0, **kw):
    s = {"type": "Sprite", "shape": kind, "width": w, "height": h, "color": color}
    if color2: s.update({"gradient": "vertical", "color2": color2})
    if outline: s.update({"outline": outline, "outlineColor": kw.pop("outlineColor", INK)})
    s.update(kw)
    return s
PARTS = {
    "shadow": part("ellipse", 200, 34, "#00000048"),
    "leg": part("capsule", 34, 74, "#9fb3c8", "#5e7590", 5),
    "foot": part("roundrect", 62, 32, "#55687f", "#33425a", 5, radius=15, highlight=0.3),
    "body": part("roundrect", 172, 150, TEAL, TEAL2, 6, radius=58, highlight=0.35),
    "belly": part("roundrect", 100, 66, "#f2fdff", "#bde3ec", 4, radius=24, outlineColor="#5a8c9a"),
    "core": part("heart", 38, 34, "#ff8aa8", "#e8416e", 3, outlineColor="#7a1834", highlight=0.6),
    "sleeve": part("capsule", 34, 84, TEAL, TEAL2, 5),
    "hand": part("circle", 46, 46, "#eef4fa", "#a4b6c8", 5, highlight=0.5),
    "ear": part("roundrect", 28, 60, "#c4d2e0", "#7d90a6", 5, radius=12),
    "head": part("roundrect", 206, 154, TEAL, TEAL2, 6, radius=62, highlight=0.4),
    "screen": part("roundrect", 160, 108, "#26345a", "#111a33", 5, radius=42, outlineColor="#0b1124", highlight=0.15),
    "eye": part("ellipse", 30, 42, "#c8fbff", "#42d6ee", highlight=0.7),
    "eye_happy": part("ellipse", 40, 40, "#c8fbff", "#42d6ee", rect=[0, 20, 40, 20]),
    "eye_shut": part("capsule", 36, 9, "#7fe9f6"),
    "mouth_smile": part("ellipse", 58, 40, "#9ff4ff", "#42d6ee", rect=[0, 0, 58, 20]),
    "mouth_open": part("ellipse", 40, 36, "#9ff4ff", "#2aa8c4"),
    "mouth_sad": part("ellipse", 50, 30, "#7fe9f6", rect=[0, 15, 50, 15]),
    "cheek": part("ellipse", 26, 14, "#ff8fb0aa"),
    "stalk": part("roundrect", 12, 52, "#c4d2e0", "#7d90a6", 3, radius=6),
    "bulb": part("circle", 38, 38, "#fff6a0", "#ffb020", 4, outlineColor="#7a4a10", highlight=0.7),
}
for name, sprite in PARTS.items():
    dump(f"{SK}{name}.json", sprite)

BONES = [
    {"name": "root"},
    {"name": "legL", "parent": "root", "x": -36, "y": 70},
    {"name": "legR", "parent": "root", "x": 36, "y": 70},
    {"name": "hip", "parent": "root", "y": 70},
    {"name": "body", "parent": "hip", "y": 10, "length": 140},
    {"name": "armL", "parent": "body", "x": -84, "y": 104, "length": 84},
    {"name": "armR", "parent": "body", "x": 84, "y": 104, "length": 84},
    {"name": "head", "parent": "body", "y": 148, "length": 150},
    {"name": "face", "parent": "head"},
    {"name": "antenna", "parent": "head", "y": 134, "length": 60},
]
# slot -> (bone, attachment at set-up, {attachment: (sprite, x, y)}) in draw order, back to front
SLOTS = [
    ("shadow", "root", "shadow", {"shadow": ("shadow", 0, -2)}),
    ("stalk", "antenna", "stalk", {"stalk": ("stalk", 0, 20)}),
    ("bulb", "antenna", "bulb", {"bulb": ("bulb", 0, 52)}),
    ("legL", "legL", "leg", {"leg": ("leg", 0, -32)}),
    ("legR", "legR", "leg", {"leg": ("leg", 0, -32)}),
    ("footL", "legL", "foot", {"foot": ("foot", -8, -66)}),
    ("footR", "legR", "foot", {"foot": ("foot", 8, -66)}),
    ("body", "body", "body", {"body": ("body", 0, 66)}),
    ("belly", "body", "belly", {"belly": ("belly", 0, 56)}),
    ("core", "body", "core", {"core": ("core", 0, 58)}),
    ("armL", "armL", "sleeve", {"sleeve": ("sleeve", 0, -36)}),
    ("handL", "armL", "hand", {"hand": ("hand", 0, -82)}),
    ("armR", "armR", "sleeve", {"sleeve": ("sleeve", 0, -36)}),
    ("handR", "armR", "hand", {"hand": ("hand", 0, -82)}),
    ("earL", "head", "ear", {"ear": ("ear", -106, 60)}),
    ("earR", "head", "ear", {"ear": ("ear", 106, 60)}),
    ("head", "head", "head", {"head": ("head", 0, 62)}),
    ("screen", "head", "screen", {"screen": ("screen", 0, 60)}),
    ("cheekL", "face", "cheek", {"cheek": ("cheek", -58, 44)}),
    ("cheekR", "face", "cheek", {"cheek": ("cheek", 58, 44)}),
    ("eyeL", "face", "eye", {"eye": ("eye", -34, 72), "eye_happy": ("eye_happy", -34, 70), "eye_shut": ("eye_shut", -34, 66)}),
    ("eyeR", "face", "eye", {"eye": ("eye", 34, 72), "eye_happy": ("eye_happy", 34, 70), "eye_shut": ("eye_shut", 34, 66)}),
    ("mouth", "face", "mouth_smile", {"mouth_smile": ("mouth_smile", 0, 36), "mouth_open": ("mouth_open", 0, 34),
                                      "mouth_sad": ("mouth_sad", 0, 32)}),
]

def keys(kind, *ks, curve="smooth"):
    """Keys of one timeline: (time, value) pairs, value an angle, an (x, y) or an attachment/colour."""
    out = []
    for t, v in ks:
        k = {"time": t}
        if kind == "rotate": k["angle"] = v
        elif kind in ("translate", "scale"): k["x"], k["y"] = v
        elif kind == "attachment": k["name"] = v
        elif kind == "color": k["color"] = v
        if curve and kind in ("rotate", "translate", "scale", "color"): k["curve"] = curve
        out.append(k)
    return out
def face(eyes, mouth, at=0):
    return {"eyeL": {"attachment": keys("attachment", *[(t, e) for t, e in eyes])},
            "eyeR": {"attachment": keys("attachment", *[(t, e) for t, e in eyes])},
            "mouth": {"attachment": keys("attachment", (at, mouth))}}
def bulb(*ks): return {"bulb": {"color": keys("color", *ks)}}

ANIMS = {
    # a slow breath with a blink and the antenna swaying
    "idle": {"bones": {
        "hip": {"translate": keys("translate", (0, (0, 0)), (1.0, (0, -5)), (2.0, (0, 0))),
                "scale": keys("scale", (0, (1, 1)), (1.0, (1.025, 0.975)), (2.0, (1, 1)))},
        "head": {"rotate": keys("rotate", (0, 0), (0.5, 3), (1.5, -3), (2.0, 0))},
        "antenna": {"rotate": keys("rotate", (0, -7), (1.0, 7), (2.0, -7))},
        "armL": {"rotate": keys("rotate", (0, -5), (1.0, 3), (2.0, -5))},
        "armR": {"rotate": keys("rotate", (0, 5), (1.0, -3), (2.0, 5))}},
        "slots": face([(0, "eye"), (1.5, "eye_shut"), (1.62, "eye")], "mouth_smile")},
    # looks to one side, then the other
    "look": {"bones": {
        "face": {"translate": keys("translate", (0, (0, 0)), (0.4, (-16, 2)), (0.9, (-16, 2)), (1.3, (16, 2)), (1.7, (16, 2)), (2.0, (0, 0)))},
        "head": {"rotate": keys("rotate", (0, 0), (0.4, 7), (0.9, 7), (1.3, -7), (1.7, -7), (2.0, 0))},
        "antenna": {"rotate": keys("rotate", (0, 0), (0.5, 12), (1.0, 6), (1.4, -12), (1.8, -6), (2.0, 0))},
        "armR": {"rotate": keys("rotate", (0, 0), (0.4, 6), (1.3, 6), (2.0, 0))}},
        "slots": face([(0, "eye")], "mouth_smile")},
    # the zone is full: arms out, a shiver and a buzzing antenna
    "worry": {"bones": {
        "body": {"rotate": keys("rotate", (0, -3), (0.25, 3), (0.5, -3), (0.75, 3), (1.0, -3))},
        "armL": {"rotate": keys("rotate", (0, -38), (0.5, -50), (1.0, -38))},
        "armR": {"rotate": keys("rotate", (0, 38), (0.5, 50), (1.0, 38))},
        "antenna": {"rotate": keys("rotate", (0, -14), (0.125, 14), (0.25, -14), (0.375, 14), (0.5, -14), (0.625, 14), (0.75, -14),
                                   (0.875, 14), (1.0, -14), curve=None)},
        "face": {"translate": keys("translate", (0, (0, 4)), (1.0, (0, 4)))}},
        "slots": dict(face([(0, "eye")], "mouth_open"), **bulb((0, "#ff9a8aff"), (0.5, "#ff5a4aff"), (1.0, "#ff9a8aff")))},
    # a board match: a hop with both arms up and a flashing bulb
    "cheer": {"bones": {
        "root": {"translate": keys("translate", (0, (0, 0)), (0.3, (0, 64)), (0.55, (0, 0)), (1.0, (0, 0))),
                 "scale": keys("scale", (0, (1.1, 0.9)), (0.15, (0.95, 1.06)), (0.55, (1.08, 0.92)), (0.7, (1, 1)), (1.0, (1, 1)))},
        "armL": {"rotate": keys("rotate", (0, -140), (0.3, -165), (0.55, -140), (0.8, -160), (1.0, -140))},
        "armR": {"rotate": keys("rotate", (0, 140), (0.3, 165), (0.55, 140), (0.8, 160), (1.0, 140))},
        "antenna": {"rotate": keys("rotate", (0, 0), (0.3, -16), (0.55, 12), (0.8, -6), (1.0, 0))}},
        "slots": dict(face([(0, "eye_happy")], "mouth_open"), **bulb((0, "#ffffffff"), (0.3, "#fff27aff"), (0.55, "#ffffffff"), (1.0, "#fff27aff")))},
    # the win: crouch, a big star jump, land
    "jump": {"bones": {
        "root": {"translate": keys("translate", (0, (0, 0)), (0.2, (0, -12)), (0.6, (0, 130)), (0.95, (0, 0)), (1.2, (0, 0))),
                 "scale": keys("scale", (0, (1, 1)), (0.2, (1.12, 0.86)), (0.4, (0.94, 1.08)), (0.95, (1.12, 0.88)), (1.2, (1, 1)))},
        "armL": {"rotate": keys("rotate", (0, 0), (0.2, 20), (0.5, -150), (0.95, -120), (1.2, -130))},
        "armR": {"rotate": keys("rotate", (0, 0), (0.2, -20), (0.5, 150), (0.95, 120), (1.2, 130))},
        "legL": {"rotate": keys("rotate", (0, 0), (0.45, -22), (0.8, 0))},
        "legR": {"rotate": keys("rotate", (0, 0), (0.45, 22), (0.8, 0))},
        "head": {"rotate": keys("rotate", (0, 0), (0.6, 8), (1.2, 0))}},
        "slots": dict(face([(0, "eye"), (0.35, "eye_happy")], "mouth_open"), **bulb((0, "#fff27aff"), (0.6, "#ffffffff"), (1.2, "#fff27aff")))},
    # ... then dances on, waving
    "dance": {"bones": {
        "hip": {"rotate": keys("rotate", (0, -8), (0.5, 8), (1.0, -8)),
                "translate": keys("translate", (0, (0, 0)), (0.25, (0, 10)), (0.5, (0, 0)), (0.75, (0, 10)), (1.0, (0, 0)))},
        "armL": {"rotate": keys("rotate", (0, -135), (0.5, -100), (1.0, -135))},
        "armR": {"rotate": keys("rotate", (0, 100), (0.5, 135), (1.0, 100))},
        "head": {"rotate": keys("rotate", (0, 6), (0.5, -6), (1.0, 6))},
        "antenna": {"rotate": keys("rotate", (0, -10), (0.5, 10), (1.0, -10))}},
        "slots": dict(face([(0, "eye_happy")], "mouth_smile"), **bulb((0, "#fff27aff"), (0.5, "#ff9ad8ff"), (1.0, "#fff27aff")))},
    # the loss: slumped, head down, the bulb gone dim
    "sad": {"bones": {
        "hip": {"translate": keys("translate", (0, (0, -10)), (1.0, (0, -14)), (2.0, (0, -10))),
                "scale": keys("scale", (0, (1.04, 0.95)), (2.0, (1.04, 0.95)))},
        "head": {"rotate": keys("rotate", (0, -8), (1.0, -12), (2.0, -8)),
                 "translate": keys("translate", (0, (0, -10)), (2.0, (0, -10)))},
        "face": {"translate": keys("translate", (0, (0, -8)), (2.0, (0, -8)))},
        "armL": {"rotate": keys("rotate", (0, 10), (1.0, 6), (2.0, 10))},
        "armR": {"rotate": keys("rotate", (0, -10), (1.0, -6), (2.0, -10))},
        "antenna": {"rotate": keys("rotate", (0, 34), (1.0, 40), (2.0, 34))}},
        "slots": dict(face([(0, "eye_shut")], "mouth_sad"), **bulb((0, "#8a8a8aff"), (2.0, "#8a8a8aff")),
                      cheekL={"attachment": keys("attachment", (0, None))}, cheekR={"attachment": keys("attachment", (0, None))})},
}
def anim_length(a):
    ts = [k["time"] for tl in list(a["bones"].values()) + list(a["slots"].values()) for ks in tl.values() for k in ks]
    return max(ts)
dump("skeletons/bot.json", {"type": "SkeletonData", "bones": BONES,
    "slots": [{"name": s, "bone": b, "attachment": a} for s, b, a, _ in SLOTS],
    "skins": {"default": {s: {n: {"sprite": SK + spr, "x": x, "y": y} for n, (spr, x, y) in atts.items()} for s, b, a, atts in SLOTS}},
    "animations": ANIMS})

# In the animator mode a clip only names the skeleton's animation and carries its length (the
# bot's hold), so its frames are the head held for the animation's length.
def skel_clip(anim, loop=True):
    n = round(anim_length(ANIMS[anim]) * 10)
    key = f"{CLIP}skel_{anim}"
    dump(key + ".json", {"type": "BotClip", "clipName": anim, "frames": [SK + "head"] * n, "frameRate": 10, "loop": loop})
    return key
# The share of the level's time left picks the action: calm, then worried in the last 30 %.
skel = {"name": "BotSkeleton", "components": [dict({"type": "BotController4", "statePointValue": V + "character_time_share",
    "useClipPlayer": False, "animator": "Body", "onMatchMidEvent": "events/board/match_mid",
    "stopSoundEvent": S + "events/stop_sound",
    "botActionInfos": [{"Point": 1.0, "BotAction": "Actions/Calm"}, {"Point": 0.3, "BotAction": "Actions/Worried"}],
    "match": entry(skel_clip("cheer"), "pop", cooldown=2),
    "delayCheck": 1}, **RESULT, **SOUND)],
  "children": [
    {"name": "Body", "components": [
        {"type": "SkeletonAnimation", "skeletonData": "skeletons/bot", "startingAnimation": "idle", "startingLoop": True, "sortingOrder": 21},
        {"type": "AnimatorSkeleton"},
        dict({"type": "BotAnimationController2", "animationSoundConfigs": [{"animationName": "jump", "soundMode": "Single", "singleSound": S + "win_jingle"}],
              "idleFirstAnim": "look", "idleLoopAnim": "idle", "retreatAnims": ["worry"], "pushAnims": ["cheer"],
              "winIdleAnim": "dance", "winIdle2Anim": "dance", "winIdle3Anim": "idle", "winAnim": "jump", "winAnim2": "dance",
              "loseAnim": "sad"}, **SOUND)]},
    {"name": "Actions", "children": [
        action("Calm", [], [entry(skel_clip("idle"), playTime=4), entry(skel_clip("look"))]),
        action("Worried", [], [entry(skel_clip("worry"), playTime=3)])]},
    {"name": "TimeShare", "components": [{"type": "CharacterTimeStateController", "levelSetupTime": "level/events/set_up_time",
        "onTimeCountDownUpdateEvent": "level/events/time_count_down_update", "characterStatePoint": V + "character_time_share"}]},
    {"name": "OnWin", "components": [{"type": "LevelWinEventListener", "_event": RESULT["onLevelWin"],
        "_response": [{"target": "Body", "component": "BotAnimationController2", "operation": "PlayWin"}]}]},
    {"name": "OnLose", "components": [{"type": "GameEventListener", "_event": RESULT["onLevelLose"],
        "_response": [{"target": "Body", "component": "BotAnimationController2", "operation": "PlayLose"}]}]},
]}
skel_clip("jump", loop=False); skel_clip("dance"); skel_clip("sad")
dump("prefabs/scene/bots/bot_skeleton.json", skel)
