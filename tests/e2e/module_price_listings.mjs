// The browser test on the price listings, served by krvweb from libkrvin.so on a fresh demo
// company: a person signs in, opens the Purchase Information Listing's formats from the menu,
// adds a format for a range of items sorted by vendor, prints it to the previewer and
// downloads its PDF, whose text is those items, none with purchase information yet; then opens
// the Complete Item Price Listing the same way, adds a landscape format for the electrical
// items and downloads its PDF, whose text is their prices.
//   node module_price_listings.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const prices = { procedure: 'BrowseINPriceListLimits', caption: 'Price List', list: '?BROWSE:1', insert: '?INSERT',
  print: '?PRINT' };
const purchases = { procedure: 'BrowseINPurchaseListLimits', caption: 'Purchase Price Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT', close: '?CLOSE' };

await runWithFormats(purchases, async (page, ui, artefacts) => {
  await insertFormat(ui, purchases, 'Adding a Purchase Price Listing  (New)', async (control) => {
    await control('?POL:ReportTitle').fill('Pipe and fittings');
    await control('?POL:SortDetail:Radio2').click();
    await control('?POL:SelectedPONumbers').click();
    await fillRange(control, '?POL:POFrom', 'CU-075', '?POL:POTo', 'PVC-050');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-purchase-list-form.png'));

  const text = await printToPdf(page, ui, purchases, 'Purchase Information Listing.pdf',
    path.join(artefacts, 'module-purchase-list-preview.png'));
  expectShown(text, ['Purchase Information Listing', 'CU-075', 'GLUE-PVC', 'HTR-40', 'PVC-050',
    'No Purchase Information Available', 'Report Title: Pipe and fittings', 'Selected Items: CU-075 TO PVC-050',
    'Sort Detail by Vendor', 'Inactive Items Excluded']);
  expect(!text.includes('WIRE-12') && !text.includes('BOX-4SQ'), 'no item outside the range is listed');

  step('closes the list and opens the complete item price listing from the menu');
  await page.locator('.dialog[data-dialog="preview"]').waitFor({ state: 'detached' });
  await ui.control(purchases.caption, purchases.close).click();
  await ui.win(purchases.caption).waitFor({ state: 'detached' });
  await page.click(`#menu button[data-procedure="${prices.procedure}"]:not([disabled])`);
  await ui.win(prices.caption).waitFor();
  await insertFormat(ui, prices, 'Adding an Item Price Listing  (New)', async (control) => {
    await control('?POL:ReportTitle').fill('Wire and boxes');
    await control('?POL:SelectedPONumbers').click();
    await fillRange(control, '?POL:POFrom', 'BOX-4SQ', '?POL:POTo', 'BOX-4SQ');
    await control('?POL:Orientation:Radio2').click();
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-price-list-form.png'));
  const priceText = await printToPdf(page, ui, prices, 'Item Price Listing.pdf',
    path.join(artefacts, 'module-price-list-preview.png'));
  expectShown(priceText, ['Complete Item Price Listing', 'BOX-4SQ', '4" square junction box', '3.1000',
    'Report Title: Wire and boxes', 'Selected Items: BOX-4SQ TO BOX-4SQ', 'Inactive Items Excluded']);
  expect(!priceText.includes('WIRE-12'), 'no item outside the range is listed');
});
