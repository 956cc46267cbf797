// Saves a garden from the web page to a real WebDAV server and loads it into
// the desktop game. rclone serves a temporary folder; a small server gives
// the page and, under /dav/, the WebDAV folder from the same origin (no CORS
// needed). The player signs in on the options page, typing the server's
// address, user and password, and saves; the desktop game then loads the
// garden with --cloud-url and finds the page's cats, buildings and guide.
//   node cloud-check.mjs PAGE_DIR OUT_DIR SAVE_TOOL TUTORIAL_DONE_JSON NATIVE_GAME
import http from 'node:http';
import net from 'node:net';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import crypto from 'node:crypto';
import { spawn, execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [pageDir, outDir, saveTool, tutorialJson, nativeGame] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'purrvale-cloud-check-'));
const password = 'pw-' + crypto.randomBytes(12).toString('hex');  // never printed
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const freePort = () => new Promise((ok) => {
  const s = net.createServer();
  s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => ok(p)); });
});
const davPort = await freePort();
fs.mkdirSync(path.join(work, 'dav'));
const rclone = spawn('rclone', ['serve', 'webdav', path.join(work, 'dav'), '--addr', `127.0.0.1:${davPort}`, '--baseurl', '/dav'],
  { env: { ...process.env, RCLONE_USER: 'tabby', RCLONE_PASS: password, RCLONE_CONFIG: '/dev/null' }, stdio: 'ignore' });
const answers = async (port) => new Promise((ok) => {
  const c = net.connect(port, '127.0.0.1', () => { c.destroy(); ok(true); });
  c.on('error', () => ok(false));
});
for (let i = 0; i < 150 && !(await answers(davPort)); i++) await sleep(100);

// The page, and the WebDAV folder under /dav/ passed on to rclone.
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  if (url.pathname.startsWith('/dav/')) {
    const up = http.request({ host: '127.0.0.1', port: davPort, method: req.method, path: req.url, headers: req.headers }, (r) => {
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    up.on('error', () => { res.writeHead(502); res.end(); });
    req.pipe(up);
    return;
  }
  const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = path.resolve(pageDir, '.' + (name === '/' ? '/index.html' : name));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'purrvale-browser-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required'],
});
let failed = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); if (!ok) failed++; };

try {
  const page = await browser.newPage();
  const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  await page.setViewport(phone);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const open = async () => {
    log.length = 0;
    await page.goto(origin + '/', { waitUntil: 'load' });
    const deadline = Date.now() + 90000;
    while (!log.some((l) => l.includes('first frame presented'))) {
      if (Date.now() > deadline) throw new Error('no first frame');
      await sleep(100);
    }
    await sleep(1500);
  };
  const waitForLog = async (part, ms) => {
    const deadline = Date.now() + ms;
    while (!log.some((l) => l.includes(part))) {
      if (Date.now() > deadline) return false;
      await sleep(100);
    }
    return true;
  };
  // Points of the interface, laid out for 1080 x 2340, on the phone's page.
  const tap = async (x, y) => {
    await page.touchscreen.tap(Math.round(x * phone.width / 1080), Math.round(y * phone.height / 2340));
    await sleep(400);
  };

  // A garden whose first-run guide is over.
  await open();
  const tutorialDone = path.join(outDir, 'UDataTutorial.bin');
  execFileSync(saveTool, ['encode', tutorialJson, tutorialDone]);
  await page.evaluate((text) => Module.FS.writeFile('/data/UDataTutorial.bin', text), fs.readFileSync(tutorialDone, 'utf8'));
  await page.evaluate(() => new Promise((ok) => { Module.onSaved = () => ok(); Module.purrvaleSync(true); }));
  await open();

  // Some gold picked up, so the garden is not a new one.
  for (let i = 0; i < 4; i++) {
    await page.touchscreen.tap(Math.round(phone.width * (0.40 + 0.02 * i)), Math.round(phone.height * 0.56));
    await sleep(350);
  }
  // Options, then Sign In: the form asks for the folder, the user and the password.
  await tap(983, 231);
  await tap(289, 1687);
  await tap(540, 974);
  await page.keyboard.type(`${origin}/dav/gardens/`);
  await tap(540, 1144);
  // As a phone's keyboard gives it: text put into the focused element, no keys.
  await sleep(300);
  await page.keyboard.sendCharacter('tabby');
  await tap(540, 1314);
  await page.keyboard.type(password);
  await sleep(300);
  await page.screenshot({ path: path.join(outDir, 'cloud-sign-in.png') });
  await tap(740, 1495);
  check(await waitForLog('cloud: saved games are kept in ' + origin + '/dav/gardens/', 20000), 'signed in on the page');
  await tap(540, 1687);
  check(await waitForLog('Save!!', 20000), 'saved from the page ("Save!!")');
  await page.screenshot({ path: path.join(outDir, 'cloud-saved.png') });
  const account = await page.evaluate(() => {
    const mode = Module.FS.stat('/data/cloud-password').mode & 0o777;
    return { mode, files: Module.FS.readdir('/data') };
  });
  check(account.mode === 0o600, `the password's file is the player's alone (${account.mode.toString(8)})`);
  const nrbf = path.join(work, 'dav', 'gardens', 'Purrvale.nrbf');
  check(fs.existsSync(nrbf) && fs.existsSync(path.join(work, 'dav', 'gardens', 'Purrvale.json')), 'the server holds the garden and its summary');
  // Every save file the page has, as it saved them (nothing in this garden
  // changes by itself: it has no cats or buildings yet).
  const pageFiles = await page.evaluate(() => Object.fromEntries(Module.FS.readdir('/data')
    .filter((f) => /^UData.*\.bin$/.test(f)).map((f) => [f, Module.FS.readFile('/data/' + f, { encoding: 'utf8' })])));
  check(Object.keys(pageFiles).includes('UDataItem.bin'), `the page saved its files (${Object.keys(pageFiles).join(' ')})`);

  // The desktop game loads it.
  const data = path.join(work, 'desktop');
  fs.mkdirSync(data);
  execFileSync(saveTool, ['encode', tutorialJson, path.join(data, 'UDataTutorial.bin')]);
  const script = path.join(work, 'load.txt');
  fs.writeFileSync(script, 'tap @BtnOptions\nwait 1\ntap @btnCloudLoad\nwait-for @BtnConfirmLoad 60\ntap @BtnConfirmLoad\nwait 60\n');
  try {
    execFileSync(nativeGame, ['--headless', '--data-dir', data, '--cloud-url', `http://tabby@127.0.0.1:${davPort}/dav/gardens/`,
      '--script', script], { env: { ...process.env, PURRVALE_CLOUD_PASSWORD: password, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore', timeout: 120000 });
  } catch (e) {
    check(false, 'the desktop game ran its load (' + (e.status ?? e.message) + ')');
  }
  const desktopLog = fs.readFileSync(path.join(data, 'purrvale.log'), 'utf8');
  check(desktopLog.includes('Load!!'), 'the desktop game loaded the garden ("Load!!")');
  for (const [name, text] of Object.entries(pageFiles)) {
    const desktop = fs.existsSync(path.join(data, name)) ? fs.readFileSync(path.join(data, name), 'utf8') : '';
    check(desktop === text, `${name} on the desktop is the page's, byte for byte`);
  }

  // Loading on the page: the question, Load and Restart, and the page loads
  // again by itself from the loaded files.
  log.length = 0;
  await tap(791, 1687);  // the options page is still open
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'cloud-load-question.png') });
  log.length = 0;
  await tap(830, 1545);
  check(await waitForLog('Load!!', 20000), 'loaded on the page ("Load!!")');
  check(await waitForLog('first frame presented', 60000), 'the page started again by itself');
  check(!desktopLog.includes(password) && !log.some((l) => l.includes(password)), 'the password is in no log');
} catch (e) {
  console.log('FAILED: ' + e.message);
  failed++;
} finally {
  await browser.close();
  server.close();
  rclone.kill('SIGKILL');
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${failed === 0 ? 1 : 0} passed, ${failed === 0 ? 0 : 1} failed`);
process.exit(failed ? 1 : 0);
