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
    "tool_button": {"shape": "circle", "width": 150, "height": 150, "gradient": "vertical", "color": "#7fd3ff", "color2": "#2f86d6",
                    "outline": 7, "outlineColor": "#17477d", "highlight": 0.5, "shadow": True},
    "tool_picture": {"shape": "roundrect", "width": 84, "height": 64, "radius": 10, "gradient": "vertical", "color": "#bff28a",
                     "color2": "#3fae2b", "outline": 6, "outlineColor": "#ffffff"},
    "tool_hint": {"shape": "star", "width": 90, "height": 90, "color": "#fff17a", "color2": "#ffb52e"},
    "tool_reset": {"shape": "circle", "width": 84, "height": 84, "color": "#ff9a4d00", "outline": 12, "outlineColor": "#ffffff"},
    "tool_badge": {"shape": "circle", "width": 56, "height": 56, "color": "#ff4d4d", "outline": 4, "outlineColor": "#ffffff"},
    "coin_button": {"shape": "roundrect", "width": 300, "height": 120, "radius": 40, "gradient": "vertical", "color": "#ffd45a",
                    "color2": "#f29a1f", "outline": 6, "outlineColor": "#8a4a0c", "highlight": 0.55, "shadow": True},
    "ad_button": {"shape": "roundrect", "width": 300, "height": 120, "radius": 40, "gradient": "vertical", "color": "#8be15f",
                  "color2": "#3fae2b", "outline": 6, "outlineColor": "#1f6b14", "highlight": 0.55, "shadow": True},
    "no_button": {"shape": "roundrect", "width": 300, "height": 120, "radius": 40, "gradient": "vertical", "color": "#ff8a7a",
                  "color2": "#d93b2b", "outline": 6, "outlineColor": "#7a1a12", "highlight": 0.55, "shadow": True},
    "gift_frame": {"shape": "roundrect", "width": 160, "height": 100, "radius": 24, "color": "#fff4dcf0", "outline": 5,
                   "outlineColor": "#b9874f"},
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
    "active_show_bg_tool": "GameEvent", "active_display_number_tool": "BoolGameEvent", "active_reset_pieces_tool": "GameEvent",
    "next_chapter": "GameEvent", "active_button_play": "BoolGameEvent", "take_third_reward": "GameEvent",
    "toast": "StringGameEvent", "piece_generation": "GenerationEvent", "heart_generation": "GenerationEvent",
    "museum_board_selected": "PuzzleBoardDataEvent", "go_to_jigsaw_chapter": "IntGameEvent", "go_to_board": "PuzzleBoardDataEvent",
}
# The hint stock is the reward manager's hint-tool counter (rewards/owners/hint_tool), so a hint
# reward and a bought hint count in one place.
VARIABLES = {
    "more_pieces": {"type": "IntVariable"},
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
MUSEUM_KEYS = ("jigsaw_parts", "jigsaw_part_number")
MUSEUM_TEXTS = {
    "English": ("Parts", "Part {0}"), "Spanish": ("Partes", "Parte {0}"), "Portuguese": ("Partes", "Parte {0}"),
    "German": ("Teile", "Teil {0}"), "French": ("Parties", "Partie {0}"), "Russian": ("Части", "Часть {0}"),
    "Japanese": ("パート", "パート{0}"), "Korean": ("파트", "파트 {0}"), "Vietnamese": ("Phần", "Phần {0}"),
    "Thai": ("ตอน", "ตอน {0}"), "Indonesian": ("Bagian", "Bagian {0}"), "SimplifiedChinese": ("部分", "第{0}部分"),
}

TOOL_KEYS = ("jigsaw_tool_picture", "jigsaw_tool_hint", "jigsaw_tool_more", "jigsaw_tool_numbers", "jigsaw_tool_reset",
             "jigsaw_buy_title", "jigsaw_buy_body", "jigsaw_buy_free", "jigsaw_reset_title", "jigsaw_reset_body", "jigsaw_yes",
             "jigsaw_no", "jigsaw_complete_title", "jigsaw_home", "jigsaw_next", "jigsaw_chest_title", "jigsaw_chest_open",
             "jigsaw_chest_claim", "jigsaw_earn_button", "jigsaw_earn_title", "jigsaw_earn_body")
TOOL_TEXTS = {
    "English": ("Picture", "Hint", "+8 Pieces", "Numbers", "Reset", "Need a tool?", "Buy it for coins or watch a video.", "Free",
                "Reset the board?", "Every piece goes back to the tray.", "Yes", "No", "Well done!", "Home", "Next", "Chest", "Tap to open", "Claim", "Earn", "More pieces", "Win levels to earn jigsaw pieces!"),
    "Spanish": ("Imagen", "Pista", "+8 piezas", "Números", "Reiniciar", "¿Necesitas ayuda?", "Cómprala con monedas o mira un vídeo.",
                "Gratis", "¿Reiniciar el tablero?", "Todas las piezas vuelven a la bandeja.", "Sí", "No", "¡Bien hecho!", "Inicio",
                "Siguiente", "Cofre", "Toca para abrir", "Reclamar", "Ganar", "Más piezas", "¡Gana niveles para conseguir piezas!"),
    "Portuguese": ("Imagem", "Dica", "+8 peças", "Números", "Reiniciar", "Precisa de ajuda?", "Compre com moedas ou assista a um vídeo.",
                   "Grátis", "Reiniciar o tabuleiro?", "Todas as peças voltam para a bandeja.", "Sim", "Não", "Muito bem!", "Início",
                   "Próximo", "Baú", "Toque para abrir", "Resgatar", "Ganhar", "Mais peças", "Vença fases para ganhar peças!"),
    "German": ("Bild", "Tipp", "+8 Teile", "Zahlen", "Zurücksetzen", "Hilfe gefällig?", "Kaufe sie mit Münzen oder sieh ein Video.",
               "Gratis", "Brett zurücksetzen?", "Alle Teile gehen zurück in die Ablage.", "Ja", "Nein", "Gut gemacht!", "Start",
               "Weiter", "Truhe", "Tippe zum Öffnen", "Abholen", "Verdienen", "Mehr Teile", "Gewinne Level, um Puzzleteile zu verdienen!"),
    "French": ("Image", "Indice", "+8 pièces", "Numéros", "Réinitialiser", "Besoin d'aide ?", "Achetez-la avec des pièces ou regardez une vidéo.",
               "Gratuit", "Réinitialiser le plateau ?", "Toutes les pièces retournent dans le bac.", "Oui", "Non", "Bravo !", "Accueil",
               "Suivant", "Coffre", "Touchez pour ouvrir", "Récupérer", "Gagner", "Plus de pièces", "Gagnez des niveaux pour obtenir des pièces !"),
    "Russian": ("Картинка", "Подсказка", "+8 деталей", "Номера", "Сброс", "Нужна помощь?", "Купите за монеты или посмотрите видео.",
                "Бесплатно", "Сбросить поле?", "Все детали вернутся в лоток.", "Да", "Нет", "Отлично!", "Домой", "Далее", "Сундук", "Нажмите, чтобы открыть", "Забрать", "Получить", "Больше деталей", "Проходите уровни, чтобы получать детали!"),
    "Japanese": ("絵", "ヒント", "+8ピース", "番号", "リセット", "ツールが必要？", "コインで買うか動画を見よう。", "無料", "ボードをリセット？",
                 "すべてのピースがトレイに戻ります。", "はい", "いいえ", "よくできました！", "ホーム", "次へ", "宝箱", "タップして開ける", "受け取る", "獲得", "ピースを増やす", "レベルをクリアしてピースを集めよう！"),
    "Korean": ("그림", "힌트", "+8 조각", "번호", "초기화", "도구가 필요하세요?", "코인으로 사거나 동영상을 보세요.", "무료", "보드를 초기화할까요?",
               "모든 조각이 트레이로 돌아갑니다.", "예", "아니요", "잘했어요!", "홈", "다음", "상자", "눌러서 열기", "받기", "획득", "조각 더 받기", "레벨을 깨고 퍼즐 조각을 모으세요!"),
    "Vietnamese": ("Hình", "Gợi ý", "+8 mảnh", "Số", "Đặt lại", "Cần công cụ?", "Mua bằng xu hoặc xem video.", "Miễn phí",
                   "Đặt lại bảng?", "Mọi mảnh sẽ trở về khay.", "Có", "Không", "Giỏi lắm!", "Trang chủ", "Tiếp", "Rương", "Chạm để mở", "Nhận", "Nhận", "Thêm mảnh", "Thắng màn chơi để nhận mảnh ghép!"),
    "Thai": ("ภาพ", "คำใบ้", "+8 ชิ้น", "ตัวเลข", "รีเซ็ต", "ต้องการตัวช่วย?", "ซื้อด้วยเหรียญหรือดูวิดีโอ", "ฟรี", "รีเซ็ตกระดาน?",
             "ทุกชิ้นจะกลับไปที่ถาด", "ใช่", "ไม่", "เยี่ยมมาก!", "หน้าหลัก", "ถัดไป", "หีบ", "แตะเพื่อเปิด", "รับ", "รับ", "ชิ้นเพิ่ม", "ชนะด่านเพื่อรับชิ้นจิ๊กซอว์!"),
    "Indonesian": ("Gambar", "Petunjuk", "+8 keping", "Nomor", "Ulang", "Butuh alat?", "Beli dengan koin atau tonton video.", "Gratis",
                   "Ulang papan?", "Semua keping kembali ke baki.", "Ya", "Tidak", "Hebat!", "Beranda", "Lanjut", "Peti", "Ketuk untuk membuka", "Klaim", "Dapatkan", "Keping lagi", "Menangkan level untuk mendapat keping!"),
    "SimplifiedChinese": ("图片", "提示", "+8块", "编号", "重置", "需要道具吗？", "用金币购买或观看视频。", "免费", "重置拼图？",
                          "所有拼块都会回到托盘。", "是", "否", "干得好！", "主页", "下一个", "宝箱", "点击打开", "领取", "获取", "更多拼块", "通关即可获得拼块！"),
}

BOARD_SCALE = 1.1
E = "jigsaw/events/"
R = "jigsaw/rewards/"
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
    P = f"Panel/Bar/{name}"
    items = {5: [("Coin", "sprites/rewards/coin", "50")], 50: [("Coin", "sprites/rewards/coin", "100"),
                                                               ("Heart", "sprites/rewards/heart_immortal", "15m")],
             105: [("Coin", "sprites/rewards/coin", "300"), ("Piece", S + "piece_icon", "10")]}[at]
    item_objs = [obj(n, [rt((0.5, 0.5), (0.5, 0.5), (-33 * (len(items) - 1) + 66 * i, 10), (42, 42)), image(spr)], [
        obj("Count", [rt((0.5, 0), (0.5, 0), (0, -14), (90, 28)), text(label, 22, "#ffffff", outline=3, outline_color="#3a1f0e")])])
        for i, (n, spr, label) in enumerate(items)]
    return obj(name, [rt((0, 0.5), (0, 0.5), (x, 0), (110, 96)),
                      {"type": "ChestMilestone", "SelectedReward": reward, "AtPoint": at, "Light_chest": f"{P}/Glow",
                       "Mark_Claim": f"{P}/Mark", "FrameGift": f"{P}/Gift", "ButtonMilestone": P,
                       "ItemIcon": [f"{P}/Gift/Items/{n}" for n, _, _ in items] + [f"{P}/Gift/Items/{n}/Count" for n, _, _ in items],
                       "itemUI": f"{P}/Gift/Items", "puzzlePos": "Panel/Owned/Icon", "homeButtonePos": "Panel/CloseButton",
                       "onTakeThirdReward": E + "take_third_reward", "ClosePuzzleGamePopup": E + "close_popup",
                       "onShowMessageCoinEvent": E + "toast", "onShowMessagePieceEvent": E + "toast",
                       "onShowMessageHeartEvent": E + "toast", "onShowMessageReward1Event": E + "toast",
                       "onShowMessageReward2Event": E + "toast", "onSetMoveToEvent": "rewards/events/coin_move_to",
                       "stringClaimReward": "+{0}", "RewardsSO": R + "milestones", "resourceReason": "reward",
                       "placement": "progress_chest", "rewardManager": "rewards/reward_manager", "puzzleData": "rewards/owners/puzzle",
                       "onUpdateTotalPiece": E + "update_total_piece", "piecePuzzleGenerationEvent": E + "piece_generation",
                       "immortalHeartGenerationEvent": E + "heart_generation"},
                      {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press",
                       "onClick": [{"target": P, "component": "ChestMilestone", "operation": "OnClickReward"}], **SOUND}], [
        obj("Glow", [centred((0, 0), (170, 170)), image(S + "chest_glow", "#ffffffb0")], active=False),
        obj("Box", [full(), image(S + "chest", raycast=True)]),
        obj("Gift", [rt((0.5, 0), (0.5, 0), (0, -84), (66 * len(items) + 30, 72)), image(S + "gift_frame")],
            [obj("Items", [full()], item_objs)]),
        obj("Point", [rt((0, 0), (1, 0), (0, -26), (0, 40)), text(str(at), 30, "#ffffff", outline=3, outline_color="#5a3318")]),
        obj("Mark", [rt((1, 1), (1, 1), (-10, -10), (48, 48)), image(S + "check")], active=False),
    ])


def fly(name, kind, event, sprite):
    return obj(name, [full(), {"type": kind, "id": name.lower(), "template": f"{name}/Copy", "delay": 0.04, "defaultCount": 10,
                               "durationTarget": 0.6, "easeTarget": "InOutSine", "durationNear": 0.3, "easeNear": "OutBack",
                               "generationEvent": event}], [
        obj("Copy", [centred((0, 0), (64, 64)), image(sprite)], active=False)])


def milestone_table():
    items = {"chest5_coin": ("RewardCoinData", "Coin", 50, {}), "chest50_coin": ("RewardCoinData", "Coin", 100, {}),
             "chest50_heart": ("RewardHeartImmortalData", "Heart_Immortal", 900, {"countView": 15, "stringFormatValue": "{0}m"}),
             "chest105_coin": ("RewardCoinData", "Coin", 300, {}), "chest105_piece": ("RewardPieceData", "Piece", 10, {})}
    icons = {"Coin": "sprites/rewards/coin", "Heart_Immortal": "sprites/rewards/heart_immortal", "Piece": S + "piece_icon"}
    for name, (kind, rtype, count, extra) in items.items():
        write(f"content/jigsaw/rewards/{name}.json", {"type": kind, "id": "jigsaw_" + name, "rewardType": rtype, "count": count,
                                                       "rewardName": name, "icon": icons[rtype], **extra})
    write("content/jigsaw/rewards/milestones.json", {
        "type": "RewardPerMilestone", "id": "jigsaw_milestones", "rewardsAt5": [R + "chest5_coin"],
        "rewardsAt50": [R + "chest50_coin", R + "chest50_heart"], "rewardsAt105": [R + "chest105_coin", R + "chest105_piece"]})


def chest_popup():
    icons = [("Coin", "sprites/rewards/coin", "300", -150), ("Piece", S + "piece_icon", "10", 150)]
    return small_popup("RewardPuzzlePopUp", {
        "_title": "jigsaw_chest_title", "type": "RewardPuzzlePopUp", "id": "reward_puzzle_popup", "skeChest": "Panel/Chest",
        "animOpen": "open", "rewardUI": "Panel/Rewards", "iconItem": [f"Panel/Rewards/{n}" for n, *_ in icons],
        "iconPos": [f"Panel/Slots/{n}" for n, *_ in icons], "movementDuration": 0.5, "onTakeThirdReward": E + "take_third_reward",
        "tapToOpenButton": "Panel/TapToOpen", "groupButton": "Panel/Group", "RewardsSO": R + "milestones",
        "rewardManager": "rewards/reward_manager", "puzzleData": "rewards/owners/puzzle", "tick": True}, (860, 960), [
        obj("Chest", [rt((0.5, 0.5), (0.5, 0.5), (0, 120), (300, 260)), image(S + "chest")]),
        obj("Slots", [full()], [obj(n, [rt((0.5, 0.5), (0.5, 0.5), (x, -120), (10, 10))]) for n, _, _, x in icons]),
        obj("Rewards", [full()], [obj(n, [rt((0.5, 0.5), (0.5, 0.5), (0, 120), (110, 110)), image(spr)], [
            obj("Count", [rt((0.5, 0), (0.5, 0), (0, -30), (200, 56)), text(label, 44, "#ffffff", outline=4, outline_color="#3a1f0e")])])
            for n, spr, label, _ in icons], active=False),
        popup_button("TapToOpen", "coin_button", "jigsaw_chest_open",
                     [{"target": "", "component": "RewardPuzzlePopUp", "operation": "TaptoOpen"}], (0, 100), size=(360, 120)),
        obj("Group", [full()], [popup_button("ClaimButton", "ad_button", "jigsaw_chest_claim",
                                             [{"target": "", "component": "RewardPuzzlePopUp", "operation": "OnClaimReward"}], (0, 100),
                                             size=(360, 120))], active=False),
    ])


def tool_button(name, icon, key, op, x, badge=None, timer=False):
    kids = [obj("Icon", [centred((0, 10), (84, 84)), image(S + icon) if icon else text("123", 46, "#ffffff", outline=4,
                                                                                         outline_color="#17477d")]),
            obj("Label", [rt((0.5, 0), (0.5, 0), (0, -26), (210, 44)), text(key, 30, "#ffffff", outline=3, outline_color="#5a3318"),
                          localized()])]
    if badge:
        kids.append(obj("Badge", [rt((1, 1), (1, 1), (-14, -14), (56, 56)), image(S + "tool_badge")], [
            obj("Count", [full(), text("0", 30, "#ffffff", outline=2, outline_color="#7a1212")])]))
    if timer:
        kids.append(obj("Timer", [rt((0.5, 1), (0.5, 1), (0, 26), (160, 48)), text("", 36, "#fff17a", outline=4,
                                                                                 outline_color="#5a3318")], active=False))
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), (x, 0), (150, 150)), image(S + "tool_button", raycast=True),
                      {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press",
                       "onClick": [{"target": "", "component": "PuzzleGamePlay", "operation": op}], **SOUND}], kids)


def tools():
    """The row of the five tools between the board and the tray, and the tool entities that act."""
    T, C = "Panel/Board/Table", "Panel/Tray/Content"
    base = {"tableRoot": T, "scrollViewContent": C, "onBoardSelectedEvent": E + "board_selected"}
    return obj("Tools", [rt((0.5, 0), (0.5, 0), (0, 620), (1000, 170)),
                         {"type": "ToolShowBackGround", **base, "onActiveShowBGTool": E + "active_show_bg_tool",
                          "onLoadBackGroundImage": E + "load_background_image"},
                         {"type": "ToolHint", **base, "onActiveHintTool": E + "active_hint_tool", "hint": "rewards/owners/hint_tool"},
                         {"type": "ToolMorePieces", **base, "onActiveToolMorePieces": E + "active_more_pieces_tool",
                          "piece": "rewards/owners/piece"},
                         {"type": "ToolDisplayNumber", **base, "tick": True,
                          "onActiveDisplayNumberTool": E + "active_display_number_tool", "onShowPieceID": E + "show_piece_id",
                          "displayNumberTimerText": "Panel/Tools/Numbers/Timer", "button": "Panel/Tools/Numbers"},
                         {"type": "ToolResetPieces", **base, "onActiveResetPiecesTool": E + "active_reset_pieces_tool",
                          "total_piece": "rewards/owners/total_piece", "onUpdateCorrectPiece": E + "update_correct_piece",
                          "on_reset_correct_piece": E + "reset_correct_piece",
                          "on_update_total_piece_number": E + "update_total_piece_number"}], [
        tool_button("Picture", "tool_picture", "jigsaw_tool_picture", "OnBackgroundBtnClicked", -400),
        tool_button("Hint", "tool_hint", "jigsaw_tool_hint", "OnHintBtnClicked", -200, badge=True),
        tool_button("MorePieces", "piece_icon", "jigsaw_tool_more", "OnMorePieceBtnClicked", 0, badge=True),
        tool_button("Numbers", None, "jigsaw_tool_numbers", "OnDisplayNumberBtnClicked", 200, timer=True),
        tool_button("Reset", "tool_reset", "jigsaw_tool_reset", "OnResetPieceBtnClicked", 400),
    ])


def popup():
    bar_w = 600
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
        obj("Owned", [rt((0.5, 1), (0.5, 1), (430, -270), (150, 80)),
                      {"type": "PuzzleUI", "totalPiece": "rewards/owners/total_piece", "totalPieceText": "Panel/Owned/Count",
                       "onUpdateTotalPiece": E + "update_total_piece"}], [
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
        tools(),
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
    # The board's picture keeps its own size; the board is drawn a tenth larger so it fills the width.
    board = next(c for c in panel["children"] if c.get("name") == "Board")
    board["transform"] = {"scale": [BOARD_SCALE, BOARD_SCALE]}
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
                                   "totalPiece": "rewards/owners/total_piece", "morePieces": V + "more_pieces", "hint": "rewards/owners/hint_tool",
                                   "titleChapter": "Panel/Title", "hintQuantity": "Panel/Tools/Hint/Badge/Count",
                                   "morePiecesQuantity": "Panel/Tools/MorePieces/Badge/Count",
                                   "onActiveMorePiecesTool": E + "active_more_pieces_tool",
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
        fly("FlyPieces", "PiecePuzzleGenerationBase", E + "piece_generation", S + "piece_icon"),
        fly("FlyHearts", "ImmortalHeartGenerationBase", E + "heart_generation", "sprites/rewards/heart_immortal"),
        obj("Toast", [rt((0.5, 1), (0.5, 1), (0, -400), (800, 90)),
                      {"type": "JigsawToast", "label": "Toast/Label", "message": E + "toast", "seconds": 1.6}], [
            obj("Label", [full(), text("", 50, "#ffffff", outline=5, outline_color="#3a1f0e")])]),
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


def small_popup(name, comp, size, children):
    base = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
            "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound",
            "soundOpen": "sounds/popup_open", "placement": "jigsaw"}
    base.update(comp)
    header = obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)), image("sprites/popups/header", imageType="Sliced")], [
        obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)), text(comp.pop("_title"), 60, "#ffffff", outline=6, outline_color="#a8401a"),
                      localized()])])
    base.pop("_title", None)
    panel = obj("Panel", [centred((0, 0), size), image("sprites/popups/panel", imageType="Sliced")], [header] + children)
    return {"generated": GEN, **obj(name, [full(), {"type": "Canvas"}, {"type": "CanvasGroup"}, base], [
        obj("Dim", [full(), image("sprites/white_square", "#1a1033b8", raycast=True)]), panel])}


def popup_button(name, sprite, key, calls, pos, size=(300, 120), children=None, localize=True):
    label = [obj("Label", [full(), text(key, 48, "#ffffff", outline=5, outline_color="#3a1f0e")] + ([localized()] if localize else []))]
    return obj(name, [rt((0.5, 0), (0.5, 0), pos, size), image(S + sprite, raycast=True),
                      {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press", "onClick": calls, **SOUND}],
               (children or []) + label)


def close_x(component):
    return obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)), image("sprites/popups/close_button", raycast=True),
                               {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press",
                                "onClick": [{"target": "", "component": component, "operation": "Close"}], **SOUND}],
               [obj("Label", [full(), text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f")])])


def tool_popups():
    icons = [("Picture", S + "tool_picture", None), ("Hint", S + "tool_hint", None), ("MorePieces", S + "piece_icon", None),
             ("Numbers", None, "123")]
    icon_objs = []
    for name, sprite, label in icons:
        comp = image(sprite) if sprite else text(label, 110, "#2f86d6", outline=6, outline_color="#ffffff")
        icon_objs.append(obj(name, [centred((0, 0), (220, 220)), comp], active=False))
    buy = small_popup("OutOfToolPopup", {
        "_title": "jigsaw_buy_title", "type": "OutOfToolPopup", "id": "out_of_tool_popup",
        "toolIcons": [f"Panel/Icons/{n}" for n, _, _ in icons],
        "rewardData": [R + "tool_background", R + "tool_hint", R + "tool_more_pieces", R + "tool_numbers"],
        "claimButton": "Panel/AdButton", "coinButton": "Panel/CoinButton", "rewardManager": "rewards/reward_manager",
        "onAddQuantityTool": E + "add_quantity_tool", "onActiveDisplayNumberTool": E + "active_display_number_tool",
        "onActiveShowBGTool": E + "active_show_bg_tool", "rewardAd": "ads/reward_ad",
        "trackingResourceSpendAnalytics": "analytics/events/resource_spend"}, (860, 900), [
        obj("Icons", [rt((0.5, 1), (0.5, 1), (0, -330), (260, 260)), image(S + "tool_button")], icon_objs),
        obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, -40), (740, 140)), text("jigsaw_buy_body", 44, "#6b4424"), localized()]),
        popup_button("CoinButton", "coin_button", str(300), [{"target": "", "component": "OutOfToolPopup", "operation": "OnCoinClicked"}],
                     (-170, 110), children=[obj("Coin", [rt((0, 0.5), (0, 0.5), (46, 0), (76, 76)), image("sprites/rewards/coin")])],
                     localize=False),
        popup_button("AdButton", "ad_button", "jigsaw_buy_free", [{"target": "", "component": "OutOfToolPopup", "operation": "OnClaimClicked"}],
                     (170, 110)),
        close_x("OutOfToolPopup"),
    ])
    reset = small_popup("ResetPuzzlePopup", {
        "_title": "jigsaw_reset_title", "type": "ResetPuzzlePopup", "id": "reset_puzzle_popup",
        "onActiveResetPiecesTool": E + "active_reset_pieces_tool"}, (860, 680), [
        obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, 40), (740, 200)), text("jigsaw_reset_body", 46, "#6b4424"), localized()]),
        popup_button("YesButton", "ad_button", "jigsaw_yes", [{"target": "", "component": "ResetPuzzlePopup", "operation": "AcceptReset"}],
                     (170, 100)),
        popup_button("NoButton", "no_button", "jigsaw_no", [{"target": "", "component": "ResetPuzzlePopup", "operation": "Close"}],
                     (-170, 100)),
    ])
    complete = small_popup("PuzzleCompletePopup", {
        "_title": "jigsaw_complete_title", "type": "PuzzleCompletePopup", "id": "puzzle_complete_popup",
        "boardImage": "Panel/Picture", "onNextChapter": E + "next_chapter", "activeButtonPlay": E + "active_button_play",
        "soundOpen": "sounds/win_jingle"}, (980, 1000), [
        obj("Picture", [rt((0.5, 0.5), (0.5, 0.5), (0, 60), (880, 506)), image("", preserveAspect=True)]),
        popup_button("HomeButton", "no_button", "jigsaw_home",
                     [{"target": "", "component": "PuzzleCompletePopup", "operation": "OnClickedHomeButton"}], (-190, 90)),
        popup_button("NextButton", "ad_button", "jigsaw_next",
                     [{"target": "", "component": "PuzzleCompletePopup", "operation": "OnClickedNextButton"}], (190, 90)),
    ])
    write("content/prefabs/jigsaw/out_of_tool_popup.json", buy)
    write("content/prefabs/jigsaw/reset_puzzle_popup.json", reset)
    write("content/prefabs/jigsaw/puzzle_complete_popup.json", complete)
    write("content/prefabs/jigsaw/reward_puzzle_popup.json", chest_popup())
    earn = small_popup("EarnPiecePopup", {"_title": "jigsaw_earn_title", "type": "EarnPiecePopup", "id": "earn_piece_popup",
                                          "onStartLevelEvent": "home/events/start_level"}, (860, 820), [
        obj("Piece", [rt((0.5, 1), (0.5, 1), (0, -300), (200, 200)), image(S + "piece_icon")]),
        obj("Body", [rt((0.5, 0.5), (0.5, 0.5), (0, -60), (740, 180)), text("jigsaw_earn_body", 46, "#6b4424"), localized()]),
        popup_button("PlayButton", "ad_button", "jigsaw_play", [{"target": "", "component": "EarnPiecePopup", "operation": "PlayLevel"}],
                     (0, 100), size=(360, 120)),
        close_x("EarnPiecePopup"),
    ])
    write("content/prefabs/jigsaw/earn_piece_popup.json", earn)
    milestone_table()
    rewards = {"tool_background": ("ToolShowBackGroundData", "None"), "tool_hint": ("ToolHintData", "Hint_Tool"),
               "tool_more_pieces": ("ToolGetPuzzleData", "None"), "tool_numbers": ("ToolDisplayNumberData", "None")}
    for name, (kind, rtype) in rewards.items():
        count = 1 if rtype == "Hint_Tool" else 0
        write(f"content/jigsaw/rewards/{name}.json", {"type": kind, "id": "jigsaw_" + name, "rewardType": rtype, "count": count,
                                                       "rewardName": name})


POPUPS = ["prefabs/jigsaw/out_of_tool_popup", "prefabs/jigsaw/reset_puzzle_popup", "prefabs/jigsaw/puzzle_complete_popup",
          "prefabs/jigsaw/reward_puzzle_popup", "prefabs/jigsaw/earn_piece_popup"]


def wire_popups(templates):
    """Lists the jigsaw's popups in the menu's popup manager (idempotent)."""
    for key in ["prefabs/jigsaw/puzzle_game_play"] + POPUPS:
        if key not in templates:
            templates.append(key)


MUSEUM = "Museum/Strip/"


def page(name):
    P = MUSEUM + name
    bar_w = 600
    chests = []
    for i, at in enumerate((5, 50, 105)):
        x = -bar_w / 2 + bar_w * at / 105
        chests.append(obj(f"Chest{at}", [rt((0.5, 0.5), (0.5, 0.5), (x, 6), (92, 80))], [
            obj("Glow", [centred((0, 0), (150, 150)), image(S + "chest_glow", "#ffffffc0")], active=False),
            obj("Icon", [full(), image(S + "chest")]),
            obj("Mark", [rt((1, 0), (1, 0), (-8, 10), (46, 46)), image(S + "check")], active=False),
        ]))
    return obj(name, [centred((0, 0), (1080, 1000)),
                      {"type": "PuzzleChapterPage", "bgPuzzle": f"{P}/Frame/Picture", "titleChapter": f"{P}/Title",
                       "partName": f"{P}/PartName", "onBoardSelectedEvent": E + "museum_board_selected",
                       "activeButtonPlay": E + "active_button_play", "UpdateUIChapterPage": E + "update_chapter_page",
                       "playChapterButton": f"{P}/Play", "completeText": f"{P}/Done", "playVideoButton": f"{P}/Video",
                       "lockedMark": f"{P}/Locked", "progressFill": f"{P}/Progress/Fill", "progressText": f"{P}/Progress/Count",
                       "chestClaimed": [f"{P}/Progress/Chest{a}/Mark" for a in (5, 50, 105)],
                       "chestReady": [f"{P}/Progress/Chest{a}/Glow" for a in (5, 50, 105)],
                       "jigsawDataHandler": "", "trackingFeatureOpenAnalytics": "analytics/events/feature_open",
                       "featureOpenIndex": V + "feature_open_index", "featureDurationPlay": V + "feature_duration",
                       "featureOpenEvent": "analytics/feature_open", "onShowBannerAdEvent": "home/events/show_banner"}], [
        obj("Title", [rt((0.5, 1), (0.5, 1), (0, -40), (900, 80)),
                      text("key_chapter", 64, "#ffffff", outline=6, outline_color="#a8560f"), localized()]),
        obj("PartName", [rt((0.5, 1), (0.5, 1), (0, -112), (900, 60)), text("", 44, "#fff4dc", outline=4, outline_color="#5a3318")]),
        obj("Frame", [centred((0, 80), (680, 420)), image(S + "table_frame", imageType="Sliced")], [
            obj("Picture", [rt((0, 0), (1, 1), (0, 0), (-40, -40)), image("", preserveAspect=True)]),
        ]),
        obj("Progress", [centred((0, -200), (bar_w, 56)), image(S + "bar_back", imageType="Sliced")], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-12, -12)), image(S + "bar_fill", imageType="Filled", fillMethod="Horizontal",
                                                                         fillAmount=0)]),
            obj("Count", [rt((0.5, 0), (0.5, 0), (0, -34), (300, 50)), text("0/105", 36, "#ffffff", outline=4, outline_color="#3a1f0e")]),
        ] + chests),
        obj("Play", [centred((0, -350), (360, 130)), image(S + "play", raycast=True), {"type": "Button"}], [
            obj("Label", [full(), text("jigsaw_play", 54, "#ffffff", outline=5, outline_color="#1f6b14"), localized()]),
        ], active=False),
        obj("Done", [centred((0, -350), (360, 110))], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (40, 0), (76, 76)), image(S + "check")]),
            obj("Label", [rt((0, 0), (1, 1), (45, 0), (-90, 0)), text("jigsaw_done", 52, "#ffffff", outline=5, outline_color="#2f8a1f"),
                          localized()]),
        ], active=False),
        obj("Video", [centred((305, -350), (190, 100)), image(S + "ad_button", raycast=True), {"type": "Button"}], [
            obj("Label", [full(), text("jigsaw_video_replay", 40, "#ffffff", outline=4, outline_color="#1f6b14"), localized()]),
        ], active=False),
        obj("Locked", [centred((0, -350), (360, 110))], [
            obj("Icon", [rt((0, 0.5), (0, 0.5), (40, 0), (70, 62)), image(S + "lock")]),
            obj("Label", [rt((0, 0), (1, 1), (45, 0), (-90, 0)), text("jigsaw_locked", 50, "#ffffff", outline=5, outline_color="#4a4a58"),
                          localized()]),
        ], active=False),
    ], active=(name == "Page1"))


def arrow(name, x, label):
    return obj(name, [centred((x, 60), (110, 110)), image(S + "tool_button", raycast=True), {"type": "Button"}], [
        obj("Label", [full(), text(label, 66, "#ffffff", outline=5, outline_color="#17477d")]),
        obj("Notify", [rt((1, 1), (1, 1), (-14, -14), (44, 44)), image(S + "alert")], active=False),
    ])


def dropdown():
    D = "Nav/Dropdown"
    item = obj("Item", [rt((0, 1), (1, 1), (0, 0), (0, 96), pivot=(0.5, 1)), image(S + "row", imageType="Sliced", raycast=True),
                        {"type": "LayoutElement", "preferredHeight": 96}, {"type": "Button"}], [
        obj("Label", [full(), text("", 32, "#6b4424")])], active=False)
    return obj("Dropdown", [rt((0.5, 1), (0.5, 1), (-150, -390), (360, 96)), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 55},
                            {"type": "ChapterDropdown", "headerButton": D + "/Header", "headerLabelText": D + "/Header/Label",
                             "panelRoot": D + "/Panel", "scrollRect": D + "/Panel", "contentRoot": D + "/Panel/Content",
                             "itemButtonTemplate": D + "/Panel/Content/Item", "outsideBlocker": D + "/Blocker"}], [
        obj("Blocker", [rt((0.5, 1), (0.5, 1), (150, 390 - 960), (1080, 1920)), image("sprites/white_square", "#00000001", raycast=True),
                        {"type": "Button"}], active=False),
        obj("Header", [full(), image(S + "row", imageType="Sliced", raycast=True), {"type": "Button"}], [
            obj("Label", [rt((0, 0), (1, 1), (-24, 0), (-70, 0)), text("", 30, "#6b4424")]),
            obj("Caret", [rt((1, 0.5), (1, 0.5), (-36, 0), (50, 50)), text("v", 36, "#c9965a")]),
        ]),
        obj("Panel", [rt((0, 1), (1, 1), (0, -104), (0, 320), pivot=(0.5, 1)), image(S + "tray", imageType="Sliced", raycast=True),
                      {"type": "Mask"}, {"type": "ScrollRect", "content": D + "/Panel/Content", "horizontal": False,
                                         "vertical": True, "movementType": "Clamped"}], [
            obj("Content", [rt((0, 1), (1, 1), (0, -8), (-24, 0), pivot=(0.5, 1)),
                            {"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True, "childControlHeight": False,
                             "childForceExpandWidth": True, "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item]),
        ], active=False),
    ])


def picker():
    K = "PartPicker/"
    cell_path = K + "Panel/Grid/Content/Cell"
    cell = obj("Cell", [centred((0, 0), (250, 300)), image(S + "row", imageType="Sliced", raycast=True), {"type": "Button"},
                        {"type": "JigSawChapterUI", "chapterIdTxt": cell_path + "/Number", "lockImg": cell_path + "/Lock",
                         "completeImg": cell_path + "/Done", "chapterImg": cell_path + "/Picture",
                         "progressObj": cell_path + "/Progress", "notUnlockObj": cell_path + "/Dim",
                         "progressTxt": cell_path + "/Progress/Count", "buttonUI": cell_path,
                         "numberKey": "jigsaw_part_number"}], [
        obj("Picture", [rt((0.5, 1), (0.5, 1), (0, -85), (220, 130)), image("", preserveAspect=True)]),
        obj("Dim", [rt((0.5, 1), (0.5, 1), (0, -85), (220, 130)), image("sprites/white_square", "#1a103399")], active=False),
        obj("Lock", [rt((0.5, 1), (0.5, 1), (0, -85), (80, 72)), image(S + "lock")], active=False),
        obj("Done", [rt((1, 1), (1, 1), (-30, -30), (60, 60)), image(S + "check")], active=False),
        obj("Number", [rt((0.5, 0), (0.5, 0), (0, 100), (240, 50)), text("jigsaw_part_number", 38, "#6b4424"), localized()]),
        obj("Progress", [rt((0.5, 0), (0.5, 0), (0, 44), (200, 44)), image(S + "bar_back", imageType="Sliced")], [
            obj("Count", [full(), text("0/105", 28, "#ffffff")])], active=False),
    ], active=False)
    seq = K + "Panel/Sequence"
    seq_item = obj("Item", [rt((0, 1), (1, 1), (0, 0), (0, 90), pivot=(0.5, 1)), image(S + "row", imageType="Sliced", raycast=True),
                            {"type": "LayoutElement", "preferredHeight": 90}, {"type": "CanvasGroup"}, {"type": "Button"}], [
        obj("Label", [rt((0, 0), (1, 1), (-20, 0), (-120, 0)), text("", 38, "#6b4424")]),
        obj("Lock", [rt((1, 0.5), (1, 0.5), (-50, 0), (50, 44)), image(S + "lock")], active=False)], active=False)
    sequence = obj("Sequence", [rt((0.5, 1), (0.5, 1), (0, -190), (640, 96)),
                                {"type": "PartSequenceDropdown", "chapterData": "jigsaw/container", "headerButton": seq + "/Header",
                                 "headerLabelText": seq + "/Header/Label", "panelRoot": seq + "/Panel", "scrollRect": seq + "/Panel",
                                 "contentRoot": seq + "/Panel/Content", "itemButtonTemplate": seq + "/Panel/Content/Item",
                                 "outsideBlocker": seq + "/Blocker", "selectedBoardEvent": E + "go_to_board"}], [
        obj("Blocker", [rt((0.5, 0.5), (0.5, 0.5), (0, -500), (900, 1300)), image("sprites/white_square", "#00000001", raycast=True),
                        {"type": "Button"}], active=False),
        obj("Header", [full(), image(S + "row", imageType="Sliced", raycast=True), {"type": "Button"}], [
            obj("Label", [rt((0, 0), (1, 1), (-30, 0), (-100, 0)), text("", 40, "#6b4424")]),
            obj("Caret", [rt((1, 0.5), (1, 0.5), (-45, 0), (60, 60)), text("v", 40, "#c9965a")])]),
        obj("Panel", [rt((0, 1), (1, 1), (0, -100), (0, 560), pivot=(0.5, 1)), image(S + "tray", imageType="Sliced", raycast=True),
                      {"type": "Mask"}, {"type": "ScrollRect", "content": seq + "/Panel/Content", "horizontal": False,
                                         "vertical": True, "movementType": "Clamped"}], [
            obj("Content", [rt((0, 1), (1, 1), (0, -8), (-24, 0), pivot=(0.5, 1)),
                            {"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True, "childControlHeight": False,
                             "childForceExpandWidth": True, "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [seq_item])], active=False),
    ])
    grid = obj("Grid", [centred((0, -110), (840, 900)), {"type": "Mask"}, image("sprites/white_square", "#ffffff01", raycast=True),
                        {"type": "ScrollRect", "content": K + "Panel/Grid/Content", "horizontal": False, "vertical": True},
                        {"type": "ScrollClampEnds", "scrollRect": K + "Panel/Grid", "viewport": K + "Panel/Grid",
                         "content": K + "Panel/Grid/Content"}], [
        obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                        {"type": "GridLayoutGroup", "cellSize": [250, 300], "spacing": [20, 20], "childAlignment": "UpperCenter",
                         "constraint": "FixedColumnCount", "constraintCount": 3, "padding": [10, 10, 10, 10]},
                        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [cell])])
    pages = obj("Pages", [rt((0.5, 0), (0.5, 0), (0, 70), (600, 100))], [
        obj("Prev", [rt((0, 0.5), (0, 0.5), (60, 0), (100, 100)), image(S + "tool_button", raycast=True), {"type": "Button"}], [
            obj("Label", [full(), text("<", 60, "#ffffff")])]),
        obj("Page", [full(), text("1", 50, "#6b4424")]),
        obj("Next", [rt((1, 0.5), (1, 0.5), (-60, 0), (100, 100)), image(S + "tool_button", raycast=True), {"type": "Button"}], [
            obj("Label", [full(), text(">", 60, "#ffffff")])]),
    ], active=False)
    # Its own canvas, over the home screen's side buttons and under the popups (100).
    return obj("PartPicker", [full(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 60}, {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                              {"type": "JigsawChapterSelectController", "chapterSelectMenu": "PartPicker",
                               "closeBtn": K + "Panel/CloseButton", "nextPageBtn": K + "Panel/Pages/Next",
                               "prePageBtn": K + "Panel/Pages/Prev", "pageTxt": K + "Panel/Pages/Page",
                               "content": K + "Panel/Grid/Content", "viewport": K + "Panel/Grid",
                               "btnPageContainer": K + "Panel/Pages", "puzzleView": "", "puzzleChapterData": "jigsaw/chapter_1",
                               "goToJigsawChapter": E + "go_to_jigsaw_chapter", "jigSowChapterUI": cell_path,
                               "jigsawDataHandler": "", "trackingFeatureOpenAnalytics": "analytics/events/feature_open",
                               "featureOpenIndex": V + "feature_open_index", "featureDurationPlay": V + "feature_duration",
                               "featureOpenEvent": "analytics/feature_open", "onShowBannerAdEvent": "home/events/show_banner"}], [
        obj("Dim", [full(), image("sprites/white_square", "#1a1033c8", raycast=True)]),
        obj("Panel", [centred((0, 0), (900, 1300)), image("sprites/popups/panel", imageType="Sliced")], [
            obj("Header", [rt((0.5, 1), (0.5, 1), (0, 0), (700, 150)), image("sprites/popups/header", imageType="Sliced")], [
                obj("Title", [rt((0, 0), (1, 1), (0, 4), (-40, 0)), text("jigsaw_parts", 60, "#ffffff", outline=6,
                                                                           outline_color="#a8401a"), localized()])]),
            grid, pages, sequence,
            obj("CloseButton", [rt((1, 1), (1, 1), (-34, -34), (120, 120)), image("sprites/popups/close_button", raycast=True),
                                {"type": "Button"}], [obj("Label", [full(), text("X", 60, "#ffffff", outline=4, outline_color="#8f1f1f")])]),
        ]),
    ])


def view():
    earn = obj("EarnPieces", [rt((0.5, 1), (0.5, 1), (278, -390), (130, 130)), image(S + "tool_button", raycast=True),
                           {"type": "EarnPieceButton"},
                           {"type": "ButtonUI", "animationAsset": "prefabs/popups/button_press",
                            "onClick": [{"target": "Nav/EarnPieces", "component": "EarnPieceButton", "operation": "OnOpenEarnPiecePopup"}],
                            **SOUND}], [
            obj("Icon", [centred((0, 12), (70, 70)), image(S + "piece_icon")]),
            obj("Label", [rt((0.5, 0), (0.5, 0), (0, -24), (220, 44)), text("jigsaw_earn_button", 30, "#ffffff", outline=3,
                                                                              outline_color="#5a3318"), localized()])])
    return obj("JigsawView", [full(),
                              {"type": "PuzzleView", "id": "jigsaw_view", "page1": MUSEUM + "Page1", "page2": MUSEUM + "Page2",
                               "puzzleContainer": "jigsaw/container", "puzzleChapter": "jigsaw/chapter_1", "rewardAware": "",
                               "jigsawChapterSelectController": "PartPicker", "progressBar": "ChapterProgress",
                               "chapterProgressFill": "ChapterProgress/Fill", "chapterProgressText": "ChapterProgress/Count",
                               "transformMove": "Museum/Strip", "nextButton": "Next", "prevButton": "Prev",
                               "jigsowSelectBtn": "Nav/PickerButton", "skeKing": "King", "animMove": "walk", "animIdle": "idle",
                               "notifyCompletePart": E + "complete_part", "activeButtonPlay": E + "active_button_play",
                               "onNextChapter": E + "next_chapter", "goToJigsawChapter": E + "go_to_jigsaw_chapter",
                               "goToBoard": E + "go_to_board", "playSoundEvent": "sounds/events/play_sound",
                               "stopPuzzleBGM": "sounds/events/stop_sound", "puzzleBGM": "sounds/music_puzzle",
                               "homeBGM": "sounds/music_menu", "selectDropdown": "Nav/Dropdown"},
                              {"type": "JigsawDataHandler", "onUpdatePieceQuantity": E + "update_piece_quantity",
                               "onUpdateCorrectPiece": E + "update_correct_piece", "puzzleContainer": "jigsaw/container"},
                              {"type": "RewardAware", "puzzleChapterData": "jigsaw/chapter_1", "lefRewardNotify": "Prev/Notify",
                               "rightRewardNotify": "Next/Notify", "onBoardSelected": E + "museum_board_selected"}], [
        obj("Header", [rt((0.5, 1), (0.5, 1), (0, -250), (900, 110)),
                       text("jigsaw_tab", 72, "#ffffff", outline=6, outline_color="#a8560f"), localized()]),
        obj("Museum", [centred((0, -20), (1080, 1000))], [
            obj("Strip", [full()], [page("Page1"), page("Page2")])]),
        arrow("Prev", -310, "<"),
        arrow("Next", 310, ">"),
        obj("King", [rt((0.5, 0), (0.5, 0), (-300, 330), (240, 240)),
                     {"type": "SkeletonGraphic", "skeletonData": "skeletons/king", "startingAnimation": "idle", "startingLoop": True}]),
        obj("ChapterProgress", [rt((0.5, 0), (0.5, 0), (90, 300), (380, 56)), image(S + "bar_back", imageType="Sliced")], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (-12, -12)), image(S + "bar_fill", imageType="Filled", fillMethod="Horizontal",
                                                                         fillAmount=0)]),
            obj("Count", [full(), text("0/3", 36, "#ffffff", outline=3, outline_color="#3a1f0e")]),
        ]),
        obj("Nav", [full()], [
            dropdown(),
            obj("PickerButton", [rt((0.5, 1), (0.5, 1), (110, -390), (160, 96)), image(S + "play", raycast=True), {"type": "Button"}], [
                obj("Label", [full(), text("jigsaw_parts", 34, "#ffffff", outline=4, outline_color="#1f6b14"), localized()])]),
            earn,
        ]),
        picker(),
    ])


def main():
    for name, desc in SPRITES.items():
        write(f"content/sprites/jigsaw/{name}.json", {"type": "Sprite", **desc})
    for name, kind in EVENTS.items():
        write(f"content/jigsaw/events/{name}.json", {"type": kind})
    for name, desc in VARIABLES.items():
        write(f"content/jigsaw/variables/{name}.json", desc)
    for lang, values in TEXTS.items():
        texts = dict(zip(KEYS, values))
        texts.update(zip(TOOL_KEYS, TOOL_TEXTS[lang]))
        texts.update(zip(MUSEUM_KEYS, MUSEUM_TEXTS[lang]))
        write(f"content/localization/jigsaw/{lang}.json", {"language": lang, "texts": texts})
    p = popup()
    p = {"generated": GEN, **p}
    write("content/prefabs/jigsaw/puzzle_game_play.json", p)
    tool_popups()
    # The museum's music (the clip comes from tools/gen_sounds.py).
    write("content/sounds/music_puzzle.json", {"type": "SoundData", "audioClips": ["sounds/clips/music_puzzle"], "volume": 0.6,
                                               "loop": True, "timeDelayPlay": 0})
    v = view()
    v = {"generated": GEN, **v}
    write("content/prefabs/jigsaw/jigsaw_view.json", v)


if __name__ == "__main__":
    main()
