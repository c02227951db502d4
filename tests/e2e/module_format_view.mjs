// The browser test on a saved format opened to view, served by krvweb from libkrvin.so on a
// fresh demo company: a person with every right adds a reorder format; a user added read-only
// presses Change on it, gets the form to view, types into its title key by key, clicks its
// boxes and radios and presses OK, and the format in the company's database is as it was.
//   node module_format_view.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, readDatabase, runSignedInToDemo, step } from './browser.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const owner = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const reader = { id: 'RO', company: 'DEMO', password: 'e2e-Reader-42' };   // added read-only
const browse = { procedure: 'BrowseINReorderLimits', caption: 'Item Reorder Report', list: '?BROWSE:1',
  insert: '?INSERT', change: '?CHANGE', close: '?CLOSE' };
const adding = 'Adding a Reorder Report  (New)';
const viewing = 'View Record';

await runSignedInToDemo(artefacts, { webProgram, hostProgram, moduleLibrary }, [owner, reader], async (page, ui, { work }) => {
  const { win, control, rows, waitForRows, typeInto, signIn, shoot } = ui;
  const stored = () => readDatabase(path.join(work, 'data', 'company.db'),
    'select ReportTitle, UserID, Locked, Unreconciled, SelectedPONumbers, Orientation from POLimits');
  const openFormats = async () => {
    await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
    await win(browse.caption).waitFor();
  };

  step('the owner adds a format, typing its title key by key');
  await openFormats();
  await control(browse.caption, browse.insert).click();
  await win(adding).waitFor();
  await control(adding, '?POL:ReportTitle').click();
  await typeInto('?POL:ReportTitle', 'Pipe and wire');
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });
  await waitForRows(browse.caption, browse.list, 1);
  const before = stored();
  expect(before === 'Pipe and wire|ADM|0|0|0|P', `the format is stored as "${before}"`);
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });

  step('a read-only user presses Change and gets the format to view');
  await page.click('#signout');
  await signIn(reader.id, reader.company, reader.password);
  await openFormats();
  await waitForRows(browse.caption, browse.list, 1);
  await rows(browse.caption, browse.list).first().click();
  await control(browse.caption, browse.change).click();
  await win(viewing).waitFor();
  const title = control(viewing, '?POL:ReportTitle');
  expect(await title.evaluate((e) => e.readOnly), 'the title of a view is read-only');

  step('types into the title key by key: the view keeps its title');
  await title.click();
  await typeInto('?POL:ReportTitle', 'Taken over');
  expect((await title.inputValue()).trim() === 'Pipe and wire', `the title shows "${await title.inputValue()}"`);

  step('clicks its boxes and the landscape radio: none changes');
  // A read-only box sends the host nothing: it stays as it was drawn, and OK below (which the
  // host takes after anything sent before it) finds the stored format unchanged.
  for (const box of ['?POL:Unreconciled', '?POL:SelectedPONumbers', '?POL:Orientation:Radio2']) {
    await control(viewing, box).click();
    expect(!(await control(viewing, box).isChecked()), `${box} stays as stored`);
  }
  await shoot(viewing, path.join(artefacts, 'module-format-view.png'));

  step('OK closes the view and the format is as it was');
  await control(viewing, '?OK').click();
  await win(viewing).waitFor({ state: 'detached' });
  const after = stored();
  expect(after === before, `the format is stored as "${after}", was "${before}"`);
  await control(browse.caption, browse.close).click();
  await win(browse.caption).waitFor({ state: 'detached' });
});
