#!/usr/bin/env python3
"""The mutated-data sweep: the real program on damaged copies of every data file.

Each run lays out a game directory whose bmp/ and wav/ link to the game's own data, puts one
damaged file in place of one of them (cut short, bits flipped, a header field or a record value
set to an odd value) and plays a kept run on it with --verify, at full speed on virtual time.
Run on the sanitizer build, no run may hang or crash; a file the game refuses is refused in one
line that names it, and no library prints a line of its own.

  scripts/data-sweep.py PROGRAM GAME_DIR [--runs N] [--jobs J] [--seed S] [--timeout SECONDS]

The damage is drawn from the seed, so a run is repeated by the same seed. A failing run leaves
its damaged file and the command that repeats it in OUT/failures (--out, default build-fuzz/sweep).
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLDEN = os.path.join(ROOT, "tests", "golden")

# The kept run each file is checked with: the short one for everything read at start-up, and
# the runs that reach the pictures shown only at the end of a game.
SHORT_RUN = "menus-saves-loads"
RUN_FOR = {
    "bmp/abducted.png": "abduction",
    "bmp/shithaus.png": "abduction",
    "bmp/semi.png": "won-game",
}

# Lines that say nothing about the damage: the pad a test machine lacks, and --verify's own.
QUIET_PREFIXES = ("Err joystick:", "verify: prepared drawing", "verify: the game data differs")
SANITIZER_WORDS = ("AddressSanitizer", "UndefinedBehaviorSanitizer", "runtime error:",
                   "LeakSanitizer", "ERROR: libFuzzer")

# Odd values for the fields of binary headers, by width in bytes.
ODD_VALUES = {
    2: [0, 1, 2, 3, 7, 8, 16, 24, 32, 64, 255, 0x7FFF, 0x8000, 0xFFFF],
    4: [0, 1, 2, 8000, 16384, 65536, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF],
    1: [0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 255],
}
# Odd values for a record file's values, as text.
ODD_TEXTS = ["0", "-1", "65586", "4294967360", "50x", "", "-32769", "32768", "+", "-",
             "99999999999999999999", "1e3", "0x10", " 5", "32767", "-32768", "65535"]


# --- Damage ---------------------------------------------------------------------------------

def truncated(rng, data, marks):
    cut = rng.choice(marks + [rng.randrange(len(data) + 1)] * 3)
    cut = max(0, min(cut, len(data)))
    return f"cut to {cut} of {len(data)} bytes", data[:cut]


def flipped(rng, data):
    if not data:
        return "empty", data
    out = bytearray(data)
    count = rng.choice([1, 1, 1, 2, 4, 8, 32])
    places = []
    for _ in range(count):
        # Half the flips land in the first 64 bytes, where the headers are.
        at = rng.randrange(min(64, len(out))) if rng.random() < 0.5 else rng.randrange(len(out))
        bit = rng.randrange(8)
        out[at] ^= 1 << bit
        places.append(f"{at}.{bit}")
    return "bits flipped at " + ",".join(places), bytes(out)


def png_chunks(data):
    """(offset, length, type) of each chunk, as far as they can be walked."""
    chunks, at = [], 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((at, length, kind))
        if kind == b"IEND" or at + 12 + length > len(data):
            break
        at += 12 + length
    return chunks


def with_crc(data, chunk_at, length):
    body = data[chunk_at + 4:chunk_at + 8 + length]
    return data[:chunk_at + 8 + length] + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF) + \
        data[chunk_at + 12 + length:]


def png_damage(rng, data):
    chunks = png_chunks(data)
    kind = rng.choice(["cut", "flip", "flip", "ihdr", "ihdr", "ihdr", "length", "crc", "drop"])
    if kind == "cut":
        return truncated(rng, data, [0, 8, 16, 24, 29, 33, 45, len(data) - 12, len(data) - 1])
    if kind == "flip" or not chunks:
        return flipped(rng, data)
    if kind == "ihdr":
        fields = [("width", 16, 4), ("height", 20, 4), ("bit depth", 24, 1),
                  ("colour type", 25, 1), ("compression", 26, 1), ("filter", 27, 1),
                  ("interlace", 28, 1)]
        name, offset, width = rng.choice(fields)
        value = rng.choice(ODD_VALUES[width])
        out = bytearray(data)
        out[offset:offset + width] = value.to_bytes(width, "big")
        keep_crc = rng.random() < 0.7
        out = with_crc(bytes(out), 8, 13) if keep_crc else bytes(out)
        return f"IHDR {name} {value}{'' if keep_crc else ' (CRC left wrong)'}", out
    at, length, name = rng.choice(chunks)
    if kind == "length":
        value = rng.choice([0, 1, length + 1, length - 1, 0x7FFFFFFF, 0xFFFFFFFF])
        value &= 0xFFFFFFFF
        return f"{name.decode('latin-1')} length {value}", \
            data[:at] + struct.pack(">I", value) + data[at + 4:]
    if kind == "crc":
        crc_at = at + 8 + length
        out = bytearray(data)
        if crc_at + 4 <= len(out):
            out[crc_at + 3] ^= 0x01
        return f"{name.decode('latin-1')} CRC wrong", bytes(out)
    return f"{name.decode('latin-1')} chunk dropped", data[:at] + data[at + 12 + length:]


# The game's WAVs: a 12-byte RIFF header, then fmt (16 bytes) at 12 and data at 36.
WAV_FIELDS = [("RIFF size", 4, 4), ("fmt size", 16, 4), ("format tag", 20, 2),
              ("channels", 22, 2), ("sample rate", 24, 4), ("byte rate", 28, 4),
              ("block align", 32, 2), ("bits per sample", 34, 2), ("data size", 40, 4)]


def wav_damage(rng, data):
    kind = rng.choice(["cut", "flip", "field", "field", "field", "field", "tag"])
    if kind == "cut":
        return truncated(rng, data, [0, 4, 12, 20, 36, 40, 44, 45, len(data) - 1])
    if kind == "flip":
        return flipped(rng, data)
    if kind == "tag":
        tag_at = rng.choice([0, 8, 12, 36])
        junk = bytes(rng.randrange(256) for _ in range(4))
        return f"chunk name at {tag_at} is {junk!r}", data[:tag_at] + junk + data[tag_at + 4:]
    name, offset, width = rng.choice(WAV_FIELDS)
    value = rng.choice(ODD_VALUES[width] + ([len(data) * 2] if width == 4 else []))
    value &= (1 << (8 * width)) - 1
    return f"{name} {value}", data[:offset] + value.to_bytes(width, "little") + \
        data[offset + width:]


def record_damage(rng, data, path):
    lines = data.split(b"\n")
    record_lines = [i for i, line in enumerate(lines) if line[1:2] == b":" and line[:1] != b"c"]
    kind = rng.choice(["cut", "flip", "value", "value", "value", "extra", "header", "lines",
                       "long", "zero", "crlf"])
    if kind == "cut":
        boundaries = [len(b"\n".join(lines[:i])) for i in range(len(lines))]
        return truncated(rng, data, [0, rng.choice(boundaries), rng.choice(boundaries) + 3])
    if kind == "flip" or not record_lines:
        return flipped(rng, data)
    header = next((i for i in record_lines if lines[i].startswith(b"#:")), record_lines[0])
    if kind in ("value", "extra"):
        target = header if rng.random() < 0.4 else rng.choice(record_lines)
        line = lines[target].decode("latin-1")
        record, _, rest = line.partition(" ")
        kind_char, body = record[:2], record[2:]
        values = body.split(",")
        if kind == "value":
            at = rng.randrange(len(values))
            values[at] = rng.choice(ODD_TEXTS)
            what = f"line {target + 1} value {at + 1} is {values[at]!r}"
        else:
            values.append(rng.choice(["0", "1", "7"]))
            what = f"line {target + 1} has a value more"
        if path.endswith("racket.elf") and kind_char == "w:":
            body_text = rng.choice(["", "x" * 300, "../bmp/brand", "grab grab", "grab\\x"])
            what = f"line {target + 1} names {body_text[:20]!r}"
            lines[target] = ("w:" + body_text).encode("latin-1")
        else:
            lines[target] = (kind_char + ",".join(values) + (" " + rest if rest else "")).encode(
                "latin-1")
        return what, b"\n".join(lines)
    if kind == "header":
        choice = rng.choice(["drop", "twice", "last"])
        line = lines[header]
        if choice == "drop":
            del lines[header]
        elif choice == "twice":
            lines.insert(header + 1, line)
        else:
            del lines[header]
            lines.append(line)
        return f"header record {choice}", b"\n".join(lines)
    if kind == "lines":
        choice = rng.choice(["drop", "twice", "swap"])
        a, b = rng.choice(record_lines), rng.choice(record_lines)
        if choice == "drop":
            del lines[a]
        elif choice == "twice":
            lines.insert(a, lines[a])
        else:
            lines[a], lines[b] = lines[b], lines[a]
        return f"line {a + 1} {choice}{f' with {b + 1}' if choice == 'swap' else ''}", \
            b"\n".join(lines)
    if kind == "long":
        at = rng.choice(record_lines)
        lines[at] = lines[at][:2] + b"1," * rng.choice([127, 128, 200])
        return f"line {at + 1} made {len(lines[at])} characters long", b"\n".join(lines)
    if kind == "zero":
        at = rng.randrange(len(data) + 1)
        return f"a zero byte at {at}", data[:at] + b"\0" + data[at:]
    return "CR LF line ends", data.replace(b"\n", b"\r\n")


def damage(rng, path, data):
    if path.endswith(".png"):
        return png_damage(rng, data)
    if path.endswith(".wav"):
        return wav_damage(rng, data)
    return record_damage(rng, data, path)


# --- Runs -----------------------------------------------------------------------------------

class Outcome:
    def __init__(self, index, path, what, verdict, detail, status, errors):
        self.index, self.path, self.what = index, path, what
        self.verdict, self.detail, self.status, self.errors = verdict, detail, status, errors

    @property
    def failed(self):
        return self.verdict in ("hang", "crash", "fault")


def judge(path, status, errors):
    """The verdict on one run: (verdict, detail)."""
    if status is None:
        return "hang", "still running at the time limit"
    if any(word in errors for word in SANITIZER_WORDS):
        return "crash", "a sanitizer's report"
    if status < 0:
        return "crash", f"ended by signal {-status}"
    lines = errors.splitlines()
    if any("libpng" in line for line in lines):
        return "fault", "a line of libpng's own"
    played = any(line.startswith("verify: prepared drawing") for line in lines)
    outcome = [line for line in lines if line.startswith("verify: ") and
               not line.startswith(QUIET_PREFIXES)]
    said = [line for line in lines if not line.startswith(QUIET_PREFIXES) and
            not line.startswith("verify: ")]
    # A picture shown only later is named at the start in a warning, then again where it fails.
    naming = [line for line in said if path in line and not line.startswith("Warning: ")]
    if played and (status == 0 or (status == 1 and outcome)):
        if len(naming) > 1:
            return "fault", f"{len(naming)} lines name the file"
        if status == 0:
            return ("played", "the damage unseen") if not naming else \
                ("played", "done without it")
        return "differs", outcome[-1]
    # Refused, at start-up or when the file was first needed.
    if len(said) != 1:
        return "fault", f"refused with {len(said)} lines instead of one"
    if path not in said[0]:
        return "fault", "the refusal does not name the file"
    return "refused", said[0]


def check_judge():
    """The verdicts on planted outputs, so that a judge that lets a fault pass fails first."""
    joystick = "Err joystick: Invalid SDL_Joystick\n"
    prepared = "verify: prepared drawing: sheet-in-screen-format\n"
    cases = [
        (None, "", "hang"),
        (-6, joystick, "crash"),
        (1, joystick + "==1==ERROR: AddressSanitizer: heap-buffer-overflow\n", "crash"),
        (0, joystick + prepared + "x.cpp:1:2: runtime error: shift\n", "crash"),
        (255, joystick + "libpng error: IDAT: CRC error\nError loading bmp/a.png: x\n", "fault"),
        (255, joystick + "Error loading bmp/a.png: x\nError loading bmp/a.png: y\n", "fault"),
        (255, joystick + "Error loading bmp/other.png: x\n", "fault"),
        (1, "saucer-range: out of memory\n", "fault"),
        (0, prepared + "error load bmp/a.png: x\nerror load bmp/a.png: x\n", "fault"),
        (255, joystick + "Error loading bmp/a.png: IDAT: CRC error\n", "refused"),
        (255, joystick + prepared + "Error loading bmp/a.png: x\n", "refused"),
        (0, joystick + prepared + "error load bmp/a.png: x\nverify: 354 passes\n", "played"),
        (1, joystick + prepared + "verify: pass 100 differs: world\n", "differs"),
        (1, "Warning: bmp/a.png cannot be loaded (x); the game ends when it is to be shown\n" +
         prepared + "Error loading bmp/a.png: x\nverify: the run ended after 5 passes\n",
         "differs"),
    ]
    for status, errors, expected in cases:
        verdict, _ = judge("bmp/a.png", status, errors)
        if verdict != expected:
            sys.exit(f"data-sweep: the judge calls {errors!r} (status {status}) {verdict}, "
                     f"not {expected}")


def run_one(program, game_dir, work, index, path, what, bytes_, timeout):
    run_dir = os.path.join(work, f"run{index}")
    for sub in ("bmp", "wav"):
        os.makedirs(os.path.join(run_dir, sub))
        for name in os.listdir(os.path.join(game_dir, sub)):
            os.symlink(os.path.join(game_dir, sub, name), os.path.join(run_dir, sub, name))
    target = os.path.join(run_dir, path)
    os.unlink(target)
    with open(target, "wb") as f:
        f.write(bytes_)
    kept = os.path.join(GOLDEN, RUN_FOR.get(path, SHORT_RUN))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=run_dir,
               ASAN_OPTIONS="detect_leaks=0:abort_on_error=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    process = subprocess.Popen([program, "--verify", kept + ".replay", kept + ".digests"],
                               cwd=run_dir, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        _, errors = process.communicate(timeout=timeout)
        status = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        _, errors = process.communicate()
        status = None
    errors = errors.decode("utf-8", "replace")
    shutil.rmtree(run_dir, ignore_errors=True)
    verdict, detail = judge(path, status, errors)
    return Outcome(index, path, what, verdict, detail, status, errors)


def keep_failure(out, outcome, bytes_, program, seed):
    place = os.path.join(out, "failures", f"{outcome.index:05d}-{outcome.path.replace('/', '-')}")
    os.makedirs(place, exist_ok=True)
    with open(os.path.join(place, os.path.basename(outcome.path)), "wb") as f:
        f.write(bytes_)
    kept = os.path.join(GOLDEN, RUN_FOR.get(outcome.path, SHORT_RUN))
    with open(os.path.join(place, "README"), "w") as f:
        f.write(f"{outcome.path}: {outcome.what}\n{outcome.verdict}: {outcome.detail}\n"
                f"status {outcome.status}\n\nRepeat (a game directory with this file as "
                f"{outcome.path}):\n  {program} --verify {kept}.replay {kept}.digests\n"
                f"or the sweep: --seed {seed} --runs {outcome.index + 1}\n\n{outcome.errors}")
    return place


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("game_dir")
    parser.add_argument("--runs", type=int, default=1200)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=26)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--out", default=os.path.join(ROOT, "build-fuzz", "sweep"))
    args = parser.parse_args()
    check_judge()
    program = os.path.abspath(args.program)
    game_dir = os.path.abspath(args.game_dir)

    files = sorted(f"{sub}/{name}" for sub in ("bmp", "wav")
                   for name in os.listdir(os.path.join(game_dir, sub)))
    originals = {path: open(os.path.join(game_dir, path), "rb").read() for path in files}
    rng = random.Random(args.seed)
    damaged = []
    for index in range(args.runs):
        path = files[index % len(files)]  # every file in turn, each as often
        what, bytes_ = damage(rng, path, originals[path])
        damaged.append((index, path, what, bytes_))

    shutil.rmtree(os.path.join(args.out, "failures"), ignore_errors=True)
    start = time.monotonic()
    outcomes = []
    with tempfile.TemporaryDirectory(prefix="saucer-sweep-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, program, game_dir, work, index, path, what, bytes_,
                               args.timeout) for index, path, what, bytes_ in damaged]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            outcome = future.result()
            outcomes.append(outcome)
            if outcome.failed:
                place = keep_failure(args.out, outcome, damaged[outcome.index][3], program,
                                     args.seed)
                print(f"!! run {outcome.index}: {outcome.path}, {outcome.what}: "
                      f"{outcome.verdict}: {outcome.detail} (kept in {place})", flush=True)
            if done % 100 == 0:
                print(f"   {done} of {args.runs} runs, {time.monotonic() - start:.0f} s",
                      flush=True)
    seconds = time.monotonic() - start

    counts = {}
    for outcome in outcomes:
        counts[outcome.verdict] = counts.get(outcome.verdict, 0) + 1
    print(f"data sweep: {len(outcomes)} runs on damaged copies of {len(files)} files "
          f"(seed {args.seed}) in {seconds:.0f} s, {args.jobs} at a time")
    for verdict, meaning in [("refused", "refused with one line naming the file"),
                             ("played", "played through (the damage unseen, or done without)"),
                             ("differs", "played on, the world or the screen differing"),
                             ("hang", "hangs"), ("crash", "crashes"), ("fault", "other faults")]:
        print(f"  {meaning}: {counts.get(verdict, 0)}")
    for label, ending in [("pictures", ".png"), ("sounds", ".wav"), ("record files", ".elf")]:
        mine = [o for o in outcomes if o.path.endswith(ending)]
        tally = ", ".join(f"{sum(o.verdict == v for o in mine)} {v}"
                          for v in ("refused", "played", "differs"))
        print(f"  {label}: {len(mine)} runs: {tally}")
    # A file whose damage never showed was perhaps never read by its kept run.
    unseen = [path for path in files
              if all(o.verdict == "played" and o.detail == "the damage unseen"
                     for o in outcomes if o.path == path)]
    if unseen:
        print("  no damage ever showed in: " + ", ".join(unseen))
    return 1 if any(o.failed for o in outcomes) else 0


if __name__ == "__main__":
    sys.exit(main())
