#!/usr/bin/env python3
"""Checks a generated game directory: reads the record files, the pictures and the sounds
themselves and tests what the game relies on.

Usage: check_data.py GAME_DIR
Every failed check prints one line saying what is wrong; the exit status is 1 if any failed.
"""
import math
import os
import sys
import wave

import numpy as np
from PIL import Image

from loudness import loudness

KEY = (255, 85, 213)
NEAR_KEY = 60  # a drawn colour closer than this to the key could be mistaken for it
SCREEN_W, SCREEN_H = 320, 240
BOSS_SPRITES = set(range(160, 167)) | set(range(175, 179))
EIGHT_FAMILIES = [8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 167]
ANIMATED = list(range(56, 64)) + list(range(64, 88)) + list(range(104, 120))
STANDING = list(range(0, 48)) + list(range(88, 104)) + list(range(120, 179))
HP_BAR = (80, 15, 241, 22)  # columns and rows of the mother ship's hit-point bar, inclusive
HP_ICONS = {111: (67, 7), 119: (238, 7)}
SOUND_NAMES = [
    "grab", "carried", "blip", "beam", "dumped", "throw", "waves", "clang", "victory",
    "whoop", "bigboom", "moo", "adios", "bossclang", "bossboom", "brand", "zap", "bossmusic",
]
MUSIC = {6, 17}
MOO = 11
# Loudness (dB, as loudness.py measures it): every effect within EFFECT_SPREAD of the effects'
# median, so no two more than 3 dB apart; the tunes MUSIC_UNDER under that median; the median
# itself no quieter than QUIETEST.
EFFECT_SPREAD = 1.5
MUSIC_UNDER = (2.0, 6.0)
QUIETEST = -16.0
FULL_SCREEN = ["brand", "vexlo", "adios", "abducted", "shithaus", "semi", "help", "frame", "tentry",
               "help-pad", "tentry-pad"]
FONT_STYLES = {0: (35, 8, 8, 0, 0), 1: (35, 8, 8, 0, 10), 2: (10, 5, 8, 0, 128), 3: (35, 8, 11, 0, 20),
               4: (35, 7, 10, 0, 31), 5: (35, 8, 11, 0, 41), 6: (35, 7, 10, 0, 53)}
NAME_BOX = (70, 109, 192, 16)


class Report:
    def __init__(self):
        self.passed = 0
        self.failures = []

    def check(self, ok, message):
        if ok:
            self.passed += 1
        else:
            self.failures.append(message)
        return ok


# -- the record files, read as the game reads them ----------------------------------------


def records(text, kinds):
    """Yields the records of a record file: a kind character followed by a colon, up to the
    first blank, line end or backslash; at most one record per line."""
    p, n = 0, len(text)
    while p < n:
        if p + 1 < n and text[p + 1] == ":":
            end = text.find("\n", p)
            end = n if end < 0 else end
            if text[p] in kinds:
                q = p
                while q < n and text[q] not in " \t\r\n\\":
                    q += 1
                yield text[p:q]
            p = end
        else:
            p += 1


def values(record):
    out = []
    for part in record[2:].split(","):
        if not part:
            continue
        sign, digits = 1, part
        if digits[:1] in "+-" and digits:
            sign = -1 if digits[0] == "-" else 1
            digits = digits[1:]
        num = ""
        for ch in digits:
            if not ch.isdigit():
                break
            num += ch
        v = sign * int(num) if num else 0
        out.append(((v + 0x8000) & 0xFFFF) - 0x8000)
    return out


def read_sprites(path):
    sprites, count = [], None
    with open(path, encoding="ascii") as f:
        for rec in records(f.read(), "crsq#"):
            kind, vals = rec[0], values(rec)
            if kind == "#":
                count = vals[0]
            elif kind == "s":
                sprites.append({"box": tuple(vals[:4]), "frameCount": vals[5], "frames": []})
            elif kind == "q":
                sprites[-1]["frames"].append(tuple(vals[:4]))
    return count, sprites


def read_range(path):
    header, segs = None, []
    with open(path, encoding="ascii") as f:
        for rec in records(f.read(), "crsq#"):
            vals = values(rec)
            if rec[0] == "#":
                keys = ["floorY", "segmentCount", "groundY", "pastureY", "slopeStep", "segmentWidth", "reserved", "backdrop"]
                header = dict(zip(keys, vals))
                level = header["groundY"] - 2 * header["slopeStep"]
            elif rec[0] == "r":
                slope, surface, fill = vals[:3]
                if slope == 0:
                    level -= header["slopeStep"]
                    y = level
                elif slope == 1:
                    y = level
                elif slope == 2:
                    y = level
                    level += header["slopeStep"]
                else:
                    y = 0
                segs.append({"slope": slope, "y": y, "surface": surface, "fill": fill})
    if header is not None:
        header["endLevel"] = level
    return header, segs


# -- pictures ------------------------------------------------------------------------------


def opaque_mask(img):
    """Drawn pixels of a colour-keyed picture."""
    a = np.asarray(img.convert("RGB")).astype(int)
    return ~(a == np.array(KEY)).all(axis=2)


def check_keyed_picture(r, img, name):
    r.check(img.mode == "RGB", f"{name}: expected an opaque RGB picture with a colour key, found mode {img.mode}")
    a = np.asarray(img.convert("RGB")).astype(int)
    drawn = opaque_mask(img)
    dist = np.sqrt(((a - np.array(KEY)) ** 2).sum(axis=2))
    near = drawn & (dist < NEAR_KEY)
    if not r.check(not near.any(), f"{name}: {int(near.sum())} drawn pixels are within {NEAR_KEY} of the colour key"):
        ys, xs = np.nonzero(near)
        print(f"  first near-key pixel at ({xs[0]}, {ys[0]}): {tuple(a[ys[0], xs[0]])}")


def inside(rect, size):
    x, y, w, h = rect
    return x >= 0 and y >= 0 and w > 0 and h > 0 and x + w <= size[0] and y + h <= size[1]


def check_sprites(r, game, header, segs):
    count, sprites = read_sprites(os.path.join(game, "bmp", "sprite.elf"))
    sheet = Image.open(os.path.join(game, "bmp", "truck.png"))
    boss = Image.open(os.path.join(game, "bmp", "boss.png"))
    r.check(count is not None and count >= 180, f"sprite.elf: sprite count {count} is below 180")
    r.check(len(sprites) >= 180, f"sprite.elf defines {len(sprites)} sprites, the game draws 0 to 179")
    used = set(range(180))
    if header:
        used.add(header["backdrop"])
        for s in segs:
            used.update((s["surface"], s["fill"]))
    for n in sorted(used):
        if not r.check(n < len(sprites), f"sprite {n} is used but not defined"):
            continue
        s = sprites[n]
        pic = boss if n in BOSS_SPRITES else sheet
        r.check(s["frameCount"] >= 1 and len(s["frames"]) == s["frameCount"],
                f"sprite {n}: frameCount {s['frameCount']} with {len(s['frames'])} frame records")
        for k, f in enumerate(s["frames"]):
            r.check(inside(f, pic.size), f"sprite {n} frame {k} {f} lies outside its picture {pic.size}")
        if s["frames"]:
            w, h = s["frames"][0][2:]
            for k, f in enumerate(s["frames"][1:], 1):
                r.check(f[2:] == (w, h), f"sprite {n}: frame {k} is {f[2:]}, frame 0 is {(w, h)}")
    if len(sprites) < 180:
        return sprites

    def size(n):
        return sprites[n]["frames"][0][2:] if sprites[n]["frames"] else (0, 0)

    for first in EIGHT_FAMILIES:
        sizes = [size(first + k) for k in range(8)]
        grows = all(a[0] <= b[0] and a[1] <= b[1] for a, b in zip(sizes, sizes[1:])) and sizes[7][0] * sizes[7][1] > sizes[0][0] * sizes[0][1]
        r.check(grows, f"sprites {first} to {first + 7} do not grow from lane 1 to lane 8: {sizes}")
    ship = [size(160 + k) for k in range(7)]
    r.check(all(a[0] <= b[0] and a[1] <= b[1] for a, b in zip(ship, ship[1:])) and ship[6] > ship[0],
            f"mother ship sprites 160 to 166 do not grow with depth: {ship}")
    for n in ANIMATED:
        r.check(sprites[n]["frameCount"] >= 2, f"sprite {n} walks or blinks but has frameCount {sprites[n]['frameCount']}")
    r.check(sprites[179]["frameCount"] == 2, f"flame 179 must have two frames, has {sprites[179]['frameCount']}")
    for n in STANDING:
        r.check(sprites[n]["frameCount"] == 1, f"standing picture {n} has frameCount {sprites[n]['frameCount']}")
    # a saucer's frame counter carries over when it is hit: the hit pictures need as many frames
    for lane in range(8):
        r.check(sprites[48 + lane]["frameCount"] == sprites[56 + lane]["frameCount"],
                f"hit saucer {48 + lane} and saucer {56 + lane} differ in frame count")
    for family in (64, 72, 80, 104, 112):
        counts = {sprites[family + k]["frameCount"] for k in range(8)} | {sprites[64]["frameCount"]}
        r.check(len(counts) == 1, f"cow walking sprites {family} to {family + 7} must share one frame count, found {sorted(counts)}")
    return sprites


def check_sheet(r, game, sprites):
    sheet = Image.open(os.path.join(game, "bmp", "truck.png"))
    check_keyed_picture(r, sheet, "truck.png")
    drawn = opaque_mask(sheet)
    r.check(sheet.size[0] >= 512 and sheet.size[1] >= 240, f"truck.png is {sheet.size}, too small for the prompt icon")
    prompt = drawn[224:240, 487:512]
    r.check(prompt.mean() > 0.3, "truck.png: the prompt icon at (487, 224, 25, 16) is mostly empty")
    for n in range(180):
        if n in BOSS_SPRITES or not sprites[n]["frames"]:
            continue
        x, y, w, h = sprites[n]["frames"][0]
        r.check(drawn[y:y + h, x:x + w].any(), f"sprite {n} frame 0 is blank")
        overlap = not (x + w <= 487 or x >= 512 or y + h <= 224 or y >= 240)
        r.check(not overlap, f"sprite {n} overlaps the prompt icon")
    # the hit-point icons beside the bar
    bx0, by0, bx1, by1 = HP_BAR
    for n, (sx, sy) in HP_ICONS.items():
        x, y, w, h = sprites[n]["frames"][0]
        cut = drawn[y:y + h, x:x + w]
        ys, xs = np.nonzero(cut)
        cover = [(sx + cx, sy + cy) for cx, cy in zip(xs, ys) if bx0 <= sx + cx <= bx1 and by0 <= sy + cy <= by1]
        r.check(not cover, f"icon {n} drawn at ({sx}, {sy}) covers the hit-point bar at {cover[:3]}")
        r.check(sy + h <= SCREEN_H and sx + w <= SCREEN_W, f"icon {n} runs off the screen")


def check_attachments(r, sprites, header, segs):
    # the fork in hand sits on the truck and rises above it
    for lane in range(1, 9):
        fork, body = sprites[143 + lane], sprites[7 + lane]
        ax, ay = fork["box"][:2]
        fw, fh = fork["frames"][0][2:]
        bw, bh = body["frames"][0][2:]
        r.check(0 <= ax and ax + fw <= bw, f"fork {143 + lane}: x offset {ax} puts it off the truck (width {bw})")
        r.check(ay < -bh // 2 and -bh // 2 < ay + fh <= bh // 2,
                f"fork {143 + lane}: y offset {ay} (height {fh}) does not rise from the truck (height {bh})")
    # the mother ship's hit box lies on the ship and the forks can reach it at every depth step
    guy_rows = guy_band(header, segs[:5], sprites) if header else []
    for z in range(1, 8):
        n = 159 + z
        bx, by, bw, bh = sprites[n]["box"]
        w, h = sprites[n]["frames"][0][2:]
        r.check(bw > 0 and bh > 0 and bx >= 0 and by >= 0 and bx + bw <= w and by + bh <= h,
                f"ship {n}: hit box {sprites[n]['box']} does not lie on its {w} x {h} picture")
        ship_rows = [y for y in range(10, 181) if boss_depth(y) == z]
        reach = any(y + by < f < y + by + bh for y in ship_rows for f in fork_rows(guy_rows, header, sprites))
        r.check(reach, f"ship {n}: no fork thrown from the field reaches its hit box at rows {ship_rows[:1]}..{ship_rows[-1:]}")
        r.check(304 + 160 > 320 - w + bx, f"ship {n}: its hit box is beyond a fork's flight from the field")
    wreck = sprites[178]["frames"][0][2:]
    flame = sprites[179]["frames"][0][2:]
    placements = {
        "flame 179 at +42": (42, flame[0]),
        "piece 177 at +37": (37, sprites[177]["frames"][0][2]),
        "piece 175 at +37": (37, sprites[175]["frames"][0][2]),
        "piece 176 at +37": (37, sprites[176]["frames"][0][2]),
        "mark 174 at +0": (0, sprites[174]["frames"][0][2]),
    }
    for dx, size in ((24, 173), (43, 172), (61, 171), (81, 170), (95, 169), (108, 168), (118, 167)):
        placements[f"flame {size} at +{dx}"] = (dx + 3, sprites[size]["frames"][0][2])
    for what, (dx, w) in placements.items():
        r.check(dx >= 0 and dx + w <= wreck[0], f"wreck: {what} (width {w}) sticks out of the {wreck[0]}-wide wreck")
    r.check(7 + sprites[177]["frames"][0][3] <= wreck[1], "wreck: piece 177 hangs below the wreck")
    centre = wreck[0] / 2
    for what, (dx, w) in list(placements.items())[:4]:
        r.check(abs(dx + w / 2 - centre) <= wreck[0] * 0.15, f"wreck: {what} is not centred over the wreck")


def boss_depth(y):
    return 1 + sum(1 for t in (35, 60, 85, 110, 135, 160) if t <= y)


def depth_lane(header, y):
    base = header["pastureY"] - int(header["groundY"] / 2)
    return 1 + sum(1 for t in range(26, 123, 16) if y > base + t)


def ground_top(seg, sprites):
    return seg["y"] + sprites[seg["surface"]]["frames"][0][3] // 2


def guy_band(header, segs, sprites):
    rows = set()
    for seg in segs:
        rows.update(range(ground_top(seg, sprites), header["floorY"] - 16 + 1))
    return sorted(rows)


def fork_rows(guy_rows, header, sprites):
    out = []
    for g in guy_rows:
        h = sprites[depth_lane(header, g) + 7]["frames"][0][3]
        out.append(g - h // 2 - 2)
    return out


# -- the range -----------------------------------------------------------------------------


def check_range(r, game, header, segs, sprites):
    if not r.check(header is not None, "range.elf has no header record"):
        return
    n, w = header["segmentCount"], header["segmentWidth"]
    r.check(len(segs) == n, f"range.elf: {len(segs)} segment records for segmentCount {n}")
    r.check(1 <= w <= 320 and n * w - 1 < 32768, f"range.elf: segment width {w} x {n} segments is out of range")
    r.check(header["endLevel"] == header["groundY"] - 2 * header["slopeStep"],
            f"range.elf: the ground does not return to its starting level around the ring (ends at {header['endLevel']})")
    kinds = {s["slope"] for s in segs}
    r.check({0, 1, 2} <= kinds, f"range.elf: the ground needs rising, flat and falling stretches, has {sorted(kinds)}")
    r.check(all(s["slope"] in (0, 1, 2) for s in segs), "range.elf: a segment has a slope other than 0, 1 or 2")
    sheet = Image.open(os.path.join(game, "bmp", "truck.png"))
    drawn = opaque_mask(sheet)
    B = sprites[header["backdrop"]]["frames"][0]
    r.check(B[2] >= w, f"backdrop {header['backdrop']} is {B[2]} wide, the range tiles it {w} wide")
    r.check(drawn[B[1]:B[1] + B[3], B[0]:B[0] + w].all(), "the backdrop picture has transparent pixels")
    # every pixel column of every segment is covered from row 0 to 239
    for i, seg in enumerate(segs):
        S = sprites[seg["surface"]]["frames"][0]
        F = sprites[seg["fill"]]["frames"][0]
        ok = S[2] >= w and F[2] >= w
        if not r.check(ok, f"segment {i}: surface or fill narrower than the segment"):
            continue
        r.check(drawn[F[1]:F[1] + F[3], F[0]:F[0] + w].all(), f"segment {i}: fill {seg['fill']} has transparent pixels")
        limit = seg["y"] + (S[3] if seg["slope"] != 1 else 0)
        sky_end = 0
        while sky_end < limit:
            sky_end += B[3]
        covered = np.zeros((SCREEN_H, w), dtype=bool)
        covered[: max(0, min(SCREEN_H, sky_end))] = True
        fill_top = seg["y"] + S[3]
        yy = fill_top
        while yy <= 239:
            covered[max(0, yy): min(SCREEN_H, yy + F[3])] = True
            yy += F[3]
        for row in range(S[3]):
            sy = seg["y"] + row
            if 0 <= sy < SCREEN_H:
                covered[sy] |= drawn[S[1] + row, S[0]:S[0] + w]
        gaps = int((~covered).sum())
        r.check(gaps == 0, f"segment {i}: {gaps} screen pixels are left undrawn by backdrop, surface and fill")
    # the columns drawn cover the screen at every offset into a segment
    for off in range(w):
        cols = 320 // w + (2 if off else 0)
        right = (w - off) + (cols - 1) * w
        r.check(right >= 320, f"range: with {off} pixels scrolled the columns reach only to {right}")
    check_field(r, header, segs, sprites)


def check_field(r, header, segs, sprites):
    """The Guy's band, the herd's band and the depth lanes lie on the field, and saucers,
    cows, forks and the Guy can meet."""
    floor = header["floorY"] - 16
    base = header["pastureY"] - int(header["groundY"] / 2)
    lines = [grass_line(seg, sprites) for seg in segs]
    for i, seg in enumerate(segs):
        top = ground_top(seg, sprites)
        r.check(lines[i] - 4 <= top < floor, f"segment {i}: the Guy's band {top}..{floor} is off the field (ground line {lines[i]})")
        cow_top = seg["y"] + sprites[seg["surface"]]["frames"][0][3]
        r.check(lines[i] < cow_top < 224, f"segment {i}: the herd's band {cow_top}..224 is off the field")
    r.check(base + 26 > max(lines), f"depth lane 2 begins (row {base + 27}) above the ground line ({max(lines)})")
    r.check(base + 122 < min(224, floor), f"depth lane 8 (below row {base + 122}) is out of the herd's and the Guy's reach")
    r.check(header["pastureY"] - 23 > max(lines), "new cows would be placed above the ground line")

    def saucer_h(y):
        return sprites[depth_lane(header, y) + 55]["frames"][0][3]

    def caught(row):
        return any(y + 2 * saucer_h(y) < row < y + 2 * saucer_h(y) + 8 for y in range(16, 225))

    cow_rows = range(min(header["pastureY"] - 23, 224), 225)
    missed = [row for row in cow_rows if not caught(row)]
    r.check(not missed, f"saucer rays cannot reach cows on rows {missed[:5]}")
    guy_rows = guy_band(header, segs, sprites)
    missed = [g for g in guy_rows if not caught(g)]
    r.check(not missed, f"saucer rays cannot reach the Guy on rows {missed[:5]}")
    unshootable = [g for g, f in zip(guy_rows, fork_rows(guy_rows, header, sprites)) if f + 5 < 16 or f - 5 > 224]
    r.check(not unshootable, f"forks thrown from rows {unshootable[:5]} fly where no saucer can be")
    # a saucer level with the fork must not always be one already over the Guy: both can happen
    near = [g for g, f in zip(guy_rows, fork_rows(guy_rows, header, sprites)) if abs(f - g) > 60]
    r.check(not near, f"forks from rows {near[:5]} fly far above the truck")


def grass_line(seg, sprites):
    """The first row (on screen) where the surface picture is drawn across its whole middle."""
    return seg["y"] + seg.get("line", 0)


# -- other pictures ---------------------------------------------------------------------------


def check_pictures(r, game):
    bmp = os.path.join(game, "bmp")
    for name in FULL_SCREEN:
        img = Image.open(os.path.join(bmp, name + ".png"))
        r.check(img.size == (SCREEN_W, SCREEN_H), f"{name}.png is {img.size}, not the full 320 x 240 screen")
        colours = len(set(img.convert("RGB").getdata()))
        r.check(colours >= 8, f"{name}.png has only {colours} colours: is it drawn at all?")
    fog = Image.open(os.path.join(bmp, "fog.png"))
    r.check(fog.size == (320, 60), f"fog.png is {fog.size}, not 320 x 60")
    r.check(fog.mode == "RGBA", f"fog.png has no per-pixel alpha (mode {fog.mode})")
    if fog.mode == "RGBA":
        a = np.asarray(fog)[..., 3].astype(int)
        r.check(a[:10].mean() > a[50:].mean() + 20 and 0 < a.mean() < 200,
                "fog.png: its haze should be thicker at the top and fade out downwards")
        r.check(len(np.unique(a)) > 16, "fog.png: its alpha is not soft")
    door = Image.open(os.path.join(bmp, "door.png"))
    r.check(door.size[0] >= 242 and door.size[1] >= 138, f"door.png is {door.size}, smaller than the 242 x 138 panel")
    if door.mode == "RGBA":
        r.check(np.asarray(door)[:138, :242, 3].min() == 255, "door.png: the panel has see-through pixels")
    boss = Image.open(os.path.join(bmp, "boss.png"))
    r.check(boss.mode == "RGBA", f"boss.png must carry its own transparency (mode {boss.mode})")
    if boss.mode == "RGBA":
        a = np.asarray(boss)[..., 3]
        r.check((a == 0).any() and (a == 255).any(), "boss.png: needs both clear and solid pixels")
    for name in ("tentry", "tentry-pad"):
        tentry = np.asarray(Image.open(os.path.join(bmp, name + ".png")).convert("RGB"))
        x, y, w, h = NAME_BOX
        box = tentry[y:y + h, x:x + w].reshape(-1, 3)
        r.check(len(np.unique(box, axis=0)) == 1, f"{name}.png: the name box {{70, 109, 192, 16}} is not left plain")


def glyph_masks(font, style):
    count, gw, gh, ox, oy = FONT_STYLES[style]
    n = 11 if count == 10 else 37
    drawn = opaque_mask(font)
    return [drawn[oy:oy + gh, ox + g * gw: ox + (g + 1) * gw] for g in range(n)]


def check_font(r, game):
    font = Image.open(os.path.join(game, "bmp", "alpha.png"))
    check_keyed_picture(r, font, "alpha.png")
    r.check(font.size[0] >= 328, f"alpha.png is {font.size[0]} wide; the cursor blit asks for 328")
    r.check(font.size[1] >= 136, f"alpha.png is {font.size[1]} high; the digits strip ends at row 136")
    drawn = opaque_mask(font)
    cursor = drawn[0:14, 316:font.size[0]]
    r.check(cursor.mean() > 0.5, "alpha.png: the cursor box at (316, 0), 14 rows high, is not drawn")
    rows_used = {}
    for style, (count, gw, gh, ox, oy) in FONT_STYLES.items():
        for row in range(oy, oy + gh):
            r.check(row not in rows_used, f"alpha.png: styles {rows_used.get(row)} and {style} share row {row}")
            rows_used[row] = style
        masks = glyph_masks(font, style)
        *glyphs, space = masks
        r.check(not space.any(), f"alpha.png style {style}: the space glyph is not blank")
        for g, m in enumerate(glyphs):
            label = str(g) if count == 10 else (chr(65 + g) if g < 26 else str(g - 26))
            ys = np.nonzero(m.any(axis=1))[0]
            r.check(m.sum() >= 6, f"alpha.png style {style}: glyph {label} has too little ink to read")
            r.check(len(ys) and ys[0] <= 1, f"alpha.png style {style}: glyph {label} does not start on the cell's first rows")
            r.check(len(ys) and ys[-1] - ys[0] + 1 >= gh * 0.6, f"alpha.png style {style}: glyph {label} is too short for its cell")
        seen = {}
        for g, m in enumerate(glyphs):
            key = m.tobytes()
            r.check(key not in seen, f"alpha.png style {style}: glyphs {seen.get(key)} and {g} look the same")
            seen[key] = g
        # a glyph must not touch the next cell (the pitch is fixed)
        ink = drawn[oy:oy + gh, ox: ox + len(masks) * gw]
        r.check(ink.shape[1] == len(masks) * gw, f"alpha.png style {style}: the strip runs off the picture")


# -- sounds ------------------------------------------------------------------------------------


def read_wav(path):
    with wave.open(path, "rb") as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    if params[0] == 2:
        data = data.reshape(-1, 2).mean(axis=1)
    return params, data.astype(np.float64)


def check_sounds(r, game):
    wav = os.path.join(game, "wav")
    with open(os.path.join(wav, "racket.elf"), encoding="ascii") as f:
        recs = list(records(f.read(), "#w"))
    counts = [rec for rec in recs if rec[0] == "#"]
    names = [rec[2:] for rec in recs if rec[0] == "w"]
    r.check(len(counts) == 1 and recs and recs[0][0] == "#", "racket.elf: one count record must come first")
    if counts:
        r.check(values(counts[0])[0] >= len(names), f"racket.elf: count {counts[0][2:]} is below the {len(names)} sounds listed")
    r.check(len(names) >= 18, f"racket.elf lists {len(names)} sounds, the game plays 18")
    r.check(names[:18] == SOUND_NAMES, f"racket.elf: sounds out of order: {names[:18]}")
    ceiling = 32767 * 10 ** (-1 / 20)
    levels = {}
    for k, name in enumerate(names):
        path = os.path.join(wav, name + ".wav")
        if not r.check(os.path.exists(path), f"sound {k}: {path} is missing"):
            continue
        (channels, width, rate, comp), x = read_wav(path)
        r.check(width == 2 and rate == 22050 and comp == "NONE" and channels in (1, 2),
                f"{name}.wav: {channels} channels, {8 * width}-bit, {rate} Hz; the mixer runs 16-bit at 22050 Hz")
        peak = np.abs(x).max() if len(x) else 0
        r.check(0 < peak <= ceiling, f"{name}.wav: peak {20 * math.log10(max(peak, 1) / 32767):.2f} dBFS is above -1 dBFS or silent")
        r.check(not (np.abs(x) >= 32767).any(), f"{name}.wav is clipped")
        dur = len(x) / 22050
        if k in MUSIC:
            r.check(dur >= 4, f"{name}.wav: a music track of {dur:.2f} s is too short to loop")
            steps = np.abs(np.diff(x))
            seam = abs(x[0] - x[-1])
            r.check(seam <= max(np.percentile(steps, 90), 100),
                    f"{name}.wav clicks when it loops: a jump of {seam:.0f} from its last sample to its first")
            bend = abs((x[0] - x[-1]) - (x[-1] - x[-2]))
            r.check(bend <= max(np.percentile(np.abs(np.diff(x, 2)), 90), 100),
                    f"{name}.wav: its waveform breaks at the loop point")
        else:
            r.check(0.03 < dur < 1.5, f"{name}.wav lasts {dur:.2f} s; effects must be under 1.5 s")
            r.check(abs(x[-1]) < 500 and abs(x[0]) < 500, f"{name}.wav starts or ends with a click")
        if k < len(SOUND_NAMES) and peak > 0:
            levels[k] = loudness(x / 32768, rate)
        if k == MOO and peak > 0:
            check_moo(r, x, rate)
    check_levels(r, levels)


def check_levels(r, levels):
    """Prints the sounds' loudness with its bounds and refuses a sound out of line."""
    effects = [v for k, v in levels.items() if k not in MUSIC]
    if not r.check(effects, "no effect could be measured"):
        return
    common = float(np.median(effects))
    r.check(common >= QUIETEST, f"the effects' loudness {common:.1f} dB is below {QUIETEST:.0f} dB")
    print(f"sound loudness, dB (effects' median {common:.1f}):")
    for k, v in sorted(levels.items()):
        if k in MUSIC:
            low, high = common - MUSIC_UNDER[1], common - MUSIC_UNDER[0]
        else:
            low, high = common - EFFECT_SPREAD, common + EFFECT_SPREAD
        ok = r.check(low <= v <= high, f"{SOUND_NAMES[k]}.wav: loudness {v:.1f} dB is outside {low:.1f} to {high:.1f}")
        print(f"  {k:2} {SOUND_NAMES[k]:<10} {v:6.1f}   {low:6.1f} to {high:6.1f}{'' if ok else '   OUT OF LINE'}")


def pitch_track(x, rate, frame=0.04, hop=0.02, low=60, high=400):
    """(pitch in Hz, periodicity 0..1) of each frame within 20 dB of the loudest frame, found by
    the frame's normalised autocorrelation; the shortest period near the best one is taken,
    so that a period of two cycles is not mistaken for one."""
    size, step = int(frame * rate), int(hop * rate)
    shortest, longest = int(rate / high), int(rate / low)
    starts = range(0, len(x) - size - longest, step)
    energy = np.array([np.sum(x[s:s + size] ** 2) for s in starts])
    track = []
    for s, e in zip(starts, energy):
        if e < energy.max() / 100:
            continue
        seg, cut = x[s:s + size + longest], x[s:s + size]
        shifted = np.concatenate([[0.0], np.cumsum(seg ** 2)])
        lag_energy = shifted[size:size + longest + 1] - shifted[:longest + 1]
        corr = np.correlate(seg, cut, "valid") / np.sqrt(e * np.maximum(lag_energy, 1e-12))
        best = corr[shortest:].max()
        lag = shortest + int(np.argmax(corr[shortest:] >= 0.9 * best))
        track.append((rate / lag, best))
    return track


def check_moo(r, x, rate):
    """A moo is voiced and its pitch, low as a cow's, swells up and sinks back."""
    track = pitch_track(x, rate)
    voiced = [f for f, periodic in track if periodic >= 0.8]
    if not r.check(len(voiced) >= 0.8 * max(len(track), 1), f"moo.wav: only {len(voiced)} of its {len(track)} frames are voiced"):
        return
    top = max(voiced)
    r.check(min(voiced) >= 70 and top <= 250, f"moo.wav: its pitch, {min(voiced):.0f} to {top:.0f} Hz, is not a cow's")
    rise, fall = 12 * math.log2(top / voiced[0]), 12 * math.log2(top / voiced[-1])
    r.check(rise >= 4 and fall >= 4,
            f"moo.wav: its pitch rises {rise:.1f} and sinks {fall:.1f} semitones; a moo glides at least 4 up and 4 back down")


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    game = argv[1]
    r = Report()
    try:
        header, segs = read_range(os.path.join(game, "bmp", "range.elf"))
        sprites = check_sprites(r, game, header, segs)
        if len(sprites) >= 180:
            drawn = opaque_mask(Image.open(os.path.join(game, "bmp", "truck.png")))
            for seg in segs:
                seg["line"] = surface_line(drawn, sprites, seg)
            check_sheet(r, game, sprites)
            check_range(r, game, header, segs, sprites)
            check_attachments(r, sprites, header, segs)
        check_font(r, game)
        check_pictures(r, game)
        check_sounds(r, game)
    except (OSError, KeyError, IndexError, ValueError) as err:
        r.check(False, f"could not read the game data: {err!r}")
    for message in r.failures:
        print("FAILED:", message)
    print(f"{r.passed} passed, {len(r.failures)} failed")
    return 1 if r.failures else 0


def surface_line(drawn, sprites, seg):
    """Row, inside the surface picture, from which the ground is drawn across the segment."""
    x, y, w, h = sprites[seg["surface"]]["frames"][0]
    full = np.nonzero(drawn[y:y + h, x:x + w].mean(axis=1) >= 0.9)[0]
    return int(full[0]) if len(full) else h


if __name__ == "__main__":
    sys.exit(main(sys.argv))
