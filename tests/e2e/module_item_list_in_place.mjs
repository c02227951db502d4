// The browser test of the item list edited in place, served by krvweb from libkrvin.so on a
// fresh demo company: a person opens "Inventory Price File Edit in Place" from the menu, adds
// an item in the list, changes another item's description there (its id stays fixed), typing
// key by key, and finds both in the company's database; a user without item rights is refused
// a change.
//   node module_item_list_in_place.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const editor = { id: 'ADM', company: 'DEMO', password, rights: 'all' };
const looker = { id: 'VIS', company: 'DEMO', password, rights: 'read-only' };
const list = { procedure: 'EditINMasterInPlace', caption: 'Inventory Price File Edit in Place', rows: '?BROWSE:1',
  insert: '?INSERT:4', change: '?CHANGE:4', close: '?CLOSE' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [editor, looker]);
  const saved = (id) => readDatabase(path.join(data, 'company.db'),
    `select ItemID, Description, UPC from INMaster where ItemID = '${id}'`);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, typeInto, signIn, shoot } = ui;
  const cell = (column) => control(list.caption, list.rows).locator(`[data-use="?EIP:${column}"]`);
  const focusOn = (use) => page.waitForFunction((u) => document.activeElement?.dataset.use === u, use);
  await page.goto(url);

  step('signs in and opens the item list from the menu');
  await signIn(editor.id, editor.company, editor.password);
  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  await waitForRows(list.caption, list.rows, 8);

  step('adds an item in the list, typing its cells key by key');
  await control(list.caption, list.insert).click();
  await typeInto('?EIP:1', 'tape-e');
  await page.keyboard.press('Tab');
  await typeInto('?EIP:2', 'electrical tape');
  await page.keyboard.press('Tab');
  await typeInto('?EIP:3', '4006381333931');
  await page.keyboard.press('Enter');
  await waitForRows(list.caption, list.rows, 9);
  const added = await rows(list.caption, list.rows).filter({ hasText: 'TAPE-E' }).innerText();
  expect(/Electrical Tape/.test(added), `the new row reads "${added}"`);
  expect(saved('TAPE-E') === 'TAPE-E|Electrical Tape|4006381333931', `the database holds "${saved('TAPE-E')}"`);

  step('changes another item in place: its id stays as it is');
  await rows(list.caption, list.rows).filter({ hasText: 'BOX-4SQ' }).locator('td').nth(1).click();
  await control(list.caption, list.change).click();
  await focusOn('?EIP:2');
  expect(await cell(1).evaluate((e) => e.readOnly), 'the id is read-only on a written row');
  await page.keyboard.press('Control+A');
  await typeInto('?EIP:2', '4" square box, deep');
  await page.keyboard.press('Enter');
  await page.waitForFunction(([c, u]) => [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
    .some((r) => /BOX-4SQ/.test(r.textContent) && /Square Box, Deep/.test(r.textContent)), [list.caption, list.rows]);
  expect(/^BOX-4SQ\|4" Square Box, Deep\|/.test(saved('BOX-4SQ')), `the database holds "${saved('BOX-4SQ')}"`);
  await shoot(list.caption, path.join(artefacts, 'module-item-list-in-place.png'));
  await control(list.caption, list.close).click();
  await win(list.caption).waitFor({ state: 'detached' });

  step('a user without item rights is refused a change');
  await page.click('#signout');
  await signIn(looker.id, looker.company, looker.password);
  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  await waitForRows(list.caption, list.rows, 9);
  await control(list.caption, list.insert).click();
  const refusal = page.locator('.dialog[data-dialog="message"]');
  await refusal.waitFor();
  expect(/Access Denied/.test(await refusal.locator('.caption').innerText()), 'the refusal is titled');
  await refusal.locator('button').first().click();
  await refusal.waitFor({ state: 'detached' });
  expect(await cell(1).isHidden(), 'no row is being edited');
  await control(list.caption, list.close).click();
  await win(list.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
