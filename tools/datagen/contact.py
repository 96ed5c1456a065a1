"""A labelled contact sheet of every sprite number and frame, for reviewing the artwork."""
import numpy as np
from PIL import Image

from font import put_text

SCALE = 2
WIDTH = 1400
BACKGROUND = (112, 160, 84)
LABEL = (255, 250, 230)


def contact_sheet(cat, sheets):
    """sheets maps a sheet name to its picture; every frame is cut from the packed sheet, so
    the review shows exactly what the game will blit."""
    tiles = []
    for n in sorted(cat.sprites):
        s = cat.sprites[n]
        frames = []
        for x, y, w, h in s.rects:
            frames.append(sheets[s.sheet].crop((x, y, x + w, y + h)).convert("RGBA"))
        tiles.append((n, frames, s.sheet == "boss"))
    rows, row, x, height = [], [], 0, 0
    for n, frames, _ in tiles:
        w = max(40, sum(f.size[0] * SCALE + 3 for f in frames) + 4)
        if x + w > WIDTH and row:
            rows.append((row, height))
            row, x, height = [], 0, 0
        row.append((x, n, frames))
        x += w + 6
        height = max(height, max(f.size[1] for f in frames) * SCALE + 12)
    rows.append((row, height))
    total = sum(h + 6 for _, h in rows) + 6
    canvas = Image.new("RGBA", (WIDTH, total), BACKGROUND + (255,))
    labels = []
    y = 4
    for row, h in rows:
        for x, n, frames in row:
            labels.append((x + 2, y, str(n)))
            fx = x + 2
            for f in frames:
                big = f.resize((f.size[0] * SCALE, f.size[1] * SCALE), Image.NEAREST)
                canvas.alpha_composite(big, (fx, y + 10))
                fx += big.size[0] + 3
        y += h + 6
    img = canvas.convert("RGB")
    for x, y, text in labels:
        put_text(img, x, y, text, LABEL, shadow=(20, 30, 20))
    return img


def transparent(sheet_rgb, key):
    """The colour-keyed sheet as RGBA, its key colour made clear."""
    a = np.asarray(sheet_rgb.convert("RGBA")).copy()
    a[(a[..., :3] == np.array(key)).all(axis=2), 3] = 0
    return Image.fromarray(a, "RGBA")
