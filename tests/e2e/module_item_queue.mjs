// The browser test of the items listed in the window's own list and edited there, served by
// krvweb from libkrvin.so on a fresh demo company: a person opens it from the menu, changes an
// item's description and types its UPC in their cells, and closes the window.
//   node module_item_queue.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const list = { procedure: 'TestAdiQueueHandler', caption: 'Caption', rows: '?LIST1' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const cell = (column) => control(list.caption, list.rows).locator(`[data-use="?EIP:${column}"]`);
  const boxRow = () => rows(list.caption, list.rows).filter({ hasText: 'BOX-4SQ' });
  await page.goto(url);

  step('signs in and opens the item list from the menu');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  await waitForRows(list.caption, list.rows, 8);
  const headers = await control(list.caption, list.rows).locator('th').allInnerTexts();
  expect(headers.join('|') === 'IQI tem ID|IQD escription|UPC', `the headers read "${headers.join('|')}"`);

  // Types `text` into column `column` of BOX-4SQ's row, leaves the cell by `key` and waits for
  // the row to show it; Esc then ends the editing without undoing that row.
  const typeInto = async (column, text, key) => {
    await boxRow().locator('td').nth(column - 1).dblclick();
    await cell(column).waitFor();
    await cell(column).fill(text);
    await cell(column).press(key);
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

  step('closes the window');
  await win(list.caption).locator('button[title="Close"]').click();
  await win(list.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
