// The browser's keys as SDL 1.2's key numbers: the page sends these, and the game's own key map
// (src/platform/input_map.cpp, shared with the desktop) turns them into the pad's buttons. F11 is
// not among them: it is the browser's own fullscreen key.
const saucerKeys = (() => {
    const keys = {
        Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Space: 32, Minus: 45, Equal: 61,
        NumpadSubtract: 269, NumpadAdd: 270, NumpadEnter: 271,
        ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276,
        ShiftLeft: 304,
    };
    for (let i = 0; i < 26; ++i) keys['Key' + String.fromCharCode(65 + i)] = 97 + i;
    for (let i = 0; i < 10; ++i) keys['Numpad' + i] = 256 + i;
    return keys;
})();

// A gamepad of the browser's standard layout, sent to the game as the game controller's buttons
// the desktop reads (SDL2's order: A 0, B 1, X 2, Y 3, Back 4, Start 6, left stick click 7,
// shoulders 9 and 10, d-pad 11 to 14), so that a gamepad keeps the pad's own meaning on every
// screen, as on the desktop. The left stick drives as the d-pad does.
const saucerPadButtons = [
    { button: 0, controller: 0 }, { button: 1, controller: 1 }, { button: 2, controller: 2 },
    { button: 3, controller: 3 }, { button: 4, controller: 9 }, { button: 5, controller: 10 },
    { button: 8, controller: 4 }, { button: 9, controller: 6 }, { button: 10, controller: 7 },
    { button: 12, controller: 11, axis: 1, sign: -1 }, { button: 13, controller: 12, axis: 1, sign: 1 },
    { button: 14, controller: 13, axis: 0, sign: -1 }, { button: 15, controller: 14, axis: 0, sign: 1 },
];

// The table shown beside the screen: what each pad button does, and its keys in play, its keys
// in the menus, the gamepad's button and the touch pad's (keys mean what fits the screen shown).
const saucerKeyHelp = [
    ['Drive / move the highlight', 'Arrow keys, keypad 1-9', 'Up, Down', 'D-pad, left stick', 'Stick'],
    ['A: throw a fork / highlight down', 'Space, A', 'A', 'A', 'A'],
    ['B: scatter / choose', 'B', 'Return, Space, B', 'B', 'B'],
    ['X: boost / leave a menu', 'Left Shift, X', 'Escape, Backspace, X', 'X', 'X'],
    ['Y, L, R: turn about', 'Y, L, R', 'Y, L, R', 'Y, shoulders', 'Y, L, R'],
    ['SELECT: pause to the menu', 'Escape, P, Backspace, Tab', '', 'Back', 'SELECT'],
    ['START (menus stay open)', 'Return', '', 'Start', 'START; a tap on the picture'],
    ['Volume up / down', '+ (=), -', '+ (=), -', '', ''],
    ['Name entry', 'type A-Z and Space; Backspace back; Return done; Escape quits', '', 'stick spells, A done',
     'stick spells, A done'],
    ['Play on where the page left off', 'any key', 'any key', 'any button', 'a tap'],
];

// A key pressed with Ctrl, Alt or Meta is the browser's or the system's (Ctrl+R, Alt+B, Meta+R):
// it is never the game's.
function saucerKeyIsShortcut(e) {
    return e.ctrlKey || e.altKey || e.metaKey;
}
