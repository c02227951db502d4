'use strict';
// The design surface of a report designer window: the page at its paper size with the report's
// bands stacked, their controls, the toolbox and the field dictionary as a tree. The window
// keeps the design; the surface shows the state it sends (the control's text, JSON) and sends
// each change the person makes back as a command (kind=design). Dragging and resizing go
// through interact.js, served by the host with the page's other files.

T.DesignSurface = 60;
const DESIGN_SCALE = 0.06;   // CSS pixels per thousandth of an inch
const TOOL_TEXT = { text: 'Text', expression: 'Expression', total: 'Total', line: 'Line', box: 'Box', image: 'Image' };
const surfaceMemory = new Map();   // "window:control" -> { scrollLeft, scrollTop, focused }

const thousandths = (pixels) => Math.round(pixels / DESIGN_SCALE);
const scaled = (thousandthsOfAnInch) => px(thousandthsOfAnInch * DESIGN_SCALE);

function designCommand(w, c, command) {
  input(w, { kind: 'design', control: c.n, text: JSON.stringify(command) });
}

// What a control on the surface shows of itself.
function designedText(k) {
  switch (k.kind) {
    case 'field': return k.field;
    case 'expression': return `= ${k.expression}`;
    case 'total': return `${k.function}(${k.expression || ''})`;
    case 'line': case 'box': return '';
    case 'image': return `[${k.text}]`;
    default: return k.text || pictureShown(k.picture || '');
  }
}
// A page picture ("pPage: <<<#p") shows as the text it prints, the page number's places as
// "#"; any other picture as it is written.
function pictureShown(picture) {
  const page = /^p(.*)p$/i.exec(picture);
  return page && /[<#]/.test(page[1]) ? page[1].replace(/[<#]+/, (places) => '#'.repeat(places.length)) : picture;
}
// A control's text on the surface: in its font, at its size on the page as drawn.
function drawnInFont(e, font) {
  if (!font) return;
  applyFont(e, { name: font.face, weight: font.weight, italic: font.italic });
  if (font.size) e.style.fontSize = scaled((font.size * 1000) / 72);
}

function drawDesignSurface(ctx, c) {
  const { w } = ctx;
  const key = `${w.id}:${c.n}`;
  let design;
  try { design = JSON.parse(c.text); } catch (e) { design = null; }
  const surface = el('div', { class: 'design-surface', tabIndex: 0 });
  surface.design = { w, c, key, state: design };
  if (!design) return common(w, c, surface);
  const report = design.report;
  const selected = new Set((design.selected || []).map(([b, k]) => `${b}:${k}`));
  const pageWidth = report.paper.orientation === 'landscape' ? report.paper.height : report.paper.width;

  const tools = el('div', { class: 'ds-toolbox', role: 'toolbar', 'aria-label': 'Toolbox' });
  for (const kind of design.toolbox) {
    const b = el('button', { type: 'button', class: 'ds-tool', textContent: TOOL_TEXT[kind] || kind, 'data-kind': kind });
    b.addEventListener('click', () => { if (!wasDragged(b)) designCommand(w, c, { op: 'add', kind, x: 0, y: 0 }); });
    tools.append(b);
  }
  const tree = el('div', { class: 'ds-tree', role: 'tree', 'aria-label': 'Fields' });
  for (const node of design.dictionary) {
    const branch = el('details', { open: true }, el('summary', { textContent: node.heading }));
    for (const f of node.fields) {
      const leaf = el('div', { class: 'ds-leaf', role: 'treeitem', tabIndex: 0, textContent: f.shown,
        title: `${f.name} ${f.picture}`, 'data-name': f.name });
      leaf.addEventListener('keydown', (ev) => {
        if (ev.key !== 'Enter') return;
        ev.preventDefault(); ev.stopPropagation();
        designCommand(w, c, { op: 'add', kind: 'field', field: f.name, x: 0, y: 0 });
      });
      branch.append(leaf);
    }
    tree.append(branch);
  }

  const page = el('div', { class: 'ds-page' });
  page.style.width = scaled(pageWidth);
  report.bands.forEach((band, b) => {
    const label = el('span', { class: 'ds-band-label', textContent: band.group ? `${band.kind} on ${band.group}` : band.kind });
    const area = el('div', { class: 'ds-band' + (design.band === b && !selected.size ? ' current' : ''), 'data-band': b }, label);
    area.style.height = scaled(band.height);
    area.addEventListener('click', (ev) => {
      if (ev.target === area || ev.target === label) designCommand(w, c, { op: 'band', band: b });
    });
    band.controls.forEach((k, n) => {
      const e = el('div', { class: `ds-control ds-kind-${k.kind}` + (selected.has(`${b}:${n}`) ? ' selected' : ''),
        textContent: designedText(k), 'data-band': b, 'data-control': n, title: `${k.kind} ${designedText(k)}` });
      Object.assign(e.style, { left: scaled(k.x), top: scaled(k.y), width: scaled(Math.max(k.width, 1)),
        height: scaled(Math.max(k.height, 1)), textAlign: k.align || 'left' });
      drawnInFont(e, k.font);
      e.addEventListener('click', (ev) => {
        ev.stopPropagation();
        if (wasDragged(e)) return;
        const place = [b, n];
        let chosen = [place];
        if (ev.shiftKey || ev.ctrlKey) {
          const others = (design.selected || []).filter(([sb, sn]) => sb !== b || sn !== n);
          chosen = selected.has(`${b}:${n}`) ? others : [...others, place];
        }
        designCommand(w, c, { op: 'select', controls: chosen });
      });
      area.append(e);
    });
    const handle = el('div', { class: 'ds-band-handle', 'data-band': b, title: 'Drag to change the band\'s height' });
    page.append(area, handle);
  });
  const scroller = el('div', { class: 'ds-scroll' }, page);
  surface.append(el('div', { class: 'ds-side' }, tools, tree), scroller);

  surface.addEventListener('keydown', (ev) => designKey(w, c, design, ev));
  const memory = surfaceMemory.get(key) || {};
  surfaceMemory.set(key, memory);
  scroller.addEventListener('scroll', () => { memory.scrollLeft = scroller.scrollLeft; memory.scrollTop = scroller.scrollTop; });
  surface.addEventListener('focusin', () => { memory.focused = true; });
  // The page drawn anew takes the surface away with the focus in it: only a move of the focus
  // to another control, or a click elsewhere, leaves the surface.
  surface.addEventListener('focusout', (ev) => { if (ev.relatedTarget && !surface.contains(ev.relatedTarget)) memory.focused = false; });
  // Once the window stands on the page: the surface keeps its scrolling, and the keyboard
  // stays on it while the person works there.
  queueMicrotask(() => {
    scroller.scrollLeft = memory.scrollLeft || 0; scroller.scrollTop = memory.scrollTop || 0;
    if (memory.focused && !surface.contains(document.activeElement)) surface.focus({ preventScroll: true });
  });
  return common(w, c, surface);
}

// The keys of the surface: the arrows move the selection (Shift: a larger step; Ctrl: resize
// it instead), Delete removes it, Ctrl+C and Ctrl+V copy and paste, Ctrl+Z and Ctrl+Y undo
// and redo. Other keys go to the window.
function designKey(w, c, design, ev) {
  if (ev.target.classList.contains('ds-leaf') || ev.target.classList.contains('ds-tool')) return;
  const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  let command = null;
  if (ev.key in arrows && !ev.altKey) {
    const step = ev.shiftKey ? design.largeStep : design.step;
    const [x, y] = arrows[ev.key].map((d) => d * step);
    command = ev.ctrlKey ? { op: 'resize', dw: x, dh: y } : { op: 'move', dx: x, dy: y };
  } else if (ev.key === 'Delete') command = { op: 'delete' };
  else if (ev.ctrlKey && !ev.altKey) {
    const letter = ev.key.toLowerCase();
    if (letter === 'c') command = { op: 'copy' };
    else if (letter === 'v') command = { op: 'paste' };
    else if (letter === 'z') command = { op: ev.shiftKey ? 'redo' : 'undo' };
    else if (letter === 'y') command = { op: 'redo' };
  }
  if (!command) return;
  ev.preventDefault(); ev.stopPropagation();
  if ((command.op === 'move' || command.op === 'resize' || command.op === 'delete' || command.op === 'copy') &&
      !(design.selected || []).length) return;
  designCommand(w, c, command);
}

// --- dragging -----------------------------------------------------------------------------
// The surface an element stands on, with its window and control.
const surfaceOf = (e) => e.closest('.design-surface').design;
// The band under the pointer, or null.
function bandAt(x, y) {
  const band = document.elementsFromPoint(x, y).find((e) => e.classList.contains('ds-band'));
  return band || null;
}
function follow(ev) {
  const t = ev.target;
  const dx = (Number(t.dataset.dx) || 0) + ev.dx, dy = (Number(t.dataset.dy) || 0) + ev.dy;
  t.dataset.dx = dx; t.dataset.dy = dy;
  t.style.transform = `translate(${dx}px, ${dy}px)`;
}
// The click that ends a drag is no click of its own.
function wasDragged(e) {
  const dragged = e.dataset.dragged === '1';
  delete e.dataset.dragged;
  return dragged;
}
function dropped(t) {
  t.dataset.dragged = '1';
  const moved = { dx: Number(t.dataset.dx) || 0, dy: Number(t.dataset.dy) || 0 };
  delete t.dataset.dx; delete t.dataset.dy;
  t.style.transform = '';
  return moved;
}
// Before a control that is not selected is dragged or resized, it alone becomes the selection.
function selectDragged(s, t) {
  const place = [Number(t.dataset.band), Number(t.dataset.control)];
  const already = (s.state.selected || []).some(([b, n]) => b === place[0] && n === place[1]);
  if (!already) designCommand(s.w, s.c, { op: 'select', controls: [place] });
  return already ? s.state.selected.length : 1;
}

function setUpDesignDragging() {
  if (typeof interact !== 'function') return;   // the page works on without the library, by keyboard
  interact('.ds-control')
    .draggable({
      listeners: {
        move: follow,
        end(ev) {
          const t = ev.target, s = surfaceOf(t);
          const { dx, dy } = dropped(t);
          const count = selectDragged(s, t);
          const band = bandAt(ev.client.x, ev.client.y);
          const from = Number(t.dataset.band);
          if (band && Number(band.dataset.band) !== from && count === 1) {
            const r = band.getBoundingClientRect(), own = t.getBoundingClientRect();
            designCommand(s.w, s.c, { op: 'place', fromBand: from, control: Number(t.dataset.control),
              band: Number(band.dataset.band), x: thousandths(own.left + dx - r.left), y: thousandths(own.top + dy - r.top), snap: true });
          } else {
            designCommand(s.w, s.c, { op: 'move', dx: thousandths(dx), dy: thousandths(dy), snap: true });
          }
        },
      },
    })
    .resizable({
      edges: { right: true, bottom: true },
      listeners: {
        move(ev) {
          const t = ev.target;
          t.style.width = px(ev.rect.width); t.style.height = px(ev.rect.height);
          t.dataset.dw = (Number(t.dataset.dw) || 0) + ev.deltaRect.width;
          t.dataset.dh = (Number(t.dataset.dh) || 0) + ev.deltaRect.height;
        },
        end(ev) {
          const t = ev.target, s = surfaceOf(t);
          const dw = Number(t.dataset.dw) || 0, dh = Number(t.dataset.dh) || 0;
          delete t.dataset.dw; delete t.dataset.dh;
          t.dataset.dragged = '1';
          selectDragged(s, t);
          designCommand(s.w, s.c, { op: 'resize', dw: thousandths(dw), dh: thousandths(dh), snap: true });
        },
      },
    });
  interact('.ds-band-handle').draggable({
    lockAxis: 'y',
    listeners: {
      move: follow,
      end(ev) {
        const t = ev.target, s = surfaceOf(t);
        const { dy } = dropped(t);
        const band = s.state.report.bands[Number(t.dataset.band)];
        designCommand(s.w, s.c, { op: 'bandHeight', band: Number(t.dataset.band), height: band.height + thousandths(dy), snap: true });
      },
    },
  });
  // A tool or a field dragged out of the side panel lands where it is let go on a band.
  interact('.ds-tool, .ds-leaf').draggable({
    listeners: {
      start(ev) { ev.target.classList.add('ds-dragging'); },
      move: follow,
      end(ev) {
        const t = ev.target, s = surfaceOf(t);
        t.classList.remove('ds-dragging');
        dropped(t);
        const band = bandAt(ev.client.x, ev.client.y);
        if (!band) return;
        const r = band.getBoundingClientRect();
        const command = { op: 'add', band: Number(band.dataset.band), x: thousandths(ev.client.x - r.left),
          y: thousandths(ev.client.y - r.top), snap: true };
        if (t.dataset.name) Object.assign(command, { kind: 'field', field: t.dataset.name });
        else command.kind = t.dataset.kind;
        designCommand(s.w, s.c, command);
      },
    },
  });
}
setUpDesignDragging();
document.addEventListener('pointerdown', (ev) => {
  if (ev.target.closest && ev.target.closest('.design-surface')) return;
  for (const memory of surfaceMemory.values()) memory.focused = false;
}, true);
