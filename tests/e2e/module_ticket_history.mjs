// The browser test on the Pick Ticket History and the Price by Sales Level, served by krvweb
// from libkrvin.so on a fresh demo company: a person signs in, opens the ticket history's
// formats from the menu, adds a format of ticket ids from 1 on, prints it and downloads the
// PDF, whose text is the posted tickets with their totals; then closes it and does the same
// with the prices of sales level 1.
//   node module_ticket_history.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { expectShown, fillRange, insertFormat, printToPdf, runWithFormats } from './report_formats.mjs';

const levels = { procedure: 'BrowseINSalesListLimits', caption: 'Price List by Sales Level', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const tickets = { procedure: 'BrowseINTicketListLimits', caption: 'Pick Ticket History Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT', close: '?CLOSE' };

await runWithFormats(tickets, async (page, ui, artefacts) => {
  await insertFormat(ui, tickets, 'Adding a Pick Ticket History Listing  (New)', async (control) => {
    await control('?POL:ReportTitle').fill('Posted tickets');
    await control('?POL:SelectedJobs').click();
    await control('?POL:JobFrom').fill('1');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-ticket-history-form.png'));
  await ui.shoot(tickets.caption, path.join(artefacts, 'module-ticket-history-browse.png'));

  const text = await printToPdf(page, ui, tickets, 'Pick Ticket Listing.pdf',
    path.join(artefacts, 'module-ticket-history-preview.png'));
  expectShown(text, ['Inventory Pick Ticket Listing', 'Ticket Information', 'Ticket Detail Information',
    'Clinic rough-in', 'PVC-050', 'Job: J-1001 100M', 'Location: TRUCK1 BED', 'Ticket Totals:', 'Grand Totals:',
    'Report Title: Posted tickets', 'Ticket IDs: 1 TO', 'Fiscal Periods: All', 'Dates: All']);
  await page.locator('.dialog[data-dialog="preview"]').waitFor({ state: 'detached' });
  await ui.control(tickets.caption, tickets.close).click();
  await ui.win(tickets.caption).waitFor({ state: 'detached' });

  step('opens the Price by Sales Level from the menu');
  await page.click(`#menu button[data-procedure="${levels.procedure}"]:not([disabled])`);
  await ui.win(levels.caption).waitFor();
  await insertFormat(ui, levels, 'Adding a Sales Price Listing  (New)', async (control) => {
    await control('?POL:ReportTitle').fill('Level one');
    await control('?POL:SelectedRef').click();
    await fillRange(control, '?POL:RefFrom', '1', '?POL:RefTo', '1');
    await control('?POL:ReportTitle').click();
  }, path.join(artefacts, 'module-sales-levels-form.png'));
  const prices = await printToPdf(page, ui, levels, 'Prices by Sales Level.pdf',
    path.join(artefacts, 'module-sales-levels-preview.png'));
  expectShown(prices, ['Price by Sales Level', 'Unit Price', 'Sales Level:', 'PVC-050', 'Report Title: Level one',
    'Sales Levels: 1 TO 1', 'Inactive Items Excluded']);
  expect(!prices.includes('Sales Level:     2'), 'no other level is listed');
});
