// The browser test of the keys a person types while a report starts, served by krvweb from
// libkrvin.so on a fresh demo company: Esc pressed straight after Print, before the host has
// answered the click, is not taken by the report's progress window (whose Esc asks to cancel
// the report) nor by the list of formats once the preview closes: the report starts with the
// keys typed ahead of it discarded.
//   node module_report_keys.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { closePreview, insertFormat, runWithFormats } from './report_formats.mjs';

const browse = { procedure: 'BrowseINLocListLimits', caption: 'Location Listing', list: '?BROWSE:1', insert: '?INSERT',
  print: '?PRINT' };
const adding = 'Adding an Inventory Location List  (New)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  const { win, control, rows, typeInto } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  await insertFormat(ui, browse, adding, async (field) => {
    await field('?POL:ReportTitle').click();
    await typeInto('?POL:ReportTitle', 'Every location');
  });

  step('prints the format and presses Esc straight after Print');
  await rows(browse.caption, browse.list).first().click();
  await control(browse.caption, browse.print).click();
  await page.keyboard.press('Escape');
  await Promise.race([preview.waitFor(), message.waitFor()]);
  expect(!(await message.isVisible()), `the report asks: ${await message.innerText().catch(() => '')}`);
  await preview.screenshot({ path: path.join(artefacts, 'report-keys-preview.png') });

  step('the preview closes onto the list of formats, still open');
  await closePreview(page);
  await page.waitForFunction((c) => document.querySelector(`.window[data-caption="${c}"]`) &&
    !document.querySelector('.dialog'), browse.caption);
  expect(await win(browse.caption).count() === 1, 'the list of formats is still open');
});
