// The browser test on typing into a form as a person does, with the keyboard, served by krvweb
// from libkrvin.so on a fresh demo company, on the adjustment form: an entry the focus comes
// back to by Shift+Tab has its text selected, so that what is typed replaces it; Shift+Home
// and Ctrl+A select in the entry; "1,5" is refused with a message that says why; text the
// system's character set cannot hold stays as typed, marked, with a note that covers none of
// the form's controls; Esc on the changed form asks before it closes; such text left in a form
// closed by Esc holds the list back no more.
//   node entry_editing.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { expect, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const list = { procedure: 'BrowseINAdjust', caption: 'Inventory Adjustments', insert: '?Insert' };
const form = { caption: 'Adding an Adjustment', description: '?TransDescription', quantity: '?INTD:Quantity' };

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui) => {
  const { win, control } = ui;
  const focusOn = (use) => page.waitForFunction((u) => document.activeElement?.dataset.use === u, use);
  const quantity = () => control(form.caption, form.quantity);
  // Leaves the quantity by Tab and comes back by Shift+Tab, as the host moves the focus.
  async function leaveAndComeBack() {
    await page.keyboard.press('Tab');
    await page.waitForFunction((u) => document.activeElement?.dataset.use !== u, form.quantity);
    await page.keyboard.press('Shift+Tab');
    await focusOn(form.quantity);
  }
  const shownQuantity = async (value) => {
    await page.waitForFunction(([c, u, v]) => {
      const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
      return e && Number(e.value.replace(/,/g, '')) === v && document.activeElement === e;
    }, [form.caption, form.quantity, value]).catch(async () => {
      throw new Error(`the quantity shows "${await quantity().inputValue()}", not ${value}`);
    });
  };
  const message = page.locator('.dialog[data-dialog="message"]');

  await page.click(`#menu button[data-procedure="${list.procedure}"]:not([disabled])`);
  await win(list.caption).waitFor();
  await control(list.caption, list.insert).click();
  await win(form.caption).waitFor();

  step('a quantity typed over the one shown replaces it');
  await quantity().click();
  await focusOn(form.quantity);
  await page.keyboard.type('5');
  await leaveAndComeBack();
  await shownQuantity(5);
  expect(await quantity().evaluate((e) => e.selectionStart === 0 && e.selectionEnd === e.value.length),
    'an entry reached by Shift+Tab has its whole text selected');
  await page.keyboard.type('7');
  await leaveAndComeBack();
  await shownQuantity(7);

  step('Shift+Home and Ctrl+A select in the entry');
  await page.keyboard.press('End');
  await page.keyboard.press('Shift+Home');
  await page.keyboard.type('3');
  expect(await quantity().inputValue() === '3', `Shift+Home then 3 left "${await quantity().inputValue()}"`);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('4');
  expect(await quantity().inputValue() === '4', `Ctrl+A then 4 left "${await quantity().inputValue()}"`);
  await leaveAndComeBack();
  await shownQuantity(4);

  step('"1,5" is refused with a message, and the quantity stays as it was');
  await page.keyboard.type('1,5');
  await page.keyboard.press('Tab');
  await message.waitFor();
  const refusal = await message.innerText();
  expect(/1,5/.test(refusal) && /point/.test(refusal), `the refusal reads "${refusal}"`);
  await message.locator('button').first().click();
  await message.waitFor({ state: 'detached' });
  await shownQuantity(4);

  step('text with characters the system cannot store stays as typed, marked, and holds the focus');
  const description = control(form.caption, form.description);
  await description.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Pipe \u7ba1 cracked');
  await page.keyboard.press('Tab');
  const note = page.locator('.unheld-note');
  await note.waitFor();
  expect(/\u7ba1 \(U\+7BA1\)/.test(await note.innerText()), `the note reads "${await note.innerText()}"`);
  const covered = await note.evaluate((n) => {
    const r = n.getBoundingClientRect();
    return [...n.closest('.window').querySelectorAll('.body > .placed')].filter((e) => {
      const b = e.getBoundingClientRect();
      return b.right > r.left && b.left < r.right && b.bottom > r.top && b.top < r.bottom;
    }).map((e) => e.dataset.use);
  });
  expect(covered.length === 0, `the note covers ${covered.join(', ')}`);
  await page.waitForTimeout(500);   // the host would have answered by now
  expect(await description.inputValue() === 'Pipe \u7ba1 cracked', `the entry holds "${await description.inputValue()}"`);
  expect(await description.evaluate((e) => e === document.activeElement && e.classList.contains('unheld')),
    'the entry keeps the focus, marked');
  expect(await message.count() === 0, 'no message box took the text away');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Pipe cracked');
  await page.keyboard.press('Tab');
  await note.waitFor({ state: 'detached' });
  await page.waitForFunction((u) => document.activeElement?.dataset.use !== u, form.description);
  await quantity().click();
  await focusOn(form.quantity);

  step('Esc on the changed form asks first; No keeps it open, Yes closes it');
  await page.keyboard.press('Escape');
  await message.waitFor();
  expect(/Are you sure you want to cancel\?/.test(await message.innerText()), 'Esc asks before the changes go');
  await message.locator('button[data-button="No"]').click();
  await message.waitFor({ state: 'detached' });
  expect(await win(form.caption).isVisible(), 'No keeps the form');
  await focusOn(form.quantity);
  await page.keyboard.press('Escape');
  await message.waitFor();
  await message.locator('button[data-button="Yes"]').click();
  await win(form.caption).waitFor({ state: 'detached' });

  step('text the system cannot store, left in a form closed by Esc, holds nothing back');
  await control(list.caption, list.insert).click();
  await win(form.caption).waitFor();
  await description.click();
  await page.keyboard.type('Stock \u{1F600} report');
  await page.keyboard.press('Tab');
  await note.waitFor();
  // Esc closes the form, asking first when it holds changes.
  const escape = async () => {
    await page.keyboard.press('Escape');
    const asked = await Promise.race([message.waitFor().then(() => true),
      win(form.caption).waitFor({ state: 'detached' }).then(() => false)]);
    if (asked) await message.locator('button[data-button="Yes"]').click();
    await win(form.caption).waitFor({ state: 'detached' });
  };
  await escape();
  await control(list.caption, list.insert).click();
  await win(form.caption).waitFor({ timeout: 5000 }).catch(() => {
    throw new Error('Insert did nothing after the form with the unsent text closed');
  });
  await escape();
});
