// The browser test on a host that answers late, as a busy server does: the person has moved
// on to another entry of the form before the page gets the state that answers their previous
// key, and what they type goes where they put the focus, not where that older state had it.
//   node late_state.mjs HOST_PROGRAM ARTEFACTS_FOLDER
// HOST_PROGRAM serves the demo windows (krvweb_demo FOLDER PASSWORD prints "URL ...").
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import path from 'node:path';
import { expect, runInBrowser, startHost, step, stopHost } from './browser.mjs';

const [hostProgram, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42' };
const browse = { procedure: 'DemoLocations', caption: 'Demo Locations', insert: '?Insert' };
const form = { caption: 'Demo Location - Adding', id: '?LOC:Location', description: '?LOC:Description',
  areas: '?Areas', areaName: '?AreaName', addArea: '?AddArea' };

function deferred() {
  let resolve;
  const promise = new Promise((r) => { resolve = r; });
  return { promise, resolve };
}

let server = null;
await runInBrowser(artefacts, async (page, ui, work) => {
  server = startHost(hostProgram, [path.join(work, 'host'), user.password]);
  const url = await server.url;
  const { win, control, rows, waitForRows, signIn } = ui;
  // While `late` is set, the host's answers to the page's state requests are held back until
  // it is resolved; `caught` resolves once one is held.
  let late = null;
  let caught = null;
  await page.route('**/api/state*', async (route) => {
    const response = await route.fetch({ timeout: 0 }).catch(() => null);
    if (!response) return route.abort().catch(() => {});
    if (late) {
      caught.resolve();
      await late.promise;
    }
    return route.fulfill({ response }).catch(() => {});
  });

  await page.goto(url);
  await signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await control(browse.caption, browse.insert).click();
  await win(form.caption).waitFor();

  step("the host's answer to the id's Tab comes after the person clicked into the area");
  late = deferred();
  caught = deferred();
  await control(form.caption, form.id).fill('NORTH');
  await control(form.caption, form.id).press('Tab');
  await caught.promise;
  await control(form.caption, form.areaName).click();
  const clicked = await control(form.caption, form.areaName).elementHandle();
  const answer = late;
  late = null;
  answer.resolve();
  await page.waitForFunction((e) => !e.isConnected, clicked);   // the late state is drawn

  step('the focus stays in the area, which takes what the person types');
  // Input that waited for the late answer is played once it is drawn: the person's click comes
  // after it, so the focus ends in the area however many states that takes.
  const settled = await page.waitForFunction((use) => document.activeElement?.dataset.use === use, form.areaName)
    .then(() => true, () => false);
  const focused = await page.evaluate(() => document.activeElement?.dataset.use);
  expect(settled, `the focus went to ${focused} when the late state was drawn`);
  await page.keyboard.type('A1');
  await control(form.caption, form.addArea).click();
  await waitForRows(form.caption, form.areas, 1);
  const area = await rows(form.caption, form.areas).first().innerText();
  expect(/A1/.test(area), `the area added is "${area}"`);
  const description = await control(form.caption, form.description).inputValue();
  expect(description === '', `the description took "${description}"`);

  step('a state that came while the mouse was held is drawn after a quick second press');
  late = deferred();
  caught = deferred();
  await control(form.caption, form.description).click();
  await page.keyboard.type('Held');
  await page.keyboard.press('Tab');
  await caught.promise;
  const shown = await control(form.caption, form.description).elementHandle();
  await page.mouse.move(2, 2);
  await page.mouse.down();
  const arrived = page.waitForResponse('**/api/state*');
  const held = late;
  late = null;
  held.resolve();
  await (await arrived).finished();
  // The page has read the state and holds it back (a macrotask after the answer's body):
  // the person lets go and presses again before the page draws it.
  await page.evaluate(() => new Promise((done) => setTimeout(done)));
  await page.evaluate(() => {
    document.dispatchEvent(new PointerEvent('pointerup', { bubbles: true }));
    document.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
  });
  await page.mouse.up();
  const drawn = await page.waitForFunction((e) => !e.isConnected, shown, { timeout: 10000 })
    .then(() => true, () => false);
  expect(drawn, 'the state held back during the presses was never drawn');
}, () => (server ? stopHost(server.process) : Promise.resolve()));
