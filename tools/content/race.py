#!/usr/bin/env python3
"""Writes the daily race's content: its state variables, the five-step table, the roster of ten
opponents with generated avatars, the race popup with its track, the completion, failed, start,
loading, losing and stop popups, and the home button. Run from the repository root; running it
again rewrites the same files."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text, write  # noqa: E402

E = "events/race/"
S = "sprites/race/"

# ---- state ----


def persistent(key, kind, data_key, value=None):
    v = {"type": kind, "_persistWithGameData": True, "_dataKey": data_key}
    if value is not None:
        v.update({"_value": value, "_defaultValue": value})
    write(E + key, v)


persistent("is_show", "BoolVariable", "glam_rush_is_show", True)
persistent("is_first_show_in_new_day", "BoolVariable", "glam_rush_is_first_show_in_new_day")
persistent("is_reset", "BoolVariable", "glam_rush_is_reset")
persistent("is_starting", "BoolVariable", "glam_rush_is_starting")
persistent("is_done", "BoolVariable", "glam_rush_is_done")
persistent("is_finished", "BoolVariable", "glam_rush_is_finished")
persistent("player_current", "IntVariable", "glam_rush_player_current", 100)
write(E + "player_max", {"type": "IntVariable", "_value": 100, "_defaultValue": 100, "_readOnly": True})
persistent("level_current", "IntVariable", "glam_rush_level_current")
persistent("level_current_cache", "IntVariable", "glam_rush_level_current_cache")
write(E + "level_max", {"type": "IntVariable", "_value": 5, "_defaultValue": 5, "_readOnly": True})
persistent("finished_time", "StringVariable", "glam_rush_finished_time", "")
write(E + "losing_time", {"type": "IntVariable", "_value": 1800, "_defaultValue": 1800, "_readOnly": True})
persistent("is_clamed", "BoolVariable", "glam_rush_is_clamed")
write(E + "level_show", {"type": "IntVariable", "_value": 3, "_defaultValue": 3, "_readOnly": True})
persistent("is_first_show", "BoolVariable", "glam_rush_is_first_show")
persistent("is_first_show_feature", "BoolVariable", "glam_rush_is_first_show_feature")
persistent("open_index", "IntVariable", "glam_rush_open_index")
write(E + "duration_play", {"type": "FloatVariable"})
write(E + "on_close", {"type": "GameEvent"})
write(E + "open_popup", {"type": "GameEvent"})

# Players left after each step (of 100 at the start); the last step leaves a handful to share the pool.
STEPS = [(1, 70, 86, 1), (2, 45, 61, 1), (3, 25, 36, 1), (4, 10, 18, 1), (5, 2, 4, 0)]
write(E + "config", {"type": "GlamRushConfig",
                     "listData": [{"level": l, "min": a, "max": b, "drop": d} for l, a, b, d in STEPS]})

COLOURS = [("#ff9a8a", "#e0463a"), ("#8fd3ff", "#2f7fd6"), ("#b6f28a", "#45a82e"), ("#ffe27a", "#e09a1e"),
           ("#d9a6ff", "#7a3fd0"), ("#ffb3e0", "#d6407f"), ("#9ef0e0", "#22a38c"), ("#ffc68a", "#d2691e"),
           ("#c8c8ff", "#5050c8"), ("#e0e0a0", "#9a9a30")]
players = []
for i, (c1, c2) in enumerate(COLOURS, 1):
    write(S + "avatar_%d" % i, {"type": "Sprite", "shape": "circle", "width": 120, "height": 120, "gradient": "vertical",
                               "color": c1, "color2": c2, "outline": 6, "outlineColor": "#ffffff", "highlight": 0.5,
                               "shadow": True, "shadowOffset": 4, "shadowSoftness": 5, "shadowColor": "#00000040"})
    write(E + "players/opponent_%d" % i, {"type": "GlamRushPlayerData", "id": "opponent_%d" % i,
                                          "icon": S + "avatar_%d" % i})
    players.append(E + "players/opponent_%d" % i)
write(S + "avatar_me", {"type": "Sprite", "shape": "star", "width": 130, "height": 130, "gradient": "vertical",
                        "color": "#fff3a0", "color2": "#ffb020", "outline": 6, "outlineColor": "#a8501a", "highlight": 0.6})
write(E + "players/me", {"type": "GlamRushPlayerData", "id": "me", "icon": S + "avatar_me", "isMyPlayer": True})
write(E + "players/playing", {"type": "GlamRushPlayerPlaying"})
write(E + "players/roster", {"type": "GlamRushPlayerManagerData", "listData": players, "playerData": E + "players/me",
                             "playersPlaying": E + "players/playing"})
for name, spec in {
    "point": {"shape": "ellipse", "width": 200, "height": 90, "gradient": "vertical", "color": "#fff1c4", "color2": "#e8b66c",
              "outline": 5, "outlineColor": "#a8732a", "shadow": True, "shadowOffset": 5, "shadowSoftness": 6,
              "shadowColor": "#00000040"},
    "flag": {"shape": "star", "width": 120, "height": 120, "gradient": "vertical", "color": "#fff3a0", "color2": "#ffb020",
             "outline": 5, "outlineColor": "#a8501a"},
    "board": {"shape": "roundrect", "width": 200, "height": 100, "radius": 24, "gradient": "vertical", "color": "#ffffff",
              "color2": "#f3ead8", "outline": 4, "outlineColor": "#a8732a"},
    "home_button": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                    "color": "#a6e4ff", "color2": "#3a8fe0", "outline": 6, "outlineColor": "#1b4f8f", "highlight": 0.4,
                    "shadow": True, "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "home_button_locked": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                           "color": "#d6d0c8", "color2": "#9a948c", "outline": 6, "outlineColor": "#5f5a54"},
}.items():
    write(S + name, dict({"type": "Sprite"}, **spec))

write(E + "glam_rush", {
    "type": "GlamRushData", "id": "glam_rush", "isShow": E + "is_show", "reward": 10000,
    "isFirstShowInNewDay": E + "is_first_show_in_new_day", "isReset": E + "is_reset", "isStarting": E + "is_starting",
    "isDone": E + "is_done", "isFinished": E + "is_finished", "playerCurrent": E + "player_current",
    "playerMax": E + "player_max", "levelCurrent": E + "level_current", "levelCurrentCache": E + "level_current_cache",
    "levelMax": E + "level_max", "finishedTime": E + "finished_time", "losingTime": E + "losing_time",
    "isClamed": E + "is_clamed", "levelShow": E + "level_show", "isFirstShow": E + "is_first_show",
    "config": E + "config", "playerManager": E + "players/roster"})

ANALYTICS = {"featureOpenIndex": E + "open_index", "featureDurationPlay": E + "duration_play",
             "trackingFeatureOpenAnalytics": "analytics/events/feature_open", "featureOpenEvent": "analytics/feature_open",
             "trackingFeatureCloseAnalytics": "analytics/events/feature_close", "featureCloseEvent": "analytics/feature_close"}
POPUP = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open"}


def popup_root(name, component, panel, size=(900, 1100)):
    comp = dict({"type": name}, **POPUP)
    comp.update(component)
    p = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), size), image("sprites/popups/panel", sliced=True, raycast=True)], panel)
    return obj(name, [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp],
               [obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]), p])


def header(key):
    return {"prefab": "prefabs/popups/parts/header", "name": "Header",
            "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
            "children": [{"name": "Title", "components": [{"type": "Text", "text": key, "bestFit": True, "minFontSize": 30},
                                                          localized("outline")]}]}


def close_button(component):
    return {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
            "components": [dict({"type": "ButtonUI", "onClick": [call("", component, "Close")]}, **SOUND)]}


def big_button(name, key, pos, op, component, sprite="sprites/button", outline="#1d6a24", size=(420, 140), active=None):
    return obj(name, [rt((0.5, 0), (0.5, 0), pos, size), image(sprite, sliced=True, raycast=True),
                      button([call("", component, op)])],
               [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-30, 0)), text(key, 56, "#ffffff", outline=5, outline_color=outline),
                              localized("outline")])], active=active)


def label(name, key, pos, size, font=44, color=BROWN, anchor=(0.5, 1)):
    return obj(name, [rt(anchor, anchor, pos, size), text(key, font, color), localized()])


def avatar(name, me=False, active=False):
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)),
                      {"type": "GlamRushPlayerUI", "model": name_path(name) + "/Model", "icon": name_path(name) + "/Model/Icon",
                       "height": 60, "timeJump": 0.8, "timeLose": 0.6, "easeLose": "InQuad"}],
               [obj("Model", [rt(*FULL)], [obj("Icon", [rt(*FULL), image(S + ("avatar_me" if me else "avatar_1"))])])],
               active=active)


def name_path(name):
    return AVATAR_PARENT + name


# ---- race popup ----

P = "Panel/"
TRACK = [(-250, -540), (200, -380), (-200, -170), (230, 30), (-180, 220), (120, 400)]
points = []
for i, (x, y) in enumerate(TRACK):
    path = P + "Track/Point%d/" % i
    is_goal = i == len(TRACK) - 1
    points.append(obj("Point%d" % i, [rt((0.5, 0.5), (0.5, 0.5), (x, y), (200, 90)),
                                      {"type": "GlamRushPlayerPointUI", "broadMessage": path + "Board", "playerScale": 1.0,
                                       "sizeX": 60, "sizeY": 16, "target": path + "Platform", "timeHide": 0.5, "easeHide": "InBack"}], [
        obj("Platform", [rt(*FULL), image(S + "point")], [
            obj("Number", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (80, 60)),
                           text(str(i) if i else "\u25b6", 40, "#a8501a", best_fit=False)])] +
            ([obj("Goal", [rt((0.5, 0.5), (0.5, 0.5), (0, 70), (110, 110)), image(S + "flag")])] if is_goal else [])),
        # A tap on the point shows its speech board above it; a tap elsewhere hides it.
        obj("Board", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                      button([call(path + "Board", "BroadMessage", "ShowBroadMessage")]),
                      {"type": "BroadMessage", "broad": path + "Board/Bubble", "txtMessage": path + "Board/Bubble/Text"}],
            [obj("Bubble", [rt((0.5, 0.5), (0.5, 0.5), (0, 110), (380, 110)), image(S + "board", sliced=True)],
                 [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-24, -16)), text("", 28, BROWN, min_size=16), localized()])])]),
    ]))
AVATAR_PARENT = P + "Track/"
race_panel = [
    header("race_title"),
    close_button("GlamRushPopup"),
    obj("Info", [rt((0, 1), (0, 1), (70, -70), (90, 90)), image("sprites/ui/badge", raycast=True),
                 button([call("", "GlamRushPopup", "ShowTutorial")])],
        [obj("Label", [rt(*FULL), text("?", 54, "#a8501a", best_fit=False)])]),
    obj("TitleGroup", [rt((0.5, 1), (0.5, 1), (0, -150), (820, 150))], [
        label("PlayersLabel", "race_players_left", (-200, -30), (380, 60), 36),
        obj("Players", [rt((0.5, 1), (0.5, 1), (-200, -90), (380, 70)), text("100/100", 52, "#2f7fd6")]),
        label("StepLabel", "race_step", (200, -30), (380, 60), 36),
        obj("Step", [rt((0.5, 1), (0.5, 1), (200, -90), (380, 70)), text("0/5", 52, "#2f7fd6")]),
    ]),
    obj("Timer", [rt((0.5, 1), (0.5, 1), (0, -262), (360, 52)), image("sprites/rewards/counter_back", sliced=True),
                  {"type": "TimerUI", "initOnStart": False, "txtTime": P + "Timer/Text"}],
        [obj("Text", [rt(*FULL), text("--:--", 34, "#ffffff")])]),
    obj("Track", [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (900, 1300))], points + [
        obj("Players", [rt(*FULL)]),
        avatar("PlayerTemplate"),
        avatar("MyPlayerTemplate", me=True),
    ]),
    big_button("StartButton", "race_play", (0, 100), "OnClickStart", "GlamRushPopup"),
    big_button("ContinueButton", "race_continue", (0, 100), "Close", "GlamRushPopup", active=False),
    obj("Tutorial", [rt(*FULL), {"type": "WeeklyRankTutorialUI", "broad": P + "Tutorial/Board", "view": P + "Tutorial/Board/View"}], [
        obj("Board", [rt(*FULL), image("sprites/white_square", color="#1a1033c8", raycast=True),
                      button([call(P + "Tutorial", "WeeklyRankTutorialUI", "Hide")])], [
            obj("View", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 700))], [
                obj("Line%d" % n, [rt((0.5, 1), (0.5, 1), (0, -60 - 150 * n), (740, 130)),
                                   image("sprites/missions/row_back", sliced=True)],
                    [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-40, -20)), text("race_tutorial_%d" % (n + 1), 36, BROWN),
                                  localized()])]) for n in range(4)])], active=False)]),
]
race = popup_root("GlamRushPopup", {
    "id": "glam_rush_popup", "placement": "home_shop", "titleGroup": P + "TitleGroup", "timerUI": P + "Timer",
    "levelCurrent": E + "level_current", "levelCurrentCache": E + "level_current_cache", "levelMax": E + "level_max",
    "txtLevel": P + "TitleGroup/Step", "playerCurrent": E + "player_current", "playerMax": E + "player_max",
    "txtPlayer": P + "TitleGroup/Players", "eventPlay": "events/missions/start_level",
    "pointTextNormal": "race_point_normal", "pointTextCurrent": "race_point_current", "config": E + "config",
    "sceneName": "variables/scene_current_name", "btnStart": P + "StartButton", "btnContinue": P + "ContinueButton",
    "btnClose": P + "CloseButton", "isFinished": E + "is_finished", "isDone": E + "is_done",
    "timeNextLevel": 2, "timeDelayJump": 0.5, "easeNextLevel": "OutQuad",
    "listPlayerPoint": [P + "Track/Point%d" % i for i in range(len(TRACK))], "playerCount": 7,
    "playerTransform": P + "Track/Players", "playerTemplate": P + "Track/PlayerTemplate",
    "myPlayerTemplate": P + "Track/MyPlayerTemplate", "managerData": E + "players/roster",
    "playersPlaying": E + "players/playing", "analytics": ANALYTICS, "tutorial": P + "Tutorial",
    "onCloseEvent": E + "on_close"}, race_panel, size=(960, 1640))
write("prefabs/popups/glam_rush_popup", race)

# ---- completion and failed ----

AVATAR_PARENT = P + "Players/"
complete = popup_root("GlamRushCompletePopup", {
    "id": "glam_rush_complete_popup", "placement": "home_shop", "txtReward": P + "Reward/Amount",
    "txtDesc": P + "Description", "stringFormatDesc": "race_complete_desc", "btnClaim": P + "ClaimButton",
    "btnContinue": P + "ContinueButton", "glamRushData": E + "glam_rush", "players": E + "players/playing",
    "playerTemplate": P + "Players/Template", "playerGroup": P + "Players/Group", "rewardManager": "rewards/reward_manager"}, [
    header("race_complete_title"),
    obj("Star", [rt((0.5, 1), (0.5, 1), (0, -250), (180, 180)), image(S + "avatar_me")]),
    label("Description", "", (0, -400), (800, 120), 40),
    obj("Players", [rt((0.5, 1), (0.5, 1), (0, -540), (800, 130))], [
        obj("Group", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        avatar("Template")]),
    obj("Reward", [rt((0.5, 1), (0.5, 1), (0, -700), (420, 110)), image("sprites/rewards/counter_back", sliced=True)], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (20, 0), (100, 100)), image("sprites/rewards/coin")]),
        obj("Amount", [rt((0, 0), (1, 1), (40, 0), (-120, 0)), text("0", 56, "#ffffff")])]),
    big_button("ClaimButton", "race_claim", (0, 110), "Claim", "GlamRushCompletePopup"),
    big_button("ContinueButton", "race_continue", (0, 110), "Continue", "GlamRushCompletePopup", active=False),
], size=(900, 1040))
write("prefabs/popups/glam_rush_complete_popup", complete)

failed = popup_root("GlamRushFailedPopup", {"id": "glam_rush_failed_popup", "placement": "home_shop"}, [
    header("race_failed_title"),
    obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -280), (200, 200)), image(S + "avatar_me", color="#9a948cff")]),
    label("Text", "race_failed_text", (0, -470), (780, 160), 42),
    big_button("OkButton", "race_ok", (0, 100), "Close", "GlamRushFailedPopup"),
    close_button("GlamRushFailedPopup"),
], size=(860, 820))
write("prefabs/popups/glam_rush_failed_popup", failed)

# ---- the ways in ----

start = popup_root("GlamRushStartPopup", {
    "id": "glam_rush_start_popup", "placement": "home_shop", "sceneName": "variables/scene_current_name",
    "timerUI": P + "Timer", "trackingFeatureFirstShowAnalytics": "analytics/events/feature_first_show",
    "isFirstShowFeature": E + "is_first_show_feature"}, [
    header("race_title"),
    close_button("GlamRushStartPopup"),
    obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -260), (200, 200)), image(S + "flag")]),
    label("Text", "race_start_text", (0, -460), (780, 200), 42),
    obj("Prize", [rt((0.5, 1), (0.5, 1), (0, -620), (420, 100)), image("sprites/rewards/counter_back", sliced=True)], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (20, 0), (90, 90)), image("sprites/rewards/coin")]),
        obj("Amount", [rt((0, 0), (1, 1), (40, 0), (-120, 0)), text("10000", 52, "#ffffff")])]),
    obj("Timer", [rt((0.5, 1), (0.5, 1), (0, -730), (420, 56)), image("sprites/rewards/counter_back", sliced=True),
                  {"type": "TimerUI", "initOnStart": False, "txtTime": P + "Timer/Text"}],
        [obj("Text", [rt(*FULL), text("--:--", 34, "#ffffff")])]),
    big_button("StartButton", "race_start", (0, 100), "OnStart", "GlamRushStartPopup"),
], size=(880, 1000))
write("prefabs/popups/glam_rush_start_popup", start)

icons = []
for i in range(6):
    x = -300 + i * 120
    icons.append(obj("Icon%d" % i, [rt((0.5, 0.5), (0.5, 0.5), (x, 0), (100, 100)),
                                     {"type": "GlamRushPlayerJoinAnimation", "scaleStart": [0, 0], "scaleEnd": [1, 1],
                                      "timeScale": 0.3, "ease": "OutBack"}],
                     [obj("Image", [rt(*FULL), image(S + "avatar_%d" % (i + 1))])]))
loading = popup_root("GlamRushLoadingPopup", {
    "id": "glam_rush_loading_popup", "placement": "home_shop", "sceneName": "variables/scene_current_name",
    "glamRushData": E + "glam_rush", "txtLoading": P + "Count", "stringFormat": "{0}/{1}",
    "btnContinue": P + "ContinueButton", "easeLoading": "OutQuad", "timeLoading": 1.5, "timeDelayComplete": 0.5,
    "playerGroup": P + "Players"}, [
    header("race_title"),
    label("Text", "race_loading_text", (0, -230), (780, 100), 42),
    obj("Count", [rt((0.5, 1), (0.5, 1), (0, -340), (420, 90)), text("0/100", 64, "#2f7fd6")]),
    obj("Players", [rt((0.5, 1), (0.5, 1), (0, -500), (800, 140))], icons),
    big_button("ContinueButton", "race_continue", (0, 100), "OnContinue", "GlamRushLoadingPopup", active=False),
], size=(880, 860))
write("prefabs/popups/glam_rush_loading_popup", loading)

losing = popup_root("GlamRushLosingPopup", {
    "id": "glam_rush_losing_popup", "placement": "home_shop", "timerUI": P + "Timer", "analytics": ANALYTICS}, [
    header("race_title"),
    close_button("GlamRushLosingPopup"),
    label("Text", "race_losing_text", (0, -260), (780, 160), 42),
    obj("Timer", [rt((0.5, 1), (0.5, 1), (0, -420), (420, 70)), image("sprites/rewards/counter_back", sliced=True),
                  {"type": "TimerUI", "initOnStart": False, "txtTime": P + "Timer/Text"}],
        [obj("Text", [rt(*FULL), text("--:--", 44, "#ffffff")])]),
    big_button("OkButton", "race_ok", (0, 90), "Close", "GlamRushLosingPopup"),
], size=(860, 720))
write("prefabs/popups/glam_rush_losing_popup", losing)

stop = popup_root("GlamRushStopPopup", {"id": "glam_rush_stop_popup", "placement": "home_shop"}, [
    header("race_title"),
    label("Text", "race_stop_text", (0, -260), (780, 160), 42),
    big_button("StopButton", "race_stop", (-200, 90), "Stop", "GlamRushStopPopup", sprite="sprites/button_plain",
               outline="#8f1f1f", size=(360, 130)),
    big_button("KeepButton", "race_keep", (200, 90), "Keep", "GlamRushStopPopup", size=(360, 130)),
], size=(860, 640))
write("prefabs/popups/glam_rush_stop_popup", stop)


def home_button():
    return obj("GlamRushButton", [
        rt((0, 1), (0, 1), (30, -890), (180, 220), pivot=(0, 1)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "GlamRushButton", "OnClick")]),
        {"type": "GlamRushButton", "id": "glam_rush_button", "popupType": "Menu", "onOpenEvent": E + "open_popup",
         "levelShow": E + "level_show", "levelCurrent": "variables/level_current", "glamRushData": E + "glam_rush",
         "broad": "Look", "timeDelayShowPopupWhenHaveUpdate": 0.5, "notice": "Look/Unlocked/Dot",
         "timerUI": "Look/Unlocked/Timer", "groupStart": "Look/Unlocked/Join", "buttonActiveUI": "Look",
         "txtUnlock": "Look/Locked/Level", "stringFormatTextUnlock": "daily_mission_unlock_level",
         "placement": "home_shop", "stringFormatTextNoti": "daily_mission_unlock_at"},
    ], [
        obj("Look", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": "Look/Unlocked", "groupDeactive": "Look/Locked"}], [
            obj("Unlocked", [rt(*FULL)], [
                obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (170, 170), pivot=(0.5, 1)), image(S + "home_button")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -26), (100, 100), pivot=(0.5, 1)), image(S + "flag")]),
                obj("Label", [rt((0.5, 1), (0.5, 1), (0, -124), (170, 44), pivot=(0.5, 1)),
                              text("race_button", 30, "#ffffff", outline=4, outline_color="#1b4f8f"), localized("outline")]),
                obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 0), (190, 48), pivot=(0.5, 0)),
                              image("sprites/rewards/counter_back", sliced=True), {"type": "TimerUI", "initOnStart": False, "txtTime": "Look/Unlocked/Timer/Text"}],
                    [obj("Text", [rt(*FULL), text("--:--", 30, "#ffffff")])]),
                obj("Join", [rt((0.5, 0), (0.5, 0), (0, 0), (190, 48), pivot=(0.5, 0)), image("sprites/missions/button_green", sliced=True)],
                    [obj("Text", [rt(*FULL), text("race_join", 30, "#ffffff", outline=3, outline_color="#1f6a18"), localized("outline")])]),
                obj("Dot", [rt((1, 1), (1, 1), (-12, -8), (48, 48)), image("sprites/missions/dot")]),
            ]),
            obj("Locked", [rt(*FULL)], [
                obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (170, 170), pivot=(0.5, 1)), image(S + "home_button_locked")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -26), (100, 100), pivot=(0.5, 1)), image(S + "flag", color="#9a948cff")]),
                obj("Level", [rt((0.5, 0), (0.5, 0), (0, 0), (190, 48), pivot=(0.5, 0)),
                              text("", 30, "#ffffff", outline=3, outline_color="#5f5a54"), localized("outline")]),
            ], active=False),
        ]),
    ])


write("prefabs/events/glam_rush_button", home_button())
