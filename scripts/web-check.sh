#!/usr/bin/env bash
# The browser build under test: builds build-web/site, has the desktop program play the same
# kept recordings (its screens at chosen polls, its saved herd), then plays them in Debian's
# headless chromium and compares (web/test/browser-test.js); then what players do around the game
# (web/test/habits-test.js: two tabs, blocked site data, the browser's shortcuts, the pad's words,
# a tab left), the page's loading (web/test/loading-test.js: files held back, a host that
# compresses, a new version deployed over an old one) and the page on phones
# (web/test/touch-test.js); last, the desktop program replays the run the page recorded from a
# phone's thumbs and must reach the very worlds and screens the page reached.
#   scripts/web-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/build-web.sh >/dev/null

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target replay_frames saucer-range gamedata >/dev/null

desktop=$(mktemp -d)
trap 'rm -rf "$desktop"' EXIT
mkdir -p "$desktop/screens/pad" "$desktop/abduction" "$desktop/menus" "$desktop/touch/home" "$desktop/pad"
cp -r build/game/. "$desktop/abduction/"
cp -r build/game/. "$desktop/menus/"
cp -r build/game/. "$desktop/touch/"
cp -r build/game/. "$desktop/pad/"
# The page's thumbs begin with no top ten and no saved herd: so does their replay.
rm -f "$desktop/touch/topten" "$desktop/touch/savegame"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The same polls as web/test/browser-test.js; the run ends after the last one.
(cd "$desktop/abduction" && "$root/build/replay_frames" "$root/tests/golden/abduction.replay" \
    "$desktop/screens" 60 127 130 140 1000 4300 >/dev/null 2>&1)
# This run leaves the game from the main menu; no poll is reached after that.
(cd "$desktop/menus" && "$root/build/replay_frames" "$root/tests/golden/menus-saves-loads.replay" \
    "$desktop/screens" 999999999 >/dev/null 2>&1) || true
[ -f "$desktop/menus/savegame" ] || { echo "web-check: the desktop run saved no herd" >&2; exit 1; }
cp "$desktop/menus/savegame" "$desktop/screens/savegame"
# The main menu of the abduction run as the pad names the controls, for the page's wording.
sed '2a poll 0 words pad' tests/golden/abduction.replay >"$desktop/pad.replay"
(cd "$desktop/pad" && "$root/build/replay_frames" "$desktop/pad.replay" "$desktop/screens/pad" 127 \
    >/dev/null 2>&1)

node web/test/browser-test.js build-web/site tests/golden "$desktop/screens"
node web/test/habits-test.js build-web/site tests/golden "$desktop/screens"
node web/test/loading-test.js build-web/site tests/golden "$desktop/screens"
node web/test/touch-test.js build-web/site

echo "== the thumbs' run replayed on the desktop"
if (cd "$desktop/touch" && HOME=$desktop/touch/home ./saucer-range --verify "$desktop/screens/touch.replay" \
    "$desktop/screens/touch.digests" >"$desktop/touch.log" 2>&1); then
    grep '^verify: [0-9]' "$desktop/touch.log" | sed 's/^verify: /  /'
else
    cat "$desktop/touch.log" >&2
    echo "web-check: the desktop's replay of the thumbs' run differs from the page's" >&2
    exit 1
fi
