// The browser test of the items listed in the window's own list and edited there, served by
// krvweb from libkrvin.so on a fresh demo company: a person opens it from the menu, changes an
// item's description in its cell, and closes the window.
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
  await page.goto(url);

  step('signs in and opens the item list from the menu');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  await waitForRows(list.caption, list.rows, 6);

  step('changes an item\'s description in its cell');
  await rows(list.caption, list.rows).filter({ hasText: 'BOX-4SQ' }).locator('td').nth(1).dblclick();
  await cell(2).waitFor();
  await cell(2).fill('Deep square box');
  await cell(2).press('Enter');
  await page.waitForFunction(([c, u]) => [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
    .some((r) => /BOX-4SQ/.test(r.textContent) && /Deep square box/.test(r.textContent)), [list.caption, list.rows]);
  await cell(2).press('Escape');
  await cell(2).waitFor({ state: 'hidden' });
  const changed = await rows(list.caption, list.rows).filter({ hasText: 'BOX-4SQ' }).innerText();
  expect(/Deep square box/.test(changed), `the changed row reads "${changed}"`);
  await shoot(list.caption, path.join(artefacts, 'module-item-queue.png'));

  step('closes the window');
  await win(list.caption).locator('button[title="Close"]').click();
  await win(list.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
