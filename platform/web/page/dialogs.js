'use strict';
// The dialog a window waits on (message box, popup menu, file, calendar); the report previewer
// (preview.js) stands the same way. Each holds the page until it is answered: it stands over a
// shade that takes the clicks, Tab and Shift+Tab go round its own buttons, and Esc answers it
// as closed. A dialog asked while the previewer is open stands over it.

function dialogBox(title, kind, ...content) {
  return el('div', { class: `dialog ${kind}`, role: 'dialog', 'aria-modal': 'true', 'data-dialog': kind },
    el('div', { class: 'caption', textContent: title || '' }), ...content);
}
function answer(fields) { flush(); send('/api/answer', fields); }

// `box` over a shade; a click on the shade does `outside`.
function modal(box, outside) {
  const shade = el('div', { class: 'modal' }, box);
  shade.addEventListener('mousedown', (ev) => { if (ev.target === shade) { ev.preventDefault(); if (outside) outside(); } });
  box.addEventListener('keydown', (ev) => keepFocusIn(box, ev));
  return shade;
}
const focusable = (box) => [...box.querySelectorAll('button, input, select, textarea, [tabindex]')].filter((e) => !e.disabled);
function keepFocusIn(box, ev) {
  if (ev.key !== 'Tab') return;
  const all = focusable(box);
  if (!all.length) return;
  ev.preventDefault();
  const at = all.indexOf(document.activeElement);
  all[(at + (ev.shiftKey ? all.length - 1 : 1)) % all.length].focus();
}
// Focus wandering out of the topmost open dialog (a click elsewhere, the browser's own Tab)
// comes back, unless it went to a window drawn over it (one opened from the preview).
document.addEventListener('focusin', (ev) => {
  const open = [...document.querySelectorAll('.modal .dialog, .modal .popup')].pop();
  if (!open || open.contains(ev.target)) return;
  const over = open.closest('.modal').compareDocumentPosition(ev.target) & Node.DOCUMENT_POSITION_FOLLOWING;
  if (!over) (focusable(open)[0] || open).focus();
});

// A question stands over everything the page shows (the previewer, the Downloads list, the
// notes of files offered), and takes the focus.
function drawDialog(d) {
  const drawn = { message: drawMessage, popup: drawPopup, file: drawFileDialog }[d.kind] || drawCalendar;
  const shade = drawn(d);
  shade.classList.add('asks');
  return shade;
}
function drawMessage(d) {
  const buttons = el('div', { class: 'buttons' });
  d.buttons.forEach((label, i) => {
    const b = el('button', { type: 'button', textContent: plain(label), 'data-button': plain(label) });
    b.addEventListener('click', () => answer({ choice: i + 1 }));
    buttons.append(b);
  });
  const icon = { exclamation: '!', question: '?', information: 'i' }[d.icon];
  const text = el('div', { class: 'body' }, icon ? el('span', { class: 'msgicon', textContent: icon }) : null);
  d.text.split('|').forEach((line, i) => { if (i) text.append(el('br')); text.append(line); });
  const box = dialogBox(d.title, 'message', text, buttons);
  box.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape') { ev.preventDefault(); answer({ cancel: 1 }); return; }
    // A button's access letter, with or without Alt, answers with that button.
    const letter = ev.key.length === 1 ? ev.key.toLowerCase() : '';
    const at = letter ? d.buttons.findIndex((b) => accessLetter(b) === letter) : -1;
    if (at >= 0) { ev.preventDefault(); answer({ choice: at + 1 }); }
  });
  const chosen = buttons.children[Math.max(0, d.defaultButton - 1)] || buttons.children[0];
  setTimeout(() => chosen && chosen.focus());
  return modal(box);
}
const accessLetter = (label) => { const m = /&([^&])/.exec(label.replace(/&&/g, '')); return m ? m[1].toLowerCase() : ''; };

// The popup menu opens where the window says the pointer was (in dialog units of the top
// window); Up and Down walk its items, Enter chooses, Esc or a click elsewhere dismisses it.
function drawPopup(d) {
  const menu = el('div', { class: 'popup', role: 'menu', 'data-dialog': 'popup', tabIndex: 0 });
  const items = [];
  for (const item of d.items) {
    if (item.separator) { menu.append(el('hr')); continue; }
    const row = el('div', { class: item.disabled ? 'off' : '', role: 'menuitem', 'data-item': item.text, tabIndex: -1 },
      el('span', { textContent: item.text }), el('span', { class: 'hint', textContent: item.hint }));
    if (!item.disabled) {
      row.addEventListener('click', () => answer({ choice: item.number }));
      items.push({ row, number: item.number });
    }
    menu.append(row);
  }
  const top = [...document.querySelectorAll('#desk .window > .body')].pop();
  const origin = top ? top.getBoundingClientRect() : { left: 40, top: 60 };
  menu.style.left = px(origin.left + d.x * DLU.x); menu.style.top = px(origin.top + d.y * DLU.y);
  menu.addEventListener('keydown', (ev) => {
    const at = items.findIndex((i) => i.row === document.activeElement);
    if (ev.key === 'Escape') answer({ choice: 0 });
    else if (ev.key === 'ArrowDown' || ev.key === 'ArrowUp') {
      const step = ev.key === 'ArrowDown' ? 1 : items.length - 1;
      if (items.length) items[(Math.max(at, ev.key === 'ArrowDown' ? -1 : 0) + step) % items.length].row.focus();
    } else if (ev.key === 'Enter' && at >= 0) answer({ choice: items[at].number });
    else return;
    ev.preventDefault();
  });
  setTimeout(() => menu.focus());
  return modal(menu, () => answer({ choice: 0 }));
}
// A file to save is named here and downloads once written; a file to open is picked on the
// person's own computer and uploaded. What the host refuses is said in the dialog.
function drawFileDialog(d) {
  const name = d.save ? el('input', { type: 'text', value: d.fileName, size: 40, 'data-use': 'file-name' })
    : el('input', { type: 'file', accept: acceptOf(d.mask), 'data-use': 'file-pick' });
  const refusal = el('div', { class: 'refusal', role: 'alert' });
  const ok = el('button', { type: 'button', textContent: d.save ? 'Save' : 'Open' });
  ok.addEventListener('click', async () => {
    let fields = { file: name.value };
    if (!d.save) {
      if (!name.files.length) { refusal.textContent = 'Choose the file to open.'; return; }
      fields = new FormData();
      fields.append('file', name.files[0], name.files[0].name);
    }
    flush();
    const res = await send(d.save ? '/api/answer' : '/api/upload', fields);
    if (res && !res.ok) refusal.textContent = (await res.json()).error;
  });
  const cancel = el('button', { type: 'button', textContent: 'Cancel' });
  cancel.addEventListener('click', () => answer({ cancel: 1 }));
  const box = dialogBox(d.title || (d.save ? 'Save As' : 'Open'), 'file',
    el('div', { class: 'body' }, el('div', { textContent: d.save ? 'File name' : 'File' }), name, refusal),
    el('div', { class: 'buttons' }, ok, cancel));
  // The name to save under has the focus, selected to be typed over; Enter saves.
  box.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape') answer({ cancel: 1 });
    else if (ev.key === 'Enter' && ev.target === name) { ev.preventDefault(); ok.click(); }
  });
  setTimeout(() => { name.focus(); if (d.save) name.select(); });
  return modal(box);
}
// The file types a mask ("PDF files|*.pdf|All files|*.*") lets the picker offer; any file when
// it allows all.
function acceptOf(mask) {
  const patterns = (mask || '').split('|').filter((_, i) => i % 2 === 1).flatMap((p) => p.split(';'));
  if (!patterns.length || patterns.some((p) => p.trim() === '*.*')) return '';
  return patterns.map((p) => p.trim().replace(/^\*/, '')).join(',');
}
function drawCalendar(d) {
  const date = el('input', { type: 'date', value: d.iso });
  const ok = el('button', { type: 'button', textContent: 'OK' });
  ok.addEventListener('click', () => answer({ date: date.value }));
  const cancel = el('button', { type: 'button', textContent: 'Cancel' });
  cancel.addEventListener('click', () => answer({ cancel: 1 }));
  const box = dialogBox(d.title || 'Calendar', 'calendar', el('div', { class: 'body' }, date), el('div', { class: 'buttons' }, ok, cancel));
  box.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') answer({ cancel: 1 }); });
  return modal(box);
}
