// The browser test on the layout of the module's windows, served by krvweb from libkrvin.so on a
// fresh demo company: every window the menu opens, and the form its Insert or New opens (on
// each of its tabs and in each mode its option buttons choose), shows every control whole,
// where the person can read it: no control's box crosses the border of a group or sheet it
// stands in, another control's box or a group's caption, and no text is cut off (a button's,
// prompt's, string's or caption's, or the value a drop list or entry shows).
//   node window_layout.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

// What the top window of the desk shows wrongly, measured in the page: one line per fault.
function layoutFaults(win) {
  const body = win.querySelector(':scope > .body');
  if (!body.classList.contains('designed')) return [];
  const shown = (e) => e.offsetParent !== null && e.getClientRects().length > 0;
  const boxOf = (e) => e.getBoundingClientRect();
  const nameOf = (e) => e.dataset.use || e.querySelector('[data-use]')?.dataset.use || `"${e.textContent.trim()}"`;
  const SLACK = 1;   // a box's edges are rounded to device pixels
  const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > SLACK &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > SLACK;
  const inside = (a, b) => a.left >= b.left - SLACK && a.right <= b.right + SLACK && a.top >= b.top - SLACK &&
    a.bottom <= b.bottom + SLACK;
  const textBox = (e) => { const r = document.createRange(); r.selectNodeContents(e); return r.getBoundingClientRect(); };
  // A prompt without text draws nothing (a panel behind a title), and a group without a
  // caption only holds its controls: neither has a box the person sees.
  const placed = [...body.querySelectorAll(':scope > .placed')].filter((e) => shown(e) && !e.matches('fieldset.bare') &&
    !(e.matches('label.prompt') && !e.textContent.trim()));
  // A group's inside is its frame; a sheet's is the page under its tabs. A control stands
  // clear of the group's caption: of its text, or of the sheet's tabs.
  const frames = placed.filter((e) => e.matches('fieldset, .sheet')).map((e) => {
    const legend = e.querySelector(':scope > legend');
    const tabs = e.querySelector(':scope > .tabs');
    return { e, box: boxOf(e), inner: boxOf(e.matches('.sheet') ? e.querySelector(':scope > .page') : e),
      caption: legend ? textBox(legend) : tabs ? boxOf(tabs) : null };
  });
  const controls = placed.filter((e) => !e.matches('fieldset, .sheet')).map((e) => ({ e, box: boxOf(e) }));
  const faults = [];
  controls.forEach((a, i) => {
    for (const b of controls.slice(i + 1)) if (overlap(a.box, b.box)) faults.push(`${nameOf(a.e)} overlaps ${nameOf(b.e)}`);
    for (const f of frames) {
      if (!overlap(a.box, f.box)) continue;
      if (!inside(a.box, f.inner)) faults.push(`${nameOf(a.e)} crosses the border of ${nameOf(f.e)}`);
      else if (f.caption && overlap(a.box, f.caption)) faults.push(`${nameOf(a.e)} covers the caption of ${nameOf(f.e)}`);
    }
  });
  frames.forEach((a, i) => {
    for (const b of frames.slice(i + 1)) {
      if (overlap(a.box, b.box) && !inside(a.box, b.inner) && !inside(b.box, a.inner)) {
        faults.push(`${nameOf(a.e)} crosses the border of ${nameOf(b.e)}`);
      }
    }
  });
  // Texts: what a box shows runs past it, or a caption past its group.
  const pen = document.createElement('canvas').getContext('2d');
  const textWidth = (e, text) => { pen.font = getComputedStyle(e).font; return pen.measureText(text).width; };
  const room = (e) => {
    const s = getComputedStyle(e);
    return e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
  };
  for (const { e } of controls) {
    let cut = e.matches('button, label, span') && e.scrollWidth > e.clientWidth + 1;
    if (e.matches('button') && e.scrollHeight > e.clientHeight + 1) cut = true;
    // A text on several lines runs over what stands below its box.
    if (e.matches('label') && getComputedStyle(e).whiteSpace === 'normal' && e.scrollHeight > e.clientHeight + 1) cut = true;
    // A drop list's arrow takes about a line's height of its width.
    if (e.matches('select') && e.selectedOptions.length) {
      cut = textWidth(e, e.selectedOptions[0].text) > room(e) - parseFloat(getComputedStyle(e).fontSize) * 1.2;
    }
    const entry = e.matches('input[type=text]') ? e : e.querySelector(':scope > input[type=text]');
    if (entry && entry.value) cut = textWidth(entry, entry.value) > room(entry) + 1;
    if (cut) faults.push(`the text of ${nameOf(e)} is cut off (${e.scrollWidth}x${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight})`);
  }
  for (const f of frames) {
    // The option buttons a group lays out itself, each whole on a line, all inside it.
    for (const flowed of f.e.querySelectorAll(':scope > label')) {
      if (flowed.getClientRects().length > 1) faults.push(`the text of ${nameOf(flowed)} is broken over two lines`);
      if (!inside(boxOf(flowed), f.inner)) faults.push(`${nameOf(flowed)} crosses the border of ${nameOf(f.e)}`);
    }
    const legend = f.e.querySelector(':scope > legend');
    if (legend && boxOf(legend).right > f.box.right + SLACK) faults.push(`the caption of ${nameOf(f.e)} is cut off`);
  }
  return faults;
}

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  const top = page.locator('#desk .window').last();
  const faults = new Map();   // window -> its faults, each once: where it was seen first
  // The state the page drew last; the host has answered an input once a later one comes that
  // leaves none of the page's inputs waiting for their answer, or asks a question first.
  const stateSeen = () => page.evaluate(() => seen);
  const answered = (before) => page.waitForFunction(
    (n) => seen > n && (unanswered.size === 0 || document.querySelector('.modal .dialog')), before);

  async function measure(where) {
    await page.evaluate(() => document.fonts.ready.then(() => true));
    const window = await top.getAttribute('data-caption');
    if (!faults.has(window)) faults.set(window, new Map());
    const known = faults.get(window);
    const found = (await top.evaluate(layoutFaults)).filter((fault) => !known.has(fault));
    if (!found.length) return;
    for (const fault of found) known.set(fault, where);
    await ui.shoot(top, path.join(artefacts, `layout-${[...faults.values()].reduce((n, k) => n + k.size, 0)}.png`));
  }
  // The top window on each tab of its sheets, and in each mode its option buttons choose.
  async function measureEveryTab(caption) {
    await measure(caption);
    // A sheet stepped through as a wizard shows its tabs once its Wizard box is cleared.
    const wizard = top.locator('label.placed', { hasText: /^\s*Wizard\s*$/ }).locator('input[type=checkbox]:checked');
    if (await top.locator('.sheet .tabs.wizard').count() && await wizard.count()) {
      await wizard.click();
      await top.locator('.sheet .tabs:not(.wizard) button').first().waitFor();
    }
    const tabs = await top.locator('.sheet .tabs button:not(.on):not([disabled])').evaluateAll(
      (bs) => bs.map((b) => b.dataset.use));
    for (const use of tabs) {
      const tab = top.locator(`.sheet .tabs button[data-use="${use}"]`);
      if (!await tab.count()) continue;   // a tab another one hid
      await tab.click();
      await top.locator(`.sheet .tabs button.on[data-use="${use}"]`).waitFor();
      await measure(`${caption}, tab ${use}`);
    }
    const options = await top.locator('input[type=radio]:not(:checked):not([disabled]):not(.readonly)').evaluateAll(
      (rs) => rs.map((r) => r.dataset.use));
    for (const use of options) {
      const radio = top.locator(`input[type=radio][data-use="${use}"]`);
      if (!await radio.isVisible()) continue;
      const before = await stateSeen();
      await radio.click();
      await answered(before);
      if (await page.locator('.modal .dialog').count()) return;   // the mode asks first: left there
      await measure(`${caption}, option ${use}`);
    }
  }
  // A question on the page is answered with its first button, until none is left.
  const question = page.locator('.modal .dialog[data-dialog="message"]');
  async function answerQuestions() {
    while (await question.count()) {
      const before = await stateSeen();
      await question.locator('button').first().click();
      await answered(before);
    }
  }
  // Closes the top window, answering what it asks, until `count` windows are left.
  async function closeTop(count) {
    const before = await stateSeen();
    await top.locator(':scope > .caption button[title="Close"]').click();
    await answered(before);
    await answerQuestions();
    await page.waitForFunction((n) => document.querySelectorAll('#desk .window').length === n, count);
  }

  await page.waitForSelector('#menu button[data-procedure]:not([disabled])');
  const procedures = await page.$$eval('#menu button[data-procedure]', (bs) => bs.map((b) => b.dataset.procedure));
  for (const procedure of procedures) {
    step(`opens ${procedure}`);
    await page.click(`#menu button[data-procedure="${procedure}"]:not([disabled])`);
    await top.locator(':scope > .body').waitFor();
    const caption = await top.getAttribute('data-caption');
    await measureEveryTab(caption);
    // The form its Insert (or New) opens, when it opens one at once.
    const insert = top.locator(':scope > .body > button.placed:is([data-use^="?INSERT" i], [data-use="?NEW" i])' +
      ':not([disabled])').first();
    if (await insert.count()) {
      const before = await stateSeen();
      await insert.click();
      await answered(before);   // a form, a question, or a row to edit in place
      if (await question.count()) await answerQuestions();
      else if (await page.locator('#desk .window').count() > 1) {
        const form = await top.getAttribute('data-caption');
        step(`  and its form ${form}`);
        await measureEveryTab(`${caption} > ${form}`);
        await answerQuestions();
        await closeTop(1);
      }
    }
    await closeTop(0);
    await page.waitForSelector('#menu button[data-procedure]:not([disabled])');
  }
  const told = [...faults.values()].flatMap((known) => [...known].map(([fault, where]) => `${where}: ${fault}`));
  expect(told.length === 0, `the windows are laid out wrongly:\n${told.join('\n')}`);
});
