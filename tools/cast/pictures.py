# Single pictures of the cast's props: the little hero the traps and bosses aim at, the thief, the
# dog, the crates the train flings, the king's flag, and the board's treasure-chest item.
import math

from . import figures
from .draw import (C, Canvas, capsule, circle, cone, ellipse, fill, inter, leaf, lin, poly, rrect, sd_arc, star, union)
from .figures import part

IDLE = figures.POSES["idle"][0]


def hero():
    figures.frame("hero", IDLE, "sprites/cast/hero", 144, 180)


def thief():
    f = dict(IDLE, eyes="right", mouth="grit", front=50, back=-40)
    figures.frame("thief", f, "sprites/cast/thief", 140, 180)


def dog():
    """A brown pup seen from the side, looking right, its tail up."""
    cv = Canvas(132, 120, figures.K)
    body_c = (56, 76)
    fill(cv, ellipse(62, 110, 44, 6), (0, 0, 0, 0.28), aa=4)
    brown, brown2 = "#c8844a", "#8a5426"
    part(cv, cone(26, 70, 10, 40, 5, 3), lin(brown, brown2, 40, 70))  # the tail
    for x in (34, 50, 70, 86):
        part(cv, capsule(x, 80, x + 1, 104, 6), lin(brown, brown2, 80, 104))
    part(cv, ellipse(*body_c, 36, 22), lin(brown, brown2, 54, 98), 3.5, shine=(0.3, 54, 70))
    fill(cv, ellipse(60, 84, 20, 9), C("#f4d8b0"))
    part(cv, circle(94, 50, 22), lin(brown, brown2, 28, 72), 3.5, shine=(0.3, 28, 44))
    part(cv, ellipse(110, 58, 14, 10), C("#f4d8b0"))  # the muzzle
    part(cv, leaf(82, 52, 26, 12, 100), lin("#7a4420", "#4a2410", 40, 64), 3)  # the ear
    fill(cv, ellipse(120, 52, 5, 4), C("#2a2440"))
    fill(cv, ellipse(98, 44, 4, 5), C("#2a2440"))
    fill(cv, circle(99, 42.5, 1.4), (1, 1, 1, 1))
    fill(cv, lambda x, y: sd_arc(x, y, 112, 60, 6, 1.5, 200, 320), C("#2a2440"))
    fill(cv, ellipse(114, 68, 4, 5), C("#ff7a8a"))  # the tongue
    fill(cv, rrect(84, 70, 12, 4, 2), C("#e84a4a"))  # a collar
    fill(cv, circle(88, 76, 3.5), C("#ffd04a"))
    cv.save("sprites/cast/dog")


def crate():
    cv = Canvas(100, 100, figures.K)
    box = rrect(50, 50, 44, 44, 6)
    part(cv, box, lin("#d8a060", "#9a6a34", 6, 94), 4, shine=(0.25, 6, 40))
    for y in (34, 66):
        fill(cv, inter(box, lambda x, yy, y=y: abs(yy - y) - 1.4), C("#6a4420", 0.8))
    brace = inter(rrect(50, 50, 38, 38, 4), union(capsule(14, 14, 86, 86, 6), capsule(14, 86, 86, 14, 6)))
    part(cv, brace, lin("#c08a4a", "#8a5a2a", 10, 90), 2.5)
    for (x, y) in ((14, 14), (86, 14), (14, 86), (86, 86)):
        fill(cv, circle(x, y, 3.2), C("#8a98a8"))
    cv.save("sprites/cast/crate")


def flag():
    """The king's goal flag: a pole with a waving red pennant and a gold crown on it."""
    cv = Canvas(80, 120, figures.K)
    fill(cv, ellipse(24, 114, 18, 4), (0, 0, 0, 0.3), aa=3)
    part(cv, rrect(20, 62, 3.5, 52, 3), lin("#e8e0d0", "#9a8a70", 10, 114), 2.5)
    part(cv, circle(20, 10, 6), lin("#fff0a0", "#d89a20", 4, 16), 2.5)
    wave = lambda x, y: max(abs(y - 34 - 6 * math.sin((x - 24) / 12)) - 18 * (1 - (x - 24) / 140), 24 - x, x - 74)  # noqa: E731
    part(cv, wave, lin("#ff6a5a", "#b8302a", 14, 56), 3)
    fill(cv, star(46, 33, 8, 3.6), C("#ffe06a"))
    cv.save("sprites/cast/flag")


def jobs():
    return [(fn, ()) for fn in (hero, thief, dog, crate, flag)]
