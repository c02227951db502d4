// The browser test of the item form's notes, photograph and entry wizard, served by the item
// form's test host on the demo company: a person adds an item walking the wizard to Finish,
// types a note for the serial-numbered item and saves it, tags it by its check icon, opens a
// new note with the Insert key, uploads its photograph and sees it, finds both again when the
// item is opened anew, and opens its serial number history.
//   node item_notes.mjs KRVWEB_ITEMFORM ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const adding = 'Adding an Item  (New)';
const serial = 'Changing an Item  (Serial-numbered meter kit)';
const noteForm = 'Note';
const history = 'Serial Number History for (SERIAL-KIT)Serial-numbered meter kit';
// A 2x2 photograph: red, green / blue, white.
const photo = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4z8DAAMIM/4EAAB/uBfsL2WiLAAAAAElFTkSuQmCC', 'base64');

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn, shoot } = ui;
  const text = (caption, use) => control(caption, use).evaluate((e) => (e.value ?? e.textContent).trim());
  const waitForTitle = (title) => page.waitForFunction(
    (t) => document.querySelector('[data-use="?TABTITLE"]')?.textContent.trim() === t, title);
  await page.goto(url);

  step('signs in and adds an item through the entry wizard, step by step to Finish');
  await signIn('ADM', 'DEMO', password);
  await page.click('#menu button[data-procedure="AddItem"]:not([disabled])');
  await win(adding).waitFor();
  await waitForTitle('General');
  expect(await control(adding, '?TAB:2').count() === 0, 'the wizard offers no tabs to choose');
  expect(await control(adding, '?OK').isDisabled(), 'Finish waits for the last step');
  await control(adding, '?INM:ItemID').fill('METER-9');
  await control(adding, '?INM:Description').fill('Flow meter');
  await control(adding, '?INM:Unit').fill('EA');
  await control(adding, '?INM:GLAccount').fill('1400');
  await control(adding, '?INM:GLAccount').press('Tab');
  await page.waitForFunction(() => /Inventory/.test(
    document.querySelector('[data-use="?ACCOUNTDESCRIPTION"]')?.textContent ?? ''));
  for (const title of ['Pricing / POS', 'Conversions', 'Vendor Pricing', 'In Stock', 'Notes / User', 'Photograph',
    'Assembly']) {
    await control(adding, '?NEXT').click();
    await waitForTitle(title);

    if (title === 'In Stock') await shoot(adding, path.join(artefacts, 'item-wizard.png'));
  }
  expect(await control(adding, '?NEXT').isDisabled(), 'Next ends on the last step');
  // The keys stay in the form after the last Next, whose button can no longer hold them: Tab
  // goes to one of the form's controls.
  await page.keyboard.press('Tab');
  await page.waitForFunction((c) => document.activeElement?.closest('.window')?.dataset.caption === c &&
    Boolean(document.activeElement.dataset.use), adding);
  expect(/Finish/.test(await control(adding, '?OK').innerText()), 'OK is Finish');
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });

  step('types a note for the serial-numbered item and saves it');
  await page.click('#menu button[data-procedure="ChangeSerialItem"]');
  await win(serial).waitFor();
  await control(serial, '?ENTRYWIZARD').click();   // this person works without the wizard
  await control(serial, '?TAB:6').click();
  await control(serial, '?INSERT:5').click();
  await win(noteForm).waitFor();
  await control(noteForm, '?NOTE:Heading').fill('Calibration');
  await control(noteForm, '?NOTE:Note').fill('Calibrated at the bench on delivery');
  await control(noteForm, '?OK').click();
  await win(noteForm).waitFor({ state: 'detached' });
  await waitForRows(serial, '?LIST:5', 1);
  expect(/Calibration/.test(await rows(serial, '?LIST:5').first().innerText()), 'the note is listed');
  const tagIcon = () => rows(serial, '?LIST:5').first().locator('[data-icon]').first().getAttribute('data-icon');
  expect(await tagIcon() === '~Checkoff.ico', 'an untagged note shows the empty check icon');
  await rows(serial, '?LIST:5').first().locator('td').nth(2).click();
  await control(serial, '?DASTAG').click();
  await page.waitForFunction((c) => document.querySelector(`.window[data-caption="${c}"] [data-use="?LIST:5"] tr[data-row] [data-icon]`)
    ?.getAttribute('data-icon') === '~Checkon.ico', serial);
  expect(!/~Check/i.test(await rows(serial, '?LIST:5').first().innerText()), 'the icon is drawn, not named');

  step('the Insert key on the Notes / User tab opens a new note');
  await rows(serial, '?LIST:5').first().locator('td').nth(2).click();
  await page.keyboard.press('Insert');
  await win(noteForm).waitFor();
  await control(noteForm, '?Cancel').click();
  await win(noteForm).waitFor({ state: 'detached' });

  step('uploads its photograph and sees it');
  await control(serial, '?TAB:7').click();
  await control(serial, '?LOOKUPFILE').click();
  const fileDialog = page.locator('.dialog[data-dialog="file"]');
  await fileDialog.waitFor();
  await fileDialog.locator('[data-use="file-pick"]').setInputFiles({ name: 'meter.png', mimeType: 'image/png', buffer: photo });
  await fileDialog.locator('button', { hasText: 'Open' }).click();
  await fileDialog.waitFor({ state: 'detached' });
  const shownPhoto = () => page.waitForFunction(() => {
    const img = document.querySelector('[data-use="?IMAGE1"]');
    return img && img.complete && img.naturalWidth === 2 && img.dataset.image === 'file';
  });
  await shownPhoto();
  expect(/meter\.png$/.test(await text(serial, '?PHOTOFILE')), 'the file name is shown');
  await shoot(serial, path.join(artefacts, 'item-photograph.png'));
  await control(serial, '?OK').click();
  await win(serial).waitFor({ state: 'detached' });

  step('opens the item again: the note and the photograph were kept, and the wizard is off as it was left');
  await page.click('#menu button[data-procedure="ChangeSerialItem"]');
  await win(serial).waitFor();
  await control(serial, '?TAB:6').click();
  expect(!(await control(serial, '?ENTRYWIZARD').isChecked()), 'the Wizard box is kept as the person left it');
  await waitForRows(serial, '?LIST:5', 1);
  // Alt+P chooses the first tab marked P, before the Photograph tab and Print History.
  await page.keyboard.press('Alt+P');
  await page.waitForFunction(() => document.querySelector('.sheet .tabs button.on')?.textContent === 'Pricing / POS');
  expect(await page.locator('.window').count() === 1, 'no other window opened');
  await control(serial, '?TAB:7').click();
  await shownPhoto();

  step('opens the serial number history from the serial button');
  await control(serial, '?TAB:1').click();
  await control(serial, '?SERIALBUTTON').click();
  await win(history).waitFor();
  await shoot(history, path.join(artefacts, 'serial-history.png'));
  await control(history, '?CLOSE').click();
  await win(history).waitFor({ state: 'detached' });
  await control(serial, '?CANCEL').click();
  await win(serial).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
