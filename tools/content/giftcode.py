"""The gift codes' content: the configured codes with their rewards, the code source with the remote
list's variable (remote-configuration key "gift_code"), the gift-code popup with its entry field,
and the texts. `write_content(languages)` writes the files; POPUPS are the keys the menu's popup
manager lists (the settings screen opens the popup by its type; the developer panel does too)."""
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text, write

E = "events/giftcode/"
POPUPS = ["prefabs/popups/giftcode/gift_code_popup"]
REMOTE_KEY = "gift_code"
# Built-in reward icons a remote code may name (by the last part of the key).
ICONS = ["sprites/rewards/coin", "sprites/rewards/booster_bomb", "sprites/rewards/booster_time",
         "sprites/rewards/booster_swap", "sprites/rewards/heart", "sprites/rewards/heart_immortal", "sprites/rewards/star",
         "sprites/rewards/chest", "sprites/noel/point"]
# (code, multi, limit, rewards: (type, kind, count, icon, extra))
CODES = [
    ("WELCOME2026", False, 1, [("RewardCoinData", "Coin", 500, "sprites/rewards/coin", {})]),
    ("XMAS2026", True, 3, [("RewardNoelPointData", "Noel_Point", 50, "sprites/noel/point", {}),
                           ("RewardBoosterData", "Booster", 1, "sprites/rewards/booster_bomb",
                            {"boosterType": "Bomb", "stringFormatValue": "x{0}"})]),
]
TEXTS = {
    "gift_code_title": ["Gift Code", "Código de regalo", "Código de presente", "Geschenkcode", "Code cadeau", "Подарочный код",
                        "ギフトコード", "선물 코드", "Mã quà tặng", "รหัสของขวัญ", "Kode Hadiah", "礼品码"],
    "gift_code_hint": ["Enter your code", "Introduce tu código", "Digite seu código", "Code eingeben", "Saisis ton code",
                       "Введите код", "コードを入力", "코드를 입력하세요", "Nhập mã của bạn", "ใส่รหัสของคุณ", "Masukkan kode",
                       "输入礼品码"],
    "gift_code_confirm": ["Redeem", "Canjear", "Resgatar", "Einlösen", "Valider", "Получить", "受け取る", "받기", "Đổi quà",
                          "รับรางวัล", "Tukarkan", "兑换"],
    "gift_code_empty": ["Please type a code", "Escribe un código", "Digite um código", "Bitte gib einen Code ein",
                        "Saisis un code", "Введите код", "コードを入力してください", "코드를 입력해 주세요", "Hãy nhập mã",
                        "กรุณาใส่รหัส", "Ketik kode", "请输入礼品码"],
    "gift_code_wrong": ["This code is not valid", "Este código no es válido", "Este código não é válido",
                        "Dieser Code ist ungültig", "Ce code n'est pas valide", "Этот код недействителен",
                        "このコードは無効です", "유효하지 않은 코드예요", "Mã này không hợp lệ", "รหัสนี้ไม่ถูกต้อง",
                        "Kode ini tidak valid", "礼品码无效"],
    "gift_code_received": ["You have already used this code", "Ya usaste este código", "Você já usou este código",
                           "Du hast diesen Code schon benutzt", "Tu as déjà utilisé ce code", "Вы уже использовали этот код",
                           "このコードは使用済みです", "이미 사용한 코드예요", "Bạn đã dùng mã này", "คุณใช้รหัสนี้แล้ว",
                           "Kamu sudah memakai kode ini", "你已使用过此礼品码"],
    "gift_code_not_granted": ["Gifts cannot be given right now", "Ahora no se pueden entregar regalos",
                              "Os presentes não podem ser entregues agora", "Geschenke können gerade nicht vergeben werden",
                              "Les cadeaux ne peuvent pas être donnés maintenant", "Сейчас нельзя выдать подарки",
                              "今はプレゼントを受け取れません", "지금은 선물을 받을 수 없어요", "Hiện không thể nhận quà",
                              "ไม่สามารถรับของขวัญได้ในขณะนี้", "Hadiah tidak bisa diberikan sekarang", "暂时无法发放礼物"],
}


def data():
    write("remoteconfig/variables/gift_code", {"type": "StringVariable"})
    write("remoteconfig/gift_code", {"type": "FireBaseRemoteConfigStringVariable", "key": REMOTE_KEY, "defaultValue": "",
                                     "isValueLogged": False, "isCustomVariable": True, "variable": "remoteconfig/variables/gift_code"})
    keys = []
    for code, multi, limit, rewards in CODES:
        reward_keys = []
        for i, (typ, kind, count, icon, extra) in enumerate(rewards):
            rk = E + "rewards/%s_%d" % (code.lower(), i)
            write(rk, dict({"type": typ, "id": "gift_code_reward_%s_%d" % (code.lower(), i), "rewardType": kind,
                            "count": count, "rewardName": kind, "icon": icon}, **extra))
            reward_keys.append(rk)
        key = E + "codes/" + code.lower()
        write(key, {"type": "GiftCodeData", "id": "gift_code_" + code.lower(), "code": code, "isMultiRedeem": multi,
                    "receiveCountMax": limit, "listReward": reward_keys})
        keys.append(key)
    write(E + "gift_code_source", {"type": "GiftCodeSource", "id": "gift_code_source",
                                   "giftCodeRemote": "remoteconfig/variables/gift_code",
                                   "listSkinBrick": "rewards/owners/skins_brick", "listSkinCharacter": "rewards/owners/skins_character",
                                   "listData": keys, "rewardIcons": ICONS, "codeLengthMax": 12, "rewardCountMax": 100000,
                                   "receiveCountMaxBound": 1000})


def popup():
    P = "Panel/"
    f = P + "Entry/Field/"
    return obj("GiftCodePopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, {
        "type": "GiftCodePopup", "id": "gift_code_popup", "placement": "gift_code_popup",
        "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
        "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
        "soundOpen": "sounds/popup_open", "giftCodeUI": P + "Entry", "onClaimRewardEvent": "rewards/events/claim_reward",
        "codeNotGrantedWarring": "gift_code_not_granted"}], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, 60), (860, 720)), image("sprites/popups/panel", sliced=True, raycast=True)], [
            {"prefab": "prefabs/popups/parts/header", "name": "Header",
             "components": [{"type": "RectTransform", "sizeDelta": [640, 150]}],
             "children": [{"name": "Title", "components": [{"type": "Text", "text": "gift_code_title", "bestFit": True,
                                                             "minFontSize": 30}, localized("outline")]}]},
            {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
             "components": [dict({"type": "ButtonUI", "onClick": [call("", "GiftCodePopup", "Close")]}, **SOUND)]},
            obj("Entry", [rt(*FULL), {"type": "GiftCodeUI", "source": E + "gift_code_source", "inputCodeField": P + "Entry/Field",
                                      "isShowWarring": True, "txtError": P + "Entry/Error",
                                      "codeEmptyWarring": "gift_code_empty", "codeWrongWarring": "gift_code_wrong",
                                      "codeReceivedWarring": "gift_code_received", "isLimitCode": True,
                                      "characterLimitCount": 12, "placement": "gift_code_popup"}], [
                obj("Hint", [rt((0.5, 1), (0.5, 1), (0, -190), (720, 60)), text("gift_code_hint", 40, BROWN), localized()]),
                obj("Field", [rt((0.5, 1), (0.5, 1), (0, -300), (640, 120)), image("sprites/debug/field_back", sliced=True, raycast=True),
                              {"type": "InputField", "textComponent": f + "Text", "placeholder": f + "Placeholder",
                               "caret": f + "Text/Caret", "characterLimit": 12}], [
                    obj("Placeholder", [rt((0, 0), (1, 1), (0, 2), (-40, 0)), text("ABC123", 56, "#c8b8a8", best_fit=False)]),
                    obj("Text", [rt((0, 0), (1, 1), (0, 2), (-40, 0)), text("", 60, "#4a3020", best_fit=False)], [
                        obj("Caret", [rt((0, 0.5), (0, 0.5), (0, 0), (5, 70)), image("sprites/white_square", color="#4a3020")],
                            active=False)])]),
                obj("Error", [rt((0.5, 1), (0.5, 1), (0, -410), (760, 70)), text("", 38, "#c0392b"), localized()]),
                obj("Confirm", [rt((0.5, 0), (0.5, 0), (0, 110), (420, 140)), image("sprites/button", sliced=True, raycast=True),
                                button([call(P + "Entry", "GiftCodeUI", "EnterCode")])],
                    [obj("Label", [rt(*FULL), text("gift_code_confirm", 54, "#ffffff", outline=5, outline_color="#1f5e1f"),
                                   localized("outline")])]),
            ]),
        ])])


def write_content(languages):
    data()
    write("prefabs/popups/giftcode/gift_code_popup", popup())
    for i, language in enumerate(languages):
        write("localization/giftcode/" + language, {"language": language, "texts": {k: v[i] for k, v in TEXTS.items()}})
