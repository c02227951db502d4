'use strict';
// The page: signs in, follows the session's state, draws its windows (windows.js) and dialogs
// (dialogs.js), and sends every key, click, drag and answer back to the host.

// --- signing in -------------------------------------------------------------------------------
function showSignIn(message) {
  csrf = ''; state = null; polling = false;
  $('#signin').hidden = false; $('#menu').hidden = true; $('#desk').replaceChildren();
  $('#signout').hidden = true; $('#files-button').hidden = true; $('#who').textContent = '';
  $('#offers').replaceChildren();
  $('#signin-error').textContent = message || '';
}
function signedIn(info) {
  csrf = info.csrf;
  offersFetched = null;
  $('#signin').hidden = true; $('#menu').hidden = false;
  $('#signout').hidden = false; $('#files-button').hidden = false;
  $('#who').textContent = `${info.user} / ${info.company}`;
  seen = null;
  if (!polling) { polling = true; poll(); }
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

async function poll() {
  while (polling) {
    try {
      const res = await call('GET', seen === null ? '/api/state' : `/api/state?seen=${seen}&wait=25000`);
      if (!res.ok) { await new Promise((r) => setTimeout(r, 1000)); continue; }
      const changes = takeState(await res.json());
      seen = state.state;
      renderWhenReleased(changes);
      fetchOffers(state.offers || [], state.downloads || []);
    } catch (e) {
      if (!csrf) return;
      await new Promise((r) => setTimeout(r, 1000));
    }
  }
}

// --- input ------------------------------------------------------------------------------------
function modifiers(ev) { return (ev.shiftKey ? SHIFT : 0) | (ev.ctrlKey ? CTRL : 0) | (ev.altKey ? ALT : 0); }
// Typed text goes to the host before anything else the person does.
function flush() {
  for (const [key, text] of dirty) {
    const [window, control] = key.split(':');
    send('/api/input', { window, kind: 'type', control, text, replace: 1 });
  }
  dirty.clear();
}
function input(window, fields) { flush(); movedTo = null; send('/api/input', { window: window.id, ...fields }); }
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
function onKey(window, c, ev) {
  const code = keyCode(ev);
  if (!code) return;
  const editing = c && EDITS_TEXT.has(c.type);
  if (editing && ev.code in KEYPAD && !(ev.ctrlKey || ev.altKey)) return;   // typed into the entry
  const t = ev.target;
  const inside = editing && typeof t.selectionStart === 'number' &&
    ((code === 37 && (t.selectionStart > 0 || t.selectionEnd > 0)) || (code === 39 && t.selectionEnd < t.value.length));
  if ((editing && EDITING.has(code)) || inside || (editing && (c.type === T.Text || c.type === T.RichText) && [13, 38, 40].includes(code))) {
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
// came and keeps a link to it. Offers made before this page was loaded are only listed.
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
    const close = el('button', { type: 'button', textContent: '\u00d7', title: 'Close' });
    close.addEventListener('click', () => note.remove());
    note.append(close);
    $('#offers').append(note);
    if (o.print) printDocument(href); else link.click();
  }
  offersFetched = Math.max(offersFetched, latest);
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
  setTimeout(() => { if (!pressed && state) render(null); });   // after the click's own events
};
document.addEventListener('pointerup', release, true);
document.addEventListener('pointercancel', release, true);

// A partial state carries each window's own fields and only the controls that changed; they
// are merged into the windows the page has. Answers, for a partial state, each window's id
// with its version before and its changed controls (none for a window new to the page).
function takeState(next) {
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
  const overlay = (st) => JSON.stringify([st.windows.map((w) => w.id), st.dialog, st.preview, st.failure]);
  const same = overlay(next) === overlay(state);
  state = next;
  return same ? changes : null;
}
// When only the rows, selection or scrolling of lists without editors changed, those lists
// are updated in place and nothing else is drawn anew; false when more changed.
const withoutRows = (c) => JSON.stringify({ ...c, rows: null, first: null, count: null, selected: null });
const windowFields = (w) => JSON.stringify({ ...w, controls: null });
function patchLists(changes) {
  const patches = [];
  for (const w of state.windows) {
    const change = changes.get(w.id);
    if (!change || windowFields(change.old) !== windowFields(w)) return false;
    if (!change.controls.length) continue;
    if (inPlaceEditors(w).size || inPlaceEditors(change.old).size) return false;
    for (const c of change.controls) {
      const old = change.old.controls[c.n - 1];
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
  if (!drawing && ev.target.dataset.key && ev.target.closest('.window')) movedTo = ev.target.dataset.key;
});
function render(changes) {
  drawing = true;
  try { draw(changes); } finally { drawing = false; }
}
function draw(changes) {
  renderMenu();
  if (changes && patchLists(changes)) return;
  const desk = $('#desk');
  const active = document.activeElement;
  const at = active && active.dataset && active.dataset.key;
  // The person's place: the entry they are typing into, or the control they moved to.
  const keep = at && (dirty.has(at) || at === movedTo)
    ? { key: at, start: active.selectionStart, end: active.selectionEnd } : null;
  desk.replaceChildren();
  state.windows.forEach((w, i) => {
    if (i > 0) desk.append(el('div', { class: 'shade' }));
    desk.append(drawWindow(w, i));
  });
  if (state.dialog) desk.append(drawDialog(state.dialog));
  if (state.preview) desk.append(drawPreview(state.preview));
  if (state.failure) desk.append(el('div', { class: 'failure', textContent: state.failure }));
  if (state.dialog || state.preview) return;   // the dialog holds the focus
  const kept = keep && desk.querySelector(`[data-key="${keep.key}"]`);
  if (kept) {
    if (dirty.has(keep.key)) kept.value = dirty.get(keep.key);
    kept.focus();
    try { kept.setSelectionRange(keep.start, keep.end); } catch (_) {}   // a control without text
  } else if (state.windows.length) {
    // The focus ring follows the control the top window has selected.
    const top = state.windows[state.windows.length - 1];
    const e = desk.querySelector(`[data-key="${top.id}:${top.focus}"]`);
    if (e) e.focus();
  }
}

function renderMenu() {
  const menu = $('#menu');
  menu.replaceChildren();
  let heading = null;
  for (const item of state.menu) {
    if (item.subsystem !== heading) { heading = item.subsystem; menu.append(el('h2', { textContent: heading })); }
    const b = el('button', { type: 'button', textContent: item.caption, disabled: !item.enabled || state.busy,
      title: item.enabled ? item.name : `${item.name} (not available yet)`, 'data-procedure': item.name });
    b.addEventListener('click', () => send('/api/run', { name: item.name }));
    menu.append(b);
  }
}

// --- the files produced for this session ------------------------------------------------------
$('#files-button').addEventListener('click', async () => {
  const res = await call('GET', '/api/downloads');
  const { files } = await res.json();
  const list = el('div', { class: 'filelist' });
  for (const f of files) list.append(el('div', {}, el('a', { href: `/api/download?id=${encodeURIComponent(f.id)}`, textContent: f.name, download: f.name })));
  if (!files.length) list.append(el('div', { textContent: 'Nothing has been produced for you yet.' }));
  const close = el('button', { type: 'button', textContent: 'Close' });
  const box = dialogBox('Downloads', 'files', el('div', { class: 'body' }, list), el('div', { class: 'buttons' }, close));
  close.addEventListener('click', () => box.remove());
  document.body.append(box);
});

$('#desk').dataset.dluX = DLU.x;
$('#desk').dataset.dluY = DLU.y;
call('GET', '/api/session').then(async (res) => {
  if (res.ok) signedIn(await res.json());
}).catch(() => {});
