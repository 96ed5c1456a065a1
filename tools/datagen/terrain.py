"""The range: the sky with its distant mesas, the ground surfaces with their props, the pasture
fills, the record file bmp/range.elf, and the fog band (bmp/fog.png)."""
import numpy as np
from PIL import Image

from art import Art, mix
import layout as L

SKY_TOP = (58, 112, 200)
SKY_LOW = (150, 200, 236)
SKY_HAZE = (214, 232, 236)
MESA = (192, 156, 164)
MESA_SHADE = (168, 132, 148)
MESA_TOP = (220, 188, 180)
FAR_PLAIN = (176, 192, 140)
GRASS_LINE = (196, 222, 120)
GRASS_FAR = (150, 192, 84)
GRASS_NEAR = (74, 142, 46)
TUFT_DARK = (62, 118, 40)
TUFT_LIGHT = (176, 214, 100)
FLOWERS = [(250, 246, 220), (255, 214, 72), (236, 140, 170)]

BACKDROP = 180
FLAT_SURFACES = list(range(181, 187))
RISING_SURFACES = [187, 188]
FALLING_SURFACES = [189, 190]
FILLS = [191, 192, 193]

# The ground's course around the ring: 1 flat, 0 rising, 2 falling. The first six segments
# are flat: they are the mother ship's field, where its figure must lie on the grass.
PROFILE = "111111" "2121100011" "0112212221" "1010110021" "1121000012" "2211"


def _dither(a, b, t, x, y):
    """Ordered two-colour dither between a and b at fraction t, for pixel (x, y)."""
    bayer = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
    return b if t * 16 > bayer[y % 4][x % 4] + 0.5 else a


def backdrop():
    w, h = L.SEGMENT_WIDTH, L.BACKDROP_H
    img = Image.new("RGB", (w, h))
    px = img.load()
    stops = [(0, SKY_TOP), (48, SKY_LOW), (78, SKY_HAZE), (h, SKY_HAZE)]
    for y in range(h):
        for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
            if y0 <= y < y1:
                t = (y - y0) / (y1 - y0)
                band = int(t * 6) / 6
                nxt = min(1.0, band + 1 / 6)
                frac = t * 6 - int(t * 6)
                lo, hi = mix(c0, c1, band), mix(c0, c1, nxt)
                for x in range(w):
                    px[x, y] = _dither(lo, hi, frac, x, y)
    # distant mesas, drawn so the picture tiles every 64 pixels
    tops = np.full(w, 97.0)
    for x in range(w):
        if 6 <= x <= 31:
            tops[x] = 52 + max(0, 6 - x) * 4 + max(0, x - 27) * 5
        elif 40 <= x <= 53:
            tops[x] = 64 + max(0, 42 - x) * 4 + max(0, x - 51) * 5
        else:
            tops[x] = 74 + 2 * np.sin(x / 64 * 2 * np.pi * 3)
    for x in range(w):
        top = int(round(tops[x]))
        for y in range(top, 79):
            shaded = (18 <= x <= 31 and y > top + 1) or (47 <= x <= 53 and y > top + 1)
            c = MESA_SHADE if shaded else MESA
            if y == top:
                c = MESA_TOP
            if y in (62, 63, 70) and not shaded:
                c = MESA_SHADE
            px[x, y] = c
        for y in range(79, h):
            t = min(1.0, (y - 79) / 40)
            px[x, y] = _dither(FAR_PLAIN, GRASS_FAR, t, x, y)
    return img.convert("RGBA")


def grass_texture(w, h, seed, top_colour, bottom_colour, tufts, flowers=0):
    """Pasture seen in depth: colour deepening downwards, tufts growing nearer the viewer."""
    rng = np.random.RandomState(seed)
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        c = mix(top_colour, bottom_colour, t)
        for x in range(w):
            n = rng.randint(0, 100)
            px[x, y] = (mix(c, TUFT_DARK, 0.22) if n < 9 else mix(c, TUFT_LIGHT, 0.2) if n > 94 else c) + (255,)
    for _ in range(tufts):
        x = rng.randint(0, w)
        y = rng.randint(0, h)
        t = y / max(1, h - 1)
        size = 1 + int(3 * t * rng.rand() + t * 2)
        for k in range(size):
            for dx in (-1, 0, 1):
                xx, yy = (x + dx * (k // 2 + 1) * (1 if dx else 0)) % w, y - k
                if 0 <= yy < h:
                    px[xx, yy] = TUFT_DARK + (255,)
        if 0 <= y - size < h:
            px[x % w, y - size] = TUFT_LIGHT + (255,)
    for _ in range(flowers):
        x, y = rng.randint(0, w), rng.randint(2, h)
        c = FLOWERS[rng.randint(0, len(FLOWERS))]
        px[x, y] = c + (255,)
        if y / h > 0.5:
            px[(x + 1) % w, y] = c + (255,)
    return img


def grass_line(col):
    """Row of the grass line in column col of each kind of surface picture."""
    return {
        1: lambda x: L.GRASS_TOP,
        0: lambda x: L.GRASS_TOP + L.SLOPE_STEP * (1 - x / (L.SEGMENT_WIDTH - 1)),
        2: lambda x: L.GRASS_TOP + L.SLOPE_STEP * x / (L.SEGMENT_WIDTH - 1),
    }[col]


def surface(kind, seed, prop=None):
    w, h = L.SEGMENT_WIDTH, L.SURFACE_H
    tex = grass_texture(w, h, seed, GRASS_LINE, GRASS_FAR, tufts=10)
    a = np.asarray(tex).copy()
    line = grass_line(kind)
    for x in range(w):
        top = int(round(line(x)))
        a[:top, x, 3] = 0
        a[top, x, :3] = GRASS_LINE
        if top + 1 < h:
            a[top + 1, x, :3] = mix(GRASS_LINE, GRASS_FAR, 0.3)
    pic = Image.fromarray(a, "RGBA")
    if prop:
        art = Art(w, h)
        prop(art, line)
        pic.alpha_composite(art.reduce())
    return pic


def fence(a, line):
    y = line(0)
    for x in (6, 20, 34, 48, 62):
        a.rect(x - 0.5, y - 6, x + 0.6, y + 1, (112, 84, 56))
    a.line([(0, y - 4.6), (64, y - 4.6)], 0.5, (90, 80, 70))
    a.line([(0, y - 2.4), (64, y - 2.4)], 0.5, (90, 80, 70))


def cactus(a, line):
    y, x = line(40), 40
    green, dark = (70, 140, 70), (46, 100, 52)
    a.rect(x - 1.2, y - 10, x + 1.2, y + 0.6, green)
    a.ellipse(x, y - 10, 1.2, 1.0, green)
    a.line([(x - 1, y - 5), (x - 3.5, y - 5), (x - 3.5, y - 8)], 1.3, green)
    a.line([(x + 1, y - 3.5), (x + 3.2, y - 3.5), (x + 3.2, y - 7)], 1.3, green)
    a.line([(x + 0.5, y - 9.5), (x + 0.5, y)], 0.5, dark)
    a.ellipse(x - 12, y - 0.5, 2.0, 1.2, (120, 150, 80))


def rocks(a, line):
    for x, r in ((14, 3.0), (19, 2.0), (50, 2.4)):
        y = line(x)
        a.ellipse(x, y - r * 0.5, r, r * 0.8, (150, 140, 128))
        a.ellipse(x - r * 0.3, y - r * 0.8, r * 0.5, r * 0.3, (196, 188, 172))


def barn(a, line):
    x, y = 24, line(24)
    a.rect(x - 5, y - 6, x + 5, y + 0.5, (176, 52, 40))
    a.poly([(x - 6, y - 6), (x, y - 10), (x + 6, y - 6)], (120, 40, 34))
    a.rect(x - 1.5, y - 4, x + 1.5, y + 0.5, (240, 230, 210))
    a.rect(x + 8, y - 9, x + 10, y + 0.5, (200, 200, 206))
    a.ellipse(x + 9, y - 9, 1.4, 1.2, (160, 160, 170))


def bushes(a, line):
    for x in (8, 30, 44, 57):
        y = line(x)
        a.ellipse(x, y - 1.2, 2.6, 1.8, (110, 140, 90))
        a.ellipse(x + 1.0, y - 1.8, 1.4, 1.0, (150, 176, 120))


def windmill(a, line):
    x, y = 52, line(52)
    steel = (120, 116, 120)
    a.line([(x - 2.5, y), (x, y - 10)], 0.6, steel)
    a.line([(x + 2.5, y), (x, y - 10)], 0.6, steel)
    for dx, dy in ((-3, -1), (3, 1), (-1, 3), (1, -3)):
        a.line([(x, y - 10), (x + dx, y - 10 + dy)], 0.7, (210, 210, 214))
    a.rect(x + 0.5, y - 10.6, x + 3.5, y - 9.6, (180, 60, 50))


def fill(seed, flowers):
    return grass_texture(L.SEGMENT_WIDTH, L.FILL_H, seed, GRASS_FAR, GRASS_NEAR, tufts=110, flowers=flowers)


def add_range(cat):
    cat.add(BACKDROP, backdrop(), note="sky-and-mesas")
    props = [None, fence, cactus, rocks, barn, bushes]
    for n, prop in zip(FLAT_SURFACES, props):
        cat.add(n, surface(1, n, prop), note="ground-flat")
    for n, prop in zip(RISING_SURFACES, [None, rocks]):
        cat.add(n, surface(0, n, prop), note="ground-rising")
    for n, prop in zip(FALLING_SURFACES, [None, windmill]):
        cat.add(n, surface(2, n, prop), note="ground-falling")
    for n, flowers in zip(FILLS, [0, 40, 12]):
        cat.add(n, fill(n, flowers), note="pasture")


def range_records():
    """The text of bmp/range.elf."""
    if len(PROFILE) != L.SEGMENT_COUNT:
        raise ValueError(f"profile has {len(PROFILE)} segments, not {L.SEGMENT_COUNT}")
    rng = np.random.RandomState(7)
    lines = [
        "c:saucer-range-terrain",
        "c:#=floorY,segmentCount,groundY,pastureY,slopeStep,segmentWidth,reserved,backdrop",
        "c:r=slope,surface,fill (slope 0 rising, 1 flat, 2 falling)",
        f"#:{L.FLOOR_Y},{L.SEGMENT_COUNT},{L.GROUND_Y},{L.PASTURE_Y},{L.SLOPE_STEP},"
        f"{L.SEGMENT_WIDTH},{L.RESERVED},{BACKDROP}",
    ]
    flat_cycle = [181, 183, 181, 186, 182, 181, 184, 186, 181, 185]
    for i, ch in enumerate(PROFILE):
        slope = int(ch)
        if slope == 1:
            surf = FLAT_SURFACES[0] if i < 6 else flat_cycle[i % len(flat_cycle)]
        elif slope == 0:
            surf = RISING_SURFACES[rng.randint(0, 2)]
        else:
            surf = FALLING_SURFACES[rng.randint(0, 2)]
        fl = FILLS[rng.randint(0, len(FILLS))]
        lines.append(f"r:{slope},{surf},{fl} segment {i}")
    return "\n".join(lines) + "\n"


def fog():
    """A soft haze of clouds over the top 60 rows, fading out downwards."""
    w, h = 320, 60
    rng = np.random.RandomState(11)
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    alpha = 120.0 * (1 - yy / h) ** 1.6
    light = np.zeros((h, w))
    for _ in range(26):
        cx, cy = rng.uniform(-20, w + 20), rng.uniform(2, 40)
        rx, ry = rng.uniform(18, 46), rng.uniform(4, 9)
        for dx in (-w, 0, w):
            d = ((xx - cx - dx) / rx) ** 2 + ((yy - cy) / ry) ** 2
            light = np.maximum(light, np.exp(-d * 1.6))
    alpha = alpha + 110.0 * light * (1 - yy / h) ** 0.8
    alpha = np.clip(alpha, 0, 220)
    alpha[h - 1] = 0
    rgb = np.empty((h, w, 3))
    base = np.array([226, 236, 248], dtype=np.float64)
    rgb[:] = base
    rgb += (np.array([255, 255, 255]) - base) * light[..., None] * 0.8
    out = np.dstack([rgb, alpha])
    return Image.fromarray(np.round(out).astype(np.uint8), "RGBA")
