// The browser test of the previewer on a report of 40 pages and of Cancel during a long run:
// a person signs in, prints "Many Pages", sees page 1 and moves through the report by typing
// a page number, by keys and by buttons; the browser fetches only the pages looked at. A page
// number the report lacks is refused with a message. The PDF and the export are made from
// the preview, which stays open on the page shown, until Close. Then the person starts "Slow
// Pages", presses Cancel while it runs, answers Yes to both questions and sees the pages
// made so far. Page files removed while the preview is open leave no blank page: the page
// says it cannot be shown.
//   node preview_pages.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the reports (krvweb_reportpages FOLDER PASSWORD prints "URL ...").
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  // The host's temporary files (the report's page files among them) in a folder of the test's own.
  const temporaries = path.join(work, 'tmp');
  mkdirSync(temporaries);
  server = startHost(hostProgram, [path.join(work, 'host'), user.password], { env: { TMPDIR: temporaries } });
  const url = await server.url;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const picture = preview.locator('.pages img');
  const number = preview.locator('[data-use="page-number"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  const fetched = new Set();
  page.on('request', (req) => {
    const m = /\/api\/preview\/page\?n=(\d+)/.exec(req.url());
    if (m) fetched.add(Number(m[1]));
  });
  // Waits until the preview shows page `n` of `of`, its picture drawn, and its number in the entry.
  const showsPage = async (n, of = 40) => {
    await page.waitForFunction(([want, alt]) => {
      const img = document.querySelector('.dialog[data-dialog="preview"] .pages img');
      return img && img.alt === alt && img.complete && img.naturalWidth > 0 && img.dataset.page === String(want);
    }, [n, `Page ${n} of ${of}`]);
    const typed = await number.inputValue();
    expect(typed === String(n), `the page number shows "${typed}", not ${n}`);
  };
  await page.goto(url);

  step('signs in and prints the report of 40 pages: page 1 shows, with the page count');
  await ui.signIn(user.id, user.company, user.password);
  await page.click('#menu button[data-procedure="PrintManyPages"]:not([disabled])');
  await preview.waitFor();
  await showsPage(1);
  expect(await preview.locator('.page-count').innerText() === 'of 40', 'the preview counts 40 pages');
  await ui.shoot(preview, path.join(artefacts, 'preview-pages-first.png'));

  step('types a page number and Enter, key by key, and goes there');
  await number.focus();
  await page.keyboard.type('17');
  await page.keyboard.press('Enter');
  await showsPage(17);

  step('moves by keys: PageDown, Ctrl+End, PageUp, Ctrl+Home');
  await page.keyboard.press('PageDown');
  await showsPage(18);
  await page.keyboard.press('Control+End');
  await showsPage(40);
  await page.keyboard.press('PageDown');
  await showsPage(40);   // the last page stays
  await page.keyboard.press('PageUp');
  await showsPage(39);
  await page.keyboard.press('Control+Home');
  await showsPage(1);

  step('moves by the buttons: Next, Last, Previous, First');
  await preview.locator('[data-use="next"]').click();
  await showsPage(2);
  await preview.locator('[data-use="last"]').click();
  await showsPage(40);
  await preview.locator('[data-use="previous"]').click();
  await showsPage(39);
  await preview.locator('[data-use="first"]').click();
  await showsPage(1);
  const asked = [...fetched].sort((a, b) => a - b);
  expect(JSON.stringify(asked) === JSON.stringify([1, 2, 17, 18, 39, 40]), `only the pages looked at are fetched: ${asked}`);

  step('a page the report lacks is refused with a message; the page shown stays');
  await number.focus();
  await page.keyboard.type('41');
  await page.keyboard.press('Enter');
  const refusal = await preview.locator('.refusal').innerText();
  expect(refusal === 'There is no page "41": this report has pages 1 to 40.', `the refusal says "${refusal}"`);
  expect(await number.inputValue() === '41', 'the number typed stays to be mended');
  expect(await picture.getAttribute('alt') === 'Page 1 of 40', 'page 1 is still shown');
  await page.keyboard.type('5');   // the typed number is selected: typing replaces it
  await page.keyboard.press('Enter');
  await showsPage(5);
  expect(await preview.locator('.refusal').innerText() === '', 'the refusal goes with a good number');

  step('makes the PDF from the preview, which stays open on page 5');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  // The name box opens with the focus in the name, and Enter saves.
  await page.waitForFunction(() => document.activeElement?.dataset.use === 'file-name');
  await page.keyboard.press('Enter');
  await message.waitFor();
  const [pdf] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(pdf.suggestedFilename() === 'Many Pages.pdf', `the PDF is named ${pdf.suggestedFilename()}`);
  expect(readFileSync(await pdf.path()).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');
  await page.waitForFunction(() => !document.querySelector('.dialog[data-dialog="preview"] button[data-button="close"]').disabled);
  await showsPage(5);

  step('exports the same run from the preview, and Next still works by key');
  const [exported] = await Promise.all([page.waitForEvent('download'),
    preview.locator('button[data-button="export"]').click()]);
  const rows = readFileSync(await exported.path(), 'latin1');
  expect(rows.includes('Many Pages') && rows.includes('Line 40'), `the export holds every line: ${rows.slice(0, 200)}`);
  await page.waitForFunction(() => !document.querySelector('.dialog[data-dialog="preview"] button[data-button="close"]').disabled);
  await number.focus();
  await page.keyboard.press('PageDown');
  await showsPage(6);

  step('the page files go while the preview is open: a page not yet looked at says it cannot be shown');
  const pageFiles = readdirSync(temporaries, { recursive: true }).filter((f) => f.toLowerCase().endsWith('.wmf'));
  expect(pageFiles.length >= 40, `the report's page files are in the host's temporary folder: ${pageFiles.length}`);
  for (const f of pageFiles) rmSync(path.join(temporaries, f));
  await number.selectText();   // the page shown's number, to type over
  await page.keyboard.type('30');
  await page.keyboard.press('Enter');
  const unreadable = preview.locator('.page-unreadable');
  await unreadable.waitFor();
  const told = await unreadable.innerText();
  expect(told === 'Page 30 of the report cannot be shown: its page file could not be read.', `the page says "${told}"`);
  expect(!(await picture.isVisible()), 'no blank picture stands in for the page');
  await ui.shoot(preview, path.join(artefacts, 'preview-pages-unreadable.png'));
  await page.keyboard.press('Control+Home');   // a page drawn before its file went still shows
  await showsPage(1);
  expect(!(await unreadable.isVisible()), 'the message goes with a page that shows');
  await preview.locator('button[data-button="close"]').click();
  await preview.waitFor({ state: 'detached' });

  step('starts the slow report and presses Cancel while it runs');
  const progress = ui.win('Generating Report');
  await page.click('#menu button[data-procedure="PrintSlowPages"]:not([disabled])');
  await progress.waitFor();
  await page.waitForTimeout(1500);   // a few pages are made meanwhile
  await ui.control('Generating Report', '?Progress:Cancel').click();
  await message.waitFor();
  const sure = await message.innerText();
  expect(/Are you sure you want to CANCEL this Report\?/.test(sure), `the question is "${sure}"`);
  await message.locator('button[data-button="Yes"]').click();
  await page.waitForFunction(() => /generated so far/.test(document.querySelector('.dialog[data-dialog="message"]')?.innerText || ''));
  const offered = (await message.innerText()).replace(/\s+/g, ' ');
  expect(/Report Cancellation Requested! Preview Report generated so far\?/.test(offered), `the offer is "${offered}"`);
  expect(await message.locator('button').allInnerTexts().then((b) => b.join('|')) === 'Yes|No|Ignore',
    'the offer answers Yes, No or Ignore');

  step('previews the pages made so far');
  await message.locator('button[data-button="Yes"]').click();
  await preview.waitFor();
  const count = Number((await preview.locator('.page-count').innerText()).replace('of ', ''));
  expect(count >= 1 && count < 2000, `the preview holds the pages made so far: ${count}`);
  await showsPage(1, count);
  await ui.shoot(preview, path.join(artefacts, 'preview-pages-cancelled.png'));
  await preview.locator('button[data-button="close"]').click();
  await preview.waitFor({ state: 'detached' });
  await progress.waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
