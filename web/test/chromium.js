// What every script here does around its work: serves a built site on 127.0.0.1, starts Debian's
// headless chromium, hands both to the work, closes them whatever happens, and ends the process
// with one line on standard error and status 1 when the work fails; and the waiting on a page
// they all do.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

function sleep(ms) {
    return new Promise((r) => setTimeout(r, ms));
}

function fail(message) {
    throw new Error(message);
}

// Polls `predicate(arg)` in the page until it holds; the seconds it took, or a failure naming
// `what` after `limitMs`.
async function waitFor(page, what, predicate, arg, limitMs = 300000) {
    const started = Date.now();
    while (Date.now() - started < limitMs) {
        if (await page.evaluate(predicate, arg)) return (Date.now() - started) / 1000;
        await sleep(100);
    }
    fail('timed out waiting for ' + what);
}

// Closes an incognito context once its work is done. Chromium can answer the disposal with
// "Session with given id not found" when a target of the context (the site's service worker, still
// installing on a slow machine) went away while the context was being disposed: the context is
// gone all the same, and the browser is closed at the end in any case, so that answer is no fault.
async function closeContext(context) {
    try {
        await context.close();
    } catch (e) {
        if (!/Session with given id not found|Failed to find context/.test(e.message)) throw e;
    }
}

// Runs `work(browser, base)` with chromium started with `args` and `siteDir` served at `base`.
function withChromium(name, siteDir, args, work) {
    (async () => {
        const server = await serve(path.resolve(siteDir));
        const base = `http://127.0.0.1:${server.address().port}/`;
        const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new', args });
        try {
            await work(browser, base);
        } finally {
            await browser.close();
            server.close();
        }
    })().catch((e) => {
        console.error(`${name}: ${e.message}`);
        process.exit(1);
    });
}

module.exports = { sleep, fail, waitFor, withChromium, closeContext };
