// The browser test on the user-designed item list, served by krvweb from libkrvin.so on a
// fresh demo company: a person signs in, prints the shipped list grouped by category from the
// menu and previews its pages, whose previewer offers printing alone (no PDF, e-mail or
// export), then opens the same file in the designer, renames the report and saves it, and the
// chooser lists it under its new name.
//   node module_item_list.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost } from './browser.mjs';
import { closePreview } from './report_formats.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const printing = { procedure: 'ItemListDesigned', caption: 'Item List (designed)' };
const designing = { procedure: 'DesignItemList', caption: 'Design Item List' };
const designer = 'Report Designer';
const grouped = 'Items by Category.krvrpt';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  await page.goto(url);

  step('signs in and opens the designed item lists from the menu');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${printing.procedure}"]:not([disabled])`);
  await win(printing.caption).waitFor();
  await waitForRows(printing.caption, '?REPORTS', 2);
  const listed = await rows(printing.caption, '?REPORTS').allInnerTexts();
  expect(listed.some((r) => r.includes(grouped) && r.includes('Items by Category')), `the shipped files are listed: ${listed}`);
  await shoot(printing.caption, path.join(artefacts, 'module-item-list-chooser.png'));

  step('prints the list grouped by category and previews its pages');
  await rows(printing.caption, '?REPORTS').filter({ hasText: grouped }).click();
  await control(printing.caption, '?RUN').click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  for (const button of ['pdf', 'email', 'export'])
    expect(await preview.locator(`button[data-button="${button}"]`).count() === 0, `the previewer offers no ${button}`);
  await shoot(preview, path.join(artefacts, 'module-item-list-preview.png'));
  await closePreview(page);
  await control(printing.caption, '?CLOSE').click();
  await win(printing.caption).waitFor({ state: 'detached' });

  step('opens the grouped list in the designer, renames it and saves it');
  await page.click(`#menu button[data-procedure="${designing.procedure}"]:not([disabled])`);
  await win(designing.caption).waitFor();
  await waitForRows(designing.caption, '?REPORTS', 2);
  await rows(designing.caption, '?REPORTS').filter({ hasText: grouped }).click();
  await control(designing.caption, '?RUN').click();
  await win(designer).waitFor();
  await page.waitForFunction(() => document.querySelectorAll('.design-surface .ds-band').length === 6);
  await control(designer, '?ReportName').fill('Stock by Category');
  await control(designer, '?Save').click();
  await shoot(designer, path.join(artefacts, 'module-item-list-designer.png'));
  await control(designer, '?CLOSE').click();
  await win(designer).waitFor({ state: 'detached' });
  await page.waitForFunction((c) => [...document.querySelectorAll(`.window[data-caption="${c}"] tr[data-row]`)]
    .some((r) => r.innerText.includes('Stock by Category')), designing.caption);
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
