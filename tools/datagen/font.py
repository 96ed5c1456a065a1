"""The font picture bmp/alpha.png, and lettering for the full-screen pictures.

alpha.png holds seven style strips (glyphs A to Z, 0 to 9, space; the score line's strip
holds only 0 to 9 and space) and the cursor box at (316, 0). The game draws each glyph one
row above the text's y, so every glyph starts on the first row of its cell.
"""
import numpy as np
from PIL import Image

from art import KEY
from glyphs import FIVE_BY_SEVEN, NARROW_DIGITS, bitmap, bold, tall

FULL_ORDER = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + [str(d) for d in range(10)] + [" "]
DIGIT_ORDER = [str(d) for d in range(10)] + [" "]

SHADOW = (36, 26, 28)

# style: (glyph count, width, height, origin x, origin y)
STYLES = {
    0: (35, 8, 8, 0, 0),
    1: (35, 8, 8, 0, 10),
    2: (10, 5, 8, 0, 128),
    3: (35, 8, 11, 0, 20),
    4: (35, 7, 10, 0, 31),
    5: (35, 8, 11, 0, 41),
    6: (35, 7, 10, 0, 53),
}

# style: (glyph shape, ink, shadow or None, offset of the glyph in its cell)
LOOKS = {
    0: ("plain", (250, 240, 212), SHADOW, (1, 0)),
    1: ("bold", (255, 206, 56), (120, 40, 20), (0, 0)),
    2: ("narrow", (255, 252, 236), SHADOW, (0, 0)),
    3: ("bold-tall", (66, 34, 22), None, (1, 1)),
    4: ("tall", (252, 236, 196), SHADOW, (0, 0)),
    5: ("bold-tall", (255, 234, 164), SHADOW, (0, 0)),
    6: ("tall", (176, 240, 150), SHADOW, (0, 0)),
}

FONT_W, FONT_H = 328, 136
CURSOR = (316, 0, 12, 14)
CURSOR_FILL = (246, 150, 44)
CURSOR_EDGE = (150, 70, 24)


def shape(kind, ch):
    if kind == "narrow":
        return bitmap(NARROW_DIGITS, ch)
    rows = bitmap(FIVE_BY_SEVEN, ch)
    if "tall" in kind:
        rows = tall(rows)
    if "bold" in kind:
        rows = bold(rows)
    return rows


def stamp(px, x0, y0, rows, ink, shadow):
    if shadow:
        for y, row in enumerate(rows):
            for x, on in enumerate(row):
                if on:
                    px[x0 + x + 1, y0 + y + 1] = shadow
    for y, row in enumerate(rows):
        for x, on in enumerate(row):
            if on:
                px[x0 + x, y0 + y] = ink


def font_picture():
    img = Image.new("RGB", (FONT_W, FONT_H), KEY)
    px = img.load()
    for style, (count, w, h, ox, oy) in STYLES.items():
        kind, ink, shadow, (dx, dy) = LOOKS[style]
        order = DIGIT_ORDER if count == 10 else FULL_ORDER
        for g, ch in enumerate(order):
            stamp(px, ox + g * w + dx, oy + dy, shape(kind, ch), ink, shadow)
    x, y, w, h = CURSOR
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            edge = yy in (y, y + h - 1) or xx in (x, x + w - 1)
            corner = yy in (y, y + h - 1) and xx in (x, x + w - 1)
            if not corner:
                px[xx, yy] = CURSOR_EDGE if edge else CURSOR_FILL
    return img


def text_mask(text, scale=1, kind="plain", spacing=1):
    """A boolean mask of the text in the pictures' lettering, each pixel scale x scale."""
    cells = []
    for ch in text:
        rows = shape(kind, ch if ch in FIVE_BY_SEVEN else " ")
        cells.append(np.array(rows, dtype=bool))
    if not cells:
        return np.zeros((7 * scale, 1), dtype=bool)
    h = max(c.shape[0] for c in cells)
    parts = []
    for c in cells:
        parts.append(c)
        parts.append(np.zeros((h, spacing), dtype=bool))
    mask = np.hstack(parts[:-1])
    return mask.repeat(scale, axis=0).repeat(scale, axis=1)


def text_width(text, scale=1, kind="plain", spacing=1):
    return text_mask(text, scale, kind, spacing).shape[1]


def dilate(mask, r=1):
    out = mask.copy()
    for _ in range(r):
        grown = out.copy()
        grown[1:, :] |= out[:-1, :]
        grown[:-1, :] |= out[1:, :]
        grown[:, 1:] |= out[:, :-1]
        grown[:, :-1] |= out[:, 1:]
        out = grown
    return out


def put_text(img, x, y, text, ink, scale=1, kind="plain", shadow=None, outline=None, spacing=1, gradient=None):
    """Letters the text onto an RGB picture with its top-left corner at (x, y).

    ink is a colour, or with gradient=(top, bottom) the letters shade from top to bottom.
    x may be "centre" to centre the line on the picture.
    """
    mask = text_mask(text, scale, kind, spacing)
    pad = 2 if outline else 0
    big = np.zeros((mask.shape[0] + 2 * pad + scale, mask.shape[1] + 2 * pad + scale), dtype=bool)
    big[pad : pad + mask.shape[0], pad : pad + mask.shape[1]] = mask
    if x == "centre":
        x = (img.size[0] - mask.shape[1]) // 2
    a = np.asarray(img.convert("RGB")).copy()
    x0, y0 = x - pad, y - pad

    def paint(m, colour_at):
        ys, xs = np.nonzero(m)
        for yy, xx in zip(ys, xs):
            sx, sy = x0 + xx, y0 + yy
            if 0 <= sx < a.shape[1] and 0 <= sy < a.shape[0]:
                a[sy, sx] = colour_at(yy)

    if shadow:
        shifted = np.zeros_like(big)
        k = max(1, scale // 2)
        shifted[k:, k:] = big[:-k, :-k]
        if outline:
            shifted = dilate(shifted, 1 if scale < 3 else 2)
        paint(shifted, lambda yy: shadow)
    if outline:
        paint(dilate(big, 1 if scale < 3 else 2), lambda yy: outline)
    if gradient:
        top, bottom = gradient
        hgt = max(1, mask.shape[0] - 1)

        def colour_at(yy):
            t = min(1.0, max(0.0, (yy - pad) / hgt))
            return tuple(int(round(c0 + (c1 - c0) * t)) for c0, c1 in zip(top, bottom))

        paint(big, colour_at)
    else:
        paint(big, lambda yy: ink)
    img.paste(Image.fromarray(a, "RGB"))
    return mask.shape[1]
