// The browser test of the keys and popup of the pick-ticket batches, served by krvweb from
// libkrvin.so on a fresh demo company, typed key by key as a person does: the Insert key with
// the focus on the batch list opens a new ticket, the Insert key in the ticket's distribution
// list adds a line, a double click on the listed ticket opens it to change, the Delete key in
// its distribution list asks and deletes the line, and the ticket list's popup offers the
// ticket buttons beside its transfers and deletes the ticket after asking. The database is
// read after each step.
//   node module_ticket_keys.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { addPickTicketBatch, expect, openedTicketForm, readDatabase, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const browse = { procedure: 'BrowseINBatch', caption: 'Inventory Pick Tickets', batches: '?BROWSE:1', tickets: '?LIST',
  close: '?CLOSE' };
const line = 'Adding Pick Ticket Detail';

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows, typeInto, shoot } = ui;
  const database = path.join(work, 'data', 'company.db');
  const stored = (sql) => readDatabase(database, sql);
  const message = page.locator('.dialog[data-dialog="message"]');
  // Answers the message the host shows, which must read `text`, with the button `button`.
  const answer = async (text, button) => {
    await message.waitFor();
    const shown = await message.innerText();
    expect(text.test(shown), `the message reads ${JSON.stringify(shown)}`);
    await message.locator('button', { hasText: button }).click();
    await message.waitFor({ state: 'detached' });
  };
  // Clicks into the entry `use` of `caption` and types `text` key by key once it has the focus.
  const typeAt = async (caption, use, text) => {
    await control(caption, use).click();
    await typeInto(use, text);
  };
  // Waits until the control `use` of `caption` shows text matching `pattern`: the host has
  // handled what was typed before.
  const shows = (caption, use, pattern) => page.waitForFunction(([c, u, p]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return new RegExp(p).test(e?.value ?? e?.textContent ?? '');
  }, [caption, use, pattern.source]);

  step('opens the pick-ticket batches and adds a batch whose forms close after each save');
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await addPickTicketBatch(page, ui, 'E2E keys');

  step('the Insert key, the focus on the batch list, opens a new ticket of the batch');
  await page.waitForFunction((u) => document.activeElement?.closest(`[data-use="${u}"]`), browse.batches);
  await page.keyboard.press('Insert');
  const ticket = await openedTicketForm(page);
  expect(ticket.endsWith('E2E keys'), `the form names its batch: ${ticket}`);
  await typeAt(ticket, '?INT:Description', 'Keys ticket');
  await page.keyboard.press('Tab');
  await control(ticket, '?INT:DefaultType').selectOption({ label: 'Location' });
  await control(ticket, '?INT:DefaultLocTo').waitFor();
  await typeAt(ticket, '?INT:DefaultLocFrom', 'MAIN');
  await page.keyboard.press('Tab');
  await typeAt(ticket, '?INT:DefaultLocTo', 'TRUCK1');
  await page.keyboard.press('Tab');

  step('the Insert key in the distribution list adds a line, typed key by key');
  await control(ticket, '?LIST').click();
  await page.keyboard.press('Insert');
  await win(line).waitFor();
  await typeAt(line, '?INTD:ItemID', 'PVC-050');
  await page.keyboard.press('Tab');
  await shows(line, '?ITEMDESC', /PVC pipe/);
  await typeAt(line, '?INTD:Quantity', '10');
  await page.keyboard.press('Tab');
  await shows(line, '?INTD:Quantity', /^\s*10\.0000/);
  await typeAt(line, '?INTD:BinFrom', 'A1');
  await page.keyboard.press('Tab');
  await shows(line, '?BINFROMDESC', /Aisle 1/);
  await typeAt(line, '?INTD:BinTo', 'BED');
  await page.keyboard.press('Tab');
  await shows(line, '?TODESC2', /Truck bed/);
  await control(line, '?OK').click();
  await win(line).waitFor({ state: 'detached' });
  await rows(ticket, '?LIST').filter({ hasText: 'PVC-050' }).waitFor();
  await control(ticket, '?OK').click();
  await win(ticket).waitFor({ state: 'detached' });
  const listed = rows(browse.caption, browse.tickets).filter({ hasText: 'Keys ticket' });
  await listed.waitFor();
  const ticketLines = () => stored("select count(*) from INTkDet d join INTicket t on t.TicketID = d.TicketID " +
    "where t.Description = 'Keys ticket' and d.ItemID = 'PVC-050'");
  expect(ticketLines() === '1', 'the ticket is stored with its line');

  step('a double click on the ticket opens it to change; the Delete key in its list asks, then deletes the line');
  await listed.locator('td').nth(2).dblclick();
  const changing = page.locator('.window[data-caption^="Changing a Pick Ticket"]');
  await changing.waitFor();
  const changed = await changing.getAttribute('data-caption');
  await rows(changed, '?LIST').filter({ hasText: 'PVC-050' }).locator('td').nth(2).click();
  await page.keyboard.press('Delete');
  await answer(/Are you sure you want to delete the highlighted record\?/, 'No');
  expect(ticketLines() === '1', 'No keeps the line');
  await page.keyboard.press('Delete');
  await answer(/Are you sure you want to delete the highlighted record\?/, 'Yes');
  await waitForRows(changed, '?LIST', 0);
  expect(ticketLines() === '0', 'Yes deletes the line');
  await control(changed, '?CANCEL').click();
  if (await message.isVisible().catch(() => false)) await answer(/cancel/i, 'Yes');
  await win(changed).waitFor({ state: 'detached' });

  step("the ticket list's popup offers the ticket buttons beside its transfers, and Delete there asks first");
  await listed.locator('td').nth(2).click({ button: 'right' });
  const popup = page.locator('.popup[data-dialog="popup"]');
  await popup.waitFor();
  const items = (await popup.locator('[data-item]').allInnerTexts()).map((t) => t.trim());
  for (const wanted of [/^Insert/, /^Change/, /^Delete/, /^Send List Contents To\.\.\./, /^Move Highlighted/, /^Copy All/])
    expect(items.some((t) => wanted.test(t)), `the popup shows ${JSON.stringify(items)}`);
  await shoot(browse.caption, path.join(artefacts, 'module-ticket-popup.png'));
  await popup.locator('[data-item]').filter({ hasText: /^Delete/ }).click();
  await answer(/Are you sure you want to delete the highlighted record\?/, 'Yes');
  await listed.waitFor({ state: 'detached' });
  expect(stored("select count(*) from INTicket where Description = 'Keys ticket'") === '0', 'the ticket is deleted');
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
});
