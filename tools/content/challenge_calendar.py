#!/usr/bin/env python3
"""Writes the challenge calendar's content: the two daily modes with their level tables, the Normal
or Hard mode of each day of the month, the milestone chests (7 and 15 completed days and the last
day of the month) with their rewards, the calendar popup (month grid, arrows, play and replay
buttons, the progress bar and its chests), the home button, its pictures and texts. `wire_menu`
places the button on the home screen and `wire_manager` lists the popup in the menu's popup layer.
Run from the repository root: python3 tools/content/challenge_calendar.py [--out DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import parts  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text  # noqa: E402

E = "events/calendar/"
S = "sprites/calendar/"
TOOL = "content/challenge_calendar.py"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]


def write(key, value, stamp=False):
    parts.OUT = CONTENT
    parts.write(key, stamped(TOOL, value) if stamp else value)


MONTHS = [
    ["January {0}", "Enero {0}", "Janeiro {0}", "Januar {0}", "Janvier {0}", "Январь {0}", "{0}年1月", "{0}년 1월", "Tháng 1 {0}", "มกราคม {0}", "Januari {0}", "{0}年1月"],
    ["February {0}", "Febrero {0}", "Fevereiro {0}", "Februar {0}", "Février {0}", "Февраль {0}", "{0}年2月", "{0}년 2월", "Tháng 2 {0}", "กุมภาพันธ์ {0}", "Februari {0}", "{0}年2月"],
    ["March {0}", "Marzo {0}", "Março {0}", "März {0}", "Mars {0}", "Март {0}", "{0}年3月", "{0}년 3월", "Tháng 3 {0}", "มีนาคม {0}", "Maret {0}", "{0}年3月"],
    ["April {0}", "Abril {0}", "Abril {0}", "April {0}", "Avril {0}", "Апрель {0}", "{0}年4月", "{0}년 4월", "Tháng 4 {0}", "เมษายน {0}", "April {0}", "{0}年4月"],
    ["May {0}", "Mayo {0}", "Maio {0}", "Mai {0}", "Mai {0}", "Май {0}", "{0}年5月", "{0}년 5월", "Tháng 5 {0}", "พฤษภาคม {0}", "Mei {0}", "{0}年5月"],
    ["June {0}", "Junio {0}", "Junho {0}", "Juni {0}", "Juin {0}", "Июнь {0}", "{0}年6月", "{0}년 6월", "Tháng 6 {0}", "มิถุนายน {0}", "Juni {0}", "{0}年6月"],
    ["July {0}", "Julio {0}", "Julho {0}", "Juli {0}", "Juillet {0}", "Июль {0}", "{0}年7月", "{0}년 7월", "Tháng 7 {0}", "กรกฎาคม {0}", "Juli {0}", "{0}年7月"],
    ["August {0}", "Agosto {0}", "Agosto {0}", "August {0}", "Août {0}", "Август {0}", "{0}年8月", "{0}년 8월", "Tháng 8 {0}", "สิงหาคม {0}", "Agustus {0}", "{0}年8月"],
    ["September {0}", "Septiembre {0}", "Setembro {0}", "September {0}", "Septembre {0}", "Сентябрь {0}", "{0}年9月", "{0}년 9월", "Tháng 9 {0}", "กันยายน {0}", "September {0}", "{0}年9月"],
    ["October {0}", "Octubre {0}", "Outubro {0}", "Oktober {0}", "Octobre {0}", "Октябрь {0}", "{0}年10月", "{0}년 10월", "Tháng 10 {0}", "ตุลาคม {0}", "Oktober {0}", "{0}年10月"],
    ["November {0}", "Noviembre {0}", "Novembro {0}", "November {0}", "Novembre {0}", "Ноябрь {0}", "{0}年11月", "{0}년 11월", "Tháng 11 {0}", "พฤศจิกายน {0}", "November {0}", "{0}年11月"],
    ["December {0}", "Diciembre {0}", "Dezembro {0}", "Dezember {0}", "Décembre {0}", "Декабрь {0}", "{0}年12月", "{0}년 12월", "Tháng 12 {0}", "ธันวาคม {0}", "Desember {0}", "{0}年12月"],
]
TEXTS = {
    "calendar_title": ["Daily Challenge", "Desafío diario", "Desafio diário", "Tägliche Herausforderung", "Défi du jour",
                       "Ежедневное испытание", "デイリーチャレンジ", "일일 챌린지", "Thử thách hằng ngày", "ภารกิจประจำวัน",
                       "Tantangan Harian", "每日挑战"],
    "calendar_play": ["Play", "Jugar", "Jogar", "Spielen", "Jouer", "Играть", "プレイ", "플레이", "Chơi", "เล่น", "Main", "开始"],
    "calendar_replay_ad": ["Watch", "Ver", "Assistir", "Ansehen", "Regarder", "Смотреть", "視聴", "시청", "Xem", "ดู", "Tonton", "观看"],
    "calendar_done": ["Completed!", "¡Completado!", "Concluído!", "Geschafft!", "Terminé !", "Пройдено!", "クリア！", "완료!",
                      "Hoàn thành!", "สำเร็จ!", "Selesai!", "已完成！"],
    "calendar_button": ["Calendar", "Calendario", "Calendário", "Kalender", "Calendrier", "Календарь", "カレンダー", "달력",
                        "Lịch", "ปฏิทิน", "Kalender", "日历"],
    "calendar_missed": ["Missed day: play it again", "Día perdido: vuelve a jugarlo", "Dia perdido: jogue de novo",
                        "Verpasster Tag: nachholen", "Jour manqué : rejouez-le", "Пропущенный день: сыграйте снова",
                        "見逃した日：もう一度プレイ", "놓친 날: 다시 플레이", "Ngày bị lỡ: chơi lại", "วันที่พลาด: เล่นอีกครั้ง",
                        "Hari terlewat: main lagi", "错过的日子：再玩一次"],
    "calendar_unlock": ["Unlock Level {0}", "Nivel {0} para desbloquear", "Desbloqueia no nível {0}", "Ab Level {0}",
                        "Débloqué au niveau {0}", "Откроется на уровне {0}", "レベル{0}で解放", "레벨 {0}에 열림", "Mở ở cấp {0}",
                        "ปลดล็อกที่เลเวล {0}", "Buka di level {0}", "第{0}关解锁"],
}
for m in range(12):
    TEXTS["key_month_%d" % (m + 1)] = MONTHS[m]

# ---- modes, days and milestones ----
def data_assets():

    for kind, ids in (("easy", [[1, 2, 3], [1, 2, 3, 4, 5, 6, 7]]), ("hard", [[6, 7], [6, 7, 8, 9, 10]])):
        write("level/modes/daily_%s_storage" % kind, {"type": "LevelStorage", "LevelLists": [{"list": l} for l in ids]})
        write("level/modes/daily_%s_settings" % kind, {"type": "LevelSettings", "levelFormat": "Level_{0}", "levelMax": 10,
                                                      "loadMode": "AssetPack", "storage": "level/modes/daily_%s_storage" % kind})
        write("level/modes/daily_%s" % kind, {"type": "GameModeData", "id": "daily_" + kind, "modeName": "daily_" + kind,
                                              "settings": "level/modes/daily_%s_settings" % kind, "modeType": "DailyChallenge"})
    # Every Sunday-ish seventh day of the month and the last days are Hard.
    HARD = {7, 14, 21, 28, 30, 31}
    write(E + "daily_mode_config", {"type": "DailyModeConfig", "id": "daily_mode_config", "dailyModeConfigs": [
        {"day": d, "configType": "Hard" if d in HARD else "Normal"} for d in range(1, 32)]})
    REWARDS = {
        "coin_200": ("RewardCoinData", "Coin", 200, "sprites/rewards/coin", {}),
        "coin_500": ("RewardCoinData", "Coin", 500, "sprites/rewards/coin", {}),
        "coin_1000": ("RewardCoinData", "Coin", 1000, "sprites/rewards/coin", {}),
        "bomb_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"}),
        "time_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_time", {"boosterType": "Time", "stringFormatValue": "x{0}"}),
        "swap_3": ("RewardBoosterData", "Booster", 3, "sprites/rewards/booster_swap", {"boosterType": "Swap", "stringFormatValue": "x{0}"}),
    }
    for key, (kind, rtype, count, icon, extra) in REWARDS.items():
        r = {"type": kind, "id": "calendar_reward_" + key, "rewardType": rtype, "count": count, "rewardName": rtype, "icon": icon}
        r.update(extra)
        write(E + "rewards/" + key, r)
    write(E + "progress_config", {"type": "ChallengeProgressConfig", "id": "challenge_progress_config", "milestones": [
        {"icon": S + "chest_small", "type": "FixedValue", "value": 7, "reward": [E + "rewards/coin_200", E + "rewards/bomb_2"]},
        {"icon": S + "chest_medium", "type": "FixedValue", "value": 15, "reward": [E + "rewards/coin_500", E + "rewards/time_2"]},
        {"icon": S + "chest_big", "type": "LastDayOfMonth", "value": 0, "reward": [E + "rewards/coin_1000", E + "rewards/swap_3"]},
    ]})


SPRITES = {
    "cell": {"shape": "roundrect", "width": 120, "height": 100, "radius": 22, "color": "#ffffff", "outline": 4, "outlineColor": "#d8c8a8"},
    "ring": {"shape": "roundrect", "width": 130, "height": 110, "radius": 26, "color": "#00000000", "outline": 9, "outlineColor": "#2f7fd6"},
    "check": {"shape": "star", "width": 70, "height": 70, "gradient": "vertical", "color": "#b6f28a", "color2": "#45a82e",
              "outline": 4, "outlineColor": "#1f6a18"},
    "arrow": {"shape": "circle", "width": 96, "height": 96, "gradient": "vertical", "color": "#ffe27a", "color2": "#e09a1e",
              "outline": 5, "outlineColor": "#a8501a", "highlight": 0.4},
    "chest_locked": {"shape": "roundrect", "width": 110, "height": 90, "radius": 18, "gradient": "vertical", "color": "#d6d0c8",
                     "color2": "#9a948c", "outline": 5, "outlineColor": "#5f5a54"},
    "chest_unlocked": {"shape": "roundrect", "width": 110, "height": 90, "radius": 18, "gradient": "vertical", "color": "#ffe27a",
                       "color2": "#e09a1e", "outline": 5, "outlineColor": "#a8501a", "highlight": 0.5,
                       "shadow": True, "shadowOffset": 4, "shadowSoftness": 5, "shadowColor": "#00000050"},
    "chest_small": {"shape": "roundrect", "width": 70, "height": 54, "radius": 10, "gradient": "vertical", "color": "#c98f5c",
                    "color2": "#8a5a2b", "outline": 4, "outlineColor": "#5a3418"},
    "chest_medium": {"shape": "roundrect", "width": 70, "height": 54, "radius": 10, "gradient": "vertical", "color": "#8fd3ff",
                     "color2": "#2f7fd6", "outline": 4, "outlineColor": "#1b4f8f"},
    "chest_big": {"shape": "roundrect", "width": 70, "height": 54, "radius": 10, "gradient": "vertical", "color": "#d9a6ff",
                  "color2": "#7a3fd0", "outline": 4, "outlineColor": "#45207a"},
    "home_button": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical", "color": "#ffb3a0",
                    "color2": "#e0463a", "outline": 6, "outlineColor": "#8f1f1f", "highlight": 0.4, "shadow": True,
                    "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "home_button_locked": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical",
                           "color": "#d6d0c8", "color2": "#9a948c", "outline": 6, "outlineColor": "#5f5a54"},
    "banner": {"shape": "roundrect", "width": 600, "height": 110, "radius": 40, "gradient": "vertical", "color": "#eaffd8",
               "color2": "#b6f28a", "outline": 5, "outlineColor": "#45a82e"},
    "page": {"shape": "roundrect", "width": 84, "height": 70, "radius": 10, "color": "#ffffff", "outline": 4, "outlineColor": "#8f1f1f"},
}

# ---- the popup ----

P = "Panel/"
G = P + "Grid/"
CELL = G + "DayTemplate/"
STYLES = [("Inactive", "#eee6d8", "#9a948c"), ("Inprogress", "#ffe27a", "#8a3a10"), ("Completed", "#b6f28a", "#1f6a18"),
          ("UnComplete", "#ffc0b8", "#8f1f1f")]
day_cell = obj("DayTemplate", [rt((0, 1), (0, 1), (0, 0), (120, 100)), {
    "type": "DayEleUI", "dayTxt": CELL + "Content/Day", "contentObj": CELL + "Content", "contentImg": CELL + "Content",
    "tickObj": CELL + "Content/Tick", "btn": CELL + "Button",
    "dayEleDatas": [{"dayEleType": n, "sprite": S + "cell", "color": fg, "bgColor": bg} for n, bg, fg in STYLES]}], [
    obj("Content", [rt(*FULL), image(S + "cell", sliced=True)], [
        obj("Day", [rt(*FULL), text("1", 46, BROWN, best_fit=False)]),
        obj("Tick", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (70, 70)), image(S + "check")], active=False)]),
    obj("Button", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                   button([call(G + "DayTemplate", "DayEleUI", "OnClickBtn")])]),
])
header_cell = obj("HeaderTemplate", [rt((0, 1), (0, 1), (0, 0), (120, 100)), {"type": "WeekDayUI", "titleTxt": G + "HeaderTemplate/Title"}],
                  [obj("Title", [rt(*FULL), text("Sun", 36, "#000000", best_fit=False)])])
CH = P + "Progress/Bar/Checkpoints/ChestTemplate/"
chest = obj("ChestTemplate", [rt((0, 0.5), (0, 0.5), (0, 0), (120, 130)), {
    "type": "CalenderCheckPoint", "dayText": CH + "Day", "bgImg": CH + "Body/Back", "iconImg": CH + "Body/Icon",
    "claimedMark": CH + "Claimed", "rewardBtn": CH + "Button", "lockedSprite": S + "chest_locked",
    "unlockedSprite": S + "chest_unlocked", "chestCheckPointAnimation": CH + "Body", "rewardManager": "rewards/reward_manager",
    "rewardGroupUI": CH + "Preview", "claimedColor": "#8c8c8cff"}], [
    obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, 20), (110, 90)),
                 {"type": "ChestCheckPointAnimation", "jumpPower": 24, "jumpDuration": 1, "shakeStrength": 12}], [
        obj("Back", [rt(*FULL), image(S + "chest_locked")]),
        obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (70, 54)), image(S + "chest_small")])]),
    obj("Day", [rt((0.5, 0), (0.5, 0), (0, -8), (110, 44)), text("7", 34, "#ffffff", outline=3, outline_color=BROWN, best_fit=False)]),
    obj("Claimed", [rt((0.5, 0.5), (0.5, 0.5), (30, 40), (56, 56)), image(S + "check")], active=False),
    obj("Button", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                   button([call(P + "Progress/Bar/Checkpoints/ChestTemplate", "CalenderCheckPoint", "OnClickRewardBtn")])]),
    obj("Preview", [rt((0.5, 1), (0.5, 1), (0, 120), (300, 120)), image("sprites/missions/row_back", sliced=True),
                    {"type": "RewardGroupUI", "template": CH + "Preview/Template", "content": CH + "Preview/Content",
                     "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1}], [
        obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False,
                                    "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 100)),
                         {"type": "RewardUI", "icon": CH + "Preview/Template/Icon", "txtValue": CH + "Preview/Template/Value"}], [
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -6), (70, 70)), image("sprites/rewards/coin")]),
            obj("Value", [rt((0, 0), (1, 0), (0, 4), (0, 36)), text("0", 28, BROWN, best_fit=False)])])], active=False),
])


def big(name, key, pos, op, sprite="sprites/button", outline="#1d6a24", size=(400, 130), icon=None, children=None, active=None):
    kids = [obj("Label", [rt((0, 0), (1, 1), (30 if icon else 0, 2), (-40, 0)),
                          text(key, 50, "#ffffff", outline=5, outline_color=outline), localized("outline")])]
    if icon:
        kids.insert(0, obj("Icon", [rt((0, 0.5), (0, 0.5), (60, 0), (76, 76)), image(icon)]))
    return obj(name, [rt((0.5, 0), (0.5, 0), pos, size), image(sprite, sliced=True, raycast=True),
                      button([call("", "ChallengeCalenderPopup", op)])], kids + (children or []), active=active)


panel = [
    {"prefab": "prefabs/popups/parts/header", "name": "Header",
     "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
     "children": [{"name": "Title", "components": [{"type": "Text", "text": "calendar_title", "bestFit": True, "minFontSize": 30},
                                                   localized("outline")]}]},
    {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
     "components": [dict({"type": "ButtonUI", "onClick": [call("", "ChallengeCalenderPopup", "Close")]}, **SOUND)]},
    obj("MonthTitle", [rt((0.5, 1), (0.5, 1), (0, -175), (560, 80)), text("key_month_1", 52, BROWN), localized()]),
    obj("PrevButton", [rt((0.5, 1), (0.5, 1), (-380, -175), (96, 96)), image(S + "arrow", raycast=True),
                       button([call("", "ChallengeCalenderPopup", "PreMonth")])],
        [obj("Label", [rt(*FULL), text("<", 56, "#ffffff", outline=4, outline_color="#a8501a", best_fit=False)])]),
    obj("NextButton", [rt((0.5, 1), (0.5, 1), (380, -175), (96, 96)), image(S + "arrow", raycast=True),
                       button([call("", "ChallengeCalenderPopup", "NextMonth")])],
        [obj("Label", [rt(*FULL), text(">", 56, "#ffffff", outline=4, outline_color="#a8501a", best_fit=False)])]),
    obj("Grid", [rt((0.5, 1), (0.5, 1), (0, -240), (900, 756), pivot=(0.5, 1)),
                 {"type": "GridLayoutGroup", "cellSize": [120, 100], "spacing": [10, 8], "constraint": "FixedColumnCount",
                  "constraintCount": 7}], [header_cell, day_cell]),
    obj("SelectedMark", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (132, 112)), image(S + "ring")], active=False),
    obj("Progress", [rt((0.5, 0), (0.5, 0), (0, 330), (820, 150)), {
        "type": "ChallengeCalenderProgress", "config": E + "progress_config", "fillImg": P + "Progress/Bar/Fill",
        "calenderCheckPointTemplate": P + "Progress/Bar/Checkpoints/ChestTemplate",
        "checkpointsContainer": P + "Progress/Bar/Checkpoints"}], [
        obj("Bar", [rt((0, 0), (1, 0), (0, 30), (0, 34)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt(*FULL), image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)]),
            obj("Checkpoints", [rt(*FULL)], [chest])])]),
    big("PlayButton", "calendar_play", (0, 110), "OnPlayBtnClick", active=False),
    obj("Replay", [rt((0.5, 0), (0.5, 0), (0, 110), (860, 130))], [
        obj("Hint", [rt((0.5, 1), (0.5, 1), (0, 60), (860, 50)), text("calendar_missed", 34, BROWN), localized()]),
        obj("CoinButton", [rt((0.5, 0.5), (0.5, 0.5), (-210, 0), (400, 130)), image("sprites/button", sliced=True, raycast=True),
                           button([call("", "ChallengeCalenderPopup", "OnCoinbtnClick")])], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (60, 0), (76, 76)), image("sprites/rewards/coin")]),
            obj("Label", [rt((0, 0), (1, 1), (30, 2), (-40, 0)), text("100", 54, "#ffffff", outline=5, outline_color="#1d6a24")])]),
        obj("AdButton", [rt((0.5, 0.5), (0.5, 0.5), (210, 0), (400, 130)), image("sprites/missions/button_blue", sliced=True, raycast=True),
                         button([call("", "ChallengeCalenderPopup", "OnAdsBtnClick")])], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (60, 0), (76, 76)), image("sprites/missions/icon_ad")]),
            obj("Label", [rt((0, 0), (1, 1), (30, 2), (-40, 0)), text("calendar_replay_ad", 50, "#ffffff", outline=5, outline_color="#1b4f8f"),
                          localized("outline")])]),
    ], active=False),
    obj("CompletedMark", [rt((0.5, 0), (0.5, 0), (0, 110), (600, 110)), image(S + "banner", sliced=True)],
        [obj("Label", [rt(*FULL), text("calendar_done", 56, "#1f6a18", outline=4, outline_color="#ffffff"), localized("outline")])],
        active=False),
]
POPUP = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}


def write_all():
    data_assets()
    write(E + "level_unlock", {"type": "IntVariable", "_value": 3, "_defaultValue": 3, "_readOnly": True})
    for name, spec in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **spec))
    comp = dict({"type": "ChallengeCalenderPopup", "id": "challenge_calender_popup", "placement": "calendar_popup",
                 "settings": {"weekStartDay": "Sunday", "showNeighborDays": True, "showWeekHeaders": True, "useMinYear": True,
                              "minYear": 2026, "useMaxYear": True, "maxYear": 0},
                 "dailyModeConfig": E + "daily_mode_config", "gameModeSetup": "level/modes/game_mode_setup",
                 "dailyEasySettings": "level/modes/daily_easy", "dailyHardSettings": "level/modes/daily_hard",
                 "gridContent": P + "Grid", "dayEleUITemplate": G + "DayTemplate", "weekDayHeaderTemplate": G + "HeaderTemplate",
                 "monthYearText": P + "MonthTitle", "preBtn": P + "PrevButton", "nextBtn": P + "NextButton",
                 "playBtn": P + "PlayButton", "unCompleteBtnGroup": P + "Replay", "coinBtn": P + "Replay/CoinButton",
                 "daySelectedVisual": P + "SelectedMark", "completedMark": P + "CompletedMark", "progress": P + "Progress",
                 "loadSceneEvent": "events/load_scene", "onLevelLoadComplete": "level/events/level_load_complete",
                 "rewardAd": "ads/reward_ad", "trackingResourceSpendAnalytics": "analytics/events/resource_spend"}, **POPUP)
    popup = obj("ChallengeCalenderPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (1000, 1560)), image("sprites/popups/panel", sliced=True, raycast=True)], panel)])
    write("prefabs/popups/challenge_calender_popup", popup, stamp=True)
    write("prefabs/events/calender_button", home_button(), stamp=True)
    for i, lang in enumerate(LANGS):
        write("localization/calendar/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


def home_button():
    """The calendar's home button, 150 x 150, anchored to the canvas's top right corner."""
    b = ""
    return obj("CalenderBtn", [
        rt((1, 1), (1, 1), (-110, -1450), (150, 150)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "CalenderBtn", "OnClick")]),
        {"type": "TapView"},
        {"type": "CalenderBtn", "id": "calender_button", "popupType": "Menu", "levelShow": E + "level_unlock",
         "levelCurrent": "variables/level_current", "buttonActiveUI": b + "Look", "txtLevelUnlock": b + "Look/Locked/Level",
         "stringFormatLevelUnlock": "calendar_unlock", "iconNoti": b + "Look/Unlocked/Dot"}], [
        obj("Look", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": b + "Look/Unlocked", "groupDeactive": b + "Look/Locked"}], [
            obj("Unlocked", [rt(*FULL)], [
                obj("Back", [rt(*FULL), image(S + "home_button")]),
                obj("Page", [rt((0.5, 0.5), (0.5, 0.5), (0, 14), (84, 70)), image(S + "page")],
                    [obj("Day", [rt(*FULL), text("31", 40, "#8f1f1f", best_fit=False)])]),
                obj("Label", [rt((0, 0), (1, 0), (0, 6), (0, 40), pivot=(0.5, 0)),
                              text("calendar_button", 28, "#ffffff", outline=3, outline_color="#8f1f1f"), localized("outline")]),
                obj("Dot", [rt((1, 1), (1, 1), (-8, -8), (44, 44)), image("sprites/missions/dot")]),
            ]),
            obj("Locked", [rt(*FULL)], [
                obj("Back", [rt(*FULL), image(S + "home_button_locked")]),
                obj("Page", [rt((0.5, 0.5), (0.5, 0.5), (0, 14), (84, 70)), image(S + "page", color="#c8c8c8ff")]),
                obj("Level", [rt((0, 0), (1, 0), (0, 6), (0, 40), pivot=(0.5, 0)),
                              text("", 26, "#ffffff", outline=3, outline_color="#5f5a54"), localized("outline")]),
            ], active=False),
        ]),
    ])


def wire_menu(scene):
    """Places the calendar's home button (removing an older copy first)."""
    parts.place_home_button(scene, "CalenderBtn", "prefabs/events/calender_button")


def wire_manager(templates):
    if "prefabs/popups/challenge_calender_popup" not in templates:
        templates.append("prefabs/popups/challenge_calender_popup")


if __name__ == "__main__":
    write_all()
