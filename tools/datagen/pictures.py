"""The full-screen pictures: the maker's card, the title, the farewell, the abduction and the
outhouse, the victory. (The panel, the help page and the top-ten pictures: panels.py.)"""
import herd
import mothership
import saucers
import truck
from art import Art, mirror, render, tint
from font import put_text
from scenery import glow_cone, paste, prairie, ridge, sky, stars, sun

GOLD = ((255, 236, 120), (236, 140, 36))
BROWN = (74, 36, 20)
INK_DARK = (40, 24, 20)
CREAM = (255, 244, 214)
MAKER = "HAYLOFT BYTEWORKS"


def cow_pic(scale, pose=0):
    return render(lambda a: herd.side_cow(a, pose), herd.SIDE_W, herd.SIDE_H, scale)


def truck_pic(scale, tilt=0.0):
    return render(truck.pickup, truck.TRUCK_W, truck.TRUCK_H, scale, rotate=tilt, pad=(0, int(4 * scale)) if tilt else (0, 0))


def saucer_pic(scale, phase=0):
    return render(lambda a: saucers.disc(a, phase), saucers.SAUCER_W, saucers.SAUCER_H, scale)


def silhouette(pic, colour):
    out = pic.copy()
    px = out.load()
    for y in range(out.size[1]):
        for x in range(out.size[0]):
            if px[x, y][3]:
                px[x, y] = colour + (255,)
    return out


def brand():
    img = sky([(0, (16, 20, 44)), (240, (44, 30, 70))])
    stars(img, 70, 3, 0, 240)
    a = Art(320, 240)
    # a hayloft: barn front with its loft door and a bale
    cx, top = 160, 40
    a.poly([(cx - 46, top + 40), (cx, top), (cx + 46, top + 40), (cx + 46, top + 96), (cx - 46, top + 96)], (176, 48, 40))
    a.poly([(cx - 52, top + 42), (cx, top - 6), (cx + 52, top + 42), (cx + 46, top + 44), (cx, top + 4), (cx - 46, top + 44)], (240, 232, 214))
    a.rect(cx - 14, top + 30, cx + 14, top + 56, (60, 30, 24))
    a.rect(cx - 12, top + 40, cx + 12, top + 56, (232, 196, 92))
    for k in range(4):
        a.rect(cx - 12, top + 43 + 4 * k, cx + 12, top + 43.8 + 4 * k, (190, 150, 60))
    a.rect(cx - 22, top + 66, cx + 22, top + 96, (240, 232, 214))
    a.rect(cx - 19, top + 69, cx + 19, top + 96, (120, 36, 30))
    a.line([(cx - 19, top + 69), (cx + 19, top + 96)], 2.0, (240, 232, 214))
    a.line([(cx + 19, top + 69), (cx - 19, top + 96)], 2.0, (240, 232, 214))
    a.circle(cx + 30, top + 8, 5, (255, 236, 140))
    base = img.convert("RGBA")
    base.alpha_composite(a.reduce())
    img = base.convert("RGB")
    put_text(img, "centre", 150, MAKER, CREAM, scale=2, kind="bold", shadow=(10, 10, 24))
    put_text(img, "centre", 176, "PRESENTS", (200, 190, 230), scale=1, kind="plain")
    put_text(img, "centre", 220, "MADE BY HAND IN PIXELS AND WAVES", (120, 110, 160), kind="plain")
    return img


def title():
    img = sky([(0, (40, 40, 110)), (70, (200, 90, 120)), (130, (255, 170, 90)), (150, (255, 210, 130))])
    stars(img, 30, 5, 0, 50)
    sun(img, 236, 148, 20, (255, 236, 160), (255, 200, 120))
    ridge(img, 150, [(40, 60, 26), (130, 30, 14), (250, 70, 32)], (120, 70, 100), 1, (170, 100, 120))
    prairie(img, 150, (70, 130, 40), (150, 150, 80), 2)
    put_text(img, "centre", 14, "SAUCER", None, scale=6, kind="bold", shadow=(40, 16, 30), outline=BROWN, gradient=GOLD)
    put_text(img, "centre", 62, "RANGE", None, scale=6, kind="bold", shadow=(40, 16, 30), outline=BROWN, gradient=GOLD)
    s = saucer_pic(2.0, 1)
    glow_cone(img, (250, 126), 200, 26, (120, 240, 120), 0.35)
    paste(img, s, 250, 122, "centre")
    beamed = tint(render(lambda a: herd.side_cow(a, 1, splay=2.6, lift=0.5), herd.SIDE_W + 4, herd.SIDE_H, 1.6), herd.BEAM_GREEN, 0.25)
    paste(img, beamed, 250, 168, "centre")
    paste(img, truck_pic(2.0), 90, 214, "bottom")
    paste(img, mirror(cow_pic(1.3, 2)), 176, 200, "bottom")
    put_text(img, "centre", 226, "DEFEND THE HERD", CREAM, kind="plain", shadow=INK_DARK)
    return img


def farewell():
    img = sky([(0, (60, 30, 90)), (60, (210, 80, 70)), (120, (255, 160, 60)), (150, (255, 210, 110))])
    sun(img, 160, 150, 34, (255, 228, 140), (255, 180, 90))
    ridge(img, 152, [(30, 50, 22), (120, 24, 12), (270, 80, 30)], (90, 40, 60), 4)
    img.paste((60, 36, 40), (0, 152, 320, 240))
    prairie(img, 152, (50, 30, 30), (110, 60, 50), 9, tufts=120)
    shade = (24, 14, 20)
    paste(img, silhouette(mirror(truck_pic(1.6)), shade), 168, 188, "bottom")
    for x, pose in ((80, 0), (230, 2), (262, 1)):
        paste(img, silhouette(cow_pic(0.9, pose), shade), x, 196, "bottom")
    put_text(img, "centre", 24, "ADIOS", None, scale=6, kind="bold", shadow=(40, 10, 30), outline=BROWN, gradient=GOLD)
    put_text(img, "centre", 206, "SO LONG PARTNER", CREAM, scale=2, kind="plain", shadow=(30, 10, 20))
    return img


def abducted():
    img = sky([(0, (8, 10, 30)), (180, (30, 36, 80)), (240, (40, 50, 90))])
    stars(img, 160, 8, 0, 190)
    ridge(img, 200, [(60, 70, 18), (230, 60, 26)], (20, 20, 40), 6)
    img.paste((24, 40, 30), (0, 200, 320, 240))
    prairie(img, 200, (30, 60, 34), (24, 44, 30), 12, tufts=90)
    glow_cone(img, (160, 62), 232, 78, (120, 250, 130), 0.42)
    paste(img, saucer_pic(3.2, 0), 160, 58, "centre")
    paste(img, tint(truck_pic(1.5, tilt=14), (120, 250, 130), 0.3), 160, 150, "centre")
    put_text(img, "centre", 6, "BEAMED UP", None, scale=3, kind="bold", shadow=(0, 0, 0), outline=(10, 40, 20), gradient=((200, 255, 190), (90, 220, 110)))
    put_text(img, "centre", 214, "THE SAUCER FOLKS HAVE GOT YOU", CREAM, kind="plain", shadow=(0, 0, 0))
    return img


def outhouse_art(a):
    wood, dark, roof = (160, 112, 64), (106, 70, 40), (120, 72, 44)
    a.poly([(0, 14), (20, 6), (40, 14), (40, 17), (0, 17)], roof)
    a.rect(3, 16, 37, 90, wood)
    for x in range(7, 36, 6):
        a.rect(x, 16, x + 0.8, 90, dark)
    a.rect(9, 26, 31, 88, (176, 126, 74))
    a.rect(9, 26, 31, 27.4, dark)
    a.pie(20, 38, 5, 5, 90, 270, (40, 24, 16))
    a.circle(21.8, 38, 4.2, (176, 126, 74))
    a.circle(27, 60, 1.6, (70, 60, 50))
    a.rect(2, 88, 38, 92, dark)


def outhouse():
    img = sky([(0, (90, 150, 220)), (120, (200, 226, 240))])
    ridge(img, 130, [(50, 60, 28), (210, 40, 16), (290, 50, 24)], (184, 138, 140), 7, (214, 170, 158))
    prairie(img, 130, (70, 140, 44), (160, 196, 92), 10)
    paste(img, render(outhouse_art, 40, 92, 1.3), 150, 206, "bottom")
    hat = Art(36, 14)
    hat.ellipse(18, 10, 17, 3.6, (150, 96, 50))
    hat.poly([(8, 10), (10, 1), (18, 3), (26, 1), (28, 10)], (150, 96, 50))
    hat.rect(9, 7, 27, 8.6, (70, 42, 24))
    paste(img, hat.reduce(outline=(40, 24, 16)), 150, 90, "bottom")
    paste(img, saucer_pic(1.2, 2), 262, 36, "centre")
    paste(img, cow_pic(1.1, 1), 250, 200, "bottom")
    put_text(img, "centre", 8, "DUMPED AT THE OUTHOUSE", CREAM, scale=2, kind="plain", shadow=(30, 40, 80))
    put_text(img, "centre", 224, "THE SAUCER FOLKS LEFT YOU HERE", INK_DARK, kind="plain")
    return img


def victory():
    img = sky([(0, (70, 140, 230)), (130, (210, 234, 250))])
    sun(img, 270, 40, 16, (255, 250, 200), (255, 236, 150))
    ridge(img, 132, [(40, 60, 24), (160, 30, 12), (260, 50, 20)], (184, 138, 140), 3, (214, 170, 158))
    prairie(img, 132, (70, 140, 44), (160, 196, 92), 13)
    wreck = render(mothership.paint_wreck, mothership.WRECK_W - 2, mothership.WRECK_H, 1.0, outline=mothership.EDGE)
    paste(img, wreck, 206, 150, "centre")
    for i, dx in enumerate((-40, -12, 20, 44)):
        fl = render(lambda a: mothership.paint_flame(a, 8, i % 2), 10, 13, 1.6)
        paste(img, fl, 206 + dx, 160, "bottom")
    paste(img, truck_pic(1.7), 80, 214, "bottom")
    paste(img, cow_pic(1.2, 0), 160, 222, "bottom")
    paste(img, mirror(cow_pic(1.0, 2)), 28, 176, "bottom")
    put_text(img, "centre", 10, "THE RANGE IS SAFE", None, scale=2, kind="bold", shadow=(30, 40, 80), outline=BROWN, gradient=GOLD)
    put_text(img, "centre", 32, "YOU FORKED THE MOTHER SHIP", CREAM, kind="plain", shadow=(30, 40, 80))
    return img


def write_pictures(bmp):
    for name, make in (
        ("brand", brand),
        ("vexlo", title),
        ("adios", farewell),
        ("abducted", abducted),
        ("shithaus", outhouse),
        ("semi", victory),
    ):
        make().save(f"{bmp}/{name}.png", optimize=False)
