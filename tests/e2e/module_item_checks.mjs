// The browser test of the item form's OK checks, served by krvweb from libkrvin.so on a fresh
// demo company, typed key by key as a person does: a cost code without its type letter is
// refused while the person is on another tab, the form then shows the General tab with the
// focus in the cost code, the type letter typed there is kept, and the cost code the demo's
// own lines carry ("100M") is saved. The database is read at the end.
//   node module_item_checks.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const browse = { procedure: 'BrowseINMaster', caption: 'Browse the Item File', list: '?BROWSE:1', change: '?CHANGE:3' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows, typeInto } = ui;
  const stored = (sql) => readDatabase(path.join(work, 'data', 'company.db'), sql);
  const message = page.locator('.dialog[data-dialog="message"]');

  step('opens the item list and the PVC pipe to change it');
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await waitForRows(browse.caption, browse.list, 8);
  await rows(browse.caption, browse.list).filter({ hasText: 'PVC-050' }).locator('td').nth(1).click();
  await control(browse.caption, browse.change).click();
  const form = page.locator('.window[data-caption^="Changing an Item"]');
  await form.waitFor();
  const field = (use) => form.locator(`[data-use="${use}"]`);
  if (await field('?ENTRYWIZARD').isChecked()) await field('?ENTRYWIZARD').click();
  await field('?TAB:4').waitFor();

  step('types a cost code without its type letter and goes to the Vendor Pricing tab');
  await field('?INM:CostCode').click();
  await typeInto('?INM:CostCode', '100');
  await page.keyboard.press('Tab');
  await field('?TAB:4').click();
  await field('?INM:DefaultPurchasePrice').waitFor({ state: 'visible' });

  step('OK refuses the cost code and shows it on the General tab with the focus in it');
  await field('?OK').click();
  await message.waitFor();
  const shown = await message.innerText();
  expect(/valid cost code number and cost type/.test(shown), `the message reads ${JSON.stringify(shown)}`);
  await message.locator('button', { hasText: 'OK' }).click();
  await message.waitFor({ state: 'detached' });
  await page.waitForFunction((u) => document.activeElement?.dataset.use === u, '?INM:CostCode');
  await page.keyboard.press('End');
  await typeInto('?INM:CostCode', 'M');
  await ui.shoot(form, path.join(artefacts, 'item-checks-cost-code.png'));

  step('the cost code with its type letter is saved');
  await field('?OK').click();
  await form.waitFor({ state: 'detached' });
  const costCode = stored("select CostCode from INMaster where ItemID = 'PVC-050'");
  expect(costCode === '100M', `the item keeps the cost code ${JSON.stringify(costCode)}`);
});
