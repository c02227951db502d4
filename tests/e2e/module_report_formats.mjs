// The browser test on the reports printed from saved formats, served by krvweb from libkrvin.so
// on a fresh demo company: a person signs in, opens the report's formats from the menu, adds a
// format with a range, prints it to the previewer, asks for the PDF and gets it as a download
// whose text is the report of that range.
//   node module_report_formats.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER REPORT
// REPORT is reorder, stock, valuation or count. Exits 77 (skipped) when chromium or
// playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const report = process.argv[6];   // after KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER

// Each report: its browse, its form, the range its format sets, and what the PDF must show.
const reports = {
  reorder: {
    procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report', title: 'Pipe and wire',
    adding: 'Adding a Reorder Report  (New)', pdfName: 'Item Reorder Report.pdf',
    select: '?POL:SelectedPONumbers', from: '?POL:POFrom', to: '?POL:POTo', fromValue: 'CU-075', toValue: 'WIRE-12',
    shown: ['Item Reorder Report', 'CU-075', 'WIRE-12', 'Report Title: Pipe and wire',
      'Selected Items: CU-075 TO WIRE-12', 'Inactive Items Excluded'],
    absent: 'PVC-050',   // above its reorder point
  },
  stock: {
    procedure: 'BrowseINStockStatLimits', caption: 'Inventory Stock Status', title: 'Trucks',
    adding: 'Adding a Stock Status  Listing  (New)', pdfName: 'Stock Status Report.pdf',
    select: '?POL:SelectedCostCodes', from: '?POL:CostCodeFrom', to: '?POL:CostCodeTo', fromValue: 'TRUCK1', toValue: 'TRUCK1',
    shown: ['Stock Status Report', 'PVC-050', 'WIRE-12', 'Totals for Item WIRE-12:', 'Report Title: Trucks',
      'Selected Locations: TRUCK1 TO TRUCK1'],
    absent: 'CU-075',
  },
  valuation: {
    procedure: 'BrowseINValuationLimits', caption: 'Inventory Valuation Report', title: 'Copper',
    adding: 'Adding a Valuation Report  (New)', pdfName: 'Inventory Valuation Report.pdf',
    select: '?POL:SelectedPONumbers', from: '?POL:POFrom', to: '?POL:POTo', fromValue: 'CU-075', toValue: 'CU-075',
    shown: ['Inventory Valuation Report', 'CU-075', 'Item CU-075 Total:', 'Grand Total:', 'Report Title: Copper',
      'Selected Items: CU-075 TO CU-075', 'Locations: All'],
    absent: 'WIRE-12',
  },
  count: {
    procedure: 'BrowseINCountLimits', caption: 'Inventory Count Worksheet', title: 'Wire count',
    adding: 'Adding an Inventory Count List  (New)', pdfName: 'Physical Count Worksheet.pdf',
    select: '?POL:SelectedPONumbers', from: '?POL:POFrom', to: '?POL:POTo', fromValue: 'WIRE-12', toValue: 'WIRE-12',
    shown: ['Physical Count Worksheet', 'WIRE-12', 'TRUCK1', 'Report Title: Wire count', 'Selected Item: WIRE-12',
      'Sorted by Item', 'Omit Quantity On Hand'],
    absent: 'PVC-050',
  },
};
const chosen = reports[report];
if (!chosen) throw new Error(`no report "${report}": reorder, stock, valuation or count`);
const browse = { procedure: chosen.procedure, caption: chosen.caption, list: '?BROWSE:1', insert: '?INSERT',
  print: '?PRINT' };

await runWithFormats(browse, async (page, ui, artefacts) => {
  step('the buttons of the list of formats show their symbols');
  await ui.expectIconsDrawn(chosen.caption);
  await insertFormat(ui, browse, chosen.adding, async (control) => {
    await control('?POL:ReportTitle').fill(chosen.title);
    await control(chosen.select).click();
    step('a click into the empty To entry fills it from From at once');
    await fillRange(control, chosen.from, chosen.fromValue, chosen.to, chosen.toValue);
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, `module-${report}-form.png`));
  await ui.shoot(chosen.caption, path.join(artefacts, `module-${report}-browse.png`));

  const text = await printToPdf(page, ui, browse, chosen.pdfName, path.join(artefacts, `module-${report}-preview.png`));
  expectShown(text, chosen.shown);
  expect(!text.includes(chosen.absent), `${chosen.absent} lies outside the range:\n${text}`);
});
