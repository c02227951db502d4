// The browser test of the items listed in the window's own list and edited there, served by
// krvweb from libkrvin.so on a fresh demo company: a person opens it from the menu, changes an
// item's description and types its UPC in their cells key by key, and closes the window; the
// list is the window's own, so the company's database still holds the item as it was.
//   node module_item_queue.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const list = { procedure: 'TestAdiQueueHandler', caption: 'Caption', rows: '?LIST1',
  menu: 'Items in a List Edited in Place (not saved)' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  const stored = () => readDatabase(path.join(data, 'company.db'), "select Description, UPC from INMaster where ItemID = 'BOX-4SQ'");
  const before = stored();
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const cell = (column) => control(list.caption, list.rows).locator(`[data-use="?EIP:${column}"]`);
  const boxRow = () => rows(list.caption, list.rows).filter({ hasText: 'BOX-4SQ' });
  await page.goto(url);

  step('signs in and opens the item list from the menu');
  await signIn(user.id, user.company, user.password);
  const menuButton = page.locator(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  expect(await menuButton.innerText() === list.menu, `the menu offers "${await menuButton.innerText()}"`);
  await menuButton.click();
  await win(list.caption).waitFor();
  await waitForRows(list.caption, list.rows, 8);
  const headers = await control(list.caption, list.rows).locator('th').allInnerTexts();
  expect(headers.join('|') === 'IQI tem ID|IQD escription|UPC', `the headers read "${headers.join('|')}"`);

  // Types `text` key by key into column `column` of BOX-4SQ's row, leaves the cell by `key`
  // and waits for the row to show it; Esc then ends the editing without undoing that row.
  const typeInto = async (column, text, key) => {
    await boxRow().locator('td').nth(column - 1).dblclick();
    await ui.typeInto(`?EIP:${column}`, text);
    await page.keyboard.press(key);
    await page.waitForFunction(([c, u, t]) => [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
      .some((r) => /BOX-4SQ/.test(r.textContent) && r.textContent.includes(t)), [list.caption, list.rows, text]);
    await page.keyboard.press('Escape');
    for (const editor of [2, 3]) await cell(editor).waitFor({ state: 'hidden' });
  };

  step('changes an item\'s description in its cell');
  await typeInto(2, 'Deep square box', 'Enter');
  const changed = await boxRow().innerText();
  expect(/Deep square box/.test(changed), `the changed row reads "${changed}"`);

  step('types a UPC into its cell and the row keeps it');
  await typeInto(3, '123456789012', 'Tab');
  const typed = await boxRow().innerText();
  expect(/123456789012/.test(typed) && /Deep square box/.test(typed), `the row with its UPC reads "${typed}"`);
  await shoot(list.caption, path.join(artefacts, 'module-item-queue.png'));

  step('closes the window: the company\'s item is as it was');
  await win(list.caption).locator('button[title="Close"]').click();
  await win(list.caption).waitFor({ state: 'detached' });
  expect(stored() === before, `the database holds "${stored()}", not "${before}"`);
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
