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


def relative(value, root):
    """Paths of a prefab's own objects are read from its root; others from the scene's roots ("/...")."""
    if isinstance(value, dict):
        return {k: relative(v, root) for k, v in value.items()}
    if isinstance(value, list):
        return [relative(v, root) for v in value]
    if isinstance(value, str) and value.startswith("Canvas/"):
        if value == root:
            return ""
        if value.startswith(root + "/"):
            return value[len(root) + 1:]
        return "/" + value
    return value


LOCALIZED = {"type": "LocalizedText", "fontData": "fonts/font_data_bold",
             "currentLanguage": "localization/current_language", "material": "outline"}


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


def timer_pill(name, path, placement, colour, size, text_colour="#ffe14d", active=True):
    """A countdown on a pill: the pill holds the countdown, its child the text."""
    o = {"name": name, "components": [placement, image("sprites/pill", sliced=True, color=colour),
                                      {"type": "TimerUI", "txtTime": path + "/Text"}],
         "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (-12, 0))] +
                       text("", size, color=text_colour)}]}
    if not active:
        o["active"] = False
    return o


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

def reward_row(name, pos, size, slot, prefix=""):
    tpl = prefix + "%s/Template" % name
    return {"name": name, "components": [
        centre(pos, size),
        {"type": "RewardGroupUI", "template": tpl, "content": prefix + name + "/Content",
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
         "description": "Thanks for your purchase!", "icon": "sprites/rewards/chest",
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
                rect((1, 1), (1, 1), (-70, -170), (130, 130)), image("sprites/ui/badge", color="#ff5a4a")],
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
    import importlib  # tools/content/pass.py: the monthly pass's page
    pages.append(importlib.import_module("pass").shop_carousel_page(carousel))
    for p in pages:
        if p["name"] not in ("Sale", "Pass"):
            p["components"][1]["onUpdateEvent"] = [{"target": carousel, "component": "PageLayout", "operation": "Rebuild"}]
    coins = []
    for i, (product, _) in enumerate(COIN_PACKS):
        card = card_at("Coins%d" % (i + 1), product, (0, 0))
        card["components"][0] = rect((0, 0.5), (0, 0.5), (20 + 235 + 490 * i, 0), (470, 560))
        coins.append(card)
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
            featured_offer(),
            {"name": "CoinsTitle", "components": [rect((0, 1), (1, 1), (0, -985), (0, 80))] +
             text("shop_coins", 64, outline=7, outline_color="#2b1f73", localized=True)},
            {"name": "Coins", "components": [
                rect((0.5, 1), (0.5, 1), (0, -1345), (1080, 590)),
                image("sprites/white_square", color="#ffffff00", raycast=True), {"type": "Mask", "showMaskGraphic": False},
                {"type": "ScrollRect", "content": root + "/Coins/Content", "horizontal": True, "vertical": False},
                {"type": "IAPUIGroup", "placement": "shop",
                 "iapPackUIs": [root + "/Coins/Content/" + c["name"] for c in coins]}],
             "children": [{"name": "Content", "components": [
                 rect((0, 0.5), (0, 0.5), (0, 0), (40 + 490 * len(coins), 590), pivot=(0, 0.5))],
                 "children": coins}]}]}
    write("prefabs/shop/shop_view", relative(view, root))


def menu_wiring():
    """Wires the shop into the menu scene file (tools/gen_home_content.py does the same when it writes
    the scene); returns the home view's index."""
    path = os.path.join(ROOT, "scenes", "menu.json")
    menu = json.load(open(path, encoding="utf-8"))
    home_index = wire_menu(menu)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(menu, indent=1, ensure_ascii=False) + "\n")
    return home_index


def wire_menu(menu):
    """Places the shop's screens on the home screen: the shop tab's view (its featured buttons open the
    offers through the home screen's buttons: calls between two prefabs, wired where both stand),
    the skin tab and its bar button, and the home screen's offer buttons. Returns the home view's index."""
    canvas = next(o for o in menu["objects"] if o.get("name") == "Canvas")
    views = next(c for c in canvas["children"] if c.get("name") == "Views")
    panel = views["children"][0]
    featured = []
    for key in HOME_ORDER + ["remove_ads"]:
        name = key.title().replace("_", "")
        featured.append({"name": name, "components": [{"type": "ButtonUI", "playSoundEvent": "sounds/events/play_sound",
                                                       "soundClick": "sounds/click", "onClick": [
            {"target": HOME + "/" + name, "component": BUTTONS.get(key, "RemoveAdButton"), "operation": "OnClick"}]}]})
    shop = {"prefab": "prefabs/shop/shop_view", "name": "ShopView", "children": [{"name": "Featured", "children": featured}]}
    at = next(i for i, c in enumerate(panel["children"]) if c.get("name") == "ShopView")
    panel["children"][at] = shop
    if not any(c.get("name") == "SkinView" for c in panel["children"]):
        panel["children"].append({"prefab": "prefabs/shop/skin_view", "name": "SkinView"})
    home = next(c for c in panel["children"] if c.get("name") == "HomeView")
    if not any(c.get("name") == "HomeOffers" for c in home["children"]):
        home["children"].append({"prefab": "prefabs/shop/home_offers", "name": "HomeOffers"})
    bar = next(c for c in canvas["children"] if c.get("name") == "TabBar")
    if not any(c.get("name") == "TabSkins" for c in bar["children"]):
        bar["children"].append({"prefab": "prefabs/shop/skin_tab", "name": "TabSkins"})
    layout = next(c for c in views["components"] if c["type"] == "SwapLayout")
    if "Canvas/Views/Panel/SkinView" not in layout["listMenuSwapView"]:
        layout["listMenuSwapView"].append("Canvas/Views/Panel/SkinView")
        layout["listButtonSwapView"].append("Canvas/TabBar/TabSkins")
    layout["onChangeViewEvent"] = "shop/events/change_view"
    return layout["listMenuSwapView"].index("Canvas/Views/Panel/HomeView")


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
                  "children": [{"name": "Title", "components": [{"type": "Text", "text": "shop_title"}, LOCALIZED]}]},
                 {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
                  "components": [{"type": "ButtonUI", "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click", "onClick": [
                      {"target": "", "component": "IAPPopup", "operation": "Close"}]}]},
                 {"name": "Coins", "components": [
                     centre((0, -60), (1000, 1180)),
                     {"type": "IAPUIGroup", "placement": "shop", "iapPackUIs": ["Panel/Coins/" + c["name"] for c in coins]}],
                  "children": coins}]}]})


TEXTS = {
    "shop_title": ["Shop", "Tienda", "Loja", "Shop", "Boutique", "Магазин", "ショップ", "상점", "Cửa hàng",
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
        {"name": "Icon", "components": [centre((0, 16), (105, 105)), dict(image(icon), preserveAspect=True)]},
        {"name": "Label", "components": [rect((0, 0), (1, 0), (0, 24), (24, 40))] +
         text(label_key, 28, outline=4, localized=True)}]
    if timer:
        children.append(timer_pill("Timer", name + "/Timer", rect((0, 0), (1, 0), (0, -10), (40, 44)), "#2b1f73e6", 28))
    return {"name": name, "components": [
        centre((0, 0), (190, 190)), image("sprites/ui/badge", raycast=True),
        button([{"target": name, "component": component["type"], "operation": "OnClick"}]), comp],
        "children": children}


HOME = "Canvas/Views/Panel/HomeView/HomeOffers"
HOME_ORDER = ["starter_pack", "new_year_pack", "world_cup_pack"]


def home_offers():
    buttons = []
    for key in HOME_ORDER:
        name = key.title().replace("_", "")
        comp = {"type": BUTTONS[key], "id": "home_" + key + "_button",
                "isRemoveAd": "shop/variables/%s_bought" % key,
                "placement": {"starter_pack": "home_starter_pack_button", "new_year_pack": "home_new_year_pack_button",
                              "world_cup_pack": "home_world_cup_pack_button"}[key],
                ("starterPackData" if key == "starter_pack" else "packData"): "shop/offers/" + key}
        if key == "starter_pack":
            comp["isResetShowStarterPack"] = "shop/variables/%s_reset_show" % key
        elif key == "new_year_pack":
            comp["isResetShow"] = "shop/variables/%s_reset_show" % key
        buttons.append(feature_button(name, comp, ICONS[key], "offer_%s_button" % key, True))
    buttons.append(feature_button("RemoveAds", {"type": "RemoveAdButton", "id": "home_remove_ad_button",
                                                "isRemoveAd": "ads/variables/is_remove_ad",
                                                "placement": "home_remove_ad_button"},
                                  ICONS["remove_ads"], "offer_remove_ads_button", False))
    # Left: the starter pack, the seasonal slot (new year, cup and Valentine never overlap), remove-ads.
    # One column at the right edge of the home screen: the starter pack, the seasonal slot (new year,
    # cup and Valentine never overlap), remove-ads, the piggy bank, the skins.
    slot = {"StarterPack": 0, "NewYearPack": 1, "WorldCupPack": 1, "RemoveAds": 2}
    for b in buttons:
        b["components"][0] = rect((1, 1), (1, 1), (-100, -80 - 170 * slot[b["name"]]), (150, 150))
    valentine = feature_button("Valentine", {"type": "ValentineButton", "id": "home_valentine_button",
                                             "placement": "home_valentine_button",
                                             "isResetShow": "shop/variables/valentine_pack_reset_show",
                                             "packData": "shop/offers/valentine_pack"},
                               ICONS["valentine_pack"], "offer_valentine_pack_button", True)
    valentine["components"][0] = rect((1, 1), (1, 1), (-100, -250), (150, 150))
    piggy = piggy_button()
    piggy["components"][0] = rect((1, 1), (1, 1), (-100, -590), (150, 150))
    skins = feature_button("Skins", {"type": "SkinButton", "id": "home_skin_button"}, "sprites/skins/skin_king_royal",
                           "menu_tab_skins", False)
    del skins["components"][3]["broad"]
    skins["components"][0] = rect((1, 1), (1, 1), (-100, -760), (150, 150))
    write("prefabs/shop/home_offers", {"name": "HomeOffers", "components": [
        rect((0, 1), (1, 1), (0, -520), (0, 900), pivot=(0.5, 1))], "children": buttons + [valentine, piggy, skins]})


def featured_offer():
    """The shop tab's featured offer: the first running offer, opening through its home button."""
    entries, children = [], [{"name": "None", "components": [centre((0, 0), (10, 10))]}]
    slot = "Canvas/Views/Panel/ShopView/Featured"
    for key in HOME_ORDER + ["remove_ads"]:
        name = key.title().replace("_", "")
        home = HOME + "/" + name
        comp = BUTTONS.get(key, "RemoveAdButton")
        children.append({"name": name, "active": False, "components": [
            centre((0, 0), (150, 150)), image("sprites/ui/badge", color="#ffe14d", raycast=True), button([])],
            "children": [{"name": "Icon", "components": [centre((0, 0), (100, 100)),
                                                         dict(image(ICONS[key]), preserveAspect=True)]}]})
        entries.append({"pack": "shop/offers/" + key, "button": slot + "/" + name})
    return {"name": "Featured", "components": [rect((0, 1), (0, 1), (120, -215), (150, 150)),
                                               {"type": "PackShowButtonGroup", "buttonDefault": slot + "/None",
                                                "listData": entries}],
            "children": children}


def offer_popup(kind, data_key, title_key, extra_fields=None, extra_children=None, card_pack=None,
                prefab=None, second_card=None):
    comp = {"type": kind, "id": prefab, "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel",
            "placement": prefab, "iapPackUI": "Panel/Card", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open"}
    if kind != "RemoveAdPopup":
        comp["timerUI"] = "Panel/Timer"
    if data_key:
        comp["starterPackData" if kind == "StarterPackPopup" else "packData"] = data_key
    comp.update(extra_fields or {})
    card = card_at("Card", card_pack, (0, 60))
    card["components"][1]["showType"] = "pack"
    children = [
        {"prefab": "prefabs/popups/parts/header", "name": "Header",
         "children": [{"name": "Title", "components": [{"type": "Text", "text": title_key}, LOCALIZED]}]},
        {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
         "components": [{"type": "ButtonUI", "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click", "onClick": [{"target": "", "component": kind, "operation": "Close"}]}]},
        card]
    if second_card:
        children.append(second_card)
    if kind != "RemoveAdPopup":
        children.append(timer_pill("Timer", "Panel/Timer", rect((0.5, 0), (0.5, 0), (0, 120), (420, 70)), "#2b1f73e6", 40))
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
        reward_row("FreeCoins", (-230, -260), (360, 200), (160, 180), "Panel/"),
        reward_row("Free", (190, -260), (420, 200), (160, 180), "Panel/"),
        {"name": "FreeLabel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -130), (800, 60))] +
         text("offer_valentine_free", 40, color="#6b4424", localized=True)},
        {"name": "Plus", "components": [centre((0, -170), (80, 80))] + text("+", 72, color="#c0392b")},
        {"name": "Unlock", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                          {"type": "ButtonActiveUI", "groupActive": "Panel/Unlock/Claim",
                                           "groupDeactive": "Panel/Unlock/Free"}],
         "children": [claim_button("Claim", "ClaimReward", "shop_claim"),
                      claim_button("Free", "OnFreeClick", "offer_valentine_locked")]}]
    valentine = offer_popup("ValentinePopup", "shop/offers/valentine_pack", "offer_valentine_title",
                            {"coinRewardGroup": "Panel/FreeCoins", "rewardGroup": "Panel/Free",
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


# ---- the piggy bank ----

PIGGY_GOALS = [(1000, "piggy_bank_1", "#FF8A5C"), (2000, "piggy_bank_2", "0xFFD25C"), (4000, "piggy_bank_3", "F8C;")]


def piggy_data():
    write("iap/products/piggy_bank_3", {
        "type": "IAPProduct", "productId": "piggy_bank_3", "productType": "Consumable",
        "displayNameConfig": "Giant Piggy Bank", "displayDescConfig": "Break the giant piggy bank", "priceConfig": 7.99,
        "currencyCodeConfig": "USD"})
    goals = []
    for coins, product, colour in PIGGY_GOALS:
        write("shop/packs/" + product, {"type": "IAPPackData", "product": "iap/products/" + product, "rewards": [],
                                        "placement": "piggy_bank_popup"})
        write("shop/piggy/goal_%d" % coins, {"type": "PiggyGoalData", "id": "piggy_goal_%d" % coins,
                                             "coinQuantity": coins, "icon": "sprites/rewards/coin",
                                             "colorTint": colour, "iAPPackData": "shop/packs/" + product})
        goals.append("shop/piggy/goal_%d" % coins)
    write("level/win/piggy_bank", {"type": "PiggyBankData", "id": "piggy_bank", "duration": 86400, "listData": goals,
                                   "piggyPoint": "rewards/owners/piggy_coin",
                                   "isUnlocked": "shop/variables/piggy_bank_unlocked",
                                   "levelUnlock": "level/win/piggy_level_unlock",
                                   "levelCurrent": "variables/level_current"})
    write("shop/variables/piggy_bank_unlocked",
          {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "piggy_bank_unlocked"})
    write("shop/events/piggy_bank_purchased", {"type": "GameEvent"})


def piggy_button():
    b = "PiggyBank"
    return {"name": b, "components": [
        centre((0, -470), (190, 190)), image("sprites/ui/badge", color="#ffb3c7", raycast=True),
        {"type": "PiggyBankButton", "id": "home_piggy_bank_button", "popupType": "Menu", "placement": "menu",
         "timerUI": b + "/Active/Timer", "coinGroup": b + "/Active/Coins", "piggyPoint": "rewards/owners/piggy_coin",
         "piggyBankData": "level/win/piggy_bank", "piggyPointText": b + "/Active/Coins/Text",
         "onPurchasePiggyBank": "shop/events/piggy_bank_purchased", "notify": b + "/Active/Notify",
         "buttonActiveUI": b, "txtUnlock": b + "/Locked/Text", "stringFormatTextUnlock": "Lv {0}",
         "sendMessageEvent": "level/events/show_message"},
        {"type": "ButtonActiveUI", "groupActive": b + "/Active", "groupDeactive": b + "/Locked"}],
        "children": [
            {"name": "Icon", "components": [centre((0, 22), (120, 120)), dict(image("sprites/rewards/coin"), preserveAspect=True)]},
            {"name": "Active", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                              button([{"target": b, "component": "PiggyBankButton", "operation": "OnClick"}]),
                                              image("sprites/white_square", color="#ffffff00", raycast=True)],
             "children": [
                 {"name": "Coins", "components": [rect((0, 0), (1, 0), (0, -10), (40, 44)),
                                                  image("sprites/pill", sliced=True, color="#2b1f73e6")],
                  "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))] +
                                text("0", 30, color="#ffe14d")}]},
                 timer_pill("Timer", b + "/Active/Timer", rect((0, 0), (1, 0), (0, -10), (40, 44)), "#c0392be6", 28,
                            "#ffffff", active=False),
                 {"name": "Notify", "active": False, "components": [rect((1, 1), (1, 1), (-20, -20), (46, 46)),
                                                                    image("sprites/ui/dot_on", color="#ff3b30")]}]},
            {"name": "Locked", "active": False, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                               image("sprites/white_square", color="#0000004d", raycast=True),
                                                               button([{"target": b, "component": "PiggyBankButton",
                                                                        "operation": "ShowMessage"}])],
             "children": [{"name": "Text", "components": [rect((0, 0), (1, 0), (0, -22), (30, 44))] +
                           text("", 30, outline=4)}]}]}


def piggy_popups():
    marks = []
    for i in range(3):
        x = -350 + 700 * (i + 1) / 3
        marks.append({"name": "Goal%d" % (i + 1), "components": [centre((x - 350 + 350, 0), (10, 10))],
                      "children": [
                          {"name": "Icon", "components": [centre((0, 70), (90, 90)), image("sprites/rewards/coin")]},
                          {"name": "Text", "components": [centre((0, -70), (200, 50))] + text("", 36, color="#6b4424")}]})
    fx = {"type": "ParticleEffect", "sprite": "sprites/star", "rateOverTime": 6, "lifetime": 0.9, "speed": 90,
          "size": 26, "playOnAwake": False, "sortingOrder": 120}

    def buy(name, op, label_text, key, active=True):
        o = {"name": name, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                          image("sprites/button" if active else "sprites/button_plain", sliced=True, raycast=True),
                                          button([{"target": "", "component": "PiggyBankPopup", "operation": op}])],
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                           text(label_text, 50, outline=5, outline_color="#1f5e1f", localized=key)}]}
        if not active:
            o["active"] = False
        return o
    popup = offer_popup("PiggyBankPopup", None, "piggy_title", prefab="piggy_bank_popup", card_pack="coins_pack_1")
    comp = popup["components"][3]
    for k in ("iapPackUI",):
        del comp[k]
    comp.update({"buttonBuyActive": "Panel/BuyButton", "priceText": "Panel/BuyButton/Active/Label",
                 "totalPiggyPointText": "Panel/Total/Text", "pointProgress": "Panel/Total/Fill",
                 "piggyPointText": ["Panel/Bar/Goal%d/Text" % (i + 1) for i in range(3)],
                 "piggyProgress": "Panel/Bar/Fill", "buttonFx": "Panel/BuyButton",
                 "piggyIcon": ["Panel/Bar/Goal%d/Icon" % (i + 1) for i in range(3)], "timerUI": "Panel/Timer",
                 "rewardManager": "rewards/reward_manager", "piggyTutorialUI": "Panel/Tutorial",
                 "onShowMessageEvent": "level/events/show_message", "textMessage": "piggy_break_message",
                 "piggyBankData": "level/win/piggy_bank", "piggyPoint": "rewards/owners/piggy_coin",
                 "onPurchasePiggyBank": "shop/events/piggy_bank_purchased", "showType": "pack",
                 "trackingIapShowAnalytics": "analytics/events/iap_show",
                 "trackingIapClickAnalytics": "analytics/events/iap_click",
                 "trackingIapPurchaseAnalytics": "analytics/events/iap_purchase",
                 "onBuyProductEvent": "iap/buy_product", "tutorial": "Panel/Tutorial", "placement": "piggy_bank_popup"})
    panel = popup["children"][1]
    panel["children"] = [c for c in panel["children"] if c["name"] not in ("Card",)]
    panel["children"] += [
        {"name": "Pig", "components": [centre((0, 300), (300, 300)), image("sprites/ui/badge", color="#ffb3c7")],
         "children": [{"name": "Coin", "components": [centre((0, 0), (170, 170)), image("sprites/rewards/coin")]}]},
        {"name": "Hint", "components": [centre((0, 110), (780, 90))] + text("piggy_hint", 38, color="#6b4424", localized=True)},
        {"name": "Bar", "components": [centre((0, -40), (700, 44)), image("sprites/pill", sliced=True, color="#d9c3a5")],
         "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                      {"type": "Image", "sprite": "sprites/white_square", "color": "#ff8a5c",
                                                       "imageType": "Filled", "fillAmount": 0, "raycastTarget": False}]}]
         + marks},
        {"name": "Total", "components": [centre((0, -200), (520, 70)), image("sprites/pill", sliced=True, color="#2b1f73")],
         "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1), (0, 0), (-10, -10)),
                                                      {"type": "Image", "sprite": "sprites/white_square", "color": "#ffd25c80",
                                                       "imageType": "Filled", "fillAmount": 0, "raycastTarget": False}]},
                      {"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))] + text("", 40, outline=4)}]},
        {"name": "BuyButton", "components": [rect((0.5, 0), (0.5, 0), (0, 260), (440, 130)),
                                             {"type": "ButtonActiveUI", "groupActive": "Panel/BuyButton/Active",
                                              "groupDeactive": "Panel/BuyButton/Inactive"}, fx],
         "children": [buy("Active", "Buy", "", False), buy("Inactive", "SendMessage", "piggy_break_it", True, active=False)]},
        {"name": "Tutorial", "active": False, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                             {"type": "PiggyTutorialUI", "broad": "Panel/Tutorial",
                                                              "view": "Panel/Tutorial/View"}],
         "children": [{"name": "Shade", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                       image("sprites/white_square", color="#000000aa", raycast=True),
                                                       button([{"target": "", "component": "PiggyBankPopup",
                                                                "operation": "ShowTutorial"},
                                                               {"target": "Panel/Tutorial", "component": "PiggyTutorialUI",
                                                                "operation": "Hide"}])]},
                      {"name": "View", "components": [centre((0, 0), (760, 600))], "children": [
                          {"name": "Step%d" % (i + 1), "components": [centre((0, 200 - 200 * i), (760, 150)),
                                                                       image("sprites/popups/body_frame", sliced=True)],
                           "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (-40, -20))] +
                                         text("piggy_tutorial_%d" % (i + 1), 38, color="#6b4424", localized=True)}]}
                          for i in range(3)]}]}]
    # the timer sits under the total
    for c in panel["children"]:
        if c["name"] == "Timer":
            c["components"][0] = rect((0.5, 0.5), (0.5, 0.5), (0, -300), (420, 70))
            c["active"] = False
    write("prefabs/popups/shop/piggy_bank_popup", popup)
    write("prefabs/popups/shop/buy_piggy_bank_popup", {"name": "BuyPiggyBankPopup", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "BuyPiggyBankPopup", "id": "buy_piggy_bank_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "piggy_bank_popup", "txtCoins": "Panel/Coins/Text",
         "txtPrice": "Panel/Confirm/Label", "isPlaySoundWhenOpen": True, "playSoundEvent": "sounds/events/play_sound",
         "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}],
        "children": [
            {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                           image("sprites/white_square", color="#1a1033b8", raycast=True)]},
            {"name": "Panel", "components": [centre((0, 0), (800, 700)), image("sprites/popups/panel", sliced=True)],
             "children": [
                 {"prefab": "prefabs/popups/parts/header", "name": "Header",
                  "children": [{"name": "Title", "components": [{"type": "Text", "text": "piggy_confirm_title"}, LOCALIZED]}]},
                 {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
                  "components": [{"type": "ButtonUI", "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click", "onClick": [
                      {"target": "", "component": "BuyPiggyBankPopup", "operation": "Close"}]}]},
                 {"name": "Coins", "components": [centre((0, 40), (500, 140))], "children": [
                     {"name": "Icon", "components": [centre((-150, 0), (120, 120)), image("sprites/rewards/coin")]},
                     {"name": "Text", "components": [centre((60, 0), (300, 120))] + text("", 72, outline=6,
                                                                                        outline_color="#7a3f12")}]},
                 {"name": "Confirm", "components": [rect((0.5, 0), (0.5, 0), (0, 130), (420, 130)),
                                                    image("sprites/button", sliced=True, raycast=True),
                                                    button([{"target": "", "component": "BuyPiggyBankPopup",
                                                             "operation": "Buy"}])],
                  "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                                text("", 50, outline=5, outline_color="#1f5e1f")}]}]}]})


TEXTS.update({
    "piggy_title": ["Piggy Bank", "Alcancía", "Cofrinho", "Sparschwein", "Tirelire", "Копилка", "貯金箱", "저금통",
                    "Heo đất", "กระปุกออมสิน", "Celengan", "存钱罐"],
    "piggy_hint": ["Win levels to fill the piggy bank!", "¡Gana niveles para llenar la alcancía!",
                   "Vença fases para encher o cofrinho!", "Gewinne Level, um das Sparschwein zu füllen!",
                   "Gagnez des niveaux pour remplir la tirelire !", "Проходите уровни, чтобы наполнить копилку!",
                   "レベルをクリアして貯金箱を満たそう！", "레벨을 깨서 저금통을 채우세요!",
                   "Thắng màn để làm đầy heo đất!", "ชนะด่านเพื่อเติมกระปุก!", "Menangkan level untuk mengisi celengan!",
                   "通关即可装满存钱罐！"],
    "piggy_break_it": ["Break it", "Rómpela", "Quebrar", "Zerbrechen", "Casser", "Разбить", "割る", "깨기", "Đập",
                       "ทุบ", "Pecahkan", "砸开"],
    "piggy_break_message": ["Fill the piggy bank to its first goal to break it",
                            "Llena la alcancía hasta su primera meta para romperla",
                            "Encha o cofrinho até a primeira meta para quebrá-lo",
                            "Fülle das Sparschwein bis zum ersten Ziel, um es zu zerbrechen",
                            "Remplissez la tirelire jusqu'au premier palier pour la casser",
                            "Наполните копилку до первой цели, чтобы разбить её",
                            "最初の目標まで貯めると割れます", "첫 목표까지 채우면 깰 수 있어요",
                            "Làm đầy heo đất tới mốc đầu để đập", "เติมกระปุกถึงเป้าแรกเพื่อทุบ",
                            "Isi celengan sampai target pertama untuk memecahkannya", "装满第一个目标即可砸开"],
    "piggy_confirm_title": ["Break the bank?", "¿Romper la alcancía?", "Quebrar o cofrinho?",
                            "Sparschwein zerbrechen?", "Casser la tirelire ?", "Разбить копилку?", "貯金箱を割る？",
                            "저금통을 깰까요?", "Đập heo đất?", "ทุบกระปุก?", "Pecahkan celengan?", "砸开存钱罐？"],
    "piggy_tutorial_1": ["Every level you win drops coins in.", "Cada nivel que ganas añade monedas.",
                         "Cada fase vencida adiciona moedas.", "Jedes gewonnene Level wirft Münzen ein.",
                         "Chaque niveau gagné y ajoute des pièces.", "Каждый пройденный уровень добавляет монеты.",
                         "クリアするたびにコインが貯まる。", "레벨을 깰 때마다 코인이 쌓여요.",
                         "Mỗi màn thắng thêm xu vào.", "ทุกด่านที่ชนะจะได้เหรียญเพิ่ม", "Setiap level menambah koin.",
                         "每赢一关都会存入金币。"],
    "piggy_tutorial_2": ["Reach a goal to break it for its coins.", "Alcanza una meta para romperla.",
                         "Alcance uma meta para quebrá-lo.", "Erreiche ein Ziel, um es zu zerbrechen.",
                         "Atteignez un palier pour la casser.", "Достигните цели, чтобы разбить её.",
                         "目標に届いたら割ってコインをゲット。", "목표에 닿으면 깨서 코인을 받아요.",
                         "Đạt mốc để đập lấy xu.", "ถึงเป้าแล้วทุบรับเหรียญ", "Capai target untuk memecahkannya.",
                         "达到目标即可砸开领取金币。"],
    "piggy_tutorial_3": ["A full bank waits a day, then empties.", "Llena, espera un día y se vacía.",
                         "Cheio, espera um dia e se esvazia.", "Voll wartet es einen Tag, dann leert es sich.",
                         "Pleine, elle attend un jour puis se vide.", "Полная копилка ждёт день, затем пустеет.",
                         "満タンになると1日後に空になる。", "가득 차면 하루 뒤에 비워져요.",
                         "Đầy thì chờ một ngày rồi trống.", "เต็มแล้วรอหนึ่งวันจากนั้นจะว่าง",
                         "Penuh menunggu sehari, lalu kosong.", "存满后等待一天便会清空。"],
})


# ---- skins ----

KING_SKINS = [  # id, skeleton skin, buy type, ads, colours (main, dark, outline) of cape, body and sleeves
    ("skin_king_royal", "default", "none", 3, None),
    ("skin_king_emerald", "emerald", "watch_ad", 3, ("#4cd68a", "#1f8a52", "#0f4a2b")),
    ("skin_king_frost", "frost", "watch_ad", 5, ("#9fe3ff", "#3f8fd6", "#163f6b")),
    ("skin_king_night", "night", "none", 3, ("#6b6f8a", "#2b2f4a", "#12142a")),
]
BRICK_COLOURS = ["blue", "green", "orange", "red", "violet", "yellow"]
BRICK_SKINS = [  # id, sprite shape (None: the board's own sprites), buy type, ads
    ("skin_brick_classic", None, "none", 3),
    ("skin_brick_candy", "roundrect", "watch_ad", 3),
    ("skin_brick_gem", "diamond", "none", 3),
]


def skins_content():
    king_path = os.path.join(ROOT, "skeletons", "king.json")
    king = json.load(open(king_path, encoding="utf-8"))
    for skin_id, skin_name, _, _, colours in KING_SKINS:
        if not colours:
            continue
        main, dark, outline = colours
        parts = {}
        for part in ("cape", "body", "sleeve"):
            sprite = json.load(open(os.path.join(ROOT, "sprites", "anim", "king_%s.json" % part), encoding="utf-8"))
            sprite.update({"color": main, "color2": dark, "outlineColor": outline})
            key = "sprites/anim/king_%s_%s" % (part, skin_name)
            write(key, sprite)
            parts[part] = key
        default = king["skins"]["default"]
        skin = {}
        for slot, attachments in default.items():
            for name, att in attachments.items():
                if name in parts:
                    skin.setdefault(slot, {})[name] = dict(att, sprite=parts[name])
        king["skins"][skin_name] = skin
    with open(king_path, "w", encoding="utf-8") as f:
        json.dump(king, f, ensure_ascii=False, indent=1)
        f.write("\n")

    listed = []
    for skin_id, skin_name, buy, ads, _ in KING_SKINS:
        write("shop/skins/" + skin_id, {"type": "KingSkinData", "id": skin_id, "skinName": skin_id + "_name",
                                        "icon": "sprites/skins/" + skin_id, "descriptionLock": skin_id + "_lock",
                                        "isUnlockDefault": buy == "none" and skin_name == "default", "buyType": buy,
                                        "watchAdCount": ads})
        colours = dict(zip(("main", "dark", "outline"), _ or ("#8a3fc0", "#55207f", "#2e0f47")))
        write("sprites/skins/" + skin_id, {"type": "Sprite", "shape": "roundrect", "width": 150, "height": 150,
                                           "radius": 46, "gradient": "vertical", "color": colours["main"],
                                           "color2": colours["dark"], "outline": 6, "outlineColor": colours["outline"],
                                           "highlight": 0.4})
        listed.append("shop/skins/" + skin_id)
    write("rewards/owners/skins_character", {"type": "KingSkinSource", "id": "king_skin_source",
                                             "defaultData": listed[0], "listData": listed})
    write("shop/skins/king_config", {"type": "SpineSkinConfig", "id": "king_skin_config",
                                     "source": "rewards/owners/skins_character", "skeletonAsset": "skeletons/king",
                                     "listData": [{"Id": k[0], "skinName": k[1]} for k in KING_SKINS]})

    listed = []
    for skin_id, shape, buy, ads in BRICK_SKINS:
        write("shop/skins/" + skin_id, {"type": "BrickSkinData", "id": skin_id, "skinName": skin_id + "_name",
                                        "icon": "sprites/skins/" + skin_id, "descriptionLock": skin_id + "_lock",
                                        "isUnlockDefault": shape is None, "buyType": buy, "watchAdCount": ads})
        listed.append("shop/skins/" + skin_id)
        for colour in BRICK_COLOURS:
            if shape is None:
                continue
            base = json.load(open(os.path.join(ROOT, "sprites", "board", "piece_%s.json" % colour), encoding="utf-8"))
            base["shape"] = shape
            if shape == "roundrect":
                base["radius"] = 30
            write("sprites/skins/bricks/%s_%s" % (skin_id, colour), base)
        icon = json.load(open(os.path.join(ROOT, "sprites", "board", "piece_red.json"), encoding="utf-8"))
        if shape:
            icon["shape"] = shape
            if shape == "roundrect":
                icon["radius"] = 30
        icon["width"] = icon["height"] = 140
        write("sprites/skins/" + skin_id, icon)
    write("rewards/owners/skins_brick", {"type": "BrickSkinSource", "id": "brick_skin_source",
                                         "defaultData": listed[0], "listData": listed})
    for colour in BRICK_COLOURS:
        entries = []
        for skin_id, shape, _, _ in BRICK_SKINS:
            sprite = "sprites/board/piece_" + colour if shape is None else "sprites/skins/bricks/%s_%s" % (skin_id, colour)
            entries.append({"Id": skin_id, "skinSprite": sprite})
        write("shop/skins/brick_" + colour, {"type": "SpritesSkinConfig", "id": "brick_skin_" + colour,
                                             "source": "rewards/owners/skins_brick", "listData": entries})


def skin_grid(root, name, source, y, cell_type, title_key):
    path = root + "/" + name
    cell = {"name": "Cell", "active": False, "components": [
        centre((0, 0), (200, 220)), image("sprites/rewards/slot", raycast=True),
        button([{"target": path + "/Cell", "component": cell_type, "operation": "OnClick"}]),
        {"type": cell_type, "iconUI": path + "/Cell/Icon", "notificationEvent": "level/events/show_message",
         "lockUI": path + "/Cell/Lock", "selectUI": path + "/Cell/Select", "rewardAd": "ads/reward_ad",
         "watchAdUI": path + "/Cell/WatchAd", "txtWatchCount": path + "/Cell/WatchAd/Text",
         "placement": "king_skin_popup" if "King" in cell_type else "brick_skin_popup"},
        {"type": "LayoutElement", "preferredWidth": 200, "preferredHeight": 220}],
        "children": [
            {"name": "Select", "active": False, "components": [rect((0, 0), (1, 1), (0, 0), (16, 16)),
                                                               image("sprites/ui/card", sliced=True, color="#ffe14d")]},
            {"name": "Icon", "components": [centre((0, 12), (140, 140)), image("sprites/skins/skin_king_royal")]},
            {"name": "Lock", "active": False, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                             image("sprites/white_square", color="#00000088")],
             "children": [{"name": "Text", "components": [centre((0, 40), (180, 60))] +
                           text("skin_locked", 34, outline=4, localized=True)}]},
            {"name": "WatchAd", "active": False, "components": [
                rect((0.5, 0), (0.5, 0), (0, 30), (180, 60)), image("sprites/button", sliced=True, raycast=True),
                button([{"target": path + "/Cell", "component": cell_type, "operation": "WatchAd"}])],
             "children": [{"name": "Text", "components": [rect((0, 0), (1, 1), (0, 0), (-10, -6))] +
                           text("", 32, outline=4, outline_color="#1f5e1f")}]}]}
    return {"name": name, "components": [centre((0, y), (980, 330)),
                                          {"type": "SkinBroadUI", "id": name.lower(), "source": source,
                                           "elementUITemplate": path + "/Cell", "content": path + "/Content"}],
            "children": [
                {"name": "Title", "components": [rect((0, 1), (1, 1), (0, -20), (0, 60))] +
                 text(title_key, 46, outline=5, outline_color="#2b1f73", localized=True)},
                cell,
                {"name": "Content", "components": [rect((0, 0), (1, 1), (0, -30), (0, -60)),
                                                   {"type": "HorizontalLayoutGroup", "spacing": 24,
                                                    "childAlignment": "MiddleCenter", "childControlWidth": False,
                                                    "childControlHeight": False, "childForceExpandWidth": False,
                                                    "childForceExpandHeight": False}]}]}


def save_button(path, component):
    return {"name": "Save", "components": [rect((0.5, 0), (0.5, 0), (0, 150), (440, 130)),
                                           {"type": "ButtonActiveUI", "groupActive": path + "/Save/Active",
                                            "groupDeactive": path + "/Save/Inactive"}],
            "children": [
                {"name": "Active", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                  image("sprites/button", sliced=True, raycast=True),
                                                  button([{"target": path.split("/Panel")[0] if "/Panel" in path else path,
                                                           "component": component, "operation": "Save"}])],
                 "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                               text("skin_save", 50, outline=5, outline_color="#1f5e1f", localized=True)}]},
                {"name": "Inactive", "active": False, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                     image("sprites/button_plain", sliced=True)],
                 "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 4), (-30, -20))] +
                               text("skin_save", 50, color="#c9c9c9", localized=True)}]}]}


def skin_screens(home_index=0):
    popup = {"name": "SkinPopup", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "SkinPopup", "id": "skin_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "skin_popup", "buttonSaveActive": "Panel/Save",
         "broadUIs": ["Panel/Kings", "Panel/Bricks"], "tryANewSkinMission": "missions/try_new_skin",
         "isPlaySoundWhenOpen": True, "playSoundEvent": "sounds/events/play_sound",
         "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}],
        "children": [
            {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                           image("sprites/white_square", color="#1a1033b8", raycast=True)]},
            {"name": "Panel", "components": [centre((0, -20), (1040, 1200)), image("sprites/popups/panel", sliced=True)],
             "children": [
                 {"prefab": "prefabs/popups/parts/header", "name": "Header",
                  "children": [{"name": "Title", "components": [{"type": "Text", "text": "skin_title"}, LOCALIZED]}]},
                 {"prefab": "prefabs/popups/parts/close_button", "name": "Close",
                  "components": [{"type": "ButtonUI", "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click", "onClick": [
                      {"target": "", "component": "SkinPopup", "operation": "Close"}]}]},
                 skin_grid("Panel", "Kings", "rewards/owners/skins_character", 230, "KingSkinElementUI", "skin_kings"),
                 skin_grid("Panel", "Bricks", "rewards/owners/skins_brick", -140, "BrickSkinElementUI", "skin_bricks"),
                 save_button("Panel", "SkinPopup")]}]}
    save = popup["children"][1]["children"][-1]
    save["children"][0]["components"][2]["onClick"][0]["target"] = ""
    write("prefabs/popups/shop/skin_popup", popup)
    root = "Canvas/Views/Panel/SkinView"
    view_save = save_button(root, "SkinView")
    view_save["children"][0]["components"][2]["onClick"][0]["target"] = root
    view_save["components"][0] = rect((0.5, 0), (0.5, 0), (0, 330), (440, 130))
    write("prefabs/shop/skin_view", relative({"name": "SkinView", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "SkinView", "id": "skin_view", "buttonSaveActive": root + "/Save",
         "broadUIs": [root + "/Kings", root + "/Bricks"], "onViewChangeEvent": "shop/events/change_view",
         "homeIndex": home_index, "tryANewSkinMission": "missions/try_new_skin"}],
        "children": [
            {"name": "Title", "components": [rect((0, 1), (1, 1), (0, -215), (0, 110))] +
             text("skin_title", 96, outline=9, outline_color="#2b1f73", localized=True)},
            {"name": "Back", "components": [centre((0, 150), (1040, 1000)), image("sprites/ui/card", sliced=True)]},
            skin_grid(root, "Kings", "rewards/owners/skins_character", 380, "KingSkinElementUI", "skin_kings"),
            skin_grid(root, "Bricks", "rewards/owners/skins_brick", -20, "BrickSkinElementUI", "skin_bricks"),
            view_save]}, root))

    def look(name, label_color):
        return {"name": name, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
            {"name": "Icon", "components": [centre((0, 30), (110, 110)),
                                            dict(image("sprites/skins/skin_king_royal"), preserveAspect=True)]},
            {"name": "Label", "components": [rect((0, 0), (1, 0), (0, 42), (0, 56))] +
             text("menu_tab_skins", 40, color=label_color, outline=4, localized=True)}]}
    tab = "Canvas/TabBar/TabSkins"
    write("prefabs/shop/skin_tab", relative({"name": "TabSkins", "components": [
        centre((0, 0), (270, 168)), image("sprites/ui/tab_off", raycast=True),
        {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "playSoundEvent": "sounds/events/play_sound",
         "soundClick": "sounds/click"},
        {"type": "SwapButton", "button": tab, "backgroundImage": tab, "select": tab + "/Selected",
         "unSelect": tab + "/Unselected"}],
        "children": [look("Selected", "#ffffff"), look("Unselected", "#d8e6ff")]}, tab))


TEXTS.update({
    "skin_title": ["Skins", "Aspectos", "Visuais", "Skins", "Apparences", "Облики", "スキン", "스킨", "Trang phục",
                   "สกิน", "Skin", "皮肤"],
    "menu_tab_skins": ["Skins", "Aspectos", "Visuais", "Skins", "Looks", "Облики", "スキン", "스킨", "Skin", "สกิน",
                       "Skin", "皮肤"],
    "skin_kings": ["King", "Rey", "Rei", "König", "Roi", "Король", "王様", "왕", "Vua", "ราชา", "Raja", "国王"],
    "skin_bricks": ["Bricks", "Bloques", "Blocos", "Steine", "Briques", "Блоки", "ブロック", "블록", "Gạch", "บล็อก",
                    "Bata", "砖块"],
    "skin_locked": ["Locked", "Bloqueado", "Bloqueado", "Gesperrt", "Verrouillé", "Закрыто", "ロック中", "잠김", "Đã khóa",
                    "ล็อก", "Terkunci", "未解锁"],
    "skin_save": ["Save", "Guardar", "Salvar", "Speichern", "Enregistrer", "Сохранить", "保存", "저장", "Lưu",
                  "บันทึก", "Simpan", "保存"],
})
for skin_id, *_ in KING_SKINS + BRICK_SKINS:
    word = skin_id.split("_")[-1].title()
    TEXTS[skin_id + "_name"] = [word] * 12
    TEXTS[skin_id + "_lock"] = ["Watch ads or win a gift to unlock " + word, "Mira anuncios o gana un regalo para desbloquear " + word,
                                "Assista anúncios ou ganhe um presente para liberar " + word,
                                "Sieh Werbung oder gewinne ein Geschenk, um " + word + " freizuschalten",
                                "Regardez des pubs ou gagnez un cadeau pour débloquer " + word,
                                "Смотрите рекламу или получите подарок, чтобы открыть " + word,
                                "広告を見るかギフトで " + word + " を解放", "광고를 보거나 선물로 " + word + " 잠금 해제",
                                "Xem quảng cáo hoặc nhận quà để mở " + word, "ดูโฆษณาหรือรับของขวัญเพื่อปลดล็อก " + word,
                                "Tonton iklan atau dapatkan hadiah untuk membuka " + word, "观看广告或获得礼物即可解锁 " + word]


if __name__ == "__main__":
    products_and_packs()
    pack_card()
    shop_view()
    iap_popup()
    offers_data()
    home_offers()
    offer_popups()
    piggy_data()
    piggy_popups()
    skins_content()
    skin_screens(menu_wiring())
    texts()
