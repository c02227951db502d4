// The browser test on the Item Master Listing, served by krvweb from libkrvin.so on a fresh
// demo company: a person signs in, opens the report's formats from the menu, adds an id and
// description listing of a range of items, prints it to the previewer and downloads the PDF,
// whose text is the listing of that range.
//   node module_master_listing.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const browse = { procedure: 'BrowseINMasterListLimits', caption: 'Inventory Item Master Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const adding = 'Adding a Master Listing  (New)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  await insertFormat(ui, browse, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Copper to wire');
    await control('?POL:SelectedEquipment:Radio2').click();
    await control('?POL:SelectedPONumbers').click();
    await fillRange(control, '?POL:POFrom', 'CU-075', '?POL:POTo', 'WIRE-12');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-master-form.png'));

  const text = await printToPdf(page, ui, browse, 'Item Master Listing.pdf',
    path.join(artefacts, 'module-master-preview.png'));
  expectShown(text, ['Inventory Item Master Listing', 'CU-075', 'WIRE-12', 'Report Title: Copper to wire',
    'Selected Items: CU-075 TO WIRE-12', 'Inactive Items Excluded']);
  expect(!text.includes('Average Cost'), 'the id and description listing has no cost columns');
});
