'use strict';
// The page: signs in, draws the session's windows from their controls, and sends every
// key, click, drag and answer back to the host, one after the other.

const T = { String: 1, Prompt: 2, Group: 3, Option: 4, Sheet: 5, Tab: 6, Image: 7, Entry: 8, Button: 9, Region: 10,
  Progress: 11, Check: 12, Box: 13, List: 14, Combo: 15, Spin: 16, Text: 17, Line: 18, Panel: 19, Radio: 21,
  DropList: 33, DropCombo: 34, RichText: 40 };
const SHIFT = 0x100, CTRL = 0x200, ALT = 0x400;
// Browser keys the windows act on, as the runtime's key codes.
const KEYS = { Tab: 9, Enter: 13, Escape: 27, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
  ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46, F1: 112, F2: 113, F3: 114, F4: 115, F5: 116, F6: 117, F7: 118,
  F8: 119, F9: 120, F10: 121, F11: 122, F12: 123 };
// Keys an entry keeps for its own editing; Left and Right only inside its text (at its ends
// they go to the window, whose forms move to the previous or next control).
const EDITING = new Set([35, 36, 46]);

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
    options.headers['Content-Type'] = 'application/x-www-form-urlencoded';
    options.body = new URLSearchParams(fields || {}).toString();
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
// Posts in the order the person acted.
function send(path, fields) {
  queue = queue.then(() => call('POST', path, fields)).catch(() => {});
  return queue;
}

// --- signing in -------------------------------------------------------------------------------
function showSignIn(message) {
  csrf = ''; state = null; polling = false;
  $('#signin').hidden = false; $('#menu').hidden = true; $('#desk').replaceChildren();
  $('#signout').hidden = true; $('#files-button').hidden = true; $('#who').textContent = '';
  $('#signin-error').textContent = message || '';
}
function signedIn(info) {
  csrf = info.csrf;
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
      state = await res.json();
      seen = state.state;
      render();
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
function input(window, fields) { flush(); send('/api/input', { window: window.id, ...fields }); }
function keyCode(ev) {
  if (ev.key in KEYS) return KEYS[ev.key] | modifiers(ev);
  if (ev.ctrlKey && ev.key === "'") return 222 | CTRL;
  if ((ev.ctrlKey || ev.altKey) && /^[a-z0-9]$/i.test(ev.key)) return ev.key.toUpperCase().charCodeAt(0) | modifiers(ev);
  return 0;
}
function onKey(window, c, ev) {
  const code = keyCode(ev);
  if (!code) return;
  const editing = c && [T.Entry, T.Text, T.RichText, T.Spin, T.Combo, T.DropCombo].includes(c.type);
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

// --- drawing ----------------------------------------------------------------------------------
function render() {
  renderMenu();
  const desk = $('#desk');
  const active = document.activeElement;
  const keep = active && active.dataset && active.dataset.key && dirty.has(active.dataset.key)
    ? { key: active.dataset.key, start: active.selectionStart } : null;
  desk.replaceChildren();
  state.windows.forEach((w, i) => {
    if (i > 0) desk.append(el('div', { class: 'shade' }));
    desk.append(drawWindow(w, i));
  });
  if (state.dialog) desk.append(drawDialog(state.dialog));
  if (state.preview) desk.append(drawPreview(state.preview));
  if (state.failure) desk.append(el('div', { class: 'failure', textContent: state.failure }));
  if (keep) {
    const e = desk.querySelector(`[data-key="${keep.key}"]`);
    if (e) { e.value = dirty.get(keep.key); e.focus(); try { e.setSelectionRange(keep.start, keep.start); } catch (_) {} }
  } else if (!state.dialog && !state.preview && state.windows.length) {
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

function drawWindow(w, depth) {
  const body = el('div', { class: 'body' });
  const win = el('div', { class: 'window', 'data-caption': w.caption, 'data-procedure': w.procedure },
    el('div', { class: 'caption' }, el('span', { textContent: w.caption }),
      closeButton(w)), body);
  applyFont(body, w.font);
  win.style.left = `${20 + depth * 30}px`; win.style.top = `${20 + depth * 30}px`;
  win.style.zIndex = 10 + depth * 2;
  win.addEventListener('keydown', (ev) => onKey(w, null, ev));
  const inPlace = inPlaceEditors(w);
  const byParent = new Map();
  for (const c of w.controls) {
    if (inPlace.has(c)) continue;   // drawn in their list's row
    if (!byParent.has(c.parent)) byParent.set(c.parent, []);
    byParent.get(c.parent).push(c);
  }
  drawChildren(w, 0, body, byParent);
  return win;
}
// The editors of a list edited in place ("?EIP:column"), each placed over its column of the
// row being edited: editor -> { list, column }.
function inPlaceEditors(w) {
  const lists = w.controls.filter((c) => c.type === T.List && c.visible);
  const found = new Map();
  for (const c of w.controls) {
    const m = /^\?EIP:(\d+)$/.exec(c.use);
    if (!m || !c.visible) continue;
    const list = lists.find((l) => c.x >= l.x && c.x < l.x + l.w && c.y >= l.y && c.y <= l.y + l.h);
    if (list && list.selected >= 1 && list.selected <= (list.rows || []).length) found.set(c, { list: list.n, column: Number(m[1]) });
  }
  return found;
}
function closeButton(w) {
  const b = el('button', { type: 'button', textContent: '\u00d7', title: 'Close' });
  b.addEventListener('click', () => input(w, { kind: 'close' }));
  return b;
}
function drawChildren(w, parent, into, byParent) {
  for (const c of byParent.get(parent) || []) {
    if (!c.visible && c.type !== T.Tab) continue;
    const e = drawControl(w, c, byParent);
    if (!e) continue;
    if ([T.Prompt, T.List, T.Group, T.Option, T.Sheet, T.Text, T.RichText, T.Region, T.Panel, T.Line].includes(c.type)) {
      into.append(el('span', { class: 'newline' }));
    }
    into.append(e);
  }
}
function common(w, c, e) {
  e.classList.add('ctl');
  e.dataset.use = c.use; e.dataset.key = `${w.id}:${c.n}`;
  if (c.tip) e.title = c.tip;
  applyFont(e, fontOf(w, c));
  if (!c.enabled) { e.classList.add('disabled'); if ('disabled' in e) e.disabled = true; }
  return e;
}
function drawControl(w, c, byParent) {
  switch (c.type) {
    case T.Prompt: return common(w, c, el('label', { class: 'prompt', textContent: plain(c.text) }));
    case T.String: return common(w, c, el('span', { textContent: c.text }));
    case T.Group: case T.Option: case T.Panel: case T.Region: case T.Box: {
      const f = el('fieldset', {}, c.text ? el('legend', { textContent: plain(c.text) }) : null);
      drawChildren(w, c.n, f, byParent);
      if (c.type === T.Region) f.addEventListener('click', () => input(w, { kind: 'click', control: c.n }));
      return common(w, c, f);
    }
    case T.Sheet: return drawSheet(w, c, byParent);
    case T.Line: return common(w, c, el('hr'));
    case T.Image: return common(w, c, el('span', { class: 'icon', textContent: c.text || c.icon }));
    case T.Progress: return common(w, c, el('progress', { max: 100, value: Number(c.text) || 0 }));
    case T.Button: {
      // A button with neither text nor icon says what its tip says.
      const b = el('button', { type: 'button', textContent: plain(c.text) || (c.icon ? '' : c.tip) });
      if (c.icon) b.prepend(el('span', { class: 'icon', textContent: `[${c.icon}]` }));
      b.addEventListener('click', (ev) => input(w, { kind: 'click', control: c.n, mods: modifiers(ev) }));
      b.addEventListener('contextmenu', (ev) => { ev.preventDefault(); input(w, { kind: 'click', control: c.n, button: 2 }); });
      b.addEventListener('keydown', (ev) => onKey(w, c, ev));
      return common(w, c, b);
    }
    case T.Check: case T.Radio: {
      const box = el('input', { type: c.type === T.Check ? 'checkbox' : 'radio', checked: c.checked });
      box.addEventListener('click', (ev) => { ev.preventDefault(); input(w, { kind: 'click', control: c.n }); });
      box.addEventListener('keydown', (ev) => onKey(w, c, ev));
      const l = el('label', {}, box, ' ', plain(c.text));
      common(w, c, box);
      applyFont(l, fontOf(w, c));
      l.classList.add('ctl');
      return l;
    }
    case T.DropList: {
      const s = el('select');
      (c.rows || []).forEach((row, i) => s.append(el('option', { value: i + 1, textContent: row[0] ? row[0].t : '', selected: c.selected === i + 1 })));
      s.addEventListener('change', () => input(w, { kind: 'choose', control: c.n, row: s.value }));
      s.addEventListener('keydown', (ev) => onKey(w, c, ev));
      return common(w, c, s);
    }
    case T.List: return drawList(w, c, inPlaceEditors(w));
    case T.Text: case T.RichText: return editor(w, c, el('textarea', { rows: 3, cols: 40 }));
    default: {   // entries, spins and combos
      const i = el('input', { type: 'text', size: Math.max(8, Math.min(40, Math.round(c.w / 4) || 20)) });
      if (c.rows && c.rows.length) {
        const id = `dl-${w.id}-${c.n}`;
        i.setAttribute('list', id);
        const dl = el('datalist', { id });
        for (const row of c.rows) dl.append(el('option', { value: row[0] ? row[0].t : '' }));
        const span = el('span', {}, editor(w, c, i), dl);
        return span;
      }
      return editor(w, c, i);
    }
  }
}
function editor(w, c, e) {
  const key = `${w.id}:${c.n}`;
  e.value = dirty.has(key) ? dirty.get(key) : c.text.replace(/\s+$/, '');
  common(w, c, e);
  e.addEventListener('input', () => dirty.set(key, e.value));
  e.addEventListener('keydown', (ev) => onKey(w, c, ev));
  e.addEventListener('mousedown', (ev) => {
    if (ev.button === 0 && ev.ctrlKey) { ev.preventDefault(); input(w, { kind: 'click', control: c.n, mods: CTRL }); }
  });
  e.addEventListener('contextmenu', (ev) => { ev.preventDefault(); input(w, { kind: 'click', control: c.n, button: 2 }); });
  return e;
}
function drawSheet(w, c, byParent) {
  const tabs = (byParent.get(c.n) || []).filter((t) => t.type === T.Tab);
  const bar = el('div', { class: 'tabs' });
  const page = el('div', { class: 'page' });
  tabs.forEach((t, i) => {
    const on = c.selected === i + 1;
    const b = el('button', { type: 'button', textContent: plain(t.text), class: on ? 'on' : '', 'data-use': t.use });
    b.disabled = !t.enabled;
    applyFont(b, fontOf(w, t));
    b.addEventListener('click', () => input(w, { kind: 'tab', control: t.n }));
    bar.append(b);
    if (on) drawChildren(w, t.n, page, byParent);
  });
  return common(w, c, el('div', { class: 'sheet' }, bar, page));
}
function drawList(w, c, inPlace) {
  const editors = new Map();   // column -> editor control
  for (const [e, at] of inPlace) if (at.list === c.n) editors.set(at.column, e);
  const table = el('table');
  const head = el('tr');
  (c.headers || []).forEach((h, i) => {
    const th = el('th', { textContent: h });
    th.addEventListener('click', (ev) => input(w, { kind: 'click', control: c.n, zone: 'header', row: 0, column: i + 1, mods: modifiers(ev) }));
    th.addEventListener('dblclick', () => input(w, { kind: 'click', control: c.n, zone: 'divider', row: 0, column: i + 1, double: 1 }));
    head.append(th);
  });
  table.append(head);
  (c.rows || []).forEach((row, r) => {
    const tr = el('tr', { class: (r % 2 ? 'even' : '') + (c.selected === r + 1 ? ' sel' : ''), 'data-row': r + 1, draggable: true });
    row.forEach((cell, col) => {
      const td = el('td', { textContent: cell.t });
      if (cell.icon) td.prepend(el('span', { class: 'icon', textContent: `[${cell.icon}]` }));
      const selected = c.selected === r + 1;
      const fg = selected ? cell.sfg : cell.fg, bg = selected ? cell.sbg : cell.bg;
      if (fg) td.style.color = fg;
      if (bg) td.style.background = bg;
      if (cell.tip) td.title = cell.tip;
      const at = (ev, extra) => input(w, { kind: 'click', control: c.n, zone: 'row', row: r + 1, column: col + 1, mods: modifiers(ev), ...extra });
      td.addEventListener('click', (ev) => at(ev, {}));
      td.addEventListener('dblclick', (ev) => at(ev, { double: 1 }));
      td.addEventListener('contextmenu', (ev) => { ev.preventDefault(); at(ev, { button: 2 }); });
      const inside = selected && editors.get(col + 1);
      if (inside) {
        const i = editor(w, inside, el('input', { type: 'text', class: 'in-place' }));
        for (const kind of ['click', 'dblclick', 'contextmenu']) i.addEventListener(kind, (ev) => ev.stopPropagation());
        td.replaceChildren(i);
        tr.draggable = false;
      }
      tr.append(td);
    });
    tr.addEventListener('dragstart', (ev) => ev.dataTransfer.setData('text/plain', JSON.stringify({ window: w.id, control: c.n, row: r + 1 })));
    tr.addEventListener('dragover', (ev) => ev.preventDefault());
    tr.addEventListener('drop', (ev) => {
      ev.preventDefault();
      const from = JSON.parse(ev.dataTransfer.getData('text/plain') || '{}');
      if (from.window !== w.id) return;
      input(w, { kind: 'drag', control: from.control, row: from.row, target: c.n, targetRow: r + 1, mods: modifiers(ev) });
    });
    table.append(tr);
  });
  const box = el('div', { class: 'list' + (w.focus === c.n ? ' focused' : ''), tabIndex: 0 }, table);
  box.addEventListener('keydown', (ev) => onKey(w, c, ev));
  return common(w, c, box);
}

// --- dialogs ----------------------------------------------------------------------------------
function dialogBox(title, kind, ...content) {
  return el('div', { class: `dialog ${kind}`, role: 'dialog', 'data-dialog': kind },
    el('div', { class: 'caption', textContent: title || '' }), ...content);
}
function answer(fields) { flush(); send('/api/answer', fields); }
function drawDialog(d) {
  if (d.kind === 'message') {
    const buttons = el('div', { class: 'buttons' });
    d.buttons.forEach((label, i) => {
      const b = el('button', { type: 'button', textContent: plain(label), 'data-button': plain(label) });
      b.addEventListener('click', () => answer({ choice: i + 1 }));
      buttons.append(b);
      if (d.defaultButton === i + 1) setTimeout(() => b.focus());
    });
    const icon = { exclamation: '!', question: '?', information: 'i' }[d.icon];
    const text = el('div', { class: 'body' }, icon ? el('span', { class: 'msgicon', textContent: icon }) : null);
    d.text.split('|').forEach((line, i) => { if (i) text.append(el('br')); text.append(line); });
    const box = dialogBox(d.title, 'message', text, buttons);
    box.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') answer({ cancel: 1 }); });
    return box;
  }
  if (d.kind === 'popup') {
    const menu = el('div', { class: 'popup', 'data-dialog': 'popup', tabIndex: 0 });
    for (const item of d.items) {
      if (item.separator) { menu.append(el('hr')); continue; }
      const row = el('div', { class: item.disabled ? 'off' : '', 'data-item': item.text },
        el('span', { textContent: item.text }), el('span', { textContent: item.hint }));
      if (!item.disabled) row.addEventListener('click', () => answer({ choice: item.number }));
      menu.append(row);
    }
    menu.style.left = `${Math.max(40, d.x)}px`; menu.style.top = `${Math.max(60, d.y)}px`;
    menu.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') answer({ choice: 0 }); });
    setTimeout(() => menu.focus());
    return menu;
  }
  if (d.kind === 'file') {
    const name = el('input', { type: 'text', value: d.fileName, size: 40, 'data-use': 'file-name' });
    const ok = el('button', { type: 'button', textContent: d.save ? 'Save' : 'Open' });
    ok.addEventListener('click', () => answer({ file: name.value }));
    const cancel = el('button', { type: 'button', textContent: 'Cancel' });
    cancel.addEventListener('click', () => answer({ cancel: 1 }));
    return dialogBox(d.title || (d.save ? 'Save As' : 'Open'), 'file',
      el('div', { class: 'body' }, el('div', { textContent: 'File name' }), name),
      el('div', { class: 'buttons' }, ok, cancel));
  }
  const date = el('input', { type: 'date', value: d.iso });
  const ok = el('button', { type: 'button', textContent: 'OK' });
  ok.addEventListener('click', () => answer({ date: date.value }));
  const cancel = el('button', { type: 'button', textContent: 'Cancel' });
  cancel.addEventListener('click', () => answer({ cancel: 1 }));
  return dialogBox(d.title || 'Calendar', 'calendar', el('div', { class: 'body' }, date), el('div', { class: 'buttons' }, ok, cancel));
}
function drawPreview(p) {
  const pages = el('div', { class: 'pages' });
  for (let n = 1; n <= p.pages; n++) pages.append(el('img', { src: `/api/preview/page?n=${n}&s=${seen}`, alt: `Page ${n}` }));
  const buttons = el('div', { class: 'buttons' });
  ['print', 'pdf', 'email', 'export'].forEach((name, i) => {
    const b = el('button', { type: 'button', textContent: p.buttons[i], 'data-button': name });
    b.addEventListener('click', () => send('/api/preview', { button: name }));
    buttons.append(b);
  });
  const close = el('button', { type: 'button', textContent: 'Close', 'data-button': 'close' });
  close.addEventListener('click', () => send('/api/preview', { button: 'close' }));
  buttons.append(close);
  return dialogBox('Print Preview', 'preview', pages, buttons);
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

call('GET', '/api/session').then(async (res) => {
  if (res.ok) signedIn(await res.json());
}).catch(() => {});
