#!/usr/bin/env python3
"""Writes the player's home-side screens and data: the settings chain (the settings popup lives in
tools/content/popups.py; here the language chooser, the cloud save screen and its confirmation),
the login with its countries and simple flags, the avatars and frames with their sources, the
profile popups and the home avatar button's wiring. The home scene and its popup layer are patched
by tools/gen_home_content.py through wire_menu and wire_manager; the level scene and its popup layer
are patched here. Run from anywhere: python3 tools/content/home_profile.py [--out DIR]."""
import hashlib
import unicodedata
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
import parts  # noqa: E402
from parts import obj, rt, image, button, call  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402

SOURCE = os.path.join(HERE, "..", "..", "content")
TOOL = "content/home_profile.py"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]
NATIVE = [("English", "DejaVuSans-Bold"), ("Español", "DejaVuSans-Bold"), ("Português", "DejaVuSans-Bold"),
          ("Deutsch", "DejaVuSans-Bold"), ("Français", "DejaVuSans-Bold"), ("Русский", "DejaVuSans-Bold"),
          ("日本語", "NotoSansCJK-Bold"), ("한국어", "NotoSansCJK-Bold"), ("Tiếng Việt", "DejaVuSans-Bold"),
          ("ไทย", "Loma-Bold"), ("Indonesia", "DejaVuSans-Bold"), ("简体中文", "NotoSansCJK-Bold")]
BROWN = "#6b4424"
NOTICE_EVENT = "home/events/show_notice"
USER_NAME = "home/profile/user_name"
COUNTRY_CODE = "home/profile/country_code"
AVATARS = "home/profile/avatar_source"
FRAMES = "home/profile/frame_source"
SCENE_NAME = "variables/scene_current_name"


def write(key, value):
    path = os.path.join(CONTENT, key + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def text(s, size, color=BROWN, align="MiddleCenter", outline=None, font="DejaVuSans-Bold", best=True):
    t = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False, "font": font}
    if outline:
        t["outline"], t["outlineColor"] = outline
    if best:
        t["bestFit"], t["minFontSize"] = True, 20
    return t


def localized(material="default"):
    return {"type": "LocalizedText", "fontData": "fonts/font_data_bold", "currentLanguage": "localization/current_language",
            "material": material}


def full(inset=(0, 0)):
    return rt((0, 0), (1, 1), (0, 0), inset)


def top(y, size, x=0):
    """Centred `y` below the parent's top edge."""
    return rt((0.5, 1), (0.5, 1), (x, y), size)


def box(y, size, x=0):
    """A container whose top edge is `y` below the parent's."""
    return rt((0.5, 1), (0.5, 1), (x, y), size, pivot=(0.5, 1))


def label(key, size, color=BROWN, outline=None, inset=(-30, 0)):
    return obj("Label", [full(inset), text(key, size, color, outline=outline), localized("outline" if outline else "default")])


def wide_button(name, key, calls, y, color="#ffffff", outline="#1d6a24", size=(620, 120), sprite=None, x=0,
                active=None):
    sprite = sprite or ("sprites/button" if color == "#ffffff" else "sprites/button_plain")
    return obj(name, [top(y, size, x), image(sprite, color, sliced=True, raycast=True), button(calls)],
               [label(key, 50, "#ffffff", (5, outline))], active=active)


def close_button(component, op="Close"):
    return obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)), image("sprites/popups/close_button", raycast=True),
                               button([call("", component, op)])],
               [obj("Label", [full(), text("X", 60, "#ffffff", outline=(4, "#8f1f1f"), best=False)])])


def header(key):
    return obj("Header", [top(0, (700, 150)), image("sprites/popups/header", sliced=True)],
               [obj("Title", [full((-40, 0)), text(key, 64, "#ffffff", outline=(6, "#a8401a")), localized("outline")])])


def popup_root(name, comp, kids, size, placement):
    comp = dict({"type": name, "id": placement, "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel",
                 "placement": placement, "isPlaySoundWhenOpen": True, "playSoundEvent": "sounds/events/play_sound",
                 "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}, **comp)
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), size), image("sprites/popups/panel", sliced=True, raycast=True)],
                kids)
    return stamped(TOOL, obj(name, [full(), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp],
                             [obj("Dim", [full(), image("sprites/white_square", "#1a1033b8", raycast=True)]), panel]))


def notices(path):
    """A toast layer inside a popup: the notices of the cloud screen and the locked entries."""
    return obj("Notices", [rt((0.5, 0), (0.5, 0), (0, -120), (820, 120)),
                           {"type": "MessengerNotificationManager", "root": path, "template": path + "/Template",
                            "onShowMessage": NOTICE_EVENT}],
               [obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (820, 110)), {"type": "CanvasGroup"},
                                 {"type": "MessengerText", "moveUpDistance": 120}],
                    [obj("Back", [full(), image("sprites/popups/body_frame", "#3b2a1fe0", sliced=True)]),
                     obj("Label", [full((-40, 0)), text("", 44, "#ffffff", outline=(4, "#3b2a1f")), localized("outline")])],
                    active=False)])


# ---------------------------------------------------------------- data

def colour(code, salt):
    h = hashlib.sha1((code + salt).encode()).hexdigest()
    return "#" + h[:6]


COUNTRY_NAMES = {
    "AF": "Afghanistan", "AX": "Åland Islands", "AL": "Albania", "DZ": "Algeria", "AS": "American Samoa", "AD": "Andorra",
    "AO": "Angola", "AI": "Anguilla", "AG": "Antigua and Barbuda", "AR": "Argentina", "AM": "Armenia", "AW": "Aruba",
    "AU": "Australia", "AT": "Austria", "AZ": "Azerbaijan", "BS": "Bahamas", "BH": "Bahrain", "BD": "Bangladesh",
    "BB": "Barbados", "BY": "Belarus", "BE": "Belgium", "BZ": "Belize", "BJ": "Benin", "BM": "Bermuda", "BT": "Bhutan",
    "BO": "Bolivia", "BQ": "Caribbean Netherlands", "BA": "Bosnia and Herzegovina", "BW": "Botswana", "BR": "Brazil",
    "BN": "Brunei", "BG": "Bulgaria", "BF": "Burkina Faso", "BI": "Burundi", "KH": "Cambodia", "CM": "Cameroon",
    "CA": "Canada", "CV": "Cape Verde", "KY": "Cayman Islands", "CF": "Central African Republic", "TD": "Chad",
    "CL": "Chile", "CN": "China", "CO": "Colombia", "KM": "Comoros", "CG": "Congo", "CD": "DR Congo", "CK": "Cook Islands",
    "CR": "Costa Rica", "CI": "Côte d'Ivoire", "HR": "Croatia", "CU": "Cuba", "CW": "Curaçao", "CY": "Cyprus",
    "CZ": "Czechia", "DK": "Denmark", "DJ": "Djibouti", "DM": "Dominica", "DO": "Dominican Republic", "EC": "Ecuador",
    "EG": "Egypt", "SV": "El Salvador", "GQ": "Equatorial Guinea", "ER": "Eritrea", "EE": "Estonia", "ET": "Ethiopia",
    "FO": "Faroe Islands", "FJ": "Fiji", "FI": "Finland", "FR": "France", "GF": "French Guiana", "PF": "French Polynesia",
    "GA": "Gabon", "GM": "Gambia", "GE": "Georgia", "DE": "Germany", "GH": "Ghana", "GI": "Gibraltar", "GR": "Greece",
    "GL": "Greenland", "GD": "Grenada", "GP": "Guadeloupe", "GU": "Guam", "GT": "Guatemala", "GG": "Guernsey",
    "GN": "Guinea", "GW": "Guinea-Bissau", "GY": "Guyana", "HT": "Haiti", "HN": "Honduras", "HK": "Hong Kong",
    "HU": "Hungary", "IS": "Iceland", "IN": "India", "ID": "Indonesia", "IR": "Iran", "IQ": "Iraq", "IE": "Ireland",
    "IL": "Israel", "IT": "Italy", "JM": "Jamaica", "JP": "Japan", "JE": "Jersey", "JO": "Jordan", "KZ": "Kazakhstan",
    "KE": "Kenya", "KI": "Kiribati", "KR": "South Korea", "XK": "Kosovo", "KW": "Kuwait", "KG": "Kyrgyzstan", "LA": "Laos",
    "LV": "Latvia", "LB": "Lebanon", "LS": "Lesotho", "LR": "Liberia", "LY": "Libya", "LI": "Liechtenstein",
    "LT": "Lithuania", "LU": "Luxembourg", "MO": "Macao", "MK": "North Macedonia", "MG": "Madagascar", "MW": "Malawi",
    "MY": "Malaysia", "MV": "Maldives", "ML": "Mali", "MT": "Malta", "MH": "Marshall Islands", "MQ": "Martinique",
    "MR": "Mauritania", "MU": "Mauritius", "YT": "Mayotte", "MX": "Mexico", "FM": "Micronesia", "MD": "Moldova",
    "MC": "Monaco", "MN": "Mongolia", "ME": "Montenegro", "MS": "Montserrat", "MA": "Morocco", "MZ": "Mozambique",
    "MM": "Myanmar", "NA": "Namibia", "NR": "Nauru", "NP": "Nepal", "NL": "Netherlands", "NC": "New Caledonia",
    "NZ": "New Zealand", "NI": "Nicaragua", "NE": "Niger", "NG": "Nigeria", "NU": "Niue", "MP": "Northern Mariana Islands",
    "NO": "Norway", "OM": "Oman", "PK": "Pakistan", "PW": "Palau", "PS": "Palestine", "PA": "Panama",
    "PG": "Papua New Guinea", "PY": "Paraguay", "PE": "Peru", "PH": "Philippines", "PL": "Poland", "PT": "Portugal",
    "PR": "Puerto Rico", "QA": "Qatar", "RE": "Réunion", "RO": "Romania", "RU": "Russia", "RW": "Rwanda",
    "BL": "Saint Barthélemy", "KN": "Saint Kitts and Nevis", "LC": "Saint Lucia", "MF": "Saint Martin",
    "VC": "Saint Vincent and the Grenadines", "WS": "Samoa", "SM": "San Marino", "ST": "São Tomé and Príncipe",
    "SA": "Saudi Arabia", "SN": "Senegal", "RS": "Serbia", "SC": "Seychelles", "SL": "Sierra Leone", "SG": "Singapore",
    "SX": "Sint Maarten", "SK": "Slovakia", "SI": "Slovenia", "SB": "Solomon Islands", "SO": "Somalia",
    "ZA": "South Africa", "SS": "South Sudan", "ES": "Spain", "LK": "Sri Lanka", "SD": "Sudan", "SR": "Suriname",
    "SZ": "Eswatini", "SE": "Sweden", "CH": "Switzerland", "SY": "Syria", "TW": "Taiwan", "TJ": "Tajikistan",
    "TZ": "Tanzania", "TH": "Thailand", "TL": "Timor-Leste", "TG": "Togo", "TO": "Tonga", "TT": "Trinidad and Tobago",
    "TN": "Tunisia", "TR": "Türkiye", "TM": "Turkmenistan", "TC": "Turks and Caicos Islands", "TV": "Tuvalu",
    "UG": "Uganda", "UA": "Ukraine", "AE": "United Arab Emirates", "GB": "United Kingdom", "US": "United States",
    "UY": "Uruguay", "UZ": "Uzbekistan", "VU": "Vanuatu", "VE": "Venezuela", "VN": "Vietnam",
    "VG": "British Virgin Islands", "VI": "U.S. Virgin Islands", "EH": "Western Sahara", "YE": "Yemen", "ZM": "Zambia",
    "ZW": "Zimbabwe"}


def countries():
    """Our own simple flags: two colour bands from the code, the code written on them by the cell."""
    listed = []
    for code, name in sorted(COUNTRY_NAMES.items(), key=lambda kv: unicodedata.normalize("NFKD", kv[1])):
        write("sprites/flags/" + code.lower(), {"type": "Sprite", "shape": "roundrect", "width": 96, "height": 64,
                                                "radius": 8, "gradient": "vertical", "color": colour(code, "a"),
                                                "color2": colour(code, "b"), "outline": 3, "outlineColor": "#3b2a1f"})
        listed.append({"countryName": name, "countryCode": code, "flag": "sprites/flags/" + code.lower()})
    write("home/profile/countries", {"type": "CountryResources", "countryCodeDefault": "US", "countries": listed})
    write(USER_NAME, {"type": "StringVariable", "_persistWithGameData": True, "_dataKey": "user_name", "_value": "",
                      "_defaultValue": ""})
    write(COUNTRY_CODE, {"type": "StringVariable", "_persistWithGameData": True, "_dataKey": "user_country_code",
                         "_value": "US", "_defaultValue": "US"})
    write(NOTICE_EVENT, {"type": "StringGameEvent"})
    write("settings/variables/is_music_on", {"type": "BoolVariable", "_persistWithGameData": True, "_dataKey": "is_music_on",
                                             "_value": True, "_defaultValue": True})


# id, colour, shape, unlocked by default, effect, offered from, tied to skin
AVATAR_LIST = [
    ("avatar_sunny", "#ffb347", "Circle", True, False, "", ""),
    ("avatar_berry", "#e0457b", "Circle", True, False, "", ""),
    ("avatar_mint", "#3ccf91", "Circle", True, False, "", ""),
    ("avatar_royal", "#7b5cff", "Star", False, True, "", ""),
    ("avatar_king_frost", "#9fe3ff", "Diamond", False, False, "", "skin_king_frost"),
    ("avatar_snow", "#8fd3ff", "Heart", False, True, "2026-12-20 00:00:00", ""),
]
FRAME_LIST = [
    ("frame_wood", "#a0683a", True, False, ""),
    ("frame_silver", "#c9d3e0", True, False, ""),
    ("frame_gold", "#ffcf3f", False, True, ""),
    ("frame_ruby", "#d8344f", False, False, ""),
    ("frame_winter", "#6fc3ff", False, True, "2026-12-20 00:00:00"),
]


def profile_data():
    skins = set(os.path.splitext(f)[0] for f in os.listdir(os.path.join(SOURCE, "shop", "skins")))
    for aid, col, shape, default, effect, since, skin in AVATAR_LIST:
        write("sprites/profile/" + aid, {"type": "Sprite", "shape": shape.lower(), "width": 160, "height": 160, "gradient": "radial",
                                         "color": "#ffffff", "color2": col, "outline": 6, "outlineColor": "#3b2a1f",
                                         "highlight": 0.3})
        d = {"type": "AvatarData", "id": aid, "icon": "sprites/profile/" + aid, "iconInShop": "sprites/profile/" + aid,
             "description": aid + "_name", "descriptionLock": "profile_avatar_locked", "isHaveEffect": effect,
             "effectTemplate": "prefabs/profile/sparkle" if effect else "", "isUnlockDefault": default,
             "isActiveByTime": bool(since), "timeActive": since}
        if skin:
            if skin not in skins:
                sys.exit("home_profile.py: the avatar " + aid + " follows the skin " + skin + ", which shop/skins lacks")
            d.update({"isUnlockBySkin": True, "skinData": "shop/skins/" + skin, "descriptionLock": "profile_avatar_skin_locked"})
        write("home/profile/avatars/" + aid, d)
    for fid, col, default, effect, since in FRAME_LIST:
        write("sprites/profile/" + fid, {"type": "Sprite", "shape": "circle", "width": 200, "height": 200,
                                         "color": "#00000000", "outline": 16, "outlineColor": col})
        write("home/profile/frames/" + fid, {"type": "FrameData", "id": fid, "icon": "sprites/profile/" + fid,
                                             "iconInShop": "sprites/profile/" + fid, "description": fid + "_name",
                                             "descriptionLock": "profile_frame_locked", "isHaveEffect": effect,
                                             "effectTemplate": "prefabs/profile/sparkle" if effect else "",
                                             "isUnlockDefault": default, "isActiveByTime": bool(since), "timeActive": since})
    write(AVATARS, {"type": "ProfileSource", "id": "avatar", "defaultData": "home/profile/avatars/avatar_sunny",
                    "listData": ["home/profile/avatars/" + a[0] for a in AVATAR_LIST]})
    write(FRAMES, {"type": "ProfileSource", "id": "frame", "defaultData": "home/profile/frames/frame_wood",
                   "listData": ["home/profile/frames/" + f[0] for f in FRAME_LIST]})
    write("sprites/profile/lock", {"type": "Sprite", "shape": "roundrect", "width": 56, "height": 46, "radius": 8,
                                   "color": "#ffcf3f", "outline": 4, "outlineColor": "#3b2a1f"})
    write("sprites/profile/lock_shackle", {"type": "Sprite", "shape": "circle", "width": 34, "height": 34,
                                           "color": "#00000000", "outline": 6, "outlineColor": "#3b2a1f"})
    write("sprites/profile/pencil", {"type": "Sprite", "shape": "capsule", "width": 22, "height": 64,
                                     "gradient": "vertical", "color": "#ffe08a", "color2": "#d8521c", "outline": 3,
                                     "outlineColor": "#3b2a1f"})
    write("sprites/profile/sparkle", {"type": "Sprite", "shape": "star", "width": 64, "height": 64, "points": 4,
                                      "innerRadius": 0.35, "color": "#fff6b0", "outline": 2, "outlineColor": "#ffb000"})
    write("prefabs/profile/sparkle", stamped(TOOL, obj("Sparkle", [rt((1, 1), (1, 1), (-14, -14), (56, 56)),
                                                                   image("sprites/profile/sparkle")])))
    for sid, key, var in (("stat_level", "profile_stat_level", "variables/level_current"),
                          ("stat_rooms", "profile_stat_rooms", "home/variables/room_complete_stat")):
        write("home/profile/stats/" + sid, {"type": "UserStatData", "id": sid, "statName": key, "statValue": var})


# ---------------------------------------------------------------- popups

def language_popup():
    entries = []
    for i, (lang, (native, font)) in enumerate(zip(LANGS, NATIVE)):
        path = "Panel/List/Content/" + lang
        entries.append(obj(lang, [rt((0.5, 1), (0.5, 1), (0, -20 - i * 120), (720, 104), pivot=(0.5, 1)),
                                  image("sprites/settings/chip_off", sliced=True, raycast=True),
                                  button([call(path, "LanguageEleUI", "OnBtnClick")]),
                                  {"type": "LanguageEleUI", "languageType": i, "rectTransform": path,
                                   "tickObj": path + "/Tick", "txt": path + "/Label", "defaultColor": BROWN,
                                   "selectedColor": "#d8521c"}],
                           [obj("Label", [rt((0, 0), (1, 1), (-40, 0), (-140, 0)), text(native, 44, BROWN, "MiddleLeft", font=font)]),
                            obj("Tick", [rt((1, 0.5), (1, 0.5), (-60, 0), (70, 70)), image("sprites/home/check")], active=False)]))
    content_h = 40 + 12 * 120
    kids = [header("language_title"),
            obj("List", [top(-560, (780, 740)), image("sprites/popups/body_frame", sliced=True, raycast=True), {"type": "Mask"},
                         {"type": "ScrollRect", "content": "Panel/List/Content", "horizontal": False, "vertical": True,
                          "movementType": "Clamped"}],
                [obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, content_h), pivot=(0.5, 1))], entries)]),
            wide_button("SaveButton", "language_save", [call("", "LanguagePopup", "Save")], -1065, size=(460, 130)),
            close_button("LanguagePopup", "GotoSetting")]
    return popup_root("LanguagePopup", {"currentLanguage": "localization/current_language", "sceneCurrentName": SCENE_NAME,
                                        "languageEleUIArray": ["Panel/List/Content/" + lang for lang in LANGS],
                                        "viewport": "Panel/List", "content": "Panel/List/Content",
                                        "onLanguageChange": "localization/on_language_change"},
                      kids, (880, 1180), "language_popup")


def progress_popup():
    signed_out = obj("SignedOut", [box(-170, (760, 520))], [
        obj("Info", [top(-100, (720, 180)), text("progress_signed_out", 42), localized()]),
        wide_button("SignInButton", "progress_sign_in", [call("", "SaveYourProgressPopup", "Signin")], -300,
                    color="#5b8cff", outline="#173a8a"),
        wide_button("SignInAppleButton", "progress_sign_in_apple", [call("", "SaveYourProgressPopup", "Signin")], -440,
                    color="#222222", outline="#000000", active=False)])
    signed_in = obj("SignedIn", [box(-170, (760, 700))], [
        obj("Info", [top(-50, (720, 90)), text("progress_signed_in", 42), localized()]),
        obj("PlayerId", [top(-160, (720, 100)), image("sprites/popups/body_frame", sliced=True)],
            [obj("Text", [rt((0, 0), (1, 1), (-60, 0), (-160, 0)), text("", 34, BROWN, "MiddleLeft")]),
             obj("CopyButton", [rt((1, 0.5), (1, 0.5), (-70, 0), (120, 80)), image("sprites/button_plain", "#ffa64d", sliced=True, raycast=True),
                                button([call("", "SaveYourProgressPopup", "Coppy")])],
                 [label("progress_copy", 30, "#ffffff", (3, "#8a3a10"), inset=(-10, 0))])]),
        wide_button("SaveButton", "progress_save", [call("", "SaveYourProgressPopup", "Save")], -320),
        wide_button("LoadButton", "progress_load", [call("", "SaveYourProgressPopup", "Load")], -470,
                    color="#ffa64d", outline="#8a3a10")], active=False)
    kids = [header("progress_title"),
            obj("State", [top(0, (10, 10)), {"type": "ButtonActiveUI", "groupActive": "Panel/SignedIn",
                                               "groupDeactive": "Panel/SignedOut"}]),
            signed_out, signed_in, close_button("SaveYourProgressPopup", "GotoSetting"),
            notices("Panel/Notices")]
    return popup_root("SaveYourProgressPopup", {
        "signinedActiveUI": "Panel/State", "signInByGPGSButton": "Panel/SignedOut/SignInButton",
        "signInByAppleButton": "Panel/SignedOut/SignInAppleButton", "playerIdText": "Panel/SignedIn/PlayerId/Text",
        "sceneCurrentName": SCENE_NAME, "showNotiEvent": NOTICE_EVENT, "saveGameProgressEvent": "iap/save_progress",
        "loadGameProgressEvent": "iap/load_progress", "findKeyProgressEvent": "iap/find_key",
        "keyDataName": "iap/cloud_key", "loadSceneEvent": "events/load_scene"}, kids, (880, 1000), "save_progress_popup")


def confirm_popup():
    kids = [header("progress_confirm_header"),
            obj("Title", [top(-200, (740, 160)), text("", 46), localized()]),
            obj("LastSave", [top(-380, (740, 90)), text("", 38, "#8a5a30")]),
            wide_button("YesButton", "progress_confirm_yes", [call("", "LoadProgressConfirmPopup", "Yes")], -520,
                        size=(420, 130)),
            close_button("LoadProgressConfirmPopup")]
    return popup_root("LoadProgressConfirmPopup", {"txtLastSave": "Panel/LastSave", "txtTitle": "Panel/Title"}, kids,
                      (840, 720), "load_progress_confirm_popup")


def input_field(name, path, y, size, placeholder):
    return obj(name, [top(y, size), image("sprites/popups/body_frame", sliced=True, raycast=True),
                      {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
                       "caret": path + "/Text/Caret", "characterLimit": 14}],
               [obj("Placeholder", [full((-40, 0)), text(placeholder, 40, "#b8a898"), localized()]),
                obj("Text", [full((-40, 0)), text("", 44, BROWN, best=False)],
                    [obj("Caret", [rt((0, 0.5), (0, 0.5), (0, 0), (4, 50)), image("sprites/white_square", BROWN)],
                         active=False)])])


def login_popup(name, placement):
    base = "Panel/Form"
    picker = base + "/Country"
    cell = obj("Cell", [rt((0, 1), (1, 1), (0, 0), (0, 90), pivot=(0.5, 1)), image("sprites/white_square", "#fff5e6", raycast=True),
                        button([call(picker + "/Drop/List/Content/Cell", "CountryItemUI", "Click")]),
                        {"type": "CountryItemUI", "txtCountry": picker + "/Drop/List/Content/Cell/Name",
                         "imgFlag": picker + "/Drop/List/Content/Cell/Flag",
                         "txtCode": picker + "/Drop/List/Content/Cell/Flag/Code"}],
               [obj("Flag", [rt((0, 0.5), (0, 0.5), (60, 0), (84, 56)), image("sprites/flags/us")],
                    [obj("Code", [full(), text("US", 26, "#ffffff", outline=(3, "#3b2a1f"), best=False)])]),
                obj("Name", [rt((0, 0), (1, 1), (70, 0), (-160, 0)), text("", 34, BROWN, "MiddleLeft")])])
    drop = obj("Drop", [rt((0.5, 0), (0.5, 0), (0, -8), (640, 560), pivot=(0.5, 1)),
                        image("sprites/popups/body_frame", sliced=True, raycast=True)],
               [obj("List", [full((-20, -20)), image("sprites/white_square", "#fff5e6", raycast=True), {"type": "Mask"},
                             {"type": "ScrollRect", "content": picker + "/Drop/List/Content", "horizontal": False,
                              "vertical": True, "movementType": "Clamped", "inertia": False},
                             {"type": "RecycledList", "cellTemplate": picker + "/Drop/List/Content/Cell", "cellSize": 90,
                              "spacing": 4}],
                    [obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))], [cell])])])
    country = obj("Country", [top(-310, (640, 110)), image("sprites/button_plain", "#ffe7c2", sliced=True, raycast=True),
                              button([call(picker, "CountrySelectUI", "Select")]),
                              {"type": "CountrySelectUI", "countryResources": "home/profile/countries",
                               "scrollView": picker + "/Drop/List", "txtCountry": picker + "/Name",
                               "imgFlag": picker + "/Flag", "txtCode": picker + "/Flag/Code", "view": picker + "/Drop"}],
                  [obj("Flag", [rt((0, 0.5), (0, 0.5), (70, 0), (96, 64)), image("sprites/flags/us")],
                       [obj("Code", [full(), text("US", 28, "#ffffff", outline=(3, "#3b2a1f"), best=False)])]),
                   obj("Name", [rt((0, 0), (1, 1), (50, 0), (-240, 0)), text("", 38, BROWN, "MiddleLeft")]),
                   obj("Arrow", [rt((1, 0.5), (1, 0.5), (-50, 0), (60, 60)), text("▼", 40, BROWN, best=False)]),
                   drop])
    form = obj("Form", [box(-160, (760, 820)),
                        {"type": "LoginUI", "ifName": base + "/Name", "error": base + "/Error", "characterLimit": 14,
                         "countrySelect": picker, "countryCode": COUNTRY_CODE, "userName": USER_NAME}], [
        obj("NameTitle", [top(-30, (640, 60)), text("login_name", 40, BROWN, "MiddleLeft"), localized()]),
        input_field("Name", base + "/Name", -120, (640, 110), "login_name_hint"),
        obj("Error", [top(-205, (700, 50)), text("login_error", 32, "#d8344f"), localized()], active=False),
        country,
        wide_button("ConfirmButton", "login_confirm", [call(base, "LoginUI", "Login")], -660, size=(460, 130))])
    # the country's drop-down is drawn over the confirm button: it comes after it
    form["children"] = [c for c in form["children"] if c["name"] != "Country"] + [country]
    kids = [header("login_title"), form, close_button(name)]
    return popup_root(name, {"loginUI": base}, kids, (880, 1000), placement)


def profile_pair(prefix, size):
    return [obj("Avatar", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (size * 0.78, size * 0.78)), image("sprites/profile/avatar_sunny"),
                           {"type": "AvatarUI", "iconUI": prefix + "/Avatar", "source": AVATARS}]),
            obj("Frame", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (size, size)), image("sprites/profile/frame_wood"),
                          {"type": "FrameUI", "iconUI": prefix + "/Frame", "source": FRAMES}])]


def profile_popup():
    pic = "Panel/Picture"
    stats = []
    for i, (sid, key) in enumerate((("stat_level", "profile_stat_level"), ("stat_rooms", "profile_stat_rooms"))):
        p = "Panel/Stats/" + sid
        stats.append(obj(sid, [top(-55 - i * 120, (700, 110)), image("sprites/popups/body_frame", sliced=True),
                               {"type": "UserStatUI", "statData": "home/profile/stats/" + sid, "txtValue": p + "/Value",
                                "txtDesc": p + "/Desc"}],
                         [obj("Desc", [rt((0, 0), (0.7, 1), (30, 0), (-30, 0)), text(key, 38, BROWN, "MiddleLeft"), localized()]),
                          obj("Value", [rt((0.7, 0), (1, 1), (-30, 0), (-30, 0)), text("0", 44, "#d8521c", "MiddleRight")])]))
    kids = [header("profile_title"),
            obj("Picture", [top(-310, (260, 260)), {"type": "UserProfileViewUI", "avatarUI": pic + "/Avatar",
                                                    "frameUI": pic + "/Frame"}], profile_pair(pic, 260)),
            obj("Name", [top(-500, (700, 90)), text("", 56, BROWN)]),
            obj("Stats", [box(-570, (700, 240))], stats),
            wide_button("EditButton", "profile_edit", [call("", "ProfilePopup", "Edit")], -930, size=(460, 130)),
            close_button("ProfilePopup")]
    return popup_root("ProfilePopup", {"userNameVariable": USER_NAME, "txtUserName": "Panel/Name"}, kids, (880, 1060),
                      "profile_popup")


def grid(name, kind, source, y, preview):
    p = "Panel/" + name
    cell_comp = "AvatarElementUI" if kind == "avatar" else "FrameElementUI"
    cell = obj("Cell", [rt((0, 1), (0, 1), (0, 0), (130, 130)), image("sprites/white_square", "#00000000", raycast=True),
                        button([call(p + "/Content/Cell", cell_comp, "OnClick"), call(p + "/Content/Cell", cell_comp, "SendMessage")]),
                        {"type": cell_comp, "iconUI": p + "/Content/Cell/Icon", "iconLockUI": p + "/Content/Cell/Lock/Icon",
                         "lockUI": p + "/Content/Cell/Lock", "selectUI": p + "/Content/Cell/Select",
                         "onMessageEvent": NOTICE_EVENT}],
               [obj("Select", [full((16, 16)), image("sprites/settings/chip_on", sliced=True)], active=False),
                obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)), image("sprites/profile/avatar_sunny")]),
                obj("Lock", [full()], [obj("Icon", [full(), image("sprites/profile/avatar_sunny", "#1a1033a0")]),
                                       obj("Mark", [rt((0.5, 0.5), (0.5, 0.5), (0, -6), (56, 46)), image("sprites/profile/lock")],
                                           [obj("Shackle", [rt((0.5, 1), (0.5, 1), (0, 14), (34, 34)),
                                                            image("sprites/profile/lock_shackle")])])])])
    return obj(name, [box(y, (760, 330)), image("sprites/popups/body_frame", sliced=True),
                      {"type": "ProfileBroadUI", "id": name.lower(), "profileSource": source,
                       "profileElementUITemplate": p + "/Content/Cell", "content": p + "/Content",
                       "profileUI": preview}],
               [obj("Title", [top(-35, (700, 50)), text("profile_" + kind + "s", 34, BROWN, "MiddleLeft"), localized()]),
                obj("Content", [box(-62, (720, 260)),
                                {"type": "GridLayoutGroup", "cellSize": [130, 130], "spacing": [10, 10],
                                 "childAlignment": "UpperLeft"}], [cell])])


def edit_popup():
    pic = "Panel/Preview"
    name_path = "Panel/Name"
    field = input_field("Name", name_path, -150, (560, 110), "login_name_hint")
    field["components"][0]["anchoredPosition"] = [20, -150]
    field["components"][2]["characterLimit"] = 14
    field["children"].append(obj("Submit", [rt((1, 0.5), (1, 0.5), (50, 0), (90, 90)),
                                            image("sprites/button", sliced=True, raycast=True),
                                            button([call("", "EditProfilePopup", "Submit")])],
                                 [obj("Label", [full(), text("OK", 36, "#ffffff", outline=(3, "#1d6a24"), best=False)])]))
    pencil = obj("Pencil", [top(-150, (90, 90), x=-330), image("sprites/button_plain", "#ffa64d", sliced=True, raycast=True),
                            button([call("", "EditProfilePopup", "Edit")])],
                 [obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (22, 64)), image("sprites/profile/pencil")])])
    save_path = "Panel/SaveButton"
    save = obj("SaveButton", [top(-1290, (460, 130)), {"type": "ButtonActiveUI", "groupActive": save_path + "/On",
                                                         "groupDeactive": save_path + "/Off"}],
               [obj("On", [full(), image("sprites/button", sliced=True, raycast=True),
                           button([call("", "EditProfilePopup", "Save")])],
                    [label("profile_save", 50, "#ffffff", (5, "#1d6a24"))]),
                obj("Off", [full(), image("sprites/button_plain", "#b8b0a8", sliced=True)],
                    [label("profile_save", 50, "#ffffff", (5, "#6a6460"))])])
    kids = [header("profile_edit_title"), pencil, field,
            obj("Preview", [top(-330, (220, 220)), {"type": "UserProfileViewUI", "avatarUI": pic + "/Avatar",
                                                    "frameUI": pic + "/Frame"}], profile_pair(pic, 220)),
            grid("Avatars", "avatar", AVATARS, -470, pic + "/Avatar"),
            grid("Frames", "frame", FRAMES, -820, pic + "/Frame"),
            save, close_button("EditProfilePopup"), notices("Panel/Notices")]
    return popup_root("EditProfilePopup", {"userNameVariable": USER_NAME, "ifUserName": name_path, "characterLimit": 14,
                                           "buttonSaveActive": save_path,
                                           "profileBroadUIs": ["Panel/Avatars", "Panel/Frames"]},
                      kids, (880, 1420), "edit_profile_popup")


PREFABS = {"language_popup": language_popup, "save_your_progress_popup": progress_popup,
           "load_progress_confirm_popup": confirm_popup, "update_profile_popup": lambda: login_popup("UpdateProfilePopup", "update_profile_popup"),
           "login_popup": lambda: login_popup("LoginPopup", "login_popup"),
           "profile_popup": profile_popup, "edit_profile_popup": edit_popup}
MENU_POPUPS = ["prefabs/popups/home/" + k for k in PREFABS]
LEVEL_POPUPS = ["prefabs/popups/settings_popup", "prefabs/popups/home/language_popup",
                "prefabs/popups/home/save_your_progress_popup", "prefabs/popups/home/load_progress_confirm_popup"]


# ---------------------------------------------------------------- wiring

def wire_manager(manager):
    """The home popup layer lists the screens of this module (idempotent)."""
    templates = manager["components"][1]["popupTemplates"]
    for key in MENU_POPUPS:
        if key not in templates:
            templates.append(key)


def avatar_button():
    p = "Canvas/UserProfileButton"
    return obj("UserProfileButton", [rt((0, 1), (0, 1), (110, -400), (150, 150)), image("sprites/home/round_button", raycast=True),
                                      button([call(p, "UserProfileClickUI", "OnClick")]),
                                      {"type": "UserProfileClickUI", "popupManagerType": "Menu", "userNameVariable": USER_NAME,
                                       "avatarUI": p + "/Avatar", "frameUI": p + "/Frame"}, {"type": "TapView"}],
               profile_pair(p, 130))


def wire_menu(scene):
    """Places the avatar button on the home screen under the coin counter (idempotent); the settings
    button opens SettingPopup."""
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "UserProfileButton"]
    at = next(i for i, c in enumerate(canvas["children"]) if c.get("name") == "SettingsButton")
    canvas["children"].insert(at, avatar_button())
    settings = canvas["children"][at + 1]
    for c in settings["components"]:
        if c["type"] in ("SettingsButton", "SettingButton"):
            c["type"] = "SettingButton"
        for k in c.get("onClick", []):
            if k.get("component") in ("SettingsButton", "SettingButton"):
                k["component"] = "SettingButton"
    # the button steps aside while the player decorates, as the other home buttons do
    events = next((o for o in scene["objects"] if o.get("name") == "HomeEvents"), None)
    for group in (events or {}).get("children", []):
        if group.get("name") not in ("MoveAway", "MoveBack"):
            continue
        for comp in group.get("components", []):
            calls = [c for c in comp.get("_response", []) if c.get("target") != "Canvas/UserProfileButton"]
            calls.append(call("Canvas/UserProfileButton", "TapView", "SetActive", group["name"] == "MoveBack"))
            comp["_response"] = calls
    return scene


def wire_level():
    """The level scene: a settings button beside the level's title, and the settings chain on its
    popup layer (both read from content/ and written again, idempotently)."""
    with open(os.path.join(SOURCE, "scenes/gameplay.json"), encoding="utf-8") as f:
        scene = json.load(f)
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    settings = obj("SettingButton", [rt((1, 1), (1, 1), (-62, -392), (110, 110)),
                                     image("sprites/settings/gear_button", raycast=True),
                                     button([call("Canvas/SettingButton", "SettingButton", "OnClick")]),
                                     {"type": "SettingButton", "popupType": "GamePlay"}],
                   [obj("Icon", [full(), text("⚙", 88, "#ffffff", outline=(4, "#a8501a"), best=False)])])
    # in its place when it is there already (other generators add objects after it)
    at = next((i for i, c in enumerate(canvas["children"]) if c.get("name") == "SettingButton"), None)
    if at is None:
        canvas["children"].append(settings)
    else:
        canvas["children"][at] = settings
    write("scenes/gameplay", scene)
    with open(os.path.join(SOURCE, "prefabs/popups/manager_gameplay.json"), encoding="utf-8") as f:
        manager = json.load(f)
    templates = manager["components"][1]["popupTemplates"]
    for key in LEVEL_POPUPS:
        if key not in templates:
            templates.append(key)
    write("prefabs/popups/manager_gameplay", manager)


# ---------------------------------------------------------------- texts

T = {
    "settings_music": ["Music", "Música", "Música", "Musik", "Musique", "Музыка", "音楽", "음악", "Nhạc", "เพลง", "Musik", "音乐"],
    "settings_language_button": ["Language", "Idioma", "Idioma", "Sprache", "Langue", "Язык", "言語", "언어", "Ngôn ngữ", "ภาษา",
                                 "Bahasa", "语言"],
    "settings_progress_button": ["Save progress", "Guardar progreso", "Salvar progresso", "Fortschritt sichern",
                                 "Sauvegarder", "Сохранить прогресс", "進行状況を保存", "진행 저장", "Lưu tiến trình",
                                 "บันทึกความคืบหน้า", "Simpan progres", "保存进度"],
    "settings_gift_code_button": ["Gift code", "Código de regalo", "Código de presente", "Geschenkcode", "Code cadeau",
                                  "Подарочный код", "ギフトコード", "선물 코드", "Mã quà tặng", "โค้ดของขวัญ", "Kode hadiah", "礼品码"],
    "settings_home": ["Home", "Inicio", "Início", "Start", "Accueil", "Домой", "ホーム", "홈", "Trang chủ", "หน้าหลัก", "Beranda", "主页"],
    "settings_restore": ["Restore", "Restaurar", "Restaurar", "Wiederherstellen", "Restaurer", "Восстановить", "復元", "복원",
                         "Khôi phục", "กู้คืน", "Pulihkan", "恢复"],
    "language_title": ["Language", "Idioma", "Idioma", "Sprache", "Langue", "Язык", "言語", "언어", "Ngôn ngữ", "ภาษา", "Bahasa", "语言"],
    "language_save": ["Save", "Guardar", "Salvar", "Speichern", "Enregistrer", "Сохранить", "保存", "저장", "Lưu", "บันทึก",
                      "Simpan", "保存"],
    "progress_title": ["Your progress", "Tu progreso", "Seu progresso", "Dein Fortschritt", "Ta progression", "Твой прогресс",
                       "進行状況", "내 진행", "Tiến trình", "ความคืบหน้า", "Progresmu", "你的进度"],
    "progress_signed_out": ["Sign in to keep your progress safe in the cloud.",
                            "Inicia sesión para guardar tu progreso en la nube.",
                            "Entre para guardar seu progresso na nuvem.",
                            "Melde dich an, um deinen Fortschritt in der Cloud zu sichern.",
                            "Connecte-toi pour garder ta progression dans le cloud.",
                            "Войди, чтобы сохранить прогресс в облаке.", "サインインしてクラウドに保存しよう。",
                            "로그인하여 진행 상황을 클라우드에 보관하세요.", "Đăng nhập để lưu tiến trình lên đám mây.",
                            "ลงชื่อเข้าใช้เพื่อเก็บความคืบหน้าไว้บนคลาวด์", "Masuk untuk menyimpan progres di cloud.",
                            "登录以将进度保存在云端。"],
    "progress_signed_in": ["Signed in. Your player id:", "Sesión iniciada. Tu id:", "Conectado. Seu id:",
                           "Angemeldet. Deine Spieler-ID:", "Connecté. Ton identifiant :", "Вход выполнен. Твой id:",
                           "サインイン済み。プレイヤーID：", "로그인됨. 플레이어 ID:", "Đã đăng nhập. ID của bạn:",
                           "ลงชื่อเข้าใช้แล้ว ไอดีของคุณ:", "Sudah masuk. ID pemain:", "已登录。你的玩家ID："],
    "progress_sign_in": ["Sign in", "Iniciar sesión", "Entrar", "Anmelden", "Se connecter", "Войти", "サインイン", "로그인",
                         "Đăng nhập", "ลงชื่อเข้าใช้", "Masuk", "登录"],
    "progress_sign_in_apple": ["Sign in with Apple"] * 12,
    "progress_copy": ["Copy", "Copiar", "Copiar", "Kopieren", "Copier", "Копировать", "コピー", "복사", "Sao chép", "คัดลอก",
                      "Salin", "复制"],
    "progress_save": ["Save to cloud", "Guardar en la nube", "Salvar na nuvem", "In Cloud sichern", "Sauver dans le cloud",
                      "Сохранить в облако", "クラウドに保存", "클라우드에 저장", "Lưu lên mây", "บันทึกขึ้นคลาวด์",
                      "Simpan ke cloud", "保存到云端"],
    "progress_load": ["Load from cloud", "Cargar de la nube", "Carregar da nuvem", "Aus Cloud laden", "Charger du cloud",
                      "Загрузить из облака", "クラウドから読込", "클라우드에서 불러오기", "Tải từ mây", "โหลดจากคลาวด์",
                      "Muat dari cloud", "从云端读取"],
    "progress_confirm_header": ["Cloud save", "Nube", "Nuvem", "Cloud", "Cloud", "Облако", "クラウド", "클라우드", "Đám mây",
                                "คลาวด์", "Cloud", "云存档"],
    "progress_confirm_yes": ["Yes", "Sí", "Sim", "Ja", "Oui", "Да", "はい", "예", "Có", "ใช่", "Ya", "是"],
    "Save Data Success": ["Progress saved!", "¡Progreso guardado!", "Progresso salvo!", "Fortschritt gesichert!",
                          "Progression sauvegardée !", "Прогресс сохранён!", "保存しました！", "저장 완료!", "Đã lưu!",
                          "บันทึกแล้ว!", "Progres tersimpan!", "已保存！"],
    "Save Data Fail": ["Saving failed", "Error al guardar", "Falha ao salvar", "Sichern fehlgeschlagen", "Échec de la sauvegarde",
                       "Не удалось сохранить", "保存に失敗しました", "저장 실패", "Lưu thất bại", "บันทึกล้มเหลว",
                       "Gagal menyimpan", "保存失败"],
    "Load Data Success": ["Progress loaded!", "¡Progreso cargado!", "Progresso carregado!", "Fortschritt geladen!",
                          "Progression chargée !", "Прогресс загружен!", "読み込みました！", "불러오기 완료!", "Đã tải!",
                          "โหลดแล้ว!", "Progres dimuat!", "已读取！"],
    "Load Data Fail": ["Loading failed", "Error al cargar", "Falha ao carregar", "Laden fehlgeschlagen", "Échec du chargement",
                       "Не удалось загрузить", "読み込みに失敗しました", "불러오기 실패", "Tải thất bại", "โหลดล้มเหลว",
                       "Gagal memuat", "读取失败"],
    "Signin failed": ["Sign-in failed", "Error al iniciar sesión", "Falha ao entrar", "Anmeldung fehlgeschlagen",
                      "Échec de la connexion", "Не удалось войти", "サインインに失敗しました", "로그인 실패", "Đăng nhập thất bại",
                      "ลงชื่อเข้าใช้ล้มเหลว", "Gagal masuk", "登录失败"],
    "You haven't saved any data before.": ["No cloud copy yet: save one first.", "Aún no has guardado datos.",
                                           "Você ainda não salvou dados.", "Du hast noch nichts gesichert.",
                                           "Tu n'as encore rien sauvegardé.", "Ты ещё ничего не сохранял.",
                                           "まだ保存したデータがありません。", "저장한 데이터가 없습니다.", "Bạn chưa lưu dữ liệu nào.",
                                           "คุณยังไม่เคยบันทึกข้อมูล", "Kamu belum pernah menyimpan data.", "你还没有保存过数据。"],
    "Copied to clipboard!": ["Player id copied!", "¡Copiado!", "Copiado!", "Kopiert!", "Copié !", "Скопировано!",
                             "コピーしました！", "복사됨!", "Đã sao chép!", "คัดลอกแล้ว!", "Disalin!", "已复制！"],
    "Do you want to Save this data?": ["Save over your cloud copy?", "¿Quieres guardar estos datos?",
                                       "Deseja salvar estes dados?", "Möchtest du diese Daten sichern?",
                                       "Veux-tu sauvegarder ces données ?", "Сохранить эти данные?",
                                       "このデータを保存しますか？", "이 데이터를 저장할까요?", "Lưu dữ liệu này?",
                                       "บันทึกข้อมูลนี้หรือไม่?", "Simpan data ini?", "要保存这些数据吗？"],
    "Do you want to Load this data?": ["Load your cloud copy?", "¿Quieres cargar estos datos?",
                                       "Deseja carregar estes dados?", "Möchtest du diese Daten laden?",
                                       "Veux-tu charger ces données ?", "Загрузить эти данные?",
                                       "このデータを読み込みますか？", "이 데이터를 불러올까요?", "Tải dữ liệu này?",
                                       "โหลดข้อมูลนี้หรือไม่?", "Muat data ini?", "要读取这些数据吗？"],
    "login_title": ["Your name", "Tu nombre", "Seu nome", "Dein Name", "Ton nom", "Твоё имя", "名前", "이름", "Tên của bạn",
                    "ชื่อของคุณ", "Namamu", "你的名字"],
    "login_name": ["Name", "Nombre", "Nome", "Name", "Nom", "Имя", "名前", "이름", "Tên", "ชื่อ", "Nama", "名字"],
    "login_name_hint": ["Letters and digits", "Letras y números", "Letras e números", "Buchstaben und Ziffern",
                        "Lettres et chiffres", "Буквы и цифры", "文字と数字", "문자와 숫자", "Chữ và số", "ตัวอักษรและตัวเลข",
                        "Huruf dan angka", "字母和数字"],
    "login_error": ["Enter a name of 1 to 14 letters or digits", "Escribe un nombre de 1 a 14 letras o números",
                    "Digite um nome de 1 a 14 letras ou números", "Gib einen Namen aus 1 bis 14 Buchstaben oder Ziffern ein",
                    "Entre un nom de 1 à 14 lettres ou chiffres", "Введи имя из 1–14 букв или цифр",
                    "1〜14文字の英数字で入力してください", "1~14자의 문자나 숫자로 입력하세요", "Nhập tên 1–14 chữ hoặc số",
                    "ใส่ชื่อ 1–14 ตัวอักษรหรือตัวเลข", "Masukkan nama 1–14 huruf atau angka", "请输入1到14个字母或数字"],
    "login_confirm": ["Confirm", "Confirmar", "Confirmar", "Bestätigen", "Valider", "Готово", "決定", "확인", "Xác nhận", "ยืนยัน",
                      "Konfirmasi", "确认"],
    "profile_title": ["Profile", "Perfil", "Perfil", "Profil", "Profil", "Профиль", "プロフィール", "프로필", "Hồ sơ", "โปรไฟล์",
                      "Profil", "个人资料"],
    "profile_edit": ["Edit", "Editar", "Editar", "Bearbeiten", "Modifier", "Изменить", "編集", "편집", "Sửa", "แก้ไข", "Ubah", "编辑"],
    "profile_edit_title": ["Edit profile", "Editar perfil", "Editar perfil", "Profil bearbeiten", "Modifier le profil",
                           "Изменить профиль", "プロフィール編集", "프로필 편집", "Sửa hồ sơ", "แก้ไขโปรไฟล์", "Ubah profil",
                           "编辑资料"],
    "profile_avatars": ["Avatars", "Avatares", "Avatares", "Avatare", "Avatars", "Аватары", "アバター", "아바타", "Ảnh đại diện",
                        "อวาตาร์", "Avatar", "头像"],
    "profile_frames": ["Frames", "Marcos", "Molduras", "Rahmen", "Cadres", "Рамки", "フレーム", "프레임", "Khung", "กรอบ",
                       "Bingkai", "头像框"],
    "profile_save": ["Save", "Guardar", "Salvar", "Speichern", "Enregistrer", "Сохранить", "保存", "저장", "Lưu", "บันทึก",
                     "Simpan", "保存"],
    "profile_stat_level": ["Level reached", "Nivel alcanzado", "Nível alcançado", "Erreichtes Level", "Niveau atteint",
                           "Достигнутый уровень", "到達レベル", "도달 레벨", "Màn đã đạt", "ด่านที่ถึง", "Level tercapai", "到达关卡"],
    "profile_stat_rooms": ["Rooms decorated", "Salas decoradas", "Salas decoradas", "Dekorierte Räume", "Pièces décorées",
                           "Украшено комнат", "完成したお部屋", "꾸민 방", "Phòng đã trang trí", "ห้องที่ตกแต่ง",
                           "Ruangan dihias", "已装饰房间"],
    "profile_avatar_locked": ["Win this avatar in events", "Gana este avatar en eventos", "Ganhe este avatar em eventos",
                              "Gewinne diesen Avatar in Events", "Gagne cet avatar dans les événements",
                              "Получи аватар в событиях", "イベントで手に入れよう", "이벤트에서 획득하세요",
                              "Nhận trong sự kiện", "รับได้จากกิจกรรม", "Menangkan di event", "在活动中获得"],
    "profile_avatar_skin_locked": ["Unlock the frost king skin first", "Desbloquea primero el rey de hielo",
                                   "Libere primeiro o rei de gelo", "Schalte zuerst den Frost-König frei",
                                   "Débloque d'abord le roi de givre", "Сначала открой ледяного короля",
                                   "まず氷の王様スキンを解放しよう", "먼저 얼음 왕 스킨을 잠금 해제하세요",
                                   "Hãy mở khóa vua băng trước", "ปลดล็อกราชาน้ำแข็งก่อน", "Buka dulu skin raja es",
                                   "先解锁冰霜国王皮肤"],
    "profile_frame_locked": ["Win this frame in events", "Gana este marco en eventos", "Ganhe esta moldura em eventos",
                             "Gewinne diesen Rahmen in Events", "Gagne ce cadre dans les événements", "Получи рамку в событиях",
                             "イベントで手に入れよう", "이벤트에서 획득하세요", "Nhận trong sự kiện", "รับได้จากกิจกรรม",
                             "Menangkan di event", "在活动中获得"],
}
for _id, *_ in AVATAR_LIST + FRAME_LIST:
    T[_id + "_name"] = [_id.split("_", 1)[1].replace("_", " ").title()] * 12


def texts():
    for i, lang in enumerate(LANGS):
        write("localization/profile/" + lang, {"language": lang, "texts": {k: v[i] for k, v in sorted(T.items())}})


def main():
    countries()
    profile_data()
    for name, make in PREFABS.items():
        write("prefabs/popups/home/" + name, make())
    wire_level()
    texts()


if __name__ == "__main__":
    main()
