// The browser test on the texts of the module's windows, served by krvweb from libkrvin.so on a
// fresh demo company: every window the menu opens shows each button's and prompt's whole
// text, none cut off by the box its window declares for it: neither at its side nor, for a
// button of several lines, below.
//   node texts_fit.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  await page.waitForSelector('#menu button[data-procedure]:not([disabled])');
  const procedures = await page.$$eval('#menu button[data-procedure]', (bs) => bs.map((b) => b.dataset.procedure));
  const cut = [];
  for (const procedure of procedures) {
    step(`opens ${procedure}`);
    await page.click(`#menu button[data-procedure="${procedure}"]:not([disabled])`);
    const window = page.locator('.window').first();
    // The host shows a window once it waits for the person, its opening done; its texts
    // are measured in the page's own fonts.
    await window.locator(':scope > .body').waitFor();
    await page.evaluate(() => document.fonts.ready.then(() => true));
    const caption = await window.getAttribute('data-caption');
    const shown = await page.$$eval('.window button, .window label.placed',
      (es) => es.filter((e) => e.offsetParent &&
        (e.scrollWidth > e.clientWidth + 1 || (e.matches('button') && e.scrollHeight > e.clientHeight + 1)))
        .map((e) => e.textContent.trim()));
    if (shown.length) {
      cut.push(`${caption}: ${shown.map((t) => `"${t}"`).join(', ')}`);
      await ui.shoot(caption, path.join(artefacts, `texts-cut-${procedure}.png`));
    }
    await window.locator(':scope > .caption button[title="Close"]').click();
    await page.locator('.window').first().waitFor({ state: 'detached' });
    await page.waitForSelector('#menu button[data-procedure]:not([disabled])');
  }
  expect(cut.length === 0, `texts are cut off in ${cut.join('; ')}`);
});
