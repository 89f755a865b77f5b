"""The extra game modes' content: two level modes with their own levels (a short-timer rush unlocked
by rewarded ads, a long marathon unlocked by the Christmas offer's purchase flag), their data, the
modes popup with its row, the home button and the texts. `write_content(languages, source)` writes
the files (the mode levels are made from the shipped levels under `source`), `wire_menu(scene)`
places the home button (idempotent), POPUPS are the keys the menu's popup manager lists."""
import json
import os

from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text, write

E = "events/modes/"
S = "sprites/modes/"
POPUPS = ["prefabs/popups/modes/endless_adventure_popup"]
# (id, level prefix, levels, time factor, target factor, icon, unlock type, ads, unlocked at first)
MODES = [
    ("time_rush", "Rush", 5, 0.6, 0.8, "rush", "watch_ad", 3, False),
    ("marathon", "Marathon", 5, 1.6, 1.8, "marathon", "none", 0, False),
]
SPRITES = {
    "rush": {"shape": "diamond", "width": 130, "height": 130, "gradient": "vertical", "color": "#ffd36b",
             "color2": "#f07a1a", "outline": 6, "outlineColor": "#8a3a10", "highlight": 0.5},
    "marathon": {"shape": "circle", "width": 130, "height": 130, "gradient": "vertical", "color": "#8fe0ff",
                 "color2": "#2f7fd6", "outline": 6, "outlineColor": "#1b4f8f", "highlight": 0.5},
    "home_button": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                    "color": "#b8a6ff", "color2": "#6a4ad0", "outline": 6, "outlineColor": "#34207a", "highlight": 0.4,
                    "shadow": True, "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "home_button_locked": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                           "color": "#d6d0c8", "color2": "#9a948c", "outline": 6, "outlineColor": "#5f5a54"},
    "lock": {"shape": "roundrect", "width": 90, "height": 80, "radius": 16, "gradient": "vertical", "color": "#c8c2ba",
             "color2": "#7a746c", "outline": 5, "outlineColor": "#4a4640"},
    "row_back": {"shape": "roundrect", "width": 200, "height": 200, "radius": 36, "gradient": "vertical",
                 "color": "#fffaf0", "color2": "#e9e2ff", "outline": 5, "outlineColor": "#8a7ad0"},
    "shade": {"shape": "roundrect", "width": 200, "height": 200, "radius": 36, "color": "#3a304a90"},
}
TEXTS = {
    "modes_button": ["Modes", "Modos", "Modos", "Modi", "Modes", "Режимы", "モード", "모드", "Chế độ", "โหมด", "Mode", "模式"],
    "modes_title": ["Game Modes", "Modos de juego", "Modos de jogo", "Spielmodi", "Modes de jeu", "Режимы игры",
                    "ゲームモード", "게임 모드", "Chế độ chơi", "โหมดเกม", "Mode Permainan", "游戏模式"],
    "modes_unlock_level": ["Level {0}", "Nivel {0}", "Fase {0}", "Level {0}", "Niveau {0}", "Уровень {0}", "レベル{0}",
                           "레벨 {0}", "Màn {0}", "ด่าน {0}", "Level {0}", "第{0}关"],
    "modes_rush": ["Time Rush", "Contrarreloj", "Contra o tempo", "Zeitrausch", "Course contre la montre", "Гонка со временем",
                   "タイムラッシュ", "타임 러시", "Đua thời gian", "แข่งกับเวลา", "Buru Waktu", "限时冲刺"],
    "modes_rush_desc": ["Short timers, quick thinking!", "¡Poco tiempo, piensa rápido!", "Pouco tempo, pense rápido!",
                        "Kurze Zeit, schnelles Denken!", "Peu de temps, pense vite !", "Мало времени — думай быстро!",
                        "短い制限時間で素早く！", "짧은 시간, 빠른 판단!", "Ít thời gian, nghĩ nhanh!", "เวลาน้อย คิดให้ไว!",
                        "Waktu singkat, berpikir cepat!", "时间短，快思考！"],
    "modes_rush_lock": ["Watch 3 videos to unlock Time Rush for today", "Mira 3 vídeos para desbloquear Contrarreloj hoy",
                        "Assista 3 vídeos para liberar Contra o tempo hoje", "Sieh 3 Videos, um Zeitrausch heute freizuschalten",
                        "Regarde 3 vidéos pour débloquer ce mode aujourd'hui", "Посмотрите 3 видео, чтобы открыть режим на сегодня",
                        "動画を3本見ると今日はタイムラッシュが遊べます", "영상 3개를 보면 오늘 타임 러시가 열려요",
                        "Xem 3 video để mở Đua thời gian hôm nay", "ดูวิดีโอ 3 ครั้งเพื่อปลดล็อกวันนี้",
                        "Tonton 3 video untuk membuka Buru Waktu hari ini", "观看3个视频即可今日解锁限时冲刺"],
    "modes_marathon": ["Marathon", "Maratón", "Maratona", "Marathon", "Marathon", "Марафон", "マラソン", "마라톤", "Marathon",
                       "มาราธอน", "Maraton", "马拉松"],
    "modes_marathon_desc": ["Long levels, big scores!", "¡Niveles largos, grandes puntuaciones!", "Fases longas, pontos altos!",
                            "Lange Level, große Punkte!", "Longs niveaux, gros scores !", "Долгие уровни, большие очки!",
                            "長いレベルで高得点！", "긴 레벨, 큰 점수!", "Màn dài, điểm cao!", "ด่านยาว คะแนนสูง!",
                            "Level panjang, skor besar!", "关卡更长，得分更高！"],
    "modes_marathon_lock": ["Unlocked with the Christmas Offer", "Se desbloquea con la oferta navideña",
                            "Liberado com a Oferta de Natal", "Wird mit dem Weihnachtsangebot freigeschaltet",
                            "Débloqué avec l'offre de Noël", "Открывается с рождественским предложением",
                            "クリスマスオファーで解放", "크리스마스 특가로 열려요", "Mở khóa với Ưu đãi Giáng sinh",
                            "ปลดล็อกด้วยข้อเสนอคริสต์มาส", "Terbuka dengan Penawaran Natal", "购买圣诞特惠即可解锁"],
    "modes_watch": ["Watch", "Ver", "Assistir", "Ansehen", "Regarder", "Смотреть", "見る", "시청", "Xem", "ดู", "Tonton", "观看"],
    "modes_play": ["Play", "Jugar", "Jogar", "Spielen", "Jouer", "Играть", "プレイ", "플레이", "Chơi", "เล่น", "Main", "开始"],
}


def levels(source):
    for mid, prefix, count, tf, pf, *_ in MODES:
        for n in range(1, count + 1):
            with open(os.path.join(source, "levels", "Level_%d.json" % n), encoding="utf-8") as f:
                lvl = json.load(f)
            lvl["generated"] = "tools/gen_events_content.py writes this file; change the generator and run it again"
            lvl["name"] = "%s_%d" % (prefix, n)
            comp = lvl["components"][0]
            comp["levelTime"] = int(round(comp["levelTime"] * tf))
            comp["targetPoint"] = int(round(comp["targetPoint"] * pf))
            write("levels/%s_%d" % (prefix, n), lvl)


def data(source):
    for name, s in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **s))
    write(E + "is_reset", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "endless_adventure_is_reset"})
    write(E + "is_iap_buy", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "endless_adventure_is_iap_buy"})
    write(E + "level_show", {"type": "IntVariable", "_value": 1, "_defaultValue": 1, "_readOnly": True})
    write(E + "open_popup", {"type": "GameEvent"})
    levels(source)
    for mid, prefix, count, _, _, icon, unlock, ads, default in MODES:
        M = "level/modes/" + mid
        write(M + "_level_current", {"type": "IntVariable", "_persistWithGameData": True, "_dataKey": mid + "_level_current",
                                     "_value": 1, "_defaultValue": 1})
        write(M + "_level_loop_by_current", {"type": "IntVariable", "_persistWithGameData": True,
                                             "_dataKey": mid + "_level_loop_by_current", "_value": 1, "_defaultValue": 1})
        write(M + "_storage", {"type": "LevelStorage", "LevelLists": [{"list": list(range(1, count + 1))}]})
        write(M + "_settings", {"type": "LevelSettings", "levelFormat": prefix + "_{0}", "levelMax": count,
                                "loadMode": "AssetPack", "storage": M + "_storage"})
        write(M, {"type": "GameModeData", "id": mid, "modeName": mid, "settings": M + "_settings", "modeType": "Normal",
                  "levelCurrent": M + "_level_current", "levelLoopByCurrent": M + "_level_loop_by_current"})
        key = "modes_" + icon
        d = {"type": "EndlessAdventureData", "id": "endless_adventure_" + mid, "modeName": key, "icon": S + icon,
             "description": key + "_desc", "descriptionLock": key + "_lock", "isUnlockDefault": default,
             "isIapBuy": E + "is_iap_buy", "unlockType": unlock, "modeData": M}
        if ads:
            d["watchAdCount"] = ads
        write(E + mid, d)
    write(E + "endless_adventure", {"type": "EndlessAdventureSource", "id": "endless_adventure", "isReset": E + "is_reset",
                                    "listData": [E + m[0] for m in MODES]})


def row():
    r = "Panel/RowTemplate/"
    return obj("RowTemplate", [
        rt((0.5, 1), (0.5, 1), (0, 0), (820, 240), pivot=(0.5, 1)),
        {"type": "LayoutElement", "preferredWidth": 820, "preferredHeight": 240},
        image(S + "row_back", sliced=True, raycast=True), button([call(r[:-1], "EndlessAdventureElementUI", "OnClick")]),
        {"type": "EndlessAdventureElementUI", "iconUI": r + "Icon", "lockUI": r + "Lock",
         "notificationEvent": "level/events/show_message", "rewardAd": "ads/reward_ad", "watchAdUI": r + "Watch",
         "txtWatchCount": r + "Watch/Count", "placement": "endless_adventure_popup", "txtName": r + "Name",
         "txtDescription": r + "Description"},
    ], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (120, 0), (150, 150)), image(S + "rush", preserveAspect=True)]),
        obj("Name", [rt((0, 1), (0, 1), (230, -60), (380, 64), pivot=(0, 0.5)), text("", 46, BROWN, align="MiddleLeft"), localized()]),
        obj("Description", [rt((0, 1), (0, 1), (230, -140), (380, 100), pivot=(0, 0.5)), text("", 32, "#8a6a4a", align="MiddleLeft"),
                            localized()]),
        obj("Play", [rt((1, 0.5), (1, 0.5), (-110, 0), (170, 90)), image("sprites/missions/button_green")],
            [obj("Label", [rt(*FULL), text("modes_play", 40, "#ffffff", outline=4, outline_color="#1f6a18"), localized("outline")])]),
        obj("Lock", [rt(*FULL)], [
            obj("Shade", [rt(*FULL), image(S + "shade", sliced=True)]),
            obj("Cover", [rt((1, 0.5), (1, 0.5), (-110, 0), (200, 200)), image(S + "row_back", sliced=True)]),
            obj("Padlock", [rt((1, 0.5), (1, 0.5), (-110, 45), (80, 72)), image(S + "lock")])], active=False),
        obj("Watch", [rt((1, 0.5), (1, 0.5), (-110, -45), (180, 76)), image("sprites/missions/button_blue", raycast=True),
                      button([call(r[:-1], "EndlessAdventureElementUI", "WatchAd")])], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (38, 0), (50, 50)), text("\u25b6", 36, "#ffffff", outline=3, outline_color="#1b4f8f",
                                                                        best_fit=False)]),
            obj("Count", [rt((0, 0), (1, 1), (26, 0), (-60, 0)), text("0/3", 36, "#ffffff", outline=3, outline_color="#1b4f8f")])],
            active=False),
    ], active=False)


def popup():
    P = "Panel/"
    return obj("EndlessAdventurePopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, {
        "type": "EndlessAdventurePopup", "id": "endless_adventure_popup", "placement": "endless_adventure_popup",
        "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
        "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
        "soundOpen": "sounds/popup_open", "source": E + "endless_adventure", "rowTemplate": P + "RowTemplate",
        "content": P + "List", "isIapBuy": E + "is_iap_buy", "gameModeSetup": "level/modes/game_mode_setup",
        "loadSceneEvent": "events/load_scene", "onLevelLoadComplete": "level/events/level_load_complete"}], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (900, 860)), image("sprites/popups/panel", sliced=True, raycast=True)], [
            {"prefab": "prefabs/popups/parts/header", "name": "Header",
             "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
             "children": [{"name": "Title", "components": [{"type": "Text", "text": "modes_title", "bestFit": True,
                                                             "minFontSize": 30}, localized("outline")]}]},
            {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
             "components": [dict({"type": "ButtonUI", "onClick": [call("", "EndlessAdventurePopup", "Hide")]}, **SOUND)]},
            obj("List", [rt((0.5, 1), (0.5, 1), (0, -150), (840, 640), pivot=(0.5, 1)),
                         {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter", "padding": [0, 0, 10, 10],
                          "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                          "childForceExpandHeight": False}]),
            row(),
        ])])


def home_button(pos):
    return obj("EndlessAdventureButton", [
        rt((0, 1), (0, 1), pos, (150, 150)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "EndlessAdventureButton", "OnClick")]),
        {"type": "EndlessAdventureButton", "id": "endless_adventure_button", "popupType": "Menu", "onOpenEvent": E + "open_popup",
         "levelShow": E + "level_show", "levelCurrent": "variables/level_current", "buttonActiveUI": "Look",
         "txtLevelUnlock": "Look/Locked/Level", "stringFormatLevelUnlock": "modes_unlock_level"},
    ], [
        obj("Look", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": "Look/Unlocked", "groupDeactive": "Look/Locked"}], [
            obj("Unlocked", [rt(*FULL)], [
                obj("Back", [rt(*FULL), image(S + "home_button")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -14), (90, 90), pivot=(0.5, 1)), image(S + "rush", preserveAspect=True)]),
                obj("Label", [rt((0.5, 0), (0.5, 0), (0, 8), (150, 40), pivot=(0.5, 0)),
                              text("modes_button", 28, "#ffffff", outline=4, outline_color="#34207a"), localized("outline")])]),
            obj("Locked", [rt(*FULL)], [
                obj("Back", [rt(*FULL), image(S + "home_button_locked")]),
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -14), (90, 90), pivot=(0.5, 1)), image(S + "lock", preserveAspect=True)]),
                obj("Level", [rt((0.5, 0), (0.5, 0), (0, 8), (150, 40), pivot=(0.5, 0)),
                              text("", 28, "#ffffff", outline=3, outline_color="#5f5a54"), localized("outline")])], active=False),
        ]),
    ])


# The home slot: the left column under the race button (the events' buttons stand above it).
HOME_POS = (110, -1200)


def write_content(languages, source):
    data(source)
    write("prefabs/popups/modes/endless_adventure_popup", popup())
    write("prefabs/events/endless_adventure_button", home_button(HOME_POS))
    for i, language in enumerate(languages):
        write("localization/modes/" + language, {"language": language, "texts": {k: v[i] for k, v in TEXTS.items()}})


def wire_menu(scene):
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "EndlessAdventureButton"]
    canvas["children"].append({"prefab": "prefabs/events/endless_adventure_button", "name": "EndlessAdventureButton"})
