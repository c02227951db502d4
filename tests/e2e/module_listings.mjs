// The browser test on the listings, served by krvweb from libkrvin.so on a fresh demo company:
// a person signs in, opens the Inventory Location Listing's formats from the menu, adds a
// format with a location range and its areas, prints it to the previewer and downloads its
// PDF; then opens the Inventory Listing from the menu, gives it a filter, previews it and
// downloads its PDF. The PDFs' texts are the reports asked for.
//   node module_listings.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';
import { closePreview, fillRange } from './report_formats.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'BrowseINLocListLimits', caption: 'Location Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT', close: '?CLOSE' };
const form = { adding: 'Adding an Inventory Location List  (New)', title: '?POL:ReportTitle',
  locations: '?POL:SelectedCostCodes', from: '?POL:CostCodeFrom', to: '?POL:CostCodeTo', areas: '?POL:SelectedPONumbers',
  ok: '?OK' };
const listing = { procedure: 'PrintINMaster', caption: 'Inventory Listing', filter: '?Filter', print: '?Print' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot, boxOf } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  await page.goto(url);

  // Asks the previewer for the PDF and returns the text of the download named `pdfName`.
  const downloadedText = async (pdfName, shot) => {
    const pageImage = preview.locator('img').first();
    await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
    await shoot(preview, path.join(artefacts, shot));
    await preview.locator('button[data-button="pdf"]').click();
    await fileDialog.waitFor();
    await fileDialog.locator('button', { hasText: 'Save' }).click();
    await message.waitFor();
    const [download] = await Promise.all([page.waitForEvent('download'),
      message.locator('button[data-button="No"]').click()]);
    expect(download.suggestedFilename() === pdfName, `the download is named ${download.suggestedFilename()}`);
    const file = await download.path();
    expect(readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');
    await closePreview(page);
    return execFileSync('pdftotext', ['-layout', file, '-']).toString();
  };

  step('signs in and opens the location listing from the menu');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();

  step('adds a format with a location range and its areas');
  await control(browse.caption, browse.insert).click();
  await win(form.adding).waitFor();
  await control(form.adding, form.title).fill('Main only');
  step('the location range stands in its "Locations" group box, enabled by its check box');
  const group = control(form.adding, '?LOCATIONGROUP');
  expect((await group.locator('legend').textContent()) === 'Locations', 'the group box is captioned "Locations"');
  const inside = async (use) => {
    const [box, held] = [await boxOf(group), await boxOf(control(form.adding, use))];
    return held.x >= box.x && held.y >= box.y && held.x + held.width <= box.x + box.width &&
      held.y + held.height <= box.y + box.height;
  };
  expect(await inside(form.from) && await inside(form.to), 'From and To stand inside the group box');
  expect(await control(form.adding, form.from).isDisabled(), 'the range is off until its box is ticked');
  await control(form.adding, form.locations).click();
  await page.waitForFunction(() => {
    const g = document.querySelector('[data-use="?LOCATIONGROUP"]');
    return g && !g.disabled && !document.querySelector('[data-use="?POL:CostCodeFrom"]').disabled;
  });
  await fillRange((name) => control(form.adding, name), form.from, 'MAIN', form.to, 'MAIN');
  await control(form.adding, form.areas).click();
  await control(form.adding, form.title).click();
  await shoot(form.adding, path.join(artefacts, 'module-location-listing-form.png'));
  await control(form.adding, form.ok).click();
  await win(form.adding).waitFor({ state: 'detached' });
  await waitForRows(browse.caption, browse.list, 1);

  step('prints it to the previewer and downloads the PDF');
  await rows(browse.caption, browse.list).first().click();
  await control(browse.caption, browse.print).click();
  await preview.waitFor();
  const locations = await downloadedText('Inventory Location Listing.pdf', 'module-location-listing-preview.png');
  for (const shown of ['Inventory Location Listing', 'MAIN', 'Main Warehouse', 'A1', 'Aisle 1 - Plumbing', 'A2',
    'Aisle 2 - Electrical', 'Report Title: Main only', 'Selected Locations: MAIN TO MAIN', 'Areas Included']) {
    expect(locations.includes(shown), `the location listing shows "${shown}":\n${locations}`);
  }
  expect(!locations.includes('TRUCK1'), 'a location outside the range is not listed');
  await preview.waitFor({ state: 'detached' });
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });

  step('opens the inventory listing from the menu and gives it a filter');
  await page.click(`#menu button[data-procedure="${listing.procedure}"]:not([disabled])`);
  await win(listing.caption).waitFor();
  await control(listing.caption, listing.filter).fill("INM:Category = 'Plumbing'");
  await shoot(listing.caption, path.join(artefacts, 'module-inventory-listing-filter.png'));
  await control(listing.caption, listing.print).click();
  await message.waitFor();
  await message.locator('button[data-button="Yes"]').click();
  await preview.waitFor();
  const items = await downloadedText('Inventory Listing.pdf', 'module-inventory-listing-preview.png');
  for (const shown of ['Inventory Listing', 'PVC-050', 'CU-075', 'GLUE-PVC', 'Price']) {
    expect(items.includes(shown), `the inventory listing shows "${shown}":\n${items}`);
  }
  expect(!items.includes('WIRE-12'), 'an item the filter leaves out is not listed');
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
