// The browser test: serves build-web/site on 127.0.0.1, drives Debian's headless chromium with
// puppeteer-core, plays kept recordings of the desktop game through the page and requires what
// the desktop gives: the world digests kept in tests/golden, the desktop's screens at the same
// event polls pixel for pixel, and, after a reload, the herd the recorded run saved.
//   node browser-test.js SITE_DIR GOLDEN_DIR DESKTOP_DIR
// DESKTOP_DIR holds the desktop's screens (poll-N.rgb) of the abduction run and the savegame
// the desktop wrote playing menus-saves-loads (scripts/web-check.sh makes them).
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [siteDir, goldenDir, desktopDir] = process.argv.slice(2);
// Event polls of the abduction run: the title picture, the main menu, the herd menu, the start of
// play, a frame of play and the mother ship over the range.
const screens = {
    title: 60, 'main menu': 127, 'herd menu': 130, 'start of play': 140, play: 1000, 'mother ship': 4300,
};
const timeoutMs = 600000;  // a whole recorded run on a loaded machine

function fail(message) {
    throw new Error(message);
}

function sleep(ms) {
    return new Promise((r) => setTimeout(r, ms));
}

// The kept checks of a run: "data <hex>", "passes <n>", then a "<world> <screen>" line for
// every 100th loop pass.
function readChecks(run) {
    const lines = fs.readFileSync(path.join(goldenDir, run + '.digests'), 'utf8').trim().split('\n');
    return lines.slice(2).map((line) => {
        const [world, screen] = line.trim().split(/\s+/).map((w) => BigInt('0x' + w));
        return { world, screen };
    });
}

async function openPage(browser, url, test) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    if (test) await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, test);
    await page.goto(url);
    return { page, errors };
}

async function waitFor(page, what, predicate, arg) {
    const started = Date.now();
    while (Date.now() - started < timeoutMs) {
        if (await page.evaluate(predicate, arg)) return;
        await sleep(250);
    }
    fail('timed out waiting for ' + what);
}

function compareScreen(name, poll, base64) {
    const browser = Buffer.from(base64, 'base64');
    const desktop = fs.readFileSync(path.join(desktopDir, 'poll-' + poll + '.rgb'));
    if (browser.length !== desktop.length) fail(name + ': the screens differ in size');
    let differing = 0, first = -1;
    for (let i = 0; i < desktop.length; i += 3) {
        if (browser[i] !== desktop[i] || browser[i + 1] !== desktop[i + 1] || browser[i + 2] !== desktop[i + 2]) {
            if (first < 0) first = i / 3;
            ++differing;
        }
    }
    if (differing > 0) {
        fail(`${name} (poll ${poll}): ${differing} pixels differ from the desktop's, the first at ` +
             `${first % 320},${Math.floor(first / 320)}`);
    }
    console.log(`  ${name} (poll ${poll}): the same as the desktop's`);
}

async function playAbduction(browser, base) {
    const replay = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8');
    const kept = readChecks('abduction');
    const polls = Object.values(screens);
    const { page, errors } = await openPage(browser, base, { replay, fastClock: true, capturePolls: polls });
    const started = Date.now();
    await waitFor(page, 'the abduction run', ([n, p]) => {
        const t = window.saucerTest;
        return (t.digests || []).length >= n && Object.keys(t.captures || {}).length >= p;
    }, [kept.length, polls.length]);
    const seconds = (Date.now() - started) / 1000;
    const t = await page.evaluate(() => ({ digests: window.saucerTest.digests, captures: window.saucerTest.captures,
                                           frames: Module.saucerFrames, busy: Module.saucerBusyMs }));
    if (errors.length) fail('page errors: ' + errors.join('; '));
    kept.forEach((want, i) => {
        const got = t.digests[i];
        const pass = (i + 1) * 100;
        if (got.pass !== pass || BigInt('0x' + got.world) !== want.world) {
            fail(`the world differs from the desktop's at pass ${pass}`);
        }
        if (BigInt('0x' + got.screen) !== want.screen) fail(`the screen differs from the desktop's at pass ${pass}`);
    });
    console.log(`  ${kept.length} world digests and screen checksums as the desktop recorded them ` +
                `(${t.frames} frames in ${seconds.toFixed(1)} s; the game's own work ` +
                `${(t.busy / t.frames).toFixed(2)} ms a frame)`);
    for (const [name, poll] of Object.entries(screens)) compareScreen(name, poll, t.captures[poll]);
    await page.close();
}

async function saveAndReload(browser, base) {
    const replay = fs.readFileSync(path.join(goldenDir, 'menus-saves-loads.replay'), 'utf8');
    const { page, errors } = await openPage(browser, base, { replay, fastClock: true });
    await waitFor(page, 'the menus run to end', () => window.saucerTest.exitStatus !== undefined &&
                  (Module.saucerStored || 0) > 0);
    if (errors.length) fail('page errors: ' + errors.join('; '));
    // A fresh page with nothing recorded: the saved herd must come back from IndexedDB.
    await page.evaluateOnNewDocument(() => { window.saucerTest = null; });
    await page.reload();
    await waitFor(page, 'the game after the reload', () => Module.saucerFrames > 0);
    const saved = await page.evaluate(() => {
        const p = '/game/savegame';
        return FS.analyzePath(p).exists ? btoa(Array.from(FS.readFile(p), (b) => String.fromCharCode(b)).join('')) : null;
    });
    if (saved === null) fail('the saved herd is gone after the reload');
    const desktop = fs.readFileSync(path.join(desktopDir, 'savegame'));
    if (!Buffer.from(saved, 'base64').equals(desktop)) fail('the saved herd differs from the one the desktop saved');
    console.log(`  the saved herd (${desktop.length} bytes) is back after a reload, as the desktop saved it`);
    await page.close();
}

// A gamepad of the browser's standard layout alone leads the game from its first pictures to
// the main menu: START at each picture, as a player would press it, until the page shows the
// desktop's main menu.
async function gamepadToTheMenu(browser, base) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
        const pad = {
            id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
            buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        };
        window.testPad = pad;
        Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => [pad], configurable: true });
    });
    await page.goto(base);
    const menu = fs.readFileSync(path.join(desktopDir, 'poll-' + screens['main menu'] + '.rgb'));
    const start = 9;  // START in the standard layout
    const setButton = (button, down) => page.evaluate(([b, d]) => {
        window.testPad.buttons[b].pressed = d;
        window.testPad.buttons[b].value = d ? 1 : 0;
    }, [button, down]);
    for (let press = 1; press <= 20; ++press) {
        await setButton(start, true);
        await sleep(300);
        await setButton(start, false);
        await sleep(1200);
        const shown = await page.evaluate(() => {
            const rgba = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
            return btoa(Array.from(rgba.filter((_, i) => i % 4 !== 3), (b) => String.fromCharCode(b)).join(''));
        });
        if (Buffer.from(shown, 'base64').equals(menu)) {
            if (errors.length) fail('page errors: ' + errors.join('; '));
            console.log(`  START on the gamepad reached the main menu after ${press} presses, the desktop's picture`);
            await page.close();
            return;
        }
    }
    fail('START on the gamepad did not lead to the main menu');
}

(async () => {
    const server = await serve(path.resolve(siteDir));
    const base = `http://127.0.0.1:${server.address().port}/`;
    const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: 'new',
        // The page plays while no window shows it: keep chromium from slowing its timers.
        args: ['--no-sandbox', '--mute-audio', '--disable-background-timer-throttling',
               '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
    });
    try {
        console.log('== the abduction run in the browser');
        await playAbduction(browser, base);
        console.log('== a saved herd across a reload');
        await saveAndReload(browser, base);
        console.log('== a gamepad through the first pictures');
        await gamepadToTheMenu(browser, base);
    } finally {
        await browser.close();
        server.close();
    }
})().catch((e) => {
    console.error('browser test: ' + e.message);
    process.exit(1);
});
