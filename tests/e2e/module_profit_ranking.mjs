// The browser test on the Inventory Profitability and the Inventory Ranking Report, served by
// krvweb from libkrvin.so on a fresh demo company: a person signs in, opens each report from
// the menu, adds a format with limits, prints it to the previewer and downloads the PDF,
// whose text is the demo year's sales of copper pipe and wire.
//   node module_profit_ranking.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const ranking = { procedure: 'BrowseINRankingLimits', caption: 'Inventory Ranking Report', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const profit = { procedure: 'BrowseINProfitLimits', caption: 'Inventory Profitability Report', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };

await runWithFormats(profit, async (page, ui, artefacts) => {
  const adding = 'Adding Inventory Profitability Report  (New)';
  await insertFormat(ui, profit, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Clinic sales');
    await control('?POL:SelectedVendors').click();
    await fillRange(control, '?POL:VendorFrom', '1', '?POL:VendorTo', '1');
    await control('?POL:SortDetail:Radio1').click();
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-profit-form.png'));

  const text = await printToPdf(page, ui, profit, 'Inventory Profitability Report.pdf',
    path.join(artefacts, 'module-profit-preview.png'));
  expectShown(text, ['Inventory Profitability', '(CU-075)', '(WIRE-12)', '(1) Lakeside Clinic',
    'Totals for Item CU-075:', 'Grand Total:', 'Report Title: Clinic sales', 'Customer (1)Lakeside Clinic',
    'Sorted by Item ID', 'Cost of Goods Sold figures are estimated']);
  expect(!text.includes('Maple Street Homes'), 'no other customer is listed');

  await ui.control(profit.caption, '?CLOSE').click();
  await ui.win(profit.caption).waitFor({ state: 'detached' });
  await page.click(`#menu button[data-procedure="${ranking.procedure}"]:not([disabled])`);
  await ui.win(ranking.caption).waitFor();
  await insertFormat(ui, ranking, 'Adding an Inventory Ranking Report  (New)', async (control) => {
    await control('?POL:ReportTitle').fill('Best margins');
    await control('?POL:Sequence:Radio9').click();
  }, path.join(artefacts, 'module-ranking-form.png'));

  const ranked = await printToPdf(page, ui, ranking, 'Inventory Ranking Report.pdf',
    path.join(artefacts, 'module-ranking-preview.png'));
  // The copper sold on the year's posted sale tickets: 32 feet, whose ticket lines carry the
  // copper's cost of 17.80 a length, 569.60 in all.
  expectShown(ranked, ['Inventory Ranking Report', 'Per Unit', 'Actual', 'Goods Sold', 'CU-075', 'WIRE-12',
    'Report Title: Best margins', 'Ranked by Gross Margin', 'Inactive Items Excluded', '%', '32.00', '569.60']);
});
