#!/usr/bin/env python3
"""Writes the daily missions' content: the mission pool over the game's mission counters with its
pick rules and reward pools, the weekly points track with its five chests, the flags and counters
they keep, the icons, the daily mission popup (prefabs/popups/daily_mission_popup.json) and the home
button (prefabs/events/daily_mission_button.json). Run from the repository root; running it again
rewrites the same files."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text, write  # noqa: E402

# ---- sprites ----

SPRITES = {
    "icon_play": {"shape": "circle", "width": 120, "height": 120, "gradient": "vertical", "color": "#9be86a",
                  "color2": "#3aa02a", "outline": 6, "outlineColor": "#1f6a18", "highlight": 0.5},
    "icon_streak": {"shape": "star", "width": 130, "height": 130, "gradient": "vertical", "color": "#ffe27a",
                    "color2": "#ff8a2e", "outline": 6, "outlineColor": "#a8501a", "highlight": 0.5},
    "icon_king": {"shape": "diamond", "width": 120, "height": 130, "gradient": "vertical", "color": "#d9a6ff",
                  "color2": "#7a3fd0", "outline": 6, "outlineColor": "#4a1f8a", "highlight": 0.5},
    "icon_ad": {"shape": "roundrect", "width": 130, "height": 100, "radius": 24, "gradient": "vertical",
                "color": "#8fd3ff", "color2": "#2f7fd6", "outline": 6, "outlineColor": "#1b4f8f", "highlight": 0.5},
    "row_back": {"shape": "roundrect", "width": 200, "height": 200, "radius": 36, "gradient": "vertical",
                 "color": "#fffaf0", "color2": "#ffe9c7", "outline": 5, "outlineColor": "#e3b26c", "shadow": True,
                 "shadowOffset": 5, "shadowSoftness": 6, "shadowColor": "#00000030"},
    "bar_back": {"shape": "capsule", "width": 240, "height": 48, "gradient": "vertical", "color": "#7a4f2e",
                 "color2": "#9c6a42", "outline": 4, "outlineColor": "#5a351b"},
    "bar_fill": {"shape": "capsule", "width": 240, "height": 40, "gradient": "vertical", "color": "#ffe27a",
                 "color2": "#ff9f2e", "highlight": 0.6},
    "button_green": {"shape": "roundrect", "width": 200, "height": 100, "radius": 30, "gradient": "vertical",
                     "color": "#9be86a", "color2": "#3aa02a", "outline": 5, "outlineColor": "#1f6a18", "highlight": 0.4},
    "button_blue": {"shape": "roundrect", "width": 200, "height": 100, "radius": 30, "gradient": "vertical",
                    "color": "#8fd3ff", "color2": "#2f7fd6", "outline": 5, "outlineColor": "#1b4f8f", "highlight": 0.4},
    "check": {"shape": "circle", "width": 90, "height": 90, "gradient": "vertical", "color": "#9be86a",
              "color2": "#3aa02a", "outline": 5, "outlineColor": "#1f6a18"},
    "marker_glow": {"shape": "circle", "width": 200, "height": 200, "gradient": "radial", "color": "#fff6b0ff",
                    "color2": "#ffd36b00"},
    "home_button": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                    "color": "#ffd98a", "color2": "#f29a38", "outline": 6, "outlineColor": "#a8501a", "highlight": 0.4,
                    "shadow": True, "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "home_button_locked": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                           "color": "#d6d0c8", "color2": "#9a948c", "outline": 6, "outlineColor": "#5f5a54"},
    "dot": {"shape": "circle", "width": 48, "height": 48, "gradient": "vertical", "color": "#ff7a6a",
            "color2": "#e0302a", "outline": 4, "outlineColor": "#ffffff"},
}
for name, s in SPRITES.items():
    write("sprites/missions/" + name, dict({"type": "Sprite"}, **s))

# ---- flags, counters, events ----

E = "events/missions/"
write(E + "is_reset", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "daily_mission_is_reset"})
write(E + "weekly_point", {"type": "IntVariable", "_persistWithGameData": True, "_dataKey": "daily_mission_weekly_point"})
write(E + "level_unlock", {"type": "IntVariable", "_value": 2, "_defaultValue": 2, "_readOnly": True})
write(E + "open_index", {"type": "IntVariable", "_persistWithGameData": True, "_dataKey": "daily_mission_open_index"})
write(E + "duration_play", {"type": "FloatVariable"})
write(E + "is_first_show", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "daily_mission_is_first_show"})
write(E + "link_play", {"type": "GameEvent"})
write(E + "start_level", {"type": "GameEvent"})
write(E + "open_popup", {"type": "GameEvent"})

# ---- rewards ----

R = E + "rewards/"
REWARDS = {
    "coin_50": ("RewardCoinData", "Coin", 50, "sprites/rewards/coin", {}),
    "coin_100": ("RewardCoinData", "Coin", 100, "sprites/rewards/coin", {}),
    "coin_200": ("RewardCoinData", "Coin", 200, "sprites/rewards/coin", {}),
    "coin_300": ("RewardCoinData", "Coin", 300, "sprites/rewards/coin", {}),
    "coin_500": ("RewardCoinData", "Coin", 500, "sprites/rewards/coin", {}),
    "coin_1000": ("RewardCoinData", "Coin", 1000, "sprites/rewards/coin", {}),
    "bomb_1": ("RewardBoosterData", "Booster", 1, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"}),
    "time_1": ("RewardBoosterData", "Booster", 1, "sprites/rewards/booster_time", {"boosterType": "Time", "stringFormatValue": "x{0}"}),
    "swap_1": ("RewardBoosterData", "Booster", 1, "sprites/rewards/booster_swap", {"boosterType": "Swap", "stringFormatValue": "x{0}"}),
    "bomb_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"}),
    "time_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_time", {"boosterType": "Time", "stringFormatValue": "x{0}"}),
    "swap_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_swap", {"boosterType": "Swap", "stringFormatValue": "x{0}"}),
    "heart_30m": ("RewardHeartImmortalData", "Heart_Immortal", 1800, "sprites/rewards/heart_immortal",
                  {"countView": 30, "stringFormatValue": "{0}m"}),
    "heart_1h": ("RewardHeartImmortalData", "Heart_Immortal", 3600, "sprites/rewards/heart_immortal",
                 {"countView": 1, "stringFormatValue": "{0}h"}),
}
for name, (typ, kind, count, icon, extra) in REWARDS.items():
    write(R + name, dict({"type": typ, "id": "daily_mission_reward_" + name, "rewardType": kind, "count": count,
                          "rewardName": kind, "icon": icon}, **extra))

# ---- missions ----

COUNTERS = {"play": "level/missions/play_level", "streak3": "level/missions/reach_3_win_streak",
            "streak5": "level/missions/reach_5_win_streak", "king": "level/missions/recuse_the_king",
            "king50": "level/missions/recuse_the_king_50s", "king30": "level/missions/recuse_the_king_30s",
            "ad": "missions/watch_ad"}
ICONS = {"play": "icon_play", "streak3": "icon_streak", "streak5": "icon_streak", "king": "icon_king",
         "king50": "icon_king", "king30": "icon_king", "ad": "icon_ad"}
# (name, difficulty, counter, target, weekly points, level gate, own rewards)
MISSIONS = [
    ("play_3", "easy", "play", 3, 10, 0, ["coin_50"]),
    ("king_2", "easy", "king", 2, 10, 0, ["coin_50"]),
    ("watch_ad_1", "easy", "ad", 1, 10, 0, ["coin_50"]),
    ("play_6", "normal", "play", 6, 15, 0, ["coin_100"]),
    ("streak_3", "normal", "streak3", 1, 15, 0, ["coin_100"]),
    ("king_50s_2", "normal", "king50", 2, 15, 4, ["coin_100"]),
    ("play_10", "hard", "play", 10, 20, 0, ["coin_200", "time_1"]),
    ("streak_5", "hard", "streak5", 1, 20, 0, ["coin_300"]),
    ("king_30s_3", "hard", "king30", 3, 20, 6, ["coin_200", "bomb_1"]),
]
DESCRIPTIONS = {"play": "daily_mission_desc_play", "streak3": "daily_mission_desc_streak_3",
                "streak5": "daily_mission_desc_streak_5", "king": "daily_mission_desc_king",
                "king50": "daily_mission_desc_king_50s", "king30": "daily_mission_desc_king_30s",
                "ad": "daily_mission_desc_watch_ad"}
M = E + "daily/"
for name, kind, counter, target, points, gate, rewards in MISSIONS:
    m = {"type": "MissionData", "id": "daily_mission_" + name, "missionType": kind,
         "icon": "sprites/missions/" + ICONS[counter], "description": DESCRIPTIONS[counter],
         "message": "daily_mission_message", "variable": COUNTERS[counter], "max": target, "point": points,
         "rewards": [R + r for r in rewards], "onLinkEvent": E + "link_play"}
    if gate:
        m.update({"isCheckLevelShow": True, "levelShow": M + "gate_%d" % gate, "levelCurrent": "variables/level_current"})
        write(M + "gate_%d" % gate, {"type": "IntVariable", "_value": gate, "_defaultValue": gate, "_readOnly": True})
    write(M + name, m)

# ---- weekly track ----

W = E + "weekly/"
# (threshold, slots: each a list of entries (random count, rewards))
CHESTS = [
    (30, [[(-1, ["coin_100"]), (1, ["bomb_1", "time_1", "swap_1"])],
          [(-1, ["coin_200"])]]),
    (80, [[(-1, ["coin_200"]), (1, ["bomb_1", "time_1", "swap_1"])],
          [(-1, ["coin_100", "heart_30m"])]]),
    (140, [[(2, ["bomb_1", "time_1", "swap_1", "bomb_2", "time_2"]), (-1, ["coin_300", "heart_30m", "swap_1"])]]),
    (220, [[(-1, ["coin_500"]), (2, ["bomb_2", "time_2", "swap_2"])],
           [(-1, ["coin_300", "heart_1h"])]]),
    (300, [[(-1, ["coin_1000", "heart_1h"]), (1, ["bomb_2", "time_2", "swap_2"])]]),
]
chest_keys = []
for i, (threshold, slots) in enumerate(CHESTS, 1):
    key = W + "chest_%d" % i
    chest_keys.append(key)
    write(key, {"type": "DailyMissionWeeklyItemData", "id": "daily_mission_weekly_chest_%d" % i, "point": threshold,
                "icon": "sprites/rewards/chest",
                "rewardSlots": [{"datas": [{"randomReward": n > 0, "randomRewardCount": n, "list": [R + r for r in rs]}
                                           for n, rs in slot]} for slot in slots]})
write(W + "track", {"type": "DailyMissionWeeklyData", "id": "daily_mission_weekly", "point": E + "weekly_point",
                    "datas": chest_keys, "resetDay": 1, "resetHour": 0, "resetMinute": 0})

# ---- the pool ----

write(E + "daily_missions", {
    "type": "DailyMissionSource", "id": "daily_mission", "isReset": E + "is_reset",
    "listData": [M + m[0] for m in MISSIONS],
    "configs": [
        {"id": "daily_easy", "missionType": "easy", "count": 2, "randomReward": True, "randomRewardCount": 1,
         "randomRewards": [R + r for r in ["coin_50", "coin_100", "bomb_1", "time_1", "swap_1"]]},
        {"id": "daily_normal", "missionType": "normal", "count": 1, "randomReward": True, "randomRewardCount": 2,
         "randomRewards": [R + r for r in ["coin_100", "coin_200", "bomb_1", "time_1", "swap_1", "heart_30m"]]},
        {"id": "daily_hard", "missionType": "hard", "count": 1},
    ],
    "levelUnlock": E + "level_unlock", "levelCurrent": "variables/level_current", "weeklyData": W + "track"})

# ---- the popup ----

P = "Panel/"
ROW = P + "RowTemplate/"


def bar(path, name, pos, size, fill_key):
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), pos, size), image("sprites/missions/bar_back", sliced=True)],
               [obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-10, -10)),
                             image("sprites/missions/" + fill_key, imageType="Filled", fillAmount=0)])])


def mission_row():
    r = ROW
    # Claim while the mission can be claimed, Go otherwise; the check mark once it is claimed.
    buttons = obj("Buttons", [rt((1, 0.5), (1, 0.5), (-100, 0), (180, 96)),
                              {"type": "ButtonActiveUI", "groupActive": r + "Buttons/Claim", "groupDeactive": r + "Buttons/Go"}], [
        obj("Go", [rt(*FULL), image("sprites/missions/button_blue", raycast=True),
                   button([call(r[:-1], "DailyMissionElementUI", "GoToLink")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-16, 0)), text("daily_mission_go", 44, "#ffffff", outline=4,
                                                                         outline_color="#1b4f8f"), localized("outline")])]),
        obj("Claim", [rt(*FULL), image("sprites/missions/button_green", raycast=True),
                      button([call(r[:-1], "DailyMissionElementUI", "Claim")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-16, 0)), text("daily_mission_claim", 44, "#ffffff", outline=4,
                                                                         outline_color="#1f6a18"), localized("outline")])],
            active=False),
    ])
    done = obj("Done", [rt((1, 0.5), (1, 0.5), (-110, -10), (90, 90)), image("sprites/missions/check")],
               [obj("Mark", [rt(*FULL), text("\u2714", 54, "#ffffff", outline=3, outline_color="#1f6a18", best_fit=False)])],
               active=False)
    return obj("RowTemplate", [
        rt((0.5, 1), (0.5, 1), (0, 0), (840, 210), pivot=(0.5, 1)),
        {"type": "LayoutElement", "preferredWidth": 840, "preferredHeight": 210},
        image("sprites/missions/row_back", sliced=True),
        {"type": "DailyMissionElementUI", "iconUI": r + "Icon", "rewardGroupUI": r + "Rewards",
         "txtDescription": r + "Description", "txtCount": r + "Bar/Count", "processValue": r + "Bar/Fill",
         "timeProcessRun": 0.5, "easeProcessRun": "OutQuad",
         "collectActiveUI": r + "Buttons", "completeActiveUI": r + "State"},
    ], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (90, 0), (120, 120)), image("sprites/missions/icon_play")]),
        obj("Description", [rt((0, 1), (0, 1), (160, -50), (460, 70), pivot=(0, 0.5)),
                            text("", 40, BROWN, align="MiddleLeft"), localized()]),
        obj("Bar", [rt((0, 0), (0, 0), (300, 62), (280, 46)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-10, -10)),
                         image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)]),
            obj("Count", [rt(*FULL), text("0/0", 32, "#ffffff", outline=3, outline_color="#5a351b")])]),
        obj("Rewards", [rt((0, 0), (0, 0), (538, 70), (176, 90)),
                        {"type": "RewardGroupUI", "template": r + "Rewards/Template", "content": r + "Rewards/Content",
                         "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84)),
                             {"type": "LayoutElement", "preferredWidth": 84, "preferredHeight": 84},
                             {"type": "RewardUI", "icon": r + "Rewards/Template/Icon", "txtValue": r + "Rewards/Template/Value"}], [
                obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 10), (64, 64)), image("sprites/rewards/coin", preserveAspect=True)]),
                obj("Value", [rt((0, 0), (1, 0), (0, 4), (0, 36), pivot=(0.5, 0)),
                              text("", 28, "#ffffff", outline=3, outline_color="#5a351b")])], active=False),
            obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
                                         "childControlWidth": False, "childControlHeight": False,
                                         "childForceExpandWidth": False, "childForceExpandHeight": False}])]),
        obj("State", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": r + "Done", "groupDeactive": r + "Buttons"}]),
        buttons, done,
    ], active=False)


def marker_template():
    m = P + "Weekly/MarkerTemplate/"
    return obj("MarkerTemplate", [
        rt((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 200)),
        {"type": "DailyMissionWeeklyElementUI", "GroupGiftActiveUI": m + "Gift", "effect": m + "Glow",
         "claimActiveUI": m + "Reached", "collectActiveUI": m + "Open", "iconUI": m + "Gift/Icon",
         "iconDeactiveUI": m + "Gift/Opened/Icon", "txtCount": m + "Count", "stringTextCountFormat": "{0}",
         "chestRewardUI": m + "Content"},
    ], [
        obj("Glow", [rt((0.5, 0.5), (0.5, 0.5), (0, 58), (170, 170)), image("sprites/missions/marker_glow")], active=False),
        obj("Gift", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": m + "Gift/Icon", "groupDeactive": m + "Gift/Opened"}], [
            obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 58), (92, 92)), image("sprites/rewards/chest", raycast=True,
                                                                                  preserveAspect=True),
                         button([call(m[:-1], "DailyMissionWeeklyElementUI", "Claim"),
                                 call(m + "Content", "ChestRewardUI", "Open")])]),
            obj("Opened", [rt(*FULL)], [
                obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 58), (92, 92)),
                             image("sprites/rewards/chest", color="#7f7f7fb0", preserveAspect=True)]),
                obj("Check", [rt((0.5, 0.5), (0.5, 0.5), (26, 40), (50, 50)), image("sprites/missions/check")])],
                active=False)]),
        obj("Reached", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": m + "Reached/Yes", "groupDeactive": m + "Reached/No"}], [
            obj("Yes", [rt((0.5, 0.5), (0.5, 0.5), (0, -52), (90, 42)), image("sprites/missions/button_green")]),
            obj("No", [rt((0.5, 0.5), (0.5, 0.5), (0, -52), (90, 42)), image("sprites/missions/bar_back", sliced=True)])]),
        obj("Count", [rt((0.5, 0.5), (0.5, 0.5), (0, -52), (90, 42)), text("0", 28, "#ffffff", outline=3, outline_color="#5a351b")]),
        obj("Open", [rt(*FULL), {"type": "ButtonActiveUI"}]),
        chest_content(),
    ], active=False)


def chest_content():
    """The chest's content row, shown while the chest is open (a tap on it)."""
    m = P + "Weekly/MarkerTemplate/"
    return obj("Content", [rt((0.5, 0.5), (0.5, 0.5), (0, -76), (440, 130), pivot=(0.5, 1)),
                           {"type": "ChestRewardUI", "template": m + "Content/Row/Template",
                            "content": m + "Content/Row/Items", "onCollectRewardEvent": "rewards/events/collect_reward",
                            "timeNextToCreate": 0.1}], [obj("Row", [rt(*FULL), image("sprites/popups/body_frame", sliced=True)], [
                obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (100, 110)),
                                 {"type": "LayoutElement", "preferredWidth": 100, "preferredHeight": 110},
                                 {"type": "RewardUI", "icon": m + "Content/Row/Template/Icon",
                                  "txtValue": m + "Content/Row/Template/Value"}], [
                    obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 12), (76, 76)), image("sprites/rewards/coin", preserveAspect=True)]),
                    obj("Value", [rt((0, 0), (1, 0), (0, 4), (0, 36), pivot=(0.5, 0)),
                                  text("", 28, "#ffffff", outline=3, outline_color="#5a351b")])], active=False),
                obj("Items", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                                           "childControlWidth": False, "childControlHeight": False,
                                           "childForceExpandWidth": False, "childForceExpandHeight": False}])])],
               active=False)


def weekly():
    w = P + "Weekly/"
    return obj("Weekly", [
        rt((0.5, 1), (0.5, 1), (0, -330), (840, 300)), image("sprites/missions/row_back", sliced=True),
        {"type": "DailyMissionWeeklyUI", "weeklyData": "events/missions/weekly/track", "timerUI": w + "Timer",
         "processValue": w + "Bar/Fill", "content": w + "Markers", "markerTemplate": w + "MarkerTemplate",
         "rewardManager": "rewards/reward_manager", "placement": "weekly_daily_mission_popup"},
    ], [
        obj("Title", [rt((0, 1), (0, 1), (30, -40), (420, 60), pivot=(0, 0.5)),
                      text("daily_mission_weekly_title", 40, BROWN, align="MiddleLeft"), localized()]),
        obj("Timer", [rt((1, 1), (1, 1), (-30, -40), (300, 56), pivot=(1, 0.5)), text("--:--", 36, "#2f7fd6", align="MiddleRight"),
                      {"type": "TimerUI", "initOnStart": False, "txtTime": w + "Timer", "characterSpace": " "}]),
        obj("Bar", [rt((0.5, 0.5), (0.5, 0.5), (0, -40), (700, 40)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-10, -10)),
                         image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)])]),
        obj("Markers", [rt((0.5, 0.5), (0.5, 0.5), (0, -40), (700, 40))]),
        marker_template(),
    ])


def popup():
    row = mission_row()
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (920, 1560)), image("sprites/popups/panel", sliced=True, raycast=True)], [
        {"prefab": "prefabs/popups/parts/header", "name": "Header",
         "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "daily_mission_title", "bestFit": True,
                                                         "minFontSize": 30}, localized("outline")]}]},
        {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
         "components": [dict({"type": "ButtonUI", "onClick": [call("", "DailyMissionPopup", "Hide")]}, **SOUND)]},
        obj("DayTitle", [rt((0, 1), (0, 1), (70, -135), (460, 60), pivot=(0, 0.5)),
                         text("daily_mission_new_in", 36, BROWN, align="MiddleLeft"), localized()]),
        obj("DayTimer", [rt((1, 1), (1, 1), (-70, -135), (300, 60), pivot=(1, 0.5)), text("--:--", 40, "#2f7fd6", align="MiddleRight"),
                         {"type": "TimerUI", "initOnStart": False, "txtTime": P + "DayTimer"}]),
        weekly(),
        obj("List", [rt((0.5, 1), (0.5, 1), (0, -500), (860, 920), pivot=(0.5, 1)),
                     image("sprites/white_square", color="#00000000", raycast=True), {"type": "Mask"},
                     {"type": "ScrollRect", "content": P + "List/Content", "horizontal": False, "vertical": True,
                      "movementType": "Elastic"}], [
            obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                            {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
                             "padding": [0, 0, 6, 6],
                             "childControlWidth": False, "childControlHeight": False,
                             "childForceExpandWidth": False, "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
        row,
        obj("AllDone", [rt((0.5, 0), (0.5, 0), (0, 90), (800, 80)), {"type": "ButtonActiveUI", "groupActive": P + "AllDone/Text"}],
            [obj("Text", [rt(*FULL), text("daily_mission_all_done", 38, "#1f6a18"), localized()], active=False)]),
    ])
    return obj("DailyMissionPopup", [
        rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "DailyMissionPopup", "id": "daily_mission_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "daily_mission_popup", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open", "rewardManager": "rewards/reward_manager",
         "source": "events/missions/daily_missions", "content": P + "List/Content", "rowTemplate": P + "RowTemplate",
         "completeActiveUI": P + "AllDone", "timerUI": P + "DayTimer", "featureName": "daily_mission",
         "featureOpenIndex": E + "open_index", "featureDurationPlay": E + "duration_play",
         "trackingFeatureFirstShowAnalytics": "analytics/events/feature_first_show",
         "isFirstShowFeature": E + "is_first_show",
         "trackingFeatureOpenAnalytics": "analytics/events/feature_open", "featureOpenEvent": "analytics/feature_open",
         "trackingFeatureCloseAnalytics": "analytics/events/feature_close", "featureCloseEvent": "analytics/feature_close"},
    ], [obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]), panel])


write("prefabs/popups/daily_mission_popup", popup())

# ---- the home button ----


def home_button():
    return obj("DailyMissionButton", [
        rt((0, 1), (0, 1), (30, -640), (180, 220), pivot=(0, 1)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "DailyMissionButton", "OnClick")]),
        {"type": "DailyMissionButton", "id": "daily_mission_button", "popupType": "Menu",
         "onOpenEvent": E + "open_popup", "levelShow": E + "level_unlock", "levelCurrent": "variables/level_current",
         "unlockUI": "Look", "timerUI": "Look/Unlocked/Timer", "noti": "Look/Unlocked/Dot",
         "source": "events/missions/daily_missions", "txtUnlock": "Look/Locked/Level",
         "stringFormatTextUnlock": "daily_mission_unlock_level", "stringFormatTextNoti": "daily_mission_unlock_at"},
    ], [
        obj("Look", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": "Look/Unlocked", "groupDeactive": "Look/Locked"}], [
            obj("Unlocked", [rt(*FULL)], [
                obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (170, 170), pivot=(0.5, 1)), image("sprites/missions/home_button")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -24), (110, 110), pivot=(0.5, 1)), image("sprites/rewards/chest", preserveAspect=True)]),
                obj("Label", [rt((0.5, 1), (0.5, 1), (0, -124), (170, 44), pivot=(0.5, 1)),
                              text("daily_mission_button", 30, "#ffffff", outline=4, outline_color="#a8501a"), localized("outline")]),
                obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 0), (190, 48), pivot=(0.5, 0)), image("sprites/rewards/counter_back", sliced=True),
                              {"type": "TimerUI", "initOnStart": False, "txtTime": "Look/Unlocked/Timer/Text"}], [
                    obj("Text", [rt(*FULL), text("--:--", 30, "#ffffff")])]),
                obj("Dot", [rt((1, 1), (1, 1), (-12, -8), (48, 48)), image("sprites/missions/dot")], active=False),
            ]),
            obj("Locked", [rt(*FULL)], [
                obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (170, 170), pivot=(0.5, 1)), image("sprites/missions/home_button_locked")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -30), (100, 100), pivot=(0.5, 1)),
                             image("sprites/rewards/chest", color="#9a948cff", preserveAspect=True)]),
                obj("Level", [rt((0.5, 0), (0.5, 0), (0, 0), (190, 48), pivot=(0.5, 0)),
                              text("", 30, "#ffffff", outline=3, outline_color="#5f5a54"), localized("outline")]),
            ], active=False),
        ]),
    ])


write("prefabs/events/daily_mission_button", home_button())
