// The page around the game: the program and its data fetched with a progress bar, a plain
// sentence on the page for whatever goes wrong, the key, gamepad and touch events queued for the
// game's event source, sound resumed in the player's first gesture and muted by the page's own
// button, the tab's leaving sent as a loss of focus (the game holds where it stands, under the
// page's "paused" sign, until a tap or a key), and the site kept for offline play by the service
// worker (sw.js).
'use strict';

const canvas = document.getElementById('screen');
const context2d = canvas.getContext('2d');
const test = window.saucerTest || null;  // set by the browser test before the page loads

for (const cells of saucerKeyHelp) {
    const row = document.getElementById('keys').insertRow();
    for (const text of cells) row.insertCell().textContent = text;
}
saucerScreen.fit();

// ---- What the page says

const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const status = document.getElementById('status');
const problem = document.getElementById('problem');
const notice = document.getElementById('notice');

function showProblem(sentence) {
    loading.hidden = true;
    problem.textContent = sentence;
    problem.hidden = false;
}

// A notice leaves the game going: a click or a tap puts it away.
function showNotice(sentence) {
    notice.textContent = sentence;
    notice.hidden = false;
}
notice.addEventListener('click', () => { notice.hidden = true; });

function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
}

// ---- Events for the game

const events = [];
const KeyDown = 1, KeyUp = 2, FocusLost = 3, FocusBack = 4, PadDown = 6, PadUp = 7, GoOn = 8;

// Browsers hold sound back until a gesture: the first touch, click or key resumes it, inside
// that gesture's own handler.
function gesture() {
    Module.saucerSoundAllowed = true;
    const audio = Module.saucerAudio;
    if (audio && audio.context.state !== 'running') {
        audio.context.resume().then(() => audio.settle(), () => {});
    }
}
for (const kind of ['pointerdown', 'pointerup', 'keydown', 'touchend']) {
    window.addEventListener(kind, gesture, { capture: true });
}

// The game's input screen (0 play and the pictures that wait, 1 menus, 2 the paused main menu,
// 3 the name entry), as the game last told it.
const InputPlay = 0, InputNameEntry = 3;
let inputScreen = InputPlay;

// A key the game uses on the screen shown is the game's alone; any other (F11, Tab in a menu)
// keeps its meaning in the browser.
function keyUsed(key) {
    return typeof Module._saucer_key_used === 'function' && Module._saucer_key_used(key) !== 0;
}

// Return and Space on one of the page's own buttons (reached with Tab) work that button only.
function onPageButton(e) {
    return ['Enter', 'NumpadEnter', 'Space'].includes(e.code) && e.target instanceof Element &&
        e.target.closest('button, summary') !== null;
}

// While the game is held (the page was left), a key plays on and is nothing more.
let gameHeld = false;
function playOnByKey(e) {
    if (saucerKeyIsShortcut(e) || onPageButton(e) || e.code === 'Tab' || /^F\d+$/.test(e.code)) return;
    if (saucerKeys[e.code] !== undefined) e.preventDefault();
    if (!e.repeat) events.push({ kind: GoOn, key: 0 });
}

// A key pressed with Ctrl, Alt or Meta stays the browser's; the release of a key the game was
// given goes to the game whatever is held with it.
const keysDown = new Set();
window.addEventListener('keydown', (e) => {
    if (gameHeld) {
        playOnByKey(e);
        return;
    }
    const key = saucerKeys[e.code];
    if (key === undefined || onPageButton(e) || saucerKeyIsShortcut(e)) return;
    if (keyUsed(key)) e.preventDefault();
    if (e.repeat) return;
    keysDown.add(e.code);
    events.push({ kind: KeyDown, key: key });
});
window.addEventListener('keyup', (e) => {
    if (!keysDown.delete(e.code)) return;
    if (keyUsed(saucerKeys[e.code])) e.preventDefault();
    events.push({ kind: KeyUp, key: saucerKeys[e.code] });
});
// The page left: the game holds, and the keys held then are let go (their releases happen where
// the page cannot see them).
function leftPage() {
    events.push({ kind: FocusLost, key: 0 });
    for (const code of keysDown) events.push({ kind: KeyUp, key: saucerKeys[code] });
    keysDown.clear();
}
window.addEventListener('blur', leftPage);
window.addEventListener('focus', () => events.push({ kind: FocusBack, key: 0 }));
document.addEventListener('visibilitychange', () => {
    if (document.hidden) leftPage();
    else events.push({ kind: FocusBack, key: 0 });
});

// Gamepads are read whenever the game looks for events, once one has made itself known; a
// change of a button or a direction becomes that game controller button's event.
let gamepadsSeen = false;
window.addEventListener('gamepadconnected', () => { gamepadsSeen = true; });
const padHeld = new Map();
function pollGamepads() {
    if (!gamepadsSeen || !navigator.getGamepads) return;
    const held = new Set();
    for (const pad of navigator.getGamepads()) {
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
            if (now) gesture();
            events.push({ kind: now ? PadDown : PadUp, key: m.controller });
            padHeld.set(m.controller, now);
        }
    }
}

// The touch pad shows on a touch screen, and on any screen as soon as it is touched.
function showTouchPad() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    // The key table is of no use under thumbs: folded unless the player opened it before.
    if (saucerStorage.setting('saucer-range-keys-folded') === null) {
        document.body.classList.add('keys-folded');
        document.getElementById('keys-fold').open = false;
    }
    saucerScreen.fit();
}
if (navigator.maxTouchPoints > 0) showTouchPad();
window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') showTouchPad(); }, { capture: true });

startTouchPad({
    press: (code) => events.push({ kind: PadDown, key: code }),
    release: (code) => events.push({ kind: PadUp, key: code }),
    pictureTapWanted: () => inputScreen === InputPlay,
    onTouch: gesture,
});

// ---- Sound: the mute button silences everything at once and is remembered; the game's own
// music and effects options are left as they are.

const muteButton = document.getElementById('mute');
const muteKey = 'saucer-range-muted';
let muted = saucerStorage.setting(muteKey) === 'true';
function applyMute() {
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.setAttribute('aria-label', muted ? 'Unmute sound' : 'Mute sound');
    muteButton.title = muteButton.getAttribute('aria-label');
    const audio = window.Module && Module.saucerAudio;
    if (audio) audio.master.gain.value = muted ? 0 : 1;
}
muteButton.addEventListener('click', () => {
    muted = !muted;
    saucerStorage.keepSetting(muteKey, String(muted));
    applyMute();
});
applyMute();

// ---- Held: the page left (another tab, another app, a notification) holds the game where it
// stands, silent, under a sign of the page's own; a tap on it or a key plays on.

const pausedSign = document.getElementById('paused');
let heldAudio = null;
function showHeld(on) {
    gameHeld = on;
    pausedSign.hidden = !on;
    const audio = Module.saucerAudio;
    if (on && audio && audio.context.state === 'running') {
        heldAudio = audio;
        audio.context.suspend().catch(() => {});
    } else if (!on && heldAudio) {
        heldAudio.context.resume().catch(() => {});
        heldAudio = null;
    }
}
pausedSign.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    events.push({ kind: GoOn, key: 0 });
});

// ---- The game

let lastError = '';
const gameDir = '/game';

var Module = {
    saucerEvents: events,
    saucerFastClock: test ? !!test.fastClock : false,
    saucerFrames: 0,
    arguments: [],
    preRun: [() => {
        if (!FS.analyzePath(gameDir).exists) FS.mkdir(gameDir);
        FS.chdir(gameDir);
        if (test && test.replay) {
            FS.writeFile('/run.replay', test.replay);
            Module.arguments.push('--replay', '/run.replay');
        } else if (test && test.record) {
            Module.arguments.push('--record', '/run.replay');
        }
        Module.addRunDependency('saved-files');
        saucerStorage.attach(FS, () => { Module.saucerStored = (Module.saucerStored || 0) + 1; }, showNotice)
            .finally(() => Module.removeRunDependency('saved-files'));
    }],
    saucerAudioOpened: applyMute,
    saucerPollPads: pollGamepads,
    saucerScreenShown: (screen) => {
        inputScreen = screen;
        if (test) test.inputScreen = screen;
    },
    saucerStateChanged: (state) => {
        if (test) test.gameState = state;
    },
    saucerHeld: (on) => {
        showHeld(on);
        if (test) test.held = on;
    },
    saucerShowFrame: (rgba, w, h, changed) => {
        Module.saucerFrames += 1;
        if (!changed) return;
        if (!Module.saucerImage || Module.saucerImage.width !== w || Module.saucerImage.height !== h) {
            Module.saucerImage = new ImageData(w, h);
        }
        Module.saucerImage.data.set(rgba);
        context2d.putImageData(Module.saucerImage, 0, 0);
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
    printErr: (text) => {
        lastError = text;
        console.warn(text);
    },
    setStatus: () => {},
    onAbort: (what) => {
        showProblem(`The game stopped with an error (${what || 'aborted'}). Reload the page to play again; ` +
                    'if it happens again, try another browser.');
    },
    onExit: (code) => {
        if (test) test.exitStatus = code;
        if (code === 0) {
            status.textContent = 'The game has ended. Reload the page to play again.';
            progress.hidden = true;
            loading.hidden = false;
        } else {
            showProblem(`The game stopped: ${lastError || 'exit status ' + code}. Reload the page to try again; ` +
                        'if it happens again, try another browser.');
        }
    },
};

// An error that escapes the game's code stops it: say so on the page.
window.addEventListener('error', (e) => {
    if (problem.hidden) Module.onAbort(e.message);
});

// ---- Loading: the program and the data, fetched here so that the bar shows both and a failure
// is named; then the program's JavaScript, which takes them from Module.

const files = [
    { name: 'saucer-range.wasm', what: "the game's program" },
    { name: 'saucer-range.data', what: "the game's pictures and sounds" },
];
const advice = 'Check the connection and reload the page.';

async function fetchWithProgress(file, onBytes) {
    let response;
    try {
        response = await fetch(file.name);
    } catch (e) {
        throw new Error(`${file.what} (${file.name}) could not be loaded: the connection failed. ${advice}`);
    }
    if (!response.ok) {
        throw new Error(`${file.what} (${file.name}) could not be loaded: the server answered ` +
                        `${response.status} ${response.statusText}. ${advice}`);
    }
    file.total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let loaded = 0;
    for (;;) {
        let chunk;
        try {
            chunk = await reader.read();
        } catch (e) {
            throw new Error(`${file.what} (${file.name}) stopped loading halfway. ${advice}`);
        }
        if (chunk.done) break;
        parts.push(chunk.value);
        loaded += chunk.value.length;
        onBytes(loaded);
    }
    const whole = new Uint8Array(loaded);
    for (let at = 0, i = 0; i < parts.length; at += parts[i].length, ++i) whole.set(parts[i], at);
    return whole.buffer;
}

function showProgress() {
    const loaded = files.reduce((sum, f) => sum + (f.loaded || 0), 0);
    const total = files.reduce((sum, f) => sum + (f.total || 0), 0);
    if (total > 0) {
        progress.max = total;
        progress.value = loaded;
        status.textContent = `Loading the game: ${megabytes(loaded)} of ${megabytes(total)} MB`;
    } else {
        status.textContent = `Loading the game: ${megabytes(loaded)} MB`;
    }
}

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = src;
        script.onload = resolve;
        script.onerror = () => reject(new Error(`The game (${src}) could not be loaded. ${advice}`));
        document.body.appendChild(script);
    });
}

async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        showProblem('This browser cannot run the game: it has no WebAssembly (or it is switched off). ' +
                    'Try a current Firefox, Chrome, Edge or Safari.');
        return;
    }
    try {
        const [wasm, data] = await Promise.all(files.map((f) => fetchWithProgress(f, (n) => {
            f.loaded = n;
            showProgress();
        })));
        Module.wasmBinary = wasm;
        Module.getPreloadedPackage = () => data;
        await loadScript('saucer-range.js');
    } catch (e) {
        const sentence = e.message;
        showProblem(sentence[0].toUpperCase() + sentence.slice(1));
        return;
    }
    loading.hidden = true;
}

// Once the game has loaded, the service worker keeps the whole site for offline play (browsers
// allow one on https and on localhost only).
start().then(() => {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
});
