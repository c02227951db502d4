// The browser test on the Bill of Materials, served by krvweb from libkrvin.so on a fresh demo
// company: a person signs in, opens the report's formats from the menu, adds an item scope of
// supply for a range of items, prints it (keeping the title the report proposes) to the
// previewer and downloads the PDF, whose text is the report of that range. A format left as
// the form proposes it prints the demo's bundle with its members.
//   node module_bill_of_materials.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { step } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const browse = { procedure: 'BrowseBOMLimits', caption: 'Inventory Bill of Materials', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const adding = 'Adding a Bill of Materials Listing  (New)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  await insertFormat(ui, browse, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Copper and wire');
    await control('?POL:Sequence:Radio2').click();
    await control('?POL:SelectedPONumbers:Radio2').click();
    await fillRange(control, '?POL:POFrom', 'CU-075', '?POL:POTo', 'WIRE-12');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-bom-form.png'));

  const text = await printToPdf(page, ui, browse, 'Bill of Materials.pdf', path.join(artefacts, 'module-bom-preview.png'),
    async () => {
      step('keeps the title the report proposes');
      await ui.win('Set Report Title').waitFor();
      await ui.control('Set Report Title', '?OK').click();
    });
  expectShown(text, ['Project Final Assembly Bill of Materials', '(CU-075)', '(WIRE-12)',
    'Report Title: Copper and wire', 'Item Scope of Supply Report Report', 'Selected Items From: (CU-075)']);
});

await runWithFormats(browse, async (page, ui, artefacts) => {
  await insertFormat(ui, browse, adding, async (control) => {
    await control('?POL:ReportTitle').click();
    await page.keyboard.type('All bundles');
    await page.keyboard.press('Tab');
  });
  const text = await printToPdf(page, ui, browse, 'Bill of Materials.pdf', path.join(artefacts, 'module-bom-bundles.png'),
    async () => {
      await ui.win('Set Report Title').waitFor();
      await ui.control('Set Report Title', '?OK').click();
    });
  expectShown(text, ['(BND-BATH) Bathroom rough-in bundle', 'PVC-050', 'CU-075', 'GLUE-PVC', 'BOX-4SQ',
    '(BND-BATH) Bathroom rough-in bundle Total:']);
});
