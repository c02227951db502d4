// The browser test on the Item Reorder Report, served by krvweb from libkrvin.so on a fresh
// demo company: a person signs in, adds a format with an item range, prints it and downloads
// the PDF, whose text is the report of that range.
//   node module_reorder.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { expect, runSignedInToDemo, step } from './browser.mjs';
import { printNewFormat } from './report_format.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  const text = await printNewFormat(page, ui, artefacts, {
    name: 'reorder', procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report',
    adding: 'Adding a Reorder Report  (New)', pdfName: 'Item Reorder Report.pdf',
    fill: async (control) => {
      await control('?POL:ReportTitle').fill('Pipe and wire');
      await control('?POL:SelectedPONumbers').click();
      await control('?POL:POFrom').fill('CU-075');
      await control('?POL:POTo').click();
      await control('?POL:POTo').fill('WIRE-12');
    },
  });

  step("the PDF's text is the report of the range");
  for (const shown of ['Item Reorder Report', 'CU-075', 'WIRE-12', 'Report Title: Pipe and wire',
    'Selected Items: CU-075 TO WIRE-12', 'Inactive Items Excluded']) {
    expect(text.includes(shown), `the PDF shows "${shown}":\n${text}`);
  }
  expect(!text.includes('PVC-050'), 'an item above its reorder point is not listed');
});
