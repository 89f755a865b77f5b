#!/usr/bin/env python3
"""Writes the rank boards' content: the weekly counts of the two weekly boards, the weekly period,
the offline league (bot models, names, counts), the rank rewards, the rank popup (tabs all-time,
weekly and league; each board with its podium of three with a shine, the recycled list of rows
with flag, avatar, frame, name, score and rank badge, the player's own row and the countdown), the
reward popup, the home button, pictures and texts. `wire_menu` places the button and the rank
manager on the home screen, `wire_manager` lists the popups, `wire_level` gives the level flow the
weekly counts. Run from the repository root: python3 tools/content/rank.py [--out DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import parts  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402
from parts import BROWN, FULL, SOUND, button, call, image, localized, obj, rt, text  # noqa: E402

R = "rank/"
S = "sprites/rank/"
TOOL = "content/rank.py"
USER_NAME = "home/profile/user_name"
COUNTRY_CODE = "home/profile/country_code"
COUNTRIES = "home/profile/countries"
AVATARS = "home/profile/avatar_source"
FRAMES = "home/profile/frame_source"
WEEKLY_DATA = R + "weekly_data"
LEAGUE = R + "league/weekly_players"
ONLINE_SCORE = R + "variables/weekly_score_online"
LEAGUE_SCORE = R + "variables/weekly_score_league"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]
POPUPS = ["prefabs/popups/rank_popup", "prefabs/popups/rank_reward_popup"]


def write(key, value, stamp=False):
    parts.OUT = CONTENT
    parts.write(key, stamped(TOOL, value) if stamp else value)


TEXTS = {
    "rank_title": ["Rankings", "Clasificación", "Classificação", "Rangliste", "Classement", "Рейтинг", "ランキング", "랭킹",
                   "Bảng xếp hạng", "อันดับ", "Peringkat", "排行榜"],
    "rank_button": ["Rank", "Ranking", "Ranking", "Rang", "Rang", "Рейтинг", "ランク", "랭킹", "Hạng", "อันดับ", "Peringkat", "排名"],
    "rank_tab_all": ["All Time", "Siempre", "Geral", "Ewig", "Global", "Всё время", "総合", "전체", "Mọi lúc", "ตลอดกาล",
                     "Sepanjang", "总榜"],
    "rank_tab_weekly": ["Weekly", "Semanal", "Semanal", "Woche", "Semaine", "Неделя", "週間", "주간", "Tuần", "รายสัปดาห์",
                        "Mingguan", "周榜"],
    "rank_tab_league": ["League", "Liga", "Liga", "Liga", "Ligue", "Лига", "リーグ", "리그", "Giải đấu", "ลีก", "Liga", "联赛"],
    "rank_loading": ["Loading...", "Cargando...", "Carregando...", "Lädt...", "Chargement...", "Загрузка...", "読み込み中...",
                     "불러오는 중...", "Đang tải...", "กำลังโหลด...", "Memuat...", "加载中..."],
    "rank_you": ["YOU", "TÚ", "VOCÊ", "DU", "VOUS", "ВЫ", "あなた", "나", "BẠN", "คุณ", "ANDA", "你"],
    "rank_ends_in": ["Ends in", "Termina en", "Termina em", "Endet in", "Fin dans", "До конца", "残り", "남은 시간", "Kết thúc sau",
                     "สิ้นสุดใน", "Berakhir", "剩余"],
    "rank_reward_title": ["Top Player!", "¡Top jugador!", "Top jogador!", "Top-Spieler!", "Top joueur !", "Лучший игрок!",
                          "トッププレイヤー！", "최고의 플레이어!", "Người chơi hàng đầu!", "ผู้เล่นอันดับต้น!", "Pemain Teratas!", "顶尖玩家！"],
    "rank_reward_text": ["Your reward for last week's rank", "Tu premio por el puesto de la semana pasada",
                         "Seu prêmio pela posição da semana passada", "Deine Belohnung für den Rang der letzten Woche",
                         "Votre récompense pour le rang de la semaine dernière", "Награда за место на прошлой неделе",
                         "先週の順位の報酬", "지난주 순위 보상", "Phần thưởng hạng tuần trước", "รางวัลอันดับสัปดาห์ที่แล้ว",
                         "Hadiah peringkat minggu lalu", "上周排名奖励"],
    "rank_unlock": ["Unlock Level {0}", "Se desbloquea en el nivel {0}", "Desbloqueia no nível {0}", "Ab Level {0}",
                    "Débloqué au niveau {0}", "Откроется на уровне {0}", "レベル{0}で解放", "레벨 {0}에 열림", "Mở ở cấp {0}",
                    "ปลดล็อกที่เลเวล {0}", "Buka di level {0}", "第{0}关解锁"],
    "rank_claim": ["Claim", "Reclamar", "Resgatar", "Abholen", "Récupérer", "Забрать", "受け取る", "받기", "Nhận", "รับ", "Klaim", "领取"],
}

GOLD, SILVER, BRONZE = ("#fff3a0", "#f2b632"), ("#f4f6fa", "#b7c0cc"), ("#ffd9b0", "#d08a4e")
SPRITES = {
    "row": {"shape": "roundrect", "width": 900, "height": 120, "radius": 28, "gradient": "vertical", "color": "#ffffff",
            "color2": "#f1e6d6", "outline": 4, "outlineColor": "#c8a67e"},
    "row_gold": {"shape": "roundrect", "width": 900, "height": 120, "radius": 28, "gradient": "vertical", "color": GOLD[0],
                 "color2": GOLD[1], "outline": 4, "outlineColor": "#b07a10"},
    "row_silver": {"shape": "roundrect", "width": 900, "height": 120, "radius": 28, "gradient": "vertical", "color": SILVER[0],
                   "color2": SILVER[1], "outline": 4, "outlineColor": "#7d8794"},
    "row_bronze": {"shape": "roundrect", "width": 900, "height": 120, "radius": 28, "gradient": "vertical", "color": BRONZE[0],
                   "color2": BRONZE[1], "outline": 4, "outlineColor": "#8f5424"},
    "row_you": {"shape": "roundrect", "width": 900, "height": 120, "radius": 28, "gradient": "vertical", "color": "#d8f7c4",
                "color2": "#8fd86a", "outline": 4, "outlineColor": "#3f8a26"},
    "badge_1": {"shape": "circle", "width": 96, "height": 96, "gradient": "vertical", "color": GOLD[0], "color2": GOLD[1],
                "outline": 5, "outlineColor": "#b07a10", "highlight": 0.5},
    "badge_2": {"shape": "circle", "width": 96, "height": 96, "gradient": "vertical", "color": SILVER[0], "color2": SILVER[1],
                "outline": 5, "outlineColor": "#7d8794", "highlight": 0.5},
    "badge_3": {"shape": "circle", "width": 96, "height": 96, "gradient": "vertical", "color": BRONZE[0], "color2": BRONZE[1],
                "outline": 5, "outlineColor": "#8f5424", "highlight": 0.5},
    "shine": {"shape": "star", "width": 360, "height": 360, "points": 12, "innerRadius": 0.45, "color": "#fff6b080"},
    "podium": {"shape": "roundrect", "width": 290, "height": 330, "radius": 36, "gradient": "vertical", "color": "#fff8ec",
               "color2": "#f0dcc0", "outline": 5, "outlineColor": "#c8a67e"},
    "tab_on": {"shape": "roundrect", "width": 300, "height": 100, "radius": 40, "gradient": "vertical", "color": "#ffcf5a",
               "color2": "#f08a1e", "outline": 5, "outlineColor": "#a8501a"},
    "tab_off": {"shape": "roundrect", "width": 300, "height": 100, "radius": 40, "color": "#e9d8bf", "outline": 4,
                "outlineColor": "#b8956a"},
    "you_tag": {"shape": "capsule", "width": 110, "height": 44, "color": "#3f8a26", "outline": 3, "outlineColor": "#ffffff"},
    "timer": {"shape": "capsule", "width": 460, "height": 64, "color": "#2b1f73e6"},
    "home_button": {"shape": "roundrect", "width": 150, "height": 150, "radius": 36, "gradient": "vertical", "color": "#ffe08a",
                    "color2": "#e8962a", "outline": 6, "outlineColor": "#a8501a", "highlight": 0.4, "shadow": True,
                    "shadowOffset": 6, "shadowSoftness": 8, "shadowColor": "#00000040"},
    "cup": {"shape": "star", "width": 96, "height": 96, "points": 5, "innerRadius": 0.5, "gradient": "vertical",
            "color": "#fff3a0", "color2": "#f2b632", "outline": 4, "outlineColor": "#a8501a"},
}
STYLES = {"rank1": (S + "row_gold", "#6b4424"), "rank2": (S + "row_silver", "#3b4350"), "rank3": (S + "row_bronze", "#5a2e10"),
          "rankYou": (S + "row_you", "#1f4a10"), "outRank": (S + "row", "#6b4424")}
POPUP = {"animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel", "isPlaySoundWhenOpen": True,
         "playSoundEvent": "sounds/events/play_sound", "pauseSoundEvent": "sounds/events/pause_sound", "soundOpen": "sounds/popup_open"}
REWARDS = [(1, [("coin", 1000), ("bomb", 2)]), (2, [("coin", 600), ("bomb", 1)]), (3, [("coin", 300)])]


def data_assets():
    def var(key, kind, data_key, **extra):
        write(key, dict({"type": kind, "_persistWithGameData": True, "_dataKey": data_key, "_value": 0, "_defaultValue": 0}, **extra))
    write(WEEKLY_DATA, {"type": "WeeklyData", "id": "rank_weekly", "startWeeklyTime": "2025-10-01T00:00:00Z",
                        "resetWeeklyDays": 7, "timeDelayCheckReward": 180})
    var(ONLINE_SCORE, "OnlineWeeklyScore", "rank_weekly_score_online", weeklyData=WEEKLY_DATA)
    var(LEAGUE_SCORE, "LeagueWeeklyScore", "rank_weekly_score_league", weeklyPlayersData=LEAGUE)
    write(R + "variables/level_unlock", {"type": "IntVariable", "_value": 2, "_defaultValue": 2, "_readOnly": True})
    write(R + "variables/level_week_unlock", {"type": "IntVariable", "_value": 1, "_defaultValue": 1, "_readOnly": True})
    days = {"easy": (5, 15), "normal": (10, 25), "hard": (18, 35), "very_hard": (25, 50)}
    configs = []
    for n, (kind, (lo, hi)) in enumerate(days.items()):
        configs.append({"type": kind, "updatePointWhenOffline": n % 2 == 1, "pointMin": n * 10, "pointMax": n * 10 + 20,
                        "days": [{"pointIncreaseMin": lo + d, "pointIncreaseMax": hi + d * 2} for d in range(7)],
                        "hourPlayTimeMin": 4, "hourPlayTimeMax": 12, "hourStartTimeMin": 6, "hourStartTimeMax": 14})
    write(R + "league/bot_configs", {"type": "PlayerBotConfig", "id": "rank_bot_configs", "configs": configs})
    write(R + "league/bot_names", {"type": "PlayerBotNameConfig", "id": "rank_bot_names",
                                   "firstName": ["Anna", "Ben", "Clara", "David", "Emma", "Felix", "Grace", "Henry", "Iris",
                                                 "Jack", "Kira", "Leo", "Mia", "Noah", "Olga", "Paul", "Rosa", "Sam"],
                                   "lastName": ["Smith", "Brown", "Miller", "Wilson", "Moore", "Taylor", "Clark", "Hall",
                                                "Young", "King", "Lopez", "Silva"],
                                   "adjective": ["Happy", "Brave", "Lucky", "Sunny", "Swift", "Jolly", "Clever", "Bright"],
                                   "animal": ["Panda", "Tiger", "Otter", "Fox", "Koala", "Eagle", "Dolphin", "Owl"]})
    write(LEAGUE, {"type": "WeeklyPlayersData", "id": "rank_league", "frameSource": FRAMES, "avatarSource": AVATARS,
                   "playerName": USER_NAME, "playerScore": LEAGUE_SCORE, "countryResource": COUNTRIES,
                   "countryCode": COUNTRY_CODE, "startWeeklyTime": "2025-09-29T00:00:00", "resetWeeklyDays": 7,
                   "countConfigs": [{"botType": "easy", "count": 8}, {"botType": "normal", "count": 8},
                                    {"botType": "hard", "count": 6}, {"botType": "very_hard", "count": 3}],
                   "botConfigs": R + "league/bot_configs",
                   "nameConfigs": [{"botNameType": "only_first_name", "rate": 30}, {"botNameType": "full_name", "rate": 25},
                                   {"botNameType": "first_name_number", "rate": 25}, {"botNameType": "nick_name", "rate": 20}],
                   "botNameConfigs": R + "league/bot_names",
                   "extraConfigs": [{"botType": "easy", "rate": 30}, {"botType": "normal", "rate": 50},
                                    {"botType": "hard", "rate": 70}, {"botType": "very_hard", "rate": 90}]})
    for rank, prizes in REWARDS:
        keys = []
        for n, (kind, count) in enumerate(prizes):
            if kind == "coin":
                r = {"type": "RewardCoinData", "rewardType": "Coin", "icon": "sprites/rewards/coin"}
            else:
                r = {"type": "RewardBoosterData", "rewardType": "Booster", "icon": "sprites/rewards/booster_" + kind,
                     "boosterType": kind.title(), "stringFormatValue": "x{0}"}
            r.update({"id": "rank_prize_%d_%d" % (rank, n), "count": count, "rewardName": r["rewardType"]})
            write(R + "rewards/prize_%d_%d" % (rank, n), r)
            keys.append(R + "rewards/prize_%d_%d" % (rank, n))
        write(R + "rewards/rank_%d" % rank, {"type": "RankRewardData", "id": "rank_reward_%d" % rank, "listReward": keys})


def label(key, size, color=BROWN, outline=None, align="MiddleCenter"):
    t = text(key, size, color, align, outline=outline[0] if outline else None, outline_color=outline[1] if outline else None)
    return [t, localized("outline" if outline else "default")]


def row(path, name, size, podium=False):
    """A rank row (RankElementUI) at `path` (its own path in the prefab)."""
    p = path + "/"
    w, h = size
    comp = {"type": "RankElementUI", "txtRank": p + "Rank", "txtUserName": p + "Name", "txtScore": p + "Score",
            "imgForceGround": p + "Back", "you": p + "You", "country": p + "Flag", "top": p + "Badge",
            "userProfileViewUI": p + "Picture", "top1": S + "badge_1", "top2": S + "badge_2", "top3": S + "badge_3"}
    pic = p + "Picture"
    # The row shows the looks its entry names, not the player's own.
    pair = [obj("Avatar", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (78, 78)) if not podium else rt((0.5, 0.5), (0.5, 0.5), (0, 0), (117, 117)),
                           image("sprites/profile/avatar_sunny"), {"type": "AvatarUI", "iconUI": pic + "/Avatar", "source": AVATARS, "isMyProfile": False}]),
            obj("Frame", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (100, 100)) if not podium else rt((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)),
                          image("sprites/profile/frame_wood"), {"type": "FrameUI", "iconUI": pic + "/Frame", "source": FRAMES, "isMyProfile": False}])]
    if podium:
        comp["shine"] = p + "Shine"
        kids = [
            obj("Shine", [rt((0.5, 1), (0.5, 1), (0, -110), (360, 360)), image(S + "shine"),
                          {"type": "RotateComponent", "speed": 0.08, "rotateZ": True}], active=False),
            obj("Back", [rt(*FULL), image(S + "podium", sliced=True)]),
            obj("Badge", [rt((0.5, 1), (0.5, 1), (0, 10), (96, 96)), image(S + "badge_1")]),
            obj("Rank", [rt((0.5, 1), (0.5, 1), (0, 10), (96, 96)), text("", 44, "#ffffff", outline=3, outline_color="#6b4424")]),
            obj("Picture", [rt((0.5, 1), (0.5, 1), (0, -110), (120, 120)), {"type": "UserProfileViewUI", "avatarUI": pic + "/Avatar",
                                                                           "frameUI": pic + "/Frame"}], pair),
            obj("Flag", [rt((0.5, 1), (0.5, 1), (62, -150), (60, 40)), image("sprites/flags/us")]),
            obj("Name", [rt((0, 0), (1, 0), (0, 62), (-24, 50), pivot=(0.5, 0)), text("", 34, BROWN)]),
            obj("Score", [rt((0, 0), (1, 0), (0, 14), (-24, 48), pivot=(0.5, 0)), text("", 40, "#d8521c", best_fit=False)]),
            obj("You", [rt((0.5, 0), (0.5, 0), (0, -18), (110, 44)), image(S + "you_tag")],
                [obj("Label", [rt(*FULL)] + label("rank_you", 26, "#ffffff"))], active=False)]
    else:
        kids = [
            obj("Back", [rt(*FULL), image(S + "row", sliced=True)]),
            obj("Badge", [rt((0, 0.5), (0, 0.5), (70, 0), (84, 84)), image(S + "badge_1")], active=False),
            obj("Rank", [rt((0, 0.5), (0, 0.5), (70, 0), (120, 80)), text("", 40, BROWN, min_size=18)]),
            obj("Picture", [rt((0, 0.5), (0, 0.5), (190, 0), (100, 100)), {"type": "UserProfileViewUI", "avatarUI": pic + "/Avatar",
                                                                          "frameUI": pic + "/Frame"}], pair),
            obj("Flag", [rt((0, 0.5), (0, 0.5), (262, -32), (54, 36)), image("sprites/flags/us")]),
            obj("Name", [rt((0, 0), (1, 1), (150, 0), (-560, -20)), text("", 38, BROWN, "MiddleLeft")]),
            obj("Score", [rt((1, 0.5), (1, 0.5), (-110, 0), (180, 70)), text("", 40, "#d8521c", "MiddleRight", best_fit=False)]),
            obj("You", [rt((1, 1), (1, 1), (-250, -4), (110, 44), pivot=(0.5, 1)), image(S + "you_tag")],
                [obj("Label", [rt(*FULL)] + label("rank_you", 26, "#ffffff"))], active=False)]
    return obj(name, [rt((0.5, 1), (0.5, 1), (0, 0), size, pivot=(0.5, 1)) if not podium else rt((0.5, 1), (0.5, 1), (0, 0), size), comp], kids)


def styles():
    return {k: {"spriteBackground": sprite, "colorText": col} for k, (sprite, col) in STYLES.items()}


def page_list(b, slots):
    """The paged list at `b` + "List": `slots` rows, the page number between previous and next."""
    L = b + "List/"
    rows = []
    for i in range(slots):
        r = row(L + "Content/Slot%d" % i, "Slot%d" % i, (900, 110))
        r["components"][0] = rt((0, 1), (1, 1), (0, -6 - 120 * i), (0, 110), pivot=(0.5, 1))
        rows.append(r)
    view = {"type": "RankUIPageView", "slots": [L + "Content/Slot%d" % i for i in range(slots)], "contentSlot": L + "Content",
            "textCurrentPage": L + "Pages/Page", "buttonNextPage": L + "Pages/Next", "buttonPreviousPage": L + "Pages/Previous",
            "displayRankCurve": [0.05, 0.02]}

    def arrow(n, op, x, flip):
        return obj(n, [rt((0.5, 0.5), (0.5, 0.5), (x, 0), (120, 84)), image("sprites/button", sliced=True, raycast=True),
                       button([call(b + "List", "RankUIPageView", op)])],
                   [obj("Label", [rt(*FULL), text("<" if flip else ">", 48, "#ffffff", outline=3, outline_color="#1d6a24",
                                                  best_fit=False)])], active=False)
    return obj("List", [rt((0, 0), (1, 1), (0, -95), (-60, -710)), view], [
        obj("Content", [rt(*FULL)], rows),
        obj("Pages", [rt((0, 0), (1, 0), (0, -50), (0, 90))], [
            arrow("Previous", "OnButtonPreviousPagePressed", -170, True),
            obj("Page", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (160, 84)), text("1", 44, BROWN, best_fit=False)]),
            arrow("Next", "OnButtonNextPagePressed", 170, False)])])


def board(ui, name, kind, table, score, extra, timer, slots=0):
    """One board of the screen `ui` (its RankUI's path and "/"): podium of three, the list (scrolling,
    or pages of `slots` rows), the own row, its countdown and loading cover."""
    top_ = ui + "Root/" + name + "/"
    b = top_ + "Board/"
    podium_pos = [(0, -70), (-310, -110), (310, -130)]  # rank 1 in the middle, higher
    podium = []
    for i, (x, y) in enumerate(podium_pos):
        r = row(b + "Podium/Top%d" % (i + 1), "Top%d" % (i + 1), (290, 300), podium=True)
        r["components"][0] = rt((0.5, 1), (0.5, 1), (x, y), (290, 300), pivot=(0.5, 1))
        podium.append(r)
    podium = [podium[1], podium[2], podium[0]]  # the first place drawn last, over the shines of the others
    cell = row(b + "List/Content/Cell", "Cell", (900, 120))
    cell["components"][0] = rt((0, 1), (1, 1), (0, 0), (0, 120), pivot=(0.5, 1))
    cell["components"][1]["imgForceGround"] = b + "List/Content/Cell/Back"
    lst = obj("List", [rt((0, 0), (1, 1), (0, -95), (-60, -710)), image("sprites/white_square", "#00000000", raycast=True),
                       {"type": "Mask"},
                       {"type": "ScrollRect", "content": b + "List/Content", "horizontal": False, "vertical": True,
                        "movementType": "Elastic"},
                       {"type": "RecycledList", "cellTemplate": b + "List/Content/Cell", "cellSize": 120, "spacing": 12,
                        "paddingStart": 6, "paddingEnd": 6, "extraCells": 2},
                       {"type": "RankUIScrollView", "scrollView": b + "List", "timeBetweenLoadMore": 1,
                        "displayRankCurve": [0.05, 0.02]}],
              [obj("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))], [cell])])
    if slots:
        lst = page_list(b, slots)
    own = row(b + "Me", "Me", (920, 130))
    own["components"][0] = rt((0.5, 0), (0.5, 0), (0, 20), (920, 130), pivot=(0.5, 0))
    kids = [obj("Podium", [rt((0, 1), (1, 1), (0, 0), (0, 520), pivot=(0.5, 1))], podium), lst, own]
    if timer:
        kids.insert(0, obj("Timer", [rt((0.5, 0), (0.5, 0), (0, 172), (460, 64), pivot=(0.5, 0)), image(S + "timer", sliced=True),
                                     {"type": "TimerUI", "initOnStart": False, "txtTime": b + "Timer/Time"}], [
            obj("Label", [rt((0, 0), (0.5, 1), (0, 0), (-10, 0))] + label("rank_ends_in", 30, "#ffffff")),
            obj("Time", [rt((0.5, 0), (1, 1), (0, 0), (-10, 0)), text("--:--", 32, "#ffe08a", best_fit=False)])]))
    comp = dict({"type": kind, "root": top_ + "Board", "block": top_ + "Block", "avatarSource": AVATARS, "frameSource": FRAMES,
                 "score": score, "countryCode": COUNTRY_CODE, "countryResource": COUNTRIES, "totalCount": 1000, "tableId": table,
                 "viewUI": b + "List", "myRank": b + "Me", "popupType": "Menu",
                 "listTopElement": [b + "Podium/Top1", b + "Podium/Top2", b + "Podium/Top3"],
                 "displayRankCurve": [0.05, 0.02]}, **styles())
    comp.update(extra)
    # The board's content lives under Board so the loading cover can stand in for it.
    content = obj("Board", [rt(*FULL)], kids)
    if timer:
        comp["timeWeeklyReset"] = b + "Timer"
    return obj(name, [rt(*FULL), comp], [
        content,
        obj("Block", [rt(*FULL), image("sprites/white_square", "#00000000", raycast=True)],
            [obj("Label", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 80))] + label("rank_loading", 44))], active=False)],
        active=False)


def tab(ui, name, key, op, x):
    p = ui + "Root/Tabs/" + name
    return obj(name, [rt((0.5, 0.5), (0.5, 0.5), (x, 0), (300, 100)), image("sprites/white_square", "#00000000", raycast=True),
                      button([call(ui[:-1], "RankUIBase", op)]),
                      {"type": "ButtonActiveUI", "groupActive": p + "/On", "groupDeactive": p + "/Off"}], [
        obj("On", [rt(*FULL), image(S + "tab_on", sliced=True)],
            [obj("Label", [rt((0, 0), (1, 1), (0, 0), (-20, 0))] + label(key, 38, "#ffffff", (3, "#a8501a")))], active=False),
        obj("Off", [rt(*FULL), image(S + "tab_off", sliced=True)],
            [obj("Label", [rt((0, 0), (1, 1), (0, 0), (-20, 0))] + label(key, 36, BROWN))])])


def rank_ui(ui, top, slots=0):
    """The screen root at `ui` (its path and "/"): tabs, the three boards, the loading cover; the
    boards start `top` below the screen's top edge and page `slots` rows at a time when given."""
    boards = [
        board(ui, "AllTimeBoard", "AllTimeRankBoardUI", "RANK_TABLE", "variables/level_current", {}, False, slots),
        board(ui, "WeeklyBoard", "WeeklyRankBoardUI", "WEEKLY_RANK_TABLE", ONLINE_SCORE,
              {"weeklyData": WEEKLY_DATA, "listReward": [R + "rewards/rank_%d" % r for r, _ in REWARDS]}, True, slots),
        board(ui, "LeagueBoard", "WeeklyRankBoardLocalUI", "LEAGUE", LEAGUE_SCORE,
              {"weeklyPlayersData": LEAGUE, "listReward": [R + "rewards/rank_%d" % r for r, _ in REWARDS], "totalCount": 100}, True,
              slots),
    ]
    return obj("RankUI", [rt(*FULL), {
        "type": "RankUIBase", "userName": USER_NAME, "popupType": "Menu", "tabDefault": "AllTime", "root": ui + "Root",
        "block": ui + "Block", "allTimeBoard": ui + "Root/AllTimeBoard", "weeklyBoard": ui + "Root/WeeklyBoard",
        "leagueBoard": ui + "Root/LeagueBoard", "buttonAllTime": ui + "Root/Tabs/AllTime", "buttonWeekly": ui + "Root/Tabs/Weekly",
        "buttonLeague": ui + "Root/Tabs/League"}], [
        obj("Root", [rt(*FULL)], [
            obj("Tabs", [rt((0, 1), (1, 1), (0, -(top - 65)), (0, 110))], [
                tab(ui, "AllTime", "rank_tab_all", "OnButtonAllTimePressed", -310),
                tab(ui, "Weekly", "rank_tab_weekly", "OnButtonWeeklyPressed", 0),
                tab(ui, "League", "rank_tab_league", "OnButtonLeaguePressed", 310)]),
        ] + [dict(b, components=[rt((0, 0), (1, 1), (0, -top / 2), (0, -top))] + b["components"][1:]) for b in boards],
            active=False),
        obj("Block", [rt(*FULL), image("sprites/white_square", "#00000000", raycast=True)],
            [obj("Label", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 80))] + label("rank_loading", 44))], active=False)])


def rank_popup():
    panel = [
        {"prefab": "prefabs/popups/parts/header", "name": "Header", "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
         "children": [{"name": "Title", "components": [{"type": "Text", "text": "rank_title", "bestFit": True, "minFontSize": 30},
                                                       localized("outline")]}]},
        rank_ui("Panel/RankUI/", 250),
        {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
         "components": [dict({"type": "ButtonUI", "onClick": [call("", "RankPopup", "Close")]}, **SOUND)]},
    ]
    comp = dict({"type": "RankPopup", "id": "rank_popup", "placement": "rank_popup", "rankUI": "Panel/RankUI"}, **POPUP)
    return obj("RankPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -30), (1000, 1720)), image("sprites/popups/panel", sliced=True, raycast=True)], panel)])


def reward_row(path):
    p = path + "/"
    return obj(path.split("/")[-1], [rt((0.5, 1), (0.5, 1), (0, -640), (760, 200)),
                                     {"type": "RewardGroupUI", "template": p + "Template", "content": p + "Content",
                                            "onCollectRewardEvent": "rewards/events/collect_reward", "timeNextToCreate": 0.1}], [
        obj("Content", [rt(*FULL), {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False,
                                    "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        obj("Template", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (170, 170)), {"type": "RewardUI", "icon": p + "Template/Icon",
                                                                           "txtValue": p + "Template/Value"}], [
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, 0), (120, 120)), image("sprites/rewards/coin")]),
            obj("Value", [rt((0, 0), (1, 0), (0, 0), (0, 50)), text("0", 42, BROWN, best_fit=False)])], active=False)])


def reward_popup():
    P = "Panel/"
    comp = dict({"type": "RankRewardPopup", "id": "rank_reward_popup", "placement": "rank_reward_popup",
                 "txtRank": P + "Icon/Rank", "iconRank": P + "Icon", "rewardGroupUI": P + "Rewards",
                 "rewardManager": "rewards/reward_manager", "listRank": [S + "badge_1", S + "badge_2", S + "badge_3"]}, **POPUP)
    return obj("RankRewardPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, comp], [
        obj("Dim", [rt(*FULL), image("sprites/white_square", color="#1a1033b8", raycast=True)]),
        obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (880, 980)), image("sprites/popups/panel", sliced=True, raycast=True)], [
            {"prefab": "prefabs/popups/parts/header", "name": "Header", "components": [{"type": "RectTransform", "sizeDelta": [680, 150]}],
             "children": [{"name": "Title", "components": [{"type": "Text", "text": "rank_reward_title", "bestFit": True,
                                                            "minFontSize": 30}, localized("outline")]}]},
            {"prefab": "prefabs/popups/parts/close_button", "name": "CloseButton",
             "components": [dict({"type": "ButtonUI", "onClick": [call("", "RankRewardPopup", "Close")]}, **SOUND)]},
            obj("Shine", [rt((0.5, 1), (0.5, 1), (0, -300), (420, 420)), image(S + "shine"),
                          {"type": "RotateComponent", "speed": 0.08, "rotateZ": True}]),
            obj("Icon", [rt((0.5, 1), (0.5, 1), (0, -300), (200, 200)), image(S + "badge_1")],
                [obj("Rank", [rt(*FULL), text("1", 96, "#ffffff", outline=5, outline_color="#6b4424", best_fit=False)])]),
            obj("Text", [rt((0.5, 1), (0.5, 1), (0, -470), (760, 100))] + label("rank_reward_text", 40)),
            reward_row(P + "Rewards"),
            obj("ClaimButton", [rt((0.5, 0), (0.5, 0), (0, 90), (420, 140)), image("sprites/button", sliced=True, raycast=True),
                                button([call("", "RankRewardPopup", "Claim")])],
                [obj("Label", [rt((0, 0), (1, 1), (0, 2), (-30, 0))] + label("rank_claim", 56, "#ffffff", (5, "#1d6a24")))]),
        ])])


def home_button():
    """The rank button, 150 x 150, anchored to the canvas's top left corner."""
    return obj("RankButton", [
        rt((0, 1), (0, 1), (270, -1360), (150, 150)),
        image("sprites/white_square", color="#00000000", raycast=True),
        button([call("", "RankButton", "OnClick")]),
        {"type": "TapView"},
        {"type": "RankButton", "id": "rank_button", "popupType": "Menu"}], [
        obj("Back", [rt(*FULL), image(S + "home_button")]),
        obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 14), (84, 84)), image(S + "cup")]),
        obj("Label", [rt((0, 0), (1, 0), (0, 6), (0, 40), pivot=(0.5, 0))] + label("rank_button", 28, "#ffffff", (3, "#a8501a"))),
    ])


def rank_view():
    """The rank screen as the home screen's ranks tab (between the counters and the tab bar)."""
    v = "Canvas/Views/Panel/RanksView/"
    return obj("RanksView", [rt(*FULL), {
        "type": "RankView", "id": "ranks_view", "rankUI": v + "State/Unlocked/Panel/RankUI", "levelUnlock": R + "variables/level_unlock",
        "levelCurrent": "variables/level_current", "unlockActiveUI": v + "State", "txtUnlock": v + "State/Locked/Card/Text",
        "stringFormatTextUnlock": "rank_unlock"}], [
        obj("State", [rt(*FULL), {"type": "ButtonActiveUI", "groupActive": v + "State/Unlocked", "groupDeactive": v + "State/Locked"}], [
            obj("Unlocked", [rt(*FULL)], [
                # Drawn over the home screen's buttons (the main canvas is 10, the popups 100 and up),
                # its top below the settings button; the tab pages its rows (the popup scrolls).
                obj("Panel", [rt((0, 0), (1, 1), (0, -125), (-60, -670)), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 20},
                              image("sprites/popups/panel", sliced=True, raycast=True)],
                    [rank_ui(v + "State/Unlocked/Panel/RankUI/", 150, 3)])]),
            obj("Locked", [rt(*FULL)], [
                obj("Card", [rt((0.5, 0.5), (0.5, 0.5), (0, 80), (820, 360)), image("sprites/ui/card", sliced=True)], [
                    obj("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0, 70), (140, 140)), image(S + "cup")]),
                    obj("Text", [rt((0.5, 0.5), (0.5, 0.5), (0, -80), (740, 110))] + label("rank_unlock", 54, "#4a3a8a"))])],
                active=False)])])


def write_all():
    for name, spec in SPRITES.items():
        write(S + name, dict({"type": "Sprite"}, **spec))
    data_assets()
    write("prefabs/popups/rank_popup", rank_popup(), stamp=True)
    write("prefabs/popups/rank_reward_popup", reward_popup(), stamp=True)
    write("prefabs/rank/rank_button", home_button(), stamp=True)
    for i, lang in enumerate(LANGS):
        write("localization/rank/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


def wire_menu(scene):
    """Places the rank button, the rank manager and the ranks tab's view (removing older copies first)."""
    parts.place_home_button(scene, "RankButton", "prefabs/rank/rank_button")
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    views = next(c for c in canvas["children"] if c.get("name") == "Views")
    panel = views["children"][0]
    view = rank_view()
    panel["children"] = [view if c.get("name") == "RanksView" else c for c in panel["children"]]
    parts.place_scene_object(scene, {"name": "RankManager", "components": [
        {"type": "RankManager", "weeklyScores": [ONLINE_SCORE], "weeklyPlayersData": LEAGUE,
         "leagueRewards": [R + "rewards/rank_%d" % r for r, _ in REWARDS], "popupType": "Menu", "timeDelayShowReward": 1.0},
        {"type": "WeeklyRankBotManager", "weeklyPlayersData": LEAGUE}]})


def wire_manager(templates):
    for key in POPUPS:
        if key not in templates:
            templates.append(key)


if __name__ == "__main__":
    write_all()
