#!/usr/bin/env python3
"""Writes the monthly pass's content: its data (the ladder of levels with their free and premium
rewards, the bonus bank's thresholds, the seasons with their premium rewards, the variables), the
premium products and packs, the lock's skeleton and the pass's sprites, the screens (the pass popup
with its level and bank cells, the premium popup, the start and finish popups, the shop's pass
page) and the text table. `wire_menu` places the home button, the manager and the pending-points
collector on the home screen; `wire_managers` lists the popups in the menu and overlay managers.
Run from the repository root (--out DIR writes the same files under DIR)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from popups import rt, obj, text, localized  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import CONTENT, stamped  # noqa: E402

TOOL = "content/pass.py"
SOUND = {"playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}
PASS = "rewards/owners/pass"
BROWN = "#6b4424"
LEVELS = 30
LEVEL_POINTS = [3] * 5 + [4] * 10 + [5] * 15
BANK = [(500, "coin_small"), (1500, "coin_pile"), (3000, "coin_chest")]


def write(key, data, gen=False):
    path = os.path.join(CONTENT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(stamped(TOOL, data) if gen else data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def image(sprite, color=None, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    c.update(kw)
    return c


def full():
    return rt((0, 0), (1, 1), (0, 0), (0, 0))


def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


def button(calls):
    b = {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls}
    b.update(SOUND)
    return b


def label(name, key, size, color="#ffffff", outline=None, placement=None, loc=True, align="MiddleCenter"):
    t = text(key, size, color, align=align, outline=outline[0] if outline else None,
             outline_color=outline[1] if outline else None)
    t["bestFit"] = True
    t["minFontSize"] = 18
    comps = [placement or full(), t]
    if loc:
        comps.append(localized(material="outline" if outline else "default"))
    return obj(name, comps)


def active_ui(path, on="On", off="Off"):
    return {"type": "ButtonActiveUI", "groupActive": path + "/" + on, "groupDeactive": path + "/" + off}


def big_button(name, key, calls, pos, size=(420, 130), colour=None, outline="#1d6a24"):
    return obj(name, [centred(pos, size), image("sprites/button", colour, True, imageType="Sliced"), button(calls)],
               [label("Label", key, 52, outline=(5, outline), placement=rt((0, 0), (1, 1), (0, 6), (-40, -20)))])


def close_button(component, pos=(-34, -34)):
    return obj("CloseButton", [rt((1, 1), (1, 1), pos, (120, 120)), image("sprites/popups/close_button", raycast=True),
                               button([call("", component, "Close")])],
               [obj("Label", [full(), dict(text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f"), bestFit=False)])])


def popup_root(name, comp, children):
    base = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open"}
    base.update(comp)
    return obj(name, [full(), {"type": "Canvas"}, {"type": "CanvasGroup"}, base],
               [obj("Dim", [full(), image("sprites/white_square", "#1a1033b8", True)])] + children)


def panel(children, size=(960, 1500), pos=(0, -20)):
    return obj("Panel", [centred(pos, size), image("sprites/popups/panel", imageType="Sliced", raycast=True)], children)


def header(key, width=760, season=False):
    """The popup's title; with `season`, the current season's name (BattlePassTextConfig)."""
    comps = [rt((0, 0), (1, 1), (0, 4), (-40, 0)),
             dict(text(key, 62, "#ffffff", outline=6, outline_color="#a8401a"), bestFit=True, minFontSize=28),
             localized(material="outline")]
    if season:
        comps.append({"type": "BattlePassTextConfig", "data": PASS, "text": "Panel/Header/Title", "configs": [
            {"type": "winter_pass", "text": "pass_season_winter"},
            {"type": "kingdom_pass", "text": "pass_season_kingdom"},
            {"type": "summer_pass", "text": "pass_season_summer"}]})
    return obj("Header", [rt((0.5, 1), (0.5, 1), (0, 10), (width, 150)), image("sprites/popups/header", imageType="Sliced")],
               [obj("Title", comps)])


def timer_pill(name, path, placement, active=True):
    o = obj(name, [placement, image("sprites/pill", "#2b1f73e6", imageType="Sliced"), {"type": "TimerUI", "txtTime": path + "/Text"}],
            [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-12, 0)), text("", 34, "#ffe14d")])])
    if not active:
        o["active"] = False
    return o


# ---------------------------------------------------------------- sprites and the lock skeleton

SPRITES = {
    "lock_body": {"shape": "roundrect", "width": 120, "height": 100, "radius": 22, "gradient": "vertical", "color": "#ffd45a",
                  "color2": "#d9951c", "outline": 6, "outlineColor": "#8a5a12", "highlight": 0.4, "shadow": True},
    "lock_shackle": {"shape": "circle", "width": 96, "height": 96, "color": "#00000000", "outline": 16, "outlineColor": "#b8c2cc"},
    "lock_hole": {"shape": "circle", "width": 26, "height": 26, "color": "#6b3f0a"},
    "level_badge": {"shape": "circle", "width": 120, "height": 120, "gradient": "vertical", "color": "#8fd3ff", "color2": "#3d7fd9",
                    "outline": 6, "outlineColor": "#1d4a8a", "highlight": 0.4},
    "level_badge_on": {"shape": "circle", "width": 120, "height": 120, "gradient": "vertical", "color": "#ffe680",
                       "color2": "#f0a92e", "outline": 6, "outlineColor": "#9a5a0c", "highlight": 0.4},
    "row_free": {"shape": "roundrect", "width": 200, "height": 200, "radius": 30, "gradient": "vertical", "color": "#fff4dc",
                 "color2": "#f2d7a6", "outline": 5, "outlineColor": "#b9874f"},
    "row_premium": {"shape": "roundrect", "width": 200, "height": 200, "radius": 30, "gradient": "vertical", "color": "#ffe9a8",
                    "color2": "#f5c451", "outline": 5, "outlineColor": "#a8741a"},
    "row_done": {"shape": "roundrect", "width": 200, "height": 200, "radius": 30, "color": "#d8f5c8", "outline": 5,
                 "outlineColor": "#5c9e3f"},
    "bar_back": {"shape": "roundrect", "width": 200, "height": 40, "radius": 20, "color": "#5a3318", "outline": 4,
                 "outlineColor": "#3a1f0e"},
    "bar_fill": {"shape": "roundrect", "width": 200, "height": 30, "radius": 15, "gradient": "vertical", "color": "#9df06a",
                 "color2": "#3fae2b", "highlight": 0.5},
    "bar_fill_gold": {"shape": "roundrect", "width": 200, "height": 30, "radius": 15, "gradient": "vertical", "color": "#ffe680",
                      "color2": "#f0a92e", "highlight": 0.5},
    "check": {"shape": "circle", "width": 70, "height": 70, "color": "#47c24a", "outline": 5, "outlineColor": "#1f6a22"},
    "dot": {"shape": "circle", "width": 44, "height": 44, "color": "#ff3b3b", "outline": 5, "outlineColor": "#ffffff"},
    "icon_pass": {"shape": "star", "width": 140, "height": 140, "gradient": "vertical", "color": "#ffe680", "color2": "#f08a1e",
                  "outline": 7, "outlineColor": "#8a3a10", "highlight": 0.4, "shadow": True},
    "icon_pass_winter": {"shape": "star", "width": 140, "height": 140, "gradient": "vertical", "color": "#e8f7ff",
                         "color2": "#6bbcf0", "outline": 7, "outlineColor": "#1d5a8a", "highlight": 0.4, "shadow": True},
    "icon_pass_summer": {"shape": "star", "width": 140, "height": 140, "gradient": "vertical", "color": "#fff27a",
                         "color2": "#ff7a3a", "outline": 7, "outlineColor": "#a8401a", "highlight": 0.4, "shadow": True},
    "coin_small": {"shape": "circle", "width": 90, "height": 90, "gradient": "vertical", "color": "#ffe680", "color2": "#f0a92e",
                   "outline": 6, "outlineColor": "#9a5a0c", "highlight": 0.5},
    "coin_pile": {"shape": "diamond", "width": 100, "height": 100, "gradient": "vertical", "color": "#ffe680", "color2": "#e08a1a",
                  "outline": 6, "outlineColor": "#9a5a0c", "highlight": 0.5},
    "coin_chest": {"shape": "roundrect", "width": 110, "height": 90, "radius": 18, "gradient": "vertical", "color": "#ffcf5a",
                   "color2": "#c9781c", "outline": 6, "outlineColor": "#7a4210", "highlight": 0.4},
    "frame_kingdom": {"shape": "circle", "width": 120, "height": 120, "color": "#00000000", "outline": 14, "outlineColor": "#f0b429"},
    "avatar_kingdom": {"shape": "heart", "width": 120, "height": 120, "color": "#ff7aa8", "outline": 6, "outlineColor": "#a8204a"},
}


def lock_skeleton():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": -14}, {"name": "shackle", "parent": "root", "y": 32}]
    slots = [{"name": "shackle", "bone": "shackle", "attachment": "shackle"}, {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "hole", "bone": "body", "attachment": "hole"}]
    skins = {"default": {
        "shackle": {"shackle": {"sprite": "sprites/pass/lock_shackle", "width": 78, "height": 78}},
        "body": {"body": {"sprite": "sprites/pass/lock_body", "width": 100, "height": 84}},
        "hole": {"hole": {"sprite": "sprites/pass/lock_hole", "width": 22, "height": 22}}}}
    anims = {
        "idle": {"bones": {"shackle": {"translate": [{"time": 0, "x": 0, "y": 0}]},
                           "body": {"rotate": [{"time": 0, "angle": 0}]}}},
        "open": {"bones": {
            "body": {"rotate": [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 0.08, "angle": 8, "curve": "smooth"},
                                {"time": 0.16, "angle": -8, "curve": "smooth"}, {"time": 0.24, "angle": 0}]},
            "shackle": {"translate": [{"time": 0.2, "x": 0, "y": 0, "curve": "smooth"}, {"time": 0.4, "x": 0, "y": 26}],
                        "rotate": [{"time": 0.3, "angle": 0, "curve": "smooth"}, {"time": 0.45, "angle": 35}]},
            "root": {"scale": [{"time": 0.4, "x": 1, "y": 1, "curve": "smooth"}, {"time": 0.6, "x": 0.01, "y": 0.01}]}}},
        "close": {"bones": {
            "root": {"scale": [{"time": 0, "x": 1.4, "y": 1.4, "curve": "smooth"}, {"time": 0.2, "x": 1, "y": 1}]},
            "shackle": {"translate": [{"time": 0, "x": 0, "y": 20, "curve": "smooth"}, {"time": 0.2, "x": 0, "y": 0}]}}},
    }
    write("skeletons/pass_lock", {"type": "SkeletonData", "bones": bones, "slots": slots, "skins": skins, "animations": anims})


def lock_ui(character):
    return {"type": "LockUI", "character": character, "idleAnimations": [{"animationName": "idle"}],
            "OpenAnimations": [{"animationName": "open"}], "CloseAnimations": [{"animationName": "close"}]}


def lock(name, path, size=(100, 100), pos=(0, 0), active=None, with_lock_ui=True):
    comps = [rt((0.5, 0.5), (0.5, 0.5), pos, size),
             {"type": "SkeletonGraphic", "skeletonData": "skeletons/pass_lock", "startingAnimation": "idle",
              "startingLoop": False, "unscaledTime": False, "raycastTarget": False},
             {"type": "AnimatorSkeletonUI"}, {"type": "CharacterBase", "animator": path}]
    if with_lock_ui:
        comps.append(lock_ui(path))
    o = obj(name, comps)
    if active is not None:
        o["active"] = active
    return o


# ---------------------------------------------------------------- data

def reward(key, kind, count, icon, extra=None):
    r = {"type": {"Coin": "RewardCoinData", "Booster": "RewardBoosterData"}.get(kind, "RewardData"), "id": "reward_" + key.split("/")[-1],
         "rewardType": kind, "count": count, "icon": icon}
    if extra:
        r.update(extra)
    write("shop/pass/rewards/" + key, r)
    return "shop/pass/rewards/" + key


def level_rewards(i):
    """Free: coins, boosters on every 5th level, a chest every 10th; premium: more coins, hearts or
    unlimited hearts, a bigger chest every 5th."""
    n = i + 1
    free, prem = [], []
    free.append(reward("free_coin_%d" % n, "Coin", 40 + 10 * (i // 5), "sprites/rewards/coin"))
    if n % 5 == 0:
        free.append(reward("free_bomb_%d" % n, "Booster", 1, "sprites/rewards/booster_bomb",
                           {"boosterType": "Bomb", "stringFormatValue": "x{0}"}))
    prem.append(reward("prem_coin_%d" % n, "Coin", 100 + 20 * (i // 5), "sprites/rewards/coin"))
    if n % 3 == 0:
        prem.append(reward("prem_heart_%d" % n, "Heart", 2, "sprites/rewards/heart", {"stringFormatValue": "x{0}"}))
    if n % 5 == 0:
        prem.append(reward("prem_time_%d" % n, "Booster", 1, "sprites/rewards/booster_time",
                           {"boosterType": "Time", "stringFormatValue": "x{0}"}))
    if n % 10 == 0:
        prem.append(reward("prem_swap_%d" % n, "Booster", 2, "sprites/rewards/booster_swap",
                           {"boosterType": "Swap", "stringFormatValue": "x{0}"}))
    free_chest = n % 10 == 0
    prem_chest = n % 5 == 0
    return (free, free_chest, "lv%d" % min(5, n // 10 + 1)), (prem, prem_chest, "lv%d" % min(5, max(1, n // 5)))


def data_assets():
    # The pool, the pending points and the premium flag keep the keys the reward manager's owners had.
    for key, kind in (("rewards/owners/pass_point", "IntVariable"), ("rewards/owners/pass_point_cache", "IntVariable"),
                      ("rewards/owners/pass_premium", "BoolVariable")):
        write(key, {"type": kind, "_persistWithGameData": True, "_dataKey": key})
    for name in ("is_first_start", "is_unlocked"):
        write("shop/pass/variables/" + name, {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "battle_pass_" + name})
    write("shop/pass/variables/level_unlock", {"type": "IntVariable", "_value": 6})
    ladder = []
    for i in range(LEVELS):
        (free, fchest, flook), (prem, pchest, plook) = level_rewards(i)
        n = i + 1
        write("shop/pass/levels/free_%d" % n, {"type": "BattlePassLevelRewardData", "id": "battle_pass_free_%d" % n,
                                                "isChest": fchest, "chestType": flook, "listReward": free})
        write("shop/pass/levels/premium_%d" % n, {"type": "BattlePassLevelRewardData", "id": "battle_pass_premium_%d" % n,
                                                   "isChest": pchest, "chestType": plook, "listReward": prem})
        write("shop/pass/levels/level_%d" % n, {"type": "BattlePassLevelData", "id": "battle_pass_level_%d" % n,
                                                 "point": LEVEL_POINTS[i], "freeData": "shop/pass/levels/free_%d" % n,
                                                 "premiumData": "shop/pass/levels/premium_%d" % n})
        ladder.append("shop/pass/levels/level_%d" % n)
    thresholds = []
    for coins, icon in BANK:
        write("shop/pass/bank/threshold_%d" % coins, {"type": "BonusBankRewardData", "id": "battle_pass_bank_%d" % coins,
                                                       "point": coins, "icon": "sprites/pass/" + icon})
        thresholds.append("shop/pass/bank/threshold_%d" % coins)
    write("rewards/owners/pass_bonus_bank", {"type": "BonusBankData", "id": "battle_pass_bonus_bank", "listData": thresholds})
    seasons = []
    for season, name in (("winter", "Winter Pass"), ("kingdom", "Kingdom Pass"), ("summer", "Summer Pass")):
        write("shop/pass/seasons/frame_" + season, {"type": "PassProfileItem", "id": "frame_battle_pass_" + season})
        write("shop/pass/seasons/avatar_" + season, {"type": "PassProfileItem", "id": "avatar_battle_pass_" + season})
        # Premium raises the hearts' maximum above the normal 120 (a loss costs 15 of them).
        write("shop/pass/seasons/reward_" + season, {"type": "BattlePassActiveNormalReward", "energyAmount": 150,
                                                     "energyData": "rewards/owners/energy",
                                                     "frameReward": "shop/pass/seasons/frame_" + season,
                                                     "avatarReward": "shop/pass/seasons/avatar_" + season})
        write("shop/pass/seasons/ultimate_" + season, {"type": "BattlePassActiveUltimateReward", "stepAdd": 5,
                                                       "reward": "shop/pass/seasons/reward_" + season})
    dated = [("Winter Pass", "winter_pass", "winter", "2026-12-01 00:00:00", "2027-03-01 00:00:00"),
             ("Summer Pass", "summer_pass", "summer", "2027-06-01 00:00:00", "2027-09-01 00:00:00"),
             ("Kingdom Pass", "kingdom_pass", "kingdom", "", "")]
    for name, kind, season, start, end in dated:
        seasons.append({"seasonName": name, "type": kind, "fromDateTime": start, "toDateTime": end,
                        "reward": "shop/pass/seasons/reward_" + season, "rewardUltimate": "shop/pass/seasons/ultimate_" + season})
    write(PASS, {"type": "BattlePassData", "id": "battle_pass", "point": "rewards/owners/pass_point",
                 "pointCache": "rewards/owners/pass_point_cache", "isPremium": "rewards/owners/pass_premium",
                 "isFirstStart": "shop/pass/variables/is_first_start", "isUnlocked": "shop/pass/variables/is_unlocked",
                 "levelUnlock": "shop/pass/variables/level_unlock", "levelCurrent": "variables/level_current",
                 "bonusBankData": "rewards/owners/pass_bonus_bank", "openDateTime": "2026-01-01 00:00:00", "startDay": 1,
                 "finishDay": 25, "listLevelData": ladder, "battlePassSeasons": seasons, "seasonDefault": "kingdom_pass"})
    write("shop/pass/reward_config", {"type": "BattlePassRewardConfig", "rewardGroupTemplate": "prefabs/pass/reward_row",
                                      "chestRewardConfig": "shop/pass/chest_config"})
    write("shop/pass/chest_config", {"type": "ChestRewardConfig", "listData": [
        {"type": "lv%d" % n, "template": "prefabs/pass/chest_row"} for n in range(1, 6)]})
    for kind, pid, name, desc, price in (("active", "pass_premium", "Monthly Pass Premium", "Unlock this month's premium track", 4.99),
                                         ("ultimate", "pass_ultimate", "Monthly Pass Ultimate",
                                          "Premium track and five levels at once", 9.99)):
        write("iap/products/" + pid, {"type": "IAPProduct", "productId": pid, "productType": "Consumable",
                                      "displayNameConfig": name, "displayDescConfig": desc, "priceConfig": price,
                                      "currencyCodeConfig": "USD"})
        write("shop/packs/pass_" + kind, {"type": "IAPPackData", "product": "iap/products/" + pid, "rewards": [],
                                          "placement": "battle_pass_active_popup"})
    for name in BANK_EVENTS:
        write("shop/pass/events/" + name, {"type": "GenerationEvent" if name.endswith("generation") else "GameEvent"})


BANK_EVENTS = ["point_generation"]


# ---------------------------------------------------------------- screens

def reward_row(name="RewardRow", chest=False):
    root = name
    kind = "ChestRewardUI" if chest else "RewardGroupUI"
    items = obj("Template", [centred((0, 0), (92, 92)), {"type": "LayoutElement", "preferredWidth": 92, "preferredHeight": 92},
                             {"type": "RewardUI", "icon": "Template/Icon", "txtValue": "Template/Value"}],
                [obj("Icon", [centred((0, 8), (66, 66)), image("sprites/rewards/coin", preserveAspect=True)]),
                 obj("Value", [rt((0, 0), (1, 0), (0, 0), (10, 34), pivot=(0.5, 0)),
                               dict(text("", 28, "#ffffff", outline=3, outline_color="#5a351b"), bestFit=True, minFontSize=18)])],
                active=False)
    children = []
    if chest:
        children.append(obj("Chest", [centred((0, 14), (150, 120)), image("sprites/rewards/chest", preserveAspect=True)]))
    children += [items, obj("Content", [full(), {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                                                   "childControlWidth": False, "childControlHeight": False,
                                                   "childForceExpandWidth": False, "childForceExpandHeight": False}],
                            active=not chest)]
    write("prefabs/pass/" + ("chest_row" if chest else "reward_row"), obj(root, [
        rt((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": kind, "template": "Template", "content": "Content", "onCollectRewardEvent": "rewards/events/collect_reward",
         "timeNextToCreate": 0.1}], children), gen=True)


def element(name, x, premium, path):
    comp = {"type": "BattlePassPremiumElementUI" if premium else "BattlePassFreeElementUI",
            "rewardGroupParent": path + "/Rewards", "config": "shop/pass/reward_config",
            "completeActiveUI": path, "collectActiveUI": path + "/Claim", "rewardManager": "rewards/reward_manager",
            "onShowMessageEvent": "level/events/show_message", "textMessage": "pass_reward_message",
            "buttonShenMessage": path + "/Info", "onPlaySoundEvent": "sounds/events/play_sound", "soundClaim": "sounds/coin"}
    comps = [rt((0.5, 0.5), (0.5, 0.5), (x, 0), (330, 190)), image("sprites/pass/row_premium" if premium else "sprites/pass/row_free",
                                                                  imageType="Sliced"), comp,
             {"type": "ButtonActiveUI", "groupActive": path + "/Done", "groupDeactive": path + "/NotDone"}]
    if premium:
        comp.update({"isPremium": "rewards/owners/pass_premium", "lockUI": path + "/PremiumLock", "timeDelayUnlock": 0.5})
    kids = [obj("Rewards", [rt((0, 0), (1, 1), (0, 10), (-20, -40))]),
            obj("Done", [rt((1, 1), (1, 1), (-26, -26), (56, 56)), image("sprites/pass/check")], active=False),
            obj("NotDone", [rt((1, 1), (1, 1), (-26, -26), (2, 2))]),
            obj("Info", [rt((0, 1), (0, 1), (28, -28), (50, 50)), image("sprites/pass/level_badge", raycast=True),
                         button([call(path, comp["type"], "SendMessage")])],
                [obj("Label", [full(), dict(text("i", 32, "#ffffff"), bestFit=False)])]),
            obj("Claim", [rt((0, 0), (1, 0), (0, 0), (0, 0)), {"type": "ButtonActiveUI", "groupActive": path + "/Claim/Hidden",
                                                               "groupDeactive": path + "/Claim/Button"}],
                [obj("Hidden", [centred((0, 0), (2, 2))]),
                 obj("Button", [rt((0.5, 0), (0.5, 0), (0, 30), (220, 76)), image("sprites/button", raycast=True, imageType="Sliced"),
                                button([call(path, comp["type"], "Claim")])],
                     [label("Label", "pass_claim", 36, outline=(4, "#1d6a24"), placement=rt((0, 0), (1, 1), (0, 4), (-20, -10)))],
                     active=False)])]
    if premium:
        kids.append(obj("PremiumLock", [full(), image("sprites/white_square", "#2b1a4a88"), lock_ui(path + "/PremiumLock/Lock")],
                        [lock("Lock", path + "/PremiumLock/Lock", (56, 56), (136, -64), with_lock_ui=False)]))
    return obj(name, comps, kids)


def level_cell(root):
    p = root
    return obj("LevelTemplate", [rt((0.5, 1), (0.5, 1), (0, 0), (880, 210), pivot=(0.5, 1)),
                                 {"type": "LayoutElement", "preferredWidth": 880, "preferredHeight": 210},
                                 {"type": "BattlePassLevelUI", "countActiveUI": p + "/Badge", "bgUnlockActive": p + "/Back",
                                  "txtCount": p + "/Badge/Text", "lockUI": p + "/Badge/Lock",
                                  "freeElementUI": p + "/Free", "premiumElementUI": p + "/Premium",
                                  "processValue": p + "/Bar/Fill", "timeProcessRun": 0.5}], [
        obj("Back", [full(), {"type": "ButtonActiveUI", "groupActive": p + "/Back/On", "groupDeactive": p + "/Back/Off"}],
            [obj("On", [full(), image("sprites/white_square", "#fff3c455")], active=False), obj("Off", [full()])]),
        obj("Bar", [rt((0.5, 0), (0.5, 1), (0, 0), (18, -10)), image("sprites/white_square", "#5a3318")],
            [obj("Fill", [full(), image("sprites/white_square", "#7bd64f", imageType="Filled", fillMethod="Vertical",
                                        fillOrigin="RightOrTop", fillAmount=0)])]),
        element("Free", -265, False, p + "/Free"),
        element("Premium", 265, True, p + "/Premium"),
        obj("Badge", [centred((0, 0), (120, 120)),
                      {"type": "ButtonActiveUI", "groupActive": p + "/Badge/On", "groupDeactive": p + "/Badge/Off"}],
            [obj("Off", [full(), image("sprites/pass/level_badge")]),
             obj("On", [full(), image("sprites/pass/level_badge_on")], active=False),
             obj("Text", [full(), dict(text("0", 52, "#ffffff", outline=5, outline_color="#1d4a8a"), bestFit=True, minFontSize=24)]),
             lock("Lock", p + "/Badge/Lock", (110, 110), (0, 0), active=False)])], active=False)


def bank_cell(root):
    p = root
    el = p + "/ThresholdTemplate"
    threshold = obj("ThresholdTemplate", [centred((0, 0), (250, 250)), {"type": "LayoutElement", "preferredWidth": 250, "preferredHeight": 250},
                                          {"type": "BonusBankElementUI", "iconUI": el + "/Icon", "txtPoint": el + "/Text",
                                           "stringFormatTextPoint": "{0}", "colorNormal": "#ffffff", "colorClaimed": "#777777",
                                           "collectActiveUI": el + "/Claim", "completeActiveUI": el + "/Done",
                                           "rewardManager": "rewards/reward_manager", "battlePassData": PASS,
                                           "placement": "bonus_bank_in_battle_pass_popup"}], [
        obj("Icon", [centred((0, 30), (100, 100)), image("sprites/pass/coin_small")]),
        obj("Text", [rt((0, 0), (1, 0), (0, 74), (0, 44)), dict(text("0", 34, "#ffffff", outline=4, outline_color="#5a351b"), bestFit=True)]),
        obj("Claim", [rt((0, 0), (1, 0), (0, 0), (0, 0)), {"type": "ButtonActiveUI", "groupActive": el + "/Claim/Button",
                                                           "groupDeactive": el + "/Claim/Hidden"}],
            [obj("Hidden", [centred((0, 0), (2, 2))]),
             obj("Button", [rt((0.5, 0), (0.5, 0), (0, 30), (200, 70)), image("sprites/button", raycast=True, imageType="Sliced"),
                            button([call(el, "BonusBankElementUI", "Claim")])],
                 [label("Label", "pass_claim", 34, outline=(4, "#1d6a24"), placement=rt((0, 0), (1, 1), (0, 4), (-20, -10)))],
                 active=False)]),
        obj("Done", [rt((1, 1), (1, 1), (-30, -30), (2, 2)), {"type": "ButtonActiveUI", "groupActive": el + "/Done/Check",
                                                              "groupDeactive": el + "/Done/None"}],
            [obj("Check", [centred((0, 0), (56, 56)), image("sprites/pass/check")], active=False), obj("None", [centred((0, 0), (2, 2))])])],
        active=False)
    return obj("BankTemplate", [rt((0.5, 1), (0.5, 1), (0, 0), (880, 420), pivot=(0.5, 1)),
                                {"type": "LayoutElement", "preferredWidth": 880, "preferredHeight": 420},
                                image("sprites/pass/row_premium", imageType="Sliced"),
                                {"type": "BonusBankUI", "battlePassData": PASS, "unlockActiveUI": p,
                                 "elementTemplate": el, "content": p + "/Thresholds", "processValue": p + "/Bar/Fill"},
                                {"type": "ButtonActiveUI", "groupActive": p + "/Open", "groupDeactive": p + "/Closed"}], [
        label("Title", "pass_bank_title", 46, BROWN, placement=rt((0, 1), (1, 1), (0, -40), (-40, 70))),
        obj("Bar", [rt((0.5, 1), (0.5, 1), (0, -100), (760, 36)), image("sprites/pass/bar_back", imageType="Sliced")],
            [obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-8, -8)), image("sprites/pass/bar_fill_gold", imageType="Filled", fillAmount=0)])]),
        obj("Thresholds", [rt((0, 0), (1, 1), (0, -70), (-40, -150)),
                           {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter", "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        threshold,
        obj("Open", [rt((0, 0), (1, 0), (0, 6), (0, 2))]),
        obj("Closed", [full(), image("sprites/white_square", "#2b1a4acc", raycast=True)],
            [label("Label", "pass_bank_locked", 40, outline=(4, "#2b1a4a"), placement=rt((0, 0), (1, 1), (0, 0), (-120, -60))),
             lock("Lock", p + "/Closed/Lock", (110, 110), (0, 120))])], active=False)


def pass_popup():
    p = "Panel"
    scroll = obj("List", [rt((0.5, 1), (0.5, 1), (0, -420), (900, 1010), pivot=(0.5, 1)),
                          image("sprites/white_square", "#00000000", True), {"type": "Mask"},
                          {"type": "ScrollRect", "content": p + "/List/Content", "horizontal": False, "vertical": True,
                           "movementType": "Elastic"}],
                 [obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                                  {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter", "padding": [0, 0, 8, 8],
                                   "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                                   "childForceExpandHeight": False},
                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])
    board = obj("Board", [full(), image("sprites/white_square", "#1a1033cc", True),
                          button([call(p + "/Tutorial", "WeeklyRankTutorialUI", "Hide")])],
                [obj("View", [centred((0, 0), (820, 900))],
                     [obj("Step%d" % (i + 1), [centred((0, 300 - 250 * i), (780, 210)), image("sprites/popups/body_frame", imageType="Sliced")],
                          [label("Text", "pass_tutorial_%d" % (i + 1), 40, BROWN, placement=rt((0, 0), (1, 1), (0, 0), (-60, -40)))])
                      for i in range(3)])], active=False)
    tutorial = obj("Tutorial", [full(), {"type": "WeeklyRankTutorialUI", "broad": p + "/Tutorial/Board",
                                         "view": p + "/Tutorial/Board/View"}], [board])
    children = [
        header("pass_title", season=True),
        obj("Icon", [rt((0, 1), (0, 1), (90, -80), (140, 140)), image("sprites/pass/icon_pass"),
                     {"type": "BattlePassSpritesConfig", "data": PASS, "model": p + "/Icon", "isSetNativeSize": False,
                      "configs": [{"type": "winter_pass", "sprite": "sprites/pass/icon_pass_winter"},
                                  {"type": "kingdom_pass", "sprite": "sprites/pass/icon_pass"},
                                  {"type": "summer_pass", "sprite": "sprites/pass/icon_pass_summer"}]}]),
        timer_pill("Timer", p + "/Timer", rt((0.5, 1), (0.5, 1), (0, -175), (320, 60))),
        obj("Complete", [rt((0.5, 1), (0.5, 1), (0, -175), (420, 60)), image("sprites/pill", "#7a1d12e6", imageType="Sliced")],
            [label("Label", "pass_finished", 34, "#ffe14d")], active=False),
        obj("Progress", [rt((0.5, 1), (0.5, 1), (-60, -270), (620, 110))], [
            obj("Level", [rt((0, 0.5), (0, 0.5), (50, 0), (100, 100)), image("sprites/pass/level_badge_on")],
                [obj("Text", [full(), dict(text("0", 48, "#ffffff", outline=5, outline_color="#9a5a0c"), bestFit=True)])]),
            obj("Bar", [rt((0, 0.5), (1, 0.5), (60, 0), (-130, 44)), image("sprites/pass/bar_back", imageType="Sliced")],
                [obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-8, -8)), image("sprites/pass/bar_fill", imageType="Filled", fillAmount=0)]),
                 obj("Count", [full(), dict(text("0/0", 30, "#ffffff", outline=3, outline_color="#2b1a4a"), bestFit=True)])])]),
        obj("Premium", [rt((1, 1), (1, 1), (-150, -270), (230, 100)),
                        {"type": "ButtonActiveUI", "groupActive": p + "/Premium/Buy", "groupDeactive": p + "/Premium/Owned"}],
            [obj("Buy", [full(), image("sprites/button", "#ffb02e", True, imageType="Sliced"),
                         button([call("", "BattlePassPopup", "Active")])],
                 [label("Label", "pass_get_premium", 34, outline=(4, "#8a3a10"), placement=rt((0, 0), (1, 1), (0, 4), (-20, -16)))]),
             obj("Owned", [full(), image("sprites/pill", "#3fae2be6", imageType="Sliced")],
                 [label("Label", "pass_premium_on", 32, outline=(3, "#1d6a24"), placement=rt((0, 0), (1, 1), (0, 0), (-20, -10)))],
                 active=False)]),
        obj("Columns", [rt((0.5, 1), (0.5, 1), (0, -370), (880, 50))],
            [label("Free", "pass_free", 34, BROWN, placement=rt((0, 0), (0.5, 1), (0, 0), (0, 0))),
             label("PremiumTitle", "pass_premium", 34, "#a8741a", placement=rt((0.5, 0), (1, 1), (0, 0), (0, 0)))]),
        scroll,
        level_cell(p + "/LevelTemplate"),
        bank_cell(p + "/BankTemplate"),
        obj("Help", [rt((0, 1), (0, 1), (60, -190), (80, 80)), image("sprites/pass/level_badge", raycast=True),
                     button([call("", "BattlePassPopup", "ShowTutorial")])],
            [obj("Label", [full(), dict(text("?", 48, "#ffffff", outline=4, outline_color="#1d4a8a"), bestFit=False)])]),
        close_button("BattlePassPopup"),
        tutorial,
    ]
    root = popup_root("BattlePassPopup", {
        "type": "BattlePassPopup", "id": "battle_pass_popup", "placement": "battle_pass_popup", "battlePassData": PASS,
        "content": p + "/List/Content", "levelTemplate": p + "/LevelTemplate", "bonusBankUI": p + "/BankTemplate",
        "timerUI": p + "/Timer", "gorupTimeComplete": p + "/Complete", "scrollRect": p + "/List", "timeScrollMove": 0.25,
        "easeScroll": "OutQuad", "processValue": p + "/Progress/Bar/Fill", "txtLevel": p + "/Progress/Level/Text",
        "stringFormatTextLevel": "{0}", "txtCount": p + "/Progress/Bar/Count", "stringFormatTextCount": "{0}/{1}",
        "buttonActive": p + "/Premium", "tutorial": p + "/Tutorial"}, [panel(children, (960, 1460))])
    write("prefabs/popups/pass/battle_pass_popup", root, gen=True)


def card(name, pack, key, body_key, x, colour, calls_op):
    path = "Panel/" + name
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), (x, -40), (420, 700)), image("sprites/ui/card", colour, imageType="Sliced"),
                      {"type": "IAPPackUI", "data": pack, "txtName": path + "/Name", "txtPrice": path + "/Buy/Price",
                       "groupBuy": path + "/Buy", "onBuyProductEvent": "iap/buy_product", "showType": "pack",
                       "rewardManager": "rewards/reward_manager",
                       "trackingIapShowAnalytics": "analytics/events/iap_show",
                       "trackingIapClickAnalytics": "analytics/events/iap_click",
                       "trackingIapPurchaseAnalytics": "analytics/events/iap_purchase",
                       "onPurchaseSucceeded": [call("", "BattlePassActivePopup", calls_op)]}], [
        label("Name", key, 44, BROWN, placement=rt((0, 1), (1, 1), (0, -60), (-40, 80))),
        obj("Star", [rt((0.5, 1), (0.5, 1), (0, -200), (160, 160)), image("sprites/pass/icon_pass")]),
        label("Body", body_key, 34, BROWN, placement=rt((0, 0.5), (1, 0.5), (0, -40), (-60, 220))),
        obj("Buy", [rt((0.5, 0), (0.5, 0), (0, 90), (320, 120)), image("sprites/button", raycast=True, imageType="Sliced"),
                    button([call(path, "IAPPackUI", "Buy")])],
            [obj("Price", [rt((0, 0), (1, 1), (0, 6), (-30, -20)), dict(text("", 48, "#ffffff", outline=5, outline_color="#1d6a24"), bestFit=True)])])])


def active_popup():
    children = [
        header("pass_premium_title"),
        card("Active", "shop/packs/pass_active", "pass_premium", "pass_premium_body", -230, None, "Active"),
        card("Ultimate", "shop/packs/pass_ultimate", "pass_ultimate", "pass_ultimate_body", 230, "#ffe9a8", "UltimateActive"),
        obj("Unavailable", [centred((0, -40), (760, 300)), image("sprites/popups/body_frame", imageType="Sliced")],
            [label("Label", "pass_premium_unavailable", 44, BROWN, placement=rt((0, 0), (1, 1), (0, 0), (-60, -60)))], active=False),
        close_button("BattlePassActivePopup"),
    ]
    root = popup_root("BattlePassActivePopup", {
        "type": "BattlePassActivePopup", "id": "battle_pass_active_popup", "placement": "battle_pass_active_popup",
        "battlePassData": PASS, "activePack": "Panel/Active", "ultimateActivePack": "Panel/Ultimate",
        "groupUnavailable": "Panel/Unavailable", "soundUnlock": "sounds/win_jingle"}, [panel(children, (960, 1100))])
    write("prefabs/popups/pass/battle_pass_active_popup", root, gen=True)


def start_popup():
    children = [
        header("pass_title", season=True),
        obj("Star", [rt((0.5, 1), (0.5, 1), (0, -330), (260, 260)), image("sprites/pass/icon_pass"),
                     {"type": "BattlePassSpritesConfig", "data": PASS, "model": "Panel/Star", "isSetNativeSize": False,
                      "configs": [{"type": "winter_pass", "sprite": "sprites/pass/icon_pass_winter"},
                                  {"type": "kingdom_pass", "sprite": "sprites/pass/icon_pass"},
                                  {"type": "summer_pass", "sprite": "sprites/pass/icon_pass_summer"}]}]),
        label("Body", "pass_start_body", 44, BROWN, placement=centred((0, -70), (780, 260))),
        timer_pill("Timer", "Panel/Timer", centred((0, -240), (320, 60))),
        big_button("StartButton", "pass_start", [call("", "BattlePassStartPopup", "FirstStart")], (0, -360)),
        close_button("BattlePassStartPopup"),
    ]
    root = popup_root("BattlePassStartPopup", {"type": "BattlePassStartPopup", "id": "battle_pass_start_popup",
                                               "placement": "battle_pass_popup", "battlePassData": PASS, "timerUI": "Panel/Timer"},
                      [panel(children, (880, 960))])
    write("prefabs/popups/pass/battle_pass_start_popup", root, gen=True)


def finish_popup():
    children = [
        header("pass_finish_title"),
        obj("Chest", [rt((0.5, 1), (0.5, 1), (0, -330), (280, 230)), image("sprites/rewards/chest", preserveAspect=True)]),
        label("Body", "pass_finish_body", 44, BROWN, placement=centred((0, -80), (780, 220))),
        big_button("ClaimButton", "pass_claim_all", [call("", "BattlePassFinishPopup", "Finish")], (0, -330)),
        close_button("BattlePassFinishPopup"),
    ]
    root = popup_root("BattlePassFinishPopup", {"type": "BattlePassFinishPopup", "id": "battle_pass_finish_popup",
                                                "placement": "battle_pass_finish_popup", "data": PASS,
                                                "onClaimRewardEvent": "rewards/events/claim_reward",
                                                "rewardManager": "rewards/reward_manager",
                                                "stringFormat": "Here are your unclaimed rewards from {0} !"},
                      [panel(children, (880, 960))])
    write("prefabs/popups/pass/battle_pass_finish_popup", root, gen=True)


def home_button():
    b = "Canvas/BattlePassButton"
    return obj("BattlePassButton", [
        rt((1, 1), (1, 1), (-110, -400), (150, 150)), {"type": "TapView"},
        {"type": "BattlePassButton", "id": "home_battle_pass_button", "popupType": "Menu", "battlePassData": PASS,
         "broad": b + "/Body", "notify": b + "/Body/Dot", "buttonActiveUI": b + "/Body",
         "txtUnlock": b + "/Body/Locked/Label/Text", "stringFormatTextUnlock": "Level {0}",
         "timerUI": b + "/Body/Unlocked/Timer", "gorupTimeComplete": b + "/Body/Unlocked/Complete",
         "sendMessageEvent": "level/events/show_message", "stringFormatTextNoti": "Unlock at level {0}"}], [
        obj("Body", [full(), {"type": "ButtonActiveUI", "groupActive": b + "/Body/Unlocked", "groupDeactive": b + "/Body/Locked"}], [
            obj("Unlocked", [full(), image("sprites/ui/badge", raycast=True), button([call(b, "BattlePassButton", "OnClick")])], [
                obj("Icon", [centred((0, 14), (110, 110)), image("sprites/pass/icon_pass", preserveAspect=True),
                             {"type": "BattlePassSpritesConfig", "data": PASS, "model": b + "/Body/Unlocked/Icon",
                              "isSetNativeSize": False,
                              "configs": [{"type": "winter_pass", "sprite": "sprites/pass/icon_pass_winter"},
                                          {"type": "kingdom_pass", "sprite": "sprites/pass/icon_pass"},
                                          {"type": "summer_pass", "sprite": "sprites/pass/icon_pass_summer"}]}]),
                timer_pill("Timer", b + "/Body/Unlocked/Timer", rt((0, 0), (1, 0), (0, -8), (40, 44))),
                obj("Complete", [rt((0, 0), (1, 0), (0, -8), (40, 44)), image("sprites/pill", "#7a1d12e6", imageType="Sliced")],
                    [label("Label", "pass_button_finished", 26, "#ffe14d")], active=False)]),
            obj("Locked", [full(), image("sprites/ui/badge", "#9a9a9a", raycast=True), button([call(b, "BattlePassButton", "ShowMessage")])], [
                obj("Icon", [centred((0, 14), (100, 100)), image("sprites/pass/icon_pass", "#bbbbbb", preserveAspect=True)]),
                obj("Label", [rt((0, 0), (1, 0), (0, -8), (30, 44)), image("sprites/pill", "#2b1f73e6", imageType="Sliced")],
                    [obj("Text", [full(), dict(text("Level 6", 28, "#ffffff"), bestFit=True)])])], active=False),
            obj("Dot", [rt((1, 1), (1, 1), (-20, -20), (44, 44)), image("sprites/pass/dot")], active=False)])])


def texts_table():
    langs = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
             "Indonesian", "SimplifiedChinese"]
    for i, lang in enumerate(langs):
        write("localization/pass/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


TEXTS = {
    "pass_title": ["Monthly Pass", "Pase mensual", "Passe mensal", "Monatspass", "Pass mensuel", "Месячный пропуск",
                   "マンスリーパス", "월간 패스", "Thẻ tháng", "บัตรผ่านรายเดือน", "Pass Bulanan", "月度通行证"],
    "pass_season_winter": ["Winter Pass", "Pase de invierno", "Passe de inverno", "Winterpass", "Pass d'hiver",
                           "Зимний пропуск", "ウィンターパス", "겨울 패스", "Thẻ mùa đông", "บัตรฤดูหนาว", "Pass Musim Dingin", "冬季通行证"],
    "pass_season_kingdom": ["Kingdom Pass", "Pase del reino", "Passe do reino", "Königreichspass", "Pass du royaume",
                            "Пропуск королевства", "キングダムパス", "왕국 패스", "Thẻ vương quốc", "บัตรอาณาจักร", "Pass Kerajaan",
                            "王国通行证"],
    "pass_season_summer": ["Summer Pass", "Pase de verano", "Passe de verão", "Sommerpass", "Pass d'été", "Летний пропуск",
                           "サマーパス", "여름 패스", "Thẻ mùa hè", "บัตรฤดูร้อน", "Pass Musim Panas", "夏季通行证"],
    "pass_free": ["Free", "Gratis", "Grátis", "Gratis", "Gratuit", "Бесплатно", "無料", "무료", "Miễn phí", "ฟรี", "Gratis", "免费"],
    "pass_premium": ["Premium", "Premium", "Premium", "Premium", "Premium", "Премиум", "プレミアム", "프리미엄", "Cao cấp",
                     "พรีเมียม", "Premium", "高级"],
    "pass_ultimate": ["Ultimate", "Definitivo", "Supremo", "Ultimativ", "Ultime", "Ультра", "アルティメット", "얼티밋", "Tối thượng",
                      "อัลติเมท", "Ultimate", "至尊"],
    "pass_get_premium": ["Get Premium", "Obtener Premium", "Obter Premium", "Premium holen", "Obtenir Premium",
                         "Купить премиум", "プレミアム入手", "프리미엄 받기", "Nhận cao cấp", "รับพรีเมียม", "Dapatkan Premium", "获取高级"],
    "pass_premium_on": ["Premium on", "Premium activo", "Premium ativo", "Premium aktiv", "Premium actif", "Премиум активен",
                        "プレミアム中", "프리미엄 활성", "Đã có cao cấp", "พรีเมียมแล้ว", "Premium aktif", "高级已开启"],
    "pass_claim": ["Claim", "Reclamar", "Pegar", "Holen", "Récupérer", "Забрать", "受け取る", "받기", "Nhận", "รับ", "Klaim", "领取"],
    "pass_claim_all": ["Claim all", "Reclamar todo", "Pegar tudo", "Alles holen", "Tout récupérer", "Забрать всё", "すべて受け取る",
                       "모두 받기", "Nhận tất cả", "รับทั้งหมด", "Klaim semua", "全部领取"],
    "pass_finished": ["Pass finished", "Pase terminado", "Passe encerrado", "Pass beendet", "Pass terminé", "Пропуск окончен",
                      "パス終了", "패스 종료", "Thẻ đã kết thúc", "บัตรจบแล้ว", "Pass berakhir", "通行证已结束"],
    "pass_button_finished": ["Ended", "Terminó", "Fim", "Ende", "Fini", "Конец", "終了", "종료", "Hết", "จบ", "Selesai", "结束"],
    "pass_reward_message": ["Finish the level to take this reward", "Completa el nivel para tomar esta recompensa",
                            "Complete o nível para pegar esta recompensa", "Schließe die Stufe ab, um die Belohnung zu holen",
                            "Terminez le niveau pour prendre cette récompense", "Пройдите уровень, чтобы забрать награду",
                            "レベルを終えると受け取れます", "레벨을 완료하면 받을 수 있어요", "Hoàn thành cấp để nhận thưởng",
                            "ผ่านระดับเพื่อรับรางวัลนี้", "Selesaikan level untuk mengambil hadiah ini", "完成该等级即可领取奖励"],
    "pass_bank_title": ["Bonus Bank", "Banco de bonos", "Banco de bônus", "Bonusbank", "Banque bonus", "Бонусный банк",
                        "ボーナスバンク", "보너스 뱅크", "Ngân hàng thưởng", "ธนาคารโบนัส", "Bank Bonus", "奖励银行"],
    "pass_bank_locked": ["Finish the premium track: your wins then fill the bank",
                         "Completa la pista premium: tus victorias llenarán el banco",
                         "Complete a trilha premium: suas vitórias enchem o banco",
                         "Schließe die Premium-Leiste ab: dann füllen Siege die Bank",
                         "Terminez la piste premium : vos victoires rempliront la banque",
                         "Пройдите премиум-путь: победы наполнят банк", "プレミアムを完走すると勝利でバンクがたまります",
                         "프리미엄 트랙을 마치면 승리로 뱅크가 채워져요", "Hoàn thành đường cao cấp: chiến thắng sẽ lấp đầy ngân hàng",
                         "ผ่านเส้นทางพรีเมียม แล้วชัยชนะจะเติมธนาคาร", "Selesaikan jalur premium: kemenanganmu mengisi bank",
                         "完成高级路线后，胜利将存入银行"],
    "pass_premium_title": ["Go Premium", "Hazte Premium", "Seja Premium", "Premium werden", "Passez Premium", "Стать премиум",
                           "プレミアムへ", "프리미엄 가입", "Lên cao cấp", "เป็นพรีเมียม", "Jadi Premium", "升级高级"],
    "pass_premium_body": ["Premium rewards on every level, 15 hearts maximum, a frame and an avatar",
                          "Premios premium en cada nivel, máximo de 15 corazones, un marco y un avatar",
                          "Prêmios premium em cada nível, até 15 corações, moldura e avatar",
                          "Premium-Belohnungen auf jeder Stufe, 15 Herzen Maximum, Rahmen und Avatar",
                          "Récompenses premium à chaque niveau, 15 cœurs max, un cadre et un avatar",
                          "Премиум-награды на каждом уровне, до 15 сердец, рамка и аватар",
                          "全レベルのプレミアム報酬、ハート上限15、フレームとアバター",
                          "모든 레벨의 프리미엄 보상, 하트 최대 15, 프레임과 아바타",
                          "Thưởng cao cấp mỗi cấp, tối đa 15 tim, khung và ảnh đại diện",
                          "รางวัลพรีเมียมทุกระดับ หัวใจสูงสุด 15 กรอบและอวตาร",
                          "Hadiah premium di setiap level, maksimal 15 hati, bingkai dan avatar",
                          "每级高级奖励、体力上限15、头像框和头像"],
    "pass_ultimate_body": ["Everything in Premium, and five levels filled at once",
                           "Todo lo de Premium y cinco niveles llenos al instante",
                           "Tudo do Premium e cinco níveis preenchidos na hora",
                           "Alles aus Premium und sofort fünf Stufen gefüllt",
                           "Tout le Premium et cinq niveaux remplis d'un coup",
                           "Всё из премиум и сразу пять уровней", "プレミアムの全部と、5レベルを一気に",
                           "프리미엄 전부와 레벨 5개 즉시 채움", "Mọi thứ của cao cấp và năm cấp được lấp đầy ngay",
                           "ทุกอย่างในพรีเมียม และเติมห้าระดับทันที", "Semua isi Premium dan lima level langsung terisi",
                           "包含全部高级内容，并立即填满五级"],
    "pass_premium_unavailable": ["Premium opens when the next pass starts", "El premium se abre cuando empiece el próximo pase",
                                 "O premium abre quando o próximo passe começar", "Premium öffnet mit dem nächsten Pass",
                                 "Le premium ouvre au prochain pass", "Премиум откроется со следующим пропуском",
                                 "プレミアムは次のパス開始時に開きます", "프리미엄은 다음 패스가 시작되면 열려요",
                                 "Cao cấp mở khi thẻ kế tiếp bắt đầu", "พรีเมียมเปิดเมื่อบัตรถัดไปเริ่ม",
                                 "Premium terbuka saat pass berikutnya dimulai", "下期通行证开始时可购买高级"],
    "pass_start": ["Start", "Empezar", "Começar", "Start", "Commencer", "Начать", "スタート", "시작", "Bắt đầu", "เริ่ม", "Mulai", "开始"],
    "pass_start_body": ["Win levels to earn pass points and climb thirty levels of rewards this month!",
                        "¡Gana niveles para conseguir puntos y sube treinta niveles de premios este mes!",
                        "Vença níveis para ganhar pontos e suba trinta níveis de prêmios neste mês!",
                        "Gewinne Level für Passpunkte und steige diesen Monat dreißig Belohnungsstufen auf!",
                        "Gagnez des niveaux pour des points et grimpez trente niveaux de récompenses ce mois-ci !",
                        "Побеждайте, копите очки и пройдите тридцать уровней наград в этом месяце!",
                        "レベルをクリアしてポイントを集め、今月30段階の報酬を目指そう！",
                        "레벨을 이겨 포인트를 모으고 이번 달 30단계 보상에 도전하세요!",
                        "Thắng màn để nhận điểm và leo ba mươi cấp thưởng tháng này!",
                        "ชนะด่านเพื่อรับแต้มและไต่รางวัลสามสิบระดับในเดือนนี้!",
                        "Menangkan level untuk poin dan naiki tiga puluh level hadiah bulan ini!",
                        "赢得关卡获取积分，本月攀登三十级奖励！"],
    "pass_finish_title": ["Pass ended", "Pase terminado", "Passe encerrado", "Pass beendet", "Pass terminé", "Пропуск окончен",
                          "パス終了", "패스 종료", "Thẻ đã kết thúc", "บัตรจบแล้ว", "Pass berakhir", "通行证结束"],
    "pass_finish_body": ["You left rewards behind this month. Take them now!",
                         "Dejaste premios este mes. ¡Tómalos ahora!", "Você deixou prêmios neste mês. Pegue agora!",
                         "Du hast diesen Monat Belohnungen liegen lassen. Hol sie dir!",
                         "Vous avez laissé des récompenses ce mois-ci. Prenez-les !",
                         "Вы оставили награды в этом месяце. Заберите их!", "今月の受け取り忘れがあります。今すぐ受け取ろう！",
                         "이번 달 받지 않은 보상이 있어요. 지금 받으세요!", "Bạn còn phần thưởng tháng này. Nhận ngay!",
                         "คุณยังมีรางวัลเดือนนี้ที่ยังไม่ได้รับ รับเลย!", "Ada hadiah yang tertinggal bulan ini. Ambil sekarang!",
                         "本月还有未领取的奖励，快来领取！"],
    "pass_tutorial_1": ["Win levels: each win gives pass points.", "Gana niveles: cada victoria da puntos.",
                        "Vença níveis: cada vitória dá pontos.", "Gewinne Level: jeder Sieg gibt Punkte.",
                        "Gagnez : chaque victoire donne des points.", "Побеждайте: каждая победа даёт очки.",
                        "勝つたびにパスポイント。", "승리할 때마다 패스 포인트.", "Mỗi lần thắng nhận điểm.",
                        "ชนะแต่ละครั้งได้แต้ม", "Tiap kemenangan memberi poin.", "每次胜利获得积分。"],
    "pass_tutorial_2": ["Points fill the levels; each level gives a reward.", "Los puntos llenan niveles con premio.",
                        "Os pontos enchem níveis com prêmio.", "Punkte füllen Stufen mit Belohnung.",
                        "Les points remplissent des niveaux récompensés.", "Очки заполняют уровни с наградами.",
                        "ポイントでレベルが埋まり報酬が出ます。", "포인트로 레벨을 채우면 보상.", "Điểm lấp cấp để nhận thưởng.",
                        "แต้มเติมระดับและได้รางวัล", "Poin mengisi level berhadiah.", "积分填满等级即得奖励。"],
    "pass_tutorial_3": ["Premium opens a second reward on every level.", "Premium abre un segundo premio por nivel.",
                        "Premium abre um segundo prêmio por nível.", "Premium öffnet eine zweite Belohnung je Stufe.",
                        "Premium ouvre une 2e récompense par niveau.", "Премиум даёт вторую награду на уровне.",
                        "プレミアムで各レベルに2つ目の報酬。", "프리미엄은 레벨마다 두 번째 보상.",
                        "Cao cấp mở thêm thưởng mỗi cấp.", "พรีเมียมเปิดรางวัลที่สองทุกระดับ", "Premium membuka hadiah kedua.",
                        "高级每级再得一份奖励。"],
}


def shop_carousel_page(carousel):
    """The shop carousel's pass page (tools/content/shop.py places it): the pass card beside a title."""
    return {"name": "Pass", "components": [centred((0, 0), (1000, 600)),
                                           {"type": "BattlePassPackPageView", "id": "shop_battle_pass", "data": PASS,
                                            "isBought": "rewards/owners/pass_premium",
                                            "onUpdateEvent": [call(carousel, "PageLayout", "Rebuild")]}],
            "children": [{"prefab": "prefabs/pass/shop_pass_card", "name": "PassCard"}]}


def shop_page():
    """The shop tab's pass card: opens the premium popup while the pass plays without premium."""
    b = "PassCard"
    write("prefabs/pass/shop_pass_card", obj(b, [
        rt((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 260)), image("sprites/pass/row_premium", imageType="Sliced", raycast=True),
        {"type": "BattlePassIapPackUI", "placement": "iap_batle_pass_in_shop", "data": PASS},
        button([call("", "BattlePassIapPackUI", "OnClick")])], [
        obj("Star", [rt((0, 0.5), (0, 0.5), (130, 0), (180, 180)), image("sprites/pass/icon_pass")]),
        label("Title", "pass_premium_title", 50, BROWN, placement=rt((0, 0.5), (1, 0.5), (110, 40), (-300, 80))),
        label("Body", "pass_premium_body", 30, BROWN, placement=rt((0, 0.5), (1, 0.5), (110, -50), (-300, 110)))]), gen=True)


def menu_objects():
    """The home screen's pass objects: the button, the manager, the pending-points collector with
    its flying label."""
    b = "Canvas/BattlePassButton"
    collector = obj("BattlePassPoints", [full(), {"type": "RewardCollectManager", "generationEvent": "shop/pass/events/point_generation",
                                                  "configs": [{"amount": "rewards/owners/pass_point",
                                                               "amountCache": "rewards/owners/pass_point_cache",
                                                               "template": "Canvas/BattlePassPoints/Label",
                                                               "from": "Canvas/BattlePassPoints/From", "to": b}]}], [
        obj("From", [centred((0, 0), (10, 10))]),
        obj("Label", [centred((0, 0), (180, 90)), image("sprites/pill", "#2b1f73e6", imageType="Sliced"),
                      {"type": "RewardCollectUI", "txtValue": "Canvas/BattlePassPoints/Label/Text", "stringFormatValue": "+{0}"}],
            [obj("Star", [rt((0, 0.5), (0, 0.5), (40, 0), (70, 70)), image("sprites/pass/icon_pass")]),
             obj("Text", [rt((0, 0), (1, 1), (30, 0), (-70, 0)), dict(text("+0", 44, "#ffe14d"), bestFit=True)])], active=False),
        obj("Flight", [full(), {"type": "CoinGeneration", "id": "battle_pass_point_generation",
                                "template": "Canvas/BattlePassPoints/Label", "delay": 0, "scale": 1, "defaultCount": 1,
                                "durationTarget": 0.7, "easeTarget": "InOutSine", "moveNearRadius": 60, "durationNear": 0.2,
                                "easeNear": "OutBack", "generationEvent": "shop/pass/events/point_generation"}])])
    manager = obj("BattlePassManager", [{"type": "BattlePassManager", "battlePassData": PASS, "button": b, "timeUpdate": 1}])
    return [home_button(), collector], [manager]


def wire_menu(scene):
    """Places the pass on the home screen (idempotent: removes its own objects first)."""
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    ui, roots = menu_objects()
    names = {o["name"] for o in ui}
    canvas["children"] = [c for c in canvas["children"] if c.get("name") not in names]
    at = next((i for i, c in enumerate(canvas["children"]) if c.get("name") == "SettingsButton"), len(canvas["children"]))
    canvas["children"][at + 1:at + 1] = ui
    root_names = {o["name"] for o in roots}
    scene["objects"] = [o for o in scene["objects"] if o.get("name") not in root_names] + roots


POPUPS_MENU = ["prefabs/popups/pass/battle_pass_popup", "prefabs/popups/pass/battle_pass_start_popup",
               "prefabs/popups/pass/battle_pass_finish_popup"]
POPUPS_OVERLAY = ["prefabs/popups/pass/battle_pass_active_popup"]


def wire_manager(manager, overlay=False):
    templates = manager["components"][1]["popupTemplates"]
    for key in POPUPS_OVERLAY if overlay else POPUPS_MENU:
        if key not in templates:
            templates.append(key)


def overlay_manager():
    # The overlay manager is shared content; this adds the premium popup to the copy under content/.
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs", "popups", "manager_overlay.json")
    with open(src, encoding="utf-8") as f:
        manager = json.load(f)
    wire_manager(manager, overlay=True)
    write("prefabs/popups/manager_overlay", manager)


def main():
    for name, desc in SPRITES.items():
        write("sprites/pass/" + name, {"type": "Sprite", **desc})
    lock_skeleton()
    data_assets()
    reward_row()
    reward_row(chest=True)
    pass_popup()
    active_popup()
    start_popup()
    finish_popup()
    shop_page()
    texts_table()
    overlay_manager()


if __name__ == "__main__":
    main()
