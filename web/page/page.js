// The page around the game: the program and its first pictures fetched with a progress bar and
// the rest while the game runs (loading.js), a plain sentence on the page for whatever goes
// wrong, the key, gamepad and touch events queued for the game's event source, sound resumed in
// the player's first gesture and muted by the page's own button, the tab's leaving sent as a loss
// of focus (the game holds where it stands, under the page's "paused" sign, until a tap or a
// key), the game started again from its first picture when the player leaves it (the page is its
// launcher), and the site kept for offline play by the service worker (sw.js).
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

const touchPad = startTouchPad({
    press: (code) => events.push({ kind: PadDown, key: code }),
    release: (code) => events.push({ kind: PadUp, key: code }),
    pictureTapWanted: () => inputScreen === InputPlay,
    onTouch: gesture,
});
const tapHint = startTapHint();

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
    saucerLaunch: 1,
    arguments: [],
    preRun: [() => {
        if (!FS.analyzePath(gameDir).exists) FS.mkdir(gameDir);
        FS.chdir(gameDir);
        // The first run plays or records what the browser test asks for; a run started again
        // starts as the launcher starts it.
        const asked = Module.saucerLaunch === 1 ? test : null;
        if (asked && asked.replay) {
            FS.writeFile('/run.replay', asked.replay);
            Module.arguments.push('--replay', '/run.replay');
        } else if (asked && asked.record) {
            Module.arguments.push('--record', '/run.replay');
        }
        Module.addRunDependency('saved-files');
        saucerStorage.attach(FS, () => { Module.saucerStored = (Module.saucerStored || 0) + 1; }, showNotice)
            .finally(() => Module.removeRunDependency('saved-files'));
    }],
    saucerAudioOpened: applyMute,
    saucerLater: saucerLoading.later,
    saucerPollPads: pollGamepads,
    saucerScreenShown: (screen) => {
        inputScreen = screen;
        if (test) test.inputScreen = screen;
    },
    saucerStateChanged: (state) => {
        if (test) test.gameState = state;
    },
    saucerMenuShown: (menu) => {
        touchPad.menuShown(menu);
        if (menu) tapHint.gone();
    },
    saucerHeld: (on) => {
        showHeld(on);
        if (test) test.held = on;
    },
    saucerShowFrame: (rgba, w, h, changed) => {
        Module.saucerFrames += 1;
        if (Module.saucerFrames === 1 && Module.saucerLaunch === 1) tapHint.pictureShown();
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
            // The player left through the game's way out: as a handheld's menu would, the page
            // starts the game again, once this run has wound down.
            setTimeout(launchAgain, 0);
        } else {
            showProblem(`The game stopped: ${lastError || 'exit status ' + code}. Reload the page to try again; ` +
                        'if it happens again, try another browser.');
        }
    },
};

// The page's own part of Module, as it is before a run adds its own, for each run started again.
const pageModule = { ...Module, preRun: Module.preRun.slice() };

// The program and the data as fetched, kept for starting the game again.
let fetched = null;

// Runs the program on what was fetched: its JavaScript takes them from Module.
function launch() {
    Module.wasmBinary = fetched.wasm;
    Module.getPreloadedPackage = () => fetched.data;
    return loadScript(fetched.script);
}

// A fresh run of the program in a fresh Module, its sound on a fresh audio context; the events
// queued for the run that ended are dropped, the player's leave to play sound and the count of
// files kept in the browser's storage go on.
function launchAgain() {
    const ended = Module;
    if (ended.saucerAudio) ended.saucerAudio.context.close().catch(() => {});
    events.length = 0;
    // The program's JavaScript runs again in this page, its names declared afresh; the one that
    // says a run has been made is declared without a value, so it would keep the last run's.
    calledRun = false;
    Module = { ...pageModule, preRun: pageModule.preRun.slice(), arguments: [],
               saucerLaunch: ended.saucerLaunch + 1, saucerSoundAllowed: ended.saucerSoundAllowed,
               saucerStored: ended.saucerStored };
    launch().catch((e) => showProblem(e.message));
}

// An error that escapes the game's code stops it: say so on the page.
window.addEventListener('error', (e) => {
    if (problem.hidden) Module.onAbort(e.message);
});

// ---- Loading: the program's files with the bar, then the program's JavaScript, which takes them
// from Module; the rest follows while the game runs.

const advice = 'Check the connection and reload the page.';

function showProgress({ loaded, total }) {
    progress.max = total;
    progress.value = loaded;
    status.textContent = `Loading the game: ${megabytes(loaded)} of ${megabytes(total)} MB`;
}

// While the game waits for a picture or a sound still on its way, the bar shows what has come of
// it: the game goes on when it is whole.
let waitingTimer = 0;
let awaited = null;
saucerLoading.later.onWaiting = (name) => {
    clearInterval(waitingTimer);
    if (awaited !== null) showProgress(saucerLoading.later.progressOf(awaited));
    awaited = name;
    if (name === null || !problem.hidden) {
        loading.hidden = true;
        return;
    }
    const show = () => showProgress(saucerLoading.later.progressOf(name));
    show();
    progress.hidden = false;
    loading.hidden = false;
    waitingTimer = setInterval(show, 100);
};
saucerLoading.later.onFailure = (sentence, name) => {
    showNotice(sentence + (name.endsWith('.mp3') ? ' The game goes on without that sound.'
                                                 : ' The game goes on until it needs that picture.'));
};

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = src;
        script.onload = resolve;
        script.onerror = () => reject(new Error(`The game (saucer-range.js.gz) could not be started. ${advice}`));
        document.body.appendChild(script);
    });
}

async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        showProblem('This browser cannot run the game: it has no WebAssembly (or it is switched off). ' +
                    'Try a current Firefox, Chrome, Edge or Safari.');
        return false;
    }
    if (typeof DecompressionStream !== 'function') {
        showProblem('This browser cannot unpack the game\'s files: it has no DecompressionStream. ' +
                    'Try a current Firefox, Chrome, Edge or Safari.');
        return false;
    }
    try {
        fetched = await saucerLoading.program(showProgress);
        saucerLoading.later.start();
        await launch();
    } catch (e) {
        showProblem(e.message);
        return false;
    }
    loading.hidden = true;
    return true;
}

// Once every file has come, the service worker keeps the whole site for offline play (browsers
// allow one on https and on localhost only).
start().then((started) => {
    if (started && 'serviceWorker' in navigator) {
        saucerLoading.later.allSettled.then(() => navigator.serviceWorker.register('sw.js')).catch(() => {});
    }
});
