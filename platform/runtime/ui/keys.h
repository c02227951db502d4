#pragma once
// Key codes as the module uses them: the Windows virtual-key code plus Shift 0x100,
// Ctrl 0x200 and Alt 0x400. Mouse buttons have fixed codes in the same space.
namespace krv::ui {

namespace key {
inline constexpr int shift = 0x100;
inline constexpr int ctrl = 0x200;
inline constexpr int alt = 0x400;
inline constexpr int modifierMask = shift | ctrl | alt;

inline constexpr int mouseLeft = 1;
inline constexpr int mouseRight = 2;
inline constexpr int mouseLeft2 = 7;   // left double click
inline constexpr int mouseRight2 = 14; // right double click

inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int shiftKey = 16;
inline constexpr int esc = 27;
inline constexpr int space = 32;
inline constexpr int pageUp = 33;
inline constexpr int pageDown = 34;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int end = 35;
inline constexpr int insert = 45;
inline constexpr int del = 46;
inline constexpr int f1 = 112;
inline constexpr int f2 = 113;
inline constexpr int f7 = 118;
inline constexpr int keypad1 = 97;
inline constexpr int keypad5 = 101;
inline constexpr int keypad6 = 102;
inline constexpr int keypadPlus = 107;
inline constexpr int keypadMinus = 109;
inline constexpr int keypadDecimal = 110;
inline constexpr int quote = 222;

inline constexpr int shiftTab = shift | tab;      // 265
inline constexpr int shiftEnter = shift | enter;  // 269
inline constexpr int shiftAlone = shift | shiftKey; // 272
inline constexpr int ctrlQuote = ctrl | quote;    // 734
inline constexpr int ctrlMouseLeft = ctrl | mouseLeft; // 513
}  // namespace key

inline constexpr int baseKey(int code) { return code & ~key::modifierMask; }
inline constexpr int keyModifiers(int code) { return code & key::modifierMask; }
inline constexpr bool isMouseKey(int code) {
    int b = baseKey(code);
    return b == key::mouseLeft || b == key::mouseRight || b == key::mouseLeft2 || b == key::mouseRight2;
}

}  // namespace krv::ui
