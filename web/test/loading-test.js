// The browser test of the page's loading, in Debian's headless chromium, behind a server of its
// own that can hold files back, compress what it sends and send caching headers:
// - the brand picture shows while every picture and sound that follows is held back; the game
//   then waits where it needs one of them (a picture, a sound the player would hear) with the bar
//   up, and goes on when it comes to the very screens and worlds the desktop recorded; every sound
//   decodes to its WAV's length; the whole site stays within 2 MB; a sound that cannot be had is
//   said on the page, and the game goes on;
// - the bar counts the program's bytes against what the site holds, whether the host sends them
//   as they are or gzip-compressed;
// - a version 2 deployed over version 1 behind a server that sends Last-Modified and lets
//   browsers cache for an hour reaches a returning player whole, not before the whole of it is on
//   the server, and no page gets a mix.
//   node loading-test.js SITE_DIR GOLDEN_DIR DESKTOP_DIR
// DESKTOP_DIR holds the desktop's screens of the abduction run (scripts/web-check.sh makes them).
'use strict';
const crypto = require('crypto');
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { sleep, fail, waitFor, closeContext } = require('./chromium.js');

const [siteDir, goldenDir, desktopDir] = process.argv.slice(2).map((p) => path.resolve(p));
const programFiles = ['saucer-range.js.gz', 'saucer-range.wasm.gz', 'saucer-range.data.gz'];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png', '.mp3': 'audio/mpeg' };

// The site's own list of its files (files.js).
function siteList(dir) {
    const text = fs.readFileSync(path.join(dir, 'files.js'), 'utf8');
    return JSON.parse(/const saucerSite = (.*);/s.exec(text)[1]);
}

// A static server for a site folder (switchable), that can hold named files back until they are
// let go, compress every answer with gzip, and send Last-Modified with an hour's caching.
function startServer({ gzip = false, caching = false, missing = [] } = {}) {
    const held = new Map();  // name → answers waiting, or undefined when not held
    const answered = new Map();  // name → times answered whole
    const state = { root: siteDir };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1) || 'index.html';
        const file = path.join(state.root, name);
        if (!file.startsWith(state.root) || !fs.existsSync(file) || fs.statSync(file).isDirectory() || missing.includes(name)) {
            response.writeHead(404);
            response.end();
            return;
        }
        const answer = () => {
            let body = fs.readFileSync(file);
            const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
            if (caching) {
                headers['Last-Modified'] = fs.statSync(file).mtime.toUTCString();
                headers['Cache-Control'] = 'max-age=3600';
            }
            if (gzip) {
                body = zlib.gzipSync(body);
                headers['Content-Encoding'] = 'gzip';
            }
            headers['Content-Length'] = body.length;
            answered.set(name, (answered.get(name) || 0) + 1);
            response.writeHead(200, headers);
            response.end(body);
        };
        if (held.has(name)) held.get(name).push(answer);
        else answer();
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
        base: `http://127.0.0.1:${server.address().port}/`,
        setRoot: (dir) => { state.root = dir; },
        answered: (name) => answered.get(name) || 0,
        hold: (names) => names.forEach((n) => held.set(n, [])),
        letGo: (names) => names.forEach((n) => {
            const waiting = held.get(n) || [];
            held.delete(n);
            waiting.forEach((answer) => answer());
        }),
        close: () => new Promise((r) => server.close(r)),
    })));
}

function sameAsDesktop(name, poll, base64) {
    const desktop = fs.readFileSync(path.join(desktopDir, `poll-${poll}.rgb`));
    if (!Buffer.from(base64, 'base64').equals(desktop)) fail(`${name} (poll ${poll}) differs from the desktop's`);
}

// The game directory the site was built from.
const gameDir = path.join(siteDir, '..', 'game');

// The sounds' names by sound number.
function soundNames() {
    return fs.readFileSync(path.join(gameDir, 'wav', 'racket.elf'), 'utf8').split('\n')
        .filter((l) => l.startsWith('w:')).map((l) => l.slice(2).trim());
}

// The frames of a WAV file of the game directory.
function wavFrames(file) {
    const bytes = fs.readFileSync(file);
    const channels = bytes.readUInt16LE(22), bits = bytes.readUInt16LE(34), rate = bytes.readUInt32LE(24);
    for (let at = 12; at + 8 <= bytes.length;) {
        const length = bytes.readUInt32LE(at + 4);
        if (bytes.toString('ascii', at, at + 4) === 'data') return { frames: length / (channels * bits / 8), rate };
        at += 8 + length + (length & 1);
    }
    fail(`${file} has no samples`);
}

async function firstPicturesFirst(browser) {
    const site = siteList(siteDir);
    const total = Object.values(site.files).reduce((n, f) => n + f.size, 0);
    if (total > 2e6) fail(`the site holds ${total} bytes, more than 2 MB`);
    const server = await startServer();
    server.hold(site.later);
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const replay = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8');
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, { replay, fastClock: true, capturePolls: [60, 127] });
    await page.goto(server.base);
    await waitFor(page, 'the brand picture', () => window.Module && Module.saucerFrames > 0);
    // A click beside the game lets the page sound: the sounds are now the player's to hear.
    await page.click('#keys');
    const shown = () => page.evaluate(() => ({
        polls: Object.keys(window.saucerTest.captures || {}).map(Number),
        waiting: !document.getElementById('loading').hidden && document.getElementById('status').textContent,
    }));
    // START on the brand picture: the game needs the sprite sheet, and waits for it.
    const waits = async (what) => {
        await waitFor(page, `the bar while the game waits for ${what}`, () =>
            !document.getElementById('loading').hidden && /Loading the game/.test(document.getElementById('status').textContent));
        await sleep(1000);
        const s = await shown();
        if (s.polls.length || !s.waiting) fail(`while ${what} is held back the game went on (${JSON.stringify(s)})`);
    };
    await waits('the sprite sheet');
    const moo = `wav/${soundNames()[11]}.mp3`;  // the title picture's sound
    server.letGo(site.later.filter((n) => n !== moo));
    // The title picture is up, and its sound, which the player would hear, is held back.
    await waits(`the title's sound (${moo})`);
    server.letGo([moo]);
    await waitFor(page, 'the main menu', () => Object.keys(window.saucerTest.captures || {}).length === 2);
    const t = await page.evaluate(() => window.saucerTest.captures);
    sameAsDesktop('the title picture', 60, t[60]);
    sameAsDesktop('the main menu', 127, t[127]);
    console.log('  the brand picture showed with every later file held back; the game waited for the sprite ' +
                `sheet and for the title's sound (${moo}) with the bar up, then showed the desktop's title and menu`);

    // Every sound decoded, each as long as its WAV.
    await waitFor(page, 'every sound', () => Module.saucerAudio.buffers.every((b) => b.buffer || b.failed));
    const decoded = await page.evaluate(() => Module.saucerAudio.buffers.map((b) => b.buffer && { length: b.buffer.length, rate: b.buffer.sampleRate }));
    const names = soundNames();
    names.forEach((name, n) => {
        const wav = wavFrames(path.join(gameDir, 'wav', name + '.wav'));
        const want = Math.round(wav.frames * decoded[n].rate / wav.rate);
        if (!decoded[n] || decoded[n].length !== want) fail(`sound ${n} (${name}) decoded to ${JSON.stringify(decoded[n])}, not ${want} frames`);
    });
    if (errors.length) fail('page errors: ' + errors.join('; '));
    console.log(`  all ${names.length} sounds decoded from MP3 to their WAVs' lengths; the site holds ${(total / 1e6).toFixed(2)} MB`);
    await closeContext(context);
    await server.close();
}

// A sound that cannot be had (the server answers 404 however often the page asks): the page says
// so in a sentence that names it, and the game goes on.
async function laterFileLost(browser) {
    const lost = `wav/${soundNames()[6]}.mp3`;  // the waves' music
    const server = await startServer({ missing: [lost] });
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.goto(server.base);
    await waitFor(page, 'the sentence', () => !document.getElementById('notice').hidden, undefined, 20000);
    const sentence = await page.$eval('#notice', (e) => e.textContent);
    if (!sentence.includes(lost) || !/404.*game goes on without that sound/.test(sentence)) {
        fail(`for a lost sound the page says "${sentence}"`);
    }
    const frames = await page.evaluate(() => Module.saucerFrames);
    await page.keyboard.press('Enter');
    await waitFor(page, 'the game to go on', (n) => Module.saucerFrames > n && document.getElementById('problem').hidden, frames, 20000);
    console.log(`  "${sentence}"; the game went on`);
    await closeContext(context);
    await server.close();
}

// The bar, sampled as the page loads: never past its end, its end the program's bytes as the
// site holds them, and reached.
async function progressTrue(browser) {
    const site = siteList(siteDir);
    const program = programFiles.reduce((n, name) => n + site.files[name].size, 0);
    for (const gzip of [false, true]) {
        const server = await startServer({ gzip });
        const context = await browser.createIncognitoBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(() => {
            window.bars = [];
            const sample = () => {
                const bar = document.getElementById('progress');
                if (bar) window.bars.push({ value: bar.value, max: bar.max, text: document.getElementById('status').textContent });
                if (!window.Module || !Module.saucerFrames) setTimeout(sample, 5);
            };
            sample();
        });
        await page.goto(server.base);
        await waitFor(page, 'the brand picture', () => window.Module && Module.saucerFrames > 0);
        const bars = (await page.evaluate(() => window.bars)).filter((b) => b.max > 1);
        const host = gzip ? 'a host that sends gzip' : 'a host that sends the files as they are';
        // (The bar element holds its value within its end: the sentence tells what the page counted.)
        const said = (b) => (/([\d.]+) of ([\d.]+) MB/.exec(b.text) || []).slice(1).map(Number);
        const wrong = bars.find((b) => b.value > b.max || b.max !== program || said(b)[0] > said(b)[1]);
        if (wrong) fail(`from ${host} the bar stood at ${wrong.value} of ${wrong.max} ("${wrong.text}"), the program being ${program} bytes`);
        if (!bars.length || bars[bars.length - 1].value !== program) fail(`from ${host} the bar did not reach its end`);
        console.log(`  from ${host}: the bar counted up to the program's ${program} bytes and no further ("${bars[bars.length - 1].text}")`);
        await closeContext(context);
        await server.close();
    }
}

// A copy of the site as its next version: the program and the page changed, the lists written
// anew by the build's own script.
function secondVersion(scratch) {
    const dir = path.join(scratch, 'v2');
    fs.cpSync(siteDir, dir, { recursive: true });
    const script = zlib.gunzipSync(fs.readFileSync(path.join(dir, 'saucer-range.js.gz')));
    fs.writeFileSync(path.join(dir, 'saucer-range.js.gz'), zlib.gzipSync(Buffer.concat([script, Buffer.from('\n// version 2\n')])));
    fs.appendFileSync(path.join(dir, 'page.js'), '\n// version 2\n');
    const later = path.join(scratch, 'later.txt');
    fs.writeFileSync(later, siteList(siteDir).later.join('\n') + '\n');
    execFileSync('/usr/bin/python3', [path.join(__dirname, '../../tools/web/site_manifest.py'), dir, later,
                                      path.join(__dirname, '../page/sw.js.in')]);
    return dir;
}

// What a page got, checked file by file (through its service worker) against the list of the
// version its files.js names: that version, or a sentence naming the first file of another.
async function versionServed(page, lists) {
    const version = await page.evaluate(() => saucerSite.version);
    const list = lists.find((l) => l.version === version);
    if (!list) fail(`the page names a version ${version} that was never deployed`);
    const hashes = await page.evaluate(async (names) => Promise.all(names.map(async (name) => {
        const body = await (await fetch(name)).arrayBuffer();
        return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', body)), (b) => b.toString(16).padStart(2, '0')).join('');
    })), Object.keys(list.files));
    const mixed = Object.keys(list.files).find((name, i) => hashes[i] !== list.files[name].sha256);
    if (mixed) fail(`a page of version ${lists.indexOf(list) + 1} got another version's ${mixed}`);
    return lists.indexOf(list) + 1;
}

async function newVersionWhole(browser) {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'saucer-versions-'));
    try {
        const v2 = secondVersion(scratch);
        const lists = [siteList(siteDir), siteList(v2)];
        const server = await startServer({ caching: true });
        const context = await browser.createIncognitoBrowserContext();
        const open = async () => {
            const page = await context.newPage();
            await page.goto(server.base);
            await waitFor(page, 'the brand picture', () => window.Module && Module.saucerFrames > 0);
            return page;
        };
        const first = await open();
        await waitFor(first, 'the service worker to keep version 1', async () => {
            const r = await navigator.serviceWorker.getRegistration();
            return !!(r && r.active && navigator.serviceWorker.controller);
        });
        // The worker keeps what the page loaded itself: the program and the files that follow it
        // came from the server once.
        const programFiles = Object.keys(lists[0].files).filter((name) => name.startsWith('saucer-range.'));
        const twice = [...programFiles, ...lists[0].later].filter((name) => server.answered(name) !== 1);
        if (twice.length) fail(`the first visit had ${twice.map((n) => `${n} ${server.answered(n)} times`).join(', ')}`);
        if (await versionServed(first, lists) !== 1) fail('the first page is not version 1');
        await first.close();

        // Halfway through the deployment (version 2's lists, version 1's program script still on
        // the server) the new version cannot be had whole: the returning player keeps version 1.
        const halfway = path.join(scratch, 'v2-halfway');
        fs.cpSync(v2, halfway, { recursive: true });
        fs.copyFileSync(path.join(siteDir, 'saucer-range.js.gz'), path.join(halfway, 'saucer-range.js.gz'));
        server.setRoot(halfway);
        for (let visit = 1; visit <= 2; ++visit) {
            const page = await open();
            if (await versionServed(page, lists) !== 1) fail('halfway through the deployment a page got version 2');
            await sleep(3000);
            await page.close();
        }

        server.setRoot(v2);
        const got = [];
        for (let visit = 1; visit <= 4 && got[got.length - 1] !== 2; ++visit) {
            const page = await open();
            got.push(await versionServed(page, lists));
            // The new version installs meanwhile: it waits for the last page of the old to close.
            await sleep(3000);
            await page.close();
        }
        if (got[got.length - 1] !== 2) fail(`after version 2 was deployed the returning player got versions ${got.join(', ')}`);
        console.log(`  the first visit had each of the ${programFiles.length + lists[0].later.length} files it loads ` +
                    'once, the worker keeping them; halfway through deploying version 2 the returning player kept version 1 whole; deployed ' +
                    `whole (Last-Modified, an hour's caching), the player's pages got versions ${got.join(', ')}, each whole`);
        await closeContext(context);
        await server.close();
    } finally {
        fs.rmSync(scratch, { recursive: true, force: true });
    }
}

const sections = [
    ['the first pictures first, the rest while the game runs', firstPicturesFirst],
    ['a lost sound said on the page', laterFileLost],
    ['the bar counts true, compressed or not', progressTrue],
    ['a new version reaches a returning player whole', newVersionWhole],
];

(async () => {
    const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: 'new',
        args: ['--no-sandbox', '--mute-audio', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
               '--autoplay-policy=document-user-activation-required'],
    });
    try {
        const only = process.env.SAUCER_WEB_SECTIONS || '';
        for (const [title, section] of sections) {
            if (!title.includes(only)) continue;
            console.log('== ' + title);
            await section(browser);
        }
    } finally {
        await browser.close();
    }
})().catch((e) => {
    console.error(`loading test: ${e.message}`);
    process.exit(1);
});
