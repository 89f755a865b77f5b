#!/usr/bin/env python3
"""Writes the weekly diamond hunt's content: its shared variables, the ten hunt levels with their
goals and rewards, the hunt asset, the reward row, the introduction and hunt popups (a ladder of
level cells, last level at the top, under the widget that pours the pool), the home button, the
in-level counter and diamond flight, pictures and texts. `wire_menu` places the button and the
hunt's manager on the home screen, `wire_manager` lists the popups, `wire_gameplay` places the
in-level widgets. Run from the repository root: python3 tools/content/hunt.py [--out DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import parts  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text  # noqa: E402

E = "events/hunt/"
S = "sprites/hunt/"
HUNT = "rewards/owners/diamond_hunt"
TOOL = "content/hunt.py"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]


def write(key, value, stamp=False):
    parts.OUT = CONTENT
    parts.write(key, stamped(TOOL, value) if stamp else value)


TEXTS = {
    "hunt_title": ["Diamond Hunt", "Caza de diamantes", "Caça aos diamantes", "Diamantenjagd", "Chasse aux diamants",
                   "Охота за алмазами", "ダイヤハント", "다이아몬드 사냥", "Săn kim cương", "ล่าเพชร", "Berburu Berlian", "钻石猎人"],
    "hunt_button": ["Hunt", "Caza", "Caça", "Jagd", "Chasse", "Охота", "ハント", "사냥", "Săn", "ล่า", "Berburu", "猎人"],
    "hunt_start_text": ["Make a match of five in a level to find a diamond. Win the level to keep them and climb the ladder for prizes!",
                        "Haz una combinación de cinco para encontrar un diamante. ¡Gana el nivel para conservarlos y sube por premios!",
                        "Faça uma combinação de cinco para achar um diamante. Vença a fase para guardá-los e suba por prêmios!",
                        "Eine Fünferreihe im Level bringt einen Diamanten. Gewinne das Level, um sie zu behalten, und steige für Preise auf!",
                        "Alignez cinq pièces pour trouver un diamant. Gagnez le niveau pour les garder et grimpez pour des prix !",
                        "Соберите пять в ряд, чтобы найти алмаз. Пройдите уровень, чтобы сохранить их, и поднимайтесь за призами!",
                        "5つそろえてダイヤを見つけよう。レベルをクリアすると手に入り、はしごを登って賞品をゲット！",
                        "5개를 맞추면 다이아몬드를 찾아요. 레벨을 깨면 얻고 사다리를 올라 상품을 받으세요!",
                        "Ghép năm để tìm kim cương. Thắng màn để giữ chúng và leo thang nhận quà!",
                        "จับคู่ห้าเพื่อหาเพชร ชนะด่านเพื่อเก็บไว้และไต่บันไดรับรางวัล!",
                        "Cocokkan lima untuk menemukan berlian. Menangkan level untuk menyimpannya dan naiki tangga hadiah!",
                        "五消即可找到钻石。过关即可保留，并沿阶梯赢取奖励！"],
    "hunt_start": ["Start", "Empezar", "Começar", "Los", "Commencer", "Начать", "スタート", "시작", "Bắt đầu", "เริ่ม", "Mulai", "开始"],
    "hunt_unlock": ["Unlock at level {0}", "Se desbloquea en el nivel {0}", "Desbloqueia no nível {0}", "Ab Level {0}",
                    "Débloqué au niveau {0}", "Откроется на уровне {0}", "レベル{0}で解放", "레벨 {0}에 열림", "Mở ở cấp {0}",
                    "ปลดล็อกที่เลเวล {0}", "Buka di level {0}", "第{0}关解锁"],
    "hunt_tutorial_1": ["Every match of five in a level finds a diamond.", "Cada combinación de cinco encuentra un diamante.",
                        "Cada combinação de cinco acha um diamante.", "Jede Fünferreihe findet einen Diamanten.",
                        "Chaque alignement de cinq trouve un diamant.", "Каждые пять в ряд дают алмаз.", "5つそろえるごとにダイヤ1個。",
                        "5개 맞출 때마다 다이아몬드 1개.", "Mỗi lần ghép năm được một kim cương.", "จับคู่ห้าแต่ละครั้งได้เพชรหนึ่งเม็ด",
                        "Setiap cocok lima memberi satu berlian.", "每次五消获得一颗钻石。"],
    "hunt_tutorial_2": ["Win the level to keep them; giving up loses them.", "Gana el nivel para conservarlos; si te rindes, se pierden.",
                        "Vença a fase para guardá-los; desistir os perde.", "Gewinne das Level, sonst sind sie weg.",
                        "Gagnez le niveau pour les garder ; abandonner les perd.", "Пройдите уровень, чтобы сохранить их.",
                        "クリアで獲得、あきらめると失います。", "레벨을 깨야 얻고, 포기하면 잃어요.", "Thắng màn để giữ, bỏ cuộc sẽ mất.",
                        "ชนะด่านเพื่อเก็บไว้ ยอมแพ้จะเสียไป", "Menangkan level untuk menyimpannya.", "过关即可保留，放弃则失去。"],
    "hunt_tutorial_3": ["Fill each step of the ladder for its prize.", "Llena cada escalón para su premio.",
                        "Encha cada degrau para ganhar o prêmio.", "Fülle jede Stufe für ihren Preis.",
                        "Remplissez chaque marche pour son prix.", "Заполните каждую ступень ради приза.", "各段を満たして賞品をゲット。",
                        "각 단계를 채워 상품을 받으세요.", "Lấp đầy mỗi bậc để nhận quà.", "เติมแต่ละขั้นเพื่อรับรางวัล",
                        "Isi setiap anak tangga untuk hadiahnya.", "填满每一级即可领奖。"],
    "hunt_tutorial_4": ["The hunt starts again every Monday.", "La caza vuelve a empezar cada lunes.", "A caça recomeça toda segunda.",
                        "Die Jagd beginnt jeden Montag neu.", "La chasse recommence chaque lundi.", "Охота начинается заново каждый понедельник.",
                        "ハントは毎週月曜にリセット。", "사냥은 매주 월요일에 다시 시작해요.", "Cuộc săn bắt đầu lại mỗi thứ Hai.",
                        "การล่าเริ่มใหม่ทุกวันจันทร์", "Perburuan dimulai lagi setiap Senin.", "猎人每周一重新开始。"],
    "hunt_match5": ["Make a match-5 to get a diamond!", "¡Haz una combinación de 5 para un diamante!",
                    "Faça uma combinação de 5 para ganhar um diamante!", "Mach eine Fünferreihe für einen Diamanten!",
                    "Alignez 5 pièces pour un diamant !", "Соберите 5 в ряд, чтобы получить алмаз!", "5つそろえてダイヤをゲット！",
                    "5개를 맞춰 다이아몬드를 얻으세요!", "Ghép 5 để nhận kim cương!", "จับคู่ 5 เพื่อรับเพชร!",
                    "Cocokkan 5 untuk dapat berlian!", "五消即可获得钻石！"],
}

GOALS = [5, 8, 10, 12, 15, 18, 20, 25, 30, 40]
PRIZES = [("coin", 100), ("bomb", 1), ("coin", 200), ("time", 1), ("coin", 300), ("swap", 2), ("coin", 500), ("bomb", 2),
          ("coin", 800), ("coin", 1500)]
SPRITES = {
    "diamond": {"shape": "diamond", "width": 96, "height": 110, "gradient": "vertical", "color": "#c8f4ff", "color2": "#2fa8e0",
                "outline": 5, "outlineColor": "#1b5f8f", "highlight": 0.6},
    "cell": {"shape": "roundrect", "width": 820, "height": 170, "radius": 30, "gradient": "vertical", "color": "#ffffff",
             "color2": "#e8f4ff", "outline": 5, "outlineColor": "#7ab0d8"},
    "cell_top": {"shape": "roundrect", "width": 820, "height": 170, "radius": 30, "gradient": "vertical", "color": "#fff3a0",
                 "color2": "#ffd060", "outline": 5, "outlineColor": "#c8801e"},
    "badge": {"shape": "circle", "width": 110, "height": 110, "gradient": "vertical", "color": "#8fd3ff", "color2": "#2f7fd6",
              "outline": 5, "outlineColor": "#1b4f8f"},
    "badge_done": {"shape": "circle", "width": 110, "height": 110, "gradient": "vertical", "color": "#b6f28a", "color2": "#45a82e",
                   "outline": 5, "outlineColor": "#1f6a18"},
    "lock": {"shape": "roundrect", "width": 80, "height": 80, "radius": 16, "color": "#9a948c", "outline": 4, "outlineColor": "#5f5a54"},
    "home_button": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical", "color": "#a6e4ff",
                    "color2": "#3a8fe0", "outline": 6, "outlineColor": "#1b4f8f", "highlight": 0.4, "shadow": True,
                    "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "home_button_locked": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical",
                           "color": "#d6d0c8", "color2": "#9a948c", "outline": 6, "outlineColor": "#5f5a54"},
    "counter": {"shape": "roundrect", "width": 200, "height": 80, "radius": 38, "color": "#1a103380", "outline": 3, "outlineColor": "#ffffff80"},
}
POPUP = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}
P = "Panel/"


def variables():
    def var(name, kind, key=None, value=None, persist=True):
        v = {"type": kind}
        if persist:
            v.update({"_persistWithGameData": True, "_dataKey": key})
        if value is not None:
            v.update({"_value": value, "_defaultValue": value})
        if not persist:
            v["_readOnly"] = True
        write(E + name, v)
    var("is_first_start", "BoolVariable", "diamond_hunt_is_first_start")
    var("is_check", "BoolVariable", "diamond_hunt_is_check")
    var("is_show", "BoolVariable", value=True, persist=False)
    var("is_unlocked", "BoolVariable", "diamond_hunt_is_unlocked")
    var("level_unlock", "IntVariable", value=4, persist=False)
    var("is_active", "BoolVariable", "diamond_hunt_is_active")
    write(E + "on_open", {"type": "GameEvent"})
    write(E + "generation", {"type": "GenerationEvent"})
    write(E + "move_to", {"type": "GameObjectGameEvent"})


def levels():
    keys = []
    for n, (goal, (kind, count)) in enumerate(zip(GOALS, PRIZES), 1):
        if kind == "coin":
            r = {"type": "RewardCoinData", "rewardType": "Coin", "icon": "sprites/rewards/coin"}
        else:
            r = {"type": "RewardBoosterData", "rewardType": "Booster", "icon": "sprites/rewards/booster_" + kind,
                 "boosterType": kind.title(), "stringFormatValue": "x{0}"}
        r.update({"id": "diamond_hunt_prize_%d" % n, "count": count, "rewardName": r["rewardType"]})
        write(E + "levels/prize_%d" % n, r)
        write(E + "levels/reward_%d" % n, {"type": "DiamondHuntLevelRewardData", "id": "diamond_hunt_reward_%d" % n,
                                           "listReward": [E + "levels/prize_%d" % n], "isChangeBg": n == len(GOALS),
                                           "bg": S + "cell_top"})
        write(E + "levels/level_%d" % n, {"type": "DiamondHuntLevelData", "id": "diamond_hunt_level_%d" % n, "point": goal,
                                          "rewardData": E + "levels/reward_%d" % n})
        keys.append(E + "levels/level_%d" % n)
    write(HUNT, {"type": "DiamondHuntData", "id": "diamond_hunt", "point": "level/stats/diamond_amount",
                 "pointCache": "level/stats/diamond_amount_cache", "isFirstStart": E + "is_first_start", "isCheck": E + "is_check",
                 "isShow": E + "is_show", "isUnlocked": E + "is_unlocked", "levelUnlock": E + "level_unlock",
                 "levelCurrent": "variables/level_current", "resetDay": 1, "resetHour": 0, "resetMinute": 0, "listLevelData": keys})
    write(E + "reward_group_config", {"type": "RewardGroupConfig", "groupTemplate": "prefabs/events/hunt_reward_row"})


def reward_row():
    return obj("HuntRewardRow", [rt(*FULL), {"type": "RewardGroupUI", "template": "Template", "content": "Content",
                                            "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1}], [
        obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False,
                                    "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)), {"type": "RewardUI", "icon": "Template/Icon", "txtValue": "Template/Value"}], [
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -4), (84, 84), pivot=(0.5, 1)), image("sprites/rewards/coin", preserveAspect=True)]),
            obj("Value", [rt((0, 0), (1, 0), (0, 0), (0, 34), pivot=(0.5, 0)), text("0", 30, BROWN, best_fit=False)])], active=False)])


def process_widget(path, runtime):
    w = path + "/"
    return obj("Process", [rt((0.5, 1), (0.5, 1), (0, -170), (880, 250), pivot=(0.5, 1)), {
        "type": "DiamondHuntProcessUI", "broad": w + "Board", "isActive": E + "is_active", "diamondHuntData": HUNT,
        "timerUI": w + "Board/Timer", "rewardGroupConfigUI": w + "Board/Reward", "isUpdateRuntime": runtime,
        "delayUpdateTime": 0.5, "buttonActiveUI": w + "Board/State", "txtUnlock": w + "Board/State/Locked/Text",
        "stringFormatTextUnlock": "hunt_unlock", "processValue": w + "Board/State/Unlocked/Bar/Fill", "timeProcessRun": 0.5,
        "easeProcessRun": "OutQuad", "txtCount": w + "Board/State/Unlocked/Bar/Count", "stringTextCountFormat": "{0}/{1}",
        "rewardManager": "rewards/reward_manager", "blockUI": w + "Block"}], [
        obj("Board", [rt(*FULL), image("sprites/missions/row_back", sliced=True)], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (80, 10), (96, 110)), image(S + "diamond")]),
            obj("State", [rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "ButtonActiveUI", "groupActive": w + "Board/State/Unlocked",
                                                             "groupDeactive": w + "Board/State/Locked"}], [
                obj("Unlocked", [rt(*FULL)], [
                    obj("Bar", [rt((0, 0.5), (0, 0.5), (150, 10), (460, 56), pivot=(0, 0.5)), image("sprites/missions/bar_back", sliced=True)], [
                        obj("Fill", [rt(*FULL), image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)]),
                        obj("Count", [rt(*FULL), text("0/5", 38, "#ffffff", outline=3, outline_color="#1b4f8f", best_fit=False)])])]),
                obj("Locked", [rt(*FULL)], [obj("Text", [rt((0, 0.5), (0, 0.5), (150, 10), (460, 60), pivot=(0, 0.5)),
                                                        text("", 36, BROWN), localized()])], active=False)]),
            obj("Reward", [rt((1, 0.5), (1, 0.5), (-120, 10), (200, 150)), {"type": "RewardGroupConfigUI",
                                                                          "rewardGroupParent": w + "Board/Reward",
                                                                          "config": E + "reward_group_config"}]),
            obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 10), (300, 48), pivot=(0.5, 0)), image("sprites/rewards/counter_back", sliced=True),
                          {"type": "TimerUI", "initOnStart": False, "txtTime": w + "Board/Timer/Text"}],
                [obj("Text", [rt(*FULL), text("--:--", 30, "#ffffff")])]),
        ]),
        obj("Block", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image("sprites/white_square", color="#00000001", raycast=True)], active=False),
    ])


def level_cell():
    c = P + "LevelTemplate/"
    return obj("LevelTemplate", [rt((0.5, 1), (0.5, 1), (0, 0), (820, 170)), {
        "type": "DiamondHuntLevelUI", "countActiveUI": c + "Badge", "txtCount": c + "Badge/Number", "lockUI": c + "Lock",
        "elementUI": c + "Element", "processGroup": c + "Progress", "processValue": c + "Progress/Fill", "timeProcessRun": 0.5}], [
        obj("Element", [rt(*FULL), {"type": "DiamondHuntElementUI", "bgImg": c + "Element/Back", "rewardGroupParent": c + "Element/Reward",
                                    "config": E + "reward_group_config", "completeActiveUI": c + "Element/Complete",
                                    "collectActiveUI": c + "Element/Collect", "rewardManager": "rewards/reward_manager",
                                    "broadMessage": c + "Element/Bubble", "buttonShenMessage": c + "Element/Info",
                                    "onPlaySoundEvent": "sounds/events/play_sound", "soundClaim": "sounds/click"}], [
            obj("Back", [rt(*FULL), image(S + "cell", sliced=True)]),
            obj("Reward", [rt((1, 0.5), (1, 0.5), (-150, 0), (200, 150))]),
            obj("Complete", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": c + "Element/Complete/Done", "groupDeactive": c + "Element/Complete/Open"}], [
                obj("Done", [rt((1, 0.5), (1, 0.5), (-40, 40), (60, 60)), image("sprites/missions/check")], active=False),
                obj("Open", [rt((1, 0.5), (1, 0.5), (-40, 40), (1, 1))])]),
            obj("Collect", [rt((1, 0.5), (1, 0.5), (-150, -55), (170, 56)), image("sprites/white_square", color="#00000000", raycast=True),
                            button([call(c + "Element", "DiamondHuntElementUI", "Claim")]),
                            {"type": "ButtonActiveUI", "groupActive": c + "Element/Collect/Off", "groupDeactive": c + "Element/Collect/On"}], [
                obj("On", [rt(*FULL), image("sprites/missions/button_green", sliced=True)],
                    [obj("Label", [rt(*FULL), text("login_claim", 30, "#ffffff", outline=3, outline_color="#1f6a18"), localized("outline")])],
                    active=False),
                obj("Off", [rt(*FULL)])]),
            obj("Info", [rt((1, 0.5), (1, 0.5), (-270, 40), (56, 56)), image("sprites/ui/badge", raycast=True),
                         button([call(c + "Element", "DiamondHuntElementUI", "ShowBroadMessage")])],
                [obj("Label", [rt(*FULL), text("?", 36, "#a8501a", best_fit=False)])]),
            obj("Bubble", [rt((1, 0.5), (1, 0.5), (-270, 110), (300, 90)), image("sprites/race/board", sliced=True)],
                [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-20, -10)), text("hunt_tutorial_3", 26, BROWN, min_size=14), localized()])],
                active=False),
        ]),
        obj("Badge", [rt((0, 0.5), (0, 0.5), (90, 0), (110, 110)), {"type": "ButtonActiveUI", "groupActive": c + "Badge/Done",
                                                                   "groupDeactive": c + "Badge/Open"}], [
            obj("Open", [rt(*FULL), image(S + "badge")]),
            obj("Done", [rt(*FULL), image(S + "badge_done")], active=False),
            obj("Number", [rt(*FULL), text("1", 52, "#ffffff", outline=4, outline_color="#1b4f8f", best_fit=False)])]),
        obj("Progress", [rt((0, 0.5), (0, 0.5), (180, 0), (380, 40), pivot=(0, 0.5)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt(*FULL), image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)])]),
        obj("Lock", [rt((0, 0.5), (0, 0.5), (90, 0), (80, 80)), image(S + "lock")], active=False),
    ], active=False)


def hunt_popup():
    panel = [
        {"prefab": "prefabs/popups/parts/header", "name": "Header", "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "hunt_title", "bestFit": True, "minFontSize": 30},
                                                       localized("outline")]}]},
        {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
         "components": [dict({"type": "ButtonUI", "onClick": [call("", "DiamondHuntPopup", "Close")]}, **SOUND)]},
        obj("Info", [rt((0, 1), (0, 1), (70, -70), (90, 90)), image("sprites/ui/badge", raycast=True),
                     button([call("", "DiamondHuntPopup", "ShowTutorial")])],
            [obj("Label", [rt(*FULL), text("?", 54, "#a8501a", best_fit=False)])]),
        process_widget(P + "Process", True),
        obj("List", [rt((0.5, 1), (0.5, 1), (0, -440), (860, 1080), pivot=(0.5, 1)), image("sprites/white_square", color="#00000000", raycast=True),
                     {"type": "Mask"}, {"type": "ScrollRect", "content": P + "List/Content", "horizontal": False, "vertical": True,
                                        "movementType": "Elastic"}], [
            obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                            {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter", "padding": [0, 0, 8, 8],
                             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                             "childForceExpandHeight": False}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
        level_cell(),
        obj("Tutorial", [rt(*FULL), {"type": "WeeklyRankTutorialUI", "broad": P + "Tutorial/Board", "view": P + "Tutorial/Board/View"}], [
            obj("Board", [rt(*FULL), image("sprites/white_square", color="#1a1033c8", raycast=True),
                          button([call(P + "Tutorial", "WeeklyRankTutorialUI", "Hide")])], [
                obj("View", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 700))], [
                    obj("Line%d" % n, [rt((0.5, 1), (0.5, 1), (0, -60 - 150 * n), (740, 130)), image("sprites/missions/row_back", sliced=True)],
                        [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-40, -20)), text("hunt_tutorial_%d" % (n + 1), 36, BROWN), localized()])])
                    for n in range(4)])], active=False)]),
    ]
    comp = dict({"type": "DiamondHuntPopup", "id": "diamond_hunt_popup", "placement": "diamond_hunt_popup", "diamondHuntData": HUNT,
                 "content": P + "List/Content", "levelCellTemplate": P + "LevelTemplate", "scrollRect": P + "List",
                 "timeScrollMove": 0.25, "easeScroll": "OutQuad", "tutorial": P + "Tutorial"}, **POPUP)
    return obj("DiamondHuntPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (1000, 1640)), image("sprites/popups/panel", sliced=True, raycast=True)], panel)])


def start_popup():
    comp = dict({"type": "DiamondHuntStartPopup", "id": "diamond_hunt_start_popup", "placement": "diamond_hunt_popup"}, **POPUP)
    return obj("DiamondHuntStartPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (880, 900)), image("sprites/popups/panel", sliced=True, raycast=True)], [
            {"prefab": "prefabs/popups/parts/header", "name": "Header", "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
             "children": [{"name": "Title", "components": [{"type": "Text", "text": "hunt_title", "bestFit": True, "minFontSize": 30},
                                                           localized("outline")]}]},
            {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
             "components": [dict({"type": "ButtonUI", "onClick": [call("", "DiamondHuntStartPopup", "Close")]}, **SOUND)]},
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -270), (180, 206)), image(S + "diamond")]),
            obj("Text", [rt((0.5, 1), (0.5, 1), (0, -500), (780, 240)), text("hunt_start_text", 40, BROWN), localized()]),
            obj("StartButton", [rt((0.5, 0), (0.5, 0), (0, 100), (420, 140)), image("sprites/button", sliced=True, raycast=True),
                                button([call("", "DiamondHuntStartPopup", "OnStart")])],
                [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-30, 0)), text("hunt_start", 56, "#ffffff", outline=5, outline_color="#1d6a24"),
                               localized("outline")])]),
        ])])


def home_button():
    """The hunt's home button, 150 x 150, anchored to the canvas's top left corner."""
    return obj("DiamondHuntButton", [
        rt((0, 1), (0, 1), (120, -1360), (150, 150)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "DiamondHuntButton", "OnClick")]),
        {"type": "TapView"},
        {"type": "DiamondHuntButton", "id": "diamond_hunt_button", "popupType": "Menu", "onOpenEvent": E + "on_open",
         "levelShow": E + "level_unlock", "levelCurrent": "variables/level_current", "diamondHuntData": HUNT}], [
        obj("Back", [rt(*FULL), image(S + "home_button")]),
        obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 14), (80, 92)), image(S + "diamond")]),
        obj("Label", [rt((0, 0), (1, 0), (0, 6), (0, 40), pivot=(0.5, 0)),
                      text("hunt_button", 28, "#ffffff", outline=3, outline_color="#1b4f8f"), localized("outline")]),
    ])


def gameplay_widgets():
    """The in-level counter (left margin, under the hearts), the match marker and the diamond's flight."""
    w = "Canvas/DiamondHunt/"
    return obj("DiamondHunt", [rt(*FULL), {
        "type": "DiamondGamePlayUI", "diamondHuntData": HUNT, "onMatch5Event": "events/board/match5",
        "onDiamondGenerationEvent": E + "generation", "fromTarget": w + "From", "display": w + "Counter"}], [
        obj("From", [rt((0, 0), (0, 0), (0, 0), (10, 10))]),
        obj("Counter", [rt((0, 1), (0, 1), (130, -390), (200, 80)), image(S + "counter", sliced=True, raycast=True),
                        button([call(w + "Counter", "DiamondDisplay", "OnClick")]),
                        {"type": "DiamondDisplay", "text": w + "Counter/Value", "timeChangeValue": 0.4, "amount": "level/stats/diamond_amount_cache",
                         "onSetCoinMoveTo": E + "move_to", "icon": w + "Counter/Icon", "onShowMessageEvent": "level/events/show_message",
                         "messageText": "hunt_match5"}], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (40, 0), (64, 74)), image(S + "diamond")]),
            obj("Value", [rt((0, 0), (1, 1), (36, 0), (-80, 0)), text("0", 46, "#ffffff", outline=3, outline_color="#1b4f8f", best_fit=False)])],
            active=False),
        obj("Flight", [rt(*FULL), {"type": "DiamondGeneration", "template": w + "Flight/Template", "delay": 0, "scale": 1,
                                    "defaultCount": 1, "durationTarget": 0.6, "easeTarget": "InOutSine", "generationEvent": E + "generation",
                                    "onSetMoveToEvent": E + "move_to", "durationScale": 0.25, "easeScale": "OutBack"}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 126)), image(S + "diamond")], active=False)]),
    ])


def write_all():
    for name, spec in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **spec))
    variables()
    levels()
    write("prefabs/events/hunt_reward_row", reward_row(), stamp=True)
    write("prefabs/popups/diamond_hunt_popup", hunt_popup(), stamp=True)
    write("prefabs/popups/diamond_hunt_start_popup", start_popup(), stamp=True)
    write("prefabs/events/diamond_hunt_button", home_button(), stamp=True)
    for i, lang in enumerate(LANGS):
        write("localization/hunt/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


def wire_menu(scene):
    """Places the hunt's home button and its manager (removing older copies first)."""
    parts.place_home_button(scene, "DiamondHuntButton", "prefabs/events/diamond_hunt_button")
    parts.place_scene_object(scene, {"name": "DiamondHuntManager", "components": [{"type": "DiamondHuntManager", "diamondHuntData": HUNT}]})


def wire_manager(templates):
    for key in ("prefabs/popups/diamond_hunt_popup", "prefabs/popups/diamond_hunt_start_popup"):
        if key not in templates:
            templates.append(key)


def wire_gameplay(scene):
    """Places the in-level diamond widgets on the gameplay scene's canvas (removing an older copy first)."""
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "DiamondHunt"]
    canvas["children"].append(gameplay_widgets())


if __name__ == "__main__":
    write_all()
