// The browser test of the ticket proof listing: with batch 1 tagged, a person runs the
// listing, sees its page in the previewer, asks for the PDF, keeps the name offered, declines
// to view it, and gets the PDF as a download.
//   node ticket_proof.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the listing (krvweb_ticketproof FOLDER PASSWORD prints "URL ...").
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { readFileSync } from 'node:fs';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const listing = { procedure: 'PrintINTicketProof', pdf: 'Pick Ticket Proof Listing.pdf' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), user.password]);
  const url = await server.url;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  await page.goto(url);

  step('signs in and runs the proof listing of the tagged batch');
  await ui.signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${listing.procedure}"]:not([disabled])`);
  await preview.waitFor();

  step('sees the listing\'s page in the previewer, with its export button');
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  const count = await preview.locator('.page-count').innerText();
  expect(count === 'of 1', `the listing is one page: ${count}`);
  const buttons = await preview.locator('button').allInnerTexts();
  expect(buttons.includes('Export This Report') && buttons.includes('Generate PDF File'),
    `the previewer offers ${JSON.stringify(buttons)}`);
  await ui.shoot(preview, path.join(artefacts, 'ticket-proof-preview.png'));

  step('asks for the PDF and keeps the name offered');
  await preview.locator('button[data-button="pdf"]').click();
  await fileDialog.waitFor();
  const offered = await fileDialog.locator('[data-use="file-name"]').inputValue();
  expect(offered === listing.pdf, `the name offered is "${offered}"`);
  await fileDialog.locator('button', { hasText: 'Save' }).click();

  step('declines to view it and gets the PDF as a download');
  await message.waitFor();
  const question = await message.innerText();
  expect(/view the PDF file/.test(question), `the question is "${question}"`);
  const [download] = await Promise.all([page.waitForEvent('download'), message.locator('button[data-button="No"]').click()]);
  expect(download.suggestedFilename() === listing.pdf, `the download is named ${download.suggestedFilename()}`);
  const pdf = readFileSync(await download.path());
  expect(pdf.subarray(0, 5).toString() === '%PDF-' && pdf.length > 1000, `the download holds ${pdf.length} bytes`);
  await page.locator(`#offers [data-offer="${listing.pdf}"]`).waitFor();
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
