// The browser test on the Inventory History Listing, served by krvweb from libkrvin.so on a
// fresh demo company: a person signs in, adds a format for the water heaters from a date
// (typed key by key and stepped on a day with the arrow key), prints it and downloads the
// PDF, whose text is the heaters' year: bought under their serial numbers, one sold, one sent
// to a job.
//   node module_history.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats, waitForValue } from './report_formats.mjs';

const browse = { procedure: 'BrowseINHistoryLimits', caption: 'Inventory History Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const adding = 'Adding an Inventory History List  (New)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  await insertFormat(ui, browse, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Water heaters');
    await control('?POL:SelectedPONumbers').click();
    await fillRange(control, '?POL:POFrom', 'HTR-40', '?POL:POTo', 'HTR-40');
    // The From date is a spin box: a date typed key by key, then Up steps it a day on.
    await control('?POL:SelectedDates').click();
    await control('?POL:DateFrom').click();
    await control('?POL:DateFrom').pressSequentially('12/31/2019');
    await control('?POL:DateFrom').press('ArrowUp');
    await waitForValue(control('?POL:DateFrom'), '01/01/2020');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-history-form.png'));
  await ui.shoot(browse.caption, path.join(artefacts, 'module-history-browse.png'));

  const text = await printToPdf(page, ui, browse, 'Inventory History Listing.pdf',
    path.join(artefacts, 'module-history-preview.png'));
  expectShown(text, ['Inventory History Listing', 'Item ID:', 'HTR-40', '40 gal electric water', 'WH-1001',
    'WH-1003', 'A/P Invoice', 'A/R Invoice', 'Pick Ticket', 'Location Total', 'Item Total',
    'Report Title: Water heaters', 'Selected Items: HTR-40 TO HTR-40', 'Dates: 01/01/2020 to ', 'Inactive Items Excluded']);
  expect(!text.includes('PVC-050'), 'no other item is listed');
});
