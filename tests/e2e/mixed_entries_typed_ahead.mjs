// The browser test of keys typed ahead into every kind of entry, served by krvweb from
// libkrvin.so on a fresh demo company whose host is kept slow throughout (stopped most of every
// tenth of a second): a person types whole forms at a fast typist's uneven pace, 0 to 20 ms a
// key, Tab after Tab: numbers, a number with a leading zero, text, a date and a drop list
// chosen by its letter. Every field is read back from the database as typed.
//   node mixed_entries_typed_ahead.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { addPickTicketBatch, expect, openedTicketForm, readDatabase, runInBrowser, serveDemoCompany, slowDown, startHost,
  step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

// The typist's pace: the same uneven run of 0 to 20 ms between keys every time.
let seed = 7;
const pause = () => new Promise((resolve) => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  setTimeout(resolve, seed % 21);
});

let server = null;
let restore = () => {};
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  const stored = (sql) => readDatabase(path.join(data, 'company.db'), sql);
  server = startHost(webProgram, [ini]);
  const { win, control, settled, signIn } = ui;
  await page.goto(await server.url);
  await signIn(user.id, user.company, user.password);
  restore = slowDown(server.process);

  // Types `fields` key by key at the typist's pace, each followed by Tab; null stands for a
  // control passed over with Tab alone.
  const typeAhead = async (fields) => {
    for (const text of fields) {
      for (const key of text || '') { await page.keyboard.type(key); await pause(); }
      await page.keyboard.press('Tab');
      await pause();
    }
  };

  step('types a new item: text, a number with a leading zero, accounts, unit and numbers');
  await page.click('#menu button[data-procedure="BrowseINMaster"]:not([disabled])');
  await control('Browse the Item File', '?INSERT:3').click();
  const item = 'Adding an Item  (New)';
  await win(item).waitFor();
  await control(item, '?ENTRYWIZARD').click();
  await page.waitForFunction(() => document.querySelector('[data-use="?ENTRYWIZARD"]')?.checked === false);
  await control(item, '?INM:ItemID').click();
  await typeAhead(['MIX-1', '0123456', 'Mixed entries', null, '1400', '4000', null, null, 'EA', null, '2.5', '12']);
  await settled(item, '?INM:Location');
  await shoot(ui, item, 'mixed-entries-item.png');
  await control(item, '?OK').click();
  await win(item).waitFor({ state: 'detached' });
  const itemRow = stored('select ItemID, cast(UPC as integer), Description, GLAccount, IncomeAccount, Unit, ' +
    "cast(round(Weight * 1000) as integer), cast(round(ReOrderLevel * 100) as integer) from INMaster where ItemID = 'MIX-1'");
  expect(itemRow === 'MIX-1|123456|Mixed entries|1400|4000|EA|2500|1200',
    `the item stored is "${itemRow}"`);
  await control('Browse the Item File', '?CLOSE').click();
  await win('Browse the Item File').waitFor({ state: 'detached' });

  step("types a pick ticket's header: text, a date, a location and a destination type chosen by its letter");
  const tickets = 'Inventory Pick Tickets';
  await page.click('#menu button[data-procedure="BrowseINBatch"]:not([disabled])');
  await win(tickets).waitFor();
  await addPickTicketBatch(page, ui, 'Paced batch');
  await control(tickets, '?INSERT').click();
  const ticket = await openedTicketForm(page);
  await control(ticket, '?INT:Description').click();
  await typeAhead(['Typed at pace', '12/15/2026', null, 'MAIN', 'G', '5000']);
  await settled(ticket, '?LIST');
  await shoot(ui, ticket, 'mixed-entries-ticket.png');
  await control(ticket, '?INSERT').click();
  const line = 'Adding Pick Ticket Detail';
  await win(line).waitFor();
  await settled(line, '?INTD:ItemID');
  await typeAhead(['PVC-050', '10', null, 'A1']);
  await page.waitForFunction(() => typedAhead.length === 0 && unanswered.size === 0);
  await control(line, '?OK').click();
  await win(line).waitFor({ state: 'detached' });
  await control(ticket, '?OK').click();
  await win(ticket).waitFor({ state: 'detached' });
  const header = stored("select Description, Date, DefaultLocFrom, DefaultType, DefaultAccount from INTicket " +
    "where Description = 'Typed at pace'");
  expect(header === 'Typed at pace|2026-12-15|MAIN|GL Account|5000', `the ticket stored is "${header}"`);
  const picked = stored("select d.ItemID, d.Quantity, d.LocationFrom, d.BinFrom from INTkDet d " +
    "join INTicket t on t.TicketID = d.TicketID where t.Description = 'Typed at pace'");
  expect(picked === 'PVC-050|10.0000|MAIN|A1', `the line stored is "${picked}"`);
}, async () => {
  restore();
  if (server) await stopHost(server.process, 'SIGTERM');
});

async function shoot(ui, caption, name) {
  await ui.shoot(caption, path.join(artefacts, name));
}
