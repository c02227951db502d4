// The browser test of a small box a form opens (the item form's "Category" box for a category
// not in the list), served by krvweb from libkrvin.so on a fresh demo company: a click on the
// form behind the box is refused where the person sees it (the box flashes) and goes nowhere,
// the keys typed after it land in the box, the Pick Tickets window in another tab is used and
// closed meanwhile, and the box's OK and the form's OK then save what was typed, read back
// from the database.
//   node box_holds_focus.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const items = { procedure: 'BrowseINMaster', caption: 'Browse the Item File', list: '?BROWSE:1', change: '?CHANGE:3' };
const tickets = { procedure: 'BrowseINBatch', caption: 'Inventory Pick Tickets' };
const box = 'Category';

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows, typeInto, boxOf } = ui;
  const stored = (sql) => readDatabase(path.join(work, 'data', 'company.db'), sql);
  const refusals = () => page.evaluate(() => inputsRefused);
  const focusIn = (caption, use) => page.waitForFunction(([c, u]) => {
    const e = document.activeElement;
    return e?.closest('.window')?.dataset.caption === c && e.dataset.use === u;
  }, [caption, use]);
  const tab = (caption) => page.locator('#window-tabs [role="tab"]', { hasText: caption });

  step('opens the Pick Tickets, then the item list in a tab of its own, and changes BOX-4SQ');
  await page.click(`#menu button[data-procedure="${tickets.procedure}"]:not([disabled])`);
  await win(tickets.caption).waitFor();
  await page.click(`#menu button[data-procedure="${items.procedure}"]:not([disabled])`);
  await win(items.caption).waitFor();
  await waitForRows(items.caption, items.list, 8);
  await rows(items.caption, items.list).filter({ hasText: 'BOX-4SQ' }).locator('td').nth(1).click();
  await control(items.caption, items.change).click();
  const form = page.locator('.window[data-caption^="Changing an Item"]');
  await form.waitFor();
  const caption = await form.getAttribute('data-caption');
  const field = (use) => form.locator(`[data-use="${use}"]`);
  if (await field('?ENTRYWIZARD').isChecked()) await field('?ENTRYWIZARD').click();
  await page.waitForFunction(() =>
    document.querySelector('.window[data-caption^="Changing an Item"] [data-use="?ENTRYWIZARD"]')?.checked === false);
  const weight = await boxOf(field('?INM:Weight'));
  const weightBefore = stored("select Weight from INMaster where ItemID = 'BOX-4SQ'");

  step('types a category not in the list: the Category box opens with the focus in it');
  await field('?INM:Category').click();
  await page.keyboard.press('Control+A');
  await typeInto('?INM:Category', 'Boxes');
  await page.keyboard.press('Tab');
  await win(box).waitFor();
  await focusIn(box, '?DPL:StringVal');

  step('a click on Weight behind the box is refused: the box flashes and keeps the focus');
  const before = await refusals();
  await page.mouse.click(weight.x + weight.width / 2, weight.y + weight.height / 2);
  await page.waitForFunction((n) => inputsRefused > n, before);
  await focusIn(box, '?DPL:StringVal');
  // The keys typed next land in the box: another name, then the form's own again.
  const boxValue = (text) => page.waitForFunction(([c, t]) =>
    document.querySelector(`.window[data-caption="${c}"] [data-use="?DPL:StringVal"]`)?.value === t, [box, text]);
  for (const name of ['Crates', 'Boxes']) {
    await page.keyboard.press('Control+A');
    await page.keyboard.type(name);
    await boxValue(name);
  }

  step('meanwhile the Pick Tickets in the other tab answer, and close');
  await tab(tickets.caption).click();
  await win(tickets.caption).waitFor();
  await win(tickets.caption).locator('.caption button[title="Close"]').click();
  await win(tickets.caption).waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.querySelectorAll('#window-tabs [role="tab"]').length === 1);

  step("the box's OK adds the category, and the form's OK saves it, the weight as it was");
  await tab(items.caption).click();
  await win(box).waitFor();
  await control(box, '?OK').click();
  await win(box).waitFor({ state: 'detached' });
  await focusIn(caption, '?INM:GLAccount');
  // The form's OK after the category went in stops at the account the category's lookup
  // selected; a second OK saves, as the person then presses it.
  for (let presses = 0; presses < 2 && await form.count(); ++presses) {
    await field('?OK').click();
    await page.waitForFunction(() => unanswered.size === 0 && typedAhead.length === 0);
  }
  await form.waitFor({ state: 'detached' });
  const saved = stored("select Category, Weight from INMaster where ItemID = 'BOX-4SQ'");
  expect(saved === `Boxes|${weightBefore}`, `the item stored is "${saved}"`);
  const listed = stored("select StringVal from DropList where FieldName = 'INM Category'");
  expect(listed === 'Boxes', `the category list holds "${listed}"`);
  await page.screenshot({ path: path.join(artefacts, 'box-holds-focus.png') });
});
