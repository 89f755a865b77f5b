#!/usr/bin/env python3
"""Writes the login-reward track's content: the seven days with their rewards, the track, the
popup with a cell per day and its two button groups, the home button, its pictures and texts.
`wire_menu` places the button and its launcher on the home screen, `wire_manager` lists the popup
in the menu's popup layer. Run from the repository root: python3 tools/content/login.py [--out DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import parts  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text  # noqa: E402

E = "events/login/"
S = "sprites/login/"
TOOL = "content/login.py"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]


def write(key, value, stamp=False):
    parts.OUT = CONTENT
    parts.write(key, stamped(TOOL, value) if stamp else value)


TEXTS = {
    "begin_reward_title": ["Welcome Gifts", "Regalos de bienvenida", "Presentes de boas-vindas", "Willkommensgeschenke",
                    "Cadeaux de bienvenue", "Приветственные подарки", "ウェルカムギフト", "환영 선물", "Quà chào mừng",
                    "ของขวัญต้อนรับ", "Hadiah Sambutan", "欢迎礼物"],
    "login_button": ["Gifts", "Regalos", "Presentes", "Geschenke", "Cadeaux", "Подарки", "ギフト", "선물", "Quà", "ของขวัญ",
                     "Hadiah", "礼物"],
    "login_claim": ["Claim", "Recoger", "Pegar", "Abholen", "Récupérer", "Забрать", "受け取る", "받기", "Nhận", "รับ", "Ambil", "领取"],
    "login_double": ["x2", "x2", "x2", "x2", "x2", "x2", "x2", "x2", "x2", "x2", "x2", "x2"],
    "login_watch": ["Watch", "Ver", "Assistir", "Ansehen", "Regarder", "Смотреть", "視聴", "시청", "Xem", "ดู", "Tonton", "观看"],
    "login_hint": ["Come back every day for a new gift!", "¡Vuelve cada día por un regalo nuevo!",
                   "Volte todo dia para um novo presente!", "Komm jeden Tag für ein neues Geschenk!",
                   "Revenez chaque jour pour un nouveau cadeau !", "Заходите каждый день за новым подарком!",
                   "毎日来て新しいギフトをもらおう！", "매일 와서 새 선물을 받으세요!", "Quay lại mỗi ngày để nhận quà mới!",
                   "กลับมาทุกวันเพื่อรับของขวัญใหม่!", "Kembali setiap hari untuk hadiah baru!", "每天回来领取新礼物！"],
    "key_day": ["Day {0}", "Día {0}", "Dia {0}", "Tag {0}", "Jour {0}", "День {0}", "{0}日目", "{0}일차", "Ngày {0}", "วันที่ {0}",
                "Hari {0}", "第{0}天"],
    "Claimed": ["Claimed", "Recogido", "Pego", "Abgeholt", "Récupéré", "Получено", "受取済み", "받음", "Đã nhận", "รับแล้ว",
                "Diambil", "已领取"],
    # The messages the cells and the free-day buttons raise (keys as the code raises them).
    "Already claimed!": ["Already claimed!", "¡Ya recogido!", "Já pego!", "Schon abgeholt!", "Déjà récupéré !", "Уже получено!",
                         "受取済みです！", "이미 받았어요!", "Đã nhận rồi!", "รับไปแล้ว!", "Sudah diambil!", "已经领取过了！"],
    "Available in {0} day!": ["Available in {0} day!", "¡Disponible en {0} día!", "Disponível em {0} dia!",
                              "Verfügbar in {0} Tag(en)!", "Disponible dans {0} jour(s) !", "Доступно через {0} дн.!",
                              "{0}日後に受け取れます！", "{0}일 후에 받을 수 있어요!", "Có sau {0} ngày!", "รับได้ในอีก {0} วัน!",
                              "Tersedia dalam {0} hari!", "{0}天后可领取！"],
    "You need to check-in on the missing day first!": [
        "You need to check-in on the missing day first!", "¡Primero recoge el día que te perdiste!",
        "Primeiro pegue o dia que você perdeu!", "Hol dir zuerst den verpassten Tag!", "Récupérez d'abord le jour manqué !",
        "Сначала заберите пропущенный день!", "先に見逃した日を受け取ってください！", "먼저 놓친 날을 받아야 해요!",
        "Hãy nhận ngày bị bỏ lỡ trước!", "รับวันที่พลาดไปก่อนนะ!", "Ambil dulu hari yang terlewat!", "请先领取错过的那一天！"],
    "Missed": ["Missed", "Perdido", "Perdido", "Verpasst", "Manqué", "Пропущено", "見逃し", "놓침", "Bỏ lỡ", "พลาด", "Terlewat", "错过"],
}

DAYS = [
    [("coin_100", "RewardCoinData", "Coin", 100, "sprites/rewards/coin", {})],
    [("bomb_1", "RewardBoosterData", "Booster", 1, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"})],
    [("coin_200", "RewardCoinData", "Coin", 200, "sprites/rewards/coin", {})],
    [("time_1", "RewardBoosterData", "Booster", 1, "sprites/rewards/booster_time", {"boosterType": "Time", "stringFormatValue": "x{0}"})],
    [("coin_300", "RewardCoinData", "Coin", 300, "sprites/rewards/coin", {})],
    [("swap_2", "RewardBoosterData", "Booster", 2, "sprites/rewards/booster_swap", {"boosterType": "Swap", "stringFormatValue": "x{0}"})],
    [("coin_500", "RewardCoinData", "Coin", 500, "sprites/rewards/coin", {}),
     ("bomb_2", "RewardBoosterData", "Booster", 2, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"})],
]
SPRITES = {
    "frame_active": {"shape": "roundrect", "width": 220, "height": 260, "radius": 28, "gradient": "vertical", "color": "#fff3a0",
                     "color2": "#ffc040", "outline": 7, "outlineColor": "#e0701e", "highlight": 0.3},
    "frame_inactive": {"shape": "roundrect", "width": 220, "height": 260, "radius": 28, "gradient": "vertical", "color": "#ffffff",
                       "color2": "#f3ead8", "outline": 5, "outlineColor": "#c8a878"},
    "lock": {"shape": "roundrect", "width": 60, "height": 60, "radius": 12, "color": "#9a948c", "outline": 4, "outlineColor": "#5f5a54"},
    "light": {"shape": "circle", "width": 240, "height": 240, "gradient": "radial", "color": "#fff6b0c0", "color2": "#fff6b000"},
    "home_button": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical", "color": "#b6f28a",
                    "color2": "#45a82e", "outline": 6, "outlineColor": "#1f6a18", "highlight": 0.4, "shadow": True,
                    "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "gift": {"shape": "roundrect", "width": 90, "height": 80, "radius": 14, "gradient": "vertical", "color": "#ff9a8a",
             "color2": "#e0463a", "outline": 5, "outlineColor": "#8f1f1f", "highlight": 0.4},
}
P = "Panel/"
# The home screen's message layer (MenuMessages) shows what is raised here.
MESSAGES = "level/events/show_message"


def item(n, pos):
    r = P + "Days/Day%d/" % n
    return obj("Day%d" % n, [rt((0.5, 1), (0.5, 1), pos, (220, 260)), {
        "type": "BeginRewardItem", "frame": r + "Frame", "activeFrame": S + "frame_active", "inactiveFrame": S + "frame_inactive",
        "dayText": r + "Day", "rewardContainer": r + "Rewards", "rewardUI": r + "Rewards/Template", "grayMask": r + "Gray",
        "locked": r + "Lock", "claimed": r + "Claimed", "fx_light_btn": r + "Light", "onShowMessage": MESSAGES}], [
        obj("Light", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (300, 300)), image(S + "light")], active=False),
        obj("Frame", [rt(*FULL), image(S + "frame_inactive", sliced=True)]),
        obj("Day", [rt((0, 1), (1, 1), (0, -12), (-20, 50), pivot=(0.5, 1)), text("key_day", 34, BROWN), localized()]),
        obj("Rewards", [rt((0, 0), (1, 1), (0, -20), (-10, -80)), {
            "type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleCenter", "childControlWidth": False,
            "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (130, 150)),
                             {"type": "RewardUI", "icon": r + "Rewards/Template/Icon", "txtValue": r + "Rewards/Template/Value"}], [
                obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -4), (100, 100)), image("sprites/rewards/coin")]),
                obj("Value", [rt((0, 0), (1, 0), (0, 0), (0, 44)), text("0", 38, BROWN, best_fit=False)])])]),
        obj("Gray", [rt(*FULL), image("sprites/white_square", color="#40404070")], active=False),
        obj("Lock", [rt((1, 1), (1, 1), (-34, -34), (56, 56)), image(S + "lock")], active=False),
        obj("Claimed", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)), image("sprites/missions/check")], active=False),
        obj("Button", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                       button([call(P + "Days/Day%d" % n, "BeginRewardItem", "OnClick")])]),
    ])


def state_button(name, pos, op, sprite, icon, key, outline, text_override=None, blocked_message=False):
    b = P + "Buttons/" + name + "/"
    label = [obj("Icon", [rt((0, 0.5), (0, 0.5), (56, 0), (70, 70)), image(icon)])] if icon else []
    label.append(obj("Label", [rt((0, 0), (1, 1), (26 if icon else 0, 2), (-40, 0)),
                               text(text_override or key, 48, "#ffffff", outline=5, outline_color=outline)] +
                     ([] if text_override else [localized("outline")])))
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), pos, (360, 130)), image("sprites/white_square", color="#00000000", raycast=True),
                      # A free-day button pressed while an earlier day is missed says why nothing happens.
                      button([call("", "BeginRewardPopup", op)] +
                             ([call("", "BeginRewardPopup", "CheckShowCantClaimMessage")] if blocked_message else [])),
                      {"type": "ButtonActiveUI", "groupActive": b + "On", "groupDeactive": b + "Off"}], [
        obj("On", [rt(*FULL), image(sprite, sliced=True)], label),
        obj("Off", [rt(*FULL), image("sprites/button_plain", color="#b0aaa2ff", sliced=True)],
            [obj("Label", [rt(*FULL), text(text_override or key, 48, "#f0f0f0", outline=4, outline_color="#6a655f")] +
                 ([] if text_override else [localized("outline")]))], active=False),
    ])


def popup():
    cells = [item(n + 1, (-375 + 250 * n, -360)) for n in range(4)] + [item(n + 5, (-250 + 250 * n, -650)) for n in range(3)]
    panel = [
        {"prefab": "prefabs/popups/parts/header", "name": "Header", "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "begin_reward_title", "bestFit": True, "minFontSize": 30},
                                                       localized("outline")]}]},
        {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
         "components": [dict({"type": "ButtonUI", "onClick": [call("", "BeginRewardPopup", "Close")]}, **SOUND)]},
        obj("Hint", [rt((0.5, 1), (0.5, 1), (0, -170), (860, 60)), text("login_hint", 36, BROWN), localized()]),
        obj("Days", [rt(*FULL)], cells),
        obj("Buttons", [rt((0.5, 0), (0.5, 0), (0, 150), (900, 150))], [
            obj("Free", [rt(*FULL)], [
                state_button("FreeButton", (-200, 0), "OnClickGetReward", "sprites/button", None, "login_claim", "#1d6a24",
                             blocked_message=True),
                state_button("AdDoubleButton", (200, 0), "OnClickAdsGetDoubleReward", "sprites/missions/button_blue",
                             "sprites/missions/icon_ad", "login_double", "#1b4f8f", blocked_message=True)], active=False),
            obj("Missed", [rt(*FULL)], [
                state_button("CoinButton", (-200, 0), "OnClickClaimBackReward", "sprites/button", "sprites/rewards/coin", "",
                             "#1d6a24", text_override="300"),
                state_button("AdButton", (200, 0), "OnClickAdsFreeReward", "sprites/missions/button_blue",
                             "sprites/missions/icon_ad", "login_watch", "#1b4f8f")], active=False),
        ]),
    ]
    # The state buttons live under their group: fix their look paths.
    for group in panel[4]["children"]:
        for b in group["children"]:
            for c in b["components"]:
                if c["type"] == "ButtonActiveUI":
                    c["groupActive"] = P + "Buttons/%s/%s/On" % (group["name"], b["name"])
                    c["groupDeactive"] = P + "Buttons/%s/%s/Off" % (group["name"], b["name"])
    comp = {"type": "BeginRewardPopup", "id": "begin_reward_popup", "placement": "begin_reward",
            "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open", "beginRewardManager": E + "begin_reward",
            "beginRewardItems": [P + "Days/Day%d" % (n + 1) for n in range(7)],
            "buttonFreeActiveUI": P + "Buttons/Free/FreeButton", "buttonAdsDoubleActiveUI": P + "Buttons/Free/AdDoubleButton",
            "buttonCoinActiveUI": P + "Buttons/Missed/CoinButton", "buttonAdsActiveUI": P + "Buttons/Missed/AdButton",
            "freeClaimDayButtonGroup": P + "Buttons/Free", "missedDayButtonGroup": P + "Buttons/Missed",
            "rewardAd": "ads/reward_ad", "onShowMessage": MESSAGES}
    return obj("BeginRewardPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (1040, 1200)), image("sprites/popups/panel", sliced=True, raycast=True)], panel)])


def home_button():
    """The track's home button, 150 x 150, anchored to the canvas's top right corner."""
    return obj("BeginRewardButton", [
        rt((1, 1), (1, 1), (-120, -1600), (150, 150)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "BeginRewardButton", "OnClick")]),
        {"type": "TapView"},
        # Opens by itself once the first level is behind the player (the first start goes from Play
        # straight into level 1), queued behind any other popup that opened by itself.
        {"type": "BeginRewardButton", "id": "begin_reward_button", "popupType": "Menu", "isFirstOpen": True,
         "levelShow": E + "level_show", "levelCurrent": "variables/level_current", "timeDelayFirstOpen": 0.5, "notify": "Dot", "rewardManger": E + "begin_reward", "isShowedIndayReset": E + "is_showed_in_day_reset"}], [
        obj("Back", [rt(*FULL), image(S + "home_button")]),
        obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 14), (90, 80)), image(S + "gift")]),
        obj("Label", [rt((0, 0), (1, 0), (0, 6), (0, 40), pivot=(0.5, 0)),
                      text("login_button", 28, "#ffffff", outline=3, outline_color="#1f6a18"), localized("outline")]),
        obj("Dot", [rt((1, 1), (1, 1), (-8, -8), (44, 44)), image("sprites/missions/dot")], active=False),
    ])


def write_all():
    for name, spec in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **spec))
    days = []
    for n, rewards in enumerate(DAYS, 1):
        keys = []
        for key, kind, rtype, count, icon, extra in rewards:
            r = {"type": kind, "id": "begin_reward_%s" % key, "rewardType": rtype, "count": count, "rewardName": rtype, "icon": icon}
            r.update(extra)
            write(E + "rewards/" + key, r)
            keys.append(E + "rewards/" + key)
        write(E + "day_%d" % n, {"type": "BeginReward", "id": "begin_reward_day_%d" % n, "rewards": keys})
        days.append(E + "day_%d" % n)
    write(E + "begin_reward", {"type": "BeginRewardManager", "id": "begin_reward", "rewards": days,
                               "rewardManager": "rewards/reward_manager", "coinClaimBack": 300})
    write(E + "level_show", {"type": "IntVariable", "_value": 2, "_defaultValue": 2, "_readOnly": True})
    write(E + "is_showed_in_day_reset", {"type": "BoolVariable", "_persistWithGameData": True,
                                         "_dataKey": "begin_reward_is_showed_in_day_reset"})
    write("prefabs/popups/begin_reward_popup", popup(), stamp=True)
    write("prefabs/events/begin_reward_button", home_button(), stamp=True)
    for i, lang in enumerate(LANGS):
        write("localization/login/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


def wire_menu(scene):
    """Places the track's home button and its launcher (removing older copies first)."""
    parts.place_home_button(scene, "BeginRewardButton", "prefabs/events/begin_reward_button")
    parts.place_scene_object(scene, {"name": "BeginRewardLauncher", "components": [
        {"type": "BeginRewardLauncher", "beginRewardManager": E + "begin_reward", "btnDailyReward": "Canvas/BeginRewardButton"}]})


def wire_manager(templates):
    if "prefabs/popups/begin_reward_popup" not in templates:
        templates.append("prefabs/popups/begin_reward_popup")


if __name__ == "__main__":
    write_all()
