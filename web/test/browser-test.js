// The browser test: serves build-web/site on 127.0.0.1, drives Debian's headless chromium with
// puppeteer-core and requires of the page what the desktop gives and what a player needs:
// - kept recordings of the desktop game played through the page: the world digests kept in
//   tests/golden, the desktop's screens at the same event polls pixel for pixel, the herd the
//   desktop saved;
// - the site installable and kept for offline play: a reload with the network off plays;
// - a gamepad, and a phone's thumbs on the touch pad alone, from the first picture on; the
//   thumbs' run is recorded by the page, and its world digests are left beside the recording
//   for the desktop to replay (scripts/web-check.sh does);
// - every failure to load or to keep said on the page in a plain sentence;
// - the picture a whole number of device pixels a game pixel at every common ratio;
// - sound held back until a gesture, and the mute button remembered.
//   node browser-test.js SITE_DIR GOLDEN_DIR DESKTOP_DIR
// DESKTOP_DIR holds the desktop's screens (poll-N.rgb) of the abduction run, its main menu as the
// pad names the controls (pad/poll-127.rgb), and the savegame the desktop wrote playing
// menus-saves-loads (scripts/web-check.sh makes them); the touch run's touch.replay and
// touch.digests are written there.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { sleep, fail, waitFor: waitInPage, withChromium, closeContext } = require('./chromium.js');
const { readPng } = require('./png.js');

const [siteDir, goldenDir, desktopDir] = process.argv.slice(2);
// Event polls of the abduction run: the title picture, the main menu, the herd menu, the start of
// play, a frame of play and the mother ship over the range.
const screens = {
    title: 60, 'main menu': 127, 'herd menu': 130, 'start of play': 140, play: 1000, 'mother ship': 4300,
};
const timeoutMs = 600000;  // a whole recorded run on a loaded machine
// The game's states and input screens, as web/main.cpp tells them.
const State = { Play: 1, MainMenu: 2, HerdMenu: 9, Abducted: 11, Beaten: 12 };
const Screen = { Play: 0, Menu: 1, PauseMenu: 2, NameEntry: 3 };
// The pad's buttons in a recording.
const Pad = { Up: 0, Left: 2, Right: 6, Select: 9, A: 12, B: 13 };

// The kept checks of a run: "data <hex>", "passes <n>", then a "<world> <screen>" line for
// every 100th loop pass.
function readChecks(run) {
    const lines = fs.readFileSync(path.join(goldenDir, run + '.digests'), 'utf8').trim().split('\n');
    return lines.slice(2).map((line) => {
        const [world, screen] = line.trim().split(/\s+/).map((w) => BigInt('0x' + w));
        return { world, screen };
    });
}

function requireKeptDigests(run, digests, count) {
    readChecks(run).slice(0, count).forEach((want, i) => {
        const got = digests[i];
        const pass = (i + 1) * 100;
        if (!got || got.pass !== pass || BigInt('0x' + got.world) !== want.world) {
            fail(`the world differs from the desktop's at pass ${pass}`);
        }
        if (BigInt('0x' + got.screen) !== want.screen) fail(`the screen differs from the desktop's at pass ${pass}`);
    });
}

async function openPage(browser, url, test, setUp) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // Every file the page asks for is there (the tab's icon too).
    page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.url()} answered ${r.status()}`); });
    if (test) await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, test);
    if (setUp) await setUp(page);
    await page.goto(url);
    return { page, errors };
}

function noErrors(errors) {
    if (errors.length) fail('page errors: ' + errors.join('; '));
}

const waitFor = (page, what, predicate, arg, limitMs = timeoutMs) => waitInPage(page, what, predicate, arg, limitMs);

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
    noErrors(errors);
    // The bar went the whole way (what it counts, loading-test.js tells).
    const bar = await page.$eval('#progress', (e) => ({ value: e.value, max: e.max }));
    if (bar.value !== bar.max || bar.max <= 1) fail(`the progress bar ended at ${bar.value} of ${bar.max}`);
    requireKeptDigests('abduction', t.digests, kept.length);
    console.log(`  ${kept.length} world digests and screen checksums as the desktop recorded them ` +
                `(${t.frames} frames in ${seconds.toFixed(1)} s; the game's own work ` +
                `${(t.busy / t.frames).toFixed(2)} ms a frame)`);
    for (const [name, poll] of Object.entries(screens)) compareScreen(name, poll, t.captures[poll]);
    await page.close();
}

function savedHerd(page) {
    return page.evaluate(() => {
        const p = '/game/savegame';
        return FS.analyzePath(p).exists ? btoa(Array.from(FS.readFile(p), (b) => String.fromCharCode(b)).join('')) : null;
    });
}

// (Chromium installs nothing from an incognito context: this one runs in the browser's own.)
// A recorded run saves a herd; once the service worker keeps the site, the network goes off and
// a reload starts the game from the cache with the saved herd back from IndexedDB, and plays the
// first passes of a kept run exactly. The site passes chromium's checks for an installable app.
async function savedHerdOffline(browser, base) {
    const menus = fs.readFileSync(path.join(goldenDir, 'menus-saves-loads.replay'), 'utf8');
    const { page, errors } = await openPage(browser, base, { replay: menus, fastClock: true });
    await waitFor(page, 'the menus run to end', () => window.saucerTest.exitStatus !== undefined &&
                  (Module.saucerStored || 0) > 0);
    noErrors(errors);
    const cached = await waitFor(page, 'the service worker to keep the site', async () => {
        const worker = await navigator.serviceWorker.getRegistration();
        if (!worker || !worker.active || !navigator.serviceWorker.controller) return false;
        const names = await caches.keys();
        const kept = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
        return kept.length >= 12;
    }, undefined, 60000);
    const session = await page.target().createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) {
        fail('chromium would not install the site: ' + installabilityErrors.map((e) => e.errorId).join(', '));
    }
    console.log(`  installable; the service worker kept the whole site ${cached.toFixed(1)} s after the game ended`);

    const abduction = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8');
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, { replay: abduction, fastClock: true });
    await page.setOfflineMode(true);
    await page.reload();
    const passes = 5;
    await waitFor(page, 'the game to play offline', (n) => (window.saucerTest.digests || []).length >= n, passes);
    const digests = await page.evaluate(() => window.saucerTest.digests);
    requireKeptDigests('abduction', digests, passes);
    const saved = await savedHerd(page);
    if (saved === null) fail('the saved herd is gone after the reload');
    const desktop = fs.readFileSync(path.join(desktopDir, 'savegame'));
    if (!Buffer.from(saved, 'base64').equals(desktop)) fail('the saved herd differs from the one the desktop saved');
    noErrors(errors);
    console.log(`  offline, the reloaded page played the first ${passes * 100} passes of the abduction run exactly, ` +
                `and the saved herd (${desktop.length} bytes) is back as the desktop saved it`);
    await page.setOfflineMode(false);
    await page.close();
}

// A gamepad of the browser's standard layout alone leads the game from its first pictures to
// the main menu: START at each picture, as a player would press it, until the page shows the
// desktop's main menu as the pad names the controls (the player has a gamepad in hand). There
// the keys the menus leave alone keep their meaning in the browser.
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
        // Browsers tell of a gamepad once it is used.
        window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
    });
    await page.goto(base);
    const menu = fs.readFileSync(path.join(desktopDir, 'pad', 'poll-' + screens['main menu'] + '.rgb'));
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
        if (!Buffer.from(shown, 'base64').equals(menu)) continue;
        noErrors(errors);
        console.log(`  START on the gamepad reached the main menu after ${press} presses, the desktop's picture ` +
                    'with the pad\'s help line');
        // F11 and Tab are the browser's in a menu; the arrows are the game's.
        const kept = await page.evaluate(() => ['F11', 'Tab', 'ArrowUp'].map((code) => {
            const e = new KeyboardEvent('keydown', { code, cancelable: true });
            window.dispatchEvent(e);
            window.dispatchEvent(new KeyboardEvent('keyup', { code }));
            return e.defaultPrevented;
        }));
        if (kept[0] || kept[1] || !kept[2]) fail(`in the main menu F11, Tab and Up were taken as ${kept}`);
        console.log('  in the menu F11 and Tab are left to the browser, the arrows taken by the game');
        await page.close();
        return;
    }
    fail('START on the gamepad did not lead to the main menu');
}

// Touches of a phone's screen through chromium's own touch input, several at once.
class Thumbs {
    constructor(page, session) {
        this.page = page;
        this.session = session;
        this.points = new Map();
        this.nextId = 1;
    }

    async centre(label) {
        const at = await this.page.$eval(`[aria-label="${label}"]`, (e) => {
            const r = e.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2, shown: r.width > 0 && r.height > 0 };
        });
        if (!at.shown) fail(`the control "${label}" is not shown`);
        return at;
    }

    async send(type) {
        const touchPoints = type === 'touchEnd' ? [] : [...this.points.entries()].map(([id, p]) => ({
            x: Math.round(p.x), y: Math.round(p.y), id, radiusX: 4, radiusY: 4,
        }));
        await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
    }

    // Puts a new thumb down on a control; its id.
    async down(label) {
        const id = this.nextId++;
        this.points.set(id, await this.centre(label));
        await this.send('touchStart');
        return id;
    }

    // Slides a thumb, without lifting it, to another control.
    async slide(id, label) {
        const to = await this.centre(label);
        const from = this.points.get(id);
        for (let step = 1; step <= 4; ++step) {
            this.points.set(id, { x: from.x + ((to.x - from.x) * step) / 4, y: from.y + ((to.y - from.y) * step) / 4 });
            await this.send('touchMove');
        }
    }

    async lift(id) {
        this.points.delete(id);
        await this.send(this.points.size ? 'touchMove' : 'touchEnd');
    }

    async tap(label, holdMs = 60) {
        const id = await this.down(label);
        await sleep(holdMs);
        await this.lift(id);
    }
}

// A phone held upright: taps on the touch pad's controls alone, found by their names, lead from
// the brand picture through the menus into play, drive (the stick slid from one direction to
// another, a second thumb throwing forks meanwhile), pause, save the herd and play on until the
// truck is carried off, and reach the name entry. The page records the run; its digests and the recording are left for
// the desktop's replay.
async function phoneToTheNameEntry(browser, base) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.emulate({
        userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
        viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    });
    // On the real clock: thumbs play the game at its own pace.
    await page.evaluateOnNewDocument(() => { window.saucerTest = { record: true }; });
    await page.goto(base);
    const thumbs = new Thumbs(page, await page.target().createCDPSession());
    const game = () => page.evaluate(() => ({ state: window.saucerTest.gameState, screen: window.saucerTest.inputScreen,
                                              stored: Module.saucerStored || 0, frames: Module.saucerFrames }));
    // Taps a control until the game shows what is wanted.
    async function tapUntil(label, what, wanted, everyMs = 250, taps = 40) {
        for (let tap = 0; tap < taps; ++tap) {
            if (wanted(await game())) return;
            await thumbs.tap(label);
            await sleep(everyMs);
        }
        fail(`tapping ${label} did not lead to ${what} (the game shows ${JSON.stringify(await game())})`);
    }
    await waitFor(page, 'the game to start', () => Module.saucerFrames > 0, undefined, 30000);
    const hidden = await page.$eval('[aria-label="Up"]', (e) => e.getBoundingClientRect().bottom > innerHeight);
    if (hidden) fail('the touch pad is not within the phone\'s screen');

    await tapUntil("The game's screen", 'the main menu', (g) => g.screen === Screen.Menu);
    await tapUntil('B', 'the herd menu', (g) => g.state === State.HerdMenu);
    await tapUntil('B', 'play', (g) => g.state === State.Play && g.screen === Screen.Play);
    const stick = await thumbs.down('Left');
    await sleep(300);
    await thumbs.slide(stick, 'Up');
    for (let i = 0; i < 3; ++i) await thumbs.tap('A', 100);
    await thumbs.slide(stick, 'Right');
    await sleep(300);
    await thumbs.lift(stick);
    // Paused, the herd saved (two steps down the herd menu) and play continued: each of these
    // counts a point, as the game counts them, and a score above 3 enters the top ten.
    const pauseToTheHerdMenu = async () => {
        await tapUntil('Select', 'the paused main menu', (g) => g.screen === Screen.PauseMenu);
        await tapUntil('B', 'the herd menu', (g) => g.state === State.HerdMenu);
    };
    await pauseToTheHerdMenu();
    await thumbs.tap('Down');
    await sleep(400);
    await thumbs.tap('Down');
    await sleep(400);
    await tapUntil('B', 'the herd saved', (g) => g.stored > 0);
    await tapUntil('B', 'play again', (g) => g.state === State.Play && g.screen === Screen.Play);
    for (let pause = 0; pause < 2; ++pause) {
        await pauseToTheHerdMenu();
        await tapUntil('B', 'play again', (g) => g.state === State.Play && g.screen === Screen.Play);
    }
    console.log('  thumbs led from the brand picture through the menus into play, drove, threw, paused, saved ' +
                'the herd and played on');
    // The game plays on, on the fast clock, until a saucer carries the truck off (or, by luck,
    // the mother ship falls); a tap on the picture now and then rides on past a wave's end.
    // Between the taps a thumb drives the truck to the right for a moment: a truck left standing
    // where no saucer hunts can outlast the waves, and before the mother ship, whose ray reaches
    // only the right of the screen, it would stand for ever.
    await page.evaluate(() => { Module.saucerFastClock = true; });
    const over = (g) => g.state === State.Abducted || g.state === State.Beaten;
    for (let round = 0, lastFrames = -1, still = 0; ; ++round) {
        const g = await game();
        if (over(g)) break;
        if (round === 300) fail(`driving and tapping did not lead to the end of the game (the game shows ${JSON.stringify(g)})`);
        still = g.frames === lastFrames ? still + 1 : 0;
        lastFrames = g.frames;
        if (still === 20) fail(`the game drew nothing for 20 rounds of driving and tapping (it shows ${JSON.stringify(g)})`);
        if (g.screen === Screen.PauseMenu || g.state === State.HerdMenu) {
            // The game went to its menus: B leads back to play, as above, on the real clock (on
            // the fast one a tap lasts a hundred of the menu's steps, each acting on it again).
            await page.evaluate(() => { Module.saucerFastClock = false; });
            await tapUntil('B', 'play again', (p) => (p.state === State.Play && p.screen === Screen.Play) || over(p));
            await page.evaluate(() => { Module.saucerFastClock = true; });
            continue;
        }
        await thumbs.tap('Right', 600);
        await thumbs.tap("The game's screen");
        await sleep(400);
    }
    await page.evaluate(() => { Module.saucerFastClock = false; });
    await tapUntil("The game's screen", 'the name entry', (g) => g.screen === Screen.NameEntry);
    await thumbs.tap('Up', 100);
    noErrors(errors);

    const run = await page.evaluate(() => ({ recording: FS.readFile('/run.replay', { encoding: 'utf8' }),
                                             digests: window.saucerTest.digests || [] }));
    const events = run.recording.split('\n').filter((l) => l.startsWith('poll '));
    const pressed = (button) => events.some((l) => l.endsWith(' down ' + button));
    for (const [name, button] of Object.entries(Pad)) {
        if (!pressed(button)) fail(`the recording holds no press of ${name}`);
    }
    const data = fs.readFileSync(path.join(goldenDir, 'abduction.digests'), 'utf8').split('\n')[0];
    const passes = run.digests.length * 100;
    fs.writeFileSync(path.join(desktopDir, 'touch.replay'), run.recording);
    fs.writeFileSync(path.join(desktopDir, 'touch.digests'), [data, `passes ${passes}`,
        ...run.digests.map((d) => `${d.world} ${d.screen}`)].join('\n') + '\n');
    console.log(`  reached the name entry after ${passes} passes; ${events.length} pad events recorded ` +
                '(Up, Left, Right, A, B and SELECT among them) with the world digests, for the desktop to replay');
    await closeContext(context);
}

// The thumbs' run plays a game of its own on the page's random seed, at the fast clock for its
// last part, and now and then that game outlasts the test's 300 rounds of driving and tapping
// (about one run in ten). The run is then tried once more, and the first failure is shown.
async function phoneOnceMore(browser, base) {
    try {
        await phoneToTheNameEntry(browser, base);
    } catch (e) {
        console.log(`  the thumbs' first run failed (${e.message}); once more`);
        await phoneToTheNameEntry(browser, base);
    }
}

// Each way the page can fail says so on the page, in a sentence, within 10 s.
async function failuresSaid(browser, base) {
    const unpack = (name) => zlib.gunzipSync(fs.readFileSync(path.join(siteDir, name)));
    const script = unpack('saucer-range.js.gz').toString('utf8');
    const rangeAt = Number(/"filename":"\/game\/bmp\/range\.elf","start":(\d+)/.exec(script)[1]);
    const badData = unpack('saucer-range.data.gz');
    badData.write('#:xx', rangeAt, 'ascii');  // the range file's header record made unreadable
    const intercept = (file, answer) => async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (r) => (new URL(r.url()).pathname.endsWith(file) ? answer(r) : r.continue()));
    };
    const cases = [
        { name: 'no WebAssembly', where: '#problem', says: /no WebAssembly.*another|no WebAssembly.*Try/,
          setUp: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }) },
        { name: 'the .wasm request aborted', where: '#problem', says: /saucer-range\.wasm.*could not be loaded.*reload/i,
          setUp: intercept('.wasm.gz', (r) => r.abort()) },
        { name: 'the data answered with 404', where: '#problem', says: /saucer-range\.data.*404.*reload/i,
          setUp: intercept('.data.gz', (r) => r.respond({ status: 404, body: '' })) },
        { name: 'the game stopping on bad data', where: '#problem', says: /stopped.*range\.elf.*Reload/,
          setUp: intercept('.data.gz', (r) => r.respond({ status: 200, contentType: 'application/octet-stream', body: zlib.gzipSync(badData) })) },
        { name: 'a save refused by the browser', where: '#notice', says: /saved herd could not be kept.*game goes on/i,
          test: { replay: fs.readFileSync(path.join(goldenDir, 'menus-saves-loads.replay'), 'utf8'), fastClock: true },
          // Only the herd's store is refused: the game writes its top ten at every start, and that
          // store's sentence would come first.
          setUp: (page) => page.evaluateOnNewDocument(() => {
              const put = IDBObjectStore.prototype.put;
              IDBObjectStore.prototype.put = function (value, key) {
                  if (key === 'savegame') throw new DOMException('The quota is used up', 'QuotaExceededError');
                  return put.apply(this, arguments);
              };
          }) },
    ];
    for (const c of cases) {
        const context = await browser.createIncognitoBrowserContext();
        const { page } = await openPage(context, base, c.test, c.setUp);
        const seconds = await waitFor(page, `the sentence for ${c.name}`, (where) => {
            const e = document.querySelector(where);
            return !e.hidden && e.getBoundingClientRect().height > 0 && e.textContent;
        }, c.where, 10000);
        const sentence = await page.$eval(c.where, (e) => e.textContent);
        if (!c.says.test(sentence)) fail(`for ${c.name} the page says "${sentence}"`);
        console.log(`  ${c.name}: "${sentence}" (${seconds.toFixed(1)} s)`);
        await closeContext(context);
    }
}

// At each device pixel ratio the picture on the screen is 320 x 240 squares of k x k device
// pixels, each of one colour, the canvas's own; at 1920 x 1080 with the key table folded, a
// ratio of 1 gives 4.
async function exactPixels(browser, base) {
    const page = await browser.newPage();
    await page.goto(base);
    // A device of each ratio opening the page (with the key table as the player left it); the
    // brand picture waits for a button and holds still.
    async function check(width, height, ratio, folded) {
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        await page.evaluate((f) => localStorage.setItem('saucer-range-keys-folded', String(f)), folded);
        await page.goto(base);
        await waitFor(page, 'the brand picture', () => Module.saucerFrames > 0, undefined, 30000);
        await sleep(300);
        const shown = await page.evaluate(() => {
            const c = document.getElementById('screen');
            const r = c.getBoundingClientRect();
            return { x: r.x, y: r.y, w: r.width, pixels: Array.from(c.getContext('2d').getImageData(0, 0, 320, 240).data) };
        });
        const png = readPng(await page.screenshot());
        const k = Math.round((shown.w * ratio) / 320);
        const x0 = Math.round(shown.x * ratio), y0 = Math.round(shown.y * ratio);
        if (Math.abs(shown.w * ratio - 320 * k) > 0.01) fail(`at ${ratio} the picture is ${shown.w * ratio} device pixels wide`);
        let uneven = 0;
        for (let y = 0; y < 240 * k; ++y) {
            for (let x = 0; x < 320 * k; ++x) {
                const p = ((y0 + y) * png.width + x0 + x) * 4;
                const s = (Math.floor(y / k) * 320 + Math.floor(x / k)) * 4;
                if (png.rgba[p] !== shown.pixels[s] || png.rgba[p + 1] !== shown.pixels[s + 1] ||
                    png.rgba[p + 2] !== shown.pixels[s + 2]) ++uneven;
            }
        }
        if (uneven) fail(`at a ratio of ${ratio}, ${uneven} device pixels are not their game pixel's colour`);
        return k;
    }
    const scales = [];
    for (const ratio of [1, 1.25, 1.5, 2, 2.625, 3]) scales.push(`${ratio}: ${await check(1280, 800, ratio, false)}`);
    console.log(`  at 1280 x 800, device pixels a game pixel at each ratio, every one even: ${scales.join(', ')}`);
    const folded = await check(1920, 1080, 1, true);
    if (folded !== 4) fail(`at 1920 x 1080 with the keys folded the picture is ${folded} times as large, not 4`);
    console.log('  at 1920 x 1080, a ratio of 1 and the keys folded: 4 times, even');
    await page.close();
}

// Sound waits for the player's first gesture (chromium runs with its autoplay policy requiring
// one) and the first touch anywhere on the page starts it. The touch pad shows on that first
// touch. The mute button silences the page's master gain and is remembered after a reload. The
// fullscreen button takes the picture with the pad and fits it again.
async function pageButtonsAndSound(browser, base) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    const session = await page.target().createCDPSession();
    // Puppeteer's own evaluate counts as a gesture: before the touch the page is read without.
    const read = async (expression) => (await session.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
    await page.goto(base);
    for (const started = Date.now(); !(await read('!!(window.Module && Module.saucerAudio)')); await sleep(100)) {
        if (Date.now() - started > 30000) fail('the sound was never opened');
    }
    await sleep(500);
    const before = await read('Module.saucerAudio.context.state');
    if (before !== 'suspended') fail(`before any gesture the sound is ${before}`);
    if (await read("document.getElementById('stick').getBoundingClientRect().width") !== 0) {
        fail('the touch pad shows on a screen without touch');
    }
    // A touch on the page beside the game (on the key table), which makes the game play nothing.
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await new Thumbs(page, session).tap('Keys and gamepad');
    for (const touched = Date.now(); await read('Module.saucerAudio.context.state') !== 'running'; await sleep(50)) {
        if (Date.now() - touched > 5000) fail('the first touch did not start the sound');
    }
    const padAfter = await page.$eval('#stick', (e) => e.getBoundingClientRect().width);
    if (padAfter === 0) fail('the touch pad did not show on the first touch');
    console.log('  sound held back until the first touch, which started it and showed the touch pad');

    await page.click('[aria-label*="mute" i]');
    await page.reload();
    await waitFor(page, 'the sound after the reload', () => !!Module.saucerAudio, undefined, 30000);
    const muted = await page.evaluate(() => ({ gain: Module.saucerAudio.master.gain.value,
                                                pressed: document.getElementById('mute').getAttribute('aria-pressed') }));
    if (muted.gain !== 0 || muted.pressed !== 'true') fail(`after a reload the mute is ${JSON.stringify(muted)}`);
    await page.click('[aria-label*="mute" i]');
    if (await page.evaluate(() => Module.saucerAudio.master.gain.value) !== 1) fail('unmuting left the sound silent');
    console.log('  the mute button silenced the page, and it was still muted after a reload');

    // Fullscreen takes the picture with the pad and the buttons, and fits the picture again.
    await page.click('[aria-label*="fullscreen" i]');
    await waitFor(page, 'fullscreen', () => document.fullscreenElement && document.fullscreenElement.id === 'stage' &&
                  document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true', undefined, 5000);
    const fitted = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { centre: r.x + r.width / 2 - innerWidth / 2, scale: (r.width * devicePixelRatio) / 320 };
    });
    if (Math.abs(fitted.centre) > 1 || Math.abs(fitted.scale - Math.round(fitted.scale)) > 0.001) {
        fail(`in fullscreen the picture is not fitted again: ${JSON.stringify(fitted)}`);
    }
    await page.click('[aria-label*="fullscreen" i]');
    await waitFor(page, 'the end of fullscreen', () => !document.fullscreenElement, undefined, 5000);
    console.log(`  the fullscreen button took the picture and its pad, fitted again (${fitted.scale} device pixels a game pixel), and gave it back`);
    await closeContext(context);
}

const sections = [
    ['the abduction run in the browser', playAbduction],
    ['a saved herd, the site installed and played offline', savedHerdOffline],
    ['a gamepad through the first pictures', gamepadToTheMenu],
    ['a phone: thumbs alone from the first picture to the name entry', phoneOnceMore],
    ['failures said on the page', failuresSaid],
    ['whole device pixels at every ratio', exactPixels],
    ['sound after the first gesture, the mute and fullscreen buttons', pageButtonsAndSound],
];

// The page plays while no window shows it: keep chromium from slowing its timers. Sound needs a
// gesture, as in a desktop browser.
withChromium('browser test', siteDir, ['--no-sandbox', '--mute-audio', '--disable-background-timer-throttling',
                                       '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
                                       '--autoplay-policy=document-user-activation-required'], async (browser, base) => {
    // SAUCER_WEB_SECTIONS=phone runs only the sections whose title holds that text, while working on them.
    const only = process.env.SAUCER_WEB_SECTIONS || '';
    for (const [title, section] of sections) {
        if (!title.includes(only)) continue;
        console.log('== ' + title);
        await section(browser, base);
    }
});
