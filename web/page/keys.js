// The browser's keys as SDL 1.2's key numbers: the page sends these, and the game's own key map
// (src/platform/input_map.cpp, shared with the desktop) turns them into the pad's buttons.
const saucerKeys = (() => {
    const keys = {
        Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Space: 32, Minus: 45, Equal: 61,
        NumpadSubtract: 269, NumpadAdd: 270, NumpadEnter: 271,
        ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276,
        ShiftLeft: 304, F11: 292,
    };
    for (let i = 0; i < 26; ++i) keys['Key' + String.fromCharCode(65 + i)] = 97 + i;
    for (let i = 0; i < 10; ++i) keys['Numpad' + i] = 256 + i;
    return keys;
})();

// A gamepad of the browser's standard layout, as the desktop maps a gamepad: face buttons A, B,
// X, Y; Back is SELECT, Start is START, the shoulders L and R; the d-pad and the left stick
// drive. Each is sent as the key the desktop's keyboard has for the same button.
const saucerPadKeys = [
    { button: 0, key: 'KeyA' }, { button: 1, key: 'KeyB' }, { button: 2, key: 'KeyX' },
    { button: 3, key: 'KeyY' }, { button: 4, key: 'KeyL' }, { button: 5, key: 'KeyR' },
    { button: 8, key: 'Backspace' }, { button: 9, key: 'Enter' },
    { button: 12, key: 'ArrowUp', axis: 1, sign: -1 }, { button: 13, key: 'ArrowDown', axis: 1, sign: 1 },
    { button: 14, key: 'ArrowLeft', axis: 0, sign: -1 }, { button: 15, key: 'ArrowRight', axis: 0, sign: 1 },
];

// The table shown beside the screen.
const saucerKeyHelp = [
    ['Drive', 'Arrow keys, keypad 1-9', 'D-pad, left stick'],
    ['A: throw a fork', 'A, Space', 'A'],
    ['B: scatter / choose', 'B', 'B'],
    ['X: boost / leave a menu', 'X, Left Shift, Escape', 'X'],
    ['Y, L, R: turn about', 'Y, L, R', 'Y, shoulders'],
    ['SELECT: pause to the menu', 'Backspace, Tab', 'Back'],
    ['START: resume play', 'Return', 'Start'],
    ['Volume up / down', '+ (=), -', ''],
];
