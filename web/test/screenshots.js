// The pictures of the page in docs/BROWSER.md, taken in Debian's headless chromium: the page on a laptop
// (the main menu beside the key table) and on a phone held upright (play above the touch pad).
// Both play the kept abduction run up to the moment shown.
//   node screenshots.js SITE_DIR GOLDEN_DIR OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, withChromium } = require('./chromium.js');

const [siteDir, goldenDir, outDir] = process.argv.slice(2);

// The kept run's events up to (not including) the given poll, so that the game stops there and
// waits for the player.
function replayUpTo(poll) {
    const lines = fs.readFileSync(path.join(goldenDir, 'abduction.replay'), 'utf8').trim().split('\n');
    return lines.filter((l) => !l.startsWith('poll ') || Number(l.split(' ')[1]) < poll).join('\n') + '\n';
}

async function shoot(browser, base, { file, viewport, replay, reached }) {
    const page = await browser.newPage();
    await page.emulate({ userAgent: '', viewport });
    await page.evaluateOnNewDocument((t) => { window.saucerTest = t; }, { replay, fastClock: true });
    await page.goto(base);
    for (const started = Date.now(); !(await page.evaluate(reached)); await sleep(100)) {
        if (Date.now() - started > 60000) throw new Error('the page never reached the moment for ' + file);
    }
    await page.evaluate(() => { Module.saucerFastClock = false; });
    await sleep(1000);
    await page.screenshot({ path: path.join(outDir, file) });
    await page.close();
}

withChromium('screenshots', siteDir, ['--no-sandbox', '--mute-audio'], async (browser, base) => {
    await shoot(browser, base, {
        file: 'web-page.png', viewport: { width: 1280, height: 720, deviceScaleFactor: 1 },
        replay: replayUpTo(127), reached: () => window.saucerTest.inputScreen === 1,
    });
    await shoot(browser, base, {
        file: 'web-phone.png',
        viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
        replay: replayUpTo(600), reached: () => (window.saucerTest.digests || []).length >= 4,
    });
});
