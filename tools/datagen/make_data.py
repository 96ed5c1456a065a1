#!/usr/bin/env python3
"""Writes the game's whole data set into a game directory: the sprite sheet and its catalogue,
the range, the mother ship, the font, the full-screen pictures and every sound.

Usage: make_data.py --out GAME_DIR [--handheld] [--icons ICON_DIR] [--web-icons DIR]
                    [--sheet CONTACT_SHEET.png]

Everything is drawn and synthesised here, with fixed seeds: every run writes the same bytes.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contact  # noqa: E402
import font  # noqa: E402
import herd  # noqa: E402
import icons  # noqa: E402
import mothership  # noqa: E402
import panels  # noqa: E402
import pictures  # noqa: E402
import saucers  # noqa: E402
import sounds  # noqa: E402
import terrain  # noqa: E402
import truck  # noqa: E402
from art import KEY  # noqa: E402
from catalogue import Catalogue  # noqa: E402

SHEET_WIDTH = 640
BOSS_WIDTH = 360
PROMPT_AT = (487, 224)


def build_catalogue():
    cat = Catalogue()
    truck.add_guy(cat)
    saucers.add_saucers(cat)
    herd.add_herd(cat)
    mothership.add_mothership(cat)
    terrain.add_range(cat)
    cat.place_fixed("truck", *PROMPT_AT, panels.prompt_icon())
    return cat


def write_text(path, text):
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="game directory to fill")
    parser.add_argument("--handheld", action="store_true",
                        help="the handheld's help page and name entry, which name the pad's buttons, "
                             "and the note that has the game name them in its menus (the desktop's "
                             "say how it is played with keys, with the pad's beside them)")
    parser.add_argument("--icons", help="also write the desktop icons, ICON_DIR/<size>/saucer-range.png")
    parser.add_argument("--web-icons", help="also write the browser page's icons, DIR/icon-<size>.png")
    parser.add_argument("--sheet", help="also write a contact sheet of every sprite to this PNG")
    args = parser.parse_args()
    if not args.out and not args.sheet and not args.icons and not args.web_icons:
        parser.error("give --out, --icons, --web-icons or --sheet")
    if args.icons:
        icons.write_icons(args.icons)
    if args.web_icons:
        icons.write_web_icons(args.web_icons)
    if not args.out and not args.sheet:
        return 0

    cat = build_catalogue()
    truck_sheet = cat.build_sheet("truck", SHEET_WIDTH, "RGB")
    boss_sheet = cat.build_sheet("boss", BOSS_WIDTH, "RGBA")

    if args.sheet:
        sheets = {"truck": contact.transparent(truck_sheet, KEY), "boss": boss_sheet}
        contact.contact_sheet(cat, sheets).save(args.sheet)

    if args.out:
        bmp = os.path.join(args.out, "bmp")
        wav = os.path.join(args.out, "wav")
        os.makedirs(bmp, exist_ok=True)
        os.makedirs(wav, exist_ok=True)
        truck_sheet.save(os.path.join(bmp, "truck.png"))
        boss_sheet.save(os.path.join(bmp, "boss.png"))
        write_text(os.path.join(bmp, "sprite.elf"), cat.records())
        write_text(os.path.join(bmp, "range.elf"), terrain.range_records())
        terrain.fog().save(os.path.join(bmp, "fog.png"))
        font.font_picture().save(os.path.join(bmp, "alpha.png"))
        pictures.write_pictures(bmp)
        panels.write_panels(bmp, desktop=not args.handheld)
        icons.write_window_icon(bmp)
        sounds.write_sounds(wav)
    return 0


if __name__ == "__main__":
    sys.exit(main())
