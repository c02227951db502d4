// The browser test on the module's Locations list, served by krvweb from libkrvin.so on a
// fresh demo company: letters typed on the list find a row, so does text typed into the find
// box above it, and a location another user adds in another browser shows in the list while
// it stays open.
//   node lists_follow.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { expect, runSignedInToDemo, secondBrowser, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const users = [{ id: 'ADM', company: 'DEMO', password, rights: 'all' }, { id: 'BOB', company: 'DEMO', password, rights: 'all' }];
const browse = { procedure: 'BrowseINLoc', caption: 'Locations', list: '?BROWSE:1', insert: '?INSERT:3',
  locator: '?LocationLocator' };
const form = { adding: 'Adding a Location  (New)', id: '?INL:LocationID', description: '?INL:Description', ok: '?OK' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, users, async (page, ui, { url, work }) => {
  const { control, rows } = ui;
  const selectedRow = () => control(browse.caption, browse.list).locator('tr.sel').innerText();
  async function expectSelected(id, how) {
    await page.waitForFunction(([c, u, text]) => {
      const row = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"] tr.sel`);
      return row && row.cells[0].textContent.trim() === text;
    }, [browse.caption, browse.list, id]).catch(async () => {
      throw new Error(`${how} selected "${await selectedRow().catch(() => 'no row')}", not ${id}`);
    });
  }
  async function openLocations(p, finders) {
    await p.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
    await finders.win(browse.caption).waitFor();
    await finders.rows(browse.caption, browse.list).first().waitFor();
  }

  await openLocations(page, ui);
  const ids = (await rows(browse.caption, browse.list).allInnerTexts()).map((r) => r.split('\t')[0].trim());
  expect(ids.length >= 2, `the demo company has the locations ${JSON.stringify(ids)}`);
  const [first, last] = [ids[0], ids[ids.length - 1]];

  step(`letters typed on the list find ${last}`);
  await rows(browse.caption, browse.list).first().locator('td').first().click();
  await expectSelected(first, 'a click');
  await page.keyboard.type(last.slice(0, 2).toLowerCase());
  await expectSelected(last, `typing "${last.slice(0, 2)}"`);

  step(`the find box above the list finds ${first}`);
  await control(browse.caption, browse.locator).click();
  await page.keyboard.press('Control+A');   // what the box holds is searched anew
  await page.keyboard.type(first.slice(0, 2));
  await expectSelected(first, `"${first.slice(0, 2)}" in the find box`);

  step('a location another user adds shows in the open list');
  const other = await secondBrowser(work);
  try {
    await other.page.goto(url);
    await other.ui.signIn(users[1].id, users[1].company, users[1].password);
    await openLocations(other.page, other.ui);
    await other.ui.control(browse.caption, browse.insert).click();
    await other.ui.win(form.adding).waitFor();
    await other.ui.control(form.adding, form.id).fill('AAA-NEW');
    await other.ui.control(form.adding, form.description).fill('Added by Bob');
    await other.ui.control(form.adding, form.ok).click();
    await other.ui.win(form.adding).waitFor({ state: 'detached' });
  } finally {
    await other.close();
  }
  await page.waitForFunction(([c, u]) => [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`)]
    .some((r) => /AAA-NEW/.test(r.textContent)), [browse.caption, browse.list], { timeout: 5000 })
    .catch(() => { throw new Error('the open list does not show the location the other user added'); });
});
