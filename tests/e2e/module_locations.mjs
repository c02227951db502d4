// The browser test on the module's own Locations window, served by krvweb from libkrvin.so
// on a fresh demo company: a person signs in, sees the window and its form as designed, opens
// the list's popup, adds a location with two areas typed key by key in place in the form's
// area list, sees it listed and its areas in the company's database, and deletes one of its
// areas for good by the Delete key. (Picking a location is shown on the
// demo windows by locations.mjs.)
//   node module_locations.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// KRVHOST makes the demo company; the user's password goes to `krvweb adduser` on its input.
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, readDatabase, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const reader = { id: 'RO', password: 'e2e-Reader-42' };   // added read-only
const browse = { procedure: 'BrowseINLoc', caption: 'Locations', list: '?BROWSE:1', change: '?CHANGE:3',
  insert: '?INSERT:3', delete: '?DELETE:3', close: '?CLOSE', help: '?HELP', locator: '?LocationLocator',
  sendTo: '?SENDTO' };
const form = { adding: 'Adding a Location  (New)', id: '?INL:LocationID', description: '?INL:Description',
  areas: '?LIST', areaEditor: '?EIP:1', descriptionEditor: '?EIP:2', insertArea: '?INSERT', deleteArea: '?DELETE',
  ok: '?OK', cancel: '?CANCEL' };
const changingNorth = 'Changing a Location  (North warehouse)';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary },
    [{ ...user, rights: 'all' }, { ...reader, company: user.company }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, typeInto, signIn, shoot, expectDesignedGeometry } = ui;
  await page.goto(url);

  step('a wrong password is refused');
  await signIn(user.id, user.company, 'not-the-password');
  await page.waitForFunction(() => /not right/.test(document.querySelector('#signin-error').textContent));
  expect(await page.isVisible('#signin'), 'the sign-in form stays');

  step('signs in');
  await signIn(user.id, user.company, user.password);
  await page.waitForSelector(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);

  step('a request without the form token is refused');
  const forged = await page.request.post(new URL('api/run', url).href, { form: { name: browse.procedure } });
  expect(forged.status() === 403, `a request without the token got ${forged.status()}`);

  step('opens the locations');
  await page.click(`#menu button[data-procedure="${browse.procedure}"]`);
  await win(browse.caption).waitFor();
  const before = await rows(browse.caption, browse.list).count();
  await shoot(browse.caption, path.join(artefacts, 'module-locations-window.png'));
  await expectDesignedGeometry(browse.caption,
    [browse.locator, browse.list, browse.insert, browse.change, browse.delete, browse.close, browse.help]);

  step("the list's popup opens at the pointer and shows its items' texts");
  const second = rows(browse.caption, browse.list).nth(1).locator('td').first();
  const at = await second.boundingBox();
  await second.click({ button: 'right', position: { x: 10, y: 5 } });
  const popup = page.locator('.popup[data-dialog="popup"]');
  await popup.waitFor();
  const items = await popup.locator('[data-item]').allInnerTexts();
  expect(items.some((t) => /Send List Contents To\.\.\./.test(t)) && !items.some((t) => /SendTo/.test(t)),
    `the popup shows ${JSON.stringify(items)}`);
  const shown = await popup.boundingBox();
  expect(Math.abs(shown.x - (at.x + 10)) <= 3 && Math.abs(shown.y - (at.y + 5)) <= 3,
    `the popup opened at ${shown.x},${shown.y}, the pointer was at ${at.x + 10},${at.y + 5}`);
  await page.keyboard.press('Escape');
  await popup.waitFor({ state: 'detached' });

  step('Send List Contents To... downloads the rows, tab-separated');
  const [download] = await Promise.all([page.waitForEvent('download'), control(browse.caption, browse.sendTo).click()]);
  const sent = readFileSync(await download.path(), 'latin1').split('\r\n');
  expect(download.suggestedFilename() === 'Locations.tsv', `the download is named ${download.suggestedFilename()}`);
  expect(sent[0] === 'Location ID\tDescription' && sent.includes('MAIN\tMain Warehouse'),
    `the download holds ${JSON.stringify(sent)}`);

  step('adds a location with two areas edited in place');
  await control(browse.caption, browse.insert).click();
  await win(form.adding).waitFor();
  await control(form.adding, form.id).fill('NORTH');
  await control(form.adding, form.description).fill('North warehouse');
  for (const [i, [area, description]] of [['A1', 'Aisle one'], ['B2', 'Bay two']].entries()) {
    await control(form.adding, form.insertArea).click();
    // The editors stand in the list's row being edited.
    // Typed key by key: the keys stay in the editors, none goes to the list's own keys.
    const areaEditor = control(form.adding, form.areas).locator(`[data-use="${form.areaEditor}"]`);
    await typeInto(form.areaEditor, area);
    await page.keyboard.press('Tab');
    await typeInto(form.descriptionEditor, description);
    if (i === 1) await shoot(form.adding, path.join(artefacts, 'module-locations-editing.png'));
    await page.keyboard.press('Enter');
    // The row is saved once its editors are gone; until then the row being edited is counted.
    await areaEditor.waitFor({ state: 'detached' });
    await waitForRows(form.adding, form.areas, i + 1);
  }
  await shoot(form.adding, path.join(artefacts, 'module-locations-form.png'));
  await expectDesignedGeometry(form.adding, [form.id, form.description, form.areas, form.insertArea, form.deleteArea,
    form.ok, form.cancel]);
  await control(form.adding, form.ok).click();
  await win(form.adding).waitFor({ state: 'detached' });

  step('sees it in the list');
  await waitForRows(browse.caption, browse.list, before + 1);
  const listed = await rows(browse.caption, browse.list).allInnerTexts();
  expect(listed.some((r) => /NORTH/.test(r) && /North warehouse/.test(r)), `the list shows ${JSON.stringify(listed)}`);
  const areas = readDatabase(path.join(data, 'company.db'),
    "select BinID, Description from INBin where LocationID = 'NORTH' order by BinID");
  expect(areas === 'A1|Aisle one\nB2|Bay two', `the database holds the areas ${JSON.stringify(areas)}`);

  step('deletes an area');
  const north = rows(browse.caption, browse.list).filter({ hasText: 'NORTH' });
  await north.locator('td').first().click();
  await control(browse.caption, browse.change).click();
  await win(changingNorth).waitFor();
  await waitForRows(changingNorth, form.areas, 2);
  expect(await control(changingNorth, form.id).evaluate((e) => e.readOnly && e.value === 'NORTH'),
    'a location keeps its id: the entry is read-only on Change');
  await rows(changingNorth, form.areas).first().locator('td').first().click();
  await page.keyboard.press('Delete');   // on the list, as the Delete button
  const confirm = page.locator('.dialog[data-dialog="message"]');
  await confirm.waitFor();
  expect(/Confirm Delete/.test(await confirm.locator('.caption').innerText()), 'the deletion is confirmed first');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
  expect(await confirm.evaluate((d) => d.contains(document.activeElement)), 'the message box keeps the focus');
  await confirm.locator('button[data-button="OK"]').click();
  await waitForRows(changingNorth, form.areas, 1);
  const left = await rows(changingNorth, form.areas).first().innerText();
  expect(/B2/.test(left), `the area left is "${left}"`);
  await control(changingNorth, form.ok).click();
  await win(changingNorth).waitFor({ state: 'detached' });

  step('the area stays deleted');
  await north.locator('td').first().dblclick();
  await win(changingNorth).waitFor();
  await waitForRows(changingNorth, form.areas, 1);
  const kept = await rows(changingNorth, form.areas).first().innerText();
  expect(/B2/.test(kept) && /Bay two/.test(kept), `the area kept is "${kept}"`);
  await control(changingNorth, form.cancel).click();
  await win(changingNorth).waitFor({ state: 'detached' });

  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });

  step('a user added read-only opens the locations and is refused changes to them');
  await page.click('#signout');
  await signIn(reader.id, user.company, reader.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await waitForRows(browse.caption, browse.list, before + 1);
  await control(browse.caption, browse.insert).click();
  const refusal = page.locator('.dialog[data-dialog="message"]');
  await refusal.waitFor();
  expect(/Access Denied/.test(await refusal.locator('.caption').innerText()), 'the refusal is titled Access Denied');
  const text = await refusal.innerText();
  expect(/changes to the Location File/.test(text), `the refusal names the locations file: "${text}"`);
  await refusal.locator('button').first().click();
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
