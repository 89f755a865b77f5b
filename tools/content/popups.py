#!/usr/bin/env python3
"""Writes the shell's popup prefabs: content/prefabs/popups/settings_popup.json (the sound and
vibration switches, the twelve languages, a close button) and version_update_popup.json (the
update prompt). Run from anywhere: python3 tools/content/popups.py [--out DIR]."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from parts import obj, rt  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import CONTENT, stamped  # noqa: E402

LANGS = [("English", "English", "DejaVuSans-Bold"), ("Spanish", "Español", "DejaVuSans-Bold"),
         ("Portuguese", "Português", "DejaVuSans-Bold"), ("German", "Deutsch", "DejaVuSans-Bold"),
         ("French", "Français", "DejaVuSans-Bold"), ("Russian", "Русский", "DejaVuSans-Bold"),
         ("Japanese", "日本語", "NotoSansCJK-Bold"), ("Korean", "한국어", "NotoSansCJK-Bold"),
         ("Vietnamese", "Tiếng Việt", "DejaVuSans-Bold"), ("Thai", "ไทย", "Loma-Bold"),
         ("Indonesian", "Indonesia", "DejaVuSans-Bold"), ("SimplifiedChinese", "简体中文", "NotoSansCJK-Bold")]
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


def call(op, arg=None, component="SettingsPopup"):
    c = {"target": "", "component": component, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


def switch_row(name, key, y, op):
    path = "Panel/" + name + "/Switch"
    sw = obj("Switch", [rt((1, 0.5), (1, 0.5), (-110, 0), (150, 76)),
                        {"type": "Image", "sprite": "sprites/white_square", "color": "#00000000"},
                        button([call(op)]),
                        {"type": "ButtonActiveUI", "groupActive": path + "/On", "groupDeactive": path + "/Off"}],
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


def language_chip(i, name, native, font):
    col, row = i % 3, i // 3
    x, y = -250 + col * 250, -50 - row * 100
    path = "Panel/Languages/" + name
    return obj(name, [rt((0.5, 1), (0.5, 1), (x, y), (230, 84)),
                      {"type": "Image", "sprite": "sprites/white_square", "color": "#00000000"},
                      button([call("ChooseLanguage", i)]),
                      {"type": "ButtonActiveUI", "groupActive": path + "/On", "groupDeactive": path + "/Off"}],
               [obj("On", [rt((0, 0), (1, 1), (0, 0), (0, 0)),
                           {"type": "Image", "sprite": "sprites/settings/chip_on", "raycastTarget": False}],
                    [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-20, 0)),
                                   dict(text(native, 34, "#ffffff", font, outline=3, outline_color="#a8401a"),
                                        bestFit=True, minFontSize=20)])], active=False),
                obj("Off", [rt((0, 0), (1, 1), (0, 0), (0, 0)),
                            {"type": "Image", "sprite": "sprites/settings/chip_off", "raycastTarget": False}],
                    [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-20, 0)),
                                   dict(text(native, 34, "#6b4424", font), bestFit=True, minFontSize=20)])])])


def popup():
    langs = [language_chip(i, n, native, f) for i, (n, native, f) in enumerate(LANGS)]
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (880, 1140)),
                          {"type": "Image", "sprite": "sprites/popups/panel", "imageType": "Sliced"}], [
        obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)),
                       {"type": "Image", "sprite": "sprites/popups/header", "imageType": "Sliced"}],
            [obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)),
                           dict(text("settings_title", 68, "#ffffff", outline=6, outline_color="#a8401a"), bestFit=True,
                                minFontSize=30),
                           localized(material="outline")])]),
        switch_row("Sound", "settings_sound", -200, "ToggleSound"),
        switch_row("Vibration", "settings_vibration", -320, "ToggleVibration"),
        obj("LanguageTitle", [rt((0.5, 1), (0.5, 1), (0, -425), (760, 80)),
                              dict(text("settings_language", 52, "#6b4424", align="MiddleLeft"), bestFit=True,
                                   minFontSize=30), localized()]),
        obj("Languages", [rt((0.5, 1), (0.5, 1), (0, -480), (800, 420), pivot=(0.5, 1)),
                          {"type": "Image", "sprite": "sprites/popups/body_frame", "imageType": "Sliced",
                           "raycastTarget": False}], langs),
        obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)),
                            {"type": "Image", "sprite": "sprites/popups/close_button"}, button([call("Close")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 4), (0, 0)),
                           text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f")])]),
        obj("OkButton", [rt((0.5, 0), (0.5, 0), (0, 110), (420, 140)),
                         {"type": "Image", "sprite": "sprites/button", "imageType": "Sliced"}, button([call("Close")])],
            [obj("Label", [rt((0, 0), (1, 1), (0, 6), (-40, 0)),
                           dict(text("settings_close", 60, "#ffffff", outline=5, outline_color="#1d6a24"), bestFit=True,
                                minFontSize=28),
                           localized(material="outline")])]),
    ])
    return obj("SettingsPopup", [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasGroup"},
        {"type": "SettingsPopup", "id": "settings_popup", "animationAsset": "prefabs/popups/anim_scale",
         "animationTarget": "Panel", "placement": "settings_popup", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
         "soundOpen": "sounds/popup_open", "isSoundOn": "settings/variables/is_sound_on",
         "isVibrationOn": "settings/variables/is_vibration_on", "soundSwitch": "Panel/Sound/Switch",
         "vibrationSwitch": "Panel/Vibration/Switch", "currentLanguage": "localization/current_language",
         "onLanguageChange": "localization/on_language_change",
         "languageMarks": ["Panel/Languages/" + n for n, _, _ in LANGS]}],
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
