// The browser test of an item's parts: from the fixture window "Item Parts" a person adds a
// unit conversion to BOLT, a vendor price line in that new unit (vendor typed, unit chosen
// from the drop list, priority spun), and to the bundle KIT a component typed by id, then
// tries the bundle PACK and is offered its parts instead.
//   node item_parts.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the fixture window (krvweb_items FOLDER PASSWORD prints "URL ...").
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const fixture = { procedure: 'ItemParts', caption: 'Item Parts', list: '?BROWSE', summary: '?SUMMARY',
  conversion: '?CONVERSION', vendor: '?VENDOR', component: '?COMPONENT', close: '?CLOSE' };
const conversion = { caption: 'Adding a Conversion Factor', unit: '?INC:PurchaseUnit',
  factor: '?INC:ConversionFactor', text: '?CONVERSIONDESCRIPTION', ok: '?OK' };
const vendor = { caption: 'Adding a Vendor Price', id: '?INV:VendorID', name: '?APV:VendorName',
  unit: '?LOCALUNITNAME', conversion: '?CONVERSIONDESC', price: '?INV:Price', priority: '?INV:Priority', ok: '?OK' };
const component = { caption: 'Adding a Component', member: '?INA:MemberItemID', description: '?ITEMDESC',
  quantity: '?INA:Quantity', unit: '?INA:UnitName', ok: '?OK' };
const parts = { caption: 'Insert All Component Items?', list: '?LIST1', yes: '?YES' };

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), user.password]);
  const url = await server.url;
  const { win, control, rows, signIn, shoot, expectDesignedGeometry } = ui;
  const message = page.locator('.dialog[data-dialog="message"]');
  const textOf = (caption, use) => control(caption, use).evaluate((e) => (e.value ?? e.textContent).trim());
  const waitForText = (caption, use, pattern) => page.waitForFunction(([c, u, p]) => {
    const e = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return e && new RegExp(p).test(e.value ?? e.textContent);
  }, [caption, use, pattern.source]);
  // Types `text` into the entry and leaves it, as a person does before the window looks it up.
  async function enter(caption, use, text) {
    await control(caption, use).fill(text);
    await control(caption, use).press('Tab');
  }
  // Keeps a picture of the form, checks its geometry, presses OK and waits for the fixture
  // window to count the row written.
  async function save(form, picture, uses, summary) {
    await shoot(form.caption, path.join(artefacts, picture));
    await expectDesignedGeometry(form.caption, uses);
    await control(form.caption, form.ok).click();
    await win(form.caption).waitFor({ state: 'detached' });
    await waitForText(fixture.caption, fixture.summary, summary);
  }
  // Highlights the item's row of the fixture window and presses `button`.
  async function openFor(item, button, caption) {
    await rows(fixture.caption, fixture.list).filter({ hasText: item }).locator('td').first().click();
    await control(fixture.caption, button).click();
    await win(caption).waitFor();
  }
  await page.goto(url);

  step('signs in and opens the fixture window');
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${fixture.procedure}"]:not([disabled])`);
  await win(fixture.caption).waitFor();

  step('adds the unit CASE of 144 to BOLT and sees the conversion spelt out');
  await openFor('BOLT', fixture.conversion, conversion.caption);
  await enter(conversion.caption, conversion.unit, 'CASE');
  await enter(conversion.caption, conversion.factor, '144');
  await waitForText(conversion.caption, conversion.text, /EA per CASE/);
  await save(conversion, 'item-parts-conversion.png', [conversion.unit, conversion.factor, conversion.ok],
    /BOLT: 1 conversions, 0 vendor lines/);

  step('adds a vendor price of BOLT by the CASE: vendor typed, unit chosen, priority spun');
  await openFor('BOLT', fixture.vendor, vendor.caption);
  await enter(vendor.caption, vendor.id, '7');
  await waitForText(vendor.caption, vendor.name, /Acme Supply/);
  const units = await control(vendor.caption, vendor.unit).locator('option').allInnerTexts();
  expect(JSON.stringify(units) === JSON.stringify(['EA', 'CASE']), `the unit list is ${JSON.stringify(units)}`);
  await control(vendor.caption, vendor.unit).selectOption({ label: 'CASE' });
  await waitForText(vendor.caption, vendor.conversion, /144 EA per CASE/);
  await control(vendor.caption, vendor.price).fill('30');
  await control(vendor.caption, vendor.priority).fill('2');
  await control(vendor.caption, vendor.priority).press('ArrowUp');
  await waitForText(vendor.caption, vendor.priority, /3/);
  await save(vendor, 'item-parts-vendor.png', [vendor.id, vendor.unit, vendor.price, vendor.priority, vendor.ok],
    /BOLT: 1 conversions, 1 vendor lines/);

  step('adds NUT to the bundle KIT: the member is shown with its description and unit');
  await openFor('KIT', fixture.component, component.caption);
  await enter(component.caption, component.member, 'NUT');
  await waitForText(component.caption, component.description, /Hex nut/);
  expect(await textOf(component.caption, component.unit) === 'BAG', 'the unit is the member\'s own');
  await control(component.caption, component.quantity).fill('3');
  await save(component, 'item-parts-component.png', [component.member, component.quantity, component.unit,
    component.ok], /KIT: 0 conversions, 0 vendor lines, 1 components/);

  step('OK refuses a component without a member');
  await openFor('KIT', fixture.component, component.caption);
  await control(component.caption, component.ok).click();
  await message.waitFor();
  expect(/Unknown Item/.test(await message.locator('.caption').innerText()), 'the refusal is titled Unknown Item');
  await message.locator('button[data-button="OK"]').click();
  await message.waitFor({ state: 'detached' });

  step('the bundle PACK is offered by its parts, quantities to two places');
  await enter(component.caption, component.member, 'PACK');
  await message.waitFor();
  expect(/Add Bundle or Parts\?/.test(await message.locator('.caption').innerText()), 'the bundle question is asked');
  await message.locator('button[data-button="Add Parts"]').click();
  await win(parts.caption).waitFor();
  await ui.waitForRows(parts.caption, parts.list, 2);
  const offered = await rows(parts.caption, parts.list).allInnerTexts();
  expect(/BOLT/.test(offered[0]) && /4\.00/.test(offered[0]) && /NUT/.test(offered[1]) && /1\.23/.test(offered[1]),
    `the parts offered are ${JSON.stringify(offered)}`);
  await shoot(parts.caption, path.join(artefacts, 'item-parts-offered.png'));
  await control(parts.caption, parts.yes).click();
  await win(parts.caption).waitFor({ state: 'detached' });
  await win(component.caption).waitFor({ state: 'detached' });
  await waitForText(fixture.caption, fixture.summary, /KIT: 0 conversions, 0 vendor lines, 1 components/);
  await control(fixture.caption, fixture.close).click();
  await win(fixture.caption).waitFor({ state: 'detached' });
}, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
