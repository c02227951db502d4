// Steps the browser tests of the reports printed from saved formats share: add a format
// through the report's form from its list of formats, and print the highlighted format to
// the previewer, ask for the PDF and read the downloaded PDF's text.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';

// Runs `test(page, ui)` with a person signed in to a fresh demo company in the browser and
// the report's list of formats `browse` (procedure, caption) opened from the menu; the
// programs and the artefacts folder come from the command line:
//   node SCRIPT KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
export async function runWithFormats(browse, test) {
  const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
  const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
  let server = null;
  await runInBrowser(artefacts, async (page, ui, work) => {
    const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
    server = startHost(webProgram, [ini]);
    await page.goto(await server.url);
    step('signs in and opens the report from the menu');
    await ui.signIn(user.id, user.company, user.password);
    await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
    await ui.win(browse.caption).waitFor();
    await test(page, ui, artefacts);
  }, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
}

// Inserts a format in the list `browse` (caption, list, insert): the form captioned `adding`
// opens, `fill(control)` sets its limits, OK saves it and the list shows it.
export async function insertFormat(ui, browse, adding, fill, screenshot) {
  const { win, control, waitForRows, shoot } = ui;
  step('adds a format with its limits');
  await control(browse.caption, browse.insert).click();
  await win(adding).waitFor();
  await fill((name) => control(adding, name));
  if (screenshot) await shoot(adding, screenshot);
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });
  await waitForRows(browse.caption, browse.list, 1);
}

// Prints the first format of `browse` to the previewer (`whilePrinting(page)` answers the
// report's own dialogs), downloads it as `pdfName` and returns the PDF's text.
export async function printToPdf(page, ui, browse, pdfName, artefact, whilePrinting = async () => {}) {
  const { rows, control } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  step('prints it to the previewer');
  await rows(browse.caption, browse.list).first().click();
  await control(browse.caption, browse.print).click();
  await whilePrinting(page);
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  await ui.shoot(preview, artefact);

  step('asks for the PDF and downloads it');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  await fileDialog.locator('button', { hasText: 'Save' }).click();
  await message.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(download.suggestedFilename() === pdfName, `the download is named ${download.suggestedFilename()}`);
  const file = await download.path();
  expect(readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'the download is a PDF');
  await closePreview(page);
  return execFileSync('pdftotext', ['-layout', file, '-']).toString();
}

// Closes the previewer, which stays open after its PDF, e-mail and export.
export async function closePreview(page) {
  const preview = page.locator('.dialog[data-dialog="preview"]');
  await preview.locator('button[data-button="close"]:not([disabled])').click();
  await preview.waitFor({ state: 'detached' });
}

// Waits until the entry `locator` shows `text` (the page draws it anew as the host answers).
export async function waitForValue(locator, text) {
  let shown = null;
  for (let tries = 0; tries < 100; tries++) {
    shown = await locator.inputValue().catch(() => null);
    if (shown !== null && shown.trim() === text) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`the entry shows "${shown}", not "${text}"`);
}

// Types a range: the From, then a click into the empty To, which the host fills from the From
// as a person sees it, and the To typed over it.
export async function fillRange(control, from, fromText, to, toText) {
  await control(from).fill(fromText);
  await control(to).click();
  await waitForValue(control(to), fromText);
  await control(to).fill(toText);
}

// Every text of `shown` is in the PDF's `text`.
export function expectShown(text, shown) {
  step("the PDF's text is the report of the format");
  for (const s of shown) expect(text.includes(s), `the PDF shows "${s}":\n${text}`);
}
