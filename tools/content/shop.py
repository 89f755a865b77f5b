#!/usr/bin/env python3
"""Writes the shop's content: the packs and their coin rewards, the sale product, the shop's
variables, the pack card, the shop tab view and its bar button, the shop popup and the shop's
text table. Run from the repository root: python3 tools/content/shop.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")


def write(key, value):
    path = os.path.join(ROOT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def centre(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def text(value, size, color="#ffffff", outline=0, outline_color="#2b1a4a", align="MiddleCenter", localized=False):
    t = {"type": "Text", "text": value, "font": "DejaVuSans-Bold", "fontSize": size, "alignment": align,
         "color": color, "raycastTarget": False, "bestFit": True, "minFontSize": max(16, size // 2)}
    if outline:
        t["outline"] = outline
        t["outlineColor"] = outline_color
    out = [t]
    if localized:
        out.append({"type": "LocalizedText", "fontData": "fonts/font_data_bold",
                    "currentLanguage": "localization/current_language", "material": "outline"})
    return out


def image(sprite, color=None, sliced=False, raycast=False):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        i["imageType"] = "Sliced"
    if color:
        i["color"] = color
    return i


def button(calls):
    return {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls,
            "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}


# ---- products, rewards, packs ----

COIN_PACKS = [  # product, coins
    ("coins_pack_1", 500), ("coins_pack_2", 1200), ("coins_pack_3", 3500), ("coins_pack_4", 8000)]
SALE = {"product": "coins_pack_3", "sale": "coins_pack_3_sale", "count": 30,
        "start": "2026-12-01 00:00:00", "end": "2027-01-31 23:59:59"}


def products_and_packs():
    write("iap/products/coins_pack_3_sale", {
        "type": "IAPProduct", "productId": "coins_pack_3_sale", "productType": "Consumable",
        "displayNameConfig": "Chest of Coins", "displayDescConfig": "3,500 coins", "priceConfig": 3.49,
        "currencyCodeConfig": "USD"})
    for _, coins in COIN_PACKS + [(None, 2500)]:
        if coins == 500:
            continue  # rewards/items/coin_500 is the shared one
        write("rewards/items/coin_%d" % coins, {
            "type": "RewardCoinData", "id": "reward_coin_%d" % coins, "rewardType": "Coin", "count": coins,
            "rewardName": "Coins", "icon": "sprites/rewards/coin"})
    for product, coins in COIN_PACKS:
        pack = {"type": "IAPPackData", "product": "iap/products/" + product,
                "rewards": ["rewards/items/coin_%d" % coins], "placement": "shop"}
        if product == SALE["product"]:
            pack.update({"isSaleOff": True, "saleOffProduct": "iap/products/" + SALE["sale"],
                         "saleOffCount": SALE["count"], "timeStart": SALE["start"], "timeEnd": SALE["end"]})
        write("shop/packs/" + product, pack)
    write("shop/packs/remove_ads", {
        "type": "IAPPackData", "product": "iap/products/remove_ads", "rewards": [],
        "listVariable": ["ads/variables/is_remove_ad"], "placement": "remove_ad_popup"})
    write("shop/packs/daily_pack", {
        "type": "IAPPackData", "product": "iap/products/daily_pack",
        "rewards": ["rewards/items/coin_2500", "rewards/items/booster_bomb_2"], "placement": "shop"})
    write("shop/variables/shop_placement", {"type": "StringVariable"})
    write("shop/variables/daily_offer_active",
          {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "daily_offer_active"})


# ---- the pack card ----

def reward_row(name, pos, size, slot):
    tpl = "%s/Template" % name
    return {"name": name, "components": [
        centre(pos, size),
        {"type": "RewardGroupUI", "template": tpl, "content": name + "/Content",
         "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1,
         "playSoundEvent": "sounds/events/play_sound", "soundClaim": "sounds/coin"}],
        "children": [
            {"name": "Template", "active": False, "components": [
                centre((0, 0), slot), {"type": "LayoutElement", "preferredWidth": slot[0], "preferredHeight": slot[1]},
                {"type": "RewardUI", "icon": tpl + "/Icon", "txtValue": tpl + "/Value"}],
             "children": [
                 {"name": "Icon", "components": [centre((0, 22), (slot[0] * 0.7, slot[0] * 0.7)),
                                                 image("sprites/rewards/coin")]},
                 {"name": "Value", "components": [rect((0, 0), (1, 0), (0, 26), (0, 56))] +
                  text("", 44, outline=5, outline_color="#7a3f12")}]},
            {"name": "Content", "components": [
                rect((0, 0), (1, 1), (0, 0), (0, 0)),
                {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}]}]}


def pack_card():
    w, h = 470, 560
    card = {"name": "PackCard", "components": [
        centre((0, 0), (w, h)), image("sprites/ui/card", sliced=True),
        {"type": "IAPPackUI", "txtName": "Name", "txtPrice": "Buy/Price", "groupBuy": "Buy", "groupClaim": "Claim",
         "coinCreatePos": "Rewards", "rewardManager": "rewards/reward_manager",
         "isCollectRewardEffect": True, "onClaimRewardEvent": "rewards/events/claim_reward",
         "description": "shop_thanks", "icon": "sprites/rewards/chest",
         "listReward": [{"rewardGroupUI": "Rewards"}], "onBuyProductEvent": "iap/buy_product",
         "saleOffGroup": "SaleGroup", "saleOffTag": "SaleTag", "txtPriceOriginal": "SaleGroup/Original",
         "txtSaleOff": "SaleTag/Text", "stringFormatTextSaleOff": "-{0}%", "timerUI": "SaleGroup/Timer",
         "showType": "shop", "trackingIapShowAnalytics": "analytics/events/iap_show",
         "trackingIapClickAnalytics": "analytics/events/iap_click",
         "trackingIapPurchaseAnalytics": "analytics/events/iap_purchase"}],
        "children": [
            {"name": "Name", "components": [rect((0, 1), (1, 1), (0, -60), (-60, 70))] +
             text("", 46, color="#6b4424")},
            reward_row("Rewards", (0, 40), (w - 40, 210), (180, 200)),
            {"name": "SaleGroup", "active": False, "components": [rect((0, 0), (1, 0), (0, 190), (0, 60))],
             "children": [
                 {"name": "Original", "components": [rect((0, 0), (0.5, 1), (0, 0), (0, 0))] +
                  text("", 36, color="#9a7b5c")},
                 {"name": "Strike", "components": [rect((0.12, 0.5), (0.38, 0.5), (0, 0), (0, 5)),
                                                   image("sprites/white_square", color="#c0392b")]},
                 {"name": "Timer", "components": [rect((0.5, 0), (1, 1), (0, 0), (0, 0))] +
                  text("", 36, color="#c0392b") + [{"type": "TimerUI", "txtTime": "SaleGroup/Timer"}]}]},
            {"name": "SaleTag", "active": False, "components": [
                rect((1, 1), (1, 1), (-40, -30), (150, 150)), image("sprites/ui/badge", color="#ff5a4a")],
             "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (-30, -30))] +
                           text("", 40, outline=4, outline_color="#7a1d12")}]},
            {"name": "Buy", "components": [
                rect((0.5, 0), (0.5, 0), (0, 90), (340, 120)), image("sprites/button", sliced=True, raycast=True),
                button([{"target": "", "component": "IAPPackUI", "operation": "Buy"}])],
             "children": [{"name": "Price", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                           text("", 50, outline=5, outline_color="#1f5e1f")}]},
            {"name": "Claim", "active": False, "components": [
                rect((0.5, 0), (0.5, 0), (0, 90), (340, 120)), image("sprites/button", sliced=True, raycast=True),
                button([{"target": "", "component": "IAPPackUI", "operation": "Claim"}])],
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                           text("shop_claim", 50, outline=5, outline_color="#1f5e1f", localized=True)}]}]}
    write("prefabs/shop/pack_card", card)


# ---- the shop tab ----

def card_at(name, pack, pos):
    return {"prefab": "prefabs/shop/pack_card", "name": name,
            "components": [centre(pos, (470, 560)), {"type": "IAPPackUI", "data": "shop/packs/" + pack}]}


def page(name, component, children):
    return {"name": name, "components": [centre((0, 0), (1000, 600)), component], "children": children}


def shop_view():
    root = "Canvas/Views/Panel/ShopView"
    carousel = root + "/Offers/Carousel"
    daily_card = card_at("Card", "daily_pack", (0, 0))
    daily_card["components"][1]["onPurchaseSucceeded"] = [
        {"target": root + "/Offers", "component": "PackTime", "operation": "OnIAPPackBuy"}]
    daily_card["components"][1]["showType"] = "pack"
    remove_card = card_at("Card", "remove_ads", (0, 0))
    remove_card["components"].append({"type": "IAPRemoveAdPackUI"})
    remove_card["components"][1]["showType"] = "pack"
    remove_card["components"][1]["isCollectRewardEffect"] = False
    sale_card = card_at("Card", "coins_pack_3", (0, 0))
    sale_card["components"][1]["showType"] = "pack"

    def offer_page(name, component, card, label_key):
        return {"name": name, "components": [centre((0, 0), (1000, 600)), component],
                "children": [
                    {"name": "Label", "components": [centre((-250, 0), (420, 200))] +
                     text(label_key, 64, outline=7, outline_color="#2b1f73", localized=True)},
                    dict(card, components=[centre((240, 0), (470, 560))] + card["components"][1:])]}

    daily = offer_page("DailyDeal", {"type": "PackPageView", "id": "shop_daily_deal",
                                     "isActive": "shop/variables/daily_offer_active"}, daily_card, "shop_daily_deal")
    pack_time = ({"type": "PackTime", "guild": "shop_daily_deal",
                                "isActive": "shop/variables/daily_offer_active",
                                "broad": carousel + "/Content/DailyDeal/Card", "timerUI": carousel + "/Content/DailyDeal/Timer",
                                "timeActive": 3600})
    daily["children"].append({"name": "Timer", "components": [centre((-250, -140), (420, 70))] +
                              text("", 44, color="#ffe14d", outline=5) +
                              [{"type": "TimerUI", "txtTime": carousel + "/Content/DailyDeal/Timer"}]})
    pages = [
        offer_page("Sale", {"type": "IAPPageView", "id": "shop_sale", "placement": "shop",
                            "iapPackUI": carousel + "/Content/Sale/Card"}, sale_card, "shop_sale"),
        daily,
        offer_page("RemoveAds", {"type": "PackPageView", "id": "shop_remove_ads",
                                 "isBought": "ads/variables/is_remove_ad"}, remove_card, "shop_remove_ads"),
    ]
    for p in pages:
        if p["name"] != "Sale":
            p["components"][1]["onUpdateEvent"] = [{"target": carousel, "component": "PageLayout", "operation": "Rebuild"}]
    coins = [card_at("Coins%d" % (i + 1), product, ((i % 2) * 500 - 250, -(i // 2) * 590))
             for i, (product, _) in enumerate(COIN_PACKS)]
    view = {"name": "ShopView", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "ShopView", "id": "shop_view", "placement": "shop", "placementConfig": "shop/variables/shop_placement",
         "trackingIapShowAnalytics": "analytics/events/iap_show"}],
        "children": [
            {"name": "Title", "components": [rect((0, 1), (1, 1), (0, -215), (0, 110))] +
             text("shop_title", 96, outline=9, outline_color="#2b1f73", localized=True)},
            {"name": "Offers", "components": [
                rect((0.5, 1), (0.5, 1), (0, -600), (1080, 620)), pack_time,
                {"type": "IAPUIGroup", "placement": "shop",
                 "iapPackUIs": [carousel + "/Content/DailyDeal/Card", carousel + "/Content/RemoveAds/Card"]}],
             "children": [
                {"name": "Carousel", "components": [
                    rect((0, 0), (1, 1), (0, 0), (0, 0)), image("sprites/white_square", color="#ffffff00", raycast=True),
                    {"type": "Mask", "showMaskGraphic": False},
                    {"type": "PageLayout", "content": carousel + "/Content", "spacing": 0, "isAutoAdvance": True,
                     "autoInterval": 5, "isLoop": True, "isHaveButton": False}],
                 "children": [{"name": "Content", "components": [rect((0, 0), (0, 1), (0, 0), (0, 0), pivot=(0, 0.5))],
                               "children": pages}]},
                {"name": "Dots", "components": [
                    rect((0.5, 0), (0.5, 0), (0, -20), (400, 50)),
                    {"type": "PageIndicator", "layout": carousel, "spriteActive": "sprites/ui/dot_on",
                     "spriteInactive": "sprites/ui/dot_off", "dotTemplate": root + "/Offers/Dots/DotTemplate",
                     "spacing": 56}],
                 "children": [{"name": "DotTemplate", "active": False,
                               "components": [centre((0, 0), (34, 34)), image("sprites/ui/dot_off")]}]}]},
            {"name": "CoinsTitle", "components": [rect((0, 1), (1, 1), (0, -985), (0, 80))] +
             text("shop_coins", 64, outline=7, outline_color="#2b1f73", localized=True)},
            {"name": "Coins", "components": [
                rect((0.5, 1), (0.5, 1), (0, -1330), (1000, 560)),
                {"type": "IAPUIGroup", "placement": "shop",
                 "iapPackUIs": [root + "/Coins/" + c["name"] for c in coins]}],
             "children": coins}]}
    write("prefabs/shop/shop_view", view)


def shop_tab():
    def look(name, label_color):
        return {"name": name, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
            {"name": "Icon", "components": [centre((0, 30), (110, 110)),
                                            dict(image("sprites/rewards/coin"), preserveAspect=True)]},
            {"name": "Label", "components": [rect((0, 0), (1, 0), (0, 42), (0, 56))] +
             text("menu_tab_shop", 40, color=label_color, outline=4, localized=True)}]}
    tab = "Canvas/TabBar/TabShop"
    write("prefabs/shop/shop_tab", {"name": "TabShop", "components": [
        centre((0, 0), (360, 168)), image("sprites/ui/tab_off", raycast=True),
        {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "playSoundEvent": "sounds/events/play_sound",
         "soundClick": "sounds/click"},
        {"type": "SwapButton", "button": tab, "backgroundImage": tab, "select": tab + "/Selected",
         "unSelect": tab + "/Unselected"}],
        "children": [look("Selected", "#ffffff"), look("Unselected", "#d8e6ff")]})


def iap_popup():
    coins = [card_at("Coins%d" % (i + 1), product, ((i % 2) * 500 - 250, 300 - (i // 2) * 590))
             for i, (product, _) in enumerate(COIN_PACKS)]
    write("prefabs/popups/iap_popup", {"name": "IAPPopup", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "IAPPopup", "id": "iap_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "shop", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open"}],
        "children": [
            {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                           image("sprites/white_square", color="#1a1033b8", raycast=True)]},
            {"name": "Panel", "components": [centre((0, -20), (1040, 1480)), image("sprites/popups/panel", sliced=True)],
             "children": [
                 {"prefab": "prefabs/popups/parts/header", "name": "Header",
                  "children": [{"name": "Title", "components": [{"type": "Text", "text": "shop_title"}]}]},
                 {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
                  "components": [{"type": "ButtonUI", "onClick": [
                      {"target": "", "component": "IAPPopup", "operation": "Close"}]}]},
                 {"name": "Coins", "components": [
                     centre((0, -60), (1000, 1180)),
                     {"type": "IAPUIGroup", "placement": "shop", "iapPackUIs": ["Panel/Coins/" + c["name"] for c in coins]}],
                  "children": coins}]}]})


TEXTS = {
    "shop_title": ["Shop", "Tienda", "Loja", "Shop", "Boutique", "Магазин", "ショップ", "상점", "Cửa hàng",
                   "ร้านค้า", "Toko", "商店"],
    "menu_tab_shop": ["Shop", "Tienda", "Loja", "Shop", "Boutique", "Магазин", "ショップ", "상점", "Cửa hàng",
                      "ร้านค้า", "Toko", "商店"],
    "shop_coins": ["Coins", "Monedas", "Moedas", "Münzen", "Pièces", "Монеты", "コイン", "코인", "Xu", "เหรียญ",
                   "Koin", "金币"],
    "shop_sale": ["Sale!", "¡Oferta!", "Promoção!", "Angebot!", "Promo !", "Скидка!", "セール！", "세일!",
                  "Giảm giá!", "ลดราคา!", "Diskon!", "特惠！"],
    "shop_daily_deal": ["Daily deal", "Oferta del día", "Oferta do dia", "Tagesangebot", "Offre du jour",
                        "Предложение дня", "本日のお得", "오늘의 특가", "Ưu đãi hôm nay", "ดีลประจำวัน",
                        "Promo harian", "每日特惠"],
    "shop_remove_ads": ["No more ads", "Sin anuncios", "Sem anúncios", "Keine Werbung", "Sans publicité",
                        "Без рекламы", "広告なし", "광고 제거", "Không quảng cáo", "ไม่มีโฆษณา", "Tanpa iklan",
                        "去除广告"],
    "shop_claim": ["Claim", "Reclamar", "Resgatar", "Abholen", "Récupérer", "Забрать", "受け取る", "받기", "Nhận",
                   "รับ", "Klaim", "领取"],
    "shop_thanks": ["Thanks for your purchase!", "¡Gracias por tu compra!", "Obrigado pela compra!",
                    "Danke für deinen Kauf!", "Merci pour votre achat !", "Спасибо за покупку!",
                    "ご購入ありがとうございます！", "구매해 주셔서 감사합니다!", "Cảm ơn bạn đã mua hàng!",
                    "ขอบคุณสำหรับการซื้อ!", "Terima kasih atas pembelianmu!", "感谢您的购买！"],
}
LANGUAGES = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese",
             "Thai", "Indonesian", "SimplifiedChinese"]


def texts():
    for i, language in enumerate(LANGUAGES):
        write("localization/shop/" + language, {"language": language, "enabled": True,
                                                "texts": {k: v[i] for k, v in TEXTS.items()}})




# ---- the dated offers and remove-ads ----

OFFERS = {  # key: (data type, data fields, pack rewards, placement, popup type, title key)
    "starter_pack": ("StarterPackData", {"duration": 172800}, ["coin_500", "booster_bomb_2", "heart_immortal_1h"],
                     "stater_pack_popup", "StarterPackPopup", "offer_starter_title"),
    "new_year_pack": ("NewYearPackData", {"openDateTime": "2026-12-20 00:00:00", "closeDateTime": "2027-01-10 23:59:59",
                                          "duration": 259200,
                                          "isIapConfigWhenUserPurchased": "shop/variables/new_year_first_buyer_card",
                                          "userPurchaseCount": "iap/purchase_count"},
                      ["coin_3500", "booster_bomb_2"], "new_year_pack_popup", "NewYearPackPopup", "offer_new_year_title"),
    "valentine_pack": ("ValentineData", {"openDateTime": "2027-02-07 00:00:00", "closeDateTime": "2027-02-16 23:59:59",
                                         "duration": 259200, "isBuyIapPack": "shop/variables/valentine_pack_bought",
                                         "coinRewards": ["rewards/items/coin_1200"],
                                         "rewards": ["rewards/items/booster_bomb_2", "rewards/items/heart_immortal_1h"]},
                       ["coin_2500"], "valentine_popup", "ValentinePopup", "offer_valentine_title"),
    "world_cup_pack": ("WorldCupPackData", {"openDateTime": "2026-06-11 00:00:00", "closeDateTime": "2026-07-19 23:59:59",
                                            "configDuration": False, "duration": 86400},
                       ["coin_3500", "heart_immortal_1h"], "world_cup_pack_popup", "WorldCupPackPopup",
                       "offer_world_cup_title"),
}
BUTTONS = {"starter_pack": "StarterPackButton", "new_year_pack": "NewYearPackButton",
           "valentine_pack": "ValentineButton", "world_cup_pack": "WorldCupPackButton"}
ICONS = {"starter_pack": "sprites/rewards/chest", "new_year_pack": "sprites/star", "valentine_pack": "sprites/rewards/heart",
         "world_cup_pack": "sprites/gem", "remove_ads": "sprites/rewards/booster_time"}


def offers_data():
    for key, (kind, fields, rewards, placement, _, _) in OFFERS.items():
        bought = "shop/variables/%s_bought" % key
        write(bought, {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": key + "_bought"})
        data = {"type": kind, "id": key}
        data.update(fields)
        if kind != "ValentineData":
            data["isRemove"] = bought
        write("shop/offers/" + key, data)
        write("shop/variables/%s_reset_show" % key, {"type": "BoolVariable"})
        flags = [bought] if kind != "ValentineData" else ["shop/variables/valentine_pack_bought"]
        write("shop/packs/" + key, {"type": "IAPPackData", "product": "iap/products/" + key,
                                    "rewards": ["rewards/items/" + r for r in rewards], "listVariable": flags,
                                    "placement": placement})
    write("shop/variables/valentine_pack_bought",
          {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "valentine_pack_bought"})
    write("shop/variables/new_year_first_buyer_card", {"type": "BoolVariable"})
    write("shop/offers/remove_ads", {"type": "RemoveAdData", "id": "remove_ads_offer",
                                     "isRemove": "ads/variables/is_remove_ad"})


def feature_button(name, component, icon, label_key, timer):
    comp = dict(component)
    comp.update({"popupType": "Menu", "broad": name})
    if timer:
        comp["timerUI"] = name + "/Timer"
    children = [
        {"name": "Icon", "components": [centre((0, 20), (130, 130)), dict(image(icon), preserveAspect=True)]},
        {"name": "Label", "components": [rect((0, 0), (1, 0), (0, 18), (20, 46))] +
         text(label_key, 30, outline=4, localized=True)}]
    if timer:
        children.append({"name": "Timer", "components": [rect((0, 0), (1, 0), (0, -22), (30, 44)),
                                                         image("sprites/pill", sliced=True, color="#2b1f73cc")] +
                         text("", 30, color="#ffe14d") + [{"type": "TimerUI", "txtTime": name + "/Timer"}]})
    return {"name": name, "components": [
        centre((0, 0), (190, 190)), image("sprites/ui/badge", raycast=True),
        button([{"target": name, "component": component["type"], "operation": "OnClick"}]), comp],
        "children": children}


def home_offers():
    slot = "Slot"
    entries, buttons = [], []
    for key in ["starter_pack", "new_year_pack", "world_cup_pack"]:
        name = key.title().replace("_", "")
        comp = {"type": BUTTONS[key], "id": "home_" + key + "_button",
                "isRemoveAd": "shop/variables/%s_bought" % key, "placement": "home_%s_button" % key.replace(
                    "world_cup_pack", "world_cup_pack").replace("starter_pack", "starter_pack"),
                ("isResetShowStarterPack" if key == "starter_pack" else "isResetShow"):
                    "shop/variables/%s_reset_show" % key,
                ("starterPackData" if key == "starter_pack" else "packData"): "shop/offers/" + key}
        if key == "world_cup_pack":
            del comp["isResetShow"]
        comp["placement"] = {"starter_pack": "home_starter_pack_button", "new_year_pack": "home_new_year_pack_button",
                             "world_cup_pack": "home_world_cup_pack_button"}[key]
        buttons.append(feature_button(slot + "/" + name, comp, ICONS[key], "offer_%s_button" % key, True))
        entries.append({"pack": "shop/offers/" + key, "button": slot + "/" + name})
    remove = feature_button(slot + "/RemoveAds", {"type": "RemoveAdButton", "id": "home_remove_ad_button",
                                                  "isRemoveAd": "ads/variables/is_remove_ad",
                                                  "placement": "home_remove_ad_button"},
                            ICONS["remove_ads"], "offer_remove_ads_button", False)
    entries.append({"pack": "shop/offers/remove_ads", "button": slot + "/RemoveAds"})
    valentine = feature_button("Valentine", {"type": "ValentineButton", "id": "home_valentine_button",
                                             "placement": "home_valentine_button",
                                             "isResetShow": "shop/variables/valentine_pack_reset_show",
                                             "packData": "shop/offers/valentine_pack"},
                               ICONS["valentine_pack"], "offer_valentine_pack_button", True)
    for b in buttons + [remove]:
        b["name"] = b["name"].split("/")[-1]
    valentine["components"][0] = centre((0, -230), (190, 190))
    write("prefabs/shop/home_offers", {"name": "HomeOffers", "components": [
        rect((0, 1), (0, 1), (130, -420), (200, 460))],
        "children": [
            {"name": slot, "components": [centre((0, 0), (190, 190)),
                                          {"type": "PackShowButtonGroup", "buttonDefault": slot + "/None",
                                           "listData": entries}],
             "children": [{"name": "None", "components": [centre((0, 0), (10, 10))]}] + buttons + [remove]},
            valentine]})


def offer_popup(kind, data_key, title_key, extra_fields=None, extra_children=None, card_pack=None,
                prefab=None, second_card=None):
    comp = {"type": kind, "id": prefab, "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel",
            "placement": prefab, "iapPackUI": "Panel/Card", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open"}
    if kind != "RemoveAdPopup":
        comp["timerUI"] = "Panel/Timer"
        comp["starterPackData" if kind == "StarterPackPopup" else "packData"] = data_key
    comp.update(extra_fields or {})
    card = card_at("Card", card_pack, (0, 60))
    card["components"][1]["showType"] = "pack"
    children = [
        {"prefab": "prefabs/popups/parts/header", "name": "Header",
         "children": [{"name": "Title", "components": [{"type": "Text", "text": title_key}]}]},
        {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
         "components": [{"type": "ButtonUI", "onClick": [{"target": "", "component": kind, "operation": "Close"}]}]},
        card]
    if second_card:
        children.append(second_card)
    if kind != "RemoveAdPopup":
        children.append({"name": "Timer", "components": [rect((0.5, 0), (0.5, 0), (0, 120), (420, 70)),
                                                         image("sprites/pill", sliced=True, color="#2b1f73cc")] +
                         text("", 40, color="#ffe14d") + [{"type": "TimerUI", "txtTime": "Panel/Timer"}]})
    children += extra_children or []
    return {"name": kind, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
                                         comp],
            "children": [
                {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                               image("sprites/white_square", color="#1a1033b8", raycast=True)]},
                {"name": "Panel", "components": [centre((0, -20), (900, 1180)),
                                                 image("sprites/popups/panel", sliced=True)],
                 "children": children}]}


def offer_popups():
    starter = offer_popup("StarterPackPopup", "shop/offers/starter_pack", "offer_starter_title",
                          {"starterPackPurchaseAnalytics": "analytics/events/adjust_revenue"},
                          card_pack="starter_pack", prefab="stater_pack_popup")
    starter_card = starter["children"][1]["children"][2]
    starter_card["components"][1]["onPurchaseSucceeded"] = [
        {"target": "", "component": "StarterPackPopup", "operation": "OnPurchase"}]
    write("prefabs/popups/shop/starter_pack_popup", starter)
    second = card_at("RemoteCard", "new_year_pack", (0, 60))
    second["components"][1]["showType"] = "pack"
    second["active"] = False
    write("prefabs/popups/shop/new_year_pack_popup", offer_popup(
        "NewYearPackPopup", "shop/offers/new_year_pack", "offer_new_year_title",
        {"iapNormalPackUI": "Panel/Card", "iapRemoteConfigPackUI": "Panel/RemoteCard"},
        card_pack="new_year_pack", prefab="new_year_pack_popup", second_card=second))
    write("prefabs/popups/shop/world_cup_pack_popup", offer_popup(
        "WorldCupPackPopup", "shop/offers/world_cup_pack", "offer_world_cup_title", card_pack="world_cup_pack",
        prefab="world_cup_pack_popup"))
    write("prefabs/popups/shop/remove_ad_popup", offer_popup(
        "RemoveAdPopup", None, "offer_remove_ads_title", card_pack="remove_ads", prefab="remove_ad_popup"))

    def claim_button(name, op, label, active=True):
        b = {"name": name, "components": [rect((0.5, 0), (0.5, 0), (0, 230), (420, 120)),
                                          image("sprites/button", sliced=True, raycast=True),
                                          button([{"target": "", "component": "ValentinePopup", "operation": op}])],
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                           text(label, 46, outline=5, outline_color="#1f5e1f", localized=True)}]}
        if not active:
            b["active"] = False
        return b
    valentine_extra = [
        reward_row("Free", (0, -260), (800, 200), (160, 180)),
        {"name": "FreeLabel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -130), (800, 60))] +
         text("offer_valentine_free", 40, color="#6b4424", localized=True)},
        {"name": "Plus", "components": [centre((0, -170), (80, 80))] + text("+", 72, color="#c0392b")},
        {"name": "Unlock", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                          {"type": "ButtonActiveUI", "groupActive": "Panel/Unlock/Claim",
                                           "groupDeactive": "Panel/Unlock/Free"}],
         "children": [claim_button("Claim", "ClaimReward", "shop_claim"),
                      claim_button("Free", "OnFreeClick", "offer_valentine_locked")]}]
    valentine = offer_popup("ValentinePopup", "shop/offers/valentine_pack", "offer_valentine_title",
                            {"coinRewardGroup": "Panel/Free", "rewardGroup": "Panel/Free",
                             "buttonUnlockRewardActive": "Panel/Unlock", "plus": "Panel/Plus",
                             "rewardManager": "rewards/reward_manager",
                             "onShowMessageEvent": "level/events/show_message", "textFreeMessage": "offer_valentine_locked_message"},
                            extra_children=valentine_extra, card_pack="valentine_pack", prefab="valentine_popup")
    vcard = valentine["children"][1]["children"][2]
    vcard["components"][0] = centre((0, 240), (470, 560))
    vcard["components"][1]["onPurchaseSucceeded"] = [
        {"target": "", "component": "ValentinePopup", "operation": "OnIapPurchase"}]
    write("prefabs/popups/shop/valentine_popup", valentine)


TEXTS.update({
    "offer_starter_title": ["Starter Pack", "Pack de inicio", "Pacote inicial", "Startpaket", "Pack de départ",
                            "Стартовый набор", "スターターパック", "스타터 팩", "Gói khởi đầu", "แพ็กเริ่มต้น",
                            "Paket pemula", "新手礼包"],
    "offer_new_year_title": ["New Year Pack", "Pack de Año Nuevo", "Pacote de Ano Novo", "Neujahrspaket",
                             "Pack du Nouvel An", "Новогодний набор", "新年パック", "새해 팩", "Gói năm mới",
                             "แพ็กปีใหม่", "Paket Tahun Baru", "新年礼包"],
    "offer_valentine_title": ["Valentine Pack", "Pack de San Valentín", "Pacote dos Namorados", "Valentinspaket",
                              "Pack Saint-Valentin", "Набор ко Дню святого Валентина", "バレンタインパック",
                              "밸런타인 팩", "Gói Valentine", "แพ็กวาเลนไทน์", "Paket Valentine", "情人节礼包"],
    "offer_world_cup_title": ["Cup Pack", "Pack de la Copa", "Pacote da Copa", "Pokalpaket", "Pack de la Coupe",
                              "Кубковый набор", "カップパック", "컵 팩", "Gói Cúp", "แพ็กถ้วย", "Paket Piala", "杯赛礼包"],
    "offer_remove_ads_title": ["No More Ads", "Sin anuncios", "Sem anúncios", "Keine Werbung", "Sans publicité",
                               "Без рекламы", "広告なし", "광고 제거", "Không quảng cáo", "ไม่มีโฆษณา", "Tanpa iklan",
                               "去除广告"],
    "offer_starter_pack_button": ["Starter", "Inicio", "Início", "Start", "Départ", "Старт", "スタート", "스타터",
                                  "Khởi đầu", "เริ่มต้น", "Pemula", "新手"],
    "offer_new_year_pack_button": ["New Year", "Año Nuevo", "Ano Novo", "Neujahr", "Nouvel An", "Новый год", "新年",
                                   "새해", "Năm mới", "ปีใหม่", "Tahun Baru", "新年"],
    "offer_world_cup_pack_button": ["Cup", "Copa", "Copa", "Pokal", "Coupe", "Кубок", "カップ", "컵", "Cúp", "ถ้วย",
                                    "Piala", "杯赛"],
    "offer_valentine_pack_button": ["Valentine", "San Valentín", "Namorados", "Valentin", "St-Valentin", "Валентин",
                                    "バレンタイン", "밸런타인", "Valentine", "วาเลนไทน์", "Valentine", "情人节"],
    "offer_remove_ads_button": ["No Ads", "Sin anuncios", "Sem anúncios", "Werbefrei", "Sans pub", "Без рекламы",
                                "広告なし", "광고 제거", "Không QC", "ไม่มีโฆษณา", "Tanpa iklan", "去广告"],
    "offer_valentine_free": ["Free with the pack:", "Gratis con el pack:", "Grátis com o pacote:", "Gratis zum Paket:",
                             "Offert avec le pack :", "Бесплатно с набором:", "パック購入で無料：", "팩 구매 시 무료:",
                             "Miễn phí kèm gói:", "ฟรีเมื่อซื้อแพ็ก:", "Gratis dengan paket:", "购买礼包免费获得："],
    "offer_valentine_locked": ["Free", "Gratis", "Grátis", "Gratis", "Gratuit", "Бесплатно", "無料", "무료",
                               "Miễn phí", "ฟรี", "Gratis", "免费"],
    "offer_valentine_locked_message": ["Buy the pack to unlock this gift", "Compra el pack para desbloquear este regalo",
                                       "Compre o pacote para liberar este presente",
                                       "Kaufe das Paket, um dieses Geschenk freizuschalten",
                                       "Achetez le pack pour débloquer ce cadeau",
                                       "Купите набор, чтобы открыть этот подарок",
                                       "パックを購入するとこのギフトが解放されます", "팩을 구매하면 이 선물이 열립니다",
                                       "Mua gói để mở khóa quà này", "ซื้อแพ็กเพื่อปลดล็อกของขวัญนี้",
                                       "Beli paket untuk membuka hadiah ini", "购买礼包即可解锁此礼物"],
})


if __name__ == "__main__":
    products_and_packs()
    pack_card()
    shop_view()
    shop_tab()
    iap_popup()
    offers_data()
    home_offers()
    offer_popups()
    texts()
