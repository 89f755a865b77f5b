"""Shared pieces of the content generators: JSON files under content/ and the UI objects that
prefabs are made of (rect transforms, images, texts with their translation, buttons, calls)."""
import json
import os

OUT = "content"
SOUND = {"playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}
BROWN = "#6b4424"


def write(key, value):
    path = os.path.join(OUT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def rt(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def obj(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def image(sprite, color=None, sliced=False, raycast=False, **extra):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        i["color"] = color
    if sliced:
        i["imageType"] = "Sliced"
    i.update(extra)
    return i


def text(s, size, color, align="MiddleCenter", outline=None, outline_color=None, best_fit=True, min_size=20):
    t = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
         "font": "DejaVuSans-Bold"}
    if outline:
        t["outline"] = outline
        t["outlineColor"] = outline_color
    if best_fit:
        t["bestFit"] = True
        t["minFontSize"] = min_size
    return t


def localized(material="default"):
    return {"type": "LocalizedText", "fontData": "fonts/font_data_bold", "currentLanguage": "localization/current_language",
            "material": material}


def button(calls):
    b = {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls}
    b.update(SOUND)
    return b


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


FULL = ((0, 0), (1, 1), (0, 0), (0, 0))


def step_aside(scene, path):
    """Makes the home object at `path` step aside while the player decorates the room, as the home
    screen's own buttons do (the HomeEvents listeners hide and show its TapView); idempotent."""
    events = next((o for o in scene["objects"] if o.get("name") == "HomeEvents"), None)
    if not events:
        return
    for name, on in (("MoveAway", False), ("MoveBack", True)):
        listener = next((c for c in events.get("children", []) if c.get("name") == name), None)
        if not listener:
            continue
        calls = listener["components"][0]["_response"]
        calls[:] = [c for c in calls if c.get("target") != path]
        calls.append(call(path, "TapView", "SetActive", on))


def place_home_button(scene, name, prefab):
    """Places the home button `name` (prefab key `prefab`) on the home screen's canvas before the
    settings button, removing an older copy first, and makes it step aside while decorating."""
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != name]
    idx = next((i for i, c in enumerate(canvas["children"]) if c.get("name") == "SettingsButton"), len(canvas["children"]))
    canvas["children"].insert(idx, {"prefab": prefab, "name": name})
    step_aside(scene, "Canvas/" + name)


def place_scene_object(scene, obj):
    """Adds the scene root object `obj`, removing an older copy of the same name first."""
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != obj["name"]]
    scene["objects"].append(obj)
