// The browser test on help, served by krvweb from libkrvin.so on a fresh demo company: the
// Locations window's Help button opens its help page in a new tab, and its training video
// button says plainly that no video is installed.
//   node help_pages.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { expect, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const browse = { procedure: 'BrowseINLoc', caption: 'Locations', help: '?HELP', training: '?TRAINING' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await ui.win(browse.caption).waitFor();

  step('Help opens the window\'s help page in a new tab');
  const [help] = await Promise.all([page.context().waitForEvent('page'), ui.control(browse.caption, browse.help).click()]);
  await help.waitForLoadState();
  const heading = await help.locator('h1').innerText();
  expect(/\/page\/help\/IN_Locations\.html$/.test(help.url()) && heading === 'Locations',
    `Help opened ${help.url()} headed "${heading}"`);
  await help.close();

  step('the training video button says no video is installed, in plain words');
  await ui.control(browse.caption, browse.training).click();
  const message = page.locator('.dialog[data-dialog="message"]');
  await message.waitFor();
  const text = await message.locator('.body').innerText();
  expect(/No training video is installed for this window\./.test(text) && !/IN[A-Z]/.test(text),
    `the message reads "${text}"`);
  await message.locator('button').first().click();
  await message.waitFor({ state: 'detached' });
});
