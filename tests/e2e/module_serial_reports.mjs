// The browser test on the serial number reports, served by krvweb from libkrvin.so on a fresh
// demo company: a person signs in, adds a format for the water heaters and prints the tracking
// report to a PDF, then changes the format to the report by job and prints that one: the
// heaters bought under their serial numbers, one sold on a job's invoice, one sent to a job.
//   node module_serial_reports.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const browse = { procedure: 'BrowseINSerialLimits', caption: 'Inventory Serial Number Report', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const adding = 'Adding a Serial Number Report  (New)';
const changing = 'Changing a Serial Number Report  (Water heaters)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  await insertFormat(ui, browse, adding, async (control) => {
    await control('?POL:ReportTitle').fill('Water heaters');
    await control('?POL:SelectedPONumbers').click();
    await fillRange(control, '?POL:POFrom', 'HTR-40', '?POL:POTo', 'HTR-40');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-serial-form.png'));
  await ui.shoot(browse.caption, path.join(artefacts, 'module-serial-browse.png'));

  const tracking = await printToPdf(page, ui, browse, 'Serial Number Tracking Report.pdf',
    path.join(artefacts, 'module-serial-preview.png'));
  expectShown(tracking, ['Inventory Serial Number Tracking Report', '(HTR-40) 40 gal electric water heater',
    'WH-1001', 'WH-1003', 'Original Purchase', 'A/R Invoice', 'Pick Ticket', 'Report Title: Water heaters',
    'Selected Items: HTR-40 TO HTR-40', 'Inactive Items Excluded']);
  expect(!tracking.includes('PVC-050'), 'no other item is listed');

  step('changes the format to the report by job');
  await ui.rows(browse.caption, browse.list).first().click();
  await ui.control(browse.caption, '?CHANGE').click();
  await ui.win(changing).waitFor();
  await ui.control(changing, '?POL:SortDetail:Radio2').click();
  await ui.shoot(changing, path.join(artefacts, 'module-serial-job-form.png'));
  await ui.control(changing, '?OK').click();
  await ui.win(changing).waitFor({ state: 'detached' });

  const byJob = await printToPdf(page, ui, browse, 'Serialized Items by Job.pdf',
    path.join(artefacts, 'module-serial-job-preview.png'));
  expectShown(byJob, ['Serialized Items by Job', 'Job: J-1001 - Lakeside Clinic renovation',
    'Job: J-1002 - Maple Street duplex', 'WH-1001', 'A/R Invoice', 'WH-1003', 'Pick Ticket',
    'Report Title: Water heaters']);
  expect(!byJob.includes('Original Purchase'), 'purchases charged to no job are not listed');
});
