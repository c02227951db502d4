// The browser test of the Downloads list left open while reports are made, served by krvweb
// from libkrvin.so on a fresh demo company: the list opened empty shows each PDF the
// previewer makes as it is offered, without being opened again, and stands beside the
// preview, never over it.
//   node downloads_beside.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runSignedInToDemo, step } from './browser.mjs';
import { closePreview } from './report_formats.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const listing = { procedure: 'PrintINMaster', caption: 'Inventory Listing', filter: '?Filter', print: '?Print' };
const pdfs = ['Plumbing 1.pdf', 'Plumbing 2.pdf', 'Plumbing 3.pdf'];

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  const { win, control, boxOf } = ui;
  const downloads = page.locator('#downloads');
  const listed = downloads.locator('.filelist a');
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');

  step('opens the Downloads list: nothing has been made yet');
  await page.click('#files-button');
  await downloads.waitFor();
  expect(/Nothing has been produced for you yet\./.test(await downloads.innerText()), 'the empty list says so');

  step('previews the inventory listing beside the open list');
  await page.click(`#menu button[data-procedure="${listing.procedure}"]:not([disabled])`);
  await win(listing.caption).waitFor();
  await control(listing.caption, listing.filter).click();
  await page.keyboard.type("INM:Category = 'Plumbing'");
  await control(listing.caption, listing.print).click();
  await message.waitFor();
  await message.locator('button[data-button="Yes"]').click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());

  for (const [n, name] of pdfs.entries()) {
    step(`makes "${name}": the open list shows it as it is offered`);
    await preview.locator('button[data-button="pdf"]:not([disabled])').click();
    await fileDialog.waitFor();
    const fileName = fileDialog.locator('[data-use="file-name"]');
    await fileName.press('Control+A');
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
    await message.waitFor();
    await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
    await page.waitForFunction((count) => document.querySelectorAll('#downloads .filelist a').length === count, n + 1);
    const names = await listed.allInnerTexts();
    expect(names.includes(name) && !/Nothing has been produced/.test(await downloads.innerText()),
      `the list shows ${names.join(', ')}`);

    step('the list stands clear of the preview');
    const [list, shown] = [await boxOf(downloads), await boxOf(preview)];
    const apart = list.x >= shown.x + shown.width || shown.x >= list.x + list.width ||
      list.y >= shown.y + shown.height || shown.y >= list.y + list.height;
    expect(apart, `the list ${JSON.stringify(list)} lies over the preview ${JSON.stringify(shown)}`);
  }
  await page.screenshot({ path: path.join(artefacts, 'downloads-beside-preview.png') });
  await closePreview(page);
  expect((await listed.allInnerTexts()).join('|') === pdfs.join('|'), 'the list keeps the three PDFs');
});
