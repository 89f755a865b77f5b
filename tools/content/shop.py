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


if __name__ == "__main__":
    products_and_packs()
    pack_card()
    shop_view()
    shop_tab()
    iap_popup()
    texts()
