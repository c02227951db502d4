'use strict';
// The windows the person opened from the menu, one tab each: every menu entry's window runs on
// a thread of its own (with the windows it opens in turn, stacked over it), and the desk shows
// one thread's windows at a time. A click on a tab brings its windows to the front; so do the
// arrow keys, Home and End on the tabs, and Alt+Page Down and Alt+Page Up anywhere on the page.

let activeThread = 0;      // the thread whose windows the desk shows; 0 before any
let threadsSeen = new Set();

// The threads with open windows, in the order they were opened.
function openThreads() {
  const threads = [];
  for (const w of state.windows) if (!threads.includes(w.thread)) threads.push(w.thread);
  return threads;
}
// Picks the thread to show for the state just taken: the one a dialog waits in, the one whose
// report is previewed, a thread
// opened since the last state, the one shown before while it stays open, or the latest.
function chooseActiveThread() {
  const threads = openThreads();
  const opened = threads.filter((t) => !threadsSeen.has(t));
  threadsSeen = new Set(threads);
  if (state.dialog && state.dialog.thread) activeThread = state.dialog.thread;
  else if (previewThread()) activeThread = previewThread();
  else if (opened.length) activeThread = opened[opened.length - 1];
  else if (!threads.includes(activeThread)) activeThread = threads.length ? threads[threads.length - 1] : 0;
}
// The windows of the thread shown, bottom first.
const shownWindows = () => state.windows.filter((w) => w.thread === activeThread);

// The control of its windows each tab had the focus on last. A tab brought back to the front
// gives the focus back to it, as a desktop window does, even where the host never heard of the
// move (a click on a list's empty space leaves the window's focus where it was, on a button
// one Enter would press).
const focusOfThread = new Map();   // thread -> "window:control"
document.addEventListener('focusin', (ev) => {
  const key = ev.target.dataset && ev.target.dataset.key;
  if (key && ev.target.closest('#desk .window')) focusOfThread.set(activeThread, key);
}, true);

function bringToFront(thread) {
  if (thread === activeThread || !openThreads().includes(thread)) return;
  const left = focusOfThread.get(thread);
  activeThread = thread;
  movedTo = null;   // the focus goes to the control the window has selected
  render(null);
  const top = shownWindows().at(-1);
  if (!top) return;
  // Back where the person left it, unless they are on the tabs or the window was since covered
  // by another; the focus moved there counts as the person's (movedTo), so that the host's
  // answer leaves it there and the next key tells the host.
  const back = left && left.startsWith(`${top.id}:`) && !onWindowTabs() && $('#desk').querySelector(`[data-key="${left}"]`);
  if (back && document.activeElement !== back) back.focus();
  // The host's window gains the focus, as a desktop window moved to does.
  send('/api/front', { window: top.id });
}
// Moves `step` tabs along (wrapping), or to the first or last with `to`.
function switchThread(step, to) {
  const threads = openThreads();
  if (!threads.length) return;
  const at = threads.indexOf(activeThread);
  const next = to === 'first' ? 0 : to === 'last' ? threads.length - 1 : (at + step + threads.length) % threads.length;
  bringToFront(threads[next]);
}

// The tabs are drawn anew with every state; the focus stays on the tabs while the person is
// there, whatever state a late answer of the host draws meanwhile, and the note of a refused
// menu entry goes once a window closes. A click on a tab goes into its window instead.
let tabsShown = 0;
let keysOnTabs = false;   // the person is on the tabs: by the keys, or put there but by a click
let tabPressed = false;   // a pointer is down on a tab: the focus it gives the tab is the click's
$('#window-tabs').addEventListener('pointerdown', () => { tabPressed = true; }, true);
document.addEventListener('pointerup', () => { tabPressed = false; }, true);
$('#window-tabs').addEventListener('focusin', () => { keysOnTabs = !tabPressed; });
const onWindowTabs = () => keysOnTabs && Boolean(document.activeElement && document.activeElement.closest('#window-tabs'));
function drawWindowTabs() {
  const bar = $('#window-tabs');
  const threads = openThreads();
  const focused = onWindowTabs();
  if (threads.length < tabsShown) showMenuRefusal('');
  tabsShown = threads.length;
  bar.hidden = !threads.length;
  bar.replaceChildren();
  for (const thread of threads) {
    const stack = state.windows.filter((w) => w.thread === thread);
    const active = thread === activeThread;
    const tab = el('button', { type: 'button', role: 'tab', class: 'window-tab', textContent: stack[0].caption,
      title: stack[stack.length - 1].caption, ariaSelected: String(active), tabIndex: active ? 0 : -1,
      'data-thread': thread });
    tab.addEventListener('click', () => { keysOnTabs = false; bringToFront(thread); });
    tab.addEventListener('keydown', (ev) => {
      const moves = { ArrowRight: [1], ArrowLeft: [-1], Home: [0, 'first'], End: [0, 'last'] };
      if (!(ev.key in moves) || ev.altKey || ev.ctrlKey) return;
      ev.preventDefault(); ev.stopPropagation();
      keysOnTabs = true;
      switchThread(...moves[ev.key]);
    });
    bar.append(tab);
    if (active && focused) tab.focus();
  }
}

// The session ended: no tab of its windows stays, and the next session starts with none.
function dropWindowTabs() {
  $('#window-tabs').replaceChildren();
  $('#window-tabs').hidden = true;
  showMenuRefusal('');
  activeThread = 0;
  threadsSeen = new Set();
  tabsShown = 0;
  keysOnTabs = false;
  focusOfThread.clear();
}

// Alt+Page Down and Alt+Page Up go through the open windows' tabs before any window sees the key.
document.addEventListener('keydown', (ev) => {
  if (!state || !ev.altKey || ev.ctrlKey || ev.shiftKey || !['PageDown', 'PageUp'].includes(ev.key)) return;
  if (state.dialog || state.preview) return;   // a dialog holds the person until it is answered
  ev.preventDefault(); ev.stopPropagation();
  switchThread(ev.key === 'PageDown' ? 1 : -1);
}, true);

// A menu entry refused (the session has its most windows open) says why until the next one
// opens or a window closes.
function showMenuRefusal(message) {
  const note = $('#window-note');
  note.textContent = message || '';
  note.hidden = !message;
}
