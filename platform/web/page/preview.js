'use strict';
// The report previewer: one page at a time. Only the picture of the page looked at is
// fetched, and the host draws each picture when it is first asked for, so page 1 shows as
// soon as the report has made it however many pages follow. The person moves with First,
// Previous, Next and Last, with PageUp, PageDown, Ctrl+Home and Ctrl+End, or types a page
// number and Enter. The preview fills the page; the page is shown to the width of the
// preview, whole, or at a few sizes. PDF, e-mail and export leave the preview open; while one
// works, the buttons wait, and the windows that work opens (an address to send to, the
// progress of the PDF) stand over the preview and take the keys. The page, the size and the
// control in use stay as they were when the preview is drawn anew (a question over it, a
// button's work ending). The preview names its report, whichever window runs it.

let previewAt = { number: 0, page: 1, zoom: 'width', focus: 'page-number' };
const ZOOMS = [['width', 'Fit width'], ['page', 'Fit page'], ['50', '50%'], ['75', '75%'], ['100', '100%'],
  ['150', '150%'], ['200', '200%']];

// The windows of the previewing thread opened since its pages came: they stand over them.
function windowsOverPreview() {
  if (!state.preview) return [];
  const under = new Set(state.preview.under || []);
  return shownWindows().filter((w) => !under.has(w.id));
}
// The thread whose report the preview shows; 0 when no window of it is open.
function previewThread() {
  const under = new Set((state.preview && state.preview.under) || []);
  const w = state.windows.find((k) => under.has(k.id));
  return w ? w.thread : 0;
}

function drawPreview(p) {
  if (previewAt.number !== p.number) previewAt = { number: p.number, page: 1, zoom: previewAt.zoom, focus: 'page-number' };
  const last = p.pages;
  const picture = el('img', { alt: '' });
  // The page's picture is drawn at 96 pixels per inch: 100% is its natural size.
  const fit = () => {
    picture.dataset.zoom = previewAt.zoom;
    const percent = Number(previewAt.zoom);
    picture.style.width = percent && picture.naturalWidth ? px((picture.naturalWidth * percent) / 100) : '';
  };
  // A page the host cannot draw (its file gone meanwhile) says so in its place, never blank.
  const unreadable = el('div', { class: 'page-unreadable', role: 'alert', hidden: true });
  picture.addEventListener('load', () => {
    unreadable.hidden = true;
    picture.hidden = false;
    fit();
  });
  picture.addEventListener('error', async () => {
    const asked = picture.src;
    const page = picture.dataset.page;
    let reason = `Page ${page} of the report cannot be shown.`;
    try {
      const answer = await fetch(asked, { credentials: 'same-origin' });
      const told = await answer.json();
      if (told && told.error) reason = told.error;
    } catch (e) { /* the host did not say why: the plain text stands */ }
    if (picture.src !== asked) return;   // the person moved on meanwhile
    unreadable.textContent = reason;
    unreadable.hidden = false;
    picture.hidden = true;
  });
  const zoom = el('select', { ariaLabel: 'Zoom', title: 'Zoom', 'data-use': 'zoom' });
  for (const [value, text] of ZOOMS) zoom.append(el('option', { value, textContent: text, selected: value === previewAt.zoom }));
  zoom.addEventListener('change', () => { previewAt.zoom = zoom.value; fit(); });
  const pages = el('div', { class: 'pages' }, picture, unreadable);
  const number = el('input', { type: 'text', inputMode: 'numeric', size: String(last).length + 1, ariaLabel: 'Page number', 'data-use': 'page-number' });
  const refusal = el('div', { class: 'refusal', role: 'alert' });
  const nav = (name, symbol, target) => {
    const b = el('button', { type: 'button', textContent: symbol, title: name, ariaLabel: name, 'data-use': name.toLowerCase() });
    b.addEventListener('click', () => show(target()));
    return b;
  };
  const moves = [nav('First', '|\u25c0', () => 1), nav('Previous', '\u25c0', () => previewAt.page - 1),
    nav('Next', '\u25b6', () => previewAt.page + 1), nav('Last', '\u25b6|', () => last)];
  const counter = el('span', { class: 'page-count', textContent: `of ${last}` });
  const navigation = el('div', { class: 'page-nav' }, moves[0], moves[1], el('span', { textContent: 'Page' }), number, counter,
    moves[2], moves[3], zoom);

  function show(n) {
    const page = Math.min(Math.max(1, n), last);
    refusal.textContent = '';
    previewAt.page = page;
    picture.src = `/api/preview/page?n=${page}&s=${p.number}`;
    picture.alt = `Page ${page} of ${last}`;
    picture.dataset.page = String(page);
    number.value = String(page);
    moves.forEach((b, i) => b.setAttribute('aria-disabled', String(i < 2 ? page === 1 : page === last)));
  }
  // A typed number that names no page is said so; the page shown and the number typed stay.
  function goToTyped() {
    const typed = number.value.trim();
    const n = /^\d+$/.test(typed) ? Number(typed) : NaN;
    if (n >= 1 && n <= last) return show(n);
    refusal.textContent = `There is no page "${typed}": this report has pages 1 to ${last}.`;
    number.select();
  }
  number.addEventListener('focus', () => number.select());
  number.addEventListener('keydown', (ev) => {
    if (ev.key !== 'Enter') return;
    ev.preventDefault();
    goToTyped();
  });

  const buttons = el('div', { class: 'buttons' });
  ['print', 'pdf', 'email', 'export'].slice(0, p.buttons.length).forEach((name, i) => {
    const b = el('button', { type: 'button', textContent: p.buttons[i], 'data-button': name, disabled: p.working });
    b.addEventListener('click', () => send('/api/preview', { button: name }));
    buttons.append(b);
  });
  const close = el('button', { type: 'button', textContent: 'Close', 'data-button': 'close', disabled: p.working });
  close.addEventListener('click', () => send('/api/preview', { button: 'close' }));
  buttons.append(close);

  const box = dialogBox(p.title ? `Print Preview \u2013 ${p.title}` : 'Print Preview', 'preview', navigation, refusal, pages, buttons);
  box.addEventListener('keydown', (ev) => {
    const inNumber = ev.target === number;
    const ctrl = ev.ctrlKey || ev.metaKey;
    let to = null;
    if (ev.key === 'PageDown') to = previewAt.page + 1;
    else if (ev.key === 'PageUp') to = previewAt.page - 1;
    else if (ev.key === 'Home' && (ctrl || !inNumber)) to = 1;
    else if (ev.key === 'End' && (ctrl || !inNumber)) to = last;
    else if (ev.key === 'Escape' && !p.working) { ev.preventDefault(); send('/api/preview', { button: 'close' }); return; }
    if (to === null) return;
    ev.preventDefault();
    show(to);
  });
  box.addEventListener('focusin', (ev) => {
    const use = ev.target.dataset.use || ev.target.dataset.button;
    if (use) previewAt.focus = use;
  });
  show(previewAt.page);
  fit();
  // A question or a window over the preview keeps the focus; else the control in use gets it back.
  if (!state.dialog && !windowsOverPreview().length) {
    setTimeout(() => {
      const again = box.querySelector(`[data-use="${previewAt.focus}"], [data-button="${previewAt.focus}"]`);
      (again && !again.disabled ? again : number).focus();
    });
  }
  return modal(box);
}
