"""Pictures the game writes on: the message panel (door.png), the help page (help.png), the
top-ten frame (frame.png), the name-entry page (tentry.png), and the prompt icon."""
import numpy as np
from PIL import Image

import herd
import truck
from art import Art, mix, render
from font import put_text
from scenery import frame_box, paste, prairie, ridge, sky

WOOD = (150, 98, 56)
WOOD_DARK = (92, 56, 34)
WOOD_LIGHT = (196, 142, 86)
BOARD = (46, 30, 24)
CREAM = (255, 244, 214)
GOLD = (255, 206, 80)
SAGE = (170, 220, 140)
INK_DARK = (40, 24, 20)

NAME_BOX = (70, 109, 192, 16)
NAME_BOX_FILL = (222, 222, 221)
PANEL_W, PANEL_H = 242, 138


def planks(w, h, seed):
    """Weathered boards laid across, with grain and knots."""
    rng = np.random.RandomState(seed)
    img = Image.new("RGB", (w, h), WOOD)
    px = img.load()
    for y in range(h):
        board = y // 12
        base = mix(WOOD, WOOD_LIGHT if board % 2 else WOOD_DARK, 0.18)
        for x in range(w):
            c = base
            if (x + board * 37) % 29 < 1 or y % 12 == 11:
                c = WOOD_DARK
            elif (y * 5 + x // 9 + board * 3) % 13 == 0:
                c = mix(base, WOOD_DARK, 0.4)
            px[x, y] = c
    for _ in range(w * h // 900):
        x, y = rng.randint(4, w - 4), rng.randint(2, h - 2)
        for dx in (-1, 0, 1):
            px[x + dx, y] = WOOD_DARK
    return img


def nail(px, x, y):
    px[x, y] = (200, 200, 210)
    px[x + 1, y] = (120, 120, 130)
    px[x, y + 1] = (120, 120, 130)
    px[x + 1, y + 1] = (60, 60, 70)


def door():
    """A sign board: wooden frame, dark board inside where the message lines go."""
    img = planks(PANEL_W, PANEL_H, 1)
    frame_box(img, 0, 0, PANEL_W - 1, PANEL_H - 1, WOOD, WOOD_DARK, WOOD_LIGHT)
    px = img.load()
    for y in range(10, PANEL_H - 10):
        for x in range(10, PANEL_W - 10):
            edge = min(x - 10, PANEL_W - 11 - x, y - 10, PANEL_H - 11 - y)
            px[x, y] = (30, 20, 16) if edge == 0 else mix(BOARD, (60, 40, 30), ((x * 3 + y * 7) % 17) / 60)
    for x, y in ((3, 3), (PANEL_W - 5, 3), (3, PANEL_H - 5), (PANEL_W - 5, PANEL_H - 5)):
        nail(px, x, y)
    return img


def prompt_icon():
    """25 x 16: a gold button with a pointing arrow: press to go on."""
    a = Art(25, 16)
    a.ellipse(12.5, 8.6, 11.4, 7.0, (120, 60, 20))
    a.ellipse(12.5, 7.8, 11.0, 6.4, (255, 196, 64))
    a.ellipse(11.0, 5.4, 6.0, 2.0, (255, 236, 150))
    a.poly([(9.0, 3.6), (17.4, 7.8), (9.0, 12.0)], (90, 40, 20))
    return a.reduce(outline=(40, 20, 12))


# The help page's lines, in colour: the handheld's names the pad's buttons; the desktop's says how
# the game is played and names the keys (a gamepad there keeps the pad's meaning).
HANDHELD_HELP = [
    (GOLD, "THE GOAL"),
    (CREAM, "GUARD YOUR HERD OF 13 COWS FROM THE SAUCERS."),
    (CREAM, "FORK DOWN FIVE WAVES OF SAUCERS, THEN THE"),
    (CREAM, "MOTHER SHIP. A BEAMED-UP COW IS LOST FOR GOOD."),
    (None, ""),
    (GOLD, "PAD"),
    (SAGE, "STICK DRIVES     A THROWS A FORK    X BOOSTS"),
    (SAGE, "B SCATTERS: EVERYONE CHANGES COURSE"),
    (SAGE, "L, R, Y OR STICK CLICK TURN THE TRUCK ABOUT"),
    (SAGE, "SELECT PAUSES. PLAY ON: DEFEND THE HERD, CONTINUE"),
    (None, ""),
    (GOLD, "KEYBOARD"),
    (SAGE, "ARROWS DRIVE  SPACE FORK  SHIFT BOOSTS"),
    (SAGE, "B SCATTERS  Y TURNS  ESCAPE OR P PAUSES"),
    (SAGE, "MENUS: ARROWS MOVE  RETURN CHOOSES  ESCAPE BACK"),
    (None, ""),
    (GOLD, "NAME ENTRY"),
    (SAGE, "PAD: UP/DOWN LETTER  LEFT/RIGHT MOVE  A OK"),
    (SAGE, "KEYS: TYPE IT, BACKSPACE, RETURN OK"),
    (SAGE, "L AND R TOGETHER QUIT"),
]

DESKTOP_HELP = [
    (GOLD, "HOW IT GOES"),
    (CREAM, "SAUCERS BEAM YOUR 13 COWS OUT OF SIGHT, AND THE"),
    (CREAM, "TRUCK RUNS OVER COWS IN ITS WAY. A FORK HITS A"),
    (CREAM, "SAUCER FLYING AT THE TRUCK'S HEIGHT. FIVE WAVES,"),
    (CREAM, "THEN THE MOTHER SHIP. A BEAM ON YOU ENDS IT ALL."),
    (CREAM, "TOP RIGHT: COWS LEFT, SAUCERS LEFT, SCORE."),
    (None, ""),
    (GOLD, "KEYS"),
    (SAGE, "ARROWS DRIVE  SPACE THROWS A FORK  SHIFT BOOSTS"),
    (SAGE, "Y, L OR R TURN THE TRUCK  B SCATTERS EVERYONE"),
    (SAGE, "ESCAPE OR P PAUSES  + AND - SET THE VOLUME"),
    (SAGE, "MENUS: ARROWS MOVE  RETURN CHOOSES  ESCAPE BACK"),
    (CREAM, "A PAUSED GAME PLAYS ON WITH DEFEND THE HERD,"),
    (CREAM, "CONTINUE - BUT ONLY ONCE IT HAS SCORED."),
    (None, ""),
    (GOLD, "NAME ENTRY"),
    (SAGE, "TYPE YOUR NAME - RETURN CONFIRMS - ESC QUITS"),
    (None, ""),
    (GOLD, "GAMEPAD"),
    (SAGE, "BUTTONS AS ON THE HANDHELD: A FORK, B SCATTER,"),
    (SAGE, "X BOOST, Y TURN, BACK PAUSES"),
]


def help_page(desktop):
    img = planks(320, 240, 2)
    frame_box(img, 0, 0, 319, 239, WOOD, WOOD_DARK, WOOD_LIGHT)
    img.paste(BOARD, (8, 8, 312, 232))
    put_text(img, "centre", 12, "HOW TO RIDE THE RANGE", GOLD, scale=2, kind="bold", shadow=(0, 0, 0))
    y = 34
    for colour, text in DESKTOP_HELP if desktop else HANDHELD_HELP:
        if colour:
            put_text(img, 14, y, text, colour, kind="plain", shadow=(0, 0, 0))
        y += 9 if text else 4
    cow = render(lambda a: herd.front_cow(a, 0), herd.END_W, herd.END_H, 1.4)
    paste(img, cow, 290, 214, "centre")
    return img


def top_ten_frame():
    img = sky([(0, (60, 110, 200)), (190, (190, 220, 240))])
    ridge(img, 196, [(230, 50, 26), (300, 30, 14)], (184, 138, 140), 5, (214, 170, 158))
    prairie(img, 196, (70, 140, 44), (150, 192, 84), 6, tufts=120)
    put_text(img, 12, 4, "TOP TEN HANDS", GOLD, scale=2, kind="bold", shadow=(30, 20, 60), outline=(70, 36, 20))
    frame_box(img, 2, 20, 187, 178, WOOD, WOOD_DARK, WOOD_LIGHT, inside=BOARD)
    px = img.load()
    for i in range(10):
        y = 26 + 15 * i + 11
        if i < 9:
            for x in range(10, 180, 2):
                px[x, y + 1] = (70, 50, 40)
    paste(img, render(lambda a: herd.front_cow(a, 0), herd.END_W, herd.END_H, 3.0), 254, 120, "centre")
    paste(img, render(truck.pickup, truck.TRUCK_W, truck.TRUCK_H, 1.2), 258, 230, "bottom")
    # a horseshoe for luck
    a = Art(30, 30)
    a.pie(15, 14, 11, 12, 150, 390, (150, 150, 160))
    a.pie(15, 14, 6.5, 7.5, 0, 360, (0, 0, 0, 0))
    shoe = a.reduce(outline=(40, 40, 50))
    paste(img, shoe, 254, 44, "centre")
    return img


def name_entry_page(desktop):
    img = sky([(0, (30, 30, 80)), (120, (150, 80, 110)), (190, (250, 170, 90))])
    ridge(img, 196, [(60, 70, 24), (250, 60, 30)], (110, 60, 80), 8, (150, 80, 96))
    prairie(img, 196, (60, 120, 40), (110, 130, 60), 7, tufts=100)
    put_text(img, "centre", 14, "NEW TOP TEN SCORE", None, scale=2, kind="bold", shadow=(20, 10, 30), outline=(70, 36, 20), gradient=((255, 236, 120), (236, 140, 36)))
    put_text(img, "centre", 42, "YOU MADE THE TOP TEN HANDS", CREAM, kind="plain", shadow=(0, 0, 0))
    if desktop:
        put_text(img, "centre", 62, "TYPE YOUR NAME - RETURN CONFIRMS - ESC QUITS", CREAM, kind="plain", shadow=(0, 0, 0))
        hints = ["BACKSPACE GOES BACK A PLACE", "ARROWS STEP AS THE HANDHELD'S STICK", "A GAMEPAD: STICK SPELLS, A CONFIRMS"]
    else:
        put_text(img, "centre", 62, "SPELL YOUR NAME WITH THE PAD", CREAM, kind="plain", shadow=(0, 0, 0))
        hints = ["STICK UP OR DOWN CHANGES THE LETTER", "STICK LEFT OR RIGHT MOVES", "A CONFIRMS   L AND R TOGETHER QUIT"]
    x, y, w, h = NAME_BOX
    frame_box(img, x - 6, y - 6, x + w + 5, y + h + 5, WOOD, WOOD_DARK, WOOD_LIGHT)
    img.paste(NAME_BOX_FILL, (x, y, x + w, y + h))
    for row, hint in enumerate(hints):
        put_text(img, "centre", 142 + 12 * row, hint, SAGE, kind="plain", shadow=(0, 0, 0))
    paste(img, render(lambda a: herd.side_cow(a, 1), herd.SIDE_W, herd.SIDE_H, 1.2), 40, 226, "bottom")
    paste(img, render(truck.pickup, truck.TRUCK_W, truck.TRUCK_H, 1.1), 270, 228, "bottom")
    return img


def write_panels(bmp, desktop):
    """The desktop's help page and name entry say how it is played with keys, and the pad's
    (help-pad.png, tentry-pad.png) lie beside them for a player who takes up a pad, a gamepad or
    the browser page's touch pad. A device with no keyboard has only the pad's, under the usual
    names, and the note no-keyboard, which has the game name the pad in its menus too."""
    door().save(f"{bmp}/door.png")
    help_page(desktop).save(f"{bmp}/help.png")
    top_ten_frame().save(f"{bmp}/frame.png")
    name_entry_page(desktop).save(f"{bmp}/tentry.png")
    if desktop:
        help_page(False).save(f"{bmp}/help-pad.png")
        name_entry_page(False).save(f"{bmp}/tentry-pad.png")
    else:
        with open(f"{bmp}/no-keyboard", "w", newline="\n") as note:
            note.write("This game's data is made for a device with no keyboard: "
                       "its texts name the pad's buttons.\n")
