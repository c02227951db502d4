// The browser test on the Item Reorder Report, served by krvweb from libkrvin.so on a fresh
// demo company: a person signs in, opens the report's formats from the menu, adds a format
// with an item range, prints it to the previewer, asks for the PDF and gets it as a
// download whose text is the report of that range.
//   node module_reorder.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const form = { adding: 'Adding a Reorder Report  (New)', title: '?POL:ReportTitle', items: '?POL:SelectedPONumbers',
  from: '?POL:POFrom', to: '?POL:POTo', ok: '?OK' };
const pdfName = 'Item Reorder Report.pdf';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  await page.goto(url);

  step('signs in and opens the report from the menu');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();

  step('adds a format with an item range');
  await control(browse.caption, browse.insert).click();
  await win(form.adding).waitFor();
  await control(form.adding, form.title).fill('Pipe and wire');
  await control(form.adding, form.items).click();
  await control(form.adding, form.from).fill('CU-075');
  await control(form.adding, form.to).click();
  await control(form.adding, form.to).fill('WIRE-12');
  await control(form.adding, form.title).click();
  await shoot(form.adding, path.join(artefacts, 'module-reorder-form.png'));
  await control(form.adding, form.ok).click();
  await win(form.adding).waitFor({ state: 'detached' });
  await waitForRows(browse.caption, browse.list, 1);
  await shoot(browse.caption, path.join(artefacts, 'module-reorder-browse.png'));

  step('prints it to the previewer');
  await rows(browse.caption, browse.list).first().click();
  await control(browse.caption, browse.print).click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  await preview.screenshot({ path: path.join(artefacts, 'module-reorder-preview.png') });

  step('asks for the PDF and downloads it');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  await fileDialog.locator('button', { hasText: 'Save' }).click();
  await message.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(download.suggestedFilename() === pdfName, `the download is named ${download.suggestedFilename()}`);
  const file = await download.path();
  expect(readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');

  step("the PDF's text is the report of the range");
  const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
  for (const shown of ['Item Reorder Report', 'CU-075', 'WIRE-12', 'Report Title: Pipe and wire',
    'Selected Items: CU-075 TO WIRE-12', 'Inactive Items Excluded']) {
    expect(text.includes(shown), `the PDF shows "${shown}":\n${text}`);
  }
  expect(!text.includes('PVC-050'), 'an item above its reorder point is not listed');
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
