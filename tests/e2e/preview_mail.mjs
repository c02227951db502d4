// The browser test of the previewer's size and of e-mail from it, served by the report pages'
// host with a local SMTP stand-in: the preview fills the page, names its report and shows the
// page to its width, whole, or at twice its size; "Email Report (pdf)" opens the address
// window over the preview, which takes the keys: the person types the address key by key and
// sends, and the stand-in receives the report's PDF; the PDF is never offered as a download,
// neither then nor when a second mail is cancelled at its address.
//   node preview_mail.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the reports (krvweb_reportpages FOLDER PASSWORD prints "URL ..."); it
// reads KRVMAIL.INI from the folder it runs in.
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';
import { startSmtpSink } from './smtp_sink.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };

let server = null;
let sink = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const mail = path.join(work, 'mail');
  const running = path.join(work, 'running');
  mkdirSync(mail);
  mkdirSync(running);
  sink = await startSmtpSink(mail);
  writeFileSync(path.join(running, 'KRVMAIL.INI'),
    `[SMTP]\nHost=127.0.0.1\nPort=${sink.port}\nSecurity=none\nFrom=reports@korvale.test\n`);
  server = startHost(hostProgram, [path.join(work, 'host'), user.password], { cwd: running });
  const url = await server.url;
  const { win, control } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const zoomed = (zoom) => page.waitForFunction((z) => {
    const img = document.querySelector('.dialog[data-dialog="preview"] .pages img');
    return img && img.complete && img.naturalWidth > 0 && img.dataset.zoom === z;
  }, zoom);
  // The picture's size and the room the pages have, in pixels.
  const sizes = () => preview.locator('.pages').evaluate((pages) => {
    const img = pages.querySelector('img');
    return { width: img.getBoundingClientRect().width, natural: img.naturalWidth, room: pages.clientWidth,
      scrollsAcross: pages.scrollWidth > pages.clientWidth + 1, scrollsDown: pages.scrollHeight > pages.clientHeight + 1 };
  });
  await page.goto(url);

  step('prints the report: the preview fills the page and names the report');
  await ui.signIn(user.id, user.company, user.password);
  await page.click('#menu button[data-procedure="PrintManyPages"]:not([disabled])');
  await preview.waitFor();
  await zoomed('width');
  const caption = await preview.locator('.caption').innerText();
  expect(caption === 'Print Preview \u2013 Many Pages', `the preview is captioned "${caption}"`);
  const box = await preview.boundingBox();
  const view = page.viewportSize();
  expect(box.width >= view.width - 20 && box.height >= view.height - 20,
    `the preview is ${box.width}x${box.height} on a page of ${view.width}x${view.height}`);

  step('shows the page to the width of the preview, whole, and at 200%');
  let shown = await sizes();
  expect(shown.width > shown.natural && !shown.scrollsAcross, `fit width: ${JSON.stringify(shown)}`);
  await preview.locator('[data-use="zoom"]').selectOption('page');
  await zoomed('page');
  shown = await sizes();
  expect(!shown.scrollsAcross && !shown.scrollsDown, `fit page: ${JSON.stringify(shown)}`);
  await preview.locator('[data-use="zoom"]').selectOption('200');
  await zoomed('200');
  shown = await sizes();
  expect(Math.abs(shown.width - 2 * shown.natural) <= 1 && shown.scrollsAcross, `200%: ${JSON.stringify(shown)}`);
  await ui.shoot(preview, path.join(artefacts, 'preview-zoomed.png'));

  // The mail's PDF goes to the mail alone: nothing is offered to download, sent or not.
  const downloaded = [];
  page.on('download', (d) => downloaded.push(d.suggestedFilename()));
  const offeredFiles = () => page.evaluate(async () => (await (await fetch('/api/downloads')).json()).files);

  step('e-mails it: the address window stands over the preview and takes the keys');
  await preview.locator('button[data-button="email"]').click();
  const address = 'Email Report (pdf)';
  await win(address).waitFor();
  await ui.typeInto('?MM:TOADDRESS', 'buyer@korvale.test');
  const onTop = await win(address).evaluate((w) => {
    const r = w.getBoundingClientRect();
    return w.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
  });
  expect(onTop, 'the address window stands over the preview');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Ann Buyer');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Forty pages');
  await page.screenshot({ path: path.join(artefacts, 'preview-mail-address.png') });
  await control(address, '?OK').click();
  const message = page.locator('.dialog[data-dialog="message"]');
  await message.waitFor({ timeout: 60000 });
  const said = await message.innerText();
  expect(/The report was e-mailed\./.test(said), `the preview says "${said}"`);
  await message.locator('button').first().click();
  await message.waitFor({ state: 'detached' });
  const sent = (part) => readFileSync(path.join(mail, `message-1.${part}`));
  expect(existsSync(path.join(mail, 'message-1.rcpt')), 'the stand-in received the mail');
  expect(sent('rcpt').toString() === 'buyer@korvale.test', `it went to "${sent('rcpt')}"`);
  expect(sent('subject').toString() === 'Forty pages', `its subject is "${sent('subject')}"`);
  expect(sent('attachment').subarray(0, 5).toString() === '%PDF-', 'the report goes as a PDF');

  let offered = await offeredFiles();
  expect(offered.length === 0 && downloaded.length === 0,
    `the mailed PDF is not offered: ${JSON.stringify(offered)} ${downloaded.join(', ')}`);

  step('e-mails it again and cancels at the address: nothing is sent, offered or kept');
  await preview.locator('button[data-button="email"]:not([disabled])').click();
  await win(address).waitFor();
  await ui.typeInto('?MM:TOADDRESS', 'other@korvale.test');
  await control(address, '?Cancel').click();
  await win(address).waitFor({ state: 'detached' });
  await preview.locator('button[data-button="close"]:not([disabled])').waitFor();
  offered = await offeredFiles();
  expect(offered.length === 0 && downloaded.length === 0,
    `the PDF of a cancelled mail is not offered: ${JSON.stringify(offered)} ${downloaded.join(', ')}`);
  expect(!existsSync(path.join(mail, 'message-2.rcpt')), 'the cancelled mail was not sent');

  step('the preview stays until Close');
  await preview.locator('button[data-button="close"]:not([disabled])').click();
  await preview.waitFor({ state: 'detached' });
}, async () => {
  if (server) await stopHost(server.process);
  if (sink) await sink.stop();
});
