'use strict';
// Draws the session's windows from their controls. A window that declares its size is laid
// out by its own geometry: every control that declares a place stands there, in dialog units
// scaled by DLU (one scale for the whole page); its controls without a place flow inside their
// group or tab. A window without a size flows its controls in declaration order.

const CONTAINERS = new Set([T.Group, T.Option, T.Panel, T.Region, T.Box]);
const FLOW_BREAK = new Set([T.Prompt, T.List, T.Group, T.Option, T.Sheet, T.Text, T.RichText, T.Region, T.Panel, T.Line]);
const EDITS_TEXT = new Set([T.Entry, T.Text, T.RichText, T.Spin, T.Combo, T.DropCombo]);
const windowPlaces = new Map();   // window id -> { left, top } where the person moved it

const px = (n) => `${Math.round(n * 100) / 100}px`;
const placed = (c) => c.w > 0 && c.h > 0;
const designed = (w) => w.width > 0 && w.height > 0;

// Where the pointer of `ev` is inside the window body `body`, in dialog units.
function pointerAt(body, ev) {
  const r = body.getBoundingClientRect();
  return { mouseX: Math.round((ev.clientX - r.left) / DLU.x), mouseY: Math.round((ev.clientY - r.top) / DLU.y) };
}

function drawWindow(w, depth) {
  const body = el('div', { class: designed(w) ? 'body designed' : 'body' });
  if (designed(w)) { body.style.width = px(w.width * DLU.x); body.style.height = px(w.height * DLU.y); }
  const caption = el('div', { class: 'caption' }, el('span', { textContent: w.caption }), closeButton(w));
  const icon = w.icon && iconOf(w.icon);
  if (icon) caption.prepend(icon);
  const win = el('div', { class: 'window', 'data-caption': w.caption, 'data-procedure': w.procedure,
    'data-window': w.id, tabIndex: -1 }, caption, body);
  applyFont(body, w.font);
  const place = windowPlaces.get(w.id) || { left: 20 + depth * 30, top: 20 + depth * 30 };
  win.style.left = px(place.left); win.style.top = px(place.top);
  win.style.zIndex = 10 + depth * 2;
  movable(win, caption, w.id);
  win.addEventListener('keydown', (ev) => onKey(w, null, ev));
  const inPlace = inPlaceEditors(w);
  const byParent = new Map();
  for (const c of w.controls) {
    if (inPlace.has(c)) continue;   // drawn in their list's row
    if (!byParent.has(c.parent)) byParent.set(c.parent, []);
    byParent.get(c.parent).push(c);
  }
  drawChildren({ w, body, byParent, inPlace }, 0, body);
  return win;
}
// Texts that do not fit the box their window declares (the page's font is wider than the one
// the window was designed with) get the width they need: a button or prompt widens into the
// free space on its right, within the window, and what still does not fit is drawn a little
// smaller. Runs once the window stands on the page, where text can be measured.
function fitTexts(body) {
  const boxes = [...body.querySelectorAll(':scope > .placed')].map((e) => ({
    e, left: e.offsetLeft, top: e.offsetTop, right: e.offsetLeft + e.offsetWidth, bottom: e.offsetTop + e.offsetHeight,
  }));
  // A button, prompt or box two lines high or more takes its text on several lines, as its
  // window was drawn; one a line high keeps it on one.
  for (const { e } of boxes) {
    if (e.matches('button, label') && e.clientHeight >= 2 * parseFloat(getComputedStyle(e).fontSize) * 1.1) e.style.whiteSpace = 'normal';
  }
  // Its lines stand close enough to all fit its height, and a little smaller if they must.
  for (const { e } of boxes) {
    if (e.style.whiteSpace !== 'normal' || e.scrollHeight <= e.clientHeight + 0.5) continue;
    e.style.lineHeight = '1.1';
    for (let size = parseFloat(getComputedStyle(e).fontSize); e.scrollHeight > e.clientHeight + 0.5 && size > MIN_FONT_PX;)
      e.style.fontSize = px(size -= 0.5);
  }
  const short = boxes.filter((b) => b.e.matches('button, label') && overflows(b.e));
  const groups = boxes.filter((g) => g.e.matches('fieldset:not(.bare)'));
  for (const b of short) {
    const onRight = boxes.filter((o) => o !== b && o.left >= b.right - 1 && o.top < b.bottom && o.bottom > b.top);
    // Within the group it stands in, clear of its frame.
    const around = groups.filter((g) => g.left <= b.left && g.right >= b.right && g.top <= b.top && g.bottom >= b.bottom);
    const limit = Math.min(body.clientWidth, ...onRight.map((o) => o.left),
      ...around.map((g) => g.right - GROUP_FRAME_PX));
    const grow = Math.min(b.e.scrollWidth - b.e.clientWidth, limit - b.right);
    if (grow > 0) b.e.style.width = px(b.right - b.left + grow);
  }
  for (const { e } of short) {
    if (!overflows(e)) continue;
    const size = parseFloat(getComputedStyle(e).fontSize);
    e.style.fontSize = px(Math.max(MIN_FONT_PX, Math.floor((size * e.clientWidth * 10) / e.scrollWidth) / 10));
  }
}
const overflows = (e) => e.scrollWidth > e.clientWidth + 0.5;
const GROUP_FRAME_PX = 3;   // a group's frame and the gap inside it

// The person drags a window by its caption; the page keeps it where it was put.
function movable(win, caption, id) {
  caption.addEventListener('pointerdown', (ev) => {
    if (ev.button !== 0 || ev.target.closest('button')) return;
    const start = { x: ev.clientX, y: ev.clientY, left: win.offsetLeft, top: win.offsetTop };
    caption.setPointerCapture(ev.pointerId);
    const move = (m) => {
      const place = { left: Math.max(0, start.left + m.clientX - start.x), top: Math.max(0, start.top + m.clientY - start.y) };
      windowPlaces.set(id, place);
      win.style.left = px(place.left); win.style.top = px(place.top);
    };
    const stop = () => { caption.removeEventListener('pointermove', move); caption.removeEventListener('pointerup', stop); };
    caption.addEventListener('pointermove', move);
    caption.addEventListener('pointerup', stop);
  });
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
    const first = list ? list.first || 1 : 0;
    if (list && list.selected >= first && list.selected < first + (list.rows || []).length) {
      found.set(c, { list: list.n, column: Number(m[1]) });
    }
  }
  return found;
}
function closeButton(w) {
  const b = el('button', { type: 'button', textContent: '\u00d7', title: 'Close' });
  b.addEventListener('click', () => input(w, { kind: 'close' }));
  return b;
}
// Draws the visible children of `parent` into `into`; in a designed window those with a place
// go onto the window's body at it. A container's children are drawn after the container, so
// that they stand in front of it.
function drawChildren(ctx, parent, into) {
  for (const c of ctx.byParent.get(parent) || []) {
    if (!c.visible) continue;
    const e = drawControl(ctx, c);
    const box = designed(ctx.w) && (placed(c) ? c : boxAround(ctx, c));
    if (box) {
      e.classList.add('placed');
      Object.assign(e.style, { left: px(box.x * DLU.x), top: px(box.y * DLU.y), width: px(box.w * DLU.x), height: px(box.h * DLU.y) });
      ctx.body.append(e);
    } else if (designed(ctx.w) && c.type === T.Image) {
      // A picture at its natural size stands at its place.
      e.classList.add('placed');
      Object.assign(e.style, { left: px(c.x * DLU.x), top: px(c.y * DLU.y) });
      ctx.body.append(e);
    } else {
      if (FLOW_BREAK.has(c.type)) into.append(el('span', { class: 'newline' }));
      into.append(e);
    }
    if (e.inner) drawChildren(ctx, e.inner.parent, e.inner.into);
  }
}
// A sheet or group declared without a place of its own stands around the controls placed in
// it (on any of its tabs), leaving room for its tabs or its caption; null when none is placed.
const SURROUND = { [T.Sheet]: { side: 4, top: 16, bottom: 4 }, default: { side: 4, top: 10, bottom: 4 } };
function boxAround(ctx, c) {
  const inside = [];
  const walk = (parent) => {
    for (const child of ctx.byParent.get(parent) || []) { if (placed(child)) inside.push(child); walk(child.n); }
  };
  walk(c.n);
  if (!inside.length) return null;
  const m = SURROUND[c.type] || SURROUND.default;
  const left = Math.min(...inside.map((k) => k.x)) - m.side, top = Math.min(...inside.map((k) => k.y)) - m.top;
  const right = Math.max(...inside.map((k) => k.x + k.w)) + m.side, bottom = Math.max(...inside.map((k) => k.y + k.h)) + m.bottom;
  return { x: Math.max(0, left), y: Math.max(0, top), w: right - Math.max(0, left), h: bottom - Math.max(0, top) };
}
function common(w, c, e) {
  e.classList.add('ctl');
  e.dataset.use = c.use; e.dataset.key = `${w.id}:${c.n}`;
  if (c.tip) e.title = c.tip;
  if (c.skip) e.tabIndex = -1;   // no Tab stop (a lookup button): reached by its key and the mouse
  applyFont(e, fontOf(w, c));
  if (!c.enabled) { e.classList.add('disabled'); if ('disabled' in e) e.disabled = true; }
  return e;
}
function drawControl(ctx, c) {
  const { w } = ctx;
  switch (c.type) {
    case T.Prompt: {
      // A prompt may lead with an icon, as a legend does.
      const label = el('label', { class: 'prompt', textContent: plain(c.text) });
      const icon = c.icon && iconOf(c.icon);
      if (icon) label.prepend(icon, ' ');
      return common(w, c, label);
    }
    case T.String: return common(w, c, el('span', { textContent: c.text }));
    case T.Group: case T.Option: case T.Panel: case T.Region: case T.Box: {
      // A group without a caption only holds its controls, enabled and hidden as one: no frame.
      const f = el('fieldset', { class: c.type === T.Group && !c.text ? 'bare' : '' },
        c.text ? el('legend', { textContent: plain(c.text) }) : null);
      if (c.type === T.Region) {
        f.addEventListener('click', () => input(w, { kind: 'click', control: c.n }));
        f.addEventListener('mouseenter', () => input(w, { kind: 'hover', control: c.n, inside: 1 }));
        f.addEventListener('mouseleave', () => input(w, { kind: 'hover', control: c.n, inside: 0 }));
      }
      f.inner = { parent: c.n, into: f };
      return common(w, c, f);
    }
    case T.Sheet: return drawSheet(ctx, c);
    case T.Line: return common(w, c, el('hr'));
    case T.Image: return drawImage(w, c);
    case T.Progress: return common(w, c, el('progress', { max: 100, value: Number(c.text) || 0 }));
    case T.Button: {
      // A button with neither text nor icon says what its tip says.
      const b = el('button', { type: 'button', textContent: plain(c.text) || (iconOf(c.icon) ? '' : c.tip) });
      const icon = c.icon && iconOf(c.icon);
      if (icon) b.prepend(icon);
      if (c.isDefault) b.classList.add('default');
      b.addEventListener('click', (ev) => input(w, { kind: 'click', control: c.n, mods: modifiers(ev) }));
      b.addEventListener('contextmenu', (ev) => { ev.preventDefault(); rightClick(ctx, ev, { control: c.n }); });
      b.addEventListener('keydown', (ev) => onKey(w, c, ev));
      return common(w, c, b);
    }
    case T.Check: case T.Radio: {
      // A read-only box shows its value and takes no click.
      const box = el('input', { type: c.type === T.Check ? 'checkbox' : 'radio', checked: c.checked });
      if (c.readOnly) { box.setAttribute('aria-readonly', 'true'); box.classList.add('readonly'); }
      box.addEventListener('click', (ev) => { ev.preventDefault(); if (!c.readOnly) input(w, { kind: 'click', control: c.n }); });
      box.addEventListener('keydown', (ev) => onKey(w, c, ev));
      const l = el('label', {}, box, ' ', plain(c.text));
      common(w, c, box);
      applyFont(l, fontOf(w, c));
      l.classList.add('ctl');
      return l;
    }
    case T.DropList: {
      const s = el('select');
      // A read-only list offers only the value it shows.
      (c.rows || []).forEach((row, i) => s.append(el('option', { value: i + 1, textContent: row[0] ? row[0].t : '',
        selected: c.selected === i + 1, disabled: c.readOnly && c.selected !== i + 1 })));
      // A list with no row chosen shows none, not its first row as the browser would: what it
      // shows is what the window holds, and the person chooses.
      if (!(c.selected >= 1 && c.selected <= s.options.length)) s.selectedIndex = -1;
      if (c.readOnly) { s.setAttribute('aria-readonly', 'true'); s.classList.add('readonly'); }
      s.addEventListener('change', () => input(w, { kind: 'choose', control: c.n, row: s.value }));
      s.addEventListener('keydown', (ev) => onKey(w, c, ev));
      return common(w, c, s);
    }
    case T.List: return drawList(ctx, c);
    case T.DesignSurface: return drawDesignSurface(ctx, c);
    case T.Text: case T.RichText: return editor(ctx, c, el('textarea', { rows: 3, cols: 40 }));
    default: {   // entries, spins and combos
      const i = el('input', { type: 'text', size: Math.max(8, Math.min(40, Math.round(c.w / 4) || 20)) });
      if (c.rows && c.rows.length) {
        const id = `dl-${w.id}-${c.n}`;
        i.setAttribute('list', id);
        const dl = el('datalist', { id });
        for (const row of c.rows) dl.append(el('option', { value: row[0] ? row[0].t : '' }));
        return el('span', { class: 'with-list' }, editor(ctx, c, i), dl);
      }
      return editor(ctx, c, i);
    }
  }
}
// An image control shows its picture fitted into its box, or at its natural size when it has
// no size; a missing or unreadable file shows the "no photo" picture.
function drawImage(w, c) {
  const img = el('img', { alt: c.tip || '', class: placed(c) ? 'picture fitted' : 'picture' });
  if (placed(c)) { img.style.width = px(c.w * DLU.x); img.style.height = px(c.h * DLU.y); }
  const noPhoto = () => { img.src = NO_PHOTO; img.dataset.image = 'none'; };
  img.addEventListener('error', noPhoto, { once: true });
  if (c.image) { img.src = c.image; img.dataset.image = 'file'; } else noPhoto();
  return common(w, c, img);
}
// A right click at the pointer: the window learns where, so that its popup opens there.
function rightClick(ctx, ev, fields) {
  input(ctx.w, { kind: 'click', button: 2, ...pointerAt(ctx.body, ev), ...fields });
}
// An editable control; a read-only one shows its text, can be selected and copied, takes no typing.
function editor(ctx, c, e) {
  const { w } = ctx;
  const key = `${w.id}:${c.n}`;
  e.value = dirty.has(key) ? dirty.get(key) : c.text.replace(/\s+$/, '');
  common(w, c, e);
  if (c.readOnly) { e.readOnly = true; e.classList.add('readonly'); }
  e.addEventListener('input', () => typed(key, e.value));
  e.addEventListener('keydown', (ev) => onKey(w, c, ev));
  e.addEventListener('mousedown', (ev) => {
    if (ev.button === 0 && ev.ctrlKey) { ev.preventDefault(); input(w, { kind: 'click', control: c.n, mods: CTRL }); }
  });
  e.addEventListener('contextmenu', (ev) => { ev.preventDefault(); rightClick(ctx, ev, { control: c.n }); });
  return e;
}
// A sheet shows the tabs that are not hidden; the selected tab's controls follow the sheet.
// A sheet in wizard style shows only the selected tab's controls: the window steps through them.
function drawSheet(ctx, c) {
  const { w } = ctx;
  const tabs = (ctx.byParent.get(c.n) || []).filter((t) => t.type === T.Tab);
  const bar = el('div', { class: c.wizard ? 'tabs wizard' : 'tabs' });
  const page = el('div', { class: 'page' });
  const sheet = common(w, c, el('div', { class: 'sheet' }, bar, page));
  tabs.forEach((t, i) => {
    if (!t.visible) return;
    const on = c.selected === i + 1;   // counted among all the sheet's tabs, hidden ones too
    const b = el('button', { type: 'button', textContent: plain(t.text), class: on ? 'on' : '', 'data-use': t.use });
    b.disabled = !t.enabled;
    applyFont(b, fontOf(w, t));
    b.addEventListener('click', () => input(w, { kind: 'tab', control: t.n }));
    if (!c.wizard) bar.append(b);
    if (on) sheet.inner = { parent: t.n, into: page };
  });
  return sheet;
}
// A list shows the rows in view; the host sends them from its row `first`. Its rows are
// filled in place as the person scrolls, moves the selection or finds a row, and the wheel
// scrolls it a few rows at a time.
function drawList(ctx, c) {
  const { w } = ctx;
  const table = el('table');
  // A group's header stands in a row of its own over all its columns, one cell wide as they
  // are together, and each column keeps its own header below it. A click on either row is
  // one on the heading of the column it starts at.
  const heading = (text, column) => {
    const th = el('th', { textContent: text });
    th.addEventListener('click', (ev) => input(w, { kind: 'click', control: c.n, zone: 'header', row: 0, column, mods: modifiers(ev) }));
    th.addEventListener('dblclick', () => input(w, { kind: 'click', control: c.n, zone: 'divider', row: 0, column, double: 1 }));
    return th;
  };
  const groups = (c.groups || []).filter((g) => g.h);
  const headers = c.headers || [];
  if (groups.length) {
    const over = el('tr', { class: 'groups' });
    for (let column = 1; column <= headers.length; column++) {
      const group = groups.find((g) => g.first === column);
      const th = heading(group ? group.h : '', column);
      if (group) {
        th.colSpan = group.last - group.first + 1;
        column = group.last;
      }
      over.append(th);
    }
    table.append(over);
  }
  table.append(el('tr', {}, ...headers.map((header, i) => heading(header, i + 1))));
  table.dataset.heads = table.rows.length;
  // Where on the rows the pointer is: the row's number in the list and the cell's column (a
  // row dragged by itself counts as its first).
  const cellAt = (ev) => {
    const tr = ev.target.closest('tr[data-row]');
    if (!tr) return null;
    const td = ev.target.closest('td');
    return { control: c.n, zone: 'row', row: Number(tr.dataset.row), column: td ? td.cellIndex + 1 : 1 };
  };
  const onCell = (kind, act) => table.addEventListener(kind, (ev) => { const at = cellAt(ev); if (at) act(at, ev); });
  onCell('click', (at, ev) => input(w, { kind: 'click', ...at, mods: modifiers(ev) }));
  onCell('dblclick', (at, ev) => input(w, { kind: 'click', ...at, mods: modifiers(ev), double: 1 }));
  onCell('contextmenu', (at, ev) => { ev.preventDefault(); rightClick(ctx, ev, { ...at, mods: modifiers(ev) }); });
  onCell('dragstart', (at, ev) => {
    ev.dataTransfer.setData('text/plain', JSON.stringify({ window: w.id, control: c.n, row: at.row }));
    dragging = { window: w.id, ids: signatures(box.dataset.dragId) };
  });
  // Only a list that accepts one of the dragged list's signatures takes the drop; over it the
  // pointer shows the list's drop cursor, elsewhere the browser's own "no drop" one.
  const accepts = () => dragging && dragging.window === w.id &&
    signatures(box.dataset.dropId).some((id) => dragging.ids.includes(id));
  const leave = () => { delete box.dataset.dropping; };
  table.addEventListener('dragover', (ev) => {
    if (!accepts()) return;
    ev.preventDefault();
    box.dataset.dropping = box.dataset.dropCursor || 'default';
  });
  table.addEventListener('dragleave', (ev) => { if (!table.contains(ev.relatedTarget)) leave(); });
  table.addEventListener('dragend', () => { dragging = null; });
  onCell('drop', (at, ev) => {
    ev.preventDefault();
    leave();
    const from = JSON.parse(ev.dataTransfer.getData('text/plain') || '{}');
    dragging = null;
    if (from.window !== w.id) return;
    input(w, { kind: 'drag', control: from.control, row: from.row, target: c.n, targetRow: at.row, mods: modifiers(ev) });
  });
  const box = el('div', { class: 'list' + (w.focus === c.n ? ' focused' : ''), tabIndex: 0 }, table);
  box.addEventListener('keydown', (ev) => onKey(w, c, ev));
  let wheel = 0;
  box.addEventListener('wheel', (ev) => {
    ev.preventDefault();
    if (!ev.deltaY) return;
    if (!wheel) setTimeout(() => { input(w, { kind: 'scroll', control: c.n, row: Math.max(1, Number(box.dataset.first) + wheel) }); wheel = 0; }, 40);
    wheel += Math.sign(ev.deltaY) * WHEEL_ROWS;
  }, { passive: false });
  box.refill = (now) => fillRows(ctx, now, table, box);
  box.refill(c);
  return common(w, c, box);
}
// The list being dragged, while it is: its window and the signatures it is dragged with.
let dragging = null;
// A list's drag or drop signatures ("List|Items"), compared without regard to case.
const signatures = (ids) => (ids || '').split('|').map((id) => id.trim().toLowerCase()).filter(Boolean);
// Puts the rows of list `c` in view into `table`, reusing the rows and cells it has.
function fillRows(ctx, c, table, box) {
  box.dataset.dragId = c.dragId || '';
  box.dataset.dropId = c.dropId || '';
  box.dataset.dropCursor = c.dropCursor || '';
  const editors = new Map();   // column -> editor control
  for (const [e, at] of ctx.inPlace) if (at.list === c.n) editors.set(at.column, e);
  const first = c.first || 1;
  box.dataset.first = first;
  const rows = c.rows || [];
  const trs = [...table.rows].slice(Number(table.dataset.heads));
  rows.forEach((row, i) => {
    const r = first + i;
    const selected = c.selected === r;
    const tr = trs[i] || table.appendChild(el('tr'));
    tr.dataset.row = r;
    tr.className = (r % 2 ? '' : 'even') + (selected ? ' sel' : '');
    tr.draggable = true;
    row.forEach((cell, col) => {
      const td = tr.cells[col] || tr.appendChild(el('td'));
      const icon = cell.icon && iconOf(cell.icon);
      // A number beside an icon is the key the icon stands for (a ticket's fill status), kept
      // for sorting: the column is designed as wide as the icon alone.
      td.replaceChildren(icon && /^\s*\d+\s*$/.test(cell.t) ? '' : cell.t);
      if (icon) td.prepend(icon);
      td.style.color = (selected ? cell.sfg : cell.fg) || '';
      td.style.background = (selected ? cell.sbg : cell.bg) || '';
      td.title = cell.tip || '';
      const inside = selected && editors.get(col + 1);
      if (inside) {
        const i = editor(ctx, inside, el('input', { type: 'text', class: 'in-place' }));
        for (const kind of ['click', 'dblclick', 'contextmenu']) i.addEventListener(kind, (ev) => ev.stopPropagation());
        td.replaceChildren(i);
        tr.draggable = false;
      }
    });
    while (tr.cells.length > row.length) tr.lastChild.remove();
  });
  for (const tr of trs.slice(rows.length)) tr.remove();
}
