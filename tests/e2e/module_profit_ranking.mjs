// The browser test on the Inventory Profitability and the Inventory Ranking Report, served by
// krvweb from libkrvin.so on a fresh demo company: a person signs in, opens each report from
// the menu, adds a format with limits, prints it to the previewer and downloads the PDF,
// whose text is the demo year's sales of copper pipe and wire.
//   node module_profit_ranking.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect } from './browser.mjs';
import { expectShown, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const profit = { procedure: 'BrowseINProfitLimits', caption: 'Inventory Profitability Report', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };

await runWithFormats(profit, async (page, ui, artefacts) => {
  const adding = 'Adding Inventory Profitability Report  (New)';
  await insertFormat(ui, profit, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Clinic sales');
    await control('?POL:SelectedVendors').click();
    await control('?POL:VendorFrom').fill('1');
    await control('?POL:VendorTo').click();
    await control('?POL:VendorTo').fill('1');
    await control('?POL:SortDetail:Radio1').click();
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-profit-form.png'));

  const text = await printToPdf(page, ui, profit, 'Inventory Profitability.pdf',
    path.join(artefacts, 'module-profit-preview.png'));
  expectShown(text, ['Inventory Profitability', '(CU-075)', '(WIRE-12)', '(1) Lakeside Clinic',
    'Totals for Item CU-075:', 'Grand Total:', 'Report Title: Clinic sales', 'Customer (1)Lakeside Clinic',
    'Sorted by Item ID', 'Cost of Goods Sold figures are estimated']);
  expect(!text.includes('Maple Street Homes'), 'no other customer is listed');
});
