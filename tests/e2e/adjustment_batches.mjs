// The browser test of the adjustment batches, served by their test host: a person opens the
// batches, sees each batch's adjustment below it, tags the second batch, goes on by Tab from
// the tag buttons to Close, Help and Rev tags, previews the proof listing of the tagged
// batches and posts; the tagged batch's adjustment is gone, the other batch keeps its own.
// Then adds a batch and an adjustment into it, which the batch lists, and on the next
// adjustment picks a cost code its job marked inactive, which is refused.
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
  // The tag column shows the tag's star and no icon.
  expect(await batches().locator('[data-icon]').count() === 0, 'the tag column shows no icon');
  expect(!(await batches().nth(0).innerText()).includes('*'), 'the other batch shows no star');
  await shoot(caption, path.join(artefacts, 'adjustment-batches.png'));

  step('Tab goes on from the tag buttons to Close and Help, then Rev tags');
  for (let i = 0; i < 5; i++) await page.keyboard.press('Tab');
  await page.waitForFunction((c) => {
    const e = document.activeElement;
    return e?.closest('.window')?.dataset.caption === c && e.dataset.use === '?DASREVTAG';
  }, caption);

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

  step('adds a batch, and an adjustment into it, which the batch then lists');
  await control(caption, '?INSERT:2').click();
  const batchForm = 'Adding a Batch';
  await win(batchForm).waitFor();
  await control(batchForm, '?INB:Description').fill('Wednesday count');
  await control(batchForm, '?OK').click();
  await win(batchForm).waitFor({ state: 'detached' });
  await waitForRows(caption, '?BROWSE:1', 3);
  await page.waitForFunction((c) => {
    const row = document.querySelector(`.window[data-caption="${c}"] [data-use="?BROWSE:1"] tr.sel`);
    return row && row.innerText.includes('Wednesday count');
  }, caption);
  await waitForRows(caption, '?LIST', 0);
  await control(caption, '?INSERT').click();
  const adjustmentForm = 'Adding an Adjustment';
  await win(adjustmentForm).waitFor();
  for (const [use, text] of [['?TransDescription', 'Wednesday count'], ['?INTD:ItemID', 'PVC-050'],
    ['?INTD:LocationFrom', 'MAIN'], ['?INTD:BinFrom', 'A1'], ['?INTD:Quantity', '2'], ['?INTD:Account', '5000']]) {
    if (use === '?INTD:ItemID') await control(adjustmentForm, '?FromTo:Radio2').click();
    await control(adjustmentForm, use).fill(text);
    await control(adjustmentForm, use).press('Tab');
  }
  await page.waitForFunction((c) => [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use]`)]
    .some((e) => /Cost of goods/.test(e.textContent)), adjustmentForm);
  await control(adjustmentForm, '?OK').click();
  await page.waitForFunction((c) => {   // the next form opened in place of the saved one
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="?TransDescription"]`);
    return e && e.value === '';
  }, adjustmentForm);

  step('the next adjustment offsets to a job: a cost code the job marked inactive is refused');
  for (const [use, text] of [['?INTD:ItemID', 'PVC-050'], ['?INTD:LocationFrom', 'MAIN'], ['?INTD:BinFrom', 'A1'],
    ['?INTD:Quantity', '1']]) {
    await control(adjustmentForm, use).fill(text);
    await control(adjustmentForm, use).press('Tab');
  }
  await control(adjustmentForm, '?INTD:ValueType').selectOption({ label: 'Job' });
  await control(adjustmentForm, '?INTD:JobID').waitFor();
  await control(adjustmentForm, '?INTD:JobID').fill('J-1001');
  await control(adjustmentForm, '?INTD:JobID').press('Tab');
  await control(adjustmentForm, '?INTD:CostCode').fill('900L');
  await control(adjustmentForm, '?INTD:CostCode').press('Tab');
  const refusal = page.locator('.dialog[data-dialog="message"]');
  await refusal.waitFor();
  const refused = await refusal.innerText();
  expect(/Cannot Select Inactive Cost Code/.test(refused) && /900L - Retired work/.test(refused),
    `the inactive cost code is refused: ${refused}`);
  await page.screenshot({ path: path.join(artefacts, 'adjustment-inactive-cost-code.png') });
  await refusal.locator('button').first().click();
  await refusal.waitFor({ state: 'detached' });
  await page.waitForFunction((c) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="?INTD:CostCode"]`);
    return e && e.value.trim() === '';
  }, adjustmentForm);
  await control(adjustmentForm, '?Cancel').click();
  const losing = page.locator('.dialog[data-dialog="message"]');
  await Promise.race([win(adjustmentForm).waitFor({ state: 'detached' }), losing.waitFor()]);
  if (await losing.count()) await losing.locator('button').last().click();   // giving up what was typed: Yes
  await win(adjustmentForm).waitFor({ state: 'detached' });
  await adjustmentShown('Wednesday count');
  await control(caption, '?CLOSE').click();
  await win(caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
