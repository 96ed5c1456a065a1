"""The Guy: a red pickup with the cowboy at the wheel, tilted for rising and falling ground,
its shadow, and the pitchfork raised in his hand. Sprites 0, 8 to 39 and 144 to 151."""
from PIL import Image

from art import lane_scale, render

RED = (206, 46, 38)
RED_DARK = (140, 26, 28)
RED_LIGHT = (240, 104, 84)
GLASS = (150, 206, 226)
GLASS_DARK = (96, 150, 178)
TYRE = (36, 32, 34)
HUB = (190, 190, 196)
CHROME = (214, 214, 220)
LAMP = (255, 236, 140)
HAT = (150, 96, 50)
HAT_BAND = (70, 42, 24)
SKIN = (236, 180, 130)
SHIRT = (70, 110, 180)
WOOD = (160, 112, 60)
STEEL = (200, 204, 214)
SHADOW = (46, 84, 36)

TRUCK_W, TRUCK_H = 46, 27
FORK_W, FORK_H = 9, 22
TILT = 8.0


def pickup(a):
    """The pickup facing right; wheels stand on row 27."""
    # cowboy hat and head, behind the cab's glass
    a.ellipse(25.0, 5.2, 6.0, 1.5, HAT)
    a.poly([(21.8, 5.0), (22.4, 0.8), (25.0, 1.8), (27.6, 0.8), (28.2, 5.0)], HAT)
    a.rect(22.0, 3.6, 28.0, 4.6, HAT_BAND)
    # cab
    a.poly([(18.5, 21.0), (18.5, 6.0), (20.5, 4.8), (29.0, 4.8), (33.0, 12.0), (33.0, 21.0)], RED)
    a.poly([(20.5, 12.0), (20.5, 6.6), (28.2, 6.6), (31.2, 12.0)], GLASS)
    a.ellipse(24.6, 9.0, 2.0, 2.4, SKIN)
    a.poly([(22.2, 12.0), (23.0, 10.2), (26.6, 10.2), (27.4, 12.0)], SHIRT)
    a.ellipse(25.0, 6.9, 3.2, 0.7, HAT)
    a.line([(29.0, 7.2), (30.8, 11.4)], 0.6, GLASS_DARK)
    a.rect(20.6, 13.6, 22.4, 14.4, RED_DARK)
    # bed and hood
    a.rect(2.0, 12.0, 19.0, 21.0, RED)
    a.rect(2.0, 12.0, 19.0, 13.4, RED_LIGHT)
    a.rect(3.5, 14.6, 17.5, 15.4, RED_DARK)
    a.poly([(32.0, 13.0), (43.5, 13.6), (45.0, 15.0), (45.0, 21.0), (32.0, 21.0)], RED)
    a.poly([(32.0, 13.0), (43.5, 13.6), (44.2, 14.4), (32.0, 14.4)], RED_LIGHT)
    a.rect(42.6, 15.4, 45.0, 17.4, LAMP)
    a.rect(0.8, 14.0, 2.2, 16.4, RED_DARK)
    # bumpers and running board
    a.rect(42.0, 20.0, 46.0, 22.2, CHROME)
    a.rect(0.4, 20.0, 4.0, 22.2, CHROME)
    a.rect(2.0, 20.6, 45.0, 22.0, RED_DARK)
    # wheel arches and wheels
    for cx in (10.5, 36.0):
        a.ellipse(cx, 21.0, 5.8, 5.2, RED_DARK)
        a.ellipse(cx, 22.2, 4.8, 4.8, TYRE)
        a.ellipse(cx, 22.2, 2.2, 2.2, HUB)
        a.ellipse(cx, 22.2, 0.8, 0.8, TYRE)


def pitchfork(a):
    """The fork held up in the Guy's fist: handle, crossbar and three tines."""
    a.line([(4.5, 21.0), (4.5, 7.0)], 1.5, WOOD)
    a.line([(1.2, 6.8), (7.8, 6.8)], 1.2, STEEL)
    for x in (1.4, 4.5, 7.6):
        a.line([(x, 6.8), (x, 1.0)], 0.9, STEEL)
    a.ellipse(4.5, 18.0, 2.2, 1.9, SKIN)
    a.rect(2.4, 19.2, 6.6, 22.0, SHIRT)


def shadow(w, h):
    def paint(a):
        a.ellipse(w / 2, h / 2, w / 2, h / 2, SHADOW)

    return render(paint, w, h, 1.0, outline=None)


def truck_with_shadow(cat, lane):
    """Sprite 0: the truck and its shadow in one picture, for ground the slopes do not name."""
    body = cat.first(7 + lane)
    shade = cat.first(31 + lane)
    w = max(body.size[0], shade.size[0] + 4)
    h = body.size[1] + shade.size[1]
    pic = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pic.alpha_composite(shade, (4, body.size[1] - 2))
    pic.alpha_composite(body, (0, 0))
    return pic


def add_guy(cat):
    for lane in range(1, 9):
        s = lane_scale(lane)
        pad = (0, int(round(2.5 * s)))
        flat = render(pickup, TRUCK_W, TRUCK_H, s)
        rising = render(pickup, TRUCK_W, TRUCK_H, s, rotate=TILT, pad=pad)
        falling = render(pickup, TRUCK_W, TRUCK_H, s, rotate=-TILT, pad=pad)
        cat.add(7 + lane, flat, note=f"truck-flat-lane-{lane}")
        cat.add(15 + lane, rising, note=f"truck-rising-lane-{lane}")
        cat.add(23 + lane, falling, note=f"truck-falling-lane-{lane}")
        cat.add(31 + lane, shadow(flat.size[0] - 2, max(3, round(6 * s))), note=f"truck-shadow-lane-{lane}")
        fork = render(pitchfork, FORK_W, FORK_H, s)
        # The fist sits at the driver's window: the fork's lower end 3 units below the cab roof,
        # just behind the hat.
        ax = int(round(12.0 * s))
        ay = -int(round(flat.size[1] / 2)) - fork.size[1] + int(round(10.0 * s))
        cat.add(143 + lane, fork, box=(ax, ay, fork.size[0], fork.size[1]), note=f"fork-in-hand-lane-{lane}")
    cat.add(0, truck_with_shadow(cat, 4), note="truck-and-shadow-any-ground")
    # 1 to 7 are not drawn by the game; they hold the same picture at the other lanes' sizes
    for n in range(1, 8):
        cat.add(n, truck_with_shadow(cat, n), note=f"spare-truck-and-shadow-lane-{n}")
