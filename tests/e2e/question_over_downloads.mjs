// The browser test of a question asked while the Downloads list is open, served by krvweb from
// libkrvin.so on a fresh demo company: the report format form's "Confirm Loading Default
// Limits" stands over the list, wholly visible, with the focus on its buttons, and is answered
// from the keyboard; the list stays open under it.
//   node question_over_downloads.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, step } from './browser.mjs';
import { runWithFormats } from './report_formats.mjs';

const browse = { procedure: 'BrowseINHistoryLimits', caption: 'Inventory History Listing', insert: '?INSERT' };
const adding = 'Adding an Inventory History List  (New)';

await runWithFormats(browse, async (page, ui, artefacts) => {
  const { win, control } = ui;
  const downloads = page.locator('#downloads');
  const question = page.locator('.dialog[data-dialog="message"]');

  step('opens a new format, then the Downloads list');
  await control(browse.caption, browse.insert).click();
  await win(adding).waitFor();
  await page.click('#files-button');
  await downloads.waitFor();

  step('Defaults asks its question: it stands over the list and has the focus');
  await control(adding, '?DEFAULTS').click();   // the list stands beside the window, clear of it
  await question.waitFor();
  expect(/Confirm Loading Default Limits/.test(await question.innerText()), 'the question asked is another');
  await page.waitForFunction(() => document.activeElement?.closest('.dialog[data-dialog="message"]'));
  // Every point of the question shows the question itself, none the list.
  const covered = await question.evaluate((q) => {
    const r = q.getBoundingClientRect();
    const hidden = [];
    for (let x = r.left + 2; x < r.right; x += 12) {
      for (let y = r.top + 2; y < r.bottom; y += 8) {
        if (!q.contains(document.elementFromPoint(x, y))) hidden.push([Math.round(x), Math.round(y)]);
      }
    }
    return hidden;
  });
  expect(covered.length === 0, `the question is covered at ${JSON.stringify(covered.slice(0, 5))}`);
  await page.screenshot({ path: path.join(artefacts, 'question-over-downloads.png') });

  step('No, by its access key, answers it; the list is still open');
  await page.keyboard.press('n');
  await question.waitFor({ state: 'detached' });
  expect(await downloads.isVisible(), 'the Downloads list went with the question');
  await downloads.locator('button', { hasText: 'Close' }).click();
  await downloads.waitFor({ state: 'hidden' });
  await control(adding, '?CANCEL').click();
  await win(adding).waitFor({ state: 'detached' });
});
