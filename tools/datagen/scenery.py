"""Pieces of landscape for the full-screen pictures: skies, sun, stars, mesas, prairie."""
import math

import numpy as np
from PIL import Image

from art import Art, mix

SCREEN = (320, 240)


def sky(stops, size=SCREEN, bands=3):
    """A vertical gradient through (row, colour) stops, banded and dithered like pixel art."""
    w, h = size
    a = np.zeros((h, w, 3), dtype=np.float64)
    rows = np.arange(h)
    for ch in range(3):
        a[:, :, ch] = np.interp(rows, [s[0] for s in stops], [s[1][ch] for s in stops])[:, None]
    if bands:
        bayer = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 - 0.5
        tile = np.tile(bayer, (h // 4 + 1, w // 4 + 1))[:h, :w]
        a = np.floor(a / bands + 0.5 + tile[..., None]) * bands
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGB")


def stars(img, count, seed, top, bottom):
    rng = np.random.RandomState(seed)
    px = img.load()
    for _ in range(count):
        x, y = rng.randint(0, img.size[0]), rng.randint(top, bottom)
        b = rng.randint(150, 256)
        px[x, y] = (b, b, min(255, b + 20))
        if rng.rand() < 0.12 and 0 < x < img.size[0] - 1 and 0 < y < img.size[1] - 1:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                px[x + dx, y + dy] = (b // 2, b // 2, b // 2 + 30)


def sun(img, cx, cy, r, core, glow):
    a = Art(*img.size)
    a.circle(cx, cy, r + 6, glow)
    a.circle(cx, cy, r, core)
    layer = a.reduce(snap=False)
    base = img.convert("RGBA")
    base.alpha_composite(layer)
    img.paste(base.convert("RGB"))


def ridge(img, baseline, peaks, colour, seed, top_colour=None):
    """A line of mesas and buttes: peaks is a list of (x, width, height)."""
    w, h = img.size
    heights = np.zeros(w)
    rng = np.random.RandomState(seed)
    for x0, width, height in peaks:
        for x in range(w):
            d = abs(x - x0) - width / 2
            if d < 0:
                heights[x] = max(heights[x], height)
            elif d < height * 0.7:
                heights[x] = max(heights[x], height - d / 0.7)
    heights += rng.randint(0, 2, size=w)
    px = img.load()
    for x in range(w):
        top = int(baseline - heights[x])
        for y in range(max(0, top), min(h, baseline + 1)):
            c = colour
            if top_colour and y == top:
                c = top_colour
            px[x, y] = c


def prairie(img, top, near, far, seed, tufts=260):
    """Grass from row top to the bottom, deepening towards the viewer."""
    w, h = img.size
    rng = np.random.RandomState(seed)
    px = img.load()
    for y in range(top, h):
        t = (y - top) / max(1, h - 1 - top)
        c = mix(far, near, t)
        for x in range(w):
            n = rng.randint(0, 100)
            px[x, y] = mix(c, (40, 80, 30), 0.2) if n < 8 else mix(c, (220, 240, 140), 0.15) if n > 95 else c
    for _ in range(tufts):
        x, y = rng.randint(0, w), rng.randint(top + 2, h)
        t = (y - top) / max(1, h - top)
        size = 1 + int(4 * t)
        dark = mix(mix(far, near, t), (30, 60, 20), 0.35)
        for k in range(size):
            for dx in (-(k // 2 + 1), 0, k // 2 + 1):
                xx = x + (dx if k else 0)
                if 0 <= xx < w and 0 <= y - k < h:
                    px[xx, y - k] = dark


def paste(img, pic, x, y, anchor="topleft"):
    """Lays an RGBA picture on an RGB picture."""
    if anchor == "centre":
        x, y = x - pic.size[0] // 2, y - pic.size[1] // 2
    elif anchor == "bottom":
        x, y = x - pic.size[0] // 2, y - pic.size[1]
    base = img.convert("RGBA")
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    layer.paste(pic, (int(x), int(y)))
    base.alpha_composite(layer)
    img.paste(base.convert("RGB"))


def glow_cone(img, apex, bottom_y, half_width, colour, alpha):
    """A translucent beam widening downwards from apex."""
    w, h = img.size
    a = np.asarray(img).astype(np.float64)
    ax, ay = apex
    for y in range(max(0, int(ay)), min(h, int(bottom_y))):
        t = (y - ay) / max(1, bottom_y - ay)
        half = 3 + half_width * t
        x0, x1 = int(max(0, ax - half)), int(min(w, ax + half))
        k = alpha * (0.7 + 0.3 * math.sin(y * 0.6))
        a[y, x0:x1] = a[y, x0:x1] * (1 - k) + np.array(colour) * k
    img.paste(Image.fromarray(np.round(a).astype(np.uint8), "RGB"))


def frame_box(img, x0, y0, x1, y1, wood, dark, light, inside=None):
    """A wooden frame, inclusive corners, optionally filled inside."""
    px = img.load()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            d = min(x - x0, x1 - x, y - y0, y1 - y)
            if d < 5:
                grain = (x * 7 + y * 3) % 11 == 0
                c = light if d == 0 else dark if d == 4 else wood
                px[x, y] = mix(c, dark, 0.3) if grain and d not in (0, 4) else c
            elif inside is not None:
                px[x, y] = inside
