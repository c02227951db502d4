'use strict';
// The page: signs in, follows the session's state, draws its windows (windows.js) and dialogs
// (dialogs.js), and sends every key, click, drag and answer back to the host.

// --- signing in -------------------------------------------------------------------------------
let sessionsShown = 0;   // the sessions this page has followed, counted as each starts or ends
function showSignIn(message) {
  ++sessionsShown;
  csrf = ''; state = null; polling = false;
  $('#signin').hidden = false; $('#menu').hidden = true; $('#desk').replaceChildren();
  $('#signout').hidden = true; $('#files-button').hidden = true; $('#who').textContent = '';
  $('#offers').replaceChildren();
  dropWindowTabs();
  closeDownloads();
  forgetTypedAhead();
  $('#signin-error').textContent = message || '';
}
function signedIn(info) {
  csrf = info.csrf;
  offersFetched = null;
  helpOpened = null;
  $('#signin').hidden = true; $('#menu').hidden = false;
  $('#signout').hidden = false; $('#files-button').hidden = false;
  $('#who').textContent = `${info.user} / ${info.company}`;
  seen = null;
  if (!polling) { polling = true; poll(++sessionsShown); }
}
$('#signin').addEventListener('submit', async (ev) => {
  ev.preventDefault();
  const fields = Object.fromEntries(new FormData(ev.target));
  $('#signin-error').textContent = 'Signing in\u2026';
  fields.csrf = (await (await call('GET', '/api/signin')).json()).token;   // the form's own token
  const res = await call('POST', '/api/signin', fields);
  const body = await res.json();
  if (res.ok) { ev.target.reset(); signedIn(body); } else $('#signin-error').textContent = body.error;
});
$('#signout').addEventListener('click', async () => { await send('/api/signout', {}); showSignIn(); });
window.addEventListener('pagehide', () => {
  if (csrf) navigator.sendBeacon('/api/leave', new URLSearchParams({ csrf }));
});

// Follows the state of session `session` of this page until it ends: a state that comes after
// (the host answering a wait as the session's windows close) is not drawn.
async function poll(session) {
  const current = () => polling && session === sessionsShown;
  while (current()) {
    try {
      const res = await call('GET', seen === null ? '/api/state' : `/api/state?seen=${seen}&wait=25000`);
      if (!current()) return;
      if (!res.ok) { await new Promise((r) => setTimeout(r, 1000)); continue; }
      const next = await res.json();
      if (!current()) return;
      const changes = takeState(next);
      seen = state.state;
      chooseActiveThread();
      takeAnswers();
      dropDiscardedKeys();
      renderWhenReleased(changes);
      showHostRefusals();
      playTypedAhead();
      fetchOffers(state.offers || [], state.downloads || []);
      showDownloads(state.downloads || []);
      openHelp(state.help);
    } catch (e) {
      if (!csrf) return;
      await new Promise((r) => setTimeout(r, 1000));
    }
  }
}

// --- input ------------------------------------------------------------------------------------
function modifiers(ev) { return (ev.shiftKey ? SHIFT : 0) | (ev.ctrlKey ? CTRL : 0) | (ev.altKey ? ALT : 0); }
// Typed text goes to the host before anything else the person does, and once the person
// pauses typing, so that what the window does with it (a locator finding its row) shows.
// Text with characters this system's character set cannot hold stays in its entry, marked,
// and goes nowhere: false when such text holds the person back.
let pause = 0;
function flush() {
  clearTimeout(pause);
  let held = true;
  for (const [key, text] of dirty) {
    const unheld = unheldIn(text);
    markUnheld(key, unheld);
    if (unheld.length) { held = false; continue; }
    const [window, control] = key.split(':');
    send('/api/input', { window, kind: 'type', control, text, replace: 1 });
    dirty.delete(key);
  }
  return held;
}
// Marks the entry `key` when its text holds characters the system cannot store, and says
// which right below it; clears the mark when it holds none.
function markUnheld(key, unheld) {
  const e = $('#desk').querySelector(`[data-key="${key}"]`);
  const old = $('#desk').querySelector(`[data-unheld-of="${key}"]`);
  if (old) old.remove();
  if (!e) return;
  e.classList.toggle('unheld', unheld.length > 0);
  if (!unheld.length) return;
  const names = unheld.map((ch) => `${ch} (U+${ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')})`);
  const note = el('div', { class: 'unheld-note', role: 'alert', 'data-unheld-of': key,
    textContent: `This system's character set (Windows-1252) cannot store ${names.join(', ')}: change ${unheld.length > 1 ? 'them' : 'it'} to go on.` });
  // In a window laid out by its geometry the note stands below the window's controls, where
  // it covers none of them; elsewhere it follows the entry.
  const body = e.closest('.body.designed');
  if (body) body.after(note); else e.after(note);
  e.focus();
}
function typed(key, text) {
  dirty.set(key, text);
  clearTimeout(pause);
  pause = setTimeout(flush, TYPING_PAUSE_MS);
}
// Input goes after the typed text; while that text cannot be stored, only Esc and the close
// box go on (the window gives the typing up then).
const givesUp = (fields) => fields.kind === 'close' || (fields.kind === 'key' && fields.key === 27);
function input(window, fields) {
  if (behindBox(window)) {
    if (fields.kind !== 'hover') showRefused(window.thread);   // the pointer only passed over it
    return;
  }
  if (waitsBehindTypedAhead(window, fields)) return;
  if (!flush() && !givesUp(fields)) {
    refused($('#desk .unheld-note'));   // the text that cannot be stored holds the person
    return;
  }
  movedTo = null;
  const number = numberInput(window);
  send('/api/input', { window: window.id, ...fields, seq: number }).then((res) => { if (!res || !res.ok) inputLost(number); });
}
// A window under another of its tab's windows (a box it opened, which holds the person until
// it closes) takes no input meanwhile: the box refuses it where the person sees it, and it goes
// nowhere, then or later. The host refuses the same way what it gets too late to refuse here.
function behindBox(window) {
  const stack = state ? state.windows.filter((w) => w.thread === window.thread) : [];
  return stack.length > 1 && stack.some((w) => w.id === window.id) && stack.at(-1).id !== window.id;
}
let inputsRefused = 0;   // counts the refusals shown
function refused(e) {
  ++inputsRefused;
  if (!e) return;
  e.classList.remove('refused');
  void e.offsetWidth;   // the flash starts again for a refusal during the last one
  e.classList.add('refused');
}
// The box on top of thread `thread`'s windows flashes.
function showRefused(thread) {
  const top = state.windows.filter((w) => w.thread === thread).at(-1);
  refused(top ? $('#desk').querySelector(`.window[data-window="${top.id}"]`) : null);
}
// The refusals the host made since the last state are shown as those made here.
const refusalsSeen = new Map();   // thread -> the count of its refusals shown
function showHostRefusals() {
  for (const thread of openThreads()) {
    const count = Math.max(0, ...state.windows.filter((w) => w.thread === thread).map((w) => w.refused || 0));
    if (refusalsSeen.has(thread) && count > refusalsSeen.get(thread)) showRefused(thread);
    refusalsSeen.set(thread, count);
  }
}
function keyCode(ev) {
  if (ev.key === 'ContextMenu' || (ev.key === 'F10' && ev.shiftKey)) return MOUSE_RIGHT;
  if (ev.key in KEYS) return KEYS[ev.key] | modifiers(ev);
  if (ev.code in KEYPAD && ev.key.length === 1) return KEYPAD[ev.code] | modifiers(ev);
  if (ev.ctrlKey && ev.code === 'Quote') return 222 | CTRL;
  // Ctrl and Alt with a letter or digit: the key's own letter, whatever the layout makes of it.
  const letter = /^(?:Key|Digit)([A-Z0-9])$/.exec(ev.code);
  if ((ev.ctrlKey || ev.altKey) && letter) return letter[1].charCodeAt(0) | modifiers(ev);
  return 0;
}
// A key typed on a list (no Ctrl or Alt) goes to the window as its key code, so that the
// list's locator finds the row; 0 for keys that type nothing a locator takes.
function listKeyCode(ev) {
  if (ev.ctrlKey || ev.altKey || !LOCATOR_KEY.test(ev.key)) return 0;
  return ev.key.toUpperCase().charCodeAt(0) | (ev.shiftKey ? SHIFT : 0);
}
// Whether entry `t` edits its text with the key of `code` itself.
function entryKeeps(c, t, code) {
  const base = code & 0xff, mods = code & (SHIFT | CTRL | ALT);
  if (mods & ALT) return false;
  if (EDITING.has(base)) return true;
  if ((mods & CTRL) && EDITING_WITH_CTRL.has(base)) return true;
  if (base === 45 && mods) return true;
  if (EDITING_ARROWS.has(base)) {
    if (mods) return true;
    if (typeof t.selectionStart !== 'number') return false;
    return base === 37 ? t.selectionStart > 0 || t.selectionEnd > 0 : t.selectionEnd < t.value.length;
  }
  return (c.type === T.Text || c.type === T.RichText) && !mods && [13, 38, 40].includes(base);
}
// An entry keeps the keys that type into it: they go no further, neither to the list an
// editor of a list edited in place stands in (whose locator would take them) nor to its window.
function onKey(window, c, ev) {
  const editing = c && EDITS_TEXT.has(c.type);
  const code = keyCode(ev) || (c && c.type === T.List ? listKeyCode(ev) : 0);
  const types = !code || (ev.code in KEYPAD && !(ev.ctrlKey || ev.altKey));
  if (editing && types) {
    ev.stopPropagation();   // typed into the entry
    return;
  }
  if (!code) return;
  if (editing && entryKeeps(c, ev.target, code)) {
    ev.stopPropagation();   // the entry's own editing
    return;
  }
  ev.preventDefault(); ev.stopPropagation();
  if (c && c.n !== window.focus) input(window, { kind: 'type', control: c.n, text: '' });   // the focus goes where the person is
  input(window, { kind: 'key', key: code });
}

// --- files the session offers --------------------------------------------------------------
// Each file the system offers reaches the browser once: a document to read opens in a new tab,
// one to print goes to the browser's print dialog, anything else downloads; a note says what
// came and keeps a link to it for a few seconds (the Downloads list keeps them all), and
// which older downloads went to make room for it; at most three notes stand at once. Offers made before this page was loaded are only listed.
const OFFER_NOTE_MS = 6000;
const OFFER_NOTES_SHOWN = 3;
let offersFetched = null;   // the number of the latest offer fetched; null before the first state
function fetchOffers(offers, downloads) {
  const latest = offers.reduce((n, o) => Math.max(n, o.number), 0);
  if (offersFetched === null) { offersFetched = latest; return; }
  for (const o of offers) {
    if (o.number <= offersFetched) continue;
    const file = downloads.find((d) => d.id === o.id);
    if (!file) continue;
    const href = `/api/download?id=${encodeURIComponent(o.id)}${o.read ? '&read=1' : ''}`;
    const link = el('a', { href, textContent: file.name, 'data-offer': file.name });
    if (o.read) link.target = '_blank'; else link.download = file.name;
    const said = o.print ? 'Sent to your browser\u2019s print dialog: ' : o.read ? 'Opened in a new tab: ' : 'Downloaded: ';
    const note = el('div', { class: 'offer', role: 'status' }, said, link);
    // The session keeps only so much for download: the oldest went to make room for this one.
    if (o.dropped && o.dropped.length) note.append(` (to make room, older downloads went: ${o.dropped.join(', ')})`);
    const close = el('button', { type: 'button', textContent: '\u00d7', title: 'Close' });
    close.addEventListener('click', () => note.remove());
    note.append(close);
    $('#offers').append(note);
    while ($('#offers').children.length > OFFER_NOTES_SHOWN) $('#offers').firstElementChild.remove();
    setTimeout(() => {
      note.classList.add('fading');
      setTimeout(() => note.remove(), 600);
    }, OFFER_NOTE_MS);
    if (o.print) printDocument(href); else link.click();
  }
  offersFetched = Math.max(offersFetched, latest);
}

// The help page of a topic a window asked for (its Help button, F1) opens in a new tab, once;
// topics asked for before this page was loaded are not opened again.
let helpOpened = null;   // the number of the latest help request opened; null before the first state
function openHelp(help) {
  const number = help ? help.number : 0;
  if (helpOpened !== null && number > helpOpened) window.open(help.path, '_blank', 'noopener');
  helpOpened = number;
}

// A document to print opens in a tab of its own, which then opens the browser's print dialog.
function printDocument(href) {
  const tab = window.open(`${href}&print=1`, '_blank');
  if (tab) tab.addEventListener('load', () => tab.print());
}

// --- drawing ----------------------------------------------------------------------------------
// A state that comes while the person holds a mouse button down is drawn once it is released
// and its click has gone to the control pressed: drawn at once, the press and the release
// would land on two different drawings of the control, and the click would be lost.
let pressed = false;
let heldBack = false;   // a state came while pressed
function renderWhenReleased(changes) {
  if (!pressed) { render(changes); return; }
  heldBack = true;
}
document.addEventListener('pointerdown', () => { pressed = true; }, true);
const release = () => {
  pressed = false;
  if (!heldBack) return;
  heldBack = false;
  setTimeout(() => {   // after the click's own events
    if (pressed) { heldBack = true; return; }   // pressed again meanwhile: drawn at that release
    if (!state) return;
    render(null);
    playTypedAhead();
  });
};
document.addEventListener('pointerup', release, true);
document.addEventListener('pointercancel', release, true);

// Text typed into a window that has closed since (Esc, or the host closed it) is not sent
// and holds nothing back: it goes with its window.
function dropTypingOfClosedWindows(windows) {
  const open = new Set(windows.map((w) => String(w.id)));
  for (const key of [...dirty.keys()]) {
    if (!open.has(key.split(':')[0])) dirty.delete(key);
  }
}
// A partial state carries each window's own fields and only the controls that changed; they
// are merged into the windows the page has. Answers, for a partial state, each window's id
// with its version before and its changed controls (none for a window new to the page).
function takeState(next) {
  dropTypingOfClosedWindows(next.windows);
  if (!next.partial || !state) { state = next; return null; }
  const before = new Map(state.windows.map((w) => [w.id, w]));
  const changes = new Map();
  next.windows = next.windows.map((w) => {
    const old = before.get(w.id);
    changes.set(w.id, old ? { old, controls: w.controls } : null);
    if (!old) return w;
    const controls = old.controls.slice();
    for (const c of w.controls) controls[c.n - 1] = c;
    return { ...w, controls };
  });
  const overlay = (st) => JSON.stringify([st.windows.map((w) => w.id), st.dialog, st.preview, st.failure, st.notice]);
  const same = overlay(next) === overlay(state);
  state = next;
  return same ? changes : null;
}
// When only the rows, selection or scrolling of lists without editors changed, or only the
// text of progress bars and strings (a report's progress), those are updated in place and
// nothing else is drawn anew, so that a button beside them stays under the person's pointer;
// false when more changed.
const withoutRows = (c) => JSON.stringify({ ...c, rows: null, first: null, count: null, selected: null });
const withoutText = (c) => JSON.stringify({ ...c, text: null });
const SHOWS_TEXT_ONLY = new Set([T.Progress, T.String]);
function textPatch(w, c, old) {
  if (!SHOWS_TEXT_ONLY.has(c.type) || !old || withoutText(old) !== withoutText(c)) return null;
  const e = $('#desk').querySelector(`[data-key="${w.id}:${c.n}"]`);
  if (!e) return c.visible ? null : () => {};
  return c.type === T.Progress ? () => { e.value = Number(c.text) || 0; } : () => { e.textContent = c.text; };
}
const windowFields = (w) => JSON.stringify({ ...w, controls: null, answered: null, refused: null });
function patchLists(changes) {
  const patches = [];
  for (const w of shownWindows()) {
    const change = changes.get(w.id);
    if (!change || windowFields(change.old) !== windowFields(w)) return false;
    if (!change.controls.length) continue;
    if (inPlaceEditors(w).size || inPlaceEditors(change.old).size) return false;
    for (const c of change.controls) {
      const old = change.old.controls[c.n - 1];
      const patch = textPatch(w, c, old);
      if (patch) { patches.push(patch); continue; }
      if (c.type !== T.List || !old || withoutRows(old) !== withoutRows(c)) return false;
      const box = $('#desk').querySelector(`[data-key="${w.id}:${c.n}"]`);
      if (c.visible && (!box || !box.refill)) return false;
      if (box && box.refill) patches.push(() => box.refill(c));
    }
  }
  patches.forEach((patch) => patch());
  return true;
}
// The control of a window the person put the focus on since the host last heard from them.
// A state drawn meanwhile answers their earlier input (a busy host answers late), so its
// window's focus is older than the person's move: the drawing leaves the focus where the
// person put it, or what they type next would go to the control the window had selected.
let movedTo = null;   // "window:control"
let drawing = false;  // the focus moves because the page is drawn, not because of the person
$('#desk').addEventListener('focusin', (ev) => {
  const key = ev.target.dataset.key;
  if (drawing || !key || !ev.target.closest('.window')) return;
  movedTo = key;
  if (pressed) clickedInto(key);
});
// An entry the person clicks into takes the focus on the host at once, so that what the window
// does when a control is selected (an empty To entry taking its From value) shows with the
// click, not with the next key. Buttons, boxes and lists tell the host by their own click.
// A state answering earlier input may still come meanwhile: the person's place stays theirs.
function clickedInto(key) {
  const [id, n] = key.split(':');
  const w = state && state.windows.find((k) => String(k.id) === id);
  const c = w && w.controls[Number(n) - 1];
  if (!c || !EDITS_TEXT.has(c.type) || c.n === w.focus) return;
  input(w, { kind: 'focus', control: c.n });
  movedTo = key;
}
function render(changes) {
  drawing = true;
  try { draw(changes); } finally { drawing = false; }
}
function draw(changes) {
  renderMenu();
  drawWindowTabs();
  if (changes && patchLists(changes)) return;
  const desk = $('#desk');
  const active = document.activeElement;
  const at = active && active.dataset && active.dataset.key;
  // The person's place: the entry they are typing into, or the control they moved to.
  const place = { key: at, start: active && active.selectionStart, end: active && active.selectionEnd };
  const keep = at && (dirty.has(at) || at === movedTo || focusMoveWaits(at)) ? place : null;
  desk.replaceChildren();
  const over = windowsOverPreview();
  const windows = shownWindows();
  windows.forEach((w, i) => {
    if (over[0] === w) desk.append(drawPreview(state.preview));
    const overPreview = over.includes(w);
    if (i > 0 || overPreview) desk.append(shadeUnder(w, i, overPreview));
    const win = drawWindow(w, i);
    if (overPreview) win.classList.add('over-preview');
    win.inert = i < windows.length - 1;   // under the box: neither the focus nor the pointer reaches it
    desk.append(win);
    if (designed(w)) fitTexts(win.querySelector(':scope > .body'));
  });
  if (state.preview && !over.length) desk.append(drawPreview(state.preview));
  if (state.dialog) desk.append(drawDialog(state.dialog));   // a question asked from the preview
  if (state.failure) desk.append(el('div', { class: 'failure', textContent: state.failure }));
  if (state.notice) desk.append(el('div', { class: 'notice', role: 'status', textContent: state.notice }));
  if (state.dialog || (state.preview && !over.length)) return;   // the dialog holds the focus
  for (const [key, text] of dirty) if (unheldIn(text).length) markUnheld(key, unheldIn(text));
  const kept = keep && desk.querySelector(`[data-key="${keep.key}"]`);
  if (kept) {
    if (dirty.has(keep.key)) kept.value = dirty.get(keep.key);
    kept.focus();
    selectText(kept, keep.start, keep.end);
  } else if (windows.length && !onWindowTabs()) {
    // The focus ring follows the control the top window has selected. An entry the focus
    // moves to (by Tab, Enter or the window itself) has its whole text selected, so that
    // what the person types replaces it; one it stays in keeps the person's selection.
    const top = windows[windows.length - 1];
    const key = `${top.id}:${top.focus}`;
    const e = desk.querySelector(`[data-key="${key}"]`);
    if (e) {
      e.focus();
      if (at === key) selectText(e, place.start, place.end);
      else selectText(e, 0, String(e.value || '').length);
    }
    // A control the page cannot focus (on a tab not shown, disabled): the window itself takes
    // the keys, which go to the host, never to a window behind.
    if (document.activeElement !== e) desk.querySelector(`.window[data-window="${top.id}"]`).focus();
  }
}
// The shade under window `w`, the `depth`th of its tab's, over the windows below it: a click
// on it is one on a window the box holds back, refused.
function shadeUnder(w, depth, overPreview) {
  const shade = el('div', { class: overPreview ? 'shade over-preview' : 'shade' });
  shade.style.zIndex = 9 + depth * 2;   // between the window below (drawWindow) and `w`
  shade.addEventListener('mousedown', (ev) => {
    ev.preventDefault();   // the focus stays in the box
    showRefused(w.thread);
  });
  return shade;
}
function selectText(e, start, end) {
  if (typeof e.selectionStart === 'number' && typeof start === 'number') e.setSelectionRange(start, end);
}

function renderMenu() {
  const menu = $('#menu');
  menu.replaceChildren();
  let heading = null;
  for (const item of state.menu) {
    if (item.subsystem !== heading) { heading = item.subsystem; menu.append(el('h2', { textContent: heading })); }
    const b = el('button', { type: 'button', textContent: item.caption, disabled: !item.enabled,
      title: item.enabled ? item.name : `${item.name} (not available yet)`, 'data-procedure': item.name });
    b.addEventListener('click', async () => {
      const res = await send('/api/run', { name: item.name });
      if (res) showMenuRefusal(res.ok ? '' : (await res.json()).error);
    });
    menu.append(b);
  }
}

// --- the files produced for this session ------------------------------------------------------
// The Downloads list stands beside the windows and the preview, never over them, and shows
// what the session offers as each state tells it, for as long as it is open.
let downloadsShown = null;   // the files the list shows, as JSON text
function showDownloads(files) {
  if ($('#downloads').hidden) return;
  const text = JSON.stringify(files);
  if (text === downloadsShown) return;
  downloadsShown = text;
  const list = $('#downloads .filelist');
  list.replaceChildren(...files.map((f) => el('div', {},
    el('a', { href: `/api/download?id=${encodeURIComponent(f.id)}`, textContent: f.name, download: f.name }))));
  if (!files.length) list.append(el('div', { textContent: 'Nothing has been produced for you yet.' }));
}
function closeDownloads() {
  $('#downloads').hidden = true;
  document.body.classList.remove('downloads-open');
  downloadsShown = null;
}
$('#files-button').addEventListener('click', () => {
  if (!$('#downloads').hidden) { closeDownloads(); return; }
  $('#downloads').hidden = false;
  document.body.classList.add('downloads-open');
  showDownloads((state && state.downloads) || []);
});
$('#downloads button[data-button="close"]').addEventListener('click', closeDownloads);

$('#desk').dataset.dluX = DLU.x;
$('#desk').dataset.dluY = DLU.y;
call('GET', '/api/session').then(async (res) => {
  if (res.ok) signedIn(await res.json());
}).catch(() => {});
