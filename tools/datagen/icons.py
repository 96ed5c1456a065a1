"""The desktop icon: the title picture's saucer beaming up a cow over the evening prairie, drawn
once as 64-pixel pixel art and brought to every size a desktop asks for."""
import os

from PIL import Image, ImageDraw

import herd
from art import render, tint
from pictures import saucer_pic
from scenery import glow_cone, paste, prairie, ridge, sky, stars

MASTER = 64
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
NAME = "saucer-range.png"


def master():
    """The icon at 64 x 64 with rounded corners."""
    img = sky([(0, (40, 40, 110)), (26, (200, 90, 120)), (44, (255, 170, 90))], size=(MASTER, MASTER), bands=2)
    stars(img, 8, 5, 0, 16)
    ridge(img, 46, [(10, 16, 8), (52, 20, 6)], (120, 70, 100), 1, (170, 100, 120))
    prairie(img, 46, (70, 130, 40), (150, 150, 80), 2, tufts=12)
    glow_cone(img, (32, 21), 58, 11, (120, 240, 120), 0.4)
    paste(img, saucer_pic(1.1, 1), 32, 17, "centre")
    beamed = tint(render(lambda a: herd.side_cow(a, 1, splay=2.6, lift=0.5), herd.SIDE_W + 4, herd.SIDE_H, 0.9),
                  herd.BEAM_GREEN, 0.25)
    paste(img, beamed, 32, 44, "centre")
    icon = img.convert("RGBA")
    mask = Image.new("L", (MASTER, MASTER), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, MASTER - 1, MASTER - 1), radius=9, fill=255)
    icon.putalpha(mask)
    return icon


def at_size(icon, size):
    """Whole multiples keep the hard pixels; smaller sizes are reduced by area."""
    if size >= MASTER and size % MASTER == 0:
        return icon.resize((size, size), Image.NEAREST)
    return icon.resize((size, size), Image.BOX if MASTER % size == 0 else Image.LANCZOS)


def write_icons(out_dir):
    """Writes out_dir/<size>/saucer-range.png for every size."""
    icon = master()
    for size in SIZES:
        folder = os.path.join(out_dir, str(size))
        os.makedirs(folder, exist_ok=True)
        at_size(icon, size).save(os.path.join(folder, NAME))


WEB_SIZES = (32, 192, 512)


def write_web_icons(out_dir):
    """The browser page's icons, out_dir/icon-<size>.png: the tab's at 32, the installed app's at
    192 and 512."""
    icon = master()
    os.makedirs(out_dir, exist_ok=True)
    for size in WEB_SIZES:
        at_size(icon, size).save(os.path.join(out_dir, "icon-%d.png" % size))


def write_window_icon(bmp_dir):
    """The window's own icon, bmp/icon.png at 32 x 32, which the desktop game sets on its window."""
    at_size(master(), 32).save(os.path.join(bmp_dir, "icon.png"))
