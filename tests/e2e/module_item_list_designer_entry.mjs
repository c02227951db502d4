// The browser test on the report designer's property sheet and file entry, typed key by key as
// a person does, served by krvweb from libkrvin.so on a fresh demo company: the field tree
// shows its names whole, Enter applies a property (a picture the report cannot print through
// is refused with a message), a filter longer than 255 characters is kept whole and one
// longer than the report file keeps is refused, a file name over 64 characters is refused
// where it is typed, Save after a new name saves under that name, and on a window narrower
// than the designer the page scrolls to the designer's right edge.
//   node module_item_list_designer_entry.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { expect, findFile, runSignedInToDemo, step, waitForFile } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const designing = { procedure: 'DesignItemList', caption: 'Design Item List' };
const designer = 'Report Designer';
const plainList = 'Item List.krvrpt';

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows } = ui;
  const message = page.locator('.dialog[data-dialog="message"]');
  const entry = (use) => control(designer, use);
  // Clicks into an entry, takes away what it holds and types `text` key by key.
  async function typeInto(use, text) {
    await entry(use).click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    await page.keyboard.type(text);
  }
  // The message shown next: its text, once it is answered with its first button.
  async function answered() {
    await message.waitFor();
    const text = await message.innerText();
    await message.locator('button').first().click();
    // Gone, or followed at once by another message.
    await page.waitForFunction((shown) => {
      const m = document.querySelector('.dialog[data-dialog="message"]');
      return !m || m.innerText !== shown;
    }, text);
    return text;
  }

  step('opens the item list in the designer');
  await page.setViewportSize({ width: 900, height: 760 });
  await page.click(`#menu button[data-procedure="${designing.procedure}"]:not([disabled])`);
  await waitForRows(designing.caption, '?REPORTS', 2);
  await rows(designing.caption, '?REPORTS').filter({ hasText: plainList }).click();
  await control(designing.caption, '?RUN').click();
  await win(designer).waitFor();
  await page.locator('.design-surface .ds-control').first().waitFor();

  step('each text is drawn in its font at its size on the page, the page number as it prints');
  const report = JSON.parse(readFileSync(findFile(work, plainList), 'utf8'));
  const footer = report.bands.find((b) => b.kind === 'pageFooter').controls[0];
  const drawn = await page.evaluate(() => {
    const e = [...document.querySelectorAll('.design-surface .ds-band')].at(-1).querySelector('.ds-control');
    return { text: e.textContent, size: parseFloat(getComputedStyle(e).fontSize) };
  });
  const size = (footer.font.size * 1000 / 72) * 0.06;   // points on a surface drawn at 60 pixels an inch
  expect(drawn.text === 'Page ####' && Math.abs(drawn.size - size) < 0.05,
    `the footer's "${footer.picture}" at ${footer.font.size} points shows "${drawn.text}" at ${drawn.size}px`);

  step('the field tree shows its names whole');
  const leaves = await page.locator('.design-surface .ds-leaf').allInnerTexts();
  for (const name of ['ABC Ranking', 'GL Account', 'Item ID Number'])
    expect(leaves.includes(name), `the tree shows "${name}": ${leaves.slice(0, 20).join(', ')}`);

  step('the page scrolls to the designer\'s right edge, and the report\'s page to its own');
  await page.evaluate(() => window.scrollTo(document.documentElement.scrollWidth, 0));
  const close = await entry('?CLOSE').boundingBox();
  const shown = await page.evaluate(() => document.documentElement.clientWidth);
  expect(close && close.x + close.width <= shown + 1, `the Close button can be scrolled into view: ${JSON.stringify(close)} of ${shown}`);
  await page.evaluate(() => window.scrollTo(0, 0));
  await entry('?Orientation').selectOption({ label: 'landscape' });
  await page.waitForFunction(() => document.querySelector('.design-surface .ds-page').getBoundingClientRect().width > 600);
  const edges = await page.evaluate(() => {
    const scroller = document.querySelector('.design-surface .ds-scroll');
    scroller.scrollLeft = scroller.scrollWidth;
    const paper = document.querySelector('.design-surface .ds-page').getBoundingClientRect();
    const surface = document.querySelector('.design-surface').getBoundingClientRect();
    return { paper: paper.right, surface: surface.right };
  });
  expect(edges.paper <= edges.surface, `the report's page scrolls to its right edge: ${JSON.stringify(edges)}`);

  step('Enter applies a picture: one it cannot print through is refused with a message');
  await page.locator('.design-surface .ds-band[data-band="1"] .ds-control').first().click();
  await page.waitForFunction(() => document.querySelector('.design-surface .ds-control.selected'));
  await typeInto('?ControlPicture', '@n-99999999.2');
  await page.keyboard.press('Enter');
  const refused = await answered();
  expect(/is not a picture/.test(refused), `the picture is refused: ${refused}`);

  step('a filter longer than 255 characters is kept whole, a longer one than the file keeps is refused');
  let filter = 'INM:OnHand >= 0';
  while (filter.length < 315) filter += ' AND INM:OnHand >= 0';
  let tooLong = filter;
  while (tooLong.length <= 1024) tooLong += ' AND INM:OnHand >= 0';
  await typeInto('?ReportFilter', tooLong);
  await page.keyboard.press('Enter');
  let longer = await answered();
  // The entry keeps what it can hold and says so first.
  if (/at most 1025 characters/.test(longer)) longer = await answered();
  expect(/filter: longer than 1024 characters/.test(longer), `the longer filter is refused: ${longer}`);
  await typeInto('?ReportFilter', filter);
  await page.keyboard.press('Enter');

  step('a file name over 64 characters is refused where it is typed');
  await typeInto('?FileName', 'N'.repeat(65));
  await page.keyboard.press('Tab');
  const named = await answered();
  expect(/at most 64 characters/.test(named), `the long name is refused: ${named}`);

  step('Save after a new name saves under that name');
  await typeInto('?FileName', 'Long Filter');
  await entry('?Save').click();
  const file = await waitForFile(page, work, 'Long Filter.krvrpt');
  expect(file, 'the design is saved under the name typed');
  const saved = JSON.parse(readFileSync(file, 'utf8'));
  expect(saved.filter === filter, `the filter is kept whole (${saved.filter.length} characters)`);
  const first = JSON.parse(readFileSync(findFile(work, plainList), 'utf8'));
  expect(first.filter !== filter, 'the file it came from is left as it was');
  expect(!readdirSync(path.dirname(file)).some((name) => name.startsWith('NNNN')), 'no file of the long name');

  await entry('?CLOSE').click();
  await win(designer).waitFor({ state: 'detached' });
});
