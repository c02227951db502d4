// The browser test of the pick ticket form, served by krvweb from libkrvin.so on a fresh demo
// company: a person signs in, opens "Inventory Pick Tickets" from the menu, adds a batch,
// inserts a ticket in it, chooses the destination of its lines, is told that a ticket without
// lines cannot be saved, adds a line through the distribution list's Insert, marks it filled,
// saves the ticket and finds it in the batch's ticket list, filled.
//   node module_pick_ticket_form.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { addPickTicketBatch, expect, openedTicketForm, runInBrowser, serveDemoCompany, startHost, step, stopHost }
  from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'BrowseINBatch', caption: 'Inventory Pick Tickets',
  tickets: '?LIST', insertTicket: '?INSERT', close: '?CLOSE' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, signIn, shoot } = ui;
  const enter = async (caption, use, text) => {
    await control(caption, use).fill(text);
    await control(caption, use).press('Tab');
  };
  const shown = (caption, use) => control(caption, use).isVisible();

  await page.goto(url);
  step('signs in, opens the pick-ticket batches and adds a batch');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await addPickTicketBatch(page, ui, 'E2E ticket run');

  step('inserts a ticket: its batch in the title, the destination entries shown by type');
  await control(browse.caption, browse.insertTicket).click();
  const ticket = await openedTicketForm(page);
  expect(ticket.endsWith('E2E ticket run'), `the form names its batch: ${ticket}`);
  const number = (await control(ticket, '?INT:TicketNumber').inputValue()).trim();
  expect(number === '1000', `the counter's number is offered: ${number}`);
  await enter(ticket, '?INT:Description', 'Trucks for Monday');
  expect(!(await shown(ticket, '?INT:DefaultLocTo')), 'no destination entry before a type is chosen');
  await control(ticket, '?INT:DefaultType').selectOption({ label: 'Location' });
  await control(ticket, '?INT:DefaultLocTo').waitFor();
  await enter(ticket, '?INT:DefaultLocFrom', 'MAIN');
  await enter(ticket, '?INT:DefaultLocTo', 'TRUCK1');

  step('OK without lines is refused');
  await control(ticket, '?OK').click();
  const message = page.locator('.dialog[data-dialog="message"]');
  await message.waitFor();
  expect(/Please Enter Line Items/.test(await message.locator('.caption').innerText()), 'the refusal is titled');
  await shoot(ticket, path.join(artefacts, 'module-pick-ticket-form.png'));
  await message.locator('button', { hasText: 'OK' }).click();
  await message.waitFor({ state: 'detached' });

  step('adds a line through the list: the ticket\'s defaults give its source and destination');
  await control(ticket, '?INSERT').click();
  const line = 'Adding Pick Ticket Detail';
  await win(line).waitFor();
  const primed = (use, text) => page.waitForFunction(([c, u, t]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return e && e.value.trim() === t;
  }, [line, use, text], { timeout: 5000 });
  await primed('?INTD:LocationFrom', 'MAIN');   // the ticket's defaults
  await primed('?INTD:LocationTo', 'TRUCK1');
  // Each entry is handled by the host before the next is typed.
  const shows = (use, pattern) => page.waitForFunction(([c, u, p]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return new RegExp(p).test(e?.value ?? e?.textContent ?? '');
  }, [line, use, pattern.source]);
  await enter(line, '?INTD:ItemID', 'PVC-050');
  await shows('?ITEMDESC', /PVC pipe/);
  await enter(line, '?INTD:Quantity', '10');
  await shows('?INTD:Quantity', /^\s*10\.0000/);
  await enter(line, '?INTD:BinFrom', 'A1');
  await shows('?BINFROMDESC', /Aisle 1/);
  await enter(line, '?INTD:BinTo', 'BED');
  await shows('?TODESC2', /Truck bed/);
  await control(line, '?OK').click();
  await win(line).waitFor({ state: 'detached' });
  const lineRow = rows(ticket, '?LIST').filter({ hasText: 'PVC-050' });
  await lineRow.waitFor();

  step('marks it filled and saves the ticket: it is listed in its batch, filled');
  await lineRow.locator('td').nth(2).click();
  await control(ticket, '?TAG').click();
  await page.waitForFunction(([c]) => {
    const row = [...document.querySelectorAll(`.window[data-caption="${c}"] [data-use="?LIST"] tr[data-row]`)]
      .find((r) => r.innerText.includes('PVC-050'));
    return row && row.innerText.includes('\u2611');   // its tag drawn checked
  }, [ticket]);
  await shoot(ticket, path.join(artefacts, 'module-pick-ticket-form-line.png'));
  await control(ticket, '?OK').click();
  await win(ticket).waitFor({ state: 'detached' });
  const listed = rows(browse.caption, browse.tickets).filter({ hasText: 'Trucks for Monday' });
  await listed.waitFor();
  expect(await listed.locator('[data-icon]').first().getAttribute('data-icon') === '~full.ico' &&
    (await listed.innerText()).includes('\u25cf'), 'the ticket is listed as filled');
  expect((await listed.innerText()).includes(number), 'the ticket is listed with its number');
  expect((await listed.locator('td').first().innerText()).trim() === '\u25cf', 'the status shows as its icon alone');
  step('the legends below the ticket list show the filled and the partly filled icons');
  for (const [use, icon] of [['?FILLEDLEGEND', '~full.ico'], ['?PARTIALLEGEND', '~partial.ico']])
    expect(await control(browse.caption, use).locator('[data-icon]').getAttribute('data-icon') === icon, `${use} shows ${icon}`);
  // Each symbol is drawn at a size a person sees: as high and as wide as most of the text.
  for (const use of ['?FILLEDLEGEND', '?PARTIALLEGEND']) {
    const size = await control(browse.caption, use).locator('[data-icon]').evaluate((i) => {
      const r = i.getBoundingClientRect();
      return Math.min(r.width, r.height) / parseFloat(getComputedStyle(i.parentElement).fontSize);
    });
    expect(size >= 0.75, `${use}'s symbol is drawn ${size} of the text's size`);
  }
  await ui.expectIconsDrawn(browse.caption);
  step('"Send List Contents To..." stands clear of the ticket list');
  const list = await ui.boxOf(control(browse.caption, browse.tickets));
  const sendTo = await ui.boxOf(control(browse.caption, '?SENDTO'));
  const gap = 2;   // pixels between their borders
  expect(sendTo.x >= list.x + list.width + gap || sendTo.y >= list.y + list.height + gap ||
    sendTo.x + sendTo.width + gap <= list.x || sendTo.y + sendTo.height + gap <= list.y,
  `the button ${JSON.stringify(sendTo)} overlaps the list ${JSON.stringify(list)}`);
  await shoot(browse.caption, path.join(artefacts, 'module-pick-ticket-listed.png'));
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
