// The on-screen pad for touch screens. Every control is a real button named after the pad button
// it holds; what they hold reaches the game as the game controller's buttons, the very events a
// gamepad sends, so that a run played with thumbs records and replays as any other. The stick
// is one area: where a thumb rests on it, relative to its centre, holds one of eight directions,
// and sliding the thumb changes the direction without lifting it. The face buttons are one area
// too, so a thumb can roll from one to the next. Several thumbs at once each hold their own.
// A tap on the picture is START while the game shows play or a picture that waits for a button
// (the button that moves such a screen on). A tap on a menu's button on the picture moves the
// highlight there and chooses it with the pad's own buttons, Down or Up one step a menu cycle,
// then B, so that the game sees only the pad (and records it). Elsewhere a tap is nothing.
'use strict';

// Returns the pad's hearing of the game's menus: `menuShown(menu)` with the buttons and the
// highlight of each menu the game draws (web/main.cpp), or null when its menu has answered.
function startTouchPad({ press, release, pictureTapWanted, onTouch }) {
    // The game controller's numbers (SDL2's order), which the game maps to the pad.
    const codes = {
        A: 0, B: 1, X: 2, Y: 3, Select: 4, Start: 6, L: 9, R: 10, Up: 11, Down: 12, Left: 13, Right: 14,
    };
    const held = new Map();  // code -> how many touches hold it

    function hold(code, down) {
        const n = held.get(code) || 0;
        held.set(code, down ? n + 1 : n - 1);
        if (down && n === 0) press(code);
        if (!down && n === 1) release(code);
        for (const button of document.querySelectorAll(`.pad button[aria-label]`)) {
            if (codes[button.getAttribute('aria-label')] === code) button.classList.toggle('pressed', held.get(code) > 0);
        }
    }

    // An area of the page whose touches each hold the codes `resolve` finds at their point
    // (given what the touch held so far, or undefined as it starts).
    function area(element, resolve) {
        const touches = new Map();  // pointerId -> codes held
        function update(e, codesNow) {
            const before = touches.get(e.pointerId) || [];
            for (const c of codesNow) if (!before.includes(c)) hold(c, true);
            for (const c of before) if (!codesNow.includes(c)) hold(c, false);
            if (codesNow.length) touches.set(e.pointerId, codesNow);
            else touches.delete(e.pointerId);
        }
        element.addEventListener('pointerdown', (e) => {
            if (e.pointerType === 'mouse' && e.button !== 0) return;
            e.preventDefault();
            onTouch(e);
            element.setPointerCapture(e.pointerId);
            update(e, resolve(e, undefined));
        });
        element.addEventListener('pointermove', (e) => {
            if (touches.has(e.pointerId)) update(e, resolve(e, touches.get(e.pointerId)));
        });
        for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            element.addEventListener(end, (e) => {
                if (end !== 'lostpointercapture') onTouch(e);
                update(e, []);
            });
        }
        element.addEventListener('contextmenu', (e) => e.preventDefault());
    }

    // The stick: a dead centre, then eight sectors of 45 degrees, right first, going clockwise.
    const sectors = [['Right'], ['Down', 'Right'], ['Down'], ['Down', 'Left'], ['Left'], ['Up', 'Left'], ['Up'],
                     ['Up', 'Right']];
    const stick = document.getElementById('stick');
    area(stick, (e) => {
        const r = stick.getBoundingClientRect();
        const dx = e.clientX - (r.left + r.width / 2), dy = e.clientY - (r.top + r.height / 2);
        if (Math.hypot(dx, dy) < r.width * 0.12) return [];
        const sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
        return sectors[sector].map((name) => codes[name]);
    });

    // The face buttons: the one under the thumb.
    const face = document.getElementById('face');
    area(face, (e) => {
        const under = document.elementFromPoint(e.clientX, e.clientY);
        const name = under && face.contains(under) && under.getAttribute('aria-label');
        return name && codes[name] !== undefined ? [codes[name]] : [];
    });

    // The shoulders, START and SELECT: each its own.
    for (const button of document.querySelectorAll('.pad .shoulder, .pad .small')) {
        const code = codes[button.getAttribute('aria-label')];
        area(button, () => [code]);
    }

    // The picture: decided as the touch starts, kept until it ends.
    const picture = document.getElementById('screen');
    area(picture, (e, before) => before || (pictureTapWanted() ? [codes.Start] : []));

    // The menu as the game last drew it, and the button a tap asked for: `steps` is how many more
    // of the menu's drawings may go by before the page gives up (another hand on the pad).
    let menu = null;
    let wanted = null;
    // A press and its release sent together reach the game in one menu cycle: one step, no repeat.
    function tapCode(code) {
        press(code);
        release(code);
    }
    // One step towards the button asked for, the shorter way round; B once it is lit.
    function stepTowards() {
        if (wanted === null || menu === null) return;
        if (menu.selected === wanted.index || wanted.steps-- <= 0) {
            if (menu.selected === wanted.index) tapCode(codes.B);
            wanted = null;
            return;
        }
        const down = (wanted.index - menu.selected + menu.count) % menu.count;
        tapCode(down <= menu.count - down ? codes.Down : codes.Up);
    }
    // The menu's button under a point of the page, or -1. A button's face counts with half the
    // gap around it, so the rows meet and a thumb between two faces takes the nearer.
    function buttonAt(e) {
        if (menu === null) return -1;
        const r = picture.getBoundingClientRect();
        const x = ((e.clientX - r.left) * 320) / r.width, y = ((e.clientY - r.top) * 240) / r.height;
        const slack = (menu.spacing - menu.height) / 2;
        if (x < menu.left - slack || x >= menu.left + menu.width + slack || y < 0 || y >= 240) return -1;
        const index = Math.floor((y - menu.top + slack) / menu.spacing);
        return index >= 0 && index < menu.count ? index : -1;
    }
    // A button is chosen as a button on the page is: where the touch starts and ends on it.
    const menuTouches = new Map();  // pointerId -> the button under the touch's start
    picture.addEventListener('pointerdown', (e) => {
        if (e.pointerType !== 'mouse' || e.button === 0) menuTouches.set(e.pointerId, buttonAt(e));
    });
    picture.addEventListener('pointercancel', (e) => menuTouches.delete(e.pointerId));
    picture.addEventListener('pointerup', (e) => {
        const index = menuTouches.get(e.pointerId);
        menuTouches.delete(e.pointerId);
        if (index === undefined || index < 0 || buttonAt(e) !== index) return;
        wanted = { index, steps: menu.count + 2 };
        stepTowards();
    });

    // A button worked from the keyboard or by assistive technology, with no pointer: one tap.
    for (const button of document.querySelectorAll('.pad button[aria-label]')) {
        button.addEventListener('click', (e) => {
            if (e.detail !== 0) return;
            const code = codes[button.getAttribute('aria-label')];
            hold(code, true);
            setTimeout(() => hold(code, false), 120);
        });
    }

    return {
        menuShown(shown) {
            menu = shown;
            document.body.classList.toggle('in-menu', shown !== null);
            if (shown === null) wanted = null;
            else stepTowards();
        },
    };
}

// "Tap to start" over the first picture on a touch screen, until the player's first tap or key
// (or the first menu, reached some other way). `pictureShown()` when the first picture is up.
function startTapHint() {
    const hint = document.getElementById('tap-hint');
    let answered = false;
    function gone() {
        answered = true;
        hint.hidden = true;
    }
    for (const kind of ['pointerdown', 'keydown']) window.addEventListener(kind, gone, { capture: true });
    return {
        pictureShown() {
            if (!answered && document.body.classList.contains('touch')) hint.hidden = false;
        },
        gone,
    };
}
