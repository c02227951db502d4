// The main path of every report printed from saved formats, as a person takes it in the
// browser: opens the report's formats from the menu, inserts a format (the test fills in its
// limits), prints it to the previewer, asks for the PDF and downloads it. Screenshots of the
// form, the list and the preview go to `artefacts` under the report's `name`.
//
//   const text = await printNewFormat(page, ui, artefacts, {
//     name: 'reorder', procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report',
//     adding: 'Adding a Reorder Report  (New)', pdfName: 'Item Reorder Report.pdf',
//     fill: async (control) => { await control('?POL:ReportTitle').fill('Pipe and wire'); ... },
//   });   // the PDF's text (pdftotext -layout)
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, step } from './browser.mjs';

export async function printNewFormat(page, ui, artefacts, { name, procedure, caption, adding, pdfName, fill }) {
  const { win, control, rows, waitForRows, shoot } = ui;
  const list = '?BROWSE:1';
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');

  step('opens the report from the menu');
  await page.click(`#menu button[data-procedure="${procedure}"]:not([disabled])`);
  await win(caption).waitFor();

  step('adds a format with its limits');
  await control(caption, '?INSERT').click();
  await win(adding).waitFor();
  await fill((use) => control(adding, use));
  await control(adding, '?POL:ReportTitle').click();
  await shoot(adding, path.join(artefacts, `module-${name}-form.png`));
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });
  await waitForRows(caption, list, 1);
  await shoot(caption, path.join(artefacts, `module-${name}-browse.png`));

  step('prints it to the previewer');
  await rows(caption, list).first().click();
  await control(caption, '?PRINT').click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  await preview.screenshot({ path: path.join(artefacts, `module-${name}-preview.png`) });

  step('asks for the PDF and downloads it');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  await fileDialog.locator('button', { hasText: 'Save' }).click();
  await message.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(download.suggestedFilename() === pdfName, `the download is named ${download.suggestedFilename()}`);
  const file = await download.path();
  expect(readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');
  return execFileSync('pdftotext', ['-layout', file, '-']).toString();
}
