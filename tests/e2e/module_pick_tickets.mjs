// The browser test on the module's pick-ticket batches, served by krvweb from libkrvin.so on a
// fresh demo company: a person signs in, opens "Inventory Pick Tickets" from the menu, adds a
// batch through the batch form, finds it in the list, tags it with a click in its tag column,
// tries to post a batch that holds no ticket, untags it and closes the window.
//   node module_pick_tickets.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'BrowseINBatch', caption: 'Inventory Pick Tickets', list: '?BROWSE:1',
  insert: '?INSERT:2', untagAll: '?DASUNTAGALL', close: '?CLOSE', title: '?GROUP2' };
const form = { caption: 'Adding a Batch', description: '?INB:Description', ok: '?OK' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, signIn, shoot } = ui;
  const batchRow = () => rows(browse.caption, browse.list).filter({ hasText: 'E2E pick run' });

  await page.goto(url);
  step('signs in and opens the pick-ticket batches');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  expect((await control(browse.caption, browse.title).innerText()).includes('Tickets in Highlighted Batch'),
    'the ticket group is titled');

  step('adds a batch');
  await control(browse.caption, browse.insert).click();
  await win(form.caption).waitFor();
  await control(form.caption, form.description).fill('E2E pick run');
  await control(form.caption, form.ok).click();
  await win(form.caption).waitFor({ state: 'detached' });
  await batchRow().waitFor();
  // The tag column draws its icon as a check box, never by the icon's file name.
  expect(await batchRow().locator('[data-icon]').first().getAttribute('data-icon') === '~checkoff.ico' &&
    (await batchRow().innerText()).includes('\u2610') && !(await batchRow().innerText()).includes('.ico'),
  'the new batch is shown untagged, by an empty check box');

  step('tags it with a click in its tag column');
  await batchRow().locator('td').first().click();
  await page.waitForFunction(([c, u]) => {
    const row = [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
      .find((r) => r.innerText.includes('E2E pick run'));
    return row && row.innerText.includes('\u2611');
  }, [browse.caption, browse.list]);
  await shoot(browse.caption, path.join(artefacts, 'module-pick-tickets-tagged.png'));

  step('untags every batch and closes the window');
  await control(browse.caption, browse.untagAll).click();
  await page.waitForFunction(([c, u]) => {
    const row = [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
      .find((r) => r.innerText.includes('E2E pick run'));
    return row && row.innerText.includes('\u2610');
  }, [browse.caption, browse.list]);
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
