// The browser test on the reports printed from saved formats, served by krvweb from libkrvin.so
// on a fresh demo company: a person signs in, opens the report's formats from the menu, adds a
// format with a range, prints it to the previewer, asks for the PDF and gets it as a download
// whose text is the report of that range.
//   node module_report_formats.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER REPORT
// REPORT is reorder, stock, valuation or count. Exits 77 (skipped) when chromium or
// playwright-core is not installed.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts, report] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };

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
const list = '?BROWSE:1';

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
  await page.click(`#menu button[data-procedure="${chosen.procedure}"]:not([disabled])`);
  await win(chosen.caption).waitFor();

  step('adds a format with a range');
  await control(chosen.caption, '?INSERT').click();
  await win(chosen.adding).waitFor();
  await control(chosen.adding, '?POL:ReportTitle').fill(chosen.title);
  await control(chosen.adding, chosen.select).click();
  await control(chosen.adding, chosen.from).fill(chosen.fromValue);
  await control(chosen.adding, chosen.to).click();
  await control(chosen.adding, chosen.to).fill(chosen.toValue);
  await control(chosen.adding, '?POL:ReportTitle').click();
  await shoot(chosen.adding, path.join(artefacts, `module-${report}-form.png`));
  await control(chosen.adding, '?OK').click();
  await win(chosen.adding).waitFor({ state: 'detached' });
  await waitForRows(chosen.caption, list, 1);
  await shoot(chosen.caption, path.join(artefacts, `module-${report}-browse.png`));

  step('prints it to the previewer');
  await rows(chosen.caption, list).first().click();
  await control(chosen.caption, '?PRINT').click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  await preview.screenshot({ path: path.join(artefacts, `module-${report}-preview.png`) });

  step('asks for the PDF and downloads it');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  await fileDialog.locator('button', { hasText: 'Save' }).click();
  await message.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(download.suggestedFilename() === chosen.pdfName, `the download is named ${download.suggestedFilename()}`);
  const file = await download.path();
  expect(readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');

  step("the PDF's text is the report of the range");
  const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
  for (const shown of chosen.shown) expect(text.includes(shown), `the PDF shows "${shown}":\n${text}`);
  expect(!text.includes(chosen.absent), `${chosen.absent} lies outside the range:\n${text}`);
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
