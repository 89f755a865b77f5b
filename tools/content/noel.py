"""The Christmas event's content: the December event with its dated moments, its own mission pool
(rewards in Christmas points), the points shop items, the offer pack and its popup, the home
button, the introduction, the mission list, the points shop, the offer button, the art and the
texts. `write_content()` writes the files, `wire_menu(scene)` places the home objects (idempotent),
POPUPS are the keys the menu's popup manager lists."""
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text, write

E = "events/noel/"
S = "sprites/noel/"
POPUPS = ["prefabs/popups/noel/noel_start_popup", "prefabs/popups/noel/noel_popup",
          "prefabs/popups/noel/noel_shop_popup", "prefabs/popups/noel/noel_iap_popup"]
# The event's three moments ("yyyy-MM-dd HH:mm:ss", device local time).
TIME_START, TIME_END, TIME_CLOSE = "2026-12-15 00:00:00", "2026-12-31 23:59:59", "2027-01-05 00:00:00"

SPRITES = {
    "home_button": {"shape": "roundrect", "width": 180, "height": 180, "radius": 44, "gradient": "vertical",
                    "color": "#ff8a7a", "color2": "#c0262b", "outline": 6, "outlineColor": "#7a1016", "highlight": 0.4,
                    "shadow": True, "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "tree": {"shape": "star", "width": 120, "height": 120, "gradient": "vertical", "color": "#7fe07a",
             "color2": "#1f8a3a", "outline": 6, "outlineColor": "#0f4a1e", "highlight": 0.4},
    "point": {"shape": "star", "width": 96, "height": 96, "gradient": "vertical", "color": "#fff3a0",
              "color2": "#f0b020", "outline": 5, "outlineColor": "#a86a10", "highlight": 0.5},
    "gift": {"shape": "roundrect", "width": 110, "height": 110, "radius": 18, "gradient": "vertical", "color": "#ff7a8a",
             "color2": "#d0203a", "outline": 5, "outlineColor": "#7a1020", "highlight": 0.4},
    "snow": {"shape": "circle", "width": 60, "height": 60, "gradient": "radial", "color": "#ffffffff", "color2": "#dff4ff80"},
    "banner": {"shape": "roundrect", "width": 820, "height": 360, "radius": 40, "gradient": "vertical", "color": "#2f6fd0",
               "color2": "#163a80", "outline": 6, "outlineColor": "#0c2250", "highlight": 0.3},
    "row_back": {"shape": "roundrect", "width": 200, "height": 200, "radius": 36, "gradient": "vertical",
                 "color": "#fffaf0", "color2": "#ffe2d6", "outline": 5, "outlineColor": "#d0606a"},
    "tag": {"shape": "circle", "width": 110, "height": 110, "gradient": "vertical", "color": "#ff6a4a",
            "color2": "#d0201a", "outline": 5, "outlineColor": "#ffffff"},
    "finished": {"shape": "capsule", "width": 190, "height": 48, "gradient": "vertical", "color": "#d6d0c8",
                 "color2": "#8a847c", "outline": 3, "outlineColor": "#5f5a54"},
    "offer_button": {"shape": "circle", "width": 150, "height": 150, "gradient": "vertical", "color": "#ffe27a",
                     "color2": "#e08a20", "outline": 6, "outlineColor": "#8a4a10", "highlight": 0.4},
}

TEXTS = {
    "noel_button": ["Christmas", "Navidad", "Natal", "Weihnachten", "Noël", "Рождество", "クリスマス", "크리스마스",
                    "Giáng sinh", "คริสต์มาส", "Natal", "圣诞节"],
    "noel_finished": ["Finished", "Terminado", "Encerrado", "Beendet", "Terminé", "Завершено", "終了", "종료",
                      "Đã kết thúc", "จบแล้ว", "Selesai", "已结束"],
    "noel_start_title": ["Christmas Event", "Evento de Navidad", "Evento de Natal", "Weihnachtsevent", "Événement de Noël",
                         "Рождественское событие", "クリスマスイベント", "크리스마스 이벤트", "Sự kiện Giáng sinh",
                         "กิจกรรมคริสต์มาส", "Acara Natal", "圣诞活动"],
    "noel_start_body": ["Complete missions to earn Christmas stars and trade them for gifts in the shop!",
                        "¡Completa misiones para ganar estrellas navideñas y cámbialas por regalos en la tienda!",
                        "Complete missões para ganhar estrelas de Natal e troque por presentes na loja!",
                        "Erfülle Missionen, sammle Weihnachtssterne und tausche sie im Laden gegen Geschenke!",
                        "Accomplis des missions pour gagner des étoiles de Noël et échange-les contre des cadeaux !",
                        "Выполняйте задания, получайте рождественские звёзды и обменивайте их на подарки!",
                        "ミッションをクリアしてクリスマススターを集め、ショップでプレゼントと交換しよう！",
                        "미션을 완료해 크리스마스 별을 모으고 상점에서 선물로 교환하세요!",
                        "Hoàn thành nhiệm vụ để nhận sao Giáng sinh và đổi quà trong cửa hàng!",
                        "ทำภารกิจเพื่อรับดาวคริสต์มาสแล้วแลกของขวัญในร้านค้า!",
                        "Selesaikan misi untuk mendapat bintang Natal dan tukarkan dengan hadiah di toko!",
                        "完成任务赢取圣诞星星，在商店兑换礼物！"],
    "noel_start": ["Start", "Empezar", "Começar", "Start", "Commencer", "Начать", "スタート", "시작", "Bắt đầu", "เริ่ม",
                   "Mulai", "开始"],
    "noel_ends_in": ["Ends in", "Termina en", "Termina em", "Endet in", "Se termine dans", "Закончится через", "終了まで",
                     "종료까지", "Kết thúc sau", "สิ้นสุดใน", "Berakhir dalam", "剩余时间"],
    "noel_missions_title": ["Christmas Missions", "Misiones navideñas", "Missões de Natal", "Weihnachtsmissionen",
                            "Missions de Noël", "Рождественские задания", "クリスマスミッション", "크리스마스 미션",
                            "Nhiệm vụ Giáng sinh", "ภารกิจคริสต์มาส", "Misi Natal", "圣诞任务"],
    "noel_shop_title": ["Christmas Shop", "Tienda navideña", "Loja de Natal", "Weihnachtsladen", "Boutique de Noël",
                        "Рождественский магазин", "クリスマスショップ", "크리스마스 상점", "Cửa hàng Giáng sinh",
                        "ร้านคริสต์มาส", "Toko Natal", "圣诞商店"],
    "noel_shop": ["Shop", "Tienda", "Loja", "Laden", "Boutique", "Магазин", "ショップ", "상점", "Cửa hàng", "ร้านค้า",
                  "Toko", "商店"],
    "noel_not_enough": ["Not enough Christmas stars!", "¡No tienes suficientes estrellas!", "Estrelas insuficientes!",
                        "Nicht genug Weihnachtssterne!", "Pas assez d'étoiles de Noël !", "Недостаточно звёзд!",
                        "スターが足りません！", "별이 부족해요!", "Không đủ sao Giáng sinh!", "ดาวไม่พอ!",
                        "Bintang Natal tidak cukup!", "圣诞星星不足！"],
    "noel_no_turn": ["Sold out for this Christmas!", "¡Agotado esta Navidad!", "Esgotado neste Natal!",
                     "Für dieses Weihnachten ausverkauft!", "Épuisé pour ce Noël !", "Распродано в это Рождество!",
                     "今年のクリスマスは売り切れ！", "이번 크리스마스 품절!", "Đã hết trong mùa Giáng sinh này!",
                     "หมดแล้วสำหรับคริสต์มาสนี้!", "Habis untuk Natal ini!", "本次圣诞已售罄！"],
    "noel_offer": ["Offer", "Oferta", "Oferta", "Angebot", "Offre", "Предложение", "オファー", "특가", "Ưu đãi", "ข้อเสนอ",
                   "Penawaran", "特惠"],
    "noel_offer_title": ["Christmas Offer", "Oferta navideña", "Oferta de Natal", "Weihnachtsangebot", "Offre de Noël",
                         "Рождественское предложение", "クリスマスオファー", "크리스마스 특가", "Ưu đãi Giáng sinh",
                         "ข้อเสนอคริสต์มาส", "Penawaran Natal", "圣诞特惠"],
    "noel_mission_play": ["Play {0} levels", "Juega {0} niveles", "Jogue {0} fases", "Spiele {0} Level", "Joue {0} niveaux",
                          "Сыграйте {0} уровней", "{0}レベルをプレイ", "레벨 {0}개 플레이", "Chơi {0} màn", "เล่น {0} ด่าน",
                          "Mainkan {0} level", "玩{0}个关卡"],
    "noel_mission_king": ["Rescue the king {0} times", "Rescata al rey {0} veces", "Resgate o rei {0} vezes",
                          "Rette den König {0}-mal", "Sauve le roi {0} fois", "Спасите короля {0} раз",
                          "王様を{0}回助ける", "왕을 {0}번 구하기", "Giải cứu nhà vua {0} lần", "ช่วยราชา {0} ครั้ง",
                          "Selamatkan raja {0} kali", "拯救国王{0}次"],
    "noel_mission_streak": ["Win 3 levels in a row", "Gana 3 niveles seguidos", "Vença 3 fases seguidas",
                            "Gewinne 3 Level in Folge", "Gagne 3 niveaux d'affilée", "Выиграйте 3 уровня подряд",
                            "3連勝する", "3연승하기", "Thắng 3 màn liên tiếp", "ชนะ 3 ด่านติดกัน",
                            "Menangkan 3 level berturut-turut", "连胜3关"],
    "noel_mission_ad": ["Watch {0} video", "Mira {0} vídeo", "Assista {0} vídeo", "Sieh {0} Video an", "Regarde {0} vidéo",
                        "Посмотрите {0} видео", "動画を{0}本見る", "영상 {0}개 시청", "Xem {0} video", "ดูวิดีโอ {0} ครั้ง",
                        "Tonton {0} video", "观看{0}个视频"],
}

REWARD_ITEMS = {  # name: (type, kind, count, icon, extra)
    "noel_point_20": ("RewardNoelPointData", "Noel_Point", 20, S + "point", {}),
    "noel_point_30": ("RewardNoelPointData", "Noel_Point", 30, S + "point", {}),
    "noel_point_50": ("RewardNoelPointData", "Noel_Point", 50, S + "point", {}),
    "noel_point_100": ("RewardNoelPointData", "Noel_Point", 100, S + "point", {}),
    "coin_300": ("RewardCoinData", "Coin", 300, "sprites/rewards/coin", {}),
    "coin_800": ("RewardCoinData", "Coin", 800, "sprites/rewards/coin", {}),
    "bomb_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_bomb", {"boosterType": "Bomb", "stringFormatValue": "x{0}"}),
    "time_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_time", {"boosterType": "Time", "stringFormatValue": "x{0}"}),
    "swap_2": ("RewardBoosterData", "Booster", 2, "sprites/rewards/booster_swap", {"boosterType": "Swap", "stringFormatValue": "x{0}"}),
    "heart_1h": ("RewardHeartImmortalData", "Heart_Immortal", 3600, "sprites/rewards/heart_immortal",
                 {"countView": 1, "stringFormatValue": "{0}h"}),
}
# (name, difficulty, counter, target, text key, reward)
MISSIONS = [
    ("play_2", "easy", "level/missions/play_level", 2, "noel_mission_play", "noel_point_20"),
    ("ad_1", "easy", "missions/watch_ad", 1, "noel_mission_ad", "noel_point_20"),
    ("king_2", "normal", "level/missions/recuse_the_king", 2, "noel_mission_king", "noel_point_30"),
    ("play_5", "normal", "level/missions/play_level", 5, "noel_mission_play", "noel_point_50"),
    ("streak_3", "hard", "level/missions/reach_3_win_streak", 1, "noel_mission_streak", "noel_point_50"),
]
# The points shop: (name, reward, price, purchases per season, sale tag percentage or 0)
SHOP = [
    ("coin_300", "coin_300", 30, 5, 0),
    ("bomb_2", "bomb_2", 40, 3, 20),
    ("time_2", "time_2", 40, 3, 0),
    ("swap_2", "swap_2", 50, 3, 0),
    ("heart_1h", "heart_1h", 60, 2, 30),
    ("coin_800", "coin_800", 80, 2, 0),
]


def data():
    for name, s in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **s))
    # The season decoration's switch: remote configuration "noel_season", on unless it says otherwise.
    write(E + "is_season_playing", {"type": "BoolVariable", "_value": True, "_defaultValue": True})
    write("remoteconfig/noel_season", {"type": "FireBaseRemoteConfigBoolVariable", "key": "noel_season",
                                        "defaultValue": "true", "isCustomVariable": True,
                                        "variable": E + "is_season_playing"})
    write(E + "is_started", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "noel_is_started"})
    write(E + "is_reset", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "noel_mission_is_reset"})
    write(E + "is_show_sale_off", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "noel_is_show_sale_off"})
    write(E + "is_first_show", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "noel_is_first_show"})
    write(E + "open_index", {"type": "IntVariable", "_persistWithGameData": True, "_dataKey": "noel_open_index"})
    write(E + "duration_play", {"type": "FloatVariable"})
    write(E + "offer_bought", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "noel_offer_bought"})
    for name, (typ, kind, count, icon, extra) in REWARD_ITEMS.items():
        write(E + "rewards/" + name, dict({"type": typ, "id": "noel_reward_" + name, "rewardType": kind, "count": count,
                                           "rewardName": kind, "icon": icon}, **extra))
    for name, kind, counter, target, key, reward in MISSIONS:
        write(E + "missions/" + name, {"type": "NoelMissionData", "id": "noel_mission_" + name, "missionType": kind,
                                       "icon": S + "tree", "description": key, "message": "daily_mission_message",
                                       "variable": counter, "max": target, "rewards": [E + "rewards/" + reward],
                                       "onLinkEvent": "events/missions/link_play"})
    write(E + "noel_missions", {
        "type": "NoelMissionSource", "id": "noel_mission", "isReset": E + "is_reset",
        "listData": [E + "missions/" + m[0] for m in MISSIONS],
        "configs": [{"id": "noel_easy", "missionType": "easy", "count": -1},
                    {"id": "noel_normal", "missionType": "normal", "count": -1},
                    {"id": "noel_hard", "missionType": "hard", "count": -1}]})
    for name, reward, price, most, sale in SHOP:
        item = {"type": "NoelRewardData", "id": "noel_shop_" + name, "reward": E + "rewards/" + reward, "price": price,
                "buyMax": most}
        if sale:
            item.update({"isSaleOff": True, "saleOffCount": sale})
        write(E + "shop/" + name, item)
    write(E + "noel_shop", {"type": "NoelRewardSource", "id": "noel_shop", "point": "rewards/owners/noel_point",
                            "listData": [E + "shop/" + s[0] for s in SHOP]})
    write("iap/products/christmas_offer_sale", {
        "type": "IAPProduct", "productId": "christmas_offer_sale", "productType": "Consumable",
        "displayNameConfig": "Christmas Offer", "displayDescConfig": "Coins and Christmas points", "priceConfig": 2.49,
        "currencyCodeConfig": "USD"})
    write(E + "offer_pack", {"type": "IAPPackData", "product": "iap/products/christmas_offer",
                             "rewards": ["rewards/items/coin_2500", E + "rewards/noel_point_100"],
                             "listVariable": [E + "offer_bought", "events/modes/is_iap_buy"], "placement": "noel_iap_popup",
                             "isSaleOff": True, "saleOffProduct": "iap/products/christmas_offer_sale", "saleOffCount": 50, "timeStart": TIME_START, "timeEnd": TIME_END})
    write(E + "noel", {"type": "NoelData", "id": "noel", "missionSource": E + "noel_missions",
                       "rewardSource": E + "noel_shop", "isStarted": E + "is_started", "iapPackData": E + "offer_pack",
                       "timeStart": TIME_START, "timeEnd": TIME_END, "timeClose": TIME_CLOSE})


# ---- popups ----

def popup_root(name, comp, children, size=(920, 1400), y=-20):
    comp = dict({"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
                 "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
                 "soundOpen": "sounds/popup_open"}, **comp)
    return obj(name, [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, y), size), image("sprites/popups/panel", sliced=True, raycast=True)],
            children)])


def header(key, component, op="Close"):
    return [{"prefab": "prefabs/popups/parts/header", "name": "Header",
             "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
             "children": [{"name": "Title", "components": [{"type": "Text", "text": key, "bestFit": True, "minFontSize": 30},
                                                            localized("outline")]}]},
            {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
             "components": [dict({"type": "ButtonUI", "onClick": [call("", component, op)]}, **SOUND)]}]


def big_button(name, key, calls, pos, size=(420, 140), sprite="sprites/button"):
    return obj(name, [rt((0.5, 0), (0.5, 0), pos, size), image(sprite, sliced=True, raycast=True), button(calls)],
               [obj("Label", [rt(*FULL), text(key, 54, "#ffffff", outline=5, outline_color="#1f5e1f"), localized("outline")])])


def points_pill(name, pos):
    return obj(name, [rt((0.5, 1), (0.5, 1), pos, (260, 70)), image("sprites/pill", sliced=True, color="#2b1f73e6")], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (34, 0), (70, 70)), image(S + "point", preserveAspect=True)]),
        obj("Value", [rt((0, 0), (1, 1), (30, 0), (-80, 0)), text("0", 40, "#ffe14d"),
                      {"type": "NoelPointDisplay", "text": "Panel/" + name + "/Value", "point": "rewards/owners/noel_point",
                       "timeChangeValue": 0.5}])])


def scroll_list(top, height):
    """The popup's vertical list of rows ("Panel/List/Content"), `top` below the panel's top edge."""
    P = "Panel/"
    return obj("List", [rt((0.5, 1), (0.5, 1), (0, top), (860, height), pivot=(0.5, 1)),
                     image("sprites/white_square", color="#00000000", raycast=True), {"type": "Mask"},
                     {"type": "ScrollRect", "content": P + "List/Content", "horizontal": False, "vertical": True,
                      "movementType": "Elastic"}], [
            obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                            {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter", "padding": [0, 0, 6, 6],
                             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                             "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])


def start_popup():
    return popup_root("NoelStartPopup", {"type": "NoelStartPopup", "id": "noel_start_popup", "placement": "noel_mission_popup",
                                         "noelData": E + "noel", "timerUI": "Panel/Timer",
                                         "trackingFeatureFirstShowAnalytics": "analytics/events/feature_first_show",
                                         "isFirstShowFeature": E + "is_first_show"},
                      header("noel_start_title", "NoelStartPopup") + [
        obj("Banner", [rt((0.5, 1), (0.5, 1), (0, -330), (820, 360)), image(S + "banner", sliced=True)], [
            obj("Tree", [rt((0.5, 0.5), (0.5, 0.5), (0, 10), (240, 240)), image(S + "tree", preserveAspect=True)]),
            obj("GiftL", [rt((0.5, 0.5), (0.5, 0.5), (-250, -60), (130, 130)), image(S + "gift", preserveAspect=True)]),
            obj("GiftR", [rt((0.5, 0.5), (0.5, 0.5), (250, -60), (130, 130)), image(S + "gift", preserveAspect=True)]),
            obj("Snow1", [rt((0.5, 0.5), (0.5, 0.5), (-320, 120), (50, 50)), image(S + "snow")]),
            obj("Snow2", [rt((0.5, 0.5), (0.5, 0.5), (300, 130), (40, 40)), image(S + "snow")]),
            obj("Snow3", [rt((0.5, 0.5), (0.5, 0.5), (-140, 140), (30, 30)), image(S + "snow")])]),
        obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, -120), (780, 240)), text("noel_start_body", 44, BROWN), localized()]),
        obj("EndsIn", [rt((0.5, 0), (0.5, 0), (-120, 290), (300, 60)), text("noel_ends_in", 38, BROWN, align="MiddleRight"),
                       localized()]),
        obj("Timer", [rt((0.5, 0), (0.5, 0), (150, 290), (260, 64)), image("sprites/pill", sliced=True, color="#2b1f73e6"),
                      {"type": "TimerUI", "initOnStart": False, "txtTime": "Panel/Timer/Text"}],
            [obj("Text", [rt(*FULL), text("--:--", 36, "#ffe14d")])]),
        big_button("StartButton", "noel_start", [call("", "NoelStartPopup", "OnStart")], (0, 140)),
    ], size=(920, 1200))


def mission_row():
    r = "Panel/RowTemplate/"
    return obj("RowTemplate", [
        rt((0.5, 1), (0.5, 1), (0, 0), (840, 200), pivot=(0.5, 1)),
        {"type": "LayoutElement", "preferredWidth": 840, "preferredHeight": 200},
        image(S + "row_back", sliced=True),
        {"type": "NoelElementUI", "iconUI": r + "Icon", "rewardGroupUI": r + "Rewards", "txtDescription": r + "Description",
         "txtCount": r + "Bar/Count", "processValue": r + "Bar/Fill", "timeProcessRun": 0.5, "easeProcessRun": "OutQuad",
         "collectActiveUI": r + "Buttons", "completeActiveUI": r + "State"},
    ], [
        obj("Icon", [rt((0, 0.5), (0, 0.5), (85, 0), (110, 110)), image(S + "tree", preserveAspect=True)]),
        obj("Description", [rt((0, 1), (0, 1), (160, -50), (440, 70), pivot=(0, 0.5)), text("", 38, BROWN, align="MiddleLeft"),
                            localized()]),
        obj("Bar", [rt((0, 0), (0, 0), (300, 58), (280, 44)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-10, -10)), image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)]),
            obj("Count", [rt(*FULL), text("0/0", 30, "#ffffff", outline=3, outline_color="#5a351b")])]),
        obj("Rewards", [rt((0, 0), (0, 0), (530, 66), (150, 90)),
                        {"type": "RewardGroupUI", "template": r + "Rewards/Template", "content": r + "Rewards/Content",
                         "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84)),
                             {"type": "LayoutElement", "preferredWidth": 84, "preferredHeight": 84},
                             {"type": "RewardUI", "icon": r + "Rewards/Template/Icon", "txtValue": r + "Rewards/Template/Value"}], [
                obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 10), (64, 64)), image(S + "point", preserveAspect=True)]),
                obj("Value", [rt((0, 0), (1, 0), (0, 4), (0, 36), pivot=(0.5, 0)),
                              text("", 28, "#ffffff", outline=3, outline_color="#5a351b")])], active=False),
            obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
                                         "childControlWidth": False, "childControlHeight": False,
                                         "childForceExpandWidth": False, "childForceExpandHeight": False}])]),
        obj("State", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": r + "Done", "groupDeactive": r + "Buttons"}]),
        obj("Buttons", [rt((1, 0.5), (1, 0.5), (-100, 0), (170, 90)),
                        {"type": "ButtonActiveUI", "groupActive": r + "Buttons/Claim", "groupDeactive": r + "Buttons/Go"}], [
            obj("Go", [rt(*FULL), image("sprites/missions/button_blue", raycast=True), button([call(r[:-1], "NoelElementUI", "GoToLink")])],
                [obj("Label", [rt(*FULL), text("daily_mission_go", 42, "#ffffff", outline=4, outline_color="#1b4f8f"), localized("outline")])]),
            obj("Claim", [rt(*FULL), image("sprites/missions/button_green", raycast=True), button([call(r[:-1], "NoelElementUI", "Claim")])],
                [obj("Label", [rt(*FULL), text("daily_mission_claim", 42, "#ffffff", outline=4, outline_color="#1f6a18"),
                               localized("outline")])], active=False)]),
        obj("Done", [rt((1, 0.5), (1, 0.5), (-110, 0), (90, 90)), image("sprites/missions/check")],
            [obj("Mark", [rt(*FULL), text("\u2714", 54, "#ffffff", outline=3, outline_color="#1f6a18", best_fit=False)])], active=False),
    ], active=False)


def shop_button(path):
    return obj("ShopButton", [rt((1, 1), (1, 1), (-110, -200), (170, 120)), image("sprites/missions/button_green", raycast=True),
                              button([call(path, "NoelShopButton", "OnClick")]),
                              {"type": "NoelShopButton", "id": "noel_shop_button", "popupType": "Menu",
                               "source": E + "noel_shop", "notify": path + "/Dot"}], [
        obj("Label", [rt(*FULL), text("noel_shop", 40, "#ffffff", outline=4, outline_color="#1f6a18"), localized("outline")]),
        obj("Dot", [rt((1, 1), (1, 1), (-6, -6), (44, 44)), image("sprites/missions/dot")], active=False)])


def mission_popup():
    P = "Panel/"
    return popup_root("NoelPopup", {
        "type": "NoelPopup", "id": "noel_popup", "placement": "noel_mission_popup", "rewardManager": "rewards/reward_manager",
        "source": E + "noel_missions", "content": P + "List/Content", "rowTemplate": P + "RowTemplate",
        "completeActiveUI": P + "AllDone", "timerUI": P + "DayTimer", "featureOpenIndex": E + "open_index",
        "featureDurationPlay": E + "duration_play", "trackingFeatureOpenAnalytics": "analytics/events/feature_open",
        "featureOpenEvent": "analytics/feature_open", "trackingFeatureCloseAnalytics": "analytics/events/feature_close",
        "featureCloseEvent": "analytics/feature_close"}, header("noel_missions_title", "NoelPopup", "Hide") + [
        points_pill("Points", (-250, -200)),
        shop_button(P + "ShopButton"),
        obj("DayTitle", [rt((0, 1), (0, 1), (70, -300), (460, 60), pivot=(0, 0.5)), text("daily_mission_new_in", 36, BROWN,
                                                                                         align="MiddleLeft"), localized()]),
        obj("DayTimer", [rt((1, 1), (1, 1), (-70, -300), (300, 60), pivot=(1, 0.5)), text("--:--", 40, "#2f7fd6", align="MiddleRight"),
                         {"type": "TimerUI", "initOnStart": False, "txtTime": P + "DayTimer"}]),
        scroll_list(-350, 960),
        mission_row(),
        obj("AllDone", [rt((0.5, 0), (0.5, 0), (0, 60), (800, 70)), {"type": "ButtonActiveUI", "groupActive": P + "AllDone/Text"}],
            [obj("Text", [rt(*FULL), text("daily_mission_all_done", 36, "#1f6a18"), localized()], active=False)]),
    ], size=(920, 1460))


def shop_row():
    r = "Panel/RowTemplate/"
    return obj("RowTemplate", [
        rt((0.5, 1), (0.5, 1), (0, 0), (840, 190), pivot=(0.5, 1)),
        {"type": "LayoutElement", "preferredWidth": 840, "preferredHeight": 190},
        image(S + "row_back", sliced=True),
        {"type": "NoelShopElementUI", "point": "rewards/owners/noel_point", "rewardGroupUI": r + "Rewards",
         "txtPrice": r + "Buy/Price", "processValue": r + "Bar/Fill", "txtBuyCount": r + "Bar/Count",
         "buyActiveUI": r + "Buy", "tagSaleOff": r + "SaleTag", "txtSaleOff": r + "SaleTag/Text",
         "stringTextSaleOffFormat": "-{0}%", "onShowMessageEvent": "level/events/show_message",
         "textNotEnoughMessage": "noel_not_enough", "textNotTurnBuyMessage": "noel_no_turn"},
    ], [
        obj("Rewards", [rt((0, 0.5), (0, 0.5), (110, 0), (160, 160)),
                        {"type": "RewardGroupUI", "template": r + "Rewards/Template", "content": r + "Rewards/Content",
                         "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1,
                         "playSoundEvent": "sounds/events/play_sound", "soundClaim": "sounds/coin"}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)),
                             {"type": "LayoutElement", "preferredWidth": 140, "preferredHeight": 140},
                             {"type": "RewardUI", "icon": r + "Rewards/Template/Icon", "txtValue": r + "Rewards/Template/Value"}], [
                obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 16), (100, 100)), image("sprites/rewards/coin", preserveAspect=True)]),
                obj("Value", [rt((0, 0), (1, 0), (0, 0), (0, 44), pivot=(0.5, 0)),
                              text("", 34, "#ffffff", outline=4, outline_color="#5a351b")])], active=False),
            obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                                         "childControlWidth": False, "childControlHeight": False,
                                         "childForceExpandWidth": False, "childForceExpandHeight": False}])]),
        obj("Bar", [rt((0, 0.5), (0, 0.5), (350, -10), (260, 50)), image("sprites/missions/bar_back", sliced=True)], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-10, -10)), image("sprites/missions/bar_fill", imageType="Filled", fillAmount=0)]),
            obj("Count", [rt(*FULL), text("0/0", 32, "#ffffff", outline=3, outline_color="#5a351b")])]),
        obj("SaleTag", [rt((0, 1), (0, 1), (40, -30), (100, 100)), image(S + "tag")],
            [obj("Text", [rt(*FULL), text("", 30, "#ffffff", outline=3, outline_color="#7a1d12")])], active=False),
        obj("Buy", [rt((1, 0.5), (1, 0.5), (-130, 0), (220, 110)),
                    {"type": "ButtonActiveUI", "groupActive": r + "Buy/Active", "groupDeactive": r + "Buy/Inactive"}], [
            obj("Active", [rt(*FULL), image("sprites/missions/button_green", raycast=True),
                           button([call(r[:-1], "NoelShopElementUI", "Buy")])], [
                obj("Icon", [rt((0, 0.5), (0, 0.5), (44, 0), (60, 60)), image(S + "point", preserveAspect=True)])]),
            obj("Inactive", [rt(*FULL), image("sprites/missions/home_button_locked", raycast=True),
                             button([call(r[:-1], "NoelShopElementUI", "SendMessage")])], [
                obj("Icon", [rt((0, 0.5), (0, 0.5), (44, 0), (60, 60)), image(S + "point", color="#b0aaa2ff", preserveAspect=True)])],
                active=False),
            # The price on both looks.
            obj("Price", [rt((0, 0), (1, 1), (30, 0), (-70, 0)), text("0", 44, "#ffffff", outline=4, outline_color="#5a351b")])]),
    ], active=False)


def shop_popup():
    P = "Panel/"
    return popup_root("NoelShopPopup", {
        "type": "NoelShopPopup", "id": "noel_shop_popup", "placement": "noel_shop_popup", "source": E + "noel_shop",
        "content": P + "List/Content", "rowTemplate": P + "RowTemplate", "rewardManager": "rewards/reward_manager"},
        header("noel_shop_title", "NoelShopPopup") + [
        points_pill("Points", (0, -200)),
        scroll_list(-270, 1120),
        shop_row(),
    ], size=(920, 1460))


def iap_popup():
    card = {"prefab": "prefabs/shop/pack_card", "name": "Card",
            "components": [rt((0.5, 0.5), (0.5, 0.5), (0, 40), (470, 560)),
                           {"type": "IAPPackUI", "data": E + "offer_pack", "showType": "pack",
                            "onPurchaseSucceeded": [call("", "NoelIAPPopup", "Hide")]}]}
    return popup_root("NoelIAPPopup", {"type": "NoelIAPPopup", "id": "noel_iap_popup", "placement": "noel_iap_popup",
                                       "iapPackUI": "Panel/Card"},
                      header("noel_offer_title", "NoelIAPPopup") + [
        obj("Tree", [rt((0.5, 1), (0.5, 1), (-330, -190), (140, 140)), image(S + "tree", preserveAspect=True)]),
        card], size=(900, 1000))


# ---- home objects ----

def home_button():
    return obj("NoelButton", [
        rt((0, 1), (0, 1), (110, -560), (150, 150)),
        {"type": "NoelButton", "id": "noel_button", "popupType": "Menu", "noelData": E + "noel", "broad": "Body",
         "notify": "Body/Dot", "timerUI": "Body/Timer", "timeFinished": "Body/Finished"},
    ], [
        obj("Body", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                     button([call("", "NoelButton", "OnClick")])], [
            obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (150, 150), pivot=(0.5, 1)), image(S + "home_button")]),
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -8), (76, 76), pivot=(0.5, 1)), image(S + "tree", preserveAspect=True)]),
            obj("Label", [rt((0.5, 1), (0.5, 1), (0, -84), (146, 34), pivot=(0.5, 1)),
                          text("noel_button", 26, "#ffffff", outline=4, outline_color="#7a1016"), localized("outline")]),
            obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 2), (150, 34), pivot=(0.5, 0)), image("sprites/rewards/counter_back", sliced=True),
                          {"type": "TimerUI", "initOnStart": False, "txtTime": "Body/Timer/Text"}],
                [obj("Text", [rt(*FULL), text("--:--", 24, "#ffffff")])]),
            obj("Finished", [rt((0.5, 0), (0.5, 0), (0, 2), (150, 34), pivot=(0.5, 0)), image(S + "finished", sliced=True)],
                [obj("Text", [rt(*FULL), text("noel_finished", 26, "#ffffff", outline=3, outline_color="#5f5a54"),
                              localized("outline")])], active=False),
            obj("Dot", [rt((1, 1), (1, 1), (-8, -6), (44, 44)), image("sprites/missions/dot")], active=False),
        ]),
    ])


def offer_button():
    return obj("NoelOfferButton", [
        rt((0, 1), (0, 1), (270, -560), (150, 150)),
        {"type": "NoelIAPButtonInMenu", "id": "noel_iap_button", "popupType": "Menu", "broad": "Body",
         "isIAPRemove": E + "offer_bought", "placement": "noel_iap_popup", "noelData": E + "noel",
         "isShowSaleOff": E + "is_show_sale_off", "timerUI": "Body/Timer"},
    ], [
        obj("Body", [rt(*FULL), image("sprites/white_square", color="#00000000", raycast=True),
                     button([call("", "NoelIAPButtonInMenu", "OnClick")])], [
            obj("Back", [rt((0.5, 1), (0.5, 1), (0, 0), (150, 150), pivot=(0.5, 1)), image(S + "offer_button")]),
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -8), (76, 76), pivot=(0.5, 1)), image(S + "gift", preserveAspect=True)]),
            obj("Label", [rt((0.5, 1), (0.5, 1), (0, -84), (146, 34), pivot=(0.5, 1)),
                          text("noel_offer", 26, "#ffffff", outline=4, outline_color="#8a4a10"), localized("outline")]),
            obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 2), (150, 34), pivot=(0.5, 0)), image("sprites/rewards/counter_back", sliced=True),
                          {"type": "TimerUI", "initOnStart": False, "txtTime": "Body/Timer/Text"}],
                [obj("Text", [rt(*FULL), text("--:--", 24, "#ffffff")])]),
        ]),
    ])


def write_content(languages):
    data()
    write("prefabs/popups/noel/noel_start_popup", start_popup())
    write("prefabs/popups/noel/noel_popup", mission_popup())
    write("prefabs/popups/noel/noel_shop_popup", shop_popup())
    write("prefabs/popups/noel/noel_iap_popup", iap_popup())
    write("prefabs/events/noel_button", home_button())
    write("prefabs/events/noel_offer_button", offer_button())
    write("prefabs/events/noel_decoration", decoration())
    for i, language in enumerate(languages):
        write("localization/noel/" + language, {"language": language, "texts": {k: v[i] for k, v in TEXTS.items()}})


def decoration():
    """Snowflakes around the home screen's title while the season is on."""
    flakes = [(-330, -250, 44), (-250, -420, 30), (300, -240, 40), (360, -430, 28), (60, -470, 24), (-60, -210, 26)]
    return obj("NoelDecoration", [rt(*FULL), {"type": "SeasonElementSetup", "isSeasonPlaying": E + "is_season_playing",
                                              "target": "Snow"}], [
        obj("Snow", [rt(*FULL)], [obj("Flake%d" % i, [rt((0.5, 1), (0.5, 1), (x, y), (d, d)), image(S + "snow")])
                                   for i, (x, y, d) in enumerate(flakes)])])


HOME_OBJECTS = ["NoelButton", "NoelOfferButton", "NoelDecoration"]


def wire_menu(scene):
    """The event's button and offer button on the home canvas, and its manager at the scene root."""
    objs = scene["objects"]
    objs[:] = [o for o in objs if o.get("name") != "NoelManager"]
    canvas = next(o for o in objs if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") not in HOME_OBJECTS]
    # The decoration stands behind the buttons: first after the views.
    at = next(i for i, c in enumerate(canvas["children"]) if c.get("name") == "Views") + 1
    canvas["children"].insert(at, {"prefab": "prefabs/events/noel_decoration", "name": "NoelDecoration"})
    canvas["children"] += [{"prefab": "prefabs/events/noel_button", "name": "NoelButton"},
                           {"prefab": "prefabs/events/noel_offer_button", "name": "NoelOfferButton"}]
    # Short messages of the home screen's popups (the shop rows' toasts, the modes' lock messages),
    # drawn above every popup layer.
    objs[:] = [o for o in objs if o.get("name") != "MenuMessages"]
    objs.append(obj("MenuMessages", [rt(*FULL), {"type": "Canvas", "sortingOrder": 400}], [
        obj("Messages", [rt((0.5, 0.5), (0.5, 0.5), (0, 200), (900, 120)),
                         {"type": "MessengerNotificationManager", "root": "MenuMessages/Messages",
                          "template": "MenuMessages/Messages/Template", "onShowMessage": "level/events/show_message"}], [
            obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 100)), {"type": "CanvasGroup"},
                             {"type": "MessengerText", "moveUpDistance": 120}], [
                obj("Label", [rt(*FULL), text("noel_not_enough", 56, "#ffffff", outline=6, outline_color="#8c0f3a"),
                                              localized("outline")])],
                active=False)])]))
    objs.append(obj("NoelManager", [{"type": "NoelManager", "id": "noel_manager", "timeUpdate": 1, "noelData": E + "noel",
                                     "noelButton": "Canvas/NoelButton", "noelIAPButton": "Canvas/NoelOfferButton"}]))
