"""The mother ship: a huge dark saucer by depth step, its wreck and the pieces that fly off
(bmp/boss.png: sprites 160 to 166, 175 to 178), and on the sprite sheet the burning marks
(167 to 174) and the flame over the wreck (179).

The game paints the ship's blinking lights itself at fixed offsets from the ship's corner; the
rim of each picture is fitted through those offsets so the lights sit on it.
"""
import math

import numpy as np

from art import Art, render

# Where the game paints the lights, per depth step (offsets from the ship's top-left corner).
SHIP_LIGHTS = {
    1: [(2, 38), (15, 45), (27, 48), (40, 49), (53, 50), (66, 50), (79, 50), (92, 48), (105, 45), (117, 39)],
    2: [(4, 41), (16, 47), (30, 51), (43, 52), (56, 53), (69, 53), (82, 53), (95, 51), (110, 48), (124, 41)],
    3: [(4, 43), (19, 50), (34, 54), (49, 55), (64, 56), (79, 56), (94, 55), (109, 53), (124, 48), (139, 43)],
    4: [(4, 46), (19, 53), (34, 57), (49, 59), (64, 60), (79, 60), (94, 59), (109, 56), (124, 53), (139, 46)],
    5: [(3, 47), (19, 56), (35, 59), (51, 61), (67, 62), (83, 62), (99, 62), (115, 59), (131, 56), (147, 47)],
    6: [(3, 50), (20, 58), (37, 62), (54, 64), (71, 65), (88, 65), (105, 64), (122, 61), (139, 57)],
    7: [(4, 57), (23, 65), (42, 69), (61, 71), (80, 71), (99, 71), (118, 71), (137, 68)],
}

HULL = (74, 68, 96)
HULL_LIGHT = (112, 106, 142)
HULL_SHINE = (156, 150, 188)
HULL_DARK = (46, 42, 62)
RIM = (60, 56, 80)
SOCKET = (26, 24, 34)
WINDOW = (255, 214, 110)
DOME = (120, 226, 150)
DOME_LIGHT = (206, 255, 214)
EMITTER = (190, 255, 120)
EDGE = (18, 16, 26)
CHAR = (52, 44, 44)
CHAR_LIGHT = (96, 82, 74)
EMBER = (255, 120, 40)
FLAME_RED = (226, 58, 28)
FLAME_ORANGE = (255, 146, 34)
FLAME_YELLOW = (255, 230, 110)
SCORCH = (62, 48, 34)
ALIEN = (112, 196, 86)


def fit_rim(lights):
    """The ellipse (cx, cy, a, b) whose lower arc runs through the lights."""
    pts = np.array(lights, dtype=float)
    best = None
    for cx in np.arange(50.0, 110.0, 0.5):
        a = cx - pts[0, 0] + 2
        u = (pts[:, 0] - cx) / a
        if np.any(np.abs(u) >= 1):
            continue
        f = np.sqrt(1 - u * u)
        m = np.c_[np.ones_like(f), f]
        sol = np.linalg.lstsq(m, pts[:, 1], rcond=None)[0]
        err = ((m @ sol - pts[:, 1]) ** 2).sum()
        if best is None or err < best[0]:
            best = (err, cx, a, sol[0], sol[1])
    return best[1:]


def ship_size(z):
    cx, cy, a, b = _rim(z)
    return int(round(cx + a + 3)), int(math.ceil(cy + 1.3 * b)) + 2


def _rim(z):
    cx, a, cy, b = fit_rim(SHIP_LIGHTS[z])
    return cx, cy, a, b


def paint_ship(a, z):
    cx, cy, ra, rb = _rim(z)
    # underside and beam emitter
    a.ellipse(cx, cy + 0.9 * rb, 0.5 * ra, 0.38 * rb, HULL_DARK)
    a.ellipse(cx, cy + 1.05 * rb, 0.2 * ra, 0.2 * rb, EMITTER)
    # the disc and its rim
    a.ellipse(cx, cy, ra + 0.5, rb + 3.0, RIM)
    a.ellipse(cx, cy - 0.18 * rb, ra - 0.5, rb * 0.82, HULL)
    a.ellipse(cx, cy - 0.32 * rb, ra * 0.92, rb * 0.58, HULL_LIGHT)
    # upper hull with a row of windows
    a.ellipse(cx, 0.8 * cy, 0.62 * ra, 0.44 * cy, HULL)
    a.ellipse(cx - 0.1 * ra, 0.7 * cy, 0.46 * ra, 0.26 * cy, HULL_LIGHT)
    a.ellipse(cx - 0.25 * ra, 0.62 * cy, 0.16 * ra, 0.07 * cy, HULL_SHINE)
    for k in range(-4, 5):
        wx = cx + k * 0.11 * ra
        wy = 0.86 * cy + 0.02 * cy * abs(k)
        a.rect(wx - 0.03 * ra, wy - 0.035 * cy, wx + 0.03 * ra, wy + 0.035 * cy, WINDOW)
    # the bridge dome on top
    a.pie(cx, 0.62 * cy, 0.27 * ra, 0.6 * cy, 180, 360, HULL_DARK)
    a.pie(cx, 0.62 * cy, 0.24 * ra, 0.54 * cy, 180, 360, DOME)
    a.ellipse(cx - 0.09 * ra, 0.3 * cy, 0.07 * ra, 0.1 * cy, DOME_LIGHT)
    a.ellipse(cx, 0.62 * cy, 0.27 * ra, 0.05 * cy, HULL_DARK)
    # sockets for the lights the game paints
    r = 2.2 if z <= 5 else 3.0
    for lx, ly in SHIP_LIGHTS[z]:
        a.ellipse(lx, ly, r, r, SOCKET)


def ship(z):
    w, h = ship_size(z)
    a = Art(w, h)
    paint_ship(a, z)
    return a.reduce(outline=EDGE)


def hit_box(z):
    """The ship's hull from the top of the upper hull to the bottom of the rim."""
    cx, cy, ra, rb = _rim(z)
    w, _ = ship_size(z)
    top = int(round(0.36 * cy))
    bottom = int(round(cy + rb + 2))
    return (int(round(0.06 * w)), top, int(round(0.88 * w)), bottom - top)


WRECK_W, WRECK_H = 130, 50


def paint_wreck(a):
    """The downed ship: its disc cracked open, the upper hull torn away round the dome."""
    cx, cy = 64.0, 31.0
    a.ellipse(cx, cy + 9, 36, 7, CHAR)
    a.ellipse(cx, cy, 62, 14, RIM)
    a.ellipse(cx, cy - 3, 59, 10, CHAR_LIGHT)
    # the torn upper hull: a jagged crown of plates round the hole
    crown = [(20, cy - 6)]
    for k, x in enumerate(range(24, 108, 6)):
        crown.append((x, cy - 14 - (5 if k % 2 else 0) - (k * 7) % 4))
    crown.append((108, cy - 6))
    a.poly(crown, HULL_DARK)
    a.ellipse(cx, cy - 9, 30, 6, SOCKET)
    a.ellipse(cx, cy - 8, 18, 3, EMBER)
    # ribs showing through the broken plating
    for x in (30, 46, 82, 98):
        a.line([(x, cy - 12), (x + 3, cy - 3)], 1.6, HULL)
    # tears in the disc with embers glowing inside
    for x, y, w in ((16, 32, 6), (40, 37, 5), (90, 36, 7), (110, 30, 5)):
        a.poly([(x - w, y), (x - 1, y - 4), (x + 2, y - 1), (x + w, y + 2), (x, y + 3)], SOCKET)
        a.ellipse(x, y, w * 0.3, 1.0, EMBER)
    # dead lights along the rim
    for x in range(10, 120, 13):
        a.ellipse(x, cy + 8 + 3 * (1 - ((x - cx) / 62) ** 2), 1.6, 1.4, SOCKET)


def paint_stump(a):
    """The broken ring left where the bridge dome sat (drawn on the wreck at +37, +7)."""
    a.ellipse(27, 9, 25, 5, HULL_DARK)
    a.ellipse(27, 8, 20, 3.5, SOCKET)
    for x in range(5, 50, 6):
        a.poly([(x, 7), (x + 2, 1 + (x * 7) % 5), (x + 4, 7)], CHAR_LIGHT)
    a.ellipse(27, 8, 10, 1.5, EMBER)


def paint_dome_piece(a):
    """The bridge dome blown off with its pilot still aboard (rises from the wreck)."""
    a.ellipse(27, 18, 19, 14, HULL_DARK)
    a.ellipse(27, 17, 16.5, 12.5, DOME)
    a.ellipse(27, 17, 4.0, 5.0, ALIEN)
    a.ellipse(25.6, 15.6, 1.0, 1.6, SOCKET)
    a.ellipse(28.4, 15.6, 1.0, 1.6, SOCKET)
    a.ellipse(21, 10, 4, 3, DOME_LIGHT)
    a.line([(16, 26), (22, 20), (27, 27), (33, 20), (38, 26)], 1.2, SOCKET)
    a.rect(8, 27, 46, 30, HULL)


def paint_ring_piece(a):
    """The collar under the dome, torn away with it (33 rows below the dome piece)."""
    a.ellipse(27, 8, 24, 7, HULL)
    a.ellipse(27, 6, 20, 4, HULL_LIGHT)
    a.ellipse(27, 9, 12, 3, SOCKET)
    for x in (9, 21, 33, 45):
        a.rect(x - 1.5, 5, x + 1.5, 8, WINDOW)
    a.poly([(6, 12), (11, 16), (15, 12)], HULL_DARK)
    a.poly([(38, 12), (43, 17), (48, 12)], HULL_DARK)


def paint_flame(a, size, phase=0):
    """A fire on a scorched patch, in a box of 10 x 13 units."""
    a.ellipse(5.0, 11.2, 4.9, 1.7, SCORCH)
    sway = 0.8 if phase else -0.6
    a.poly([(1.2, 11.0), (2.0, 6.0), (3.4, 3.8), (4.8 + sway, 0.2), (6.4, 4.0), (8.2, 6.2), (8.8, 11.0)], FLAME_RED)
    a.poly([(2.6, 11.0), (3.2, 7.4), (5.0 + sway, 2.6), (6.6, 7.0), (7.4, 11.0)], FLAME_ORANGE)
    a.poly([(3.8, 11.0), (4.2, 8.6), (5.2 + sway * 0.5, 5.6), (6.2, 8.6), (6.4, 11.0)], FLAME_YELLOW)


def paint_big_flame(a, phase):
    """The fire over the wreck: three tongues, flickering between two frames."""
    tongues = ((12, 30, 0.7), (22, 34, 1.0), (32, 30, 0.75)) if phase == 0 else ((11, 30, 0.8), (22, 34, 0.9), (33, 30, 0.85))
    for x, base, k in tongues:
        lean = 2.0 if phase else -2.0
        a.poly([(x - 9 * k, base), (x - 6 * k, base - 14 * k), (x + lean, base - 32 * k), (x + 6 * k, base - 14 * k), (x + 9 * k, base)], FLAME_RED)
        a.poly([(x - 6 * k, base), (x - 3 * k, base - 12 * k), (x + lean * 0.7, base - 24 * k), (x + 4 * k, base - 12 * k), (x + 6 * k, base)], FLAME_ORANGE)
        a.poly([(x - 3 * k, base), (x - 1 * k, base - 8 * k), (x + lean * 0.4, base - 14 * k), (x + 2 * k, base - 8 * k), (x + 3 * k, base)], FLAME_YELLOW)


def mark_scale(size):
    return 0.5 + 0.16 * (size - 1)


def add_mothership(cat):
    for z in range(1, 8):
        cat.add(159 + z, ship(z), box=hit_box(z), sheet="boss", note=f"mother-ship-depth-{z}")
    for size in range(1, 9):
        cat.add(166 + size, render(lambda a, s=size: paint_flame(a, s), 10, 13, mark_scale(size)), note=f"mark-and-flame-size-{size}")
    cat.add(175, render(paint_dome_piece, 54, 31, 1.0, outline=EDGE), sheet="boss", note="wreck-piece-dome")
    cat.add(176, render(paint_ring_piece, 54, 17, 1.0, outline=EDGE), sheet="boss", note="wreck-piece-collar")
    cat.add(177, render(paint_stump, 54, 12, 1.0, outline=EDGE), sheet="boss", note="wreck-broken-dome-ring")
    cat.add(178, render(paint_wreck, WRECK_W - 2, WRECK_H, 1.0, outline=EDGE), sheet="boss", note="mother-ship-wreck")
    cat.add(179, [render(lambda a, p=p: paint_big_flame(a, p), 44, 34, 1.0) for p in (0, 1)], note="flame-over-wreck")
