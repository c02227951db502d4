// The browser test on the reach of the reports' format forms, served by krvweb from
// libkrvin.so on a fresh demo company: a person signs in and opens a new format of every
// report printed from saved formats; each control of each form is the one under the pointer
// at its left, its middle and its right, so a click there reaches it and nothing drawn over it.
// On the Item Master Listing's form the person then chooses a vendor range and types the last
// vendor's number key by key into its To, which shows the vendor's name.
//   node format_forms_reach.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };

// Each report's list of formats and the caption of its form for a new format.
const forms = [
  ['BrowseBOMLimits', 'Inventory Bill of Materials', 'Adding a Bill of Materials Listing'],
  ['BrowseINCountLimits', 'Inventory Count Worksheet', 'Adding an Inventory Count List'],
  ['BrowseINLocListLimits', 'Location Listing', 'Adding an Inventory Location List'],
  ['BrowseINMasterListLimits', 'Inventory Item Master Listing', 'Adding a Master Listing'],
  ['BrowseINReorderLimits', 'Item Reorder Report', 'Adding a Reorder Report'],
  ['BrowseINStockStatLimits', 'Inventory Stock Status', 'Adding a Stock Status  Listing'],
  ['BrowseINValuationLimits', 'Inventory Valuation Report', 'Adding a Valuation Report'],
  ['BrowseINHistoryLimits', 'Inventory History Listing', 'Adding an Inventory History List'],
  ['BrowseINProfitLimits', 'Inventory Profitability Report', 'Adding Inventory Profitability Report'],
  ['BrowseINRankingLimits', 'Inventory Ranking Report', 'Adding an Inventory Ranking Report'],
  ['BrowseINTicketListLimits', 'Pick Ticket History Listing', 'Adding a Pick Ticket History Listing'],
  ['BrowseINSalesListLimits', 'Price List by Sales Level', 'Adding a Sales Price Listing'],
  ['BrowseINPurchaseListLimits', 'Purchase Price Listing', 'Adding a Purchase Price Listing'],
  ['BrowseINPriceListLimits', 'Price List', 'Adding an Item Price Listing'],
  ['BrowseINSerialLimits', 'Inventory Serial Number Report', 'Adding a Serial Number Report'],
].map(([procedure, caption, adding]) => ({ procedure, caption, adding: `${adding}  (New)` }));

// The controls of the window captioned `caption` that another control covers at one of three
// points across their middle: "use at x: the control hit".
async function coveredControls(page, caption) {
  return page.evaluate((c) => {
    const w = document.querySelector(`.window[data-caption="${c}"]`);
    const covered = [];
    for (const e of w.querySelectorAll('.ctl[data-use]')) {
      if (e.matches('fieldset')) continue;   // a group only holds its controls
      e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = e.getBoundingClientRect();
      if (!r.width || !r.height) continue;
      const y = r.top + r.height / 2;
      for (const x of [r.left + 2, r.left + r.width / 2, r.right - 2]) {
        const hit = document.elementFromPoint(x, y);
        if (hit && (hit === e || e.contains(hit))) continue;
        covered.push(`${e.dataset.use} at ${Math.round(x - r.left)}: ${hit?.closest('[data-use]')?.dataset.use || hit?.tagName}`);
        break;
      }
    }
    return covered;
  }, caption);
}

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  await page.goto(await server.url);
  step('signs in');
  await ui.signIn(user.id, user.company, user.password);
  const { win, control } = ui;
  for (const form of forms) {
    step(`every control of "${form.adding}" is reached where it is drawn`);
    await page.click(`#menu button[data-procedure="${form.procedure}"]:not([disabled])`);
    await win(form.caption).waitFor();
    await control(form.caption, '?INSERT').click();
    await win(form.adding).waitFor();
    await control(form.adding, '?OK').waitFor();
    const covered = await coveredControls(page, form.adding);
    expect(covered.length === 0, `on "${form.adding}" a click does not reach ${covered.join('; ')}`);
    if (form.procedure === 'BrowseINMasterListLimits') {
      step('the vendor range takes the last vendor typed into its To');
      await ui.shoot(form.adding, path.join(artefacts, 'format-forms-master-listing.png'));
      await control(form.adding, '?POL:SelectedVendors:Radio2').click();
      await page.waitForFunction((c) => {
        const to = document.querySelector(`.window[data-caption="${c}"] [data-use="?POL:VendorTo"]`);
        return to && !to.disabled;
      }, form.adding);
      await control(form.adding, '?POL:VendorTo').click();
      await ui.typeInto('?POL:VendorTo', '2');
      await page.keyboard.press('Tab');
      await page.waitForFunction((c) => {
        const name = document.querySelector(`.window[data-caption="${c}"] [data-use="?LOC:VendorTo"]`);
        return name && name.textContent.includes('Champlain Electric Supply');
      }, form.adding);
    }
    await control(form.adding, '?CANCEL').click();
    await win(form.adding).waitFor({ state: 'detached' });
    await control(form.caption, '?CLOSE').click();
    await win(form.caption).waitFor({ state: 'detached' });
  }
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
