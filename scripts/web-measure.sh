#!/usr/bin/env bash
# Measures what the browser page costs the machine, in Debian's headless chromium on the real
# clock (web/test/measure.js): the page's main thread busy while the kept abduction run plays,
# and the share of a core the browser takes while the game idles in its main menu, 20 s each.
# A benchmark for docs/PERFORMANCE.md: it judges nothing. Run it on a quiet machine.
#   scripts/web-measure.sh [SITE_DIR]      (default: builds build-web/site)
set -euo pipefail
cd "$(dirname "$0")/.."

site=${1:-}
if [ -z "$site" ]; then
    ./scripts/build-web.sh >/dev/null
    site=build-web/site
fi
node web/test/measure.js "$site" tests/golden 20
