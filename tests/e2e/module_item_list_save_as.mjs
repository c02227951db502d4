// The browser test on the report designer's Save As, typed key by key as a person does, served
// by krvweb from libkrvin.so on a fresh demo company: with the item list open and changed,
// Save As asks the new name with the focus in its entry, refuses the open file's own name,
// leaves a file that is there already when the person does not replace it, and saves under
// the new name; the open file keeps its bytes throughout.
//   node module_item_list_save_as.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { readFileSync } from 'node:fs';
import { expect, findFile, runSignedInToDemo, step, waitForFile } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const designing = { procedure: 'DesignItemList', caption: 'Design Item List' };
const designer = 'Report Designer';
const nameBox = 'Save Report As';
const plainList = 'Item List.krvrpt';
const groupedList = 'Items by Category.krvrpt';

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [user], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows, typeInto } = ui;
  const message = page.locator('.dialog[data-dialog="message"]');
  // The message shown next: its text, once it is answered with the button named `button`.
  async function answered(button) {
    await message.waitFor();
    const text = await message.innerText();
    await message.locator('button', { hasText: button }).click();
    await message.waitFor({ state: 'detached' });
    return text;
  }
  // Save As: the name box opens with the focus in its entry; `name` is typed key by key and
  // OK pressed.
  async function saveAs(name) {
    await control(designer, '?SaveAs').click();
    await win(nameBox).waitFor();
    await typeInto('?NewFileName', name);
    await control(nameBox, '?OK').click();
  }

  step('opens the item list in the designer and renames the report');
  await page.click(`#menu button[data-procedure="${designing.procedure}"]:not([disabled])`);
  await waitForRows(designing.caption, '?REPORTS', 2);
  await rows(designing.caption, '?REPORTS').filter({ hasText: plainList }).click();
  await control(designing.caption, '?RUN').click();
  await win(designer).waitFor();
  await page.locator('.design-surface .ds-control').first().waitFor();
  const openFile = findFile(work, plainList);
  const groupedFile = findFile(work, groupedList);
  expect(openFile && groupedFile, 'the demo company has both item lists');
  const before = readFileSync(openFile);
  const groupedBefore = readFileSync(groupedFile);
  await control(designer, '?ReportName').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Copied list');
  await page.keyboard.press('Enter');
  await page.waitForFunction(([c, u]) =>
    document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`)?.value === 'Copied list',
  [designer, '?ReportName']);

  step('Save As asks the name and refuses the open file\'s own');
  await saveAs('Item List');
  const refused = await answered('OK');
  expect(/is the report open here/.test(refused), `the open file's name is refused: ${refused}`);
  expect(readFileSync(openFile).equals(before), 'the open file keeps its bytes');

  step('a file that is there already stays when the person does not replace it');
  await saveAs('Items by Category');
  const asked = await answered('Cancel');
  expect(/is there already/.test(asked), `replacing is asked: ${asked}`);
  expect(readFileSync(groupedFile).equals(groupedBefore), 'the other file keeps its bytes');

  step('Save As under a new name makes a new file');
  await saveAs('Copied List');
  const copied = await waitForFile(page, work, 'Copied List.krvrpt');
  expect(copied, 'the design is saved under the new name');
  expect(JSON.parse(readFileSync(copied, 'utf8')).name === 'Copied list', 'the new file holds the design');
  expect(readFileSync(openFile).equals(before), 'the open file keeps its bytes');

  await control(designer, '?CLOSE').click();
  await win(designer).waitFor({ state: 'detached' });
});
