'use strict';
// Keys typed ahead of the host. A key or click the host acts on (Tab, Enter, a button) may move
// the focus, and a busy host answers late: a key typed before that answer belongs to the
// control the focus is on once the host has done that work, never to the one it left. So the
// page numbers each input it sends, and each window tells the latest input its thread has
// answered. While an input to the windows shown waits for its answer, the keys typed on them
// wait here in order; once the answer is drawn they are played, one by one, on the control
// that has the focus then, as if typed there (a key the host acts on waits again for its own).
// A click or another move of the focus made meanwhile comes after them: the keys before it go
// where the host put the focus, those after it where the person put it. Each window tab keeps
// its own: what waits for one tab's host never holds up another's, nor lands in it.

let inputsSent = 0;
const unanswered = new Map();   // input number -> { thread, window } it went to
// What waits, in order: keys ({ key, code, ... } as their keydown events told them), text put
// in without a key ({ text }: a character the keyboard lacks, a paste), inputs ({ input:
// [window, fields] }) and clicks into entries ({ focus: "window:control" }). Keys and text
// note the number of the last input sent before them (`after`). Each names the thread of the
// windows it was meant for (`thread`).
const typedAhead = [];
const waitingFor = (thread) => typedAhead.some((k) => k.thread === thread);
let replaying = false;          // what waited is being played

// The number of a new input to window `w`, which waits for its answer from now.
function numberInput(w) {
  unanswered.set(++inputsSent, { thread: w.thread, window: w.id });
  return inputsSent;
}
// Input the host refused or never received gets no answer: the keys after it go on.
function inputLost(number) {
  unanswered.delete(number);
  playTypedAhead();
}
// Forgets the inputs the state answers: their thread's windows tell them answered, or the
// window they went to is gone.
function takeAnswers() {
  for (const [number, sent] of unanswered) {
    const stack = state.windows.filter((w) => w.thread === sent.thread);
    const answered = Math.max(0, ...stack.map((w) => w.answered || 0));
    if (answered >= number || !stack.some((w) => w.id === sent.window)) unanswered.delete(number);
  }
}
const awaitingHost = () => [...unanswered.values()].some((sent) => sent.thread === activeThread);
// A thread that discards the keys waiting for it (a report starting) tells up to which input:
// the keys typed ahead of that input's answer go.
function dropDiscardedKeys() {
  const discarded = Math.max(0, ...state.windows.filter((w) => w.thread === activeThread).map((w) => w.keysDiscarded || 0));
  for (let i = typedAhead.length - 1; i >= 0; --i) {
    const k = typedAhead[i];
    if (k.thread === activeThread && (k.key !== undefined || k.text !== undefined) && k.after <= discarded) typedAhead.splice(i, 1);
  }
}
function forgetTypedAhead() {
  unanswered.clear();
  typedAhead.length = 0;
}

// Keys meant for the windows wait while the host has not answered; those for a dialog, the
// preview, the page's own bar or a report design surface (which moves its controls on the page
// itself and sends what it did) go on.
const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);
function meantForWindows(ev) {
  const t = ev.target;
  if (MODIFIER_KEYS.has(ev.key) || ev.isComposing || ev.defaultPrevented) return false;
  if (t === document.body) return true;
  if (t.closest && t.closest('.design-surface')) return false;
  return Boolean(t.closest && t.closest('#desk .window') && !t.closest('.modal'));
}
const holdsKeys = () => awaitingHost() || waitingFor(activeThread);
document.addEventListener('keydown', (ev) => {
  if (replaying || !state || !holdsKeys() || !meantForWindows(ev)) return;
  ev.preventDefault(); ev.stopImmediatePropagation();
  const { key, code, shiftKey, ctrlKey, altKey, metaKey } = ev;
  typedAhead.push({ key, code, shiftKey, ctrlKey, altKey, metaKey, after: inputsSent, thread: activeThread });
}, true);
document.addEventListener('beforeinput', (ev) => {
  if (replaying || !state || !holdsKeys() || !ev.data || !meantForWindows(ev)) return;
  ev.preventDefault();
  typedAhead.push({ text: ev.data, after: inputsSent, thread: activeThread });
}, true);
document.addEventListener('focusin', (ev) => {
  if (replaying || drawing || !state || !holdsKeys()) return;
  const entry = ev.target.closest && ev.target.closest('#desk .window [data-key]');
  if (!entry || entry.closest('.modal')) return;
  ev.stopImmediatePropagation();   // the place is taken once the keys before it are played
  typedAhead.push({ focus: entry.dataset.key, thread: activeThread });
}, true);
document.addEventListener('mousedown', (ev) => {
  if (!state || !waitingFor(activeThread) || !meantForWindows(ev)) return;
  ev.preventDefault();   // the focus stays where the keys before the click go
  const entry = ev.target.closest('[data-key]');
  // An entry or a list clicked takes the focus once the keys before the click are played, so
  // the keys after it go there (a list takes no text, but Insert, Delete and the arrows).
  if (entry && entry.matches(TAKES_KEYS)) typedAhead.push({ focus: entry.dataset.key, thread: activeThread });
}, true);
// The person moved the focus to control `key` while keys or input wait: a state drawn meanwhile
// leaves the focus there (the keys typed before the move still go where the host puts it).
function focusMoveWaits(key) {
  return typedAhead.some((k) => k.focus === key);
}
// Input to a window waits behind the keys typed before it for its tab: true when it was kept
// to be sent then.
function waitsBehindTypedAhead(window, fields) {
  if (replaying || !waitingFor(window.thread)) return false;
  typedAhead.push({ input: [window, fields], thread: window.thread });
  return true;
}

// Plays the keys waiting for the windows shown on the control with the focus, until one waits
// for the host again; those of other tabs wait until their tab is shown.
function playTypedAhead() {
  while (state && waitingFor(activeThread) && !awaitingHost() && !state.dialog && !pressed &&
    (!state.preview || windowsOverPreview().length)) {
    const k = typedAhead.splice(typedAhead.findIndex((w) => w.thread === activeThread), 1)[0];
    replaying = true;
    try { play(k); } finally { replaying = false; }
  }
}
function play(k) {
  if (k.input) return input(...k.input);
  if (k.focus) {
    const entry = $('#desk').querySelector(`[data-key="${k.focus}"]`);
    // Moved to late, the entry has its text selected, as one the focus moves to by Tab.
    if (entry) { entry.focus(); selectText(entry, 0, String(entry.value || '').length); movedTo = k.focus; clickedInto(k.focus); }
    return;
  }
  // The control with the focus takes it, unless the person moved there only after this key:
  // then the one the host has the focus on.
  const movedLater = typedAhead.some((later) => later.focus && later.focus === document.activeElement?.dataset.key);
  const target = movedLater ? hostFocus() : document.activeElement;
  if (!target || !target.closest('#desk .window')) return;   // no window takes it
  if (target !== document.activeElement) target.focus();
  if (k.text) return typeText(target, k.text);
  const ev = new KeyboardEvent('keydown', { ...k, bubbles: true, cancelable: true });
  target.dispatchEvent(ev);
  if (!ev.defaultPrevented) keyDefault(target, k);
}
// The control the top window shown has the focus on, as the host last told; null when none.
function hostFocus() {
  const top = shownWindows().at(-1);
  return top ? $('#desk').querySelector(`[data-key="${top.id}:${top.focus}"]`) : null;
}
// What the browser itself does with key `k` on control `e` (a played key is not trusted, so
// the browser does nothing with it): an entry edits its text, a button or box is pressed, a
// drop list chooses the next row its letter starts.
function keyDefault(e, k) {
  const plainKey = !k.ctrlKey && !k.altKey && !k.metaKey;
  if (!e.matches('input[type=text], textarea')) {
    if (plainKey && k.key === ' ' && e.matches('button, input[type=checkbox], input[type=radio]')) e.click();
    else if (plainKey && k.key.length === 1 && e.matches('select')) chooseByLetter(e, k.key);
    return;
  }
  if (e.readOnly || e.disabled) return;
  const { selectionStart: start, selectionEnd: end, value } = e;
  // With Shift the caret's end of the selection moves and the other end stays, as in the browser.
  const backward = e.selectionDirection === 'backward';
  const [anchor, caretAt] = backward ? [end, start] : [start, end];
  const moveTo = (at) => (k.shiftKey
    ? e.setSelectionRange(Math.min(at, anchor), Math.max(at, anchor), at < anchor ? 'backward' : 'forward')
    : e.setSelectionRange(at, at));
  if (plainKey && k.key.length === 1) return typeText(e, k.key);
  if (plainKey && k.key === 'Enter' && e.matches('textarea')) return typeText(e, '\n');
  if (k.key === 'Backspace') e.setRangeText('', start === end ? Math.max(0, start - 1) : start, end, 'end');
  else if (k.key === 'Delete') e.setRangeText('', start, start === end ? Math.min(value.length, end + 1) : end, 'end');
  else if (k.key === 'Home') return moveTo(0);
  else if (k.key === 'End') return moveTo(value.length);
  else if (k.key === 'ArrowLeft') return moveTo(k.shiftKey || start === end ? Math.max(0, caretAt - 1) : start);
  else if (k.key === 'ArrowRight') return moveTo(k.shiftKey || start === end ? Math.min(value.length, caretAt + 1) : end);
  else if (k.ctrlKey && k.key.toLowerCase() === 'a') return e.select();
  else return;
  e.dispatchEvent(new Event('input', { bubbles: true }));
}
function chooseByLetter(list, letter) {
  const rows = [...list.options];
  for (let step = 1; step <= rows.length; step++) {
    const row = rows[(list.selectedIndex + step) % rows.length];
    if (row.disabled || !row.text.trim().toLowerCase().startsWith(letter.toLowerCase())) continue;
    list.value = row.value;
    list.dispatchEvent(new Event('change', { bubbles: true }));
    return;
  }
}
// Text typed into entry `e` over its selection, as the browser types it.
function typeText(e, text) {
  if (!e.matches('input[type=text], textarea') || e.readOnly || e.disabled) return;
  e.setRangeText(text, e.selectionStart, e.selectionEnd, 'end');
  e.dispatchEvent(new Event('input', { bubbles: true }));
}
