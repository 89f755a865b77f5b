#!/usr/bin/env python3
"""Writes the home screen's rooms and widgets (every file it writes says so in its first key):
  - the rooms' pictures (tools/home/art.py) under content/sprites/home/, the item skeletons (the
    looks as skins, a looping "idle" and a one-shot "build") and the chest and ribbon skeletons of
    the room popups under content/skeletons/home_*;
  - the room data (content/home/): the room list, three rooms of four items of three looks each,
    the events and variables the screens share, the community-page data;
  - the room views (content/prefabs/home/room_<id>.json), the room list entry and the three room
    popups (content/prefabs/popups/home/), listed in the "Menu" manager;
  - the texts (content/localization/home/<Language>.json);
  - the "menu" scene's home objects: the tab bar (shop, rooms, home, guide, ranks), the start,
    rooms and community buttons, the room screen and the room list tab.
Run from anywhere: python3 tools/gen_home_content.py [--no-art]"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "home"))
sys.path.insert(0, HERE)
SOURCE = os.path.join(HERE, "..", "content")  # what the scene and the menu's popup layer are patched from
sys.path.insert(0, HERE)
from generated import CONTENT as ROOT  # noqa: E402  (content/, or the folder of --out)
MARK = "tools/gen_home_content.py writes this file; change the generator and run it again"

import texts  # noqa: E402

sys.path.insert(0, os.path.join(HERE, "content"))
from popups import rt, obj  # noqa: E402  (the shell popups' object helpers)

ROOMS = [
    {"id": "garden", "name": "room_garden_name", "reward": 150, "wall": "#9ed9ff", "floor": "#7cc36a",
     "floor2": "#5ea04f", "items": [("fence", "icon", (-300, 200), 1, 1), ("flowers", "skeleton", (-250, -120), 1, 2),
                                     ("bench", "icon", (220, 120), 1, 2), ("fountain", "skeleton", (60, -150), 2, 2)]},
    {"id": "living", "name": "room_living_name", "reward": 250, "wall": "#ffe1b8", "floor": "#c98f5c",
     "floor2": "#a8713f", "items": [("lamp", "skeleton", (-330, 120), 2, 2), ("sofa", "icon", (40, 110), 2, 3),
                                     ("rug", "icon", (40, -200), 2, 2), ("table", "skeleton", (300, -120), 2, 3)]},
    {"id": "bedroom", "name": "room_bedroom_name", "reward": 400, "wall": "#e2d4ff", "floor": "#b98a6a",
     "floor2": "#93664a", "items": [("window", "icon", (-250, 250), 3, 3), ("bed", "skeleton", (60, -60), 3, 4),
                                     ("wardrobe", "icon", (330, 130), 3, 3), ("plant", "skeleton", (-330, -180), 3, 4)]},
]
ITEM_SIZE = 300
LOOKS = ("old", "new", "fancy")


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def centered(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


def full(inset=(0, 0)):
    return rt((0, 0), (1, 1), (0, 0), inset)


def image(sprite, color=None, raycast=False, sliced=False, **kw):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        i["color"] = color
    if sliced:
        i["imageType"] = "Sliced"
    i.update(kw)
    return i


def text(s, size, color="#ffffff", outline=None, align="MiddleCenter", best=True):
    t = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
         "font": "DejaVuSans-Bold"}
    if outline:
        t["outline"] = outline[0]
        t["outlineColor"] = outline[1]
    if best:
        t["bestFit"] = True
        t["minFontSize"] = max(14, size // 2)
    return t


def localized(material="default"):
    return {"type": "LocalizedText", "fontData": "fonts/font_data_bold", "currentLanguage": "localization/current_language",
            "material": material}


def label(name, key, size, rect, color="#ffffff", outline=("4", "#7a3f12")):
    outline = (int(outline[0]), outline[1]) if outline else None
    return obj(name, [rect, text(key, size, color, outline), localized("outline" if outline else "default")])


def button(calls):
    return {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls,
            "playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


def sprite(rel, desc):
    d = {"type": "Sprite"}
    d.update(desc)
    write(rel + ".json", d)


# ---------------------------------------------------------------- shared sprites

def shared_sprites():
    sprite("sprites/home/wall", {"shape": "roundrect", "width": 256, "height": 256, "radius": 40, "gradient": "vertical",
                                 "color": "#ffffff", "color2": "#e6e6e6", "outline": 6, "outlineColor": "#3b2a1f"})
    sprite("sprites/home/floor", {"shape": "roundrect", "width": 256, "height": 128, "radius": 36, "gradient": "vertical",
                                  "color": "#ffffff", "color2": "#d0d0d0", "outline": 6, "outlineColor": "#3b2a1f"})
    sprite("sprites/home/price_on", {"shape": "capsule", "width": 220, "height": 96, "gradient": "vertical",
                                     "color": "#7be07b", "color2": "#2f9e44", "outline": 6, "outlineColor": "#1d5a24",
                                     "highlight": 0.45, "shadow": True, "shadowOffset": 5, "shadowSoftness": 5})
    sprite("sprites/home/price_off", {"shape": "capsule", "width": 220, "height": 96, "gradient": "vertical",
                                      "color": "#c8c8c8", "color2": "#8a8a8a", "outline": 6, "outlineColor": "#4a4a4a",
                                      "highlight": 0.3, "shadow": True, "shadowOffset": 5, "shadowSoftness": 5})
    sprite("sprites/home/round_button", {"shape": "circle", "width": 180, "height": 180, "gradient": "radial",
                                         "color": "#ffcf5c", "color2": "#f08a1c", "outline": 7, "outlineColor": "#8a4210",
                                         "highlight": 0.5, "shadow": True, "shadowOffset": 6, "shadowSoftness": 6})
    sprite("sprites/home/community_button", {"shape": "circle", "width": 160, "height": 160, "gradient": "radial",
                                             "color": "#6fa8ff", "color2": "#2d5fd6", "outline": 7, "outlineColor": "#173a8a",
                                             "highlight": 0.5, "shadow": True, "shadowOffset": 6, "shadowSoftness": 6})
    sprite("sprites/home/dot", {"shape": "circle", "width": 64, "height": 64, "gradient": "radial", "color": "#ff6b6b",
                                "color2": "#d62828", "outline": 5, "outlineColor": "#ffffff"})
    sprite("sprites/home/confetti", {"shape": "rect", "width": 24, "height": 14, "color": "#ffffff"})
    sprite("sprites/home/sparkle", {"shape": "star", "width": 64, "height": 64, "points": 4, "innerRadius": 0.3,
                                    "color": "#fff6b0"})
    sprite("sprites/home/ribbon", {"shape": "roundrect", "width": 512, "height": 128, "radius": 30, "gradient": "vertical",
                                   "color": "#ff6b8a", "color2": "#d6335a", "outline": 7, "outlineColor": "#7a1230",
                                   "highlight": 0.4})
    sprite("sprites/home/bar_back", {"shape": "capsule", "width": 256, "height": 48, "color": "#4a3a6a",
                                     "outline": 4, "outlineColor": "#2a1f40"})
    sprite("sprites/home/bar_fill", {"shape": "rect", "width": 256, "height": 48, "gradient": "vertical",
                                     "color": "#9af07a", "color2": "#3fbf3f"})
    sprite("sprites/home/check", {"shape": "circle", "width": 96, "height": 96, "gradient": "radial", "color": "#7be07b",
                                  "color2": "#2f9e44", "outline": 6, "outlineColor": "#ffffff"})
    sprite("sprites/home/cloud", {"shape": "capsule", "width": 256, "height": 96, "color": "#ffffffdd"})
    sprite("sprites/home/list_card", {"shape": "roundrect", "width": 200, "height": 200, "radius": 40,
                                      "gradient": "vertical", "color": "#fff8ec", "color2": "#ffe7c2", "outline": 7,
                                      "outlineColor": "#c98a3a", "shadow": True, "shadowOffset": 8, "shadowSoftness": 10,
                                      "shadowColor": "#00000055"})


# ---------------------------------------------------------------- pictures and skeletons

def draw_art():
    import art
    for room in ROOMS:
        kinds = [it[0] for it in room["items"]]
        for kind in kinds:
            for look in range(3):
                art.item_picture(kind, look).save("sprites/home/items/%s_%s" % (kind, LOOKS[look]))
        art.room_icon(room, kinds, False).save("sprites/home/rooms/%s_unlock" % room["id"])
        art.room_icon(room, kinds, True).save("sprites/home/rooms/%s_lock" % room["id"])


def item_skeleton(kind):
    skins = {"default": {}}
    for look in LOOKS:
        skins[look] = {"body": {"body": {"sprite": "sprites/home/items/%s_%s" % (kind, look), "width": 180, "height": 180}}}
    doc = {"type": "SkeletonData",
           "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 90}],
           "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
           "skins": skins,
           "animations": {
               "idle": {"bones": {"body": {
                   "scale": [{"time": 0, "x": 1, "y": 1, "curve": "smooth"}, {"time": 0.9, "x": 1.03, "y": 0.97, "curve": "smooth"},
                             {"time": 1.8, "x": 1, "y": 1}],
                   "rotate": [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 0.9, "angle": 1.5, "curve": "smooth"},
                              {"time": 1.8, "angle": 0}]}}},
               "build": {"bones": {"body": {
                   "scale": [{"time": 0, "x": 0.4, "y": 0.4, "curve": "smooth"}, {"time": 0.35, "x": 1.25, "y": 1.25, "curve": "smooth"},
                             {"time": 0.6, "x": 0.92, "y": 1.06, "curve": "smooth"}, {"time": 0.9, "x": 1, "y": 1}],
                   "rotate": [{"time": 0, "angle": -12, "curve": "smooth"}, {"time": 0.35, "angle": 8, "curve": "smooth"},
                              {"time": 0.9, "angle": 0}]}}}}}
    write("skeletons/home_%s.json" % kind, doc)


def popup_skeletons():
    write("skeletons/home_gift_chest.json", {
        "type": "SkeletonData",
        "bones": [{"name": "root"}, {"name": "chest", "parent": "root", "y": 75}, {"name": "glow", "parent": "root", "y": 90}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": None}, {"name": "chest", "bone": "chest", "attachment": "shut"}],
        "skins": {"default": {"glow": {"glow": {"sprite": "sprites/rewards/glow", "width": 300, "height": 300}},
                              "chest": {"shut": {"sprite": "sprites/rewards/chest", "width": 190, "height": 150},
                                        "open": {"sprite": "sprites/level/chest_open", "width": 190, "height": 150}}}},
        "animations": {
            "idle": {"slots": {"chest": {"attachment": [{"time": 0, "name": "shut"}]},
                               "glow": {"attachment": [{"time": 0, "name": None}]}},
                     "bones": {"chest": {"rotate": [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 0.25, "angle": 4, "curve": "smooth"},
                                                    {"time": 0.5, "angle": -4, "curve": "smooth"}, {"time": 0.75, "angle": 0}]}}},
            "open": {"slots": {"chest": {"attachment": [{"time": 0, "name": "shut"}, {"time": 0.3, "name": "open"}]},
                               "glow": {"attachment": [{"time": 0.3, "name": "glow"}]}},
                     "bones": {"chest": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "smooth"}, {"time": 0.25, "x": 1.15, "y": 0.85, "curve": "smooth"},
                                                   {"time": 0.45, "x": 0.95, "y": 1.1, "curve": "smooth"}, {"time": 0.7, "x": 1, "y": 1}]},
                               "glow": {"rotate": [{"time": 0.3, "angle": 0}, {"time": 1.3, "angle": 60}],
                                        "scale": [{"time": 0.3, "x": 0.3, "y": 0.3, "curve": "smooth"}, {"time": 0.8, "x": 1, "y": 1}]}}}}})
    write("skeletons/home_congrats.json", {
        "type": "SkeletonData",
        "bones": [{"name": "root"}, {"name": "ribbon", "parent": "root", "y": 60}, {"name": "star", "parent": "root", "y": 200},
                  {"name": "s1", "parent": "root", "x": -230, "y": 190}, {"name": "s2", "parent": "root", "x": 230, "y": 190}],
        "slots": [{"name": "s1", "bone": "s1", "attachment": "sparkle"}, {"name": "s2", "bone": "s2", "attachment": "sparkle"},
                  {"name": "star", "bone": "star", "attachment": "star"}],
        "skins": {"default": {"s1": {"sparkle": {"sprite": "sprites/home/sparkle", "width": 80, "height": 80}},
                              "s2": {"sparkle": {"sprite": "sprites/home/sparkle", "width": 80, "height": 80}},
                              "star": {"star": {"sprite": "sprites/star", "width": 200, "height": 200}}}},
        "animations": {"complete": {"bones": {
            "star": {"scale": [{"time": 0, "x": 0, "y": 0, "curve": "smooth"}, {"time": 0.45, "x": 1.3, "y": 1.3, "curve": "smooth"},
                               {"time": 0.8, "x": 1, "y": 1}],
                     "rotate": [{"time": 0, "angle": -90, "curve": "smooth"}, {"time": 0.6, "angle": 10, "curve": "smooth"}, {"time": 0.9, "angle": 0}]},
            "s1": {"scale": [{"time": 0.3, "x": 0, "y": 0}, {"time": 0.6, "x": 1.2, "y": 1.2}, {"time": 1.2, "x": 0.8, "y": 0.8}]},
            "s2": {"scale": [{"time": 0.4, "x": 0, "y": 0}, {"time": 0.7, "x": 1.2, "y": 1.2}, {"time": 1.3, "x": 0.8, "y": 0.8}]}}}}})


# ---------------------------------------------------------------- data

def data_assets():
    write("home/events/show_build.json", {"type": "BoolGameEvent"})
    for e in ("refresh_build", "move_ui", "move_back_ui", "update_progress_building", "start_level", "show_banner",
              "hide_banner", "list_move_ui", "list_move_back_ui"):
        write("home/events/%s.json" % e, {"type": "GameEvent"})
    write("home/variables/is_first_play.json", {"type": "BoolVariable", "_persistWithGameData": True,
                                               "_dataKey": "is_first_play", "_value": False, "_defaultValue": False})
    write("home/variables/is_first_jigsaw_play.json", {"type": "BoolVariable", "_persistWithGameData": True,
                                                      "_dataKey": "is_first_jigsaw_play", "_value": False, "_defaultValue": False})
    write("home/variables/building_open_index.json", {"type": "IntVariable", "_persistWithGameData": True,
                                                     "_dataKey": "feature_building_open_index", "_value": 0, "_defaultValue": 0})
    write("home/variables/building_duration.json", {"type": "FloatVariable", "_value": 0, "_defaultValue": 0})
    write("home/variables/room_complete_stat.json", {"type": "IntVariable", "_value": 0, "_defaultValue": 0})
    write("home/variables/room_unlocked_index.json", {"type": "IntVariable", "_persistWithGameData": True,
                                                     "_dataKey": "room_unlocked_index", "_value": 0, "_defaultValue": 0})
    write("home/facebook.json", {"type": "FaceBookData", "id": "community",
                                 "fanPageUrl": "https://www.facebook.com/brickpuzzlegame",
                                 "groupUrl": "https://www.facebook.com/groups/brickpuzzlegame",
                                 "coinBonusWhenJoinGroup": 50})
    rooms = []
    for room in ROOMS:
        items = []
        for kind, style, _pos, p1, p2 in room["items"]:
            configs = []
            for look in range(3):
                c = {"price": (0, p1, p2)[look]}
                if style == "icon":
                    c["icon"] = "sprites/home/items/%s_%s" % (kind, LOOKS[look])
                else:
                    c.update({"icon": "sprites/home/items/%s_%s" % (kind, LOOKS[look]), "isAnimation": True,
                              "animationName": "idle", "isHaveSkin": True, "skinName": LOOKS[look]})
                configs.append(c)
            write("home/items/%s.json" % kind, {"type": "BuildItemData", "id": kind,
                                                "title": "item_%s" % kind, "description": "",
                                                "isPlayAnimationWhenUnlock": style == "skeleton",
                                                "animationUnlock": "build" if style == "skeleton" else "",
                                                "configs": configs})
            items.append("home/items/%s" % kind)
        write("home/rooms/%s.json" % room["id"], {"type": "BuildData", "id": room["id"], "name": room["name"],
                                                  "description": "", "rewardValue": room["reward"],
                                                  "viewTemplate": "prefabs/home/room_%s" % room["id"],
                                                  "iconDataUnlock": "sprites/home/rooms/%s_unlock" % room["id"],
                                                  "iconDataLock": "sprites/home/rooms/%s_lock" % room["id"], "listData": items})
        rooms.append("home/rooms/%s" % room["id"])
    write("home/build_manager.json", {"type": "BuildManagerData", "id": "build_manager", "listData": rooms})


# ---------------------------------------------------------------- the room views

def price_face(name, sprite_key, path, op, price_color):
    return obj(name, [full(), image(sprite_key, raycast=True), button([call(path, "BuildItemUI", op)])], [
        obj("Star", [rt((0, 0.5), (0, 0.5), (44, 4), (70, 70)), image("sprites/rewards/star")]),
        obj("Price", [rt((0, 0), (1, 1), (30, 2), (-80, 0)), text("0", 50, "#ffffff", (5, price_color), best=False)])])


def item_view(kind, style, pos):
    path = "Items/" + kind
    face = lambda n: path + "/Button/Content/" + n
    children = [obj("Icon", [centered((0, 0), (ITEM_SIZE, ITEM_SIZE)), image("sprites/home/items/%s_old" % kind, preserveAspect=True)])]
    comps = [centered(pos, (ITEM_SIZE, ITEM_SIZE)),
             {"type": "BuildItemUI", "data": "home/items/" + kind, "iconUI": path + "/Icon", "button": path + "/Button",
              "playSfxEvent": "sounds/events/play_sound", "soundStartBuild": "sounds/pop", "soundBuildComplete": "sounds/coin",
              "fxStarBuild": path + "/FxBuild", "fxStarBuildComplete": path + "/FxDone",
              "trackingResourceSpendAnalytics": "analytics/events/resource_spend",
              "listShowWhenLock": [path + "/Dust"], "listShowWhenUnlock": [path + "/Shine"]}]
    if style == "skeleton":
        children.append(obj("Model", [centered((0, 0), (ITEM_SIZE, ITEM_SIZE)),
                                      {"type": "SkeletonGraphic", "skeletonData": "skeletons/home_%s" % kind,
                                       "startingAnimation": "idle", "startingLoop": True, "initialSkin": "old",
                                       "unscaledTime": False, "raycastTarget": False}]))
        comps[1]["model"] = path + "/Model"
    children += [
        obj("Dust", [centered((110, 110), (60, 60)), image("sprites/home/sparkle", "#b9a48a88")]),
        obj("Shine", [centered((110, 120), (70, 70)), image("sprites/home/sparkle")], active=False),
        obj("FxBuild", [centered((0, 0), (ITEM_SIZE, ITEM_SIZE)),
                        {"type": "UIParticleEffect", "sprite": "sprites/home/sparkle", "burst": 24, "lifetime": 0.9,
                         "speed": 520, "spread": 300, "gravity": 500, "size": 44, "unscaledTime": False,
                         "colors": ["#fff6b0", "#ffd34d", "#ffffff"], "raycastTarget": False}]),
        obj("FxDone", [centered((0, 0), (ITEM_SIZE, ITEM_SIZE)),
                       {"type": "UIParticleEffect", "sprite": "sprites/home/sparkle", "burst": 36, "lifetime": 1.1,
                        "speed": 700, "spread": 360, "gravity": 700, "size": 52, "unscaledTime": False,
                        "colors": ["#ffd34d", "#ff8fb3", "#8fd0ff", "#ffffff"], "raycastTarget": False}]),
        obj("Button", [centered((0, -ITEM_SIZE / 2 - 10), (220, 96)),
                       {"type": "ButtonUpgrade", "content": path + "/Button/Content", "goActive": face("Active"),
                        "txtActive": face("Active/Price"), "goInactive": face("Inactive"), "txtInactive": face("Inactive/Price")}],
            [obj("Content", [full()], [price_face("Active", "sprites/home/price_on", path, "Upgrade", "#1d5a24"),
                                       price_face("Inactive", "sprites/home/price_off", path, "EarnSource", "#4a4a4a")])],
            active=True)]
    return obj(kind, comps, children)


def room_view(room):
    items = [item_view(kind, style, pos) for kind, style, pos, _a, _b in room["items"]]
    doc = {"generated": MARK, "name": "Room_" + room["id"],
           "components": [rt((0, 0), (1, 1), (0, 0), (0, 0)),
                          {"type": "BuildUI", "listItem": ["Items/" + it[0] for it in room["items"]],
                           "onUpdateProgressBuildingEvent": "home/events/update_progress_building"}],
           "children": [obj("Wall", [rt((0, 0.35), (1, 1), (0, 0), (0, 0)), image("sprites/home/wall", room["wall"], sliced=True)]),
                        obj("Floor", [rt((0, 0), (1, 0.42), (0, 0), (0, 0)), image("sprites/home/floor", room["floor"], sliced=True)]),
                        obj("Items", [full()], items)]}
    write("prefabs/home/room_%s.json" % room["id"], doc)


# ---------------------------------------------------------------- popups

def panel(children, size=(900, 1100)):
    return obj("Panel", [centered((0, -20), size), image("sprites/popups/panel", sliced=True)], children)


def header(key):
    return obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)), image("sprites/popups/header", sliced=True)],
               [obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)), text(key, 64, "#ffffff", (6, "#a8401a")), localized("outline")])])


def popup_root(name, comp, children):
    base = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open"}
    base.update(comp)
    return {"generated": MARK, "name": name, "components": [full(), {"type": "Canvas"}, {"type": "CanvasGroup"}, base],
            "children": [obj("Dim", [full(), image("sprites/white_square", "#1a1033b8", raycast=True)])] + children}


def big_button(name, key, calls, y, sprite_key="sprites/button"):
    return obj(name, [rt((0.5, 0), (0.5, 0), (0, y), (480, 150)), image(sprite_key, raycast=True, sliced=True), button(calls)],
               [obj("Label", [full((-30, 0)), text(key, 60, "#ffffff", (6, "#1d6a24")), localized("outline")])])


def popups():
    congrats = popup_root("BuildingCongratulationPopup", {
        "type": "BuildingCongratulationPopup", "id": "building_congratulation_popup", "placement": "building",
        "fxConfetti": "Confetti", "soundCongratulation": "sounds/win_jingle", "sfxEvent": "sounds/events/play_sound",
        "delayTimePlayFx": 0.45, "completeModel": "Panel/Model", "completeAnim": "complete"}, [
        panel([header("home_congrats_title"),
               obj("Model", [rt((0.5, 1), (0.5, 1), (0, -380), (640, 360)),
                             {"type": "SkeletonGraphic", "skeletonData": "skeletons/home_congrats", "startingAnimation": "complete",
                              "startingLoop": False, "unscaledTime": True, "raycastTarget": False}]),
               obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, -150), (760, 220)), text("home_congrats_body", 48, "#6b4424"), localized()]),
               big_button("GiftButton", "home_congrats_button",
                          [call("", "BuildingCongratulationPopup", "OnShowGiftCompleteRoomPopup")], 130)]),
        obj("Confetti", [rt((0.5, 0.5), (0.5, 0.5), (0, 250), (100, 100)),
                         {"type": "UIParticleEffect", "sprite": "sprites/home/confetti", "burst": 140, "lifetime": 2.4,
                          "speed": 1500, "spread": 110, "gravity": 1500, "size": 34, "maxParticles": 260,
                          "colors": ["#ff5d8f", "#ffd34d", "#5ad1ff", "#7be07b", "#b36bff", "#ff9f43"], "raycastTarget": False}])])
    write("prefabs/popups/home/building_congratulation_popup.json", congrats)
    gift = popup_root("GiftBuildCompletePopup", {
        "type": "GiftBuildCompletePopup", "id": "gift_build_complete_popup", "placement": "building",
        "playSfxEvent": "sounds/events/play_sound", "soundDataClaim": "sounds/coin", "buildDataManager": "home/build_manager",
        "refreshBuildEvent": "home/events/refresh_build", "valueTextFormat": "+{0}", "valueText": "Panel/Reward/Amount",
        "giftModel": "Panel/Chest", "idleAnim": "idle", "openAnimSkin": "open", "rewardManager": "rewards/reward_manager"}, [
        panel([header("home_gift_title"),
               obj("Chest", [rt((0.5, 1), (0.5, 1), (0, -400), (480, 400)),
                             {"type": "SkeletonGraphic", "skeletonData": "skeletons/home_gift_chest", "startingAnimation": "idle",
                              "startingLoop": False, "unscaledTime": True, "raycastTarget": True}, button([call("", "GiftBuildCompletePopup", "OnOpenGift")])]),
               obj("Reward", [rt((0.5, 0.5), (0.5, 0.5), (0, -210), (420, 120)), image("sprites/rewards/counter_back", sliced=True)],
                   [obj("Coin", [rt((0, 0.5), (0, 0.5), (50, 0), (110, 110)), image("sprites/rewards/coin")]),
                    obj("Amount", [rt((0, 0), (1, 1), (40, 2), (-120, 0)), text("+0", 64, "#ffffff", (5, "#2b1a4a"), best=False)])]),
               big_button("CollectButton", "home_gift_collect", [call("", "GiftBuildCompletePopup", "OnClaimCoin")], 130)], (900, 1000))])
    write("prefabs/popups/home/gift_build_complete_popup.json", gift)
    earn = popup_root("EarnStarPopup", {
        "type": "EarnStarPopup", "id": "earn_star_popup", "placement": "building", "onStartLevelEvent": "home/events/start_level",
        "trackingFeatureCloseAnalytics": "analytics/events/feature_close", "featureOpenIndex": "home/variables/building_open_index",
        "featureDurationPlay": "home/variables/building_duration", "featureCloseEvent": "analytics/feature_close"}, [
        panel([header("home_earn_title"),
               obj("Star", [rt((0.5, 1), (0.5, 1), (0, -330), (260, 260)), image("sprites/rewards/star")]),
               obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (760, 240)), text("home_earn_body", 50, "#6b4424"), localized()]),
               big_button("PlayButton", "home_earn_play", [call("", "EarnStarPopup", "PlayLevel")], 130),
               obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)), image("sprites/popups/close_button", raycast=True),
                                   button([call("", "EarnStarPopup", "Close")])],
                   [obj("Label", [full(), text("X", 60, "#ffffff", (4, "#8f1f1f"), best=False)])])], (880, 900))])
    write("prefabs/popups/home/earn_star_popup.json", earn)
    manager_path = os.path.join(ROOT, "prefabs/popups/manager_menu.json")
    os.makedirs(os.path.dirname(manager_path), exist_ok=True)
    with open(os.path.join(SOURCE, "prefabs/popups/manager_menu.json"), encoding="utf-8") as f:
        manager = json.load(f)
    templates = manager["components"][1]["popupTemplates"]
    for key in ("prefabs/popups/home/building_congratulation_popup", "prefabs/popups/home/gift_build_complete_popup",
                "prefabs/popups/home/earn_star_popup"):
        if key not in templates:
            templates.append(key)
    import home_profile as profile_content  # noqa: E402  (tools/content/home_profile.py: settings chain, login, profile)
    profile_content.wire_manager(manager)
    import importlib  # noqa: E402
    importlib.import_module("pass").wire_manager(manager)  # the monthly pass's popups
    import noel, modes, giftcode  # noqa: E402  (tools/content: the live events' popups)
    for key in noel.POPUPS + modes.POPUPS + giftcode.POPUPS:
        if key not in templates:
            templates.append(key)
    import challenge_calendar as calendar_content  # noqa: E402  (tools/content/challenge_calendar.py, login.py, hunt.py: their popups)
    import login as login_content  # noqa: E402
    import hunt as hunt_content  # noqa: E402
    for feature in (calendar_content, login_content, hunt_content):
        feature.wire_manager(templates)
    import rank as rank_content  # noqa: E402  (tools/content/rank.py: the rank popup and its reward popup)
    rank_content.wire_manager(templates)
    import jigsaw as jigsaw_content  # noqa: E402  (tools/content/jigsaw.py: the jigsaw's popups)
    jigsaw_content.wire_popups(templates)
    import jigsaw_video as jigsaw_video_content  # noqa: E402  (tools/content/jigsaw_video.py: the board clips' popup)
    jigsaw_video_content.wire_manager(templates)
    with open(manager_path, "w", encoding="utf-8") as f:
        json.dump(manager, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- the menu scene

def listen(name, event, calls):
    return obj(name, [{"type": "GameEventListener", "_event": event, "_response": calls}])


TAB_W = 180  # six tabs across the 1080 px bar


def tab_button(name, key, icon, icon_size):
    p = "Canvas/TabBar/" + name

    def look(state, big):
        s = [icon_size[0] * (1 if big else 0.74), icon_size[1] * (1 if big else 0.74)]
        lab = text(key, 38 if big else 32, "#ffffff" if big else "#dfe4ff", (4, "#7a3f12") if big else None)
        return obj(state, [full()], [obj("Icon", [centered((0, 30), s), image(icon, "#ffffff" if big else "#ffffffcc", preserveAspect=True)]),
                                     obj("Label", [rt((0, 0), (1, 0), (0, 40), (0, 52)), lab, localized("outline" if big else "default")])])
    return obj(name, [centered((0, 0), (TAB_W, 168)), image("sprites/ui/tab_off", raycast=True), button([]),
                      {"type": "SwapButton", "button": p, "backgroundImage": p, "select": p + "/Selected", "unSelect": p + "/Unselected"}],
               [look("Selected", True), look("Unselected", False)])


def coming_soon(name, vid, key):
    return obj(name, [full(), {"type": "ComingSoonView", "id": vid}], [
        obj("Card", [centered((0, 80), (820, 520)), image("sprites/ui/card", sliced=True)], [
            obj("Icon", [centered((0, 110), (200, 200)), image("sprites/home/sparkle", "#ffcf5c")]),
            obj("Title", [centered((0, -40), (740, 110)), text(key, 64, "#4a3a8a"), localized()]),
            obj("Body", [centered((0, -150), (740, 110)), text("home_coming_soon", 48, "#8a7ab0"), localized()])])])


def area_view():
    p = "Canvas/Views/Panel/AreaView"
    entry = obj("Entry", [rt((0, 1), (1, 1), (0, 0), (-80, 300), pivot=(0.5, 1)), {"type": "LayoutElement", "preferredHeight": 300},
                          image("sprites/home/list_card", sliced=True),
                          {"type": "AreaElementUI", "currentIndexRoomUnlockedVariable": "home/variables/room_unlocked_index",
                           "groupShowCompleted": "Completed", "groupShowLocked": "Locked",
                           "groupProcess": "Progress", "icon": "Picture", "titleText": "Title",
                           "processFill": "Progress/Fill", "processFillText": "Progress/Percent",
                           "stringFormatProcessFillText": "{0}%"}], [
        obj("Picture", [rt((0, 0.5), (0, 0.5), (170, 0), (280, 210)), image("sprites/home/rooms/garden_unlock", preserveAspect=True)]),
        obj("Title", [rt((0, 1), (1, 1), (40, -80), (-580, 80)), text("room_garden_name", 56, "#6b4424", align="MiddleLeft"), localized()]),
        obj("Progress", [rt((0, 0), (1, 0), (40, 90), (-580, 56)), image("sprites/home/bar_back", sliced=True)], [
            obj("Fill", [full((-12, -12)), image("sprites/home/bar_fill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
            obj("Percent", [full(), text("0%", 36, "#ffffff", (4, "#2a1f40"), best=False)])]),
        obj("ViewButton", [rt((1, 0.5), (1, 0.5), (-120, 0), (190, 110)), image("sprites/button", raycast=True, sliced=True),
                           button([call("", "AreaElementUI", "View")])],
            [obj("Label", [full((-20, 0)), text("home_list_view", 44, "#ffffff", (5, "#1d6a24")), localized("outline")])]),
        obj("Completed", [rt((1, 1), (1, 1), (-60, -50), (96, 96)), image("sprites/home/check")],
            [obj("Mark", [full(), text("\u2713", 60, "#ffffff", (4, "#1d5a24"), best=False)])], active=False),
        obj("Locked", [full(), image("sprites/white_square", "#2a1f4088", raycast=True)],
            [obj("Label", [rt((1, 0.5), (1, 0.5), (-140, 0), (240, 90)), text("home_list_locked", 46, "#ffffff", (5, "#2a1f40")), localized("outline")])],
            active=False)])
    entry["generated"] = MARK
    write("prefabs/home/area_entry.json", entry)
    clouds = [obj("Cloud%d" % i, [rt((0.5, 1), (0.5, 1), (x, y), (w, w * 0.38)), image("sprites/home/cloud", "#ffffffcc"),
                                  {"type": "Cloud", "seed": 11 + i, "speedMin": 18, "speedMax": 40, "resetPositionX": -200, "startPositionX": 1280,
                                   "minY": 1500, "maxY": 1800, "movementAxis": "X"}])
              for i, (x, y, w) in enumerate([(-300, -130, 300), (200, -230, 240), (420, -90, 200)])]
    return obj("AreaView", [full(), {"type": "AreaView", "id": "area_view"},
                            {"type": "AreaUI", "onUpdateProgressBuildingPopup": "home/events/update_progress_building",
                             "buildingDataManager": "home/build_manager", "elementTemplate": "prefabs/home/area_entry", "content": p + "/List/Content",
                             "view": p + "/Preview/Room", "btnHideBuilding": p + "/Preview", "timeDelayShowOneBuilding": 0.6,
                             "scrollRect": p + "/List", "scrollDuration": 0.5, "initOnStart": True}],
               clouds + [
        obj("Title", [rt((0, 1), (1, 1), (0, -250), (0, 120)), text("home_list_title", 80, "#ffffff", (7, "#2b1f73")), localized("outline")]),
        obj("List", [rt((0, 0), (1, 1), (0, -50), (0, -760)), image("sprites/white_square", "#ffffff00", raycast=True), {"type": "Mask"},
                     {"type": "ScrollRect", "content": p + "/List/Content", "horizontal": False, "vertical": True,
                      "movementType": "Elastic"}],
            [obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "spacing": 30, "childAlignment": "UpperCenter",
                              "childControlWidth": True, "childControlHeight": False, "childForceExpandWidth": True,
                              "childForceExpandHeight": False},
                             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
        obj("Preview", [full(), image("sprites/white_square", "#1a1033cc", raycast=True)], [
            obj("Room", [rt((0.5, 0.5), (0.5, 0.5), (0, 60), (1000, 980))]),
            obj("Close", [rt((1, 1), (1, 1), (-80, -420), (120, 120)), image("sprites/popups/close_button", raycast=True),
                          button([call(p, "AreaUI", "HideBuilding")])], [obj("Label", [full(), text("X", 60, "#ffffff", (4, "#8f1f1f"), best=False)])])],
            active=False)])


def find(root, names):
    node = root
    for n in names:
        node = next(c for c in node.get("children", []) if c.get("name") == n)
    return node


def patch_menu():
    path = os.path.join(ROOT, "scenes/menu.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(os.path.join(SOURCE, "scenes/menu.json"), encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    byname = {o.get("name"): o for o in objs}
    # The home music comes from the home manager.
    objs[:] = [o for o in objs if o.get("name") not in ("Music", "HomeEvents")]
    manager = byname["GameMenuManager"]
    manager["components"] = [{
        "type": "GameMenuManager", "id": "game_menu_manager", "loadSceneEvent": "events/load_scene",
        "playSoundEvent": "sounds/events/play_sound", "stopSoundEvent": "sounds/events/stop_sound", "soundBg": "sounds/music_menu",
        "energyData": "rewards/owners/energy", "gameplayConfigs": "level/gameplay_configs",
        "isFirstPlay": "home/variables/is_first_play", "gameModeSetup": "level/modes/game_mode_setup",
        "onShowBannerAdEvent": "home/events/show_banner", "onHideBannerAdEvent": "home/events/hide_banner",
        "playType": "analytics/play_type", "trackingResourceEarnAnalytics": "analytics/events/resource_earn",
        "configs": "level/gameplay_configs", "puzzleData": "rewards/owners/puzzle", "levelCurrent": "variables/level_current",
        "isFirstJigsawPlay": "home/variables/is_first_jigsaw_play"}, {"type": "GameMenuUI", "swapLayout": "Canvas/Views",
                                                                      "iapLayoutIndex": 0, "homeLayoutIndex": 2}]
    canvas = byname["Canvas"]
    ch = canvas["children"]
    names = {c["name"]: c for c in ch}
    views = names["Views"]
    panel_obj = views["children"][0]
    pv = {c["name"]: c for c in panel_obj["children"]}
    home = pv["HomeView"]
    home["components"][1]["type"] = "HomeView"
    for extra in ("Canvas/RoomsButton", "Canvas/CommunityButton"):
        for hook, on in (("onShowEvent", True), ("onHideEvent", False)):
            lst = home["components"][1].setdefault(hook, [])
            if not any(c["target"] == extra for c in lst):
                lst.append(call(extra, "TapView", "SetActive", on))
    home["components"][1]["coinDisplay"] = "Canvas/CoinCounter"
    hv = {c["name"]: c for c in home["children"]}
    # The room takes the middle of the home screen: the title moves up and shrinks, the character
    # and the how-to panel give way to it (the guide tab keeps the how-to).
    title = hv["TitleArt"]
    title["components"][0]["anchoredPosition"] = [0, -150]
    title["transform"] = {"scale": [0.6, 0.6]}
    home["children"] = [title, obj("Room", [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (1000, 980))])]
    # the jigsaw's boards (prefabs/jigsaw/jigsaw_view, written by tools/content/jigsaw.py) have a tab of their own
    jigsaw = pv.get("JigsawView") or {"prefab": "prefabs/jigsaw/jigsaw_view", "name": "JigsawView"}
    # the guide's title stands between the button columns, clear of the settings button
    guide_header = next(c for c in pv["GuideView"]["children"] if c["name"] == "Header")
    guide_header["components"][0]["sizeDelta"] = [-400, 170]
    panel_obj["children"] = [coming_soon("ShopView", "shop_view", "home_tab_shop"), area_view(), home, jigsaw, pv["GuideView"],
                             coming_soon("RanksView", "ranks_view", "home_tab_ranks")]
    layout = views["components"][2]
    layout["pageDefault"] = 2
    layout["listMenuSwapView"] = ["Canvas/Views/Panel/" + n for n in ("ShopView", "AreaView", "HomeView", "JigsawView", "GuideView", "RanksView")]
    layout["listButtonSwapView"] = ["Canvas/TabBar/" + n for n in ("TabShop", "TabRooms", "TabHome", "TabJigsaw", "TabGuide", "TabRanks")]
    bar = names["TabBar"]
    bar["children"] = [tab_button("TabShop", "home_tab_shop", "sprites/rewards/coin", (110, 110)),
                       tab_button("TabRooms", "home_tab_rooms", "sprites/home/rooms/garden_unlock", (140, 105)),
                       tab_button("TabHome", "menu_tab_home", "sprites/star", (110, 110)),
                       tab_button("TabJigsaw", "jigsaw_tab", "sprites/jigsaw/tab_icon", (96, 113)),
                       tab_button("TabGuide", "menu_tab_guide", "sprites/gem", (96, 113)),
                       tab_button("TabRanks", "home_tab_ranks", "sprites/home/check", (100, 100))]
    play = names["PlayButton"]
    play["components"][2]["onClick"] = [call("GameMenuManager", "GameMenuManager", "OnClickStart")]
    play["components"] = [c for c in play["components"] if c["type"] != "StartButton"] + [{
        "type": "StartButton", "levelCurrent": "variables/level_current", "levelStorage": "level/modes/normal_storage",
        "levelInforData": "level/level_info",
        "listConfig": [{"levelType": "normal", "view": "Canvas/PlayButton/Normal", "txtLevel": "Canvas/PlayButton/Normal/Level"},
                       {"levelType": "hard", "view": "Canvas/PlayButton/Hard", "txtLevel": "Canvas/PlayButton/Hard/Level"},
                       {"levelType": "very_hard", "view": "Canvas/PlayButton/VeryHard", "txtLevel": "Canvas/PlayButton/VeryHard/Level"}]}]
    play["components"][0]["sizeDelta"] = [560, 190]

    def start_look(name, color, outline, tag):
        back = "sprites/button" if name == "Normal" else "sprites/button_plain"
        kids = [obj("Back", [full(), image(back, color, sliced=True)]),
                obj("Label", [rt((0, 0.5), (1, 1), (0, -6), (-40, 0)), text("menu_play", 64, "#ffffff", (6, outline)), localized("outline")]),
                obj("Level", [rt((0, 0), (1, 0.5), (0, 14), (-40, 0)), text("key_level", 42, "#ffffff", (4, outline)), localized("outline")])]
        if tag:
            kids.append(obj("Tag", [rt((1, 1), (1, 1), (-20, 0), (200, 64)), image("sprites/home/ribbon", "#ffffff", sliced=True)],
                            [obj("Label", [full((-20, 0)), text(tag, 34, "#ffffff", (3, "#7a1230")), localized("outline")])]))
        return obj(name, [full()], kids, active=(name == "Normal"))
    play["children"] = [start_look("Normal", "#ffffff", "#1d6a24", None), start_look("Hard", "#ffa64d", "#8a3a10", "home_level_hard"),
                        start_look("VeryHard", "#ff5d6c", "#7a1230", "home_level_very_hard")]
    play["components"][1]["color"] = "#ffffff00"
    # Home buttons: rooms (with its dot) and community, each moved away while decorating.
    rooms_btn = obj("RoomsButton", [rt((0, 0), (0, 0), (140, 330), (190, 190)), image("sprites/home/round_button", raycast=True),
                                    button([call("Canvas/RoomsButton", "BuildingButton", "OnClick")]),
                                    {"type": "BuildingButton", "id": "building_button", "showBuildEvent": "home/events/show_build",
                                     "trackingFeatureOpenAnalytics": "analytics/events/feature_open",
                                     "featureOpenIndex": "home/variables/building_open_index",
                                     "featureDurationPlay": "home/variables/building_duration", "featureOpenEvent": "analytics/feature_open"}],
                    [obj("Icon", [centered((0, 12), (130, 98)), image("sprites/home/rooms/garden_unlock", preserveAspect=True)]),
                     label("Label", "home_rooms_button", 36, rt((0, 0), (1, 0), (0, 14), (20, 50))),
                     obj("Dot", [rt((1, 1), (1, 1), (-26, -26), (58, 58)), image("sprites/home/dot")], active=False)])
    community = obj("CommunityButton", [rt((0, 1), (0, 1), (110, -230), (150, 150)), image("sprites/home/community_button", raycast=True),
                                        button([call("Canvas/CommunityButton", "FaceBookButton", "OnClick")]),
                                        {"type": "FaceBookButton", "id": "community_button", "popupType": "Menu",
                                         "data": "home/facebook", "broad": "Canvas/CommunityButton/Badge",
                                         "txtCoin": "Canvas/CommunityButton/Badge/Coins", "stringTextCoinFormat": "+{0}",
                                         "rewardManager": "rewards/reward_manager", "placement": "fb_button"}],
                        [obj("Icon", [centered((0, 10), (90, 90)), text("f", 96, "#ffffff", (4, "#173a8a"), best=False)]),
                         label("Label", "home_community", 30, rt((0, 0), (1, 0), (0, 4), (30, 44)), outline=("3", "#173a8a")),
                         obj("Badge", [rt((1, 1), (1, 1), (-10, -10), (120, 60)), image("sprites/home/price_on", sliced=True)],
                             [obj("Coins", [full(), text("+50", 34, "#ffffff", (3, "#1d5a24"), best=False)])])])
    close = obj("RoomCloseButton", [rt((1, 1), (1, 1), (-90, -400), (130, 130)), image("sprites/popups/close_button", raycast=True),
                                    button([call("Canvas/RoomScreen", "BuildManagerUI", "Close")])],
                [obj("Label", [full(), text("X", 64, "#ffffff", (4, "#8f1f1f"), best=False)])], active=False)
    debug = obj("RoomDebugButton", [rt((0, 1), (0, 1), (150, -400), (220, 100)), image("sprites/button_plain", "#ff9f43", raycast=True, sliced=True),
                                    button([call("Canvas/RoomScreen", "BuildManagerUI", "UpgradeAll")])],
                [obj("Label", [full(), text("Build all", 34, "#ffffff", (3, "#8a3a10"))])], active=False)
    screen = obj("RoomScreen", [{"type": "BuildManagerUI", "id": "build_manager_ui", "popupType": "Menu",
                                 "managerData": "home/build_manager", "container": "Canvas/Views/Panel/HomeView/Room",
                                 "buttonClose": "Canvas/RoomCloseButton", "noti": "Canvas/RoomsButton/Dot",
                                 "timeDelayShowComplete": 1.2, "isRefreshOnStart": True, "moveBackUIEvent": "home/events/move_back_ui",
                                 "moveUIEvent": "home/events/move_ui", "showBuildEvent": "home/events/show_build",
                                 "refreshBuildEvent": "home/events/refresh_build", "roomCompleteStat": "home/variables/room_complete_stat",
                                 "trackingFeatureCloseAnalytics": "analytics/events/feature_close",
                                 "featureOpenIndex": "home/variables/building_open_index",
                                 "featureDurationPlay": "home/variables/building_duration",
                                 "featureCloseEvent": "analytics/feature_close", "btnDebug": "Canvas/RoomDebugButton"}])
    movers = ["Canvas/PlayButton", "Canvas/TabBar", "Canvas/RoomsButton", "Canvas/CommunityButton",
              "Canvas/Views/Panel/HomeView/TitleArt", "Canvas/SettingsButton"]
    # the events' buttons beside the room step aside too, so they never cover a price button
    for c in ch:
        if c.get("name") in ("DailyMissionButton", "GlamRushButton"):
            comps = c.setdefault("components", [])
            if not any(k.get("type") == "TapView" for k in comps):
                comps.append({"type": "TapView"})
            movers.append("Canvas/" + c["name"])
    events = obj("HomeEvents", [], [
        listen("MoveAway", "home/events/move_ui", [call(m, "TapView", "SetActive", False) for m in movers]),
        listen("MoveBack", "home/events/move_back_ui", [call(m, "TapView", "SetActive", True) for m in movers]),
        listen("StartLevel", "home/events/start_level", [call("GameMenuManager", "GameMenuManager", "OnClickStart")])])
    keep = [c for c in ch if c["name"] not in ("RoomsButton", "CommunityButton", "RoomScreen", "RoomCloseButton", "RoomDebugButton")]
    idx = next(i for i, c in enumerate(keep) if c["name"] == "SettingsButton")
    canvas["children"] = keep[:idx] + [rooms_btn, community, close, debug] + keep[idx:] + [screen]
    goto = next(c for c in canvas["children"] if c["name"] == "GotoHome")
    goto["components"][0]["_response"] = [call("GameMenuManager", "GameMenuUI", "OnGotoHome")]
    for m in movers:
        node = find(canvas, m.split("/")[1:])
        if not any(c["type"] == "TapView" for c in node["components"]):
            node["components"].append({"type": "TapView"})
    objs.append(events)
    import shop as shop_content  # noqa: E402  (tools/content/shop.py: the shop's tab, skin tab and offers)
    shop_content.wire_menu(scene)
    import home_profile as profile_content  # noqa: E402  (tools/content/home_profile.py: the avatar button)
    profile_content.wire_menu(scene)
    import importlib  # noqa: E402
    importlib.import_module("pass").wire_menu(scene)  # tools/content/pass.py: the monthly pass's button, manager, collector
    import noel, modes  # noqa: E402  (tools/content: the Christmas event's and the extra modes' home objects)
    noel.wire_menu(scene)
    modes.wire_menu(scene)
    # the calendar, login-track and diamond-hunt buttons (tools/content/challenge_calendar.py, login.py, hunt.py)
    import challenge_calendar as calendar_content  # noqa: E402
    import login as login_content  # noqa: E402
    import hunt as hunt_content  # noqa: E402
    for feature in (calendar_content, login_content, hunt_content):
        feature.wire_menu(scene)
    import rank as rank_content  # noqa: E402  (tools/content/rank.py: the rank button and manager)
    rank_content.wire_menu(scene)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    shared_sprites()
    if "--no-art" not in sys.argv:
        draw_art()
    for room in ROOMS:
        for kind, style, *_ in room["items"]:
            if style == "skeleton":
                item_skeleton(kind)
        room_view(room)
    popup_skeletons()
    data_assets()
    popups()
    texts.write_tables(ROOT)
    patch_menu()


if __name__ == "__main__":
    main()
