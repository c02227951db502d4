// The browser test of the adjustment batches, served by their test host: a person opens the
// batches, sees each batch's adjustment below it, tags the second batch, previews the proof
// listing of the tagged batches and posts; the tagged batch's adjustment is gone, the other
// batch keeps its own.
//   node adjustment_batches.mjs KRVWEB_ADJUSTBATCHES ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const caption = 'Inventory Adjustments';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const batches = () => rows(caption, '?BROWSE:1');
  const adjustments = () => rows(caption, '?LIST');
  async function adjustmentShown(text) {
    await page.waitForFunction(([c, t]) => {
      const row = document.querySelector(`.window[data-caption="${c}"] [data-use="?LIST"] tr[data-row]`);
      return row && row.innerText.includes(t);
    }, [caption, text]);
  }

  await page.goto(url);
  step('signs in and opens the adjustment batches');
  await signIn('ADM', 'DEMO', password);
  await page.click('#menu button[data-procedure="BrowseINAdjustNew"]:not([disabled])');
  await win(caption).waitFor();
  await waitForRows(caption, '?BROWSE:1', 2);
  await adjustmentShown('Monday count');

  step('highlights the second batch and tags it');
  await batches().nth(1).locator('td').nth(1).click();
  await adjustmentShown('Tuesday count');
  await control(caption, '?DASTAG').click();
  await page.waitForFunction((c) => {
    const row = document.querySelectorAll(`.window[data-caption="${c}"] [data-use="?BROWSE:1"] tr[data-row]`)[1];
    return row && row.innerText.includes('*');
  }, caption);
  await shoot(caption, path.join(artefacts, 'adjustment-batches.png'));

  step('previews the proof listing of the tagged batch');
  await control(caption, '?PROOF').click();
  const preview = page.locator('.dialog[data-dialog="preview"]');
  await preview.waitFor();
  await preview.locator('img').first().waitFor();
  await page.screenshot({ path: path.join(artefacts, 'adjustment-batches-proof.png') });
  await preview.locator('button[data-button="close"]').click();
  await preview.waitFor({ state: 'detached' });

  step('posts: the tagged batch is emptied, the other keeps its adjustment');
  await control(caption, '?POST').click();
  await waitForRows(caption, '?LIST', 0);
  await batches().nth(0).locator('td').nth(1).click();
  await adjustmentShown('Monday count');
  expect(await adjustments().count() === 1, 'the untagged batch keeps its adjustment');
  await control(caption, '?CLOSE').click();
  await win(caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
