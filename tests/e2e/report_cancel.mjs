// The browser test of a report cancelled while it prints, served by krvweb from libkrvin.so on
// a demo company whose wire, the last item, has a long history (its lines copied many times over
// before the host starts): the Inventory History Listing prints that item's pages in one long
// stretch once its lines are read, at the very end of its run. Cancel pressed during that stretch is answered while the
// report still runs: the questions come, and the pages made so far are fewer than the whole.
// The second run is held by the test, not left to the machine's pace: the host runs only in
// short slices the test gives it until the pages are being made, and stays stopped while Cancel
// is pressed; the report then has hundreds of pages to make and the host one request to read.
//   node report_cancel.mjs KRVWEB KRVHOST MODULE_LIBRARY ARTEFACTS_FOLDER
// Exits 77 (skipped) when chromium or playwright-core is not installed.
import { spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { expect, readDatabase, runInBrowser, serveDemoCompany, slowDown, startHost, step, stopHost } from './browser.mjs';
import { closePreview, insertFormat } from './report_formats.mjs';

const [webProgram, hostProgram, moduleLibrary, artefacts] = process.argv.slice(2);
const user = { id: 'ADM', company: 'DEMO', password: 'e2e-Password-42', rights: 'all' };
const browse = { procedure: 'BrowseINHistoryLimits', caption: 'Inventory History Listing', list: '?BROWSE:1',
  insert: '?INSERT', print: '?PRINT' };
const adding = 'Adding an Inventory History List  (New)';
const copies = 4500;   // of the wire's lines: some fifteen hundred pages

// The paths of the files under `folder` and its folders.
const pathsUnder = (folder, into = new Set()) => {
  for (const e of readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, e.name);
    if (e.isDirectory()) pathsUnder(file, into); else into.add(file);
  }
  return into;
};
// Lets the stopped host run for about `ms` milliseconds and stops it again. One small shell
// does both, so that the slice does not wait on this test's own event loop, however busy the
// machine is.
const runFor = (host, ms) => spawnSync('sh', ['-c', `kill -CONT ${host.pid}; sleep ${ms / 1000}; kill -STOP ${host.pid}`]);

let server = null;
let restore = () => {};
await runInBrowser(artefacts, async (page, ui, work) => {
  const { ini, data } = serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, [user]);
  // The copies are written as another tool would, without the system's own collation: the
  // item key is indexed anew when the host first opens the file.
  readDatabase(path.join(data, 'company.db'), 'drop index INTkDet_KeyItemID; ' +
    `with recursive copy(k) as (select 1 union all select k + 1 from copy where k < ${copies}) ` +
    'insert into INTkDet select d._Revision, d.TicketID, 1000 * copy.k + d.DetailID, d.AssemblyID, d.Type, d.LocationFrom, ' +
    'd.BinFrom, d.LocationTo, d.BinTo, d.JobID, d.CostCode, d.EquipmentID, d.CostCategory, d.ItemID, d.Quantity, ' +
    'd.ExtQuantity, d.UnitCost, d.NetSalesPrice, d.Account, d.SerialID, d.ValueType, d.SourceID, d.Source, d.GLTransID, ' +
    "d.CostOfGoodsSold, d.UnitName, d.SourceInvoice, d.Filled, d.Reserved from INTkDet d, copy where d.ItemID = 'WIRE-12'; " +
    'create index INTkDet_KeyItemID on INTkDet (ItemID);');
  const temporary = path.join(work, 'tmp');   // where the host writes the report's page files
  mkdirSync(temporary);
  server = startHost(webProgram, [ini], { env: { TMPDIR: temporary } });
  const { win, control, rows } = ui;
  const preview = page.locator('.dialog[data-dialog="preview"]');
  const message = page.locator('.dialog[data-dialog="message"]');
  const progress = 'Generating Report';
  await page.goto(await server.url);
  await ui.signIn(user.id, user.company, user.password);
  await page.click(`#menu button[data-procedure="${browse.procedure}"]:not([disabled])`);
  await win(browse.caption).waitFor();
  await insertFormat(ui, browse, adding, async (field) => { await field('?POL:ReportTitle').fill('Every item'); });

  step('prints the whole history to the previewer');
  const print = async () => {
    await rows(browse.caption, browse.list).first().click();
    await control(browse.caption, browse.print).click();
  };
  await print();
  await preview.waitFor({ timeout: 240000 });
  const whole = await page.evaluate(() => state.preview.pages);
  expect(whole > 500, `the whole history is ${whole} pages`);
  await closePreview(page);

  step('prints it again and cancels once its pages are being made');
  const known = pathsUnder(temporary);   // the first run's page files may still be going
  const pagesMade = () => [...pathsUnder(temporary)].filter((file) => !known.has(file)).length;
  const host = server.process;
  restore = () => { if (host.exitCode === null && host.signalCode === null) host.kill('SIGCONT'); };
  await print();
  host.kill('SIGSTOP');   // from here on the host runs only in the test's slices
  const cancel = control(progress, '?Progress:Cancel');
  for (const until = Date.now() + 240000; !(await cancel.isVisible()) || pagesMade() < 50;) {
    expect(Date.now() < until, 'the report showed no progress or made no pages');
    expect(!(await preview.isVisible()), 'the report ended before Cancel was pressed');
    runFor(host, 20);
  }
  // Pressed while the host is stopped: the press waits in the connection for the host to go on.
  const pressed = page.waitForRequest((r) => r.method() === 'POST' && r.url().endsWith('/api/input'));
  await cancel.click();
  await pressed;
  restore = slowDown(host);   // the stretch of pages lasts, as on a busy machine
  await message.filter({ hasText: 'Are you sure you want to CANCEL this Report?' }).waitFor();
  await message.locator('button[data-button="Yes"]').click();
  await message.filter({ hasText: 'Preview Report generated so far?' }).waitFor();
  await message.locator('button[data-button="Yes"]').click();
  restore();
  await preview.waitFor();
  const made = await page.evaluate(() => state.preview.pages);
  expect(made > 0 && made < whole, `the pages made so far are ${made} of ${whole}`);
  await closePreview(page);
}, async () => {
  restore();
  if (server) await stopHost(server.process, 'SIGTERM');
});
