// The browser test on the groups of the reports' format forms, served by krvweb from
// libkrvin.so on a fresh demo company: a person signs in, adds a format of the Item Reorder
// Report and one of the Pick Ticket History, and sees on each form its limits in framed groups
// under their captions; typing a From key by key and clicking into the empty To fills the To
// from the From at once.
//   node module_limit_groups.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { runWithFormats, waitForValue } from './report_formats.mjs';

const reorder = { procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report', list: '?BROWSE:1',
  insert: '?INSERT', close: '?CLOSE', adding: 'Adding a Reorder Report  (New)' };
const tickets = { procedure: 'BrowseINTicketListLimits', caption: 'Pick Ticket History Listing', list: '?BROWSE:1',
  insert: '?INSERT', adding: 'Adding a Pick Ticket History Listing  (New)' };

// The group `group` of the form shows its caption and frames the control `held`.
async function expectFramed(ui, caption, group, text, held) {
  const frame = ui.control(caption, group);
  const legend = frame.locator(':scope > legend');
  await legend.waitFor();
  expect((await legend.textContent()) === text, `${group} is captioned "${await legend.textContent()}"`);
  const outer = await ui.boxOf(frame);
  const inner = await ui.boxOf(ui.control(caption, held));
  expect(outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
    outer.y + outer.height >= inner.y + inner.height,
  `${group} ${JSON.stringify(outer)} does not frame ${held} ${JSON.stringify(inner)}`);
}

// Types `text` into the entry `from` key by key, then clicks into the empty entry `to`, which
// takes the From with the click.
async function typeAndClickTo(page, ui, caption, from, text, to) {
  await ui.control(caption, from).click();
  await page.keyboard.type(text);
  await ui.control(caption, to).click();
  await waitForValue(ui.control(caption, to), text);
}

await runWithFormats(reorder, async (page, ui, artefacts) => {
  step('the reorder form shows its items and categories in their groups');
  await ui.control(reorder.caption, reorder.insert).click();
  await ui.win(reorder.adding).waitFor();
  await expectFramed(ui, reorder.adding, '?ITEMGROUP', 'Items', '?POL:POFrom');
  await expectFramed(ui, reorder.adding, '?CATEGORYGROUP', 'Categories', '?POL:CatTo');
  const disable = ui.control(reorder.adding, '?DISABLEGROUP');
  expect((await disable.locator(':scope > legend').count()) === 0, 'the group of the lockable controls has no caption');
  await ui.control(reorder.adding, '?POL:ReportTitle').click();
  await page.keyboard.type('Copper');
  await ui.control(reorder.adding, '?POL:SelectedPONumbers').click();
  step('a click into the empty To fills it from the From typed');
  await typeAndClickTo(page, ui, reorder.adding, '?POL:POFrom', 'CU-075', '?POL:POTo');
  await ui.shoot(reorder.adding, path.join(artefacts, 'module-limit-groups-reorder.png'));
  await ui.control(reorder.adding, '?OK').click();
  await ui.win(reorder.adding).waitFor({ state: 'detached' });
  await ui.waitForRows(reorder.caption, reorder.list, 1);
  await ui.control(reorder.caption, reorder.close).click();
  await ui.win(reorder.caption).waitFor({ state: 'detached' });

  step('the pick ticket history form shows its tickets, fiscal periods and dates in their groups');
  await page.click(`#menu button[data-procedure="${tickets.procedure}"]:not([disabled])`);
  await ui.win(tickets.caption).waitFor();
  await ui.control(tickets.caption, tickets.insert).click();
  await ui.win(tickets.adding).waitFor();
  await expectFramed(ui, tickets.adding, '?TICKETGROUP', 'Tickets', '?POL:JobTo');
  await expectFramed(ui, tickets.adding, '?FPGROUP', 'Fiscal Periods', '?POL:RefFrom');
  await expectFramed(ui, tickets.adding, '?DATEGROUP', 'Dates', '?POPCALENDAR:2');
  await ui.control(tickets.adding, '?POL:SelectedJobs').click();
  await typeAndClickTo(page, ui, tickets.adding, '?POL:JobFrom', '12', '?POL:JobTo');
  await ui.shoot(tickets.adding, path.join(artefacts, 'module-limit-groups-tickets.png'));
  await ui.control(tickets.adding, '?OK').click();
  await ui.win(tickets.adding).waitFor({ state: 'detached' });
  await ui.waitForRows(tickets.caption, tickets.list, 1);
});
