// The page around the game: the canvas scaled by a whole number, the key and gamepad events
// queued for the game's event source, sound resumed on the first key, the tab's leaving sent as
// a loss of focus, and `topten` and `savegame` kept in the browser's IndexedDB.
'use strict';

const canvas = document.getElementById('screen');
const status = document.getElementById('status');
const context2d = canvas.getContext('2d');
const test = window.saucerTest || null;  // set by the browser test before the page loads

for (const cells of saucerKeyHelp) {
    const row = document.getElementById('keys').insertRow();
    for (const text of cells) row.insertCell().textContent = text;
}

// The largest whole factor that fits beside the key table, so every pixel stays sharp.
function fitScreen() {
    const table = document.getElementById('keys').offsetWidth;
    const height = (window.innerHeight - 60) / 240;
    const beside = Math.min((window.innerWidth - table - 56) / 320, height);
    const above = Math.min((window.innerWidth - 24) / 320, height);
    // Beside the table when the picture can be doubled there; otherwise above it, as large as fits.
    const factor = Math.max(1, Math.floor(beside >= 2 ? beside : above));
    canvas.style.width = 320 * factor + 'px';
    canvas.style.height = 240 * factor + 'px';
}
window.addEventListener('resize', fitScreen);
fitScreen();

const events = [];
const KeyDown = 1, KeyUp = 2, FocusLost = 3, FocusBack = 4, PadDown = 6, PadUp = 7;

function resumeSound() {
    const audio = Module.saucerAudio;
    if (audio && audio.context.state !== 'running') audio.context.resume();
}

function onKey(e, kind) {
    const key = saucerKeys[e.code];
    if (key === undefined) return;
    e.preventDefault();
    if (e.repeat) return;
    if (kind === KeyDown) resumeSound();
    events.push({ kind: kind, key: key });
}
window.addEventListener('keydown', (e) => onKey(e, KeyDown));
window.addEventListener('keyup', (e) => onKey(e, KeyUp));
window.addEventListener('blur', () => events.push({ kind: FocusLost, key: 0 }));
window.addEventListener('focus', () => events.push({ kind: FocusBack, key: 0 }));
document.addEventListener('visibilitychange', () => {
    events.push({ kind: document.hidden ? FocusLost : FocusBack, key: 0 });
});

// Gamepads are read whenever the game looks for events; a change of a button or a direction
// becomes that game controller button's event.
const padHeld = new Map();
function pollGamepads() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const held = new Set();
    for (const pad of pads) {
        if (!pad || pad.mapping !== 'standard') continue;
        for (const m of saucerPadButtons) {
            const button = pad.buttons[m.button];
            const axis = m.axis === undefined ? 0 : pad.axes[m.axis] * m.sign;
            if ((button && button.pressed) || axis > 0.5) held.add(m.controller);
        }
    }
    for (const m of saucerPadButtons) {
        const now = held.has(m.controller);
        if (now !== (padHeld.get(m.controller) || false)) {
            if (now) resumeSound();
            events.push({ kind: now ? PadDown : PadUp, key: m.controller });
            padHeld.set(m.controller, now);
        }
    }
}

// The two files the game writes, kept across visits; the data is never put in the database.
const keptFiles = ['topten', 'savegame'];
function openStore() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open('saucer-range', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

async function restoreFiles() {
    const db = await openStore();
    const stored = await Promise.all(keptFiles.map((name) => new Promise((resolve) => {
        const get = db.transaction('files').objectStore('files').get(name);
        get.onsuccess = () => resolve(get.result);
        get.onerror = () => resolve(undefined);
    })));
    keptFiles.forEach((name, i) => {
        if (stored[i]) FS.writeFile('/game/' + name, stored[i]);
    });
    return db;
}

// The game writes a file whole under another name and renames it over the old one; the rename
// is where the new contents are complete, so that is when they are stored, in one transaction.
function keepOnRename(db) {
    const rename = FS.rename;
    FS.rename = function (from, to) {
        const result = rename.apply(this, arguments);
        const where = FS.lookupPath(to).path;  // the game names its files from /game
        const name = where.replace(/^\/game\//, '');
        if (keptFiles.includes(name)) {
            const bytes = FS.readFile(where);
            const put = db.transaction('files', 'readwrite').objectStore('files').put(bytes, name);
            put.onsuccess = () => { Module.saucerStored = (Module.saucerStored || 0) + 1; };
        }
        return result;
    };
}

var Module = {
    saucerEvents: events,
    saucerFastClock: test ? !!test.fastClock : false,
    saucerFrames: 0,
    arguments: [],
    preRun: [() => {
        if (!FS.analyzePath('/game').exists) FS.mkdir('/game');
        FS.chdir('/game');
        if (test && test.replay) {
            FS.writeFile('/run.replay', test.replay);
            Module.arguments.push('--replay', '/run.replay');
        }
        Module.addRunDependency('saved-files');
        restoreFiles().then(keepOnRename, () => {}).finally(() => {
            Module.removeRunDependency('saved-files');
        });
    }],
    saucerPollPads: pollGamepads,
    saucerShowFrame: (rgba, w, h) => {
        const image = new ImageData(new Uint8ClampedArray(rgba), w, h);
        context2d.putImageData(image, 0, 0);
        Module.saucerFrames += 1;
        if (test && test.onFrame) test.onFrame(Module.saucerFrames, image);
    },
    // The browser test's probes: the screen as shown at chosen event polls, and the world's
    // digests and the screen's checksums, which it compares with the desktop's.
    saucerPolled: (poll) => {
        if (test && test.capturePolls && test.capturePolls.includes(poll)) {
            const rgba = context2d.getImageData(0, 0, 320, 240).data;
            const rgb = new Uint8Array(320 * 240 * 3);
            for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgb.set(rgba.subarray(i, i + 3), j);
            test.captures = test.captures || {};
            test.captures[poll] = btoa(Array.from(rgb, (b) => String.fromCharCode(b)).join(''));
        }
    },
    saucerDigest: (pass, world, screen) => {
        if (test) (test.digests = test.digests || []).push({ pass: pass, world: world, screen: screen });
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { status.textContent = text || 'Press any key; the window must have focus.'; },
    onExit: (code) => {
        status.textContent = 'The game has ended. Reload the page to play again.';
        if (test) test.exitStatus = code;
    },
};
