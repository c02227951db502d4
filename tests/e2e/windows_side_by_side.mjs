// The browser test: a person opens three menu entries one after the other, each in a window of
// its own that stays open beside the others, and moves between them by keyboard; what they
// typed in each stays, and what they type goes to the window in front; signing out leaves no
// tab of them.
//   node windows_side_by_side.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the demo windows (krvweb_demo FOLDER PASSWORD prints "URL ...").
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'DemoLocations', caption: 'Demo Locations', insert: '?Insert', list: '?Browse:1' };
const form = { caption: 'Demo Location - Adding', id: '?LOC:Location', description: '?LOC:Description', ok: '?OK' };
const move = { procedure: 'DemoStockMove', caption: 'Demo Stock Move', location: '?Location' };
const numbers = { procedure: 'DemoNumbers', caption: 'Demo Numbers' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), user.password]);
  const url = await server.url;
  const { win, control, rows, typeInto, signIn } = ui;
  const menu = (procedure) => page.locator(`#menu button[data-procedure="${procedure}"]`);
  const tabs = page.locator('#window-tabs [role="tab"]');
  const activeTab = page.locator('#window-tabs [role="tab"][aria-selected="true"]');
  // Waits until the desk shows `caption` in front, and only that thread's windows.
  async function shown(caption, hidden) {
    await win(caption).waitFor();
    for (const other of hidden) await win(other).waitFor({ state: 'detached' });
  }

  await page.goto(url);
  await signIn(user.id, user.company, user.password);

  step('opens the locations and starts adding one');
  await menu(browse.procedure).click();
  await control(browse.caption, browse.insert).click();
  await win(form.caption).waitFor();
  await typeInto(form.id, 'NORTH');

  step('the menu stays usable: the stock move opens beside the form');
  expect(await menu(move.procedure).isEnabled(), 'the menu is greyed while a window is open');
  await menu(move.procedure).click();
  await shown(move.caption, [browse.caption, form.caption]);
  await typeInto(move.location, 'YARD');

  step('and a third window opens beside both');
  await menu(numbers.procedure).click();
  await shown(numbers.caption, [move.caption, form.caption]);
  await page.waitForFunction(() => document.querySelectorAll('#window-tabs [role="tab"]').length === 3);
  expect(await activeTab.textContent() === numbers.caption, 'the window just opened is in front');
  await page.screenshot({ path: path.join(artefacts, 'windows-side-by-side.png') });

  step('Alt+Page Up brings the stock move back, with what was typed in it');
  await page.keyboard.press('Alt+PageUp');
  await shown(move.caption, [numbers.caption, form.caption]);
  expect(await control(move.caption, move.location).inputValue() === 'YARD', 'the stock move lost its location');

  step('again: the locations, with the form still open over them');
  await page.keyboard.press('Alt+PageUp');
  await shown(form.caption, [move.caption, numbers.caption]);
  await win(browse.caption).waitFor();
  expect(await activeTab.textContent() === browse.caption, 'the tab names the window opened from the menu');
  expect(await control(form.caption, form.id).inputValue() === 'NORTH', 'the form lost its id');

  step('Alt+Page Down and Alt+Page Up go round');
  await page.keyboard.press('Alt+PageUp');
  await shown(numbers.caption, [form.caption]);
  await page.keyboard.press('Alt+PageDown');
  await shown(form.caption, [numbers.caption]);

  step('the person puts the focus on the tabs while the host still owes an answer, which comes late');
  // The host is held while the person clicks into the form's description (the click tells the
  // host at once) and then goes to the tabs: the state answering the click is drawn after that.
  server.process.kill('SIGSTOP');
  try {
    await control(form.caption, form.description).click();
    await page.waitForFunction(() => unanswered.size > 0);
    await activeTab.focus();
  } finally {
    server.process.kill('SIGCONT');
  }
  await page.waitForFunction(() => unanswered.size === 0);
  expect(await page.evaluate(() => Boolean(document.activeElement.closest('#window-tabs'))),
    'the late answer took the focus off the tabs');

  step('the arrow keys on the tabs move between the windows too, the focus staying on the tabs');
  await page.keyboard.press('ArrowRight');
  await shown(move.caption, [form.caption]);
  await page.keyboard.press('ArrowRight');
  await shown(numbers.caption, [move.caption]);
  await page.keyboard.press('ArrowLeft');
  await shown(move.caption, [numbers.caption]);
  await page.keyboard.press('ArrowLeft');
  await shown(form.caption, [move.caption]);

  step('what the person types goes to the form in front, which saves the location');
  await control(form.caption, form.description).click();
  await page.keyboard.type('North yard');
  await control(form.caption, form.ok).click();
  await win(form.caption).waitFor({ state: 'detached' });
  await page.waitForFunction(([c, u]) => {
    const w = document.querySelector(`.window[data-caption="${c}"]`);
    return w && /NORTH/.test(w.querySelector(`[data-use="${u}"]`)?.textContent || '');
  }, [browse.caption, browse.list]);
  expect(await tabs.count() === 3, 'the three windows stay open');
  expect((await rows(browse.caption, browse.list).count()) === 1, 'one location was added');

  step('a menu entry beyond the most windows at once is refused with a note, which goes when a window closes');
  const note = page.locator('#window-note');
  for (let open = 3; open < 8; open++) {
    await menu(numbers.procedure).click();
    await page.waitForFunction((n) => document.querySelectorAll('#window-tabs [role="tab"]').length === n, open + 1);
  }
  await menu(numbers.procedure).click();
  await note.waitFor();
  expect((await note.innerText()).length > 0, 'the refusal says why');
  await win(numbers.caption).locator('.caption button[title="Close"]').click();
  await page.waitForFunction(() => document.querySelectorAll('#window-tabs [role="tab"]').length === 7);
  await note.waitFor({ state: 'hidden' });

  step('signing out with the windows open leaves no tab of them on the sign-in page');
  await page.click('#signout');
  await page.locator('#signin').waitFor();
  await page.locator('#window-tabs').waitFor({ state: 'hidden' });
  expect(await tabs.count() === 0, 'a tab of the ended session stays');
  await signIn(user.id, user.company, user.password);
  expect(await tabs.count() === 0 && await page.locator('#desk .window').count() === 0,
    'the next session shows a tab or window of the last');
}, () => (server ? stopHost(server.process) : Promise.resolve()));
