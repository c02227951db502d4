// The browser test on the Inventory History Listing, served by krvweb from libkrvin.so on a
// fresh demo company: a person signs in, adds a format for the water heaters, prints it and
// downloads the PDF, whose text is the heaters' year: bought under their serial numbers, one
// sold, one sent to a job.
//   node module_history.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { expect, runSignedInToDemo, step } from './browser.mjs';
import { printNewFormat } from './report_format.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  const text = await printNewFormat(page, ui, artefacts, {
    name: 'history', procedure: 'BrowseINHistoryLimits', caption: 'Inventory History Listing',
    adding: 'Adding an Inventory History List  (New)', pdfName: 'Inventory History Listing.pdf',
    fill: async (control) => {
      await control('?POL:ReportTitle').fill('Water heaters');
      await control('?POL:SelectedPONumbers').click();
      await control('?POL:POFrom').fill('HTR-40');
      await control('?POL:POTo').click();
      await control('?POL:POTo').fill('HTR-40');
    },
  });

  step("the PDF's text is the heaters' history");
  for (const shown of ['Inventory History Listing', 'Item ID:', 'HTR-40', '40 gal electric water', 'WH-1001',
    'WH-1003', 'A/P Invoice', 'A/R Invoice', 'Pick Ticket', 'Location Total', 'Item Total',
    'Report Title: Water heaters', 'Selected Items: HTR-40 TO HTR-40', 'Inactive Items Excluded']) {
    expect(text.includes(shown), `the PDF shows "${shown}":\n${text}`);
  }
  expect(!text.includes('PVC-050'), 'no other item is listed');
});
