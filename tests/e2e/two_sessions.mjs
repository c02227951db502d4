// The browser test of two users working the pick-ticket batches at once, served by their test
// host: ADM tags batch 1; BOB opens the batches (which empties BOB's own tags) and tags batch 2;
// BOB's tag of batch 1 asks first, ADM being signed in, and Cancel leaves it; ADM's tag stays; BOB's proof listing exports only batch 2's ticket; ADM posts and only batch
// 1's ticket is posted. The two users sign in from the same browser under two host names
// (127.0.0.1 and localhost), so that each keeps the cookie of their own session.
//   node two_sessions.mjs KRVWEB_TWOSESSIONS ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, finders, readDatabase, runInBrowser, startHost, step, stopHost, waitUntilFound } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const caption = 'Inventory Pick Tickets';
const list = '?BROWSE:1';

// Whether each ticket is posted, read from the company's database as another tool would.
const postedTickets = (database) => readDatabase(database,
  "select TicketNumber, Posted from INTicket where TicketNumber in ('T-100', 'T-200') order by TicketNumber");

let server = null;
await runInBrowser(artefacts, async (pageA, a, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const database = path.join(work, 'host', 'DEMO', 'company.db');
  const pageB = await pageA.context().newPage();
  pageB.setDefaultTimeout(15000);
  const b = finders(pageB);
  const batchRow = (ui, text) => ui.rows(caption, list).filter({ hasText: text });
  async function tagShown(page, text, mark) {
    await page.waitForFunction(([c, u, t, m]) => {
      const row = [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
        .find((r) => r.innerText.includes(t));
      return row && row.innerText.includes(m);
    }, [caption, list, text, mark]);
  }
  async function openBatches(page, ui, user) {
    await ui.signIn(user, 'DEMO', password);
    await page.click('#menu button[data-procedure="BrowseINBatch"]:not([disabled])');
    await ui.win(caption).waitFor();
    await ui.waitForRows(caption, list, 2);
  }

  step('ADM opens the batches and tags batch 1');
  await pageA.goto(url);
  await openBatches(pageA, a, 'ADM');
  await batchRow(a, 'Monday run').locator('td').first().click();
  await tagShown(pageA, 'Monday run', '\u2611');

  step('BOB opens the batches: nothing is tagged for BOB; BOB tags batch 2');
  await pageB.goto(url.replace('127.0.0.1', 'localhost'));
  await openBatches(pageB, b, 'BOB');
  await tagShown(pageB, 'Monday run', '\u2610');
  await batchRow(b, 'Tuesday run').locator('td').first().click();
  await tagShown(pageB, 'Tuesday run', '\u2611');

  step('BOB tags batch 1, which ADM holds: BOB is asked first, and Cancel leaves it ADM\'s');
  await batchRow(b, 'Monday run').locator('td').first().click();
  const question = pageB.locator('.dialog[data-dialog="message"]');
  await question.waitFor();
  const asked = await question.innerText();
  expect(/Batch In Use/.test(asked) && /in use by\s+user ADM/.test(asked), `BOB is asked: ${asked}`);
  await question.locator('button').first().click();   // Cancel
  await question.waitFor({ state: 'detached' });
  await tagShown(pageB, 'Monday run', '\u2610');
  expect(readDatabase(database, "select InUseBy from INBatch where Description = 'Monday run'") === 'ADM',
    'batch 1 stays ADM\'s');

  step('ADM\'s tag stays: the tagged batches ADM lists are batch 1 alone');
  await a.control(caption, '?DASSHOWTAG').click();
  await a.waitForRows(caption, list, 1);
  expect((await a.rows(caption, list).first().innerText()).includes('Monday run'), 'ADM lists batch 1 as tagged');
  await a.shoot(caption, path.join(artefacts, 'two-sessions-adm-tagged.png'));

  step('BOB\'s proof listing exports batch 2\'s ticket alone');
  await b.control(caption, '?PROOF').click();
  const preview = pageB.locator('.dialog[data-dialog="preview"]');
  await preview.waitFor();
  const [download] = await Promise.all([pageB.waitForEvent('download'),
    preview.locator('button[data-button="export"]').click()]);
  const exported = readFileSync(await download.path(), 'latin1');
  expect(exported.includes('T-200') && !exported.includes('T-100'), `BOB's export holds: ${exported}`);

  step('ADM posts: only batch 1\'s ticket is posted');
  expect(postedTickets(database) === 'T-100|0\nT-200|0', 'nothing is posted before');
  await a.control(caption, '?POST').click();
  await waitUntilFound(pageA, () => postedTickets(database) === 'T-100|1\nT-200|0');
  expect(postedTickets(database) === 'T-100|1\nT-200|0', `posted: ${postedTickets(database)}`);
}, () => (server ? stopHost(server.process) : Promise.resolve()));
