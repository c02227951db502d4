// The browser test of a data-entry form walked by the keyboard, served by krvweb from
// libkrvin.so on a fresh demo company: Tab and Shift+Tab go from entry to entry past the lookup
// buttons beside them, which F2 in their entry or their own access key open instead. A person
// types a vendor price line key by key, Tab after Tab with no pause, and every value lands in its
// own field, read back from the database. On a pick line for a serial-numbered heater, the
// Serial No. drop list shows blank until a serial number is chosen: OK asks for one, and the one
// chosen by the keys is saved.
//   node entry_to_entry.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { addPickTicketBatch, expect, openedInNewTab, openedTicketForm, readDatabase, runInBrowser, serveDemoCompany,
  startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  const stored = (sql) => readDatabase(path.join(data, 'company.db'), sql);
  server = startHost(webProgram, [ini]);
  const { win, control, rows, typeAhead, settled, signIn, shoot } = ui;
  await page.goto(await server.url);
  await signIn(user.id, user.company, user.password);

  step('opens the pipe\'s vendor prices: the lookup and Map buttons are reached by their keys, not by Tab');
  const items = 'Browse the Item File';
  await page.click('#menu button[data-procedure="BrowseINMaster"]:not([disabled])');
  await rows(items, '?BROWSE:1').filter({ hasText: 'PVC-050' }).locator('td').nth(1).click();
  await control(items, '?CHANGE:3').click();
  const item = page.locator('.window[data-caption^="Changing an Item"]');
  await item.waitFor();
  await item.locator('[data-use="?ENTRYWIZARD"]').click();   // the form's tabs, not its wizard's steps
  await item.locator('[data-use="?TAB:4"]').click();
  await item.locator('[data-use="?INSERT"]').click();
  const vendor = 'Adding a Vendor Price';
  await win(vendor).waitFor();
  const buttons = await win(vendor).locator('button[data-use="?CALLLOOKUP"], button[data-use="?MAPADDRESS"]')
    .evaluateAll((found) => found.map((b) => b.tabIndex));
  expect(buttons.length === 2 && buttons.every((t) => t === -1), `the page's Tab order takes the buttons: ${buttons}`);
  await settled(vendor, '?INV:VendorID');
  await page.keyboard.press('F2');   // the vendor entry's lookup
  const picker = page.locator('.window[data-procedure="BROWSEAPVENDOR"]');
  await picker.waitFor();
  await page.keyboard.press('Escape');
  await picker.waitFor({ state: 'detached' });
  await settled(vendor, '?INV:VendorID');

  step('types the vendor price line: vendor, catalog number, unit, price, minimum order and priority');
  await typeAhead(['1', 'GMS-PVC', null, '1.25', '10', '2']);
  await settled(vendor, '?OK');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await settled(vendor, '?INV:MinimumOrder');
  await shoot(vendor, path.join(artefacts, 'entry-to-entry-vendor.png'));
  const [map, address] = await openedInNewTab(page, /\/api\/download/, () => page.keyboard.press('Alt+m'));
  expect(/read=1/.test(address), `Alt+M shows the vendor's map: ${address}`);
  await map.close();
  await settled(vendor, '?INV:Catalog');   // where the window puts the person back after the map
  await control(vendor, '?OK').click();
  await win(vendor).waitFor({ state: 'detached' });
  const price = stored('select VendorID, Catalog, cast(round(Price * 100) as integer), ' +
    "cast(round(MinimumOrder * 100) as integer), Priority from INVendor where ItemID = 'PVC-050'");
  expect(price === '1|GMS-PVC|125|1000|2', `the vendor price stored is "${price}"`);
  await item.locator('[data-use="?CANCEL"]').click();
  await item.waitFor({ state: 'detached' });
  await control(items, '?CLOSE').click();
  await win(items).waitFor({ state: 'detached' });

  step('adds a pick line for the heater from MAIN/A2: its serial list shows blank, and OK asks for one');
  const tickets = 'Inventory Pick Tickets';
  await page.click('#menu button[data-procedure="BrowseINBatch"]:not([disabled])');
  await win(tickets).waitFor();
  await addPickTicketBatch(page, ui, 'Heaters');
  await control(tickets, '?INSERT').click();
  const ticket = await openedTicketForm(page);
  await control(ticket, '?INT:Description').click();
  await typeAhead(['Heater to job', null, null, 'MAIN', 'G', '5000']);
  await settled(ticket, '?LIST');
  await control(ticket, '?INSERT').click();
  const line = 'Adding Pick Ticket Detail';
  await win(line).waitFor();
  await settled(line, '?INTD:ItemID');
  await page.keyboard.type('HTR-40');
  await control(line, '?INTD:BinFrom').click();
  await page.keyboard.type('A2');
  await page.keyboard.press('Tab');
  const serials = control(line, '?SERIALNUMBER');
  await page.waitForFunction(() => typedAhead.length === 0 && unanswered.size === 0 &&
    document.querySelector('[data-use="?SERIALNUMBER"]')?.options.length > 0);
  const shown = await serials.evaluate((s) => ({ index: s.selectedIndex, text: s.options[s.selectedIndex]?.text ?? '',
    rows: [...s.options].map((o) => o.text.trim()) }));
  expect(shown.index === -1 && shown.text === '' && shown.rows.length > 0,
    `the serial list shows "${shown.text}" of ${JSON.stringify(shown.rows)}`);
  await shoot(line, path.join(artefacts, 'entry-to-entry-serial-blank.png'));
  await control(line, '?OK').click();
  const question = page.locator('.dialog[data-dialog="message"]');
  await question.waitFor();
  expect(/No Serial Number/.test(await question.locator('.caption').innerText()), 'OK asks for a serial number');
  await question.locator('button', { hasText: 'OK' }).click();
  await question.waitFor({ state: 'detached' });

  step('chooses the serial number by the keys and saves the line with Enter on OK');
  await settled(line, '?SERIALNUMBER');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await settled(line, '?OK');
  expect(await serials.evaluate((s) => s.options[s.selectedIndex]?.text.trim()) === shown.rows[0],
    'the serial list shows the serial number chosen');
  await page.keyboard.press('Enter');
  await win(line).waitFor({ state: 'detached' });
  await control(ticket, '?OK').click();
  await win(ticket).waitFor({ state: 'detached' });
  const picked = stored('select d.ItemID, d.LocationFrom, d.BinFrom, s.SerialNo from INTkDet d ' +
    'join INTicket t on t.TicketID = d.TicketID join INSerial s on s.SerialID = d.SerialID ' +
    "where t.Description = 'Heater to job'");
  expect(picked === `HTR-40|MAIN|A2|${shown.rows[0]}`, `the line stored is "${picked}"`);
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
