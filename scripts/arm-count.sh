#!/usr/bin/env bash
# Counts the instructions of the 600-frame replay of the busiest saucer wave (the one
# scripts/callgrind.sh counts on x86-64) on 32-bit ARM: bench/replay_count cross-built for armhf
# runs under qemu-arm with a plugin built here (tools/qemu-count/insn_count.c), which counts the
# instructions between the replay's two callgrind toggles. Libraries make such marks of their
# own at start-up; the program's are the last two, so the count is the difference of the running
# totals at those two. The replay's world digest must be the x86-64 baseline's.
#   scripts/arm-count.sh             (after scripts/arm-play.sh armhf)
set -euo pipefail
cd "$(dirname "$0")/.."

triplet=arm-linux-gnueabihf
sysroot=$PWD/build-arm/sysroot-armhf
build=build-arm/armhf
[ -d "$sysroot" ] && [ -f "$build/CMakeCache.txt" ] || {
    echo "arm-count: run scripts/arm-play.sh armhf first" >&2
    exit 1
}
cc -O2 -Wall -Wextra -Werror -shared -fPIC tools/qemu-count/insn_count.c -o "$build/insn_count.so"
cmake -S . -B "$build" -DSAUCER_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target replay_count >/dev/null

libs=$sysroot/usr/lib/$triplet:$sysroot/lib/$triplet:$sysroot/usr/lib/$triplet/pulseaudio
log=$build/arm-count.log
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy qemu-arm -L "/usr/$triplet" -E "LD_LIBRARY_PATH=$libs" \
    -plugin "$PWD/$build/insn_count.so" "$build/bench/replay_count" \
    --replay "$PWD/bench/wave-600.replay" >"$log" 2>&1
digest=$(sed -n 's/.*world digest \([0-9a-f]*\).*/\1/p' "$log")
base_digest=$(awk '$1 == "digest" { print $2 }' bench/callgrind-baseline.txt)
[ "$digest" = "$base_digest" ] || {
    echo "arm-count: the replay played other frames (digest $digest, x86-64 $base_digest)" >&2
    exit 1
}
x86=$(awk '$1 == "instructions" { print $2 }' bench/callgrind-baseline.txt)
grep 'mark at' "$log" | tail -n 2 | awk -v x86="$x86" '
    { total[NR] = $(NF - 1) }
    END {
        n = total[2] - total[1]
        printf "armhf: %d instructions in the 600 passes, %d a frame\n", n, n / 600
        printf "x86-64 (callgrind baseline): %d a frame; armhf/x86-64 %.2f\n", x86 / 600, n / x86
    }'
