// The browser test on the module's item list, served by krvweb from libkrvin.so on a fresh
// demo company: a person signs in, opens the item list, finds an item with the search dialog,
// duplicates it under a new id, sees the copy listed and highlighted, and sends the list.
//   node module_items.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'BrowseINMaster', caption: 'Browse the Item File', list: '?BROWSE:1', search: '?SEARCH',
  duplicate: '?DUPLICATE', inactive: '?INCLUDEINACTIVE', sendTo: '?SENDTO', close: '?CLOSE' };
const search = { caption: 'Search the Item File', text: '?SEARCHTEXT', go: '?SEARCH', list: '?LIST1', ok: '?OK' };
const duplicate = { caption: 'Duplicate Existing Item', id: '?MOD:TARGETITEMID', description: '?MOD:TARGETITEMDESCRIPTION',
  proceed: '?PROCEED' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot, expectIconsDrawn } = ui;
  await page.goto(url);

  step('signs in and opens the item list');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await waitForRows(browse.caption, browse.list, 8);
  const listed = await rows(browse.caption, browse.list).allInnerTexts();
  expect(/BND-BATH/.test(listed[0]) && listed.some((r) => /PVC-050/.test(r) && /135\.0000/.test(r) && /4\.25/.test(r)),
    `the list shows ${JSON.stringify(listed)}`);
  expect(await win(browse.caption).locator('.caption .icon[data-icon="in.ico"]').count() === 1,
    'the item list shows its window icon before its caption');
  await expectIconsDrawn(browse.caption);
  step('the columns beyond the list\'s width are reached by scrolling it sideways');
  const sideways = await control(browse.caption, browse.list).evaluate((list) => {
    const heading = [...list.querySelectorAll('th')].find((th) => /Selling Price/.test(th.textContent));
    const wider = list.scrollWidth > list.clientWidth;
    list.scrollLeft = list.scrollWidth;
    const shown = heading.getBoundingClientRect().right <= list.getBoundingClientRect().right + 1;
    list.scrollLeft = 0;
    return { wider, shown, overflow: getComputedStyle(list).overflowX };
  });
  expect(sideways.wider && sideways.shown && sideways.overflow === 'auto',
    `the list scrolls sideways to its last column: ${JSON.stringify(sideways)}`);
  await shoot(browse.caption, path.join(artefacts, 'module-items-window.png'));

  step('finds the copper pipe by part of its description');
  await control(browse.caption, browse.search).click();
  await win(search.caption).waitFor();
  await control(search.caption, search.text).fill('copper');
  await control(search.caption, search.go).click();
  await waitForRows(search.caption, search.list, 1);
  await shoot(search.caption, path.join(artefacts, 'module-items-search.png'));
  await control(search.caption, search.ok).click();
  await win(search.caption).waitFor({ state: 'detached' });
  await page.waitForFunction(([c, u]) => {
    const row = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"] tr[data-row].sel`);
    return row && /CU-075/.test(row.textContent);
  }, [browse.caption, browse.list]);

  step('duplicates it under a new id');
  await control(browse.caption, browse.duplicate).click();
  await win(duplicate.caption).waitFor();
  expect(await control(duplicate.caption, duplicate.description).inputValue() === 'Copy of 3/4" copper pipe, 10 ft',
    'the new description is proposed');
  step('an id with a character the code page cannot hold is kept as typed, marked and not taken');
  await control(duplicate.caption, duplicate.id).fill('CU-\u2603');
  await control(duplicate.caption, duplicate.id).press('Tab');
  const note = win(duplicate.caption).locator('.unheld-note');
  await note.waitFor();
  expect(/\u2603 \(U\+2603\)/.test(await note.innerText()), `the note reads "${await note.innerText()}"`);
  expect(await control(duplicate.caption, duplicate.id).inputValue() === 'CU-\u2603', 'the id keeps what was typed');
  await control(duplicate.caption, duplicate.id).fill('CU-075-B');
  await shoot(duplicate.caption, path.join(artefacts, 'module-items-duplicate.png'));
  await control(duplicate.caption, duplicate.proceed).click();
  await win(duplicate.caption).waitFor({ state: 'detached' });
  await waitForRows(browse.caption, browse.list, 9);
  const copy = rows(browse.caption, browse.list).filter({ hasText: 'CU-075-B' });
  const copied = await copy.innerText();
  expect(/Copy of 3\/4" copper pipe/.test(copied) && /28\.50/.test(copied) && !/40\.0000/.test(copied),
    `the copy reads "${copied}": its price, no stock`);

  step('Send List Contents To... downloads the items');
  const [download] = await Promise.all([page.waitForEvent('download'), control(browse.caption, browse.sendTo).click()]);
  const sent = readFileSync(await download.path(), 'latin1').split('\r\n');
  expect(sent[0].startsWith('Item ID\tDescription') && sent.some((l) => l.startsWith('CU-075-B\t')),
    `the download holds ${JSON.stringify(sent)}`);
  await shoot(browse.caption, path.join(artefacts, 'module-items-copied.png'));

  step('the notes of many downloads stack three at most and fade');
  for (let n = 0; n < 5; ++n) {
    await Promise.all([page.waitForEvent('download'), control(browse.caption, browse.sendTo).click()]);
  }
  const notes = page.locator('#offers .offer');
  expect(await notes.count() <= 3, `${await notes.count()} download notes stand at once`);
  await page.waitForFunction(() => document.querySelectorAll('#offers .offer').length === 0, null, { timeout: 10000 })
    .catch(() => { throw new Error('the download notes never faded'); });
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
