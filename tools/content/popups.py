#!/usr/bin/env python3
"""Writes the shell's popup prefabs: content/prefabs/popups/settings_popup.json (the sound, music and
vibration switches, the ways to the language chooser, the cloud save and the gift codes, the way home in a level,
the version) and version_update_popup.json (the
update prompt). Run from anywhere: python3 tools/content/popups.py [--out DIR]."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from parts import obj, rt  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import CONTENT, stamped  # noqa: E402

SOUND = {"playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}


def text(s, size, color, font="DejaVuSans-Bold", align="MiddleCenter", outline=None, outline_color=None):
    t = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
         "font": font}
    if outline:
        t["outline"] = outline
        t["outlineColor"] = outline_color
    return t


def localized(font_data="fonts/font_data_bold", material="default"):
    return {"type": "LocalizedText", "fontData": font_data, "currentLanguage": "localization/current_language",
            "material": material}


def button(calls):
    b = {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls}
    b.update(SOUND)
    return b


def call(op, arg=None, component="SettingPopup", target=""):
    c = {"target": target, "component": component, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


def switch_row(name, key, y, variable):
    path = "Panel/" + name + "/Switch"
    sw = obj("Switch", [rt((1, 0.5), (1, 0.5), (-110, 0), (150, 76)),
                        {"type": "Image", "sprite": "sprites/white_square", "color": "#00000000"},
                        button([call("OnClick", component="SettingItemUI", target=path)]),
                        {"type": "SettingItemUI", "settingVariable": variable, "on": path + "/On", "off": path + "/Off"}],
             [obj("On", [rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "sprite": "sprites/settings/switch_on",
                                                                "raycastTarget": False}],
                  [obj("Knob", [rt((0.5, 0.5), (0.5, 0.5), (37, 0), (62, 62)),
                                {"type": "Image", "sprite": "sprites/settings/knob", "raycastTarget": False}])]),
              obj("Off", [rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "sprite": "sprites/settings/switch_off",
                                                                 "raycastTarget": False}],
                  [obj("Knob", [rt((0.5, 0.5), (0.5, 0.5), (-37, 0), (62, 62)),
                                {"type": "Image", "sprite": "sprites/settings/knob", "raycastTarget": False}])],
                  active=False)])
    label = obj("Label", [rt((0, 0), (1, 1), (-80, 0), (-260, 0)),
                          dict(text(key, 52, "#6b4424", align="MiddleLeft"), bestFit=True, minFontSize=30),
                          localized()])
    return obj(name, [rt((0.5, 1), (0.5, 1), (0, y), (760, 110))], [label, sw])


def wide_button(name, key, op, y, sprite="sprites/button", color="#ffffff", outline="#1d6a24", active=None, x=0,
                width=620):
    b = obj(name, [rt((0.5, 1), (0.5, 1), (x, y), (width, 116)),
                   {"type": "Image", "sprite": sprite, "imageType": "Sliced", "color": color}, button([call(op)])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 6), (-40, 0)),
                           dict(text(key, 50, "#ffffff", outline=5, outline_color=outline), bestFit=True, minFontSize=26),
                           localized(material="outline")])])
    if active is not None:
        b["active"] = active
    return b


def popup():
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (880, 1320)),
                          {"type": "Image", "sprite": "sprites/popups/panel", "imageType": "Sliced"}], [
        obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)),
                       {"type": "Image", "sprite": "sprites/popups/header", "imageType": "Sliced"}],
            [obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)),
                           dict(text("settings_title", 68, "#ffffff", outline=6, outline_color="#a8401a"), bestFit=True,
                                minFontSize=30),
                           localized(material="outline")])]),
        switch_row("Sound", "settings_sound", -190, "settings/variables/is_sound_on"),
        switch_row("Music", "settings_music", -300, "settings/variables/is_music_on"),
        switch_row("Vibration", "settings_vibration", -410, "settings/variables/is_vibration_on"),
        wide_button("LanguageButton", "settings_language_button", "GotoLanguagePopup", -550, "sprites/button_plain",
                    "#5b8cff", "#173a8a"),
        wide_button("ProgressButton", "settings_progress_button", "GotoSaveProgressPopup", -690, "sprites/button_plain",
                    "#ffa64d", "#8a3a10"),
        wide_button("GiftCodeButton", "settings_gift_code_button", "GotoGiftCode", -830, "sprites/button_plain",
                    "#e0457b", "#7a1230"),
        wide_button("HomeButton", "settings_home", "OnBackHome", -970, active=False, width=360),
        wide_button("RestoreButton", "settings_restore", "Close", -1100, "sprites/button_plain", "#8fa0b8", "#3b4a60",
                    active=False, width=360),
        obj("Version", [rt((0.5, 0), (0.5, 0), (0, 60), (700, 60)),
                        dict(text("Version: 1.0.0", 34, "#8a6a4a"), bestFit=True, minFontSize=20)]),
        obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)),
                            {"type": "Image", "sprite": "sprites/popups/close_button"}, button([call("Close")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 4), (0, 0)),
                           text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f")])]),
    ])
    return obj("SettingPopup", [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "SettingPopup", "id": "settings_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "settings_popup", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open", "btnHome": "Panel/HomeButton", "btnRestore": "Panel/RestoreButton",
         "sceneCurrentName": "variables/scene_current_name", "preLoadSceneEvent": "events/preload_scene",
         "onBackHomeEvent": "level/events/back_home", "txtVersion": "Panel/Version",
         "stringFormatVersion": "Version: {0}"}],
        [obj("Dim", [rt((0, 0), (1, 1), (0, 0), (0, 0)),
                     {"type": "Image", "sprite": "sprites/white_square", "color": "#1a1033b8"}]), panel])


def version_popup():
    def vcall(op):
        return call(op, component="VersionUpdatePopup")
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (880, 900)),
                          {"type": "Image", "sprite": "sprites/popups/panel", "imageType": "Sliced"}], [
        obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)),
                       {"type": "Image", "sprite": "sprites/popups/header", "imageType": "Sliced"}],
            [obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)),
                           dict(text("version_update_title", 64, "#ffffff", outline=6, outline_color="#a8401a"),
                                bestFit=True, minFontSize=30),
                           localized(material="outline")])]),
        obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, 60), (760, 420)),
                     {"type": "Image", "sprite": "sprites/popups/body_frame", "imageType": "Sliced",
                      "raycastTarget": False}],
            [obj("Text", [rt((0, 0), (1, 1), (0, 0), (-70, -70)),
                          dict(text("version_update_message", 48, "#6b4424", font="DejaVuSans"), bestFit=True,
                               minFontSize=26),
                          localized(font_data="fonts/font_data")])]),
        obj("UpdateButton", [rt((0.5, 0), (0.5, 0), (0, 120), (460, 150)),
                             {"type": "Image", "sprite": "sprites/button", "imageType": "Sliced"},
                             button([vcall("OnUpdateClicked")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 6), (-40, 0)),
                           dict(text("version_update_button", 64, "#ffffff", outline=5, outline_color="#1d6a24"),
                                bestFit=True, minFontSize=28),
                           localized(material="outline")])]),
        obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)),
                            {"type": "Image", "sprite": "sprites/popups/close_button"}, button([vcall("Close")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 4), (0, 0)),
                           text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f")])]),
    ])
    return obj("VersionUpdatePopup", [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "VersionUpdatePopup", "id": "version_update_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "version_update_popup", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open", "isForceUpdate": "settings/variables/is_force_update",
         "buttonClose": "Panel/CloseButton", "storeAddress": "https://store.example.com/apps/details",
         "applicationId": "com.brickpuzzle.game"}],
        [obj("Dim", [rt((0, 0), (1, 1), (0, 0), (0, 0)),
                     {"type": "Image", "sprite": "sprites/white_square", "color": "#1a1033b8"}]), panel])


if __name__ == "__main__":
    for name, make in (("settings_popup", popup), ("version_update_popup", version_popup)):
        os.makedirs(os.path.join(CONTENT, "prefabs", "popups"), exist_ok=True)
        with open(os.path.join(CONTENT, "prefabs", "popups", name + ".json"), "w") as f:
            f.write(json.dumps(stamped("content/popups.py", make()), indent=1) + "\n")
