// The picture's place on the page: each game pixel a square of whole *device* pixels (the CSS
// size is picked from devicePixelRatio, so a ratio of 1.25 or 2.625 keeps the pixels even), as
// large as fits the box the layout leaves; the key table beside it, which the player can fold
// away (remembered); and the fullscreen button. On a touch screen held upright the picture's box
// is made as tall as the picture, so the pad sits right under it; lying, the picture takes the
// screen's height and the pad's controls turn translucent where they lie over it.
'use strict';

const saucerScreen = (() => {
    const canvas = document.getElementById('screen');
    const box = document.getElementById('screen-box');
    const stage = document.getElementById('stage');
    const fold = document.getElementById('keys-fold');
    const fullscreenButton = document.getElementById('fullscreen');
    const bar = document.getElementById('bar');
    const pads = [document.getElementById('pad-left'), document.getElementById('pad-right')];
    const padControls = [document.getElementById('stick'), document.getElementById('face')];
    const tapHint = document.getElementById('tap-hint');
    const foldKey = 'saucer-range-keys-folded';

    function uprightTouch() {
        return document.body.classList.contains('touch') && matchMedia('(orientation: portrait)').matches;
    }

    // How many device pixels a game pixel could take, not yet whole: in the box, or, upright on a
    // touch screen, in the stage's height that the bar and the pad leave.
    function room(ratio) {
        let height = box.clientHeight;
        if (uprightTouch()) {
            const style = getComputedStyle(stage);
            const inside = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
            height = inside - bar.offsetHeight - Math.max(...pads.map((p) => p.offsetHeight));
        }
        return Math.min((box.clientWidth * ratio) / 320, (height * ratio) / 240);
    }

    // A CSS length that lands on a whole device pixel.
    function onDevicePixel(css, ratio) {
        return Math.round(css * ratio) / ratio;
    }

    // The canvas keeps its own size of 320 x 240 CSS pixels and is scaled and moved by a
    // transform: a transform's numbers are not rounded to the layout's sixty-fourths of a pixel,
    // so the picture's corner and size land on whole device pixels exactly at any ratio.
    function place() {
        const ratio = window.devicePixelRatio || 1;
        const scale = Math.max(1, Math.floor(room(ratio)));
        const w = (320 * scale) / ratio, h = (240 * scale) / ratio;
        const upright = uprightTouch();
        box.style.height = upright ? `${h}px` : '';
        // Centred in the box, with its corner on a whole device pixel of the page.
        const at = box.getBoundingClientRect();
        const left = onDevicePixel(at.left + Math.max(0, (box.clientWidth - w) / 2), ratio) - at.left;
        const top = onDevicePixel(at.top + (upright ? 0 : Math.max(0, (box.clientHeight - h) / 2)), ratio) - at.top;
        canvas.style.transform = `translate(${left}px, ${top}px) scale(${scale / ratio})`;
        tapHint.style.left = `${left + w / 2}px`;
        tapHint.style.top = `${top + h * 0.1}px`;
        // The pad's controls over the picture's edges are see-through.
        const [stickAt, faceAt] = padControls.map((c) => c.getBoundingClientRect());
        const picture = { left: at.left + left, right: at.left + left + w };
        const over = !upright && document.body.classList.contains('touch') &&
            (stickAt.right > picture.left || faceAt.left < picture.right);
        document.body.classList.toggle('pad-over', over);
    }

    // Beside the key table while the picture can be doubled there; otherwise above it, if it is
    // larger there (or only fits there).
    function fit() {
        const ratio = window.devicePixelRatio || 1;
        document.body.classList.remove('stacked');
        const beside = room(ratio);
        if (!document.body.classList.contains('touch') && Math.floor(beside) < 2 * ratio) {
            document.body.classList.add('stacked');
            const above = room(ratio);
            const better = Math.floor(above) > Math.floor(beside) || (beside < 1 && above > beside);
            if (!better) document.body.classList.remove('stacked');
        }
        place();
    }

    // The table folds on the player's word, and stays as they left it.
    const folded = saucerStorage.setting(foldKey);
    if (folded !== null) fold.open = folded !== 'true';
    document.body.classList.toggle('keys-folded', !fold.open);
    fold.addEventListener('toggle', () => {
        if (fold.open === !document.body.classList.contains('keys-folded')) return;
        saucerStorage.keepSetting(foldKey, String(!fold.open));
        document.body.classList.toggle('keys-folded', !fold.open);
        fit();
    });

    // Fullscreen takes the picture with the touch pad and the two buttons; the layout's new box
    // is fitted again when the change is done.
    const request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    const leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (!request) fullscreenButton.classList.add('unavailable');
    fullscreenButton.addEventListener('click', () => {
        if (document.fullscreenElement || document.webkitFullscreenElement) {
            leave.call(document);
            return;
        }
        Promise.resolve(request.call(stage, { navigationUI: 'hide' })).then(() => {
            // A phone turns to lie on its side where it can; elsewhere the lock is refused.
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
        }, () => {});
    });
    for (const change of ['fullscreenchange', 'webkitfullscreenchange']) {
        document.addEventListener(change, () => {
            const on = !!(document.fullscreenElement || document.webkitFullscreenElement);
            fullscreenButton.setAttribute('aria-pressed', String(on));
            fit();
        });
    }

    window.addEventListener('resize', fit);
    // Whatever else changes the box (the table filled, the pad shown) places the picture again.
    new ResizeObserver(place).observe(box);
    // A change of devicePixelRatio (zoom, another monitor) comes without a resize. The query is
    // held, or the browser may drop it with its listener.
    let ratioQuery = null;
    (function watchRatio() {
        ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        ratioQuery.addEventListener('change', () => {
            fit();
            watchRatio();
        }, { once: true });
    })();
    fit();
    return { fit };
})();
