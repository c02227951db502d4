// The browser test: a person signs in, keeps locations with their areas, and picks one.
//   node locations.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the windows (krvweb_demo FOLDER PASSWORD prints "URL ..."). The
// windows, buttons and fields are found by caption and use name, listed in `target`.
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, openedInNewTab, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const target = {
  user: 'ADM', company: 'DEMO', password: 'e2e-Password-42', report: 'DemoReport',
  browse: { procedure: 'DemoLocations', caption: 'Demo Locations', list: '?Browse:1',
    insert: '?Insert', change: '?Change', remove: '?Delete', select: '?Select', close: '?Close' },
  form: { adding: 'Demo Location - Adding', changing: 'Demo Location - Changing', id: '?LOC:Location',
    description: '?LOC:Description', areas: '?Areas', areaName: '?AreaName', addArea: '?AddArea',
    deleteArea: '?DeleteArea', ok: '?OK' },
  picker: { procedure: 'DemoStockMove', caption: 'Demo Stock Move', field: '?Location', lookup: '?LookupLocation',
    browseCaption: 'Select a Demo Location', close: '?Close', moveTab: '?MoveTab', historyTab: '?HistoryTab' },
};

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  process.env.CUPS_SERVER = '/nonexistent/krv-cups.sock';   // the host has no printer
  server = startHost(hostProgram, [path.join(work, 'host'), target.password]);
  const url = await server.url;
  const { win, control, rows, waitForRows } = ui;
  const signIn = (password) => ui.signIn(target.user, target.company, password);
  const { browse, form, picker } = target;
  await page.goto(url);

  step('a wrong password is refused');
  await signIn('not-the-password');
  await page.waitForFunction(() => /not right/.test(document.querySelector('#signin-error').textContent));
  expect(await page.isVisible('#signin'), 'the sign-in form stays');

  step('signs in');
  await signIn(target.password);
  await page.waitForSelector(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);

  step('a request without the form token is refused');
  const forged = await page.request.post(new URL('api/run', url).href, { form: { name: browse.procedure } });
  expect(forged.status() === 403, `a request without the token got ${forged.status()}`);

  step('opens the locations');
  await page.click(`#menu button[data-procedure="${browse.procedure}"]`);
  await win(browse.caption).waitFor();
  await ui.shoot(browse.caption, path.join(artefacts, 'locations-window.png'));

  step('adds a location with two areas');
  await control(browse.caption, browse.insert).click();
  await win(form.adding).waitFor();
  await control(form.adding, form.id).fill('NORTH');
  await control(form.adding, form.description).fill('North warehouse');
  for (const [i, area] of ['A1', 'B2'].entries()) {
    await control(form.adding, form.areaName).fill(area);
    await control(form.adding, form.addArea).click();
    await waitForRows(form.adding, form.areas, i + 1);
  }
  await ui.shoot(form.adding, path.join(artefacts, 'locations-form.png'));
  await control(form.adding, form.ok).click();
  await win(form.adding).waitFor({ state: 'detached' });

  step('sees it in the list');
  await waitForRows(browse.caption, browse.list, 1);
  const listed = await rows(browse.caption, browse.list).first().innerText();
  expect(/NORTH/.test(listed) && /North warehouse/.test(listed) && /\b2\b/.test(listed), `the list shows "${listed}"`);

  step('deletes an area');
  await rows(browse.caption, browse.list).first().locator('td').first().dblclick();
  await win(form.changing).waitFor();
  await rows(form.changing, form.areas).first().locator('td').first().click();
  await page.waitForSelector(`.window[data-caption="${form.changing}"] [data-use="${form.areas}"] tr.sel`);
  await control(form.changing, form.deleteArea).click();
  await waitForRows(form.changing, form.areas, 1);
  const left = await rows(form.changing, form.areas).first().innerText();
  expect(/B2/.test(left), `the area left is "${left}"`);
  await control(form.changing, form.ok).click();
  await win(form.changing).waitFor({ state: 'detached' });
  await page.waitForFunction(([c, u]) => {
    const row = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row]`);
    return row && /\b1\s*$/.test(row.innerText);
  }, [browse.caption, browse.list]);
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });

  step('picks the location from a picker');
  await page.click(`#menu button[data-procedure="${picker.procedure}"]:not([disabled])`);
  await win(picker.caption).waitFor();
  expect(await control(picker.caption, picker.moveTab).isVisible(), 'the tab shown is drawn');
  expect(await control(picker.caption, picker.historyTab).count() === 0, 'the hidden tab is not drawn');
  await control(picker.caption, picker.lookup).click();
  await win(picker.browseCaption).waitFor();
  await rows(picker.browseCaption, browse.list).first().locator('td').first().click();
  await control(picker.browseCaption, browse.select).click();
  await win(picker.browseCaption).waitFor({ state: 'detached' });
  await page.waitForFunction(([c, u]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return e && e.value === 'NORTH';
  }, [picker.caption, picker.field]);
  await control(picker.caption, picker.close).click();
  await win(picker.caption).waitFor({ state: 'detached' });

  step('a PDF report "opened" arrives in the browser, in a new tab');
  const [tab, reportShown] = await openedInNewTab(page, /\/api\/download\?id=/,
    () => page.click(`#menu button[data-procedure="${target.report}"]:not([disabled])`));
  expect(/\/api\/download\?id=.*&read=1/.test(reportShown), `the new tab shows ${reportShown}`);
  const pdf = await page.request.get(reportShown);
  expect(pdf.ok() && pdf.headers()['content-type'] === 'application/pdf' && (await pdf.body()).subarray(0, 5).toString() === '%PDF-',
    `the tab got ${pdf.status()} ${pdf.headers()['content-type']}`);
  await page.locator('#offers [data-offer="Demo Report.pdf"]').waitFor();
  await tab.close();
  const unknown = await page.request.get(new URL('api/download?id=not-an-offer', url).href);
  expect(unknown.status() === 404, `a file never offered got ${unknown.status()}`);

  step("a direct print without a printer on the host goes to the browser's print dialog");
  const [printTab, printShown] = await openedInNewTab(page, /\/api\/download\?id=/,
    () => page.click('#menu button[data-procedure="DemoPrint"]:not([disabled])'));
  expect(/\/api\/download\?id=.*&read=1&print=1/.test(printShown), `the print tab shows ${printShown}`);
  const printed = await page.request.get(printShown);
  expect(printed.ok() && printed.headers()['content-type'] === 'application/pdf' &&
    (await printed.body()).subarray(0, 5).toString() === '%PDF-', `the print frame got ${printed.status()}`);
  await page.locator('#offers [data-offer="Demo Print.pdf"]').waitFor();
  expect(/print dialog/.test(await page.locator('#offers').innerText()), 'the person is told where the pages went');
  await printTab.close();

  step('a file the system saves downloads under the name given in its dialog');
  await page.click('#menu button[data-procedure="DemoSave"]:not([disabled])');
  const saveDialog = page.locator('.dialog[data-dialog="file"]');
  await saveDialog.waitFor();
  expect(await saveDialog.locator('[data-use="file-name"]').inputValue() === 'Demo List.txt', 'the name offered is shown');
  const [saved] = await Promise.all([page.waitForEvent('download'), saveDialog.locator('button', { hasText: 'Save' }).click()]);
  expect(saved.suggestedFilename() === 'Demo List.txt', `the download is named ${saved.suggestedFilename()}`);
  expect(readFileSync(await saved.path(), 'latin1') === 'MAIN\tMain Warehouse\r\n', 'the download holds what was saved');

  step("a file opened is uploaded into the session's folder, and a name outside it is refused");
  await page.click('#menu button[data-procedure="DemoOpen"]:not([disabled])');
  const openDialog = page.locator('.dialog[data-dialog="file"]');
  await openDialog.waitFor();
  const refused = await page.evaluate(async (token) => {
    const body = new FormData();
    body.append('file', new Blob(['x']), '../users.ini');
    const res = await fetch('/api/upload', { method: 'POST', headers: { 'X-CSRF-Token': token }, body });
    return { status: res.status, error: (await res.json()).error };
  }, await page.evaluate(() => csrf));
  expect(refused.status === 400 && /folder/.test(refused.error), `an upload outside the folder got ${JSON.stringify(refused)}`);
  await openDialog.locator('[data-use="file-pick"]').setInputFiles({ name: 'photo.png', mimeType: 'image/png',
    buffer: Buffer.from('not really a picture') });
  await openDialog.locator('button', { hasText: 'Open' }).click();
  const opened = page.locator('.dialog[data-dialog="message"]');
  await opened.waitFor();
  expect(/Opened photo\.png, 20 bytes/.test(await opened.innerText()), `the procedure says "${await opened.innerText()}"`);
  await opened.locator('button').first().click();
  await opened.waitFor({ state: 'detached' });

  step('a photograph shown in an image control, and the "no photo" picture for a missing file');
  await page.click('#menu button[data-procedure="DemoPhoto"]:not([disabled])');
  const photoDialog = page.locator('.dialog[data-dialog="file"]');
  await photoDialog.waitFor();
  // A 2x2 photograph: red, green / blue, white.
  const photo = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4z8DAAMIM/4EAAB/uBfsL2WiLAAAAAElFTkSuQmCC', 'base64');
  await photoDialog.locator('[data-use="file-pick"]').setInputFiles({ name: 'photo.png', mimeType: 'image/png', buffer: photo });
  await photoDialog.locator('button', { hasText: 'Open' }).click();
  await win('Demo Photograph').waitFor();
  const shown = control('Demo Photograph', '?Photo');
  await page.waitForFunction(() => {
    const img = document.querySelector('.window[data-caption="Demo Photograph"] [data-use="?Photo"]');
    return img && img.complete && img.naturalWidth === 2 && img.dataset.image === 'file';
  });
  const box = await shown.boundingBox();
  expect(Math.abs(box.width - 120 * 1.5) <= 1 && Math.abs(box.height - 90 * 1.625) <= 1, `the photograph is fitted into ${JSON.stringify(box)}`);
  const missing = control('Demo Photograph', '?Missing');
  await page.waitForFunction(() => {
    const img = document.querySelector('.window[data-caption="Demo Photograph"] [data-use="?Missing"]');
    return img && img.complete && img.dataset.image === 'none' && img.naturalWidth === 96;
  });
  expect(/nophoto/.test(await missing.getAttribute('src')), 'the missing file shows the "no photo" picture');
  await ui.shoot('Demo Photograph', path.join(artefacts, 'photograph-window.png'));
  await control('Demo Photograph', '?Close').click();
  await win('Demo Photograph').waitFor({ state: 'detached' });

  step('a long list shows the rows its height holds and scrolls them in place');
  await page.click('#menu button[data-procedure="DemoNumbers"]:not([disabled])');
  await win('Demo Numbers').waitFor();
  await waitForRows('Demo Numbers', '?Numbers', 12);
  const firstShown = async () => rows('Demo Numbers', '?Numbers').first().innerText();
  expect(await firstShown() === 'Number 1', `the list starts at "${await firstShown()}"`);
  // The rows drawn stay the same elements as the list moves: they are filled in place.
  await rows('Demo Numbers', '?Numbers').first().evaluate((tr) => { tr.dataset.kept = 'yes'; });
  await control('Demo Numbers', '?Numbers').press('PageDown');
  await page.waitForFunction(() => document.querySelector('[data-use="?Numbers"] tr.sel')?.innerText === 'Number 13');
  await control('Demo Numbers', '?Numbers').hover();
  await page.mouse.wheel(0, 300);
  await page.waitForFunction(() => /^Number (?!1$)/.test(document.querySelector('[data-use="?Numbers"] tr[data-row]').innerText));
  const scrolledTo = await firstShown();
  expect(await rows('Demo Numbers', '?Numbers').count() === 12, 'the list still shows twelve rows');
  expect(await rows('Demo Numbers', '?Numbers').first().getAttribute('data-kept') === 'yes',
    `the rows were drawn anew when the list scrolled to "${scrolledTo}"`);
  await control('Demo Numbers', '?Close').click();
  await win('Demo Numbers').waitFor({ state: 'detached' });

  step('a session that is gone offers to sign in again');
  await page.context().clearCookies();
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await page.waitForSelector('#signin', { state: 'visible' });
  await page.waitForFunction(() => /sign in again/.test(document.querySelector('#signin-error').textContent));
  await signIn(target.password);
  await page.waitForSelector(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);

  step('the host stops: the page says the connection is lost');
  expect(!(await page.isVisible('#connection')), 'no connection warning while the host answers');
  await stopHost(server.process);
  await page.waitForSelector('#connection', { state: 'visible' });
  expect(/reconnecting/.test(await page.innerText('#connection')), 'the warning says it reconnects');
}, () => (server ? stopHost(server.process) : Promise.resolve()));
