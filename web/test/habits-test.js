// The browser test of what players do around the game, in Debian's headless chromium:
// - two tabs of one profile entering scores at once: both are kept;
// - a profile that blocks cookies and site data: the game plays, keeps its files in memory, and
//   one sentence says that nothing will be kept;
// - keys held with Ctrl, Alt or Meta stay the browser's and never reach the game;
// - on a phone, the menus' help line names the pad after a touch and the keys after a key, as
//   the desktop draws each; the key table has a touch column;
// - the tab left (a blur, the page hidden) holds the game where it stands under the page's own
//   "paused" sign, silent, until a tap or a key, and the run then goes on to the kept worlds.
//   node habits-test.js SITE_DIR GOLDEN_DIR DESKTOP_DIR
// DESKTOP_DIR holds the desktop's main menu of the abduction run as the keys name the controls
// (poll-127.rgb) and as the pad names them (pad/poll-127.rgb); scripts/web-check.sh makes them.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { sleep, fail, waitFor: until, withChromium, closeContext } = require('./chromium.js');

const [siteDir, goldenDir, desktopDir] = process.argv.slice(2);
const chromiumArgs = ['--no-sandbox', '--mute-audio', '--disable-background-timer-throttling',
                      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
const Screen = { Play: 0, Menu: 1, NameEntry: 3 };


// A page of `context` with the browser test's settings `test`, its errors collected.
async function open(context, base, test) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    // A page that is not the front tab still has the focus: only the test takes it away.
    await (await page.target().createCDPSession()).send('Emulation.setFocusEmulationEnabled', { enabled: true });
    if (test) await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, test);
    await page.goto(base);
    return page;
}

function noErrors(page) {
    if (page.errors.length) fail('page errors: ' + page.errors.join('; '));
}

const recording = (run) => fs.readFileSync(path.join(goldenDir, run + '.replay'), 'utf8');

// The world digests kept for a run, every 100th pass.
function keptWorlds(run) {
    return fs.readFileSync(path.join(goldenDir, run + '.digests'), 'utf8').trim().split('\n').slice(2)
        .map((line) => BigInt('0x' + line.trim().split(/\s+/)[0]));
}

// Keys as the browser sends them to the page (its own handlers see them as a player's).
function keys(page, list) {
    return page.evaluate((l) => l.map((k) => {
        const e = new KeyboardEvent(k.type || 'keydown', Object.assign({ cancelable: true }, k));
        window.dispatchEvent(e);
        return e.defaultPrevented;
    }), list);
}

// Two pages of one profile play the abduction run to its name entry; each is given a name, and
// both press Return together. The stored table holds both scores.
async function twoTabs(browser, base) {
    const context = browser.defaultBrowserContext();
    const replay = recording('abduction');
    const pages = await Promise.all([0, 1].map(() => open(context, base, { replay, fastClock: true })));
    await Promise.all(pages.map((p) => until(p, 'the name entry', (s) => window.saucerTest.inputScreen === s,
                                             Screen.NameEntry)));
    const names = ['ANNA', 'BERT'];
    for (let i = 0; i < 2; ++i) {
        await keys(pages[i], [...names[i]].flatMap((c) => [{ code: 'Key' + c }, { code: 'Key' + c, type: 'keyup' }]));
        await sleep(500);
    }
    const before = await Promise.all(pages.map((p) => p.evaluate(() => Module.saucerStored || 0)));
    await Promise.all(pages.map((p) => keys(p, [{ code: 'Enter' }])));
    await Promise.all(pages.map((p, i) => until(p, 'the score stored', (n) => (Module.saucerStored || 0) > n, before[i],
                                                30000)));
    const stored = await pages[0].evaluate(() => new Promise((resolve) => {
        indexedDB.open('saucer-range').onsuccess = (e) => {
            const get = e.target.result.transaction('files').objectStore('files').get('topten');
            get.onsuccess = () => resolve(Array.from(get.result));
        };
    }));
    const table = [];
    for (let at = 0; at < 200; at += 20) {
        const name = String.fromCharCode(...stored.slice(at, at + 16)).split('\0')[0];
        const score = stored[at + 16] | (stored[at + 17] << 8) | (stored[at + 18] << 16) | (stored[at + 19] << 24);
        if (score) table.push(`${name} ${score >>> 0}`);
    }
    for (const name of names) {
        if (!table.some((row) => row.startsWith(name + ' '))) fail(`${name}'s score is lost: the table is ${table.join(', ')}`);
    }
    pages.forEach(noErrors);
    console.log(`  two tabs entered their scores at once; the table keeps both: ${table.join(', ')}`);
    await Promise.all(pages.map((p) => p.close()));
}

// Chromium with cookies and site data blocked, as a player's privacy setting does: localStorage
// throws, IndexedDB and the service worker are refused. The page plays the menus run, which saves
// a herd and loads it, in memory; one sentence says nothing will be kept; the mute works.
async function blockedSiteData(base) {
    const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'saucer-blocked-'));
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
                     JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new',
                                             args: [...chromiumArgs, '--user-data-dir=' + profile] });
    try {
        const page = await open(browser.defaultBrowserContext(), base,
                                { replay: recording('menus-saves-loads'), fastClock: true });
        const blocked = await page.evaluate(() => { try { localStorage.length; return false; } catch (e) { return true; } });
        if (!blocked) fail('the profile does not block site data');
        // The run ends through the game's way out, and the page starts the game again: the herd
        // it saved is still there, in memory.
        await until(page, 'the menus run to save and load a herd in memory, kept for the game started again',
                    () => window.saucerTest.exitStatus !== undefined && Module.saucerLaunch === 2 &&
                          FS.analyzePath('/game/savegame').exists, undefined, 60000);
        const said = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
        if (!/^[^.]*keep anything[^.]*gone when the page is closed\.$/.test(said)) fail(`the page says "${said}"`);
        await page.click('#mute');
        if (await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) !== 'true') fail('the mute button did nothing');
        noErrors(page);
        console.log(`  played the menus run, the herd saved and loaded in memory and kept for the game started again; the page says: "${said}"`);
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// On the brand picture (a screen of play, where R, L, P, A and B are the game's): a key with
// Ctrl, Alt or Meta is neither blocked nor queued for the game; the same key alone is both. A key
// the game was given is released to it whatever is held then.
async function shortcutKeys(browser, base) {
    const page = await open(browser.defaultBrowserContext(), base);
    await until(page, 'the brand picture', () => Module.saucerFrames > 0, undefined, 30000);
    const cases = [
        { name: 'Ctrl+R', code: 'KeyR', ctrlKey: true }, { name: 'Ctrl+L', code: 'KeyL', ctrlKey: true },
        { name: 'Ctrl+P', code: 'KeyP', ctrlKey: true }, { name: 'Ctrl+A', code: 'KeyA', ctrlKey: true },
        { name: 'Alt+B', code: 'KeyB', altKey: true }, { name: 'Meta+R', code: 'KeyR', metaKey: true },
        { name: 'Ctrl+Shift+R', code: 'KeyR', ctrlKey: true, shiftKey: true },
        { name: 'R', code: 'KeyR', game: true }, { name: 'Shift+R', code: 'KeyR', shiftKey: true, game: true },
    ];
    for (const c of cases) {
        const seen = await page.evaluate((k) => {
            const queued = Module.saucerEvents.length;
            const down = new KeyboardEvent('keydown', Object.assign({ cancelable: true }, k));
            window.dispatchEvent(down);
            window.dispatchEvent(new KeyboardEvent('keyup', k));
            return { blocked: down.defaultPrevented, queued: Module.saucerEvents.length - queued };
        }, c);
        const given = c.game ? 2 : 0;
        if (seen.blocked !== !!c.game || seen.queued !== given) {
            fail(`${c.name}: blocked ${seen.blocked}, ${seen.queued} events for the game (wanted ${!!c.game}, ${given})`);
        }
    }
    const released = await page.evaluate(() => {
        const queued = Module.saucerEvents.length;
        window.dispatchEvent(new KeyboardEvent('keydown', { code: 'KeyR' }));
        window.dispatchEvent(new KeyboardEvent('keyup', { code: 'KeyR', ctrlKey: true }));
        return Module.saucerEvents.slice(queued).map((e) => e.kind);
    });
    if (released.join() !== '1,2') fail(`R held, then let go with Ctrl: the game got ${released}`);
    noErrors(page);
    console.log(`  ${cases.filter((c) => !c.game).map((c) => c.name).join(', ')} stay the browser's; R and Shift+R are the game's`);
    await page.close();
}

// The menus' help band (rows 216 to 229) as the page shows it and as the desktop drew it.
const band = { top: 216, rows: 14 };
function desktopBand(file) {
    const rgb = fs.readFileSync(path.join(desktopDir, file));
    return rgb.subarray(band.top * 320 * 3, (band.top + band.rows) * 320 * 3).toString('base64');
}
function pageBand(page) {
    return page.evaluate((b) => {
        const rgba = document.getElementById('screen').getContext('2d').getImageData(0, b.top, 320, b.rows).data;
        return btoa(Array.from(rgba.filter((_, i) => i % 4 !== 3), (v) => String.fromCharCode(v)).join(''));
    }, band);
}

// A touch of the control named `label`, through chromium's own touch input.
async function touch(page, session, label) {
    const at = await page.$eval(`[aria-label="${label}"]`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2) };
    });
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
    await sleep(80);
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A phone: taps on the picture lead to the main menu, whose help line then names the pad as the
// desktop draws it for the pad; a key turns it to the keys', a touch of the pad back again.
async function padWords(browser, base) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
                         viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    await page.evaluateOnNewDocument(() => { window.saucerTest = {}; });
    await page.goto(base);
    const session = await page.target().createCDPSession();
    await until(page, 'the game to start', () => Module.saucerFrames > 0, undefined, 30000);
    for (let tap = 0; tap < 40 && await page.evaluate(() => window.saucerTest.inputScreen) !== Screen.Menu; ++tap) {
        await touch(page, session, "The game's screen");
        await sleep(400);
    }
    const padBand = desktopBand('pad/poll-127.rgb'), keysBand = desktopBand('poll-127.rgb');
    if (padBand === keysBand) fail("the desktop's two help lines are the same");
    const shows = async (want, what) => {
        for (let i = 0; i < 20; ++i, await sleep(200)) if (await pageBand(page) === want) return;
        fail(`after ${what} the help line is not the one the desktop draws`);
    };
    await shows(padBand, 'the taps');
    await keys(page, [{ code: 'ArrowDown' }, { code: 'ArrowDown', type: 'keyup' }]);
    await shows(keysBand, 'a key');
    await touch(page, session, 'Up');
    await shows(padBand, 'a touch of the pad');
    const heads = await page.$$eval('#keys th', (cells) => cells.map((c) => c.textContent));
    if (!heads.includes('Touch')) fail(`the key table's columns are ${heads.join(', ')}`);
    noErrors(page);
    console.log("  the menu's help line named the pad after the taps, the keys after a key and the pad again " +
                "after a touch, as the desktop draws each; the key table has a touch column");
    await closeContext(context);
}

// The abduction run on the fast clock, left (a blur, then the page hidden) partway: nothing
// moves while it is held, the sound rests, the page's sign shows; a tap on the sign plays on, and
// the run reaches the kept worlds.
async function heldWhileAway(browser, base) {
    const kept = keptWorlds('abduction').slice(0, 12);
    const page = await open(browser.defaultBrowserContext(), base, { replay: recording('abduction'), fastClock: true });
    await until(page, 'the run to pass 300', () => (window.saucerTest.digests || []).length >= 3);
    const game = () => page.evaluate(() => ({
        frames: Module.saucerFrames, passes: (window.saucerTest.digests || []).length, held: !!window.saucerTest.held,
        sign: !document.getElementById('paused').hidden, sound: Module.saucerAudio ? Module.saucerAudio.context.state : 'none',
    }));
    await page.evaluate(() => {
        window.dispatchEvent(new FocusEvent('blur'));
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await until(page, 'the game to hold', () => window.saucerTest.held === true, undefined, 10000);
    const held = await game();
    await sleep(2000);
    const later = await game();
    if (later.frames !== held.frames || later.passes !== held.passes) {
        fail(`the game went on while held: ${JSON.stringify(held)} then ${JSON.stringify(later)}`);
    }
    if (!later.sign || later.sound === 'running') fail(`while held: ${JSON.stringify(later)}`);
    await page.evaluate(() => {
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
        window.dispatchEvent(new FocusEvent('focus'));
    });
    await sleep(500);
    if ((await game()).frames !== held.frames) fail('the game went on before the player tapped');
    await page.click('#paused');
    await until(page, 'the run to pass 1200', (n) => (window.saucerTest.digests || []).length >= n, kept.length);
    const worlds = await page.evaluate(() => window.saucerTest.digests.map((d) => d.world));
    worlds.slice(0, kept.length).forEach((w, i) => {
        if (BigInt('0x' + w) !== kept[i]) fail(`after the hold the world differs from the kept one at pass ${(i + 1) * 100}`);
    });
    if ((await game()).sign) fail('the sign stayed after the tap');
    noErrors(page);
    console.log(`  held past pass ${held.passes * 100} for 2.5 s with no frame drawn, the sound ${later.sound} and the ` +
                `sign shown; a tap played on to the kept worlds of the first ${kept.length * 100} passes`);
    await page.close();
}

const sections = [
    ['two tabs of one profile entering scores at once', (browser, base) => twoTabs(browser, base)],
    ['a profile that blocks cookies and site data', (browser, base) => blockedSiteData(base)],
    ['keys with Ctrl, Alt or Meta', shortcutKeys],
    ["the pad's words after a touch, the keys' after a key", padWords],
    ['the tab left and come back to', heldWhileAway],
];

withChromium('habits test', siteDir, chromiumArgs, async (browser, base) => {
    const only = process.env.SAUCER_WEB_SECTIONS || '';
    for (const [title, section] of sections) {
        if (!title.includes(only)) continue;
        console.log('== ' + title);
        const started = Date.now();
        await section(browser, base);
        console.log(`   (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
});
