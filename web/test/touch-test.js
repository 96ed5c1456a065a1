// The page on phones, in Debian's headless chromium with chromium's own touch input:
// - at four phone sizes, upright and lying, the picture as large as whole device pixels allow
//   (lying, as the screen's height allows), the pad right under it upright and, lying, over its
//   edges and translucent where the sides are too narrow; every touch target at least 44 x 44 CSS
//   pixels, every control on the screen, and no scrolling;
// - "Tap to start" over the first picture until the first tap;
// - a tap on a menu's button chooses it (the highlight moved there by the pad's own buttons),
//   and the touch pad's B is marked as choosing while a menu shows;
// - leaving the game through its way out starts it again from its first picture.
//   node touch-test.js SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, fail, waitFor, withChromium, closeContext } = require('./chromium.js');

const [siteDir] = process.argv.slice(2);
// The game's states and input screens, as web/main.cpp tells them.
const State = { Quit: 0, MainMenu: 2, Options: 7, HerdMenu: 9 };
const Screen = { Menu: 1 };


// A phone opening the page: the page, its touch input and the game's first picture up.
async function openPhone(context, { width, height, ratio }) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.emulate({
        userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
        viewport: { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true },
    });
    await page.evaluateOnNewDocument(() => { window.saucerTest = {}; });
    await page.goto(context.base);
    await waitFor(page, 'the first picture', () => Module.saucerFrames > 0);
    await sleep(300);
    const session = await page.target().createCDPSession();
    // One finger put down and lifted at a point of the page (CSS pixels).
    const tap = async ({ x, y }) => {
        const touchPoints = [{ x: Math.round(x), y: Math.round(y), id: 1, radiusX: 4, radiusY: 4 }];
        await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
        await sleep(60);
        await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    return { page, errors, tap };
}

// Where things are on the page: the picture and every control a thumb can reach that shows.
function measure() {
    const box = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const alpha = (colour) => {
        const m = /rgba\([^)]*,\s*([\d.]+)\)/.exec(colour);
        return m ? Number(m[1]) : 1;
    };
    const controls = [...document.querySelectorAll('.pad button, #bar button, #side summary')]
        .filter((e) => e.getBoundingClientRect().width > 0)
        .map((e) => ({ name: e.getAttribute('aria-label') || e.textContent.trim(), ...box(e),
                       alpha: alpha(getComputedStyle(e).backgroundColor) }));
    const hint = document.getElementById('tap-hint');
    return {
        picture: box(document.getElementById('screen')),
        controls,
        padTop: Math.min(...[...document.querySelectorAll('.pad button')].map((e) => e.getBoundingClientRect().top)),
        hint: !hint || hint.hidden ? null : { text: hint.textContent, ...box(hint) },
        scroll: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
        view: { width: innerWidth, height: innerHeight, ratio: devicePixelRatio },
    };
}

function overlaps(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each phone both ways round, with the device pixels a game pixel must take: upright, as many as
// the width allows (the pad fits under the picture at all four); lying, as many as the height
// allows. Lying, the pad fits beside the picture on the two larger phones only.
const phones = [
    { name: '412 x 915', width: 412, height: 915, ratio: 2.625, upright: 3, lying: 4, padBeside: true },
    { name: '390 x 844', width: 390, height: 844, ratio: 3, upright: 3, lying: 4, padBeside: true },
    { name: '375 x 667', width: 375, height: 667, ratio: 2, upright: 2, lying: 3, padBeside: false },
    { name: '360 x 640', width: 360, height: 640, ratio: 3, upright: 3, lying: 4, padBeside: false },
];

// What a thumb reaches on a phone (fullscreen too where the browser offers it).
const everyControl = ['L', 'R', 'Select', 'Start', 'Up', 'Down', 'Left', 'Right', 'A', 'B', 'X', 'Y', 'Mute sound',
                      'Keys and gamepad'];

// What is wrong with the page on a phone, in sentences (none when all is well).
function layoutFaults(phone, lying, m) {
    const faults = [];
    const { picture: p, view } = m;
    const scale = (p.width * view.ratio) / 320;
    const want = lying ? phone.lying : phone.upright;
    if (Math.abs(scale - want) > 1e-6 || Math.abs((p.height * view.ratio) / 240 - want) > 1e-6) {
        faults.push(`the picture takes ${scale} device pixels a game pixel, not ${want}`);
    }
    if ([p.left, p.top].some((at) => Math.abs(at * view.ratio - Math.round(at * view.ratio)) > 1e-3)) {
        faults.push("the picture's corner is between device pixels");
    }
    if (m.scroll.width > view.width || m.scroll.height > view.height) {
        faults.push(`the page scrolls (${m.scroll.width} x ${m.scroll.height} in ${view.width} x ${view.height})`);
    }
    for (const c of m.controls) {
        if (c.width < 44 || c.height < 44) faults.push(`${c.name} is ${c.width} x ${c.height} CSS pixels`);
        if (c.left < 0 || c.top < 0 || c.right > view.width || c.bottom > view.height) faults.push(`${c.name} is off the screen`);
    }
    const names = m.controls.map((c) => c.name);
    const missing = everyControl.filter((n) => !names.includes(n));
    if (missing.length) faults.push(`${missing.join(', ')} not shown`);
    const over = m.controls.filter((c) => overlaps(c, p));
    if (!lying) {
        if (over.length) faults.push(`${over[0].name} lies over the picture`);
        if (m.padTop - p.bottom > 16) faults.push(`${m.padTop - p.bottom} CSS pixels between the picture and the pad`);
    } else if (phone.padBeside) {
        const pad = over.filter((c) => c.name !== 'Keys and gamepad' && c.name !== 'Fullscreen' && !/mute/i.test(c.name));
        if (pad.length) faults.push(`${pad[0].name} lies over the picture though the sides have room`);
    } else {
        if (!over.length) faults.push("no control lies over the picture's edges");
        const solid = over.find((c) => c.alpha >= 0.9);
        if (solid) faults.push(`${solid.name} lies over the picture without being translucent`);
    }
    if (!m.hint || m.hint.text !== 'Tap to start' || !overlaps(m.hint, p)) faults.push('no "Tap to start" on the first picture');
    return faults;
}

async function phoneLayouts(browser, base) {
    const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    if (manifest.orientation && manifest.orientation !== 'any') fail(`the manifest forces ${manifest.orientation}`);
    const seen = [];
    const faults = [];
    for (const phone of phones) {
        const context = await browser.createIncognitoBrowserContext();
        context.base = base;
        for (const lying of [false, true]) {
            const size = lying ? { width: phone.height, height: phone.width } : { width: phone.width, height: phone.height };
            const { page, errors } = await openPhone(context, { ...size, ratio: phone.ratio });
            const where = `${phone.name} ${lying ? 'lying' : 'upright'}`;
            const wrong = layoutFaults(phone, lying, await page.evaluate(measure));
            faults.push(...wrong.map((f) => `${where}: ${f}`));
            seen.push(`${where} ${lying ? phone.lying : phone.upright}x`);
            if (errors.length) fail('page errors: ' + errors.join('; '));
            await page.close();
        }
        await closeContext(context);
    }
    if (faults.length) fail(faults.join('; '));
    console.log(`  device pixels a game pixel: ${seen.join(', ')}; no scrolling, every target at least 44 x 44, ` +
                '"Tap to start" on the first picture');
}

// A game pixel's centre as a point of the page.
async function gamePoint(page, gx, gy) {
    return page.$eval('#screen', (e, [x, y]) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + ((x + 0.5) * r.width) / 320, y: r.top + ((y + 0.5) * r.height) / 240 };
    }, [gx, gy]);
}

// A point of the picture that no menu's button covers: a tap there is START on a picture that
// waits, and nothing in a menu that shows up just as the finger comes down.
async function pictureCorner(page) {
    return gamePoint(page, 16, 16);
}

function game(page) {
    return page.evaluate(() => ({ state: window.saucerTest.gameState, screen: window.saucerTest.inputScreen,
                                  launch: Module.saucerLaunch, frames: Module.saucerFrames }));
}

async function shownPicture(page) {
    return page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d')
        .getImageData(0, 0, 320, 240).data).join(','));
}

// Taps the picture (START on the pictures) until the first menu, the main menu, shows.
// (The game tells its state once a menu has answered, so the input screen tells it here.)
async function tapToTheMainMenu(page, tap) {
    for (let i = 0; i < 20; ++i) {
        if ((await game(page)).screen === Screen.Menu) return;
        await tap(await pictureCorner(page));
        await sleep(700);
    }
    fail(`taps on the picture did not lead to the main menu (${JSON.stringify(await game(page))})`);
}

async function okMarkShown(page) {
    return page.$eval('.face .b .ok', (e) => e.getBoundingClientRect().width > 0);
}

// The menus' buttons are where the game draws them: the main menu's faces on rows 67, 99 and
// 131, 21 high, centred on column 161.
const mainMenuRow = (item) => 67 + 32 * item + 10;

async function menuTapsAndTheWayOut(browser, base) {
    const context = await browser.createIncognitoBrowserContext();
    context.base = base;
    const { page, errors, tap } = await openPhone(context, { width: 390, height: 844, ratio: 3 });
    const first = await shownPicture(page);
    if (await page.$eval('#tap-hint', (e) => e.hidden)) fail('"Tap to start" is not shown on the first picture');
    if (await okMarkShown(page)) fail('B is marked OK outside the menus');
    await tap(await pictureCorner(page));
    await sleep(100);
    if (!(await page.$eval('#tap-hint', (e) => e.hidden))) fail('"Tap to start" stays after the first tap');
    console.log('  "Tap to start" on the first picture, gone at the first tap');

    await tapToTheMainMenu(page, tap);
    if (!(await okMarkShown(page))) fail('the touch pad\'s B is not marked OK in the main menu');
    const b = await page.accessibility.snapshot({ root: await page.$('.face .b') });
    if (!b || b.name !== 'B') fail(`the touch pad's B is named "${b && b.name}"`);
    // A tap, then the game's state it must lead to.
    const tapFor = async (point, what, state) => {
        await tap(point);
        await waitFor(page, what, (s) => window.saucerTest.gameState === s, state, 5000);
    };
    // OPTIONS, the last button: the highlight goes the shorter way round, up from the first.
    await tapFor(await gamePoint(page, 161, mainMenuRow(2)), 'the tap on OPTIONS to be answered', State.Options);
    await tapFor(await centreOf(page, 'X'), 'X to lead back to the main menu', State.MainMenu);
    await tapFor(await gamePoint(page, 161, mainMenuRow(0)), 'the tap on DEFEND THE HERD to be answered', State.HerdMenu);
    console.log('  taps on OPTIONS and on DEFEND THE HERD opened their menus; B marked OK in the menus, named "B"');

    // X leaves the herd menu, then the game; the farewell picture waits for a button.
    await tapFor(await centreOf(page, 'X'), 'X to lead back to the main menu', State.MainMenu);
    await tapFor(await centreOf(page, 'X'), 'the farewell picture', State.Quit);
    await sleep(800);
    await tap(await pictureCorner(page));
    await waitFor(page, 'the game to start again', () => Module.saucerLaunch === 2 && Module.saucerFrames > 0);
    await sleep(300);
    const exit = await page.evaluate(() => window.saucerTest.exitStatus);
    if (exit !== 0) fail(`the game left with status ${exit}`);
    if (await shownPicture(page) !== first) fail('the game started again on another picture than its first');
    const said = await page.evaluate(() => [...document.querySelectorAll('#messages > *')]
        .filter((e) => !e.hidden).map((e) => e.textContent).join(' '));
    if (said.trim()) fail(`after the game started again the page says "${said}"`);
    await tapToTheMainMenu(page, tap);
    if (errors.length) fail('page errors: ' + errors.join('; '));
    console.log('  X on the main menu, then the farewell: the game started again from its first picture and ' +
                'played on to its main menu');
    await closeContext(context);
}

async function centreOf(page, label) {
    return page.$eval(`[aria-label="${label}"]`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
}

const sections = [
    ['phones both ways round: the picture, the pad, the targets, no scrolling', phoneLayouts],
    ['taps on the menus, and the game started again after its way out', menuTapsAndTheWayOut],
];

withChromium('touch test', siteDir, ['--no-sandbox', '--mute-audio', '--disable-background-timer-throttling',
                                     '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
async (browser, base) => {
    // SAUCER_WEB_SECTIONS=menus runs only the sections whose title holds that text.
    const only = process.env.SAUCER_WEB_SECTIONS || '';
    for (const [title, section] of sections) {
        if (!title.includes(only)) continue;
        console.log('== ' + title);
        await section(browser, base);
    }
});
