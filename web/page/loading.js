// Loading the site, by the list its build wrote (files.js): first the program's three files, the
// only ones the game cannot start without, counted by the page's bar; then the pictures and
// sounds that follow (saucerSite.later), fetched in order while the game shows its first pictures
// and menus, and handed to the game's loaders when they come (web/later.h). Each file is counted
// against the size the build recorded, so the count is right whatever encoding the host sends;
// the program's files travel gzip-compressed and are unpacked here. What the page fetched is left
// for the service worker, which then need not download it again (sw.js).
'use strict';

const saucerLoading = (() => {
    const files = saucerSite.files;
    const advice = 'Check the connection and reload the page.';
    const programFiles = ['saucer-range.js.gz', 'saucer-range.wasm.gz', 'saucer-range.data.gz'];
    // Files that follow are fetched two at a time, so that they come nearly in their order.
    const laterAtOnce = 2;
    const laterTries = 3;

    function what(name) {
        if (name.endsWith('.data.gz')) return "the game's first pictures";
        if (name.startsWith('saucer-range.')) return "the game's program";
        return name.endsWith('.mp3') ? "one of the game's sounds" : "one of the game's pictures";
    }

    // A file's address names its version, so that no HTTP cache answers with another build's;
    // the program's files are asked for by name alone, as the page's head asks for them first
    // (index.html), and checked by their size.
    function address(name) {
        return programFiles.includes(name) ? name : `${name}?v=${files[name].sha256.slice(0, 16)}`;
    }

    function sentence(name, why) {
        const text = `${what(name)} (${name}) ${why} ${advice}`;
        return text[0].toUpperCase() + text.slice(1);
    }

    // The file's bytes as the site holds them; `onBytes` hears how many have come so far.
    async function fetchCounting(name, onBytes, cache = 'default') {
        let response;
        try {
            response = await fetch(address(name), { cache });
        } catch (e) {
            throw new Error(sentence(name, 'could not be loaded: the connection failed.'));
        }
        if (!response.ok) {
            throw new Error(sentence(name, `could not be loaded: the server answered ${response.status} ${response.statusText}.`));
        }
        const reader = response.body.getReader();
        const parts = [];
        let loaded = 0;
        for (;;) {
            let chunk;
            try {
                chunk = await reader.read();
            } catch (e) {
                throw new Error(sentence(name, 'stopped loading halfway.'));
            }
            if (chunk.done) break;
            parts.push(chunk.value);
            loaded += chunk.value.length;
            onBytes(loaded);
        }
        const whole = new Uint8Array(loaded);
        for (let at = 0, i = 0; i < parts.length; at += parts[i].length, ++i) whole.set(parts[i], at);
        return whole;
    }

    function isGzip(bytes) {
        return bytes[0] === 0x1f && bytes[1] === 0x8b;
    }

    // Gzip's bytes unpacked; a host that unpacked them already has sent the file itself.
    async function unpacked(bytes) {
        if (!isGzip(bytes)) return bytes;
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    // Leaves a file for the service worker to take (a page it already serves needs none of this).
    // A browser that keeps no site data refuses the cache, at once or later: the page plays on.
    function leaveForWorker(name, bytes) {
        try {
            if (!('caches' in window) || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
            caches.open('saucer-range-loaded-' + saucerSite.version)
                .then((cache) => cache.put(name, new Response(bytes)))
                .catch(() => {});
        } catch (e) {
            // nothing is left for the worker; it fetches the file itself
        }
    }

    // What is left to come of some files, each counted against its size in the build.
    function tally(names, got) {
        const total = names.reduce((n, name) => n + files[name].size, 0);
        const loaded = names.reduce((n, name) => n + Math.min(got.get(name) || 0, files[name].size), 0);
        return { loaded, total };
    }

    // The program: the emscripten script (as an address to load it from), the WebAssembly and the
    // data bundle. `onProgress` hears { loaded, total } in bytes as they come.
    async function program(onProgress) {
        const got = new Map();
        const fetchOne = (name, cache) => fetchCounting(name, (n) => {
            got.set(name, n);
            onProgress(tally(programFiles, got));
        }, cache);
        // Packed bytes of another size are another build's, from an HTTP cache: asked for once
        // more, from the server itself. Bytes a host unpacked on the way have no packed size to
        // compare, and asking again would bring them unpacked again.
        const packed = await Promise.all(programFiles.map(async (name) => {
            const bytes = await fetchOne(name, 'default');
            return bytes.length === files[name].size || !isGzip(bytes) ? bytes : fetchOne(name, 'reload');
        }));
        programFiles.forEach((name, i) => leaveForWorker(name, packed[i]));
        const [script, wasm, data] = await Promise.all(packed.map(unpacked));
        return {
            script: URL.createObjectURL(new Blob([script], { type: 'text/javascript' })),
            wasm: wasm.buffer,
            data: data.buffer,
        };
    }

    // ---- The files that follow

    const order = saucerSite.later;
    const entries = new Map(order.map((name) => [name, { started: false, bytes: null, failure: null, waiters: [] }]));
    const got = new Map();
    let next = 0;
    let running = 0;
    let onWaiting = () => {};
    let onFailure = () => {};
    let settled;
    const allSettled = new Promise((resolve) => { settled = resolve; });

    function sleep(ms) {
        return new Promise((resolve) => setTimeout(resolve, ms));
    }

    // One file, tried again after a failure, a moment later each time.
    async function fetchLater(name) {
        for (let tried = 1; ; ++tried) {
            try {
                return await fetchCounting(name, (n) => got.set(name, n));
            } catch (e) {
                if (tried === laterTries) throw e;
                got.delete(name);
                await sleep(1000 * tried);
            }
        }
    }

    async function startLater(name) {
        const entry = entries.get(name);
        entry.started = true;
        ++running;
        try {
            entry.bytes = await fetchLater(name);
            leaveForWorker(name, entry.bytes);
        } catch (e) {
            entry.failure = e.message;
            onFailure(e.message, name);
        }
        for (const [resolve, reject] of entry.waiters) entry.bytes ? resolve(entry.bytes) : reject(new Error(entry.failure));
        entry.waiters = [];
        --running;
        startMore();
        if ([...entries.values()].every((e) => e.bytes || e.failure)) settled();
    }

    function startMore() {
        while (running < laterAtOnce && next < order.length) {
            const name = order[next++];
            if (!entries.get(name).started) startLater(name);
        }
    }

    function entry(name) {
        const e = entries.get(name);
        if (!e) throw new Error(`${name} is not a file of this site`);
        return e;
    }

    // What the game's loaders ask (web/later.cpp, web/mixer.cpp).
    const later = {
        start() {
            if (order.length === 0) settled();
            startMore();
        },
        // 1 when the file has come, 0 while it is coming (and then it is fetched at once), -1
        // when it could not be loaded.
        state(name) {
            const e = entry(name);
            if (e.bytes) return 1;
            if (e.failure) return -1;
            later.hurry(name);
            return 0;
        },
        bytes(name) {
            return entry(name).bytes;
        },
        whenHere(name) {
            const e = entry(name);
            if (e.bytes) return Promise.resolve(e.bytes);
            if (e.failure) return Promise.reject(new Error(e.failure));
            return new Promise((resolve, reject) => e.waiters.push([resolve, reject]));
        },
        // A file the game waits for is fetched now, ahead of its turn.
        hurry(name) {
            if (!entry(name).started) startLater(name);
        },
        // The game waits for a file (its name) or no longer (null).
        waiting(name) {
            onWaiting(name);
        },
        // What has come of a file the game waits for: the game goes on when it is whole.
        progressOf(name) {
            return tally([name], new Map([[name, entry(name).bytes ? files[name].size : got.get(name) || 0]]));
        },
        allSettled,
        set onWaiting(handler) { onWaiting = handler; },
        set onFailure(handler) { onFailure = handler; },
    };

    return { program, later };
})();
