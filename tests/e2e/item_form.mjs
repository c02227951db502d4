// The browser test of the item form, served by the item form's test host on the demo
// company: a person adds an item, finds its inventory account through the account picker
// when the typed one is not on file, keeps text the code page cannot hold as typed and marked, gives it a selling price in the price list, saves it,
// opens it again to see what was kept, makes it a bundle with a member added in its tree, and
// a user without the Vendor Pricing tab does not see that tab.
//   node item_form.mjs KRVWEB_ITEMFORM ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const password = 'e2e-Password-42';
const adding = 'Adding an Item  (New)';
const changing = 'Changing an Item  (Wedge anchor)';
const picker = 'Select an Account';

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), password]);
  const url = await server.url;
  const { win, control, rows, waitForRows, typeInto, signIn, shoot } = ui;
  const value = (caption, use) => control(caption, use).evaluate((e) => e.value ?? e.textContent);
  // The entry wizard shows one tab at a time; this test goes to the tabs directly.
  async function tabsAtHand(caption) {
    if (await control(caption, '?ENTRYWIZARD').isChecked()) await control(caption, '?ENTRYWIZARD').click();
    await control(caption, '?TAB:2').waitFor();
  }
  await page.goto(url);

  step('signs in and adds an item');
  await signIn('ADM', 'DEMO', password);
  await page.click('#menu button[data-procedure="AddItem"]:not([disabled])');
  await win(adding).waitFor();
  await control(adding, '?INM:ItemID').fill('ANCHOR-38');
  await control(adding, '?INM:Unit').fill('EA');

  step('text the code page cannot hold is kept as typed, marked and not taken');
  await control(adding, '?INM:Description').fill('Wedge anchor \u2603');
  await control(adding, '?INM:Description').press('Tab');
  const note = win(adding).locator('.unheld-note');
  await note.waitFor();
  expect(/\u2603 \(U\+2603\)/.test(await note.innerText()), `the note reads "${await note.innerText()}"`);
  expect(await control(adding, '?INM:Description').inputValue() === 'Wedge anchor \u2603', 'the field keeps what was typed');
  await control(adding, '?INM:Description').fill('Wedge anchor');

  step('an account not on file opens the account picker');
  await control(adding, '?INM:GLAccount').fill('9999');
  await control(adding, '?INM:GLAccount').press('Tab');
  await win(picker).waitFor();
  await rows(picker, '?List').filter({ hasText: '1400' }).locator('td').first().click();
  await control(picker, '?Select').click();
  await win(picker).waitFor({ state: 'detached' });
  await page.waitForFunction(() => /Inventory/.test(
    document.querySelector('[data-use="?ACCOUNTDESCRIPTION"]')?.textContent ?? ''));
  expect((await value(adding, '?INM:GLAccount')).trim() === '1400', 'the picked account is in the entry');

  step('turns the entry wizard off, so that every tab is at hand');
  await tabsAtHand(adding);

  step('gives it a selling price in the price list');
  await control(adding, '?TAB:2').click();
  await control(adding, '?INSERT:3').click();
  // Typed key by key: the keys stay in the editors, none goes to the list's own keys.
  await typeInto('?EIP:1', '1');
  await page.keyboard.press('Tab');
  // The host moves the focus to the price editor; the typing goes there once it has it.
  await typeInto('?EIP:2', '2.75');
  await page.keyboard.press('Enter');
  await waitForRows(adding, '?BROWSE:2', 1);
  await page.waitForFunction(() => /2\.7500/.test(
    document.querySelector('[data-use="?BROWSE:2"] tr[data-row]')?.textContent ?? ''));
  await shoot(adding, path.join(artefacts, 'item-form-pricing.png'));
  await control(adding, '?OK').click();
  await win(adding).waitFor({ state: 'detached' });

  step('opens it again: the id is fixed, the account described, the price kept');
  await page.click('#menu button[data-procedure="ChangeItem"]');
  await win(changing).waitFor();
  await tabsAtHand(changing);
  expect(await control(changing, '?INM:ItemID').evaluate((e) => e.disabled && e.value.trim() === 'ANCHOR-38'),
    'an item keeps its id: the entry is disabled on Change');
  expect(/Inventory/.test(await value(changing, '?ACCOUNTDESCRIPTION')), 'the account is described');
  await shoot(changing, path.join(artefacts, 'item-form.png'));
  await control(changing, '?TAB:2').click();
  await waitForRows(changing, '?BROWSE:2', 1);
  const kept = await rows(changing, '?BROWSE:2').first().innerText();
  expect(/2\.7500/.test(kept), `the price row is "${kept}"`);
  await control(changing, '?CANCEL').click();
  await win(changing).waitFor({ state: 'detached' });

  step('makes it a bundle and adds a member through the tree');
  await page.click('#menu button[data-procedure="ChangeItem"]');
  await win(changing).waitFor();
  await tabsAtHand(changing);
  await control(changing, '?TAB:8').click();
  await control(changing, '?INM:AssemblyType:Radio2').click();
  await control(changing, '?INSERT1').click();
  const member = 'Adding a Component';
  await win(member).waitFor();
  await control(member, '?INA:MemberItemID').fill('CU-075');
  await control(member, '?INA:MemberItemID').press('Tab');
  await page.waitForFunction(() => /copper pipe/.test(document.querySelector('[data-use="?ITEMDESC"]')?.textContent ?? ''));
  await control(member, '?INA:Quantity').fill('2');
  await control(member, '?OK').click();
  await win(member).waitFor({ state: 'detached' });
  await waitForRows(changing, '?LIST1', 1);
  const tree = await rows(changing, '?LIST1').first().innerText();
  expect(/\(CU-075\) 3\/4" copper pipe/.test(tree) && /2\.00/.test(tree), `the tree shows "${tree}"`);
  await shoot(changing, path.join(artefacts, 'item-form-bundle.png'));
  await control(changing, '?OK').click();
  await win(changing).waitFor({ state: 'detached' });

  step('a user without the Vendor Pricing tab does not see it');
  await page.click('#signout');
  await signIn('LIM', 'DEMO', password);
  await page.click('#menu button[data-procedure="ChangeItem"]:not([disabled])');
  await win(changing).waitFor();
  await tabsAtHand(changing);
  expect(await control(changing, '?TAB:3').count() === 1, 'the Conversions tab is shown');
  expect(await control(changing, '?TAB:4').count() === 0, 'the Vendor Pricing tab is hidden');
  await control(changing, '?CANCEL').click();
  await win(changing).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process) : Promise.resolve()));
