"""The flying saucers: silver discs with a dome and blinking lights, their shadows, the hit
saucer (tilted and smoking) and the wreck's halves. Sprites 40 to 63 and 152 to 159.

The game draws a saucer's frames 1 and up mirrored (and frame 0 plain), so those frames are
stored mirrored here: on screen the lights then chase round in one direction and a hit saucer
keeps its tilt while its smoke rises.
"""
from PIL import Image

from art import Art, lane_scale, mirror, render, shade

SILVER = (204, 210, 222)
SILVER_LIGHT = (240, 243, 248)
SILVER_DARK = (132, 138, 156)
UNDER = (84, 88, 104)
GLOW = (150, 240, 160)
GLASS = (150, 218, 236)
GLASS_LIGHT = (226, 250, 255)
ALIEN = (112, 196, 86)
LIGHT_OFF = (78, 80, 98)
LIGHTS_ON = [(255, 228, 84), (244, 72, 60), (110, 232, 255)]
SMOKE = (150, 150, 156)
SMOKE_DARK = (104, 104, 112)
SPARK = (255, 200, 80)
SHADOW = (46, 84, 36)
SCORCH = (70, 62, 48)

SAUCER_W, SAUCER_H = 42, 18
HIT_H = 30
FRAMES = 4
LIGHT_X = [5.0, 10.3, 15.6, 21.0, 26.4, 31.7, 37.0]


def disc(a, phase=None, cy=10.5, broken=False):
    """A saucer centred on column 21, its disc on row cy; phase None: lights off."""
    d = cy - 10.5
    a.ellipse(21.0, 12.6 + d, 11.5, 3.6, UNDER)
    a.ellipse(21.0, 13.8 + d, 6.0, 1.5, SMOKE_DARK if broken else GLOW)
    a.ellipse(21.0, 11.2 + d, 20.6, 4.4, SILVER_DARK)
    a.ellipse(21.0, 9.9 + d, 20.0, 3.6, SILVER)
    a.ellipse(16.5, 9.0 + d, 10.0, 1.3, SILVER_LIGHT)
    a.pie(21.0, 8.6 + d, 8.2, 7.2, 180, 360, shade(GLASS, -0.35) if broken else GLASS)
    if not broken:
        a.ellipse(21.6, 5.6 + d, 2.1, 2.4, ALIEN)
        a.ellipse(20.9, 5.2 + d, 0.5, 0.7, (20, 30, 20))
        a.ellipse(22.3, 5.2 + d, 0.5, 0.7, (20, 30, 20))
    a.ellipse(18.2, 4.4 + d, 2.0, 1.3, GLASS_LIGHT)
    if broken:
        a.line([(17.0, 2.8 + d), (20.0, 5.0 + d), (19.0, 7.0 + d), (22.5, 8.4 + d)], 0.6, (40, 44, 60))
    for i, x in enumerate(LIGHT_X):
        y = 10.9 + d + 1.7 * (1 - ((x - 21.0) / 20.0) ** 2)
        lit = phase is not None and (i - phase) % 4 in (0, 1)
        a.ellipse(x, y, 1.15, 1.0, LIGHTS_ON[i % 3] if lit else LIGHT_OFF)


def saucer_frames(s):
    pics = [render(lambda a, p=p: disc(a, p), SAUCER_W, SAUCER_H, s) for p in range(FRAMES)]
    return [pics[0]] + [mirror(p) for p in pics[1:]]


def smoke(a, phase):
    for k in range(3):
        t = ((phase + k * 4 / 3) % FRAMES) / FRAMES
        x = 12.0 + 3.0 * k - 2.0 * t
        y = 9.5 - 8.0 * t
        r = 2.0 + 2.6 * t
        a.ellipse(x, y, r, r * 0.85, SMOKE if k % 2 else SMOKE_DARK)
    a.ellipse(27.0 + phase, 12.0 - phase, 0.8, 0.8, SPARK)


def tilted_saucer(s, phase, with_smoke=True):
    """The hit saucer in a 42 x 30 box: disc on row 17, tilted, smoke above its left side."""
    w = int(round(SAUCER_W * s)) + 2
    h = int(round(HIT_H * s)) + 2
    a = Art(w, h, s).at(1, 1)
    disc(a, None, cy=17.0, broken=True)
    a.rotate(-12, w / 2, 17.0 * s + 1)
    if with_smoke:
        smoke(a, phase)
    return a


def hit_frames(s):
    pics = [tilted_saucer(s, p).reduce(outline=(28, 22, 26)) for p in range(FRAMES)]
    return [pics[0]] + [mirror(p) for p in pics[1:]]


def wreck_bottom(s, top):
    """The shadow of a hit saucer (upper half) and the wreck's lower hull (lower half).

    The game draws the lower half two pixels left of the saucer's top half, so the hull is
    drawn two pixels further right here; the picture is two pixels wider for it.
    """
    w, h = top.size
    a = tilted_saucer(s, 0, with_smoke=False)
    hull = a.reduce(outline=(28, 22, 26)).copy()
    px = hull.load()
    for y in range(hull.size[1]):
        for x in range(hull.size[0]):
            r, g, b, al = px[x, y]
            if al:
                px[x, y] = shade((r, g, b), -0.3) + (255,)
    out = Image.new("RGBA", (w + 2, h), (0, 0, 0, 0))
    half = h // 2
    out.paste(hull.crop((0, half, w, h)), (2, half))
    shadow = Art(w + 2, h, s)
    shadow.ellipse((w + 2) / 2 / s, (half - 2.5 * s) / s, 17.0, 2.4, SHADOW)
    shadow.ellipse((w + 2) / 2 / s + 1, (half + 3 * s) / s, 15.0, 3.0, SCORCH)
    below = shadow.reduce()
    below.alpha_composite(out)
    return below


def saucer_shadow(pic, s):
    w, h = pic.size
    a = Art(w, h, 1.0)
    a.ellipse(w / 2, h * 0.64, w * 0.40, max(1.2, 2.4 * s), SHADOW)
    return a.reduce()


def add_saucers(cat):
    for lane in range(1, 9):
        s = lane_scale(lane)
        frames = saucer_frames(s)
        cat.add(55 + lane, frames, note=f"saucer-lane-{lane}")
        cat.add(39 + lane, saucer_shadow(frames[0], s), note=f"saucer-shadow-lane-{lane}")
        hit = hit_frames(s)
        cat.add(47 + lane, hit, note=f"hit-saucer-and-wreck-top-lane-{lane}")
        cat.add(151 + lane, wreck_bottom(s, hit[0]), note=f"hit-saucer-shadow-and-wreck-bottom-lane-{lane}")
