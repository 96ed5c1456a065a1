#!/usr/bin/env bash
# Measures how fast the browser page opens on a slow phone network (web/test/load-measure.js):
# Debian's headless chromium with DevTools' network emulation (1.6 Mbit/s down, 750 kbit/s up,
# 150 ms round trips) and the project's own static server, which sends no compression. Prints,
# for each run, the time to the brand picture and to the first frame of play with the bytes
# received by then, the whole site's bytes, and a returning player's time to the brand picture.
# A benchmark for docs/PERFORMANCE.md: it judges nothing. Run it on a quiet machine.
#   scripts/web-load-measure.sh [SITE_DIR] [RUNS]      (default: builds build-web/site; 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."

site=${1:-}
runs=${2:-3}
if [ -z "$site" ]; then
    ./scripts/build-web.sh >/dev/null
    site=build-web/site
fi
for run in $(seq "$runs"); do
    echo "== run $run"
    node web/test/load-measure.js "$site" tests/golden
done
