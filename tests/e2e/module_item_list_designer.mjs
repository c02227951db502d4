// The browser test on the report designer's surface, served by krvweb from libkrvin.so on a
// fresh demo company: a person starts a new item list from the menu, adds a group on the
// category with its header and footer, drags the category into the group header, the item id
// into the detail band and a total into the group footer, widens the item id with the mouse,
// nudges it with the keyboard, saves the list by name, previews it, and opens it again.
//   node module_item_list_designer.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, runInBrowser, serveDemoCompany, startHost, step, stopHost, waitForFile } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const designing = { procedure: 'DesignItemList', caption: 'Design Item List' };
const designer = 'Report Designer';
const fileName = 'Counted by Category';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [{ ...user, rights: 'all' }]);
  server = startHost(webProgram, [ini]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const surface = control(designer, '?SURFACE');
  const bands = surface.locator('.ds-band');
  const preview = page.locator('.dialog[data-dialog="preview"]');
  // Until the host has answered every input sent and its answer is drawn, a state may still
  // draw the page anew, and what was measured before it may stand elsewhere.
  const settled = () => page.waitForFunction(() => unanswered.size === 0 && typedAhead.length === 0 && !heldBack);
  // Drags `from` with the mouse by small steps to a point of `to` (fractions of its box), once
  // the page is settled; the drag selects no text. While the button is held the page draws no
  // state, so `to` is measured after the press, where it stands for the whole drag.
  async function dragOnto(from, to, at = { x: 0.2, y: 0.5 }) {
    await settled();
    const a = await from.boundingBox();
    await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
    await page.mouse.down();
    const b = await to.boundingBox();
    await page.mouse.move(b.x + b.width * at.x, b.y + b.height * at.y, { steps: 12 });
    const selected = await page.evaluate(() => String(getSelection()));
    await page.mouse.up();
    expect(selected === '', `dragging selects no text on the page: "${selected.slice(0, 60)}"`);
  }
  const controlsIn = (band) => bands.nth(band).locator('.ds-control');
  await page.goto(url);

  step('signs in and starts a new list in the designer');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${designing.procedure}"]:not([disabled])`);
  await win(designing.caption).waitFor();
  await control(designing.caption, '?NEW').click();
  await win(designer).waitFor();
  await page.waitForFunction(() => document.querySelectorAll('.design-surface .ds-band').length === 3);

  step('adds a group on the category with its header and footer');
  for (const kind of ['groupHeader', 'groupFooter']) {
    const count = await bands.count();
    await control(designer, '?NewBandKind').selectOption({ label: kind });
    await control(designer, '?NewBandGroup').fill('INM:Category');
    await control(designer, '?AddBand').click();
    await page.waitForFunction((n) => document.querySelectorAll('.design-surface .ds-band').length === n, count + 1);
  }
  const labels = await surface.locator('.ds-band-label').allInnerTexts();
  expect(labels.join('|') === 'pageHeader|groupHeader on INM:Category|detail|groupFooter on INM:Category|pageFooter',
    `the bands stack in their order: ${labels}`);

  step('drags the category into the group header, the item id into the detail band and a total into the footer');
  await dragOnto(surface.locator('.ds-leaf[data-name="INM:Category"]'), bands.nth(1));
  await controlsIn(1).first().waitFor();
  await dragOnto(surface.locator('.ds-leaf[data-name="INM:ItemID"]'), bands.nth(2));
  await controlsIn(2).first().waitFor();
  await dragOnto(surface.locator('.ds-tool[data-kind="total"]'), bands.nth(3), { x: 0.5, y: 0.5 });
  await controlsIn(3).first().waitFor();

  step('widens the item id by its right edge and nudges it with the arrow keys');
  const itemId = controlsIn(2).first();
  await itemId.click();
  await page.waitForFunction(() => document.querySelectorAll('.design-surface .ds-control.selected').length === 1 &&
    document.querySelector('.design-surface .ds-band[data-band="2"] .ds-control.selected'));
  await settled();
  const before = await itemId.boundingBox();
  await page.mouse.move(before.x + before.width - 2, before.y + before.height / 2);
  await page.mouse.down();
  await page.mouse.move(before.x + before.width + 40, before.y + before.height / 2, { steps: 8 });
  await page.mouse.up();
  await page.waitForFunction((w) => {
    const e = document.querySelector('.design-surface .ds-band[data-band="2"] .ds-control');
    return e && e.getBoundingClientRect().width > w + 20;
  }, before.width);
  await surface.focus();
  await page.keyboard.press('Shift+ArrowRight');
  await page.waitForFunction((x) => {
    const e = document.querySelector('.design-surface .ds-band[data-band="2"] .ds-control');
    return e && e.getBoundingClientRect().x > x + 3;
  }, before.x);
  await shoot(designer, path.join(artefacts, 'module-item-list-designer-surface.png'));

  step('saves the list by name');
  await control(designer, '?FileName').fill(fileName);
  await control(designer, '?Save').click();
  const saved = `${fileName}.krvrpt`;
  const file = await waitForFile(page, data, saved);
  expect(file, `${saved} is saved in the company's data`);
  const report = JSON.parse(readFileSync(file, 'utf8'));
  const [, header, detail, footer] = report.bands;
  expect(header.kind === 'groupHeader' && header.group === 'INM:Category' && header.controls[0].field === 'INM:Category',
    `the group header shows the category: ${JSON.stringify(header)}`);
  expect(detail.controls[0].field === 'INM:ItemID' && detail.controls[0].width > 1500,
    `the item id stands in the detail band, widened: ${JSON.stringify(detail.controls[0])}`);
  expect(footer.controls[0].kind === 'total' && footer.controls[0].function === 'count' && footer.controls[0].reset === 'group',
    `the group footer counts the group's items: ${JSON.stringify(footer.controls[0])}`);

  step('previews the design');
  await control(designer, '?Preview').click();
  await preview.waitFor();
  const pageImage = preview.locator('img').first();
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await pageImage.elementHandle());
  await shoot(preview, path.join(artefacts, 'module-item-list-designer-preview.png'));
  await preview.locator('button[data-button="close"]').click();
  await preview.waitFor({ state: 'detached' });

  step('closes the designer and opens the saved list again');
  await control(designer, '?CLOSE').click();
  await win(designer).waitFor({ state: 'detached' });
  await waitForRows(designing.caption, '?REPORTS', 3);
  await rows(designing.caption, '?REPORTS').filter({ hasText: saved }).click();
  await control(designing.caption, '?RUN').click();
  await win(designer).waitFor();
  await page.waitForFunction(() => [...document.querySelectorAll('.design-surface .ds-control')]
    .some((e) => e.textContent === 'INM:Category'));
  await control(designer, '?CLOSE').click();
  await win(designer).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
