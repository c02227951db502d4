// What the browser tests share: headless chromium through playwright-core, a host program
// started and stopped around the test, and finders for windows, controls and list rows by
// caption and use name. Exits 77 (skipped) when chromium or playwright-core is not installed.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// Debian's headless shell of chromium (package chromium-headless-shell) starts and draws in
// about half the processor time of the whole browser; the whole browser serves where it is
// the only one installed.
const chromiumPath = ['/usr/lib/chromium/chromium-headless-shell', '/usr/bin/chromium'].find(existsSync);
let playwright;
try {
  playwright = createRequire(path.join(here, 'package.json'))('playwright-core');
} catch {
  console.log('SKIP: playwright-core is not installed (scripts/web-e2e.sh installs it)');
  process.exit(77);
}
if (!chromiumPath) {
  console.log('SKIP: chromium is not installed (scripts/web-e2e.sh installs it)');
  process.exit(77);
}

// How long a wait for the page or the host may last before a test fails: on a machine busy
// with other work the host's answers come late, so a wait ends on the answer, never on a short
// fixed time; this bound only keeps a test that never gets one from running until CTest's.
const answerTimeout = 120000;

const browserOptions = {
  executablePath: chromiumPath,
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run',
    '--disable-component-update', '--disable-sync', '--disable-quic'],
};

export const step = (text) => console.log(`- ${text}`);
export function expect(ok, message) { if (!ok) throw new Error(message); }

// Runs a program to its end; throws with its output when it fails.
export function runProgram(program, args, input) {
  const r = spawnSync(program, args, { input, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${path.basename(program)} ${args[0]} failed: ${r.stderr || r.stdout}`);
  return r.stdout;
}

// The demo company made by KRVHOST in `work`/data and krvweb's settings serving the module
// library from it; `users` ({ id, company, password, rights }) added with their passwords on
// adduser's input. Returns the settings file and the data folder.
export function serveDemoCompany(work, { webProgram, hostProgram, moduleLibrary }, users) {
  const data = path.join(work, 'data');
  const ini = path.join(work, 'krvweb.ini');
  runProgram(hostProgram, ['--demo-company', data]);
  writeFileSync(ini, `[Web]\nAddress=127.0.0.1\nPort=0\nSweepSeconds=0\nUsers=${path.join(work, 'users.ini')}\n` +
    `Module=${moduleLibrary}\n`);
  for (const u of users) {
    const rights = u.rights ? ['--rights', u.rights] : [];
    runProgram(webProgram, ['adduser', '--password-stdin', ...rights, u.id, u.company, data, ini], `${u.password}\n`);
  }
  return { ini, data };
}

// The rows `sql` reads from the company database `database`, as another tool would: one line
// per row, its columns separated by "|".
export function readDatabase(database, sql) {
  const r = spawnSync('sqlite3', [database, sql], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`sqlite3 failed: ${r.stderr}`);
  return r.stdout.trim();
}

// Starts `program` with `args` (in folder `cwd` when given) and waits for the address it prints
// ("http://..." or "URL ...").
export function startHost(program, args, { cwd, env } = {}) {
  const host = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'], cwd, env: env ? { ...process.env, ...env } : undefined });
  const url = new Promise((resolve, reject) => {
    let out = '';
    host.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/(https?:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    host.on('exit', (code) => reject(new Error(`the host stopped (${code})`)));
    setTimeout(() => reject(new Error('the host did not start')), 30000).unref();
  });
  return { process: host, url };
}

// Runs `test(page, ui)` in a fresh browser on a temporary folder `work`; a failure (also
// anything the content security policy blocked) leaves a screenshot "failure-TEST.png" in
// `artefacts`, TEST being the test script's name (the tests share the folder and run at once),
// and sets the exit code. `stop()` ends the host.
export async function runInBrowser(artefacts, test, stop) {
  const work = mkdtempSync(path.join(tmpdir(), 'krv-e2e-'));
  mkdirSync(artefacts, { recursive: true });
  let context = null;
  let page = null;
  try {
    context = await playwright.chromium.launchPersistentContext(path.join(work, 'profile'), browserOptions);
    page = context.pages()[0] || await context.newPage();
    page.setDefaultTimeout(answerTimeout);
    // The host's content security policy allows no inline script or style: the page must
    // need none.
    const blocked = [];
    page.on('console', (msg) => { if (/Content Security Policy/i.test(msg.text())) blocked.push(msg.text()); });
    await test(page, finders(page), work);
    expect(blocked.length === 0, `the content security policy blocked: ${blocked.join(' | ')}`);
    console.log('PASS');
  } catch (e) {
    const shot = path.join(artefacts, `failure-${path.basename(process.argv[1], '.mjs')}.png`);
    if (page) await page.screenshot({ path: shot }).then(() => console.error(`screenshot: ${shot}`), () => {});
    console.error(`FAIL: ${e.message}`);
    process.exitCode = 1;
  } finally {
    if (context) await context.close();
    await stop();
    rmSync(work, { recursive: true, force: true });
  }
}

// Runs `test(page, ui, { url, work })` in a browser signed in as `users[0]` to krvweb serving
// the module library's windows on a demo company made for the test, with `users` added; the
// host ends with the test.
export async function runSignedInToDemo(artefacts, programs, users, test) {
  let server = null;
  await runInBrowser(artefacts, async (page, ui, work) => {
    const { ini } = serveDemoCompany(work, programs, users);
    server = startHost(programs.webProgram, [ini]);
    const url = await server.url;
    await page.goto(url);
    await ui.signIn(users[0].id, users[0].company, users[0].password);
    await test(page, ui, { url, work });
  }, () => (server ? stopHost(server.process, 'SIGTERM') : Promise.resolve()));
}

// A second person's browser beside the test's own, on its own profile in `work` (its own
// cookies, so its own session); `close()` ends it. Returns its page and finders.
export async function secondBrowser(work) {
  const context = await playwright.chromium.launchPersistentContext(path.join(work, 'profile-2'), browserOptions);
  const page = context.pages()[0] || await context.newPage();
  page.setDefaultTimeout(answerTimeout);
  return { page, ui: finders(page), close: () => context.close() };
}

// The tab that `open()` opens from `page` and the address it was sent to: the tab's own
// address is not known when it appears, and stays blank when what it was sent is a download.
export async function openedInNewTab(page, address, open) {
  const context = page.context();
  const [tab, request] = await Promise.all([context.waitForEvent('page'),
    context.waitForEvent('request', (r) => r.isNavigationRequest() && address.test(r.url())), open()]);
  return [tab, request.url()];
}

// Slows the host process `host` down as a loaded machine does: it is stopped for `stoppedMs`
// of every `periodMs`, so that its answers come late, until the function returned is called.
export function slowDown(host, { stoppedMs = 70, periodMs = 100 } = {}) {
  const go = () => { if (host.exitCode === null && host.signalCode === null) host.kill('SIGCONT'); };
  const timer = setInterval(() => {
    if (host.exitCode !== null || host.signalCode !== null) return;
    host.kill('SIGSTOP');
    setTimeout(go, stoppedMs);
  }, periodMs);
  return () => { clearInterval(timer); go(); };
}

// Ends a host started by startHost: closes its input (the demo host stops then) or sends SIGTERM.
export async function stopHost(host, signal) {
  if (host.exitCode !== null || host.signalCode !== null) return;
  const exited = new Promise((resolve) => host.on('exit', resolve));
  if (signal) host.kill(signal); else host.stdin.end();
  await exited;
}

// Finders of windows, controls and rows on `page`, and its sign-in (runInBrowser hands them to
// the test for its first page; a test with a second page makes its own).
export function finders(page) {
  const win = (caption) => page.locator(`.window[data-caption="${caption}"]`);
  const control = (caption, use) => win(caption).locator(`[data-use="${use}"]`);
  const rows = (caption, use) => control(caption, use).locator('tr[data-row]');
  // Types `fields` as a person does: each text key by key, then Tab, with no pause at all;
  // null stands for a control passed over with Tab alone.
  const typeAhead = async (fields) => {
    for (const text of fields) {
      if (text) await page.keyboard.type(text);
      await page.keyboard.press('Tab');
    }
  };
  // Waits for the host to have handled every key: nothing waits for it, and the focus stands on
  // `use` of the window `caption`.
  const settled = (caption, use) => page.waitForFunction(([c, u]) => {
    const e = document.activeElement;
    return typedAhead.length === 0 && unanswered.size === 0 && e?.closest('.window')?.dataset.caption === c &&
      e.dataset.use === u;
  }, [caption, use]);
  async function waitForRows(caption, use, count) {
    await page.waitForFunction(([c, u, n]) => {
      const w = document.querySelector(`.window[data-caption="${c}"]`);
      return w && w.querySelectorAll(`[data-use="${u}"] tr[data-row]`).length === n;
    }, [caption, use, count]);
  }
  // Types `text` key by key, as a person does, once the control named `use` has the focus
  // (the host moves it there).
  async function typeInto(use, text) {
    await page.waitForFunction((u) => document.activeElement?.dataset.use === u, use);
    await page.keyboard.type(text);
  }
  // Signs in and waits for the host's answer (checking a password takes long on a busy
  // machine) and for the page to show it: the menu, or the reason it was refused.
  async function signIn(user, company, password) {
    await page.fill('#signin input[name=user]', user);
    await page.fill('#signin input[name=company]', company);
    await page.fill('#signin input[name=password]', password);
    const answer = page.waitForResponse((r) => r.request().method() === 'POST' && r.url().endsWith('/api/signin'));
    await page.click('#signin button[type=submit]');
    if ((await answer).ok()) await page.locator('#menu button[data-procedure]').first().waitFor();
    else await page.waitForFunction(() => !/^Signing in/.test(document.querySelector('#signin-error').textContent));
  }
  // A picture of the window with caption `shown`, or of the element a locator `shown` finds
  // (a dialog, the preview); the page may draw it anew at any moment, so the shot is taken of
  // its place on the page, never of the element itself.
  async function shoot(shown, file) {
    const target = typeof shown === 'string' ? win(shown) : shown;
    for (let tries = 0; tries < 20; tries++) {
      await target.waitFor();
      const box = await target.boundingBox().catch(() => null);
      if (box) return page.screenshot({ path: file, clip: box });
    }
    throw new Error(`${typeof shown === 'string' ? `the window "${shown}"` : 'the element'} is not shown`);
  }
  // Where `locator` stands on the page. A state arriving meanwhile draws the page anew: a box
  // measured in between is none, so it is measured again.
  async function boxOf(locator) {
    for (let tries = 0; tries < 50; tries++) {
      const box = await locator.boundingBox().catch(() => null);
      if (box) return box;
      await page.waitForTimeout(50);
    }
    throw new Error('the control is not shown');
  }
  // The window's body and the controls named by `uses` stand where and as large as the window
  // declares them (in dialog units, scaled by the page's one scale), within a pixel.
  async function expectDesignedGeometry(caption, uses) {
    const { windows } = await page.evaluate(async () => (await fetch('/api/state')).json());
    const declared = windows.find((w) => w.caption === caption);
    expect(declared && declared.width > 0, `the window "${caption}" declares no size`);
    const dlu = await page.evaluate(() => {
      const desk = document.querySelector('#desk');
      return { x: Number(desk.dataset.dluX), y: Number(desk.dataset.dluY) };
    });
    const body = await boxOf(win(caption).locator(':scope > .body'));
    const near = (a, b) => Math.abs(a - b) <= 1;
    expect(near(body.width, declared.width * dlu.x) && near(body.height, declared.height * dlu.y),
      `"${caption}" is ${body.width}x${body.height}, declared ${declared.width}x${declared.height} units`);
    for (const use of uses) {
      const c = declared.controls.find((k) => k.use === use);
      const box = await boxOf(control(caption, use).first());
      const want = { x: body.x + c.x * dlu.x, y: body.y + c.y * dlu.y, width: c.w * dlu.x, height: c.h * dlu.y };
      expect(['x', 'y', 'width', 'height'].every((k) => near(box[k], want[k])),
        `${use} of "${caption}" is at ${JSON.stringify(box)}, declared ${JSON.stringify(want)}`);
    }
  }
  // Every icon of the window is drawn with a glyph of the page's fonts: neither the empty box
  // a font draws for a character it lacks nor nothing at all.
  async function expectIconsDrawn(caption) {
    await win(caption).locator('.icon').first().waitFor();
    const blank = await win(caption).locator('.icon').evaluateAll((icons) => icons.filter((icon) => {
      const font = getComputedStyle(icon).font;
      const drawn = (text) => {
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = 64;
        const pen = canvas.getContext('2d');
        pen.font = font;
        if (text) pen.fillText(text, 8, 48);
        return canvas.toDataURL();
      };
      const shown = drawn(icon.textContent);
      return shown === drawn('\u{10fffd}') || shown === drawn('');
    }).map((icon) => icon.dataset.icon));
    expect(blank.length === 0, `"${caption}" shows no symbol for ${blank.join(', ')}`);
  }
  return { win, control, rows, typeAhead, settled, waitForRows, typeInto, signIn, shoot, boxOf, expectDesignedGeometry, expectIconsDrawn };
}

// What `read()` finds once it finds something (a file, rows the host wrote), polled on
// `page`'s clock until then, at most as long as any other wait for the host; what it reads last
// when that time is up.
export async function waitUntilFound(page, read) {
  const until = Date.now() + answerTimeout;
  for (;;) {
    const found = read();
    if (found || Date.now() > until) return found;
    await page.waitForTimeout(100);
  }
}

// The file named `name` under `folder` once the host has written it there.
export function waitForFile(page, folder, name) {
  return waitUntilFound(page, () => findFile(folder, name));
}

// In the open "Inventory Pick Tickets" window, adds a batch through "Insert" with
// `description` typed key by key and "Repetitive Insert" off (each ticket and line form then
// closes after its OK), and highlights it. Returns its row in the batch list.
export async function addPickTicketBatch(page, ui, description) {
  const browse = 'Inventory Pick Tickets';
  const form = 'Adding a Batch';
  await ui.control(browse, '?INSERT:2').click();
  await ui.win(form).waitFor();
  await ui.control(form, '?INB:Description').click();
  await ui.typeInto('?INB:Description', description);
  await ui.control(form, '?INB:ReInsert').click();
  await page.waitForFunction(([c, u]) => {
    const box = document.querySelector(`.window[data-caption="${c}"] [data-use="${u}"]`);
    return box && !box.checked;
  }, [form, '?INB:ReInsert']);
  await ui.control(form, '?OK').click();
  await ui.win(form).waitFor({ state: 'detached' });
  const row = ui.rows(browse, '?BROWSE:1').filter({ hasText: description });
  await row.waitFor();
  await row.locator('td').nth(1).click();
  return row;
}

// The caption of a new pick ticket's form ("Adding a Pick Ticket in Batch (…"), once it has
// opened; `timeout` in ms for a slowed host.
export async function openedTicketForm(page, timeout) {
  const opened = page.locator('.window[data-caption^="Adding a Pick Ticket in Batch ("]');
  await opened.waitFor(timeout ? { timeout } : {});
  return opened.getAttribute('data-caption');
}

// The file named `name` somewhere under `folder` (a company's data, a session's folder), or null.
export function findFile(folder, name) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) { const found = findFile(full, name); if (found) return found; }
    else if (entry.name === name) return full;
  }
  return null;
}
