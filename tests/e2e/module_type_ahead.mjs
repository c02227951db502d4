// The browser test of keys typed ahead of a busy host, served by krvweb from libkrvin.so on a
// fresh demo company whose host is kept slow throughout (stopped most of every tenth of a
// second): a person types whole forms at a typist's speed, Tab after Tab with no pause, and
// every key reaches the field that has the focus once the keys before it have been handled.
// The item form, an adjustment and a pick ticket's line are saved and read back from the
// database, field by field, as typed.
//   node module_type_ahead.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, openedTicketForm, readDatabase, runInBrowser, serveDemoCompany, slowDown, startHost, step, stopHost }
  from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

let server = null;
let restore = () => {};
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  const stored = (sql) => readDatabase(path.join(data, 'company.db'), sql);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, typeAhead, signIn, shoot } = ui;
  // Waits for the host to have handled every key: the focus stands on `use` of `caption`.
  const settled = (caption, use) => page.waitForFunction(([c, u]) => {
    const e = document.activeElement;
    return e?.closest('.window')?.dataset.caption === c && e.dataset.use === u;
  }, [caption, use], { timeout: 60000 });
  // Waits until no key typed ahead waits for the host any more.
  const settledAll = () => page.waitForFunction(() => typedAhead.length === 0 && unanswered.size === 0, null, { timeout: 60000 });
  const clickWhenSettled = async (caption, use) => {
    await control(caption, use).click({ timeout: 60000 });
  };

  await page.goto(url);
  await signIn(user.id, user.company, user.password);
  restore = slowDown(server.process);

  step('types a new item: id, UPC, description, accounts and unit, Tab after Tab');
  await page.click('#menu button[data-procedure="BrowseINMaster"]:not([disabled])');
  await control('Browse the Item File', '?INSERT:3').click();
  const item = 'Adding an Item  (New)';
  await win(item).waitFor();
  await control(item, '?ENTRYWIZARD').click();   // saved with OK, not walked to Finish
  await page.waitForFunction(() => document.querySelector('[data-use="?ENTRYWIZARD"]')?.checked === false);
  await control(item, '?INM:ItemID').click();
  await typeAhead(['TMP-1', '123', 'Temp item', null, '1400', '4000', null, null, 'EA']);
  await settled(item, '?INM:CostCode');
  await shoot(item, path.join(artefacts, 'module-type-ahead-item.png'));
  await clickWhenSettled(item, '?OK');
  await win(item).waitFor({ state: 'detached', timeout: 60000 });
  const itemRow = stored("select ItemID, UPC, Description, GLAccount, IncomeAccount, Unit from INMaster where ItemID = 'TMP-1'");
  expect(itemRow === 'TMP-1|123|Temp item|1400|4000|EA', `the item stored is "${itemRow}"`);
  await control('Browse the Item File', '?CLOSE').click();
  await win('Browse the Item File').waitFor({ state: 'detached', timeout: 60000 });

  step('types an adjustment: description, item, location, area, quantity and cost');
  await page.click('#menu button[data-procedure="BrowseINAdjust"]:not([disabled])');
  await control('Inventory Adjustments', '?Insert').click();
  const adjustment = 'Adding an Adjustment';
  await win(adjustment).waitFor();
  await settled(adjustment, '?TransDescription');
  // The Type buttons are one Tab stop, as on the desktop: the item id typed after it lands in its entry.
  await typeAhead(['Found in the yard', null, 'PVC-050', 'MAIN', 'A1', '7', '1.25', null, null, '5000']);
  await settledAll();
  await shoot(adjustment, path.join(artefacts, 'module-type-ahead-adjustment.png'));
  await clickWhenSettled(adjustment, '?OK');
  await page.waitForFunction((c) => document.querySelector(`.window[data-caption="${c}"] [data-use="?TransDescription"]`)?.value === '',
    adjustment, { timeout: 60000 });   // the next adjustment's form
  await clickWhenSettled(adjustment, '?Cancel');
  await win(adjustment).waitFor({ state: 'detached', timeout: 60000 });
  const adjusted = stored("select d.ItemID, d.LocationFrom, d.BinFrom, d.LocationTo, d.BinTo, d.Quantity, d.UnitCost, d.Account " +
    "from INTkDet d join INTicket t on t.TicketID = d.TicketID where t.Description = 'Found in the yard'");
  expect(adjusted === "PVC-050|||MAIN|A1|7.0000|1.25|5000", `the adjustment stored is "${adjusted}"`);
  await control('Inventory Adjustments', '?Close').click();

  step("types a pick ticket's header and a line: item, quantity, areas");
  const tickets = 'Inventory Pick Tickets';
  await page.click('#menu button[data-procedure="BrowseINBatch"]:not([disabled])');
  await control(tickets, '?INSERT:2').click();
  const batch = 'Adding a Batch';
  await win(batch).waitFor();
  await control(batch, '?INB:Description').click();
  await page.keyboard.type('Typed ahead');
  await control(batch, '?INB:ReInsert').click();   // each form closes after its OK
  await page.waitForFunction(() => document.querySelector('[data-use="?INB:ReInsert"]')?.checked === false, null, { timeout: 60000 });
  await clickWhenSettled(batch, '?OK');
  await win(batch).waitFor({ state: 'detached', timeout: 60000 });
  await ui.rows(tickets, '?BROWSE:1').filter({ hasText: 'Typed ahead' }).locator('td').nth(1).click({ timeout: 60000 });
  await settledAll();
  await control(tickets, '?INSERT').click();
  const ticket = await openedTicketForm(page, 60000);
  await control(ticket, '?INT:Description').click();
  await typeAhead(['Trucks for Monday', null, null, 'MAIN']);
  await settled(ticket, '?INT:DefaultType');
  await control(ticket, '?INT:DefaultType').selectOption({ label: 'Location' });
  await control(ticket, '?INT:DefaultLocTo').click({ timeout: 60000 });
  await typeAhead(['TRUCK1']);
  await settled(ticket, '?LIST');
  await clickWhenSettled(ticket, '?INSERT');
  const line = 'Adding Pick Ticket Detail';
  await win(line).waitFor({ timeout: 60000 });
  await settled(line, '?INTD:ItemID');
  await typeAhead(['PVC-050', '10', null, 'A1', null, null, 'BED']);
  await settled(line, '?OK');
  await shoot(line, path.join(artefacts, 'module-type-ahead-pick-line.png'));
  await clickWhenSettled(line, '?OK');
  await win(line).waitFor({ state: 'detached', timeout: 60000 });
  await clickWhenSettled(ticket, '?OK');
  await win(ticket).waitFor({ state: 'detached', timeout: 60000 });
  const header = stored("select Description, DefaultLocFrom, DefaultLocTo from INTicket where Description = 'Trucks for Monday'");
  expect(header === 'Trucks for Monday|MAIN|TRUCK1', `the ticket stored is "${header}"`);
  const picked = stored("select d.ItemID, d.Quantity, d.LocationFrom, d.BinFrom, d.LocationTo, d.BinTo from INTkDet d " +
    "join INTicket t on t.TicketID = d.TicketID where t.Description = 'Trucks for Monday'");
  expect(picked === 'PVC-050|10.0000|MAIN|A1|TRUCK1|BED', `the line stored is "${picked}"`);
}, async () => {
  restore();
  if (server) await stopHost(server.process, 'SIGTERM');
});
