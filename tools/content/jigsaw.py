#!/usr/bin/env python3
"""Writes the jigsaw's screens and their assets: content/prefabs/jigsaw/puzzle_game_play.json (the
play popup: board, tray, progress bar with its chests, title, close button), jigsaw_view.json (the
home screen's jigsaw tab), their sprites (content/sprites/jigsaw), events and variables
(content/jigsaw/events, content/jigsaw/variables) and the feature's texts
(content/localization/jigsaw). The boards themselves come from tools/jigsaw_slicer. Run from the
repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from popups import rt, obj, text, localized  # noqa: E402

SOUND = {"playSoundEvent": "sounds/events/play_sound", "soundClick": "sounds/click"}
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import CONTENT  # noqa: E402
GEN = "tools/content/jigsaw.py writes this file"


def write(path, data):
    # paths name the repository's content/; --out DIR writes the same files under DIR instead
    path = os.path.join(CONTENT, os.path.relpath(path, "content"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def image(sprite, color=None, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite or None, "raycastTarget": raycast}
    if color:
        c["color"] = color
    c.update(kw)
    return c


def full():
    return rt((0, 0), (1, 1), (0, 0), (0, 0))


def centred(pos, size):
    return rt((0.5, 0.5), (0.5, 0.5), pos, size)


SPRITES = {
    "table_frame": {"shape": "roundrect", "width": 200, "height": 200, "radius": 36, "gradient": "vertical", "color": "#c98b52",
                    "color2": "#8a5530", "outline": 8, "outlineColor": "#5a3318", "highlight": 0.3, "shadow": True},
    "tray": {"shape": "roundrect", "width": 200, "height": 200, "radius": 44, "gradient": "vertical", "color": "#fff4dc",
             "color2": "#f2d7a6", "outline": 6, "outlineColor": "#b9874f", "shadow": True},
    "tray_cell": {"shape": "roundrect", "width": 150, "height": 150, "radius": 30, "color": "#ffffff", "outline": 4,
                  "outlineColor": "#e3c08a"},
    "cell": {"shape": "circle", "width": 96, "height": 96, "color": "#ffffff"},
    "ring": {"shape": "circle", "width": 120, "height": 120, "color": "#ff3b3b00", "outline": 9, "outlineColor": "#ff3b3b"},
    "alert": {"shape": "circle", "width": 96, "height": 96, "color": "#ff4d4d", "outline": 6, "outlineColor": "#b31212"},
    "bar_back": {"shape": "roundrect", "width": 200, "height": 56, "radius": 28, "color": "#5a3318", "outline": 4,
                 "outlineColor": "#3a1f0e"},
    "bar_fill": {"shape": "roundrect", "width": 200, "height": 44, "radius": 22, "gradient": "vertical", "color": "#9df06a",
                 "color2": "#3fae2b", "highlight": 0.5},
    "chest": {"shape": "roundrect", "width": 110, "height": 96, "radius": 18, "gradient": "vertical", "color": "#ffcf5a",
              "color2": "#d9822b", "outline": 6, "outlineColor": "#7a3f12", "highlight": 0.5, "shadow": True},
    "chest_glow": {"shape": "star", "width": 180, "height": 180, "color": "#fff6a8", "color2": "#ffd84a"},
    "check": {"shape": "circle", "width": 64, "height": 64, "color": "#3fae2b", "outline": 5, "outlineColor": "#ffffff"},
    "piece_icon": {"shape": "diamond", "width": 80, "height": 80, "gradient": "vertical", "color": "#7ad0ff", "color2": "#2f7fd6",
                   "outline": 5, "outlineColor": "#1b4b85"},
    "row": {"shape": "roundrect", "width": 200, "height": 200, "radius": 40, "gradient": "vertical", "color": "#fffaf0",
            "color2": "#f6e2bd", "outline": 6, "outlineColor": "#c9965a", "shadow": True},
    "play": {"shape": "roundrect", "width": 240, "height": 110, "radius": 40, "gradient": "vertical", "color": "#8be15f",
             "color2": "#3fae2b", "outline": 6, "outlineColor": "#1f6b14", "highlight": 0.55, "shadow": True},
    "lock": {"shape": "roundrect", "width": 90, "height": 80, "radius": 16, "color": "#8a8a9a", "outline": 5, "outlineColor": "#4a4a58"},
    "tab_icon": {"shape": "diamond", "width": 120, "height": 120, "gradient": "vertical", "color": "#ffe27a", "color2": "#ff9f2e",
                 "outline": 6, "outlineColor": "#a8560f"},
}

EVENTS = {
    "board_selected": "PuzzleBoardDataEvent", "complete_part": "PuzzleBoardDataEvent", "close_popup": "GameEvent",
    "update_progress_bar": "IntGameEvent", "load_background_image": "GameEvent", "slots_loaded": "GameEvent",
    "update_correct_piece": "IntGameEvent", "update_total_piece_number": "GameEvent", "complete_chapter": "GameEvent",
    "reset_correct_piece": "IntGameEvent", "active_slot_text": "BoolGameEvent", "show_piece_id": "BoolGameEvent",
    "refresh_tray": "GameEvent", "active_more_pieces_tool": "GameEvent", "active_hint_tool": "GameEvent",
    "add_quantity_tool": "IntGameEvent", "update_total_piece": "IntGameEvent", "update_chapter_page": "GameEvent",
    "update_piece_quantity": "GameEvent", "config_progress_bar": "BoolGameEvent", "hide_banner": "GameEvent",
}
VARIABLES = {
    "hint": {"type": "IntVariable"}, "more_pieces": {"type": "IntVariable"},
    "feature_open_index": {"type": "IntVariable", "_persistWithGameData": True, "_dataKey": "jigsaw/variables/feature_open_index"},
    "feature_duration": {"type": "FloatVariable"},
}
TEXTS = {
    "English": ("Chapter {0}", "Jigsaw", "Chapter {0} · Part {1}", "Play", "Locked", "Done!"),
    "Spanish": ("Capítulo {0}", "Puzle", "Capítulo {0} · Parte {1}", "Jugar", "Bloqueado", "¡Hecho!"),
    "Portuguese": ("Capítulo {0}", "Quebra-cabeça", "Capítulo {0} · Parte {1}", "Jogar", "Bloqueado", "Feito!"),
    "German": ("Kapitel {0}", "Puzzle", "Kapitel {0} · Teil {1}", "Spielen", "Gesperrt", "Fertig!"),
    "French": ("Chapitre {0}", "Puzzle", "Chapitre {0} · Partie {1}", "Jouer", "Verrouillé", "Terminé !"),
    "Russian": ("Глава {0}", "Пазл", "Глава {0} · Часть {1}", "Играть", "Закрыто", "Готово!"),
    "Japanese": ("第{0}章", "ジグソー", "第{0}章・パート{1}", "プレイ", "ロック中", "完成！"),
    "Korean": ("{0}장", "직소 퍼즐", "{0}장 · 파트 {1}", "플레이", "잠김", "완성!"),
    "Vietnamese": ("Chương {0}", "Ghép hình", "Chương {0} · Phần {1}", "Chơi", "Đã khóa", "Xong!"),
    "Thai": ("บทที่ {0}", "จิ๊กซอว์", "บทที่ {0} · ตอน {1}", "เล่น", "ล็อก", "เสร็จแล้ว!"),
    "Indonesian": ("Bab {0}", "Puzzle", "Bab {0} · Bagian {1}", "Main", "Terkunci", "Selesai!"),
    "SimplifiedChinese": ("第{0}章", "拼图", "第{0}章 · 第{1}部分", "开始", "未解锁", "完成！"),
}
KEYS = ("key_chapter", "jigsaw_tab", "jigsaw_part", "jigsaw_play", "jigsaw_locked", "jigsaw_done")

E = "jigsaw/events/"
V = "jigsaw/variables/"
S = "sprites/jigsaw/"


def slot_template():
    return obj("TableSlot", [centred((0, 0), (54, 54)),
                             {"type": "BoardSlot", "stateTarget": "Templates/TableSlot/Tint", "alterWrongPos": "Templates/TableSlot/Alert",
                              "slotId": "Templates/TableSlot/Number", "boardController": "Panel/Board", "activeSlotText": E + "active_slot_text"}], [
        obj("Tint", [full(), image(S + "cell", "#ffffff26")]),
        obj("Alert", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (30, 30)), image(S + "alert", "#ffffffcc")], active=False),
        obj("Number", [full(), text("", 26, "#ffffff", outline=3, outline_color="#3a1f0e")], active=False),
    ], active=False)


def piece_template():
    return obj("PieceTemplate", [centred((0, 0), (130, 130)), {"type": "CanvasGroup"},
                                  {"type": "PiecePuzzle", "image": "Templates/PieceTemplate/Image", "border": "Templates/PieceTemplate/Border",
                                   "wrongRing": "Templates/PieceTemplate/Ring", "pieceID": "Templates/PieceTemplate/Id",
                                   "scaleImageWhenCorrect": [1.52, 1.52], "playSoundEvent": "sounds/events/play_sound",
                                   "placePiece": "sounds/pop"}], [
        obj("Border", [rt((0, 0), (1, 1), (0, 0), (8, 8)), image(S + "cell", "#00000030")]),
        obj("Ring", [rt((0, 0), (1, 1), (0, 0), (14, 14)), image(S + "ring")], active=False),
        obj("Image", [full(), image("", raycast=True, preserveAspect=True)]),
        obj("Id", [full(), text("", 30, "#ffffff", outline=3, outline_color="#1a1033")], active=False),
    ], active=False)


def chest(name, reward, at, x):
    return obj(name, [rt((0, 0.5), (0, 0.5), (x, 0), (110, 96)),
                      {"type": "ChestMilestone", "SelectedReward": reward, "AtPoint": at, "glow": f"Panel/Bar/{name}/Glow",
                       "Mark_Claim": f"Panel/Bar/{name}/Mark", "FrameGift": f"Panel/Bar/{name}/Gift"}], [
        obj("Glow", [centred((0, 0), (170, 170)), image(S + "chest_glow", "#ffffffb0")], active=False),
        obj("Gift", [full(), image(S + "chest")]),
        obj("Point", [rt((0, 0), (1, 0), (0, -26), (0, 40)), text(str(at), 30, "#ffffff", outline=3, outline_color="#5a3318")]),
        obj("Mark", [rt((1, 1), (1, 1), (-10, -10), (48, 48)), image(S + "check")], active=False),
    ])


def popup():
    bar_w = 760
    panel = obj("Panel", [full(), image(S + "table_frame", imageType="Sliced")], [
        obj("Title", [rt((0.5, 1), (0.5, 1), (0, -120), (800, 100)), text("key_chapter", 64, "#ffffff", outline=5, outline_color="#5a3318"),
                      localized()]),
        {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
         "transform": {}, "components": [{"type": "RectTransform", "anchoredPosition": [-70, -110]},
                                         {"type": "ButtonUI", "onClick": [{"target": "", "component": "PuzzleGamePlay", "operation": "Close"}],
                                          **SOUND}]},
        obj("Bar", [rt((0.5, 1), (0.5, 1), (-60, -270), (bar_w, 56)), image(S + "bar_back", imageType="Sliced")], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-12, -12)), image(S + "bar_fill", imageType="Filled", fillAmount=0)]),
            obj("Percent", [rt((0, 1), (1, 1), (0, 34), (0, 44)), text("0/105", 34, "#ffffff", outline=3, outline_color="#1f4a12")]),
            chest("Chest5", "Reward_1", 5, bar_w * 5 / 105),
            chest("Chest50", "Reward_2", 50, bar_w * 50 / 105),
            chest("Chest105", "Reward_3", 105, bar_w),
        ]),
        obj("Owned", [rt((0.5, 1), (0.5, 1), (430, -270), (150, 80))], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (30, 0), (64, 64)), image(S + "piece_icon")]),
            obj("Count", [rt((0, 0), (1, 1), (40, 0), (-60, 0)), text("0", 40, "#ffffff", outline=4, outline_color="#1b4b85")]),
        ]),
        obj("Board", [rt((0.5, 1), (0.5, 1), (0, -740), (940, 540)),
                      {"type": "BoardController", "TotalPiece": "rewards/owners/total_piece", "BoardSlotSpawner": "Panel/Board",
                       "onBoardSelectedEvent": E + "board_selected", "ClosePuzzleGamePopup": E + "close_popup",
                       "notifyCompletePart": E + "complete_part", "updateProgressBar": E + "update_progress_bar",
                       "onLoadBackGroundImage": E + "load_background_image", "sOLoadData": E + "slots_loaded",
                       "onUpdateCorrectPiece": E + "update_correct_piece", "onUpdateTotalPieceNumber": E + "update_total_piece_number",
                       "onCompletePuzzleChapter": E + "complete_chapter", "on_reset_correct_piece": E + "reset_correct_piece",
                       "playSoundEvent": "sounds/events/play_sound", "rightPlace": "sounds/coin", "tableRoot": "Panel/Board/Table",
                       "tableImage": "Panel/Board/Picture", "backGroundImage": "Panel/Board/Background"},
                      {"type": "BoardSlotSpawner", "tableRoot": "Panel/Board/Table", "tableSlot": "Templates/TableSlot",
                       "boardController": "Panel/Board"}], [
            obj("Picture", [centred((0, 0), (940, 540)), image("", preserveAspect=True)]),
            obj("Table", [centred((0, 0), (940, 540))], [
                obj("TableImage", [centred((0, 0), (940, 540)), image("", "#ffffff00")]),
            ]),
            obj("Background", [centred((0, 0), (940, 540)), image("", preserveAspect=True)], active=False),
        ]),
        obj("Tray", [rt((0.5, 0), (0.5, 0), (0, 330), (1020, 250)), image(S + "tray", imageType="Sliced", raycast=True),
                     {"type": "Mask"},
                     {"type": "ScrollRect", "content": "Panel/Tray/Content", "horizontal": True, "vertical": False,
                      "movementType": "Unrestricted", "inertia": True},
                     {"type": "ScrollViewSpawner", "onBoardSelectedEvent": E + "board_selected",
                      "onCompletePuzzleChapter": E + "complete_chapter", "refreshFromContentAndRebuild": E + "refresh_tray",
                      "onShowPieceID": E + "show_piece_id", "piece": "rewards/owners/piece", "totalPiece": "rewards/owners/total_piece",
                      "content": "Panel/Tray/Content", "slotTemplate": "Templates/TraySlot", "pieceTemplate": "Templates/PieceTemplate",
                      "table": "Panel/Board", "dragLayer": "DragLayer", "controller": "Panel/Tray"},
                     {"type": "ScrollViewController", "scrollRect": "Panel/Tray"},
                     {"type": "InfiniteLoop", "scrollRect": "Panel/Tray", "viewport": "Panel/Tray", "content": "Panel/Tray/Content",
                      "layout": "Panel/Tray/Content", "refreshFromContentAndRebuild": E + "refresh_tray"}], [
            obj("Content", [rt((0, 1), (0, 1), (0, 0), (0, 250), pivot=(0, 1)),
                            {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleLeft", "spacing": 16,
                             "padding": [24, 24, 0, 0], "childControlWidth": False,
                             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]),
        ]),
    ])
    templates = obj("Templates", [full()], [
        slot_template(),
        obj("TraySlot", [centred((0, 0), (150, 150)), image(S + "tray_cell", raycast=True),
                         {"type": "ScrollViewSlot"}], active=False),
        piece_template(),
    ], active=False)
    root = obj("PuzzleGamePlay", [full(), {"type": "Canvas"}, {"type": "CanvasGroup"},
                                  {"type": "PuzzleGamePlay", "id": "puzzle_game_play", "animationAsset": "prefabs/popups/anim_fade",
                                   "animationTarget": "Panel", "placement": "jigsaw", "isPlaySoundWhenOpen": True,
                                   "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
                                   "soundOpen": "sounds/popup_open",
                                   "scrollViewSpawner": "Panel/Tray", "boardController": "Panel/Board", "scroll": "Panel/Tray",
                                   "puzzleGamePlayReward": "Panel/Bar", "piece": "rewards/owners/piece",
                                   "totalPiece": "rewards/owners/total_piece", "morePieces": V + "more_pieces", "hint": V + "hint",
                                   "titleChapter": "Panel/Title", "onActiveMorePiecesTool": E + "active_more_pieces_tool",
                                   "onActiveHintTool": E + "active_hint_tool", "onAddQuantityTool": E + "add_quantity_tool",
                                   "onBoardSelectedEvent": E + "board_selected", "onUpdateTotalPieceNumber": E + "update_total_piece_number",
                                   "ClosePuzzleGamePopup": E + "close_popup", "onUpdateTotalPiece": E + "update_total_piece",
                                   "onResetCorrectCount": E + "reset_correct_piece", "UpdateUIChapterPage": E + "update_chapter_page",
                                   "trackingFeatureCloseAnalytics": "analytics/events/feature_close",
                                   "featureOpenIndex": V + "feature_open_index", "featureDurationPlay": V + "feature_duration",
                                   "featureCloseEvent": "analytics/feature_close", "onHideBannerAdEvent": E + "hide_banner"}], [
        obj("Dim", [full(), image("sprites/white_square", "#1a1033e0", raycast=True)]),
        panel,
        templates,
        obj("DragLayer", [full()]),
    ])
    # The progress bar's component sits on the bar itself.
    bar = panel["children"][2]
    bar["components"].append({"type": "PuzzleGamePlayReward", "progressBar": "Panel/Bar", "loadingProgress": "Panel/Bar/Fill",
                              "percentText": "Panel/Bar/Percent", "puzzlePieceOwnedText": "Panel/Owned/Count",
                              "TotalPiece": "rewards/owners/total_piece", "OwnedPuzzleUI": "Panel/Owned",
                              "chests": ["Panel/Bar/Chest5", "Panel/Bar/Chest50", "Panel/Bar/Chest105"],
                              "onUpdateTotalPieceNumber": E + "update_total_piece_number",
                              "onUpdateCorrectPiece": E + "update_correct_piece", "onConfigProgressBar": E + "config_progress_bar",
                              "isGamePlay": True})
    return root


def view():
    row = obj("Row", [rt((0, 1), (1, 1), (0, 0), (0, 214), pivot=(0.5, 1)), image(S + "row", imageType="Sliced"),
                      {"type": "LayoutElement", "preferredHeight": 214},
                      {"type": "JigsawBoardRow", "picture": "Rows/Row/Picture", "title": "Rows/Row/Title",
                       "progress": "Rows/Row/Progress", "lockedMark": "Rows/Row/Locked", "completeMark": "Rows/Row/Done",
                       "playButton": "Rows/Row/Play"}], [
        obj("Picture", [rt((0, 0.5), (0, 0.5), (200, 0), (313, 180)), image("", preserveAspect=True)]),
        obj("Title", [rt((0, 1), (1, 1), (470, -58), (-520, 60), pivot=(0, 0.5)),
                      text("jigsaw_part", 40, "#6b4424", align="MiddleLeft"), localized()]),
        obj("Progress", [rt((0, 0), (1, 0), (470, 58), (-520, 54), pivot=(0, 0.5)), text("0/105", 36, "#8a5530", align="MiddleLeft")]),
        obj("Locked", [rt((1, 0.5), (1, 0.5), (-150, -45), (220, 100))], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (30, 0), (60, 54)), image(S + "lock")]),
            obj("Label", [rt((0, 0), (1, 1), (35, 0), (-70, 0)), text("jigsaw_locked", 32, "#6d6d7c"), localized()]),
        ], active=False),
        obj("Done", [rt((1, 0.5), (1, 0.5), (-150, -45), (220, 100))], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (24, 0), (56, 56)), image(S + "check")]),
            obj("Label", [rt((0, 0), (1, 1), (35, 0), (-70, 0)), text("jigsaw_done", 34, "#2f8a1f"), localized()]),
        ], active=False),
        obj("Play", [rt((1, 0.5), (1, 0.5), (-150, -40), (230, 106)), image(S + "play", raycast=True), {"type": "Button"}], [
            obj("Label", [full(), text("jigsaw_play", 42, "#ffffff", outline=4, outline_color="#1f6b14"), localized()]),
        ], active=False),
    ], active=False)
    return obj("JigsawView", [full(),
                              {"type": "SwapView", "id": "jigsaw_view",
                               "onShowEvent": [{"target": "", "component": "JigsawTabView", "operation": "Refresh"}]},
                              {"type": "JigsawDataHandler", "onUpdatePieceQuantity": E + "update_piece_quantity",
                               "onUpdateCorrectPiece": E + "update_correct_piece", "puzzleContainer": "jigsaw/container"},
                              {"type": "JigsawTabView", "container": "jigsaw/container", "dataHandler": "",
                               "rowTemplate": "Rows/Row", "rowsParent": "Rows",
                               "notifyCompletePart": E + "complete_part", "updateUIChapterPage": E + "update_chapter_page",
                               "featureOpenEvent": "analytics/feature_open",
                               "trackingFeatureOpenAnalytics": "analytics/events/feature_open",
                               "featureOpenIndex": V + "feature_open_index", "featureDurationPlay": V + "feature_duration"}], [
        obj("Header", [rt((0.5, 1), (0.5, 1), (0, -250), (900, 110)),
                       text("jigsaw_tab", 72, "#ffffff", outline=6, outline_color="#a8560f"), localized()]),
        obj("Rows", [rt((0, 1), (1, 1), (0, -320), (-60, 1400), pivot=(0.5, 1)),
                     {"type": "VerticalLayoutGroup", "childAlignment": "UpperCenter", "spacing": 14, "childControlWidth": True,
                      "childControlHeight": False, "childForceExpandWidth": True, "childForceExpandHeight": False}], [row]),
    ])


def main():
    for name, desc in SPRITES.items():
        write(f"content/sprites/jigsaw/{name}.json", {"type": "Sprite", **desc})
    for name, kind in EVENTS.items():
        write(f"content/jigsaw/events/{name}.json", {"type": kind})
    for name, desc in VARIABLES.items():
        write(f"content/jigsaw/variables/{name}.json", desc)
    for lang, values in TEXTS.items():
        write(f"content/localization/jigsaw/{lang}.json", {"language": lang, "texts": dict(zip(KEYS, values))})
    p = popup()
    p = {"generated": GEN, **p}
    write("content/prefabs/jigsaw/puzzle_game_play.json", p)
    v = view()
    v = {"generated": GEN, **v}
    write("content/prefabs/jigsaw/jigsaw_view.json", v)


if __name__ == "__main__":
    main()
