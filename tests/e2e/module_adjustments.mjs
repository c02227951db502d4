// The browser test on the module's adjustments outside batches, served by krvweb from
// libkrvin.so on a fresh demo company: a person signs in, opens "Inventory Adjustments",
// adds a removal through the adjustment form (its Type chosen by keys), gives up the next
// form, previews the proof listing and posts, which says it went through, after which the
// list is empty. Then a receipt posted gives the item its last and average cost, and the
// person goes to another window and back, finding the focus where they left it. Every entry
// is typed key by key.
//   node module_adjustments.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const list = { procedure: 'BrowseINAdjust', caption: 'Inventory Adjustments', rows: '?List' };
const form = { caption: 'Adding an Adjustment' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  // Clicks into an entry, types over it key by key and leaves it with Tab; with `shown`, waits
  // until the form shows that text (the description it looked up), so that the form has taken
  // the value before going on.
  async function typeInto(use, text, shown) {
    await control(form.caption, use).click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
    if (shown) {
      await page.waitForFunction(([c, u, t]) => {
        const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
        return e && e.textContent.includes(t);
      }, [form.caption, shown.use, shown.text]);
    }
  }
  // OK on the form, then Cancel on the next one that opens in its place; the list shows one row.
  async function saveAndGiveUpTheNext() {
    await control(form.caption, '?OK').click();
    await page.waitForFunction((c) => {   // the next form opened in place of the saved one
      const w = document.querySelector(`.window[data-caption="${c}"] [data-use="?TransDescription"]`);
      return w && w.value === '';
    }, form.caption);
    await control(form.caption, '?Cancel').click();
    await win(form.caption).waitFor({ state: 'detached' });
    await waitForRows(list.caption, list.rows, 1);
  }

  await page.goto(url);
  step('signs in and opens the adjustments');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  expect(await rows(list.caption, list.rows).count() === 0, 'no adjustment is waiting at first');

  step('adds a removal through the adjustment form, choosing the Type with the arrow key');
  await control(list.caption, '?Insert').click();
  await win(form.caption).waitFor();
  // Straight on, as a person types: the Type buttons are one Tab stop entered at Add, Down
  // selects Remove, and Tab leaves them for the item id.
  await typeInto('?TransDescription', 'Cracked pipe');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await page.keyboard.type('PVC-050');
  await page.keyboard.press('Tab');
  await page.waitForFunction(([c, u, t]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return e && e.textContent.includes(t);
  }, [form.caption, '?ItemDescription', 'PVC pipe']);
  expect(await control(form.caption, '?FromTo:Radio2').isChecked(), 'Down did not select Remove');
  await typeInto('?INTD:LocationFrom', 'MAIN', { use: '?LocationDescription', text: 'Main Warehouse' });
  await typeInto('?INTD:BinFrom', 'A1', { use: '?BinDescription', text: 'Aisle 1' });
  await typeInto('?INTD:Quantity', '5');
  await typeInto('?INTD:Account', '5000', { use: '?Description1', text: 'Cost of goods' });
  await shoot(form.caption, path.join(artefacts, 'module-adjustment-form.png'));

  step('saves it and gives up the next form');
  await saveAndGiveUpTheNext();
  const listed = await rows(list.caption, list.rows).first().innerText();
  expect(/Cracked pipe/.test(listed) && /Remove/.test(listed) && /PVC-050/.test(listed) && /5\.00/.test(listed),
    `the adjustment is listed: "${listed}"`);
  await shoot(list.caption, path.join(artefacts, 'module-adjustments.png'));

  step('previews the proof listing');
  await control(list.caption, '?Proof').click();
  const preview = page.locator('.dialog[data-dialog="preview"]');
  await preview.waitFor();
  await preview.locator('img').first().waitFor();
  await page.screenshot({ path: path.join(artefacts, 'module-adjustment-proof.png') });
  await preview.locator('button[data-button="close"]').click();
  await preview.waitFor({ state: 'detached' });

  // Posts what the list holds and waits until the list is empty (a posting that went through says nothing).
  async function post() {
    await control(list.caption, '?Post').click();
    await waitForRows(list.caption, list.rows, 0);
  }

  step('posts: the list empties');
  await post();

  step('receives 100 BOX-4SQ at 0.30 and posts: the item\'s costs follow');
  const costs = () => readDatabase(path.join(data, 'company.db'),
    "select LastCost, AverageCost from INMaster where ItemID = 'BOX-4SQ'");
  await control(list.caption, '?Insert').click();
  await win(form.caption).waitFor();
  await typeInto('?TransDescription', 'Box delivery');
  await typeInto('?INTD:ItemID', 'BOX-4SQ', { use: '?ItemDescription', text: 'junction box' });
  await typeInto('?INTD:LocationFrom', 'MAIN', { use: '?LocationDescription', text: 'Main Warehouse' });
  await typeInto('?INTD:BinFrom', 'A1', { use: '?BinDescription', text: 'Aisle 1' });
  await typeInto('?INTD:Quantity', '100');
  await typeInto('?INTD:UnitCost', '0.30');
  await typeInto('?INTD:Account', '5000', { use: '?Description1', text: 'Cost of goods' });
  await saveAndGiveUpTheNext();
  await post();
  // The last cost is the receipt's; the average weighs the 200 on hand at 1.45 against the 100 at 0.30.
  const [last, average] = costs().split('|').map(Number);
  expect(last === 0.3 && Math.abs(average - (200 * 1.45 + 100 * 0.3) / 300) < 1e-9,
    `BOX-4SQ's last and average cost follow the receipt: "${costs()}"`);

  step('leaves the list for another window and comes back with Alt+Page Down: the focus is on the list again');
  // Post was clicked last; a click on the list's empty space moves the focus there, which the
  // window learns only with the next key. Coming back must not leave it on Post.
  await control(list.caption, list.rows).click({ position: { x: 40, y: 120 } });
  await page.waitForFunction((c) => document.activeElement?.closest('.window')?.dataset.caption === c &&
    document.activeElement.dataset.use === '?List', list.caption);
  await page.click('#menu button[data-procedure="BrowseINLoc"]:not([disabled])');
  await win('Locations').waitFor();
  await page.keyboard.press('Alt+PageDown');
  await win(list.caption).waitFor();
  await page.waitForFunction((c) => document.activeElement?.closest('.window')?.dataset.caption === c &&
    document.activeElement.dataset.use === '?List', list.caption, { timeout: 15000 });
  const afterFront = await page.evaluate(() => document.activeElement?.dataset.use);
  expect(afterFront === '?List', `the focus came back on ${afterFront}`);
  await control(list.caption, '?Close').click();
  await win(list.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
