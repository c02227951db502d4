// The browser test of tags kept per window, served by its test host: one person opens the
// adjustment batches and the pick-ticket batches side by side. A batch tagged in one window
// is not tagged in the other, whose proof listing and posting find nothing tagged; the
// adjustments outside batches post none of the tagged batch's adjustments; each batch window
// then posts its own tagged batch, and Untag All clears the tags of its own window only. A
// batch tagged in both windows and untagged in one stays marked in use; once posted, it loses
// its tag and mark when the person moves to the other window and back.
//   node batch_windows_tags.mjs KRVWEB_TAGWINDOWS ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const adjustmentBatches = 'BrowseINAdjustNew';
const pickBatches = 'BrowseINBatch';
const plainAdjustments = 'BrowseINAdjust';
const batchList = '?BROWSE:1';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const database = path.join(work, 'host', 'DEMO', 'company.db');
  const { signIn, shoot } = ui;
  // Whether each batch's ticket is posted, read as another tool would: "1|0\n2|0".
  const posted = () => readDatabase(database, 'select BatchID, Posted from INTicket where BatchID in (1, 2) order by BatchID');
  // Who batch 2 is marked in use by ('' when free).
  const batch2Mark = () => readDatabase(database, "select coalesce(InUseBy, '') from INBatch where BatchID = 2");
  const win = (procedure) => page.locator(`.window[data-procedure="${procedure}"]`).first();
  const control = (procedure, use) => win(procedure).locator(`[data-use="${use}"]`);
  const tabs = page.locator('#window-tabs [role="tab"]');
  // The text of each row of the window's batch list, in order, once the page shows the window.
  async function batchRows(procedure) {
    await win(procedure).waitFor();
    return control(procedure, batchList).locator('tr[data-row]').allInnerTexts();
  }
  // Waits until row `row` of the window's batch list shows (or no longer shows) `mark`.
  async function rowShows(procedure, row, mark, shown = true) {
    await page.waitForFunction(([p, u, r, m, s]) => {
      const rows = document.querySelectorAll(`.window[data-procedure="${p}"] [data-use="${u}"] tr[data-row]`);
      return rows.length > r && rows[r].innerText.includes(m) === s;
    }, [procedure, batchList, row, mark, shown]);
  }
  // Brings the window opened `nth` (from 0) to the front.
  async function front(nth, procedure) {
    await tabs.nth(nth).click();
    await win(procedure).waitFor();
  }
  // The message shown next, answered with OK; its text.
  async function answered() {
    const message = page.locator('.dialog[data-dialog="message"]');
    await message.waitFor();
    const text = await message.innerText();
    await message.locator('button').first().click();
    await message.waitFor({ state: 'detached' });
    return text;
  }
  // Waits until the window's list of the highlighted batch's tickets shows `text`.
  async function listShows(procedure, text) {
    await page.waitForFunction(([p, t]) => {
      const row = document.querySelector(`.window[data-procedure="${p}"] [data-use="?LIST"] tr[data-row]`);
      return row && row.innerText.includes(t);
    }, [procedure, text]);
  }
  // Waits until the window's list of the highlighted batch's tickets is empty: the posting ran.
  async function listEmptied(procedure) {
    await page.waitForFunction((p) =>
      document.querySelectorAll(`.window[data-procedure="${p}"] [data-use="?LIST"] tr[data-row]`).length === 0,
    procedure);
  }
  async function open(procedure, rows) {
    await page.click(`#menu button[data-procedure="${procedure}"]:not([disabled])`);
    await win(procedure).waitFor();
    if (rows) await page.waitForFunction(([p, u, n]) =>
      document.querySelectorAll(`.window[data-procedure="${p}"] [data-use="${u}"] tr[data-row]`).length === n,
    [procedure, batchList, rows]);
  }

  await page.goto(url);
  await signIn('ADM', 'DEMO', password);

  step('tags batch 1 in the adjustment batches');
  await open(adjustmentBatches, 2);
  await control(adjustmentBatches, batchList).locator('tr[data-row]').nth(0).locator('td').nth(1).click();
  await control(adjustmentBatches, '?DASTAG').click();
  await rowShows(adjustmentBatches, 0, '*');

  step('the pick-ticket batches beside it show no tag, and neither proof nor post find one');
  await open(pickBatches, 2);
  const rows = await batchRows(pickBatches);
  expect(rows.every((r) => r.includes('\u2610') && !r.includes('\u2611')), `no batch is tagged here: ${rows.join(' / ')}`);
  await control(pickBatches, '?PROOF').click();
  expect(/not tagged any batches for Proof Listing/.test(await answered()), 'the proof finds nothing tagged');
  await control(pickBatches, '?POST').click();
  expect(/not tagged any batches for Posting/.test(await answered()), 'the posting finds nothing tagged');
  expect(posted() === '1|0\n2|0', `nothing is posted: ${posted()}`);

  step('tags batch 2 there: the adjustment batches keep their own tag only');
  await control(pickBatches, batchList).locator('tr[data-row]').nth(1).locator('td').first().click();
  await rowShows(pickBatches, 1, '\u2611');
  await rowShows(pickBatches, 0, '\u2610');
  await shoot('Inventory Pick Tickets', path.join(artefacts, 'batch-windows-pick-tagged.png'));
  await front(0, adjustmentBatches);
  await rowShows(adjustmentBatches, 0, '*');
  await rowShows(adjustmentBatches, 1, '*', false);

  step('batch 2 tagged in the adjustment batches too and untagged there stays marked: the pick tickets tag it');
  await control(adjustmentBatches, batchList).locator('tr[data-row]').nth(1).locator('td').nth(1).click();
  await control(adjustmentBatches, '?DASTAG').click();
  await rowShows(adjustmentBatches, 1, '*');
  await control(adjustmentBatches, '?DASTAG').click();
  await rowShows(adjustmentBatches, 1, '*', false);
  expect(batch2Mark() === 'ADM', `batch 2 is still marked: "${batch2Mark()}"`);
  await control(adjustmentBatches, batchList).locator('tr[data-row]').nth(0).locator('td').nth(1).click();

  step('the adjustments outside batches post none of batch 1\'s');
  await open(plainAdjustments);
  await control(plainAdjustments, '?Post').click();
  await control(plainAdjustments, '?Close').click();   // taken once the posting has run
  await win(plainAdjustments).waitFor({ state: 'detached' });
  expect(posted() === '1|0\n2|0', `nothing is posted: ${posted()}`);

  step('each batch window posts its own tagged batch');
  await front(0, adjustmentBatches);
  await listShows(adjustmentBatches, 'Monday count');
  await control(adjustmentBatches, '?POST').click();
  await listEmptied(adjustmentBatches);
  expect(posted() === '1|1\n2|0', `batch 1 alone is posted: ${posted()}`);
  await front(1, pickBatches);
  await control(pickBatches, batchList).locator('tr[data-row]').nth(1).locator('td').nth(1).click();
  await listShows(pickBatches, 'T-100');
  await control(pickBatches, '?POST').click();
  await listEmptied(pickBatches);
  expect(posted() === '1|1\n2|1', `batch 2 is posted too: ${posted()}`);

  step('moving to the adjustment batches and back by their tabs untags and frees the posted batch');
  await front(0, adjustmentBatches);
  await front(1, pickBatches);
  await rowShows(pickBatches, 1, '\u2610');
  expect(batch2Mark() === '', `batch 2 is free: "${batch2Mark()}"`);

  step('Untag All clears that window\'s tags only');
  await control(pickBatches, '?DASUNTAGALL').click();
  await rowShows(pickBatches, 1, '\u2610');
  await front(0, adjustmentBatches);
  await rowShows(adjustmentBatches, 0, '*');
  await control(adjustmentBatches, '?DASUNTAGALL').click();
  await rowShows(adjustmentBatches, 0, '*', false);
}, () => (server ? stopHost(server.process) : Promise.resolve()));
