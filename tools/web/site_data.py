#!/usr/bin/env python3
"""Packs the game directory for the browser page: the little the first pictures need goes into
the bundle the page waits for, and everything else follows as files of its own, in the order a
player meets them, while the game already runs.

Usage: site_data.py GAME_DIR BUNDLE_DIR SITE_DIR LATER_LIST

- BUNDLE_DIR receives the bundle's tree (bmp/ and wav/ as in the game directory). A file that
  follows later is there as a stand-in: a picture's own PNG header with a `laTe` chunk, a sound's
  own WAV format with a `late` chunk and no samples. Each names the file that brings the real
  thing, and the page's loaders wait for that file when the game first uses it.
- SITE_DIR receives those files: the sounds as MP3 (lame, checked here by decoding them again),
  since every current browser decodes MP3 and the WAVs are ten times as large. The WAVs stay the
  game's own files everywhere else.
- Every picture, in the bundle or not, is made losslessly smaller by zopflipng where it can be.
- LATER_LIST lists the files that follow, in the order the page fetches them.
"""
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy
from PIL import Image

# Before the brand picture the game loads the font, the two record files and the sound list, and
# checks that every picture it shows later decodes (the end pictures, the help page and the top
# ten's): with the program, those come in the bundle the page waits for. Any file of the game
# directory that the plan below does not name goes into the bundle too.
# The other pictures and the sounds follow in the order the game first needs them: the brand
# picture's sound, the pictures loaded after it and the title, the menus' sounds, the sounds of
# play and its music, the sounds of a game's ends, the mother ship's and last its music.
LATER_PLAN = [
    "sound 15", "bmp/truck.png", "bmp/fog.png", "bmp/door.png", "bmp/boss.png", "bmp/vexlo.png",
    "sound 11", "sound 9", "sound 5", "sound 7", "sound 3", "sound 0", "sound 6",
    "sound 1", "sound 4", "sound 12", "sound 13", "sound 16", "sound 14", "sound 10", "sound 8",
    "sound 2", "sound 17",
]

# VBR quality 4 of lame: the effects and music keep their character at a tenth of the bytes.
LAME_QUALITY = "4"
# The decoded MP3 must follow the WAV this closely (the error's level against the sound's own):
# the noisiest effects come to about 0.3, while a decoding shifted in time or silent comes to 1
# or more.
MOST_ERROR = 0.7

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(message):
    print(f"site_data: {message}", file=sys.stderr)
    sys.exit(1)


def sound_names(game_dir):
    """The sounds' file names by sound number, from wav/racket.elf."""
    names = []
    with open(os.path.join(game_dir, "wav", "racket.elf"), encoding="ascii") as manifest:
        for line in manifest:
            if line.startswith("w:"):
                names.append(line[2:].strip())
    return names


def stb_channels(picture):
    """The channels the page's PNG decoder (stb_image) gives a picture: 4 with any alpha."""
    with_alpha = picture.mode in ("RGBA", "LA", "PA") or "transparency" in picture.info
    return 4 if with_alpha else 3


def copy_picture(real, to):
    """Copies a picture, made smaller by zopflipng where it can be: the same pixels, the same
    channels as the page decodes them, or the original."""
    with tempfile.TemporaryDirectory() as scratch:
        smaller = os.path.join(scratch, "smaller.png")
        done = subprocess.run(["zopflipng", "-y", real, smaller], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
        if done and os.path.getsize(smaller) < os.path.getsize(real):
            with Image.open(real) as a, Image.open(smaller) as b:
                same = a.size == b.size and stb_channels(a) == stb_channels(b) and \
                    a.convert("RGBA").tobytes() == b.convert("RGBA").tobytes()
            if same:
                shutil.copyfile(smaller, to)
                return
    shutil.copyfile(real, to)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def picture_stand_in(real, later_name):
    """The picture's signature and IHDR chunk, then the name of the file that brings it."""
    with open(real, "rb") as f:
        head = f.read(33)
    if head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        fail(f"{real} is not a PNG picture")
    return head + png_chunk(b"laTe", later_name.encode("ascii")) + png_chunk(b"IEND", b"")


def wav_samples(path):
    """Channels, rate and the samples on the 16-bit scale, of a PCM WAV of 8 or 16 bits."""
    with wave.open(path, "rb") as w:
        width = w.getsampwidth()
        raw = w.readframes(w.getnframes())
        if width == 1:
            samples = (numpy.frombuffer(raw, dtype=numpy.uint8).astype(numpy.float64) - 128) * 256
        elif width == 2:
            samples = numpy.frombuffer(raw, dtype="<i2").astype(numpy.float64)
        else:
            fail(f"{path}: a sound of {8 * width} bits a sample, where the game plays 8 or 16")
        return w.getnchannels(), w.getframerate(), samples


def sound_stand_in(real, later_name):
    """A WAV of the sound's own format, its length in frames and the name of the file that brings
    it, and no samples."""
    with wave.open(real, "rb") as w:
        channels, rate, width = w.getnchannels(), w.getframerate(), w.getsampwidth()
        frames = w.getnframes()
    block = channels * width
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, 8 * width)
    name = later_name.encode("ascii")
    late = struct.pack("<I", frames) + name + b"\0" * (len(name) % 2)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"late" + struct.pack("<I", len(late)) + late + b"data" + struct.pack("<I", 0)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def encode_mp3(real, mp3):
    """Encodes with lame and checks the result decodes to the same length and, within the codec's
    loss, the same sound."""
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-V", LAME_QUALITY, real, mp3], check=True)
    with tempfile.TemporaryDirectory() as scratch:
        decoded = os.path.join(scratch, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", mp3, decoded], check=True)
        channels, rate, want = wav_samples(real)
        got_channels, got_rate, got = wav_samples(decoded)
    if (got_channels, got_rate, len(got)) != (channels, rate, len(want)):
        fail(f"{mp3} decodes to {len(got) // got_channels} frames of {got_channels} channels at "
             f"{got_rate} Hz, not {len(want) // channels} of {channels} at {rate} Hz")
    level = numpy.sqrt(numpy.mean(want * want)) if len(want) else 0.0
    error = numpy.sqrt(numpy.mean((got - want) ** 2)) if len(want) else 0.0
    if level > 0 and error > MOST_ERROR * level:
        fail(f"{mp3} strays from {real}: an error of {error / level:.2f} of the sound's level")


def later_files(game_dir):
    """(game file, site file) of everything that follows the bundle, in the plan's order."""
    names = sound_names(game_dir)
    files = []
    for item in LATER_PLAN:
        if item.startswith("sound "):
            number = int(item.split()[1])
            if number >= len(names):
                continue
            game_file = f"wav/{names[number]}.wav"
            site_file = f"wav/{names[number]}.mp3"
        else:
            game_file = site_file = item
        there = os.path.isfile(os.path.join(game_dir, game_file))
        if there and (game_file, site_file) not in files:
            files.append((game_file, site_file))
    return files


def main():
    if len(sys.argv) != 5:
        fail("usage: site_data.py GAME_DIR BUNDLE_DIR SITE_DIR LATER_LIST")
    game_dir, bundle_dir, site_dir, later_list = sys.argv[1:]
    later = later_files(game_dir)
    stand_ins = dict(later)
    jobs = []
    for folder in ("bmp", "wav"):
        shutil.rmtree(os.path.join(bundle_dir, folder), ignore_errors=True)
        shutil.rmtree(os.path.join(site_dir, folder), ignore_errors=True)
        os.makedirs(os.path.join(bundle_dir, folder))
        os.makedirs(os.path.join(site_dir, folder))
        for name in sorted(os.listdir(os.path.join(game_dir, folder))):
            game_file = f"{folder}/{name}"
            real = os.path.join(game_dir, game_file)
            bundled = os.path.join(bundle_dir, game_file)
            if not os.path.isfile(real):
                continue
            copy = copy_picture if name.endswith(".png") else shutil.copyfile
            if game_file not in stand_ins:
                jobs.append((copy, real, bundled))
                continue
            site_file = stand_ins[game_file]
            if site_file.endswith(".mp3"):
                stand_in = sound_stand_in(real, site_file)
                jobs.append((encode_mp3, real, os.path.join(site_dir, site_file)))
            else:
                stand_in = picture_stand_in(real, site_file)
                jobs.append((copy, real, os.path.join(site_dir, site_file)))
            with open(bundled, "wb") as f:
                f.write(stand_in)
    # The encoders run side by side, one on each core.
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for done in [pool.submit(*job) for job in jobs]:
            done.result()
    with open(later_list, "w", encoding="ascii") as f:
        f.write("".join(site_file + "\n" for _, site_file in later))


if __name__ == "__main__":
    main()
