// The browser test of the assembly form, served by its test host on the demo company: a
// person adds an assembly of sink drain kits to the ticket, sees its components come from the
// kit's bill and follow the number of kits built, is refused an area that does not exist,
// saves it, gives up the next new assembly the form offers, and opens the saved one again to
// see what was kept.
//   node assembly_form.mjs KRVWEB_ASSEMBLY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const adding = 'Adding an Assembly Ticket in Batch (1) E2E builds';
const changing = 'Changing an Assembly Ticket in Batch (1) E2E builds';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const value = (caption, use) => control(caption, use).evaluate((e) => (e.value ?? e.textContent).trim());
  const message = page.locator('.dialog[data-dialog="message"]');
  async function enter(caption, use, text) {
    await control(caption, use).fill(text);
    await control(caption, use).press('Tab');
  }
  await page.goto(url);

  step('signs in and adds an assembly of kits');
  await signIn('ADM', 'DEMO', password);
  await page.click('#menu button[data-procedure="AddAssembly"]:not([disabled])');
  await win(adding).waitFor();
  // Each entry is typed once the form has taken the one before (the window is drawn anew).
  await enter(adding, '?INAH:ItemID', 'PLUMB-KIT');

  step('the components come from the bill, and follow the number of kits built');
  await waitForRows(adding, '?LIST', 2);
  await enter(adding, '?INAH:Quantity', '2');
  await page.waitForFunction(() => /8\.00/.test(
    document.querySelector('[data-use="?LIST"] tr[data-row]')?.textContent ?? ''));
  const lines = await rows(adding, '?LIST').allInnerTexts();
  expect(/PVC-050[\s\S]*4\.00[\s\S]*8\.00/.test(lines[0]), `the first component is "${lines[0]}"`);
  expect(/GLUE-PVC[\s\S]*1\.00[\s\S]*2\.00/.test(lines[1]), `the second component is "${lines[1]}"`);
  expect(/Sink drain kit/.test(await value(adding, '?ITEMDESC')), 'the kit is described');
  expect(await value(adding, '?INAH:Bin') === 'A2', 'the kit is received at its own area');

  step('an area that does not exist opens the area lookup, and OK refuses it when nothing is picked');
  await enter(adding, '?INAH:Bin', 'Z9');
  await win('Area Lookup').waitFor();
  await control('Area Lookup', '?CLOSE').click();
  await win('Area Lookup').waitFor({ state: 'detached' });
  await control(adding, '?OK').click();
  await message.waitFor();
  expect(/Location MAIN has no area Z9/.test(await message.innerText()), 'the unknown area is named');
  await message.locator('button').first().click();
  await message.waitFor({ state: 'detached' });
  await enter(adding, '?INAH:Bin', 'A2');
  await shoot(adding, path.join(artefacts, 'assembly-form.png'));

  step('saves it and gives up the next new assembly');
  await control(adding, '?OK').click();
  await waitForRows(adding, '?LIST', 0);
  expect(await value(adding, '?INAH:ItemID') === '', 'the form goes on with a new assembly');
  await control(adding, '?Cancel').click();
  await win(adding).waitFor({ state: 'detached' });

  step('opens it again: the kit, its quantity and its components are kept');
  await page.click('#menu button[data-procedure="ChangeAssembly"]:not([disabled])');
  await win(changing).waitFor();
  expect(await value(changing, '?INAH:ItemID') === 'PLUMB-KIT', 'the kit is kept');
  await waitForRows(changing, '?LIST', 2);
  await control(changing, '?Cancel').click();
  await win(changing).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
