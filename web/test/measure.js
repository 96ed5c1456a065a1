// What the page costs the machine, measured in Debian's headless chromium on the real clock:
// the share of the page's main thread that is busy while the kept abduction run plays (chromium's
// tracing, the top-level tasks of the renderer's main thread over 20 s of play), and the share of
// a core that the page's processes take while the game idles in its main menu (chromium's own
// count of each process's CPU time over 20 s). A benchmark: it prints figures and judges nothing.
//   node measure.js SITE_DIR GOLDEN_DIR [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, waitFor, withChromium } = require('./chromium.js');

const [siteDir, goldenDir, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 20);

// Few categories: the top-level tasks, and the event that names the page's renderer.
const traceCategories = ['-*', 'toplevel', 'disabled-by-default-devtools.timeline'];

// The renderer's main thread of the page's frame, and the union of its top-level tasks.
function mainThreadBusyMs(trace) {
    const events = JSON.parse(trace).traceEvents;
    const started = events.find((e) => e.name === 'TracingStartedInBrowser');
    const pid = started.args.data.frames[0].processId;
    const main = events.find((e) => e.pid === pid && e.name === 'thread_name' && e.args.name === 'CrRendererMain');
    const tasks = events.filter((e) => e.pid === pid && e.tid === main.tid && e.ph === 'X' &&
                                (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask'))
        .map((e) => [e.ts, e.ts + (e.dur || 0)]).sort((a, b) => a[0] - b[0]);
    let busy = 0, end = -Infinity;
    for (const [from, to] of tasks) {
        if (to <= end) continue;
        busy += to - Math.max(from, end);
        end = to;
    }
    return busy / 1000;
}

async function cpuSeconds(session) {
    const { processInfo } = await session.send('SystemInfo.getProcessInfo');
    return new Map(processInfo.map((p) => [p.id, p]));
}

// The CPU time of the browser's processes over `seconds`, as a share of one core, by kind of
// process (a process that came or went meanwhile is left out).
async function coreShare(session) {
    const before = await cpuSeconds(session);
    await sleep(seconds * 1000);
    const after = await cpuSeconds(session);
    const share = { total: 0 };
    for (const [id, p] of after) {
        if (!before.has(id)) continue;
        const used = (p.cpuTime - before.get(id).cpuTime) / seconds;
        share[p.type] = (share[p.type] || 0) + used;
        share.total += used;
    }
    return share;
}

// The share of the page's main thread that is busy over `seconds`, from a trace of its own.
async function mainThreadShare(page) {
    await page.tracing.start({ categories: traceCategories });
    await sleep(seconds * 1000);
    const trace = await page.tracing.stop();
    return mainThreadBusyMs(trace.toString()) / (seconds * 1000);
}

function percent(x) {
    return (100 * x).toFixed(1) + ' %';
}

function describeShare(share) {
    const parts = Object.entries(share).filter(([k, v]) => k !== 'total' && v >= 0.0005)
        .map(([k, v]) => `${k.replace(/\.mojom\./, ' ')} ${percent(v)}`);
    return `the browser's processes ${percent(share.total)} of a core (${parts.join(', ')})`;
}

async function measurePlay(browser, base, session) {
    const replay = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8');
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, { replay, fastClock: false });
    await page.goto(base);
    // A click beside the game, as a player's first gesture: the page's sound may then run.
    await page.click('#keys');
    // Play starts at poll 140 of this run; the first wave runs for well over a minute after.
    await waitFor(page, 'play', () => (window.saucerTest.digests || []).length >= 2);
    const framesBefore = await page.evaluate(() => Module.saucerFrames);
    const share = await coreShare(session);
    const frames = (await page.evaluate(() => Module.saucerFrames)) - framesBefore;
    const busy = await mainThreadShare(page);
    const sound = await page.evaluate(() => (Module.saucerAudio ? Module.saucerAudio.context.state : 'none'));
    console.log(`play: main thread busy ${percent(busy)}; ${describeShare(share)}; ` +
                `${(frames / seconds).toFixed(1)} frames presented a second; sound ${sound}`);
    await page.close();
}

async function measureIdleMenu(browser, base, session) {
    // The abduction run up to the main menu: its first two button presses only.
    const lines = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8').split('\n');
    const replay = lines.slice(0, 6).join('\n') + '\n';
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; },
                                     { replay, fastClock: false, capturePolls: [150] });
    await page.goto(base);
    // The menu reads the pad every 160 ms: poll 150 comes a few seconds after it opens.
    await waitFor(page, 'the main menu', () => !!(window.saucerTest.captures || {})[150]);
    await sleep(2000);
    const share = await coreShare(session);
    const busy = await mainThreadShare(page);
    console.log(`idle main menu: main thread busy ${percent(busy)}; ${describeShare(share)}`);
    await page.close();
}

async function measureBlank(browser, session) {
    const page = await browser.newPage();
    await page.goto('about:blank');
    await sleep(2000);
    const share = await coreShare(session);
    console.log(`an empty tab, for comparison: ${describeShare(share)}`);
    await page.close();
}

withChromium('measure', siteDir, ['--no-sandbox', '--mute-audio'], async (browser, base) => {
    const session = await browser.target().createCDPSession();
    await measurePlay(browser, base, session);
    await measureIdleMenu(browser, base, session);
    await measureBlank(browser, session);
});
