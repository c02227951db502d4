// The browser test on the module's physical count window, served by krvweb from libkrvin.so
// on a fresh demo company: a person signs in, opens the count, types a count for the first
// row (and its unit cost when the item has none), creates the adjustment, and on opening
// the count again finds that place left out until the adjustment is posted. An item with
// no stock and no default place has no place to count at and is not listed, and a count of
// fewer serial-tracked pieces makes no removal without their serial numbers.
//   node module_count.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const count = { procedure: 'EnterInventoryCount', caption: 'Create Adjustments from Physical Inventory Count',
  list: '?LIST', entry: '?LOC:QUANTITYEDIT', ok: '?OK', cancel: '?CANCEL', omitted: '?OMITPROMPT' };
const unitCost = { caption: 'Enter a Unit Cost', entry: '?QUNITCOST', ok: '?OK' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, signIn, shoot } = ui;
  const message = page.locator('.dialog[data-dialog="message"]');
  async function answer(title, button) {
    await message.waitFor();
    const caption = await message.locator('.caption').innerText();
    expect(caption.includes(title), `the message is "${caption}", not "${title}"`);
    await message.locator(`button[data-button="${button}"]`).click();
    await page.waitForFunction((shown) => {   // gone, or the next message in its place
      const next = document.querySelector('.dialog[data-dialog="message"] .caption');
      return !next || next.innerText !== shown;
    }, caption);
  }

  await page.goto(url);
  step('signs in and opens the count');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${count.procedure}"]:not([disabled])`);
  await win(count.caption).waitFor();
  await shoot(count.caption, path.join(artefacts, 'module-count-opened.png'));
  await rows(count.caption, count.list).first().waitFor();
  step('the three quantities stand captioned under their "Quantity" heading');
  const headings = await control(count.caption, count.list).evaluate((list) =>
    [...list.querySelectorAll('tr:not([data-row])')].map((tr) => [...tr.cells].map((th) => `${th.textContent}/${th.colSpan}`)));
  expect(JSON.stringify(headings) === JSON.stringify([
    ['/1', '/1', '/1', '/1', '/1', '/1', '/1', 'Quantity/3'],
    ['/1', 'Item ID/1', 'Description/1', 'Location/1', 'Area/1', 'Category/1', 'Unit/1', 'Current/1', 'Count/1', 'Adjustment/1'],
  ]), `the list is headed ${JSON.stringify(headings)}`);
  const before = await rows(count.caption, count.list).count();
  const first = await rows(count.caption, count.list).first().innerText();
  expect(await control(count.caption, count.omitted).isHidden(), 'nothing is omitted at first');
  const listed = await rows(count.caption, count.list).allInnerTexts();
  expect(!listed.some((row) => row.includes('KIT-PVC')), 'KIT-PVC, with no stock and no default place, is not listed');

  step('a count of fewer serial-tracked heaters makes no removal without their serial numbers');
  const heaters = rows(count.caption, count.list).filter({ hasText: 'HTR-40' });
  // Selects the heaters' row and types `counted` key by key over the count entry, then Enter,
  // until the row shows `adjustment`.
  async function countHeaters(counted, adjustment) {
    await heaters.locator('td').nth(1).click();
    await page.waitForFunction(([c, u, v]) => {   // the entry shows the heaters' count
      const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
      return e && e.value.trim() === v;
    }, [count.caption, count.entry, counted === '1' ? '2.0000' : '1.0000']);
    await control(count.caption, count.entry).click();
    await page.waitForFunction((u) => document.activeElement?.dataset.use === u, count.entry);
    await page.keyboard.press('End');
    await page.keyboard.press('Shift+Home');
    await page.keyboard.type(counted);
    await page.keyboard.press('Enter');
    await page.waitForFunction(([c, u, shown]) => {
      const row = [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
        .find((r) => r.innerText.includes('HTR-40'));
      return row && [...row.querySelectorAll('td')].at(-1).innerText.trim() === shown;
    }, [count.caption, count.list, adjustment]);
  }
  await countHeaters('1', '-1.0000');
  await control(count.caption, count.ok).click();
  await answer('Confirm Adjustment Creation', 'Yes');
  await message.waitFor();
  const told = await message.innerText();
  expect(told.includes('HTR-40') && told.includes('serial number'), `the count says how to remove the heater: "${told}"`);
  await answer('Adjustments Not Created', 'OK');
  expect(await win(count.caption).isVisible(), 'the count stays open with its rows');
  await countHeaters('2', '');   // no adjustment left

  step('types a count for the first row');
  await rows(count.caption, count.list).first().locator('td').nth(1).click();
  await control(count.caption, count.entry).fill('9999');
  await control(count.caption, count.entry).press('Enter');
  if (await win(unitCost.caption).isVisible({ timeout: 2000 }).catch(() => false)) {
    await control(unitCost.caption, unitCost.entry).fill('1.25');
    await control(unitCost.caption, unitCost.ok).click();
  }
  await page.waitForFunction(([c, u]) => {
    const row = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`);
    return row && /9,?999\.0000/.test(row.innerText);
  }, [count.caption, count.list]);
  await shoot(count.caption, path.join(artefacts, 'module-count-window.png'));

  step('creates the adjustment');
  await control(count.caption, count.ok).click();
  await answer('Confirm Adjustment Creation', 'Yes');
  await answer('Process Complete', 'OK');
  await win(count.caption).waitFor({ state: 'detached' });

  step('the counted place is left out until its adjustment is posted');
  await page.click(`#menu button[data-procedure="${count.procedure}"]:not([disabled])`);
  await win(count.caption).waitFor();
  expect(await control(count.caption, count.omitted).isVisible(), 'the omitted-items prompt shows');
  expect((await rows(count.caption, count.list).count()) === before - 1, 'one row fewer');
  const still = await rows(count.caption, count.list).allInnerTexts();
  expect(!still.includes(first), `the counted row "${first}" is gone`);
  await control(count.caption, count.cancel).click();
  await win(count.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
