// How fast the page opens on a slow phone network, measured in Debian's headless chromium with
// DevTools' network emulation (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips) from the
// project's own static server, which sends no compression. A first visit, in a new profile:
// the time from navigation to the brand picture on the canvas, and to the first frame of play
// (the kept abduction run's presses, the recorded player's pace, after a click beside the game
// as a first gesture, so that the game plays its sounds), with the bytes received by then; the
// bytes of the whole site. Then a returning player, from the service worker's cache: the time to
// the brand picture. A benchmark: it prints figures and judges nothing.
//   node load-measure.js SITE_DIR GOLDEN_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, waitFor, withChromium, closeContext } = require('./chromium.js');

const [siteDir, goldenDir] = process.argv.slice(2);
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// Notes the time (from navigation) of the first picture put on the canvas that is not all black.
function watchCanvas() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        if (window.firstPictureMs === undefined && image.data.some((v, i) => i % 4 !== 3 && v !== 0)) {
            window.firstPictureMs = performance.now();
        }
        return put.call(this, image, ...rest);
    };
}

// A page under the emulated network, counting the bytes that reach it.
async function throttledPage(context) {
    const page = await context.newPage();
    const session = await page.target().createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', network);
    // Each request's bytes so far, headers included: the chunks as they come, then its total.
    const byRequest = new Map();
    const received = { get bytes() { return [...byRequest.values()].reduce((a, b) => a + b, 0); } };
    session.on('Network.responseReceived', (e) => byRequest.set(e.requestId, e.response.encodedDataLength || 0));
    session.on('Network.dataReceived', (e) => byRequest.set(e.requestId, (byRequest.get(e.requestId) || 0) + e.encodedDataLength));
    session.on('Network.loadingFinished', (e) => byRequest.set(e.requestId, e.encodedDataLength));
    await page.evaluateOnNewDocument(watchCanvas);
    return { page, received };
}

function kB(bytes) {
    return `${Math.round(bytes / 1000)} kB`;
}

function siteBytes(dir) {
    return fs.readdirSync(dir, { withFileTypes: true }).reduce((n, e) => {
        const p = path.join(dir, e.name);
        return n + (e.isDirectory() ? siteBytes(p) : fs.statSync(p).size);
    }, 0);
}

withChromium('load measure', siteDir, ['--no-sandbox', '--mute-audio'], async (browser, base) => {
    const replay = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8');
    const context = await browser.createIncognitoBrowserContext();
    const { page, received } = await throttledPage(context);
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, { replay, fastClock: false });
    await page.goto(base);
    await waitFor(page, 'the brand picture', () => window.firstPictureMs !== undefined);
    const brand = { ms: await page.evaluate(() => window.firstPictureMs), bytes: received.bytes };
    await page.click('#keys');
    await waitFor(page, 'play', () => window.saucerTest.gameState === 1);
    const play = { ms: await page.evaluate(() => performance.now()), bytes: received.bytes };
    console.log(`first visit: the brand picture ${(brand.ms / 1000).toFixed(2)} s after navigation ` +
                `(${kB(brand.bytes)} received); the first frame of play at ${(play.ms / 1000).toFixed(1)} s ` +
                `with ${kB(play.bytes)} received`);
    // The service worker, where the page has one, keeps the site once the page has loaded it.
    await sleep(20000);
    const worker = await page.evaluate(async () => {
        const r = navigator.serviceWorker && (await navigator.serviceWorker.getRegistration());
        return !!(r && r.active);
    });
    console.log(`the whole site: ${kB(siteBytes(siteDir))}; ${kB(received.bytes)} received by the first ` +
                `page 20 s after play began`);
    await page.close();
    if (!worker) {
        console.log('no service worker took the site: no figure for a returning player');
        return;
    }
    const again = await throttledPage(context);
    await again.page.goto(base);
    await waitFor(again.page, 'the brand picture', () => window.firstPictureMs !== undefined);
    const ms = await again.page.evaluate(() => window.firstPictureMs);
    console.log(`returning player: the brand picture ${(ms / 1000).toFixed(2)} s after navigation ` +
                `(${kB(again.received.bytes)} from the network)`);
    await closeContext(context);
});
