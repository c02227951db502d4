// The browser test of the pick-ticket line form, served by its test host on the demo company
// with a ticket in a batch: a person adds a line taking ten lengths of PVC pipe from the main
// warehouse to the truck, confirms a pick above an area's stock only after being asked, picks
// the destination type with the numeric keypad, saves it, and opens it again to see what was kept.
//   node pick_line.mjs KRVWEB_PICKLINE ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const adding = 'Adding Pick Ticket Detail';
const changing = 'Changing Pick Ticket Detail';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const { win, control, signIn, shoot } = ui;
  const value = (caption, use) => control(caption, use).evaluate((e) => (e.value ?? e.textContent).trim());
  const enter = async (caption, use, text) => {
    await control(caption, use).fill(text);
    await control(caption, use).press('Tab');
  };
  // The host has handled the entries typed so far once `use` shows `pattern`.
  const shows = (use, pattern) => page.waitForFunction(([u, p]) => {
    const e = document.querySelector(`[data-use="${u}"]`);
    return new RegExp(p).test(e?.value ?? e?.textContent ?? '');
  }, [use, pattern.source]);
  await page.goto(url);

  step('signs in and adds a line: the ticket gives its source location');
  await signIn('ADM', 'DEMO', password);
  await page.click('#menu button[data-procedure="AddPickLine"]:not([disabled])');
  await win(adding).waitFor();
  expect(await value(adding, '?INTD:LocationFrom') === 'MAIN', 'the ticket\'s default source is primed');
  await enter(adding, '?INTD:ItemID', 'PVC-050');
  await shows('?ITEMDESC', /PVC pipe/);

  step('a pick above the area\'s stock is asked about first');
  await enter(adding, '?INTD:Quantity', '500');
  await shows('?INTD:Quantity', /500\.0000/);
  await enter(adding, '?INTD:BinFrom', 'A1');
  const question = page.locator('.dialog[data-dialog="message"]');
  await question.waitFor();
  expect(/Confirm Selection/.test(await question.locator('.caption').innerText()), 'the question is titled');
  await question.locator('button', { hasText: 'No' }).click();
  await question.waitFor({ state: 'detached' });
  // The host clears the area and puts the focus back on it; the typing goes on from there.
  await page.waitForFunction(() => document.activeElement?.dataset.use === '?INTD:BinFrom' &&
    document.activeElement.value.trim() === '');

  step('a quantity the area holds goes to the truck');
  await enter(adding, '?INTD:Quantity', '10');
  await shows('?INTD:Quantity', /^\s*10\.0000/);
  await enter(adding, '?INTD:BinFrom', 'A1');
  await shows('?BINFROMDESC', /Aisle 1/);

  step('the keypad\'s 5, point and 1 choose the destination type');
  // The headless browser keeps Num Lock off, where the keypad's keys are End, Clear and Delete:
  // the keys come as a keypad with Num Lock on sends them.
  for (const [code, key, type, shown] of [['Numpad5', '5', 'Job', '?INTD:JobID'],
    ['NumpadDecimal', '.', 'Equipment', '?INTD:EquipmentID'], ['Numpad1', '1', 'Location', '?INTD:LocationTo']]) {
    await control(adding, '?INTD:Type').focus();
    await control(adding, '?INTD:Type').evaluate((e, [c, k]) =>
      e.dispatchEvent(new KeyboardEvent('keydown', { code: c, key: k, bubbles: true, cancelable: true })), [code, key]);
    await control(adding, shown).waitFor();
    const chosen = await control(adding, '?INTD:Type').evaluate((e) => e.options[e.selectedIndex]?.textContent.trim());
    expect(chosen === type, `${code} chooses ${type}`);
  }
  await enter(adding, '?INTD:LocationTo', 'TRUCK1');
  await shows('?TODESC1', /Service Truck/);
  await enter(adding, '?INTD:BinTo', 'BED');
  await shows('?TODESC2', /Truck bed/);
  await shoot(adding, path.join(artefacts, 'pick-line.png'));
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });

  step('opens it again: the line is as it was saved');
  await page.click('#menu button[data-procedure="ChangePickLine"]');
  await win(changing).waitFor();
  expect(await value(changing, '?INTD:ItemID') === 'PVC-050', 'the item is kept');
  expect(await value(changing, '?INTD:Quantity') === '10.0000', 'the quantity is kept');
  expect(await value(changing, '?INTD:BinFrom') === 'A1', 'the source area is kept');
  expect(await value(changing, '?INTD:LocationTo') === 'TRUCK1', 'the destination is kept');
  await shoot(changing, path.join(artefacts, 'pick-line-change.png'));
  await control(changing, '?Cancel').click();
  await win(changing).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
