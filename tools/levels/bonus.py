# Level 8 is a bonus level: its countdown cannot be lost (the time running out is a win too), and its
# points, capped at the target and at least 20, become the coins of the chest screen after the win.
BONUS_LEVEL = 8

def apply(number, level):
    if number != BONUS_LEVEL: return
    c = level["components"][0]
    c["type"] = "LevelBonus"
    c["coinBonusMin"] = 20
    c["coinBonus"] = "level/win/coin_bonus"
