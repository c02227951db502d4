'use strict';
// What the page's scripts share: the runtime's control types and key codes, the scale of
// dialog units, the session's state, and the calls to the host (posted in the order the
// person acted). The scripts load in order: page.js, windows.js, dialogs.js, app.js.

const T = { String: 1, Prompt: 2, Group: 3, Option: 4, Sheet: 5, Tab: 6, Image: 7, Entry: 8, Button: 9, Region: 10,
  Progress: 11, Check: 12, Box: 13, List: 14, Combo: 15, Spin: 16, Text: 17, Line: 18, Panel: 19, Radio: 21,
  DropList: 33, DropCombo: 34, RichText: 40 };
const SHIFT = 0x100, CTRL = 0x200, ALT = 0x400;
// Browser keys the windows act on, as the runtime's key codes.
const KEYS = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
  ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46, F1: 112, F2: 113, F3: 114, F4: 115, F5: 116, F6: 117, F7: 118,
  F8: 119, F9: 120, F10: 121, F11: 122, F12: 123 };
// The numeric keypad's digits and signs (with Num Lock on) have codes of their own, which some
// windows give a meaning; in an entry they type their character as usual.
const KEYPAD = { Numpad0: 96, Numpad1: 97, Numpad2: 98, Numpad3: 99, Numpad4: 100, Numpad5: 101, Numpad6: 102,
  Numpad7: 103, Numpad8: 104, Numpad9: 105, NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109,
  NumpadDecimal: 110, NumpadDivide: 111 };
// Keys an entry keeps for its own editing, alone or with Shift or Ctrl: Backspace, End, Home,
// Delete; Left and Right alone only inside its text (at its ends they go to the window, whose
// forms move to the previous or next control), with Shift or Ctrl always. With Ctrl: select
// all, copy, cut, paste, undo and redo; Shift+Insert and Ctrl+Insert paste and copy.
const EDITING = new Set([8, 35, 36, 46]);
const EDITING_ARROWS = new Set([37, 39]);
const EDITING_WITH_CTRL = new Set(['A', 'C', 'V', 'X', 'Z', 'Y'].map((k) => k.charCodeAt(0)));
// The controls a click puts the keys on: entries, lists and drop lists.
const TAKES_KEYS = 'input[type=text], textarea, select, .list';
// Keys typed on a list go to its locator: letters, digits and the space bar.
const LOCATOR_KEY = /^[A-Za-z0-9 ]$/;
const MOUSE_RIGHT = 2;   // the popup key opens a list's popup as a right click would
const WHEEL_ROWS = 3;    // rows a list scrolls by for each turn of the wheel
const MIN_FONT_PX = 8;         // the smallest a text is drawn to fit its box
const TYPING_PAUSE_MS = 400;   // typed text goes to the host after this long without a key
const NO_PHOTO = '/page/nophoto.svg';   // the built-in picture for a missing photograph
// One scale for the whole page: CSS pixels per dialog unit across and down.
const DLU = { x: 1.5, y: 1.625 };

// The module's icons, drawn as the symbols they show; an icon not known here is left out
// rather than shown by its file name.
const ICONS = { 'checkoff.ico': '\u2610', 'checkon.ico': '\u2611', 'full.ico': '\u25cf', 'partial.ico': '\u25d0',
  'preview.ico': '\u{1f50d}', 'print.ico': '\u2399', 'cross.ico': '\u2715', 'pdf.ico': '\u{1f4c4}',
  'eml.ico': '\u2709', 'export.ico': '\u21e5', 'training.ico': '\u25b6', 'sendto.ico': '\u21aa', 'refresh.ico': '\u21bb',
  'fave.ico': '\u2605', 'copy.ico': '\u2750', 'in.ico': '\u25a6' };
// The element that shows icon `name` ("~checkoff.ico"), or null.
function iconOf(name) {
  const symbol = ICONS[String(name || '').replace(/^~/, '').toLowerCase()];
  return symbol ? el('span', { class: 'icon', textContent: symbol, title: '', 'data-icon': name }) : null;
}

// The characters of `text` that Windows-1252, this system's character set, cannot hold, each
// once: beyond ASCII it holds Latin-1's letters and signs and these.
const CP1252_EXTRA = new Set('\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d' +
  '\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178');
const unheldIn = (text) => [...new Set([...text].filter((ch) => {
  const c = ch.codePointAt(0);
  return !(c < 0x80 || (c >= 0xa0 && c <= 0xff) || CP1252_EXTRA.has(ch));
}))];

const $ = (sel) => document.querySelector(sel);
let csrf = '';
let state = null;
let seen = null;   // the state last drawn; none yet
let polling = false;
const dirty = new Map();   // "window:control" -> typed text not sent yet
let queue = Promise.resolve();

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === 'class') e.className = v;
    else if (k.startsWith('data-')) e.setAttribute(k, v);
    else e[k] = v;
  }
  for (const c of children) if (c !== null && c !== undefined) e.append(c);
  return e;
}
// Draws `e` in a font of the view: its name (the page's own family behind it, for names this
// machine lacks), size in points, colour, weight and italic, underline or strikeout.
function applyFont(e, f) {
  if (!f) return;
  if (f.name) e.style.fontFamily = `"${f.name.replace(/["\\]/g, '\\$&')}", "Liberation Sans", Arial, sans-serif`;
  if (f.size) e.style.fontSize = `${f.size}pt`;
  if (f.color) e.style.color = f.color;
  if (f.weight) e.style.fontWeight = String(f.weight);
  if (f.italic) e.style.fontStyle = 'italic';
  const lines = [f.underline ? 'underline' : '', f.strikeout ? 'line-through' : ''].filter(Boolean);
  if (lines.length) e.style.textDecoration = lines.join(' ');
}
// A control's font: the parts it sets itself, the window's for the rest.
const fontOf = (w, c) => (w.font || c.font ? { ...w.font, ...c.font } : null);
const plain = (text) => (text || '').replace(/&&/g, '\u0001').replace(/&/g, '').replace(/\u0001/g, '&');

async function call(method, path, fields) {
  const options = { method, headers: {} };
  if (method === 'POST') {
    options.headers['X-CSRF-Token'] = csrf;
    if (fields instanceof FormData) {
      options.body = fields;   // an upload: the browser sets its type
    } else {
      options.headers['Content-Type'] = 'application/x-www-form-urlencoded';
      options.body = new URLSearchParams(fields || {}).toString();
    }
  }
  let res;
  try {
    res = await fetch(path, options);
  } catch (e) {
    connectionLost(true);
    throw e;
  }
  connectionLost(res.status >= 502 && res.status <= 504);
  if (res.status === 401 && path !== '/api/signin') {
    showSignIn(csrf ? 'Your session has ended. Please sign in again.' : '');
    throw new Error('signed out');
  }
  return res;
}
// While the host does not answer, the page says so; the next answer clears it.
function connectionLost(lost) { $('#connection').hidden = !lost; }
// Posts in the order the person acted; answers the host's response (none when it never came).
function send(path, fields) {
  queue = queue.then(() => call('POST', path, fields)).catch(() => {});
  return queue;
}
