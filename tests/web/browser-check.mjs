// Plays the web page in headless Chromium as a phone (390 x 844 CSS pixels
// at 3x, touch), with the browser's normal autoplay policy and no frame
// rate limit, and checks what a phone player meets: the first frame before
// 6 MB of download, sound after the first tap, taps that pay gold kept by a
// reload, the frame rate held to the game's, quiet while hidden, the back
// button as the back key, the garden whole when turned sideways, one tab at
// a time, a dropped download tried again, the page offline and installable,
// and the goodbye screen.
//   node browser-check.mjs PAGE_DIR OUT_DIR SAVE_TOOL TUTORIAL_DONE_JSON
// Prints figures (bytes and time to the first frame, frames per second,
// memory) and leaves the screenshots in OUT_DIR.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const [pageDir, outDir, saveTool, tutorialJson] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const { server, state: served, url } = await servePage(pageDir);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'purrvale-browser-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-frame-rate-limit'],
});
let failed = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); if (!ok) failed++; };
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { ...phone, width: 844, height: 390, isLandscape: true };
const MB = 1048576;

// A tab of the game, with what it logged.
async function openTab() {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  return { page, log };
}

// Loads (or reloads) the page and waits for the game's first frame.
async function open(tab, { reload = false } = {}) {
  tab.log.length = 0;
  const start = Date.now();
  if (reload) await tab.page.reload({ waitUntil: 'load' }).catch(() => {});
  else await tab.page.goto(url, { waitUntil: 'load' });
  await until(tab, () => tab.log.some((l) => l.includes('first frame presented')), 'no first frame');
  return Date.now() - start;
}

async function until(tab, test, what, ms = 90000) {
  const deadline = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > deadline) {
      const bar = await tab.page.evaluate(() => document.getElementById('status').textContent).catch((e) => e.message);
      throw new Error(`${what} (loading: ${bar}); the page said:\n` + tab.log.slice(-30).join('\n'));
    }
    await wait(100);
  }
}

const goldOf = (text) => {
  const file = path.join(outDir, 'UDataItem.bin');
  fs.writeFileSync(file, text);
  const dump = JSON.parse(execFileSync(saveTool, ['dump', file], { encoding: 'utf8' }));
  return dump.items.find((r) => r.id === 1).value;
};
// The gold as the game holds it in its data folder.
const gold = async (page) => goldOf(await page.evaluate(() => Module.FS.readFile('/data/UDataItem.bin', { encoding: 'utf8' })));
// The gold as the page's IndexedDB keeps it (what the next start reads).
const storedGold = async (page) => goldOf(await page.evaluate(() => new Promise((ok, no) => {
  const r = indexedDB.open('/data');
  r.onerror = () => no(r.error);
  r.onsuccess = () => {
    const db = r.result;
    const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/UDataItem.bin');
    get.onsuccess = () => { db.close(); ok(new TextDecoder().decode(get.result.contents)); };
    get.onerror = () => { db.close(); no(get.error); };
  };
})));
// The gold once it is above `than` (taps are played a few frames later), or after 10 s.
const goldAbove = async (page, than) => {
  const deadline = Date.now() + 10000;
  let g = await gold(page);
  while (g <= than && Date.now() < deadline) { await wait(200); g = await gold(page); }
  return g;
};
const saved = (page) => page.evaluate(() => Module.purrvaleSync(true));
const frames = (page) => page.evaluate(() => Module._purrvale_frames());
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
const shown = (page, id) => page.evaluate((id) => !document.getElementById(id).hidden, id);
const tapAt = async (page, x, y) => {
  const v = page.viewport();
  await page.touchscreen.tap(Math.round(v.width * x), Math.round(v.height * y));
};

// Figures of a screenshot, read through the page's own PNG decoder: fn runs
// in the page as fn(at, share, button, width, args), with at(x, y) the pixel
// at a place (0..1 each way), share(x0, y0, x1, y1, test) the share of the
// pixels in a box for which test(r, g, b) holds, and button(r, g, b) true
// for the bottom buttons' colours (bright, saturated, not the lawn's green).
async function look(page, name, fn, args = {}) {
  const shot = path.join(outDir, name);
  await page.screenshot({ path: shot });
  return page.evaluate(async (data, source, args) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const at = (x, y) => {
      const i = 4 * (Math.min(img.height - 1, Math.round(y * img.height)) * img.width + Math.min(img.width - 1, Math.round(x * img.width)));
      return [px[i], px[i + 1], px[i + 2]];
    };
    const share = (x0, y0, x1, y1, test) => {
      let n = 0, hit = 0;
      for (let y = Math.round(y0 * img.height); y < Math.round(y1 * img.height); y += 2)
        for (let x = Math.round(x0 * img.width); x < Math.round(x1 * img.width); x += 2, n++) {
          const i = 4 * (y * img.width + x);
          hit += test(px[i], px[i + 1], px[i + 2]) ? 1 : 0;
        }
      return n ? hit / n : 0;
    };
    const button = (r, g, b) => Math.max(r, g, b) - Math.min(r, g, b) > 70 && g < Math.max(r, b);
    return new Function('return (' + source + ')')()(at, share, button, img.width, args);
  }, fs.readFileSync(shot).toString('base64'), fn.toString(), args);
}

// The buttons slide away after 10 s without a touch of the garden (longer
// than a step of this check may take on a busy machine): a tap on the
// garden brings them back.
async function showHud(page) {
  await tapAt(page, 0.5, 0.45);
  await wait(1200);
}

// look, again and again until test(figures) holds (or ms pass): the game
// draws what a tap or a turn changed a few frames later, later still on a
// busy machine.
async function lookUntil(page, name, fn, test, args = {}, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const figures = await look(page, name, fn, args);
    if (test(figures) || Date.now() > deadline) return figures;
    await wait(300);
  }
}

try {
  const first = await openTab();
  const { page } = first;

  // The first frame: bytes the page fetched before it, by the browser's own count.
  const firstLoad = await open(first);
  const firstBytes = await page.evaluate(() => {
    const at = Module.purrvaleFirstFrameAt;
    return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .filter((e) => e.startTime < at).reduce((n, e) => n + e.transferSize, 0);
  });
  check(firstBytes > 0 && firstBytes <= 6 * MB, `the first frame came after ${(firstBytes / MB).toFixed(2)} MB of download (at most 6)`);

  // A new garden starts with the first-run guide over it: the check goes on
  // from a garden whose guide is over, written by the save tool into the
  // page's data folder and kept by a reload.
  const tutorialDone = path.join(outDir, 'UDataTutorial.bin');
  execFileSync(saveTool, ['encode', tutorialJson, tutorialDone]);
  const tutorialText = fs.readFileSync(tutorialDone, 'utf8');
  await page.evaluate((text) => Module.FS.writeFile('/data/UDataTutorial.bin', text), tutorialText);
  await saved(page);
  await open(first, { reload: true });
  await wait(1500);

  // Sound: only a gesture starts it; the first tap does.
  const audioBefore = await audioState(page);
  const before = await gold(page);
  for (let i = 0; i < 6; i++) {
    await tapAt(page, 0.40 + 0.02 * i, 0.56);
    await wait(350);
  }
  const tapped = await goldAbove(page, before);
  check(tapped > before, `taps on the garden paid gold (${before} -> ${tapped})`);
  check(audioBefore !== 'running' && (await audioState(page)) === 'running',
        `the audio ran after the first tap (${audioBefore} before it)`);

  // The frame loop keeps to the game's frame rate while the browser calls
  // its animation frames as fast as it can.
  const rates = await page.evaluate(() => new Promise((ok) => {
    let n = 0; const t0 = performance.now(), f0 = Module._purrvale_frames();
    const tick = () => {
      n++;
      const t = performance.now() - t0;
      if (t < 3000) requestAnimationFrame(tick); else ok({ browser: n * 1000 / t, game: (Module._purrvale_frames() - f0) * 1000 / t });
    };
    requestAnimationFrame(tick);
  }));
  check(rates.game <= 62, `the game ran ${rates.game.toFixed(1)} frames/s with the browser at ${rates.browser.toFixed(1)}`);
  const memory = await page.evaluate(() => Module.HEAP8.length);
  const awake = await page.evaluate(() => Module.purrvaleAwake());
  // Everything streamed after the first frame is in.
  await page.evaluate(() => new Promise((ok) => (Module.purrvaleLaterIn ? ok() : (Module.purrvaleLaterDone = ok))));

  // Hidden behind another tab: the audio stops and the game runs no frames;
  // shown again, both go on.
  const cover = await browser.newPage();
  await cover.bringToFront();
  await wait(800);
  const hidden = { state: await audioState(page), frames: await frames(page) };
  await wait(1000);
  hidden.later = await frames(page);
  await page.bringToFront();
  await wait(800);
  check(hidden.state === 'suspended' && hidden.later - hidden.frames <= 1, `hidden, the audio was ${hidden.state} and ${hidden.later - hidden.frames} frames ran in 1 s`);
  check((await audioState(page)) === 'running', 'shown again, the audio ran');
  await cover.close();

  // The gold was kept across a reload; the garden is drawn.
  await saved(page);
  const secondLoad = await open(first, { reload: true });
  await wait(1500);
  const kept = await gold(page);
  check(kept === tapped, `the gold was kept across a reload (${kept})`);
  const garden = await look(page, 'web-garden.png', (at, share, button, width) => {
    const lawn = (p) => p[1] > p[0] + 20 && p[1] > p[2] + 20;
    const water = (p) => p[2] > p[0] + 60 && p[2] > p[1];
    return { width, corner: lawn(at(0.02, 0.99)), lake: water(at(0.54, 0.73)),
             light: share(0, 0.02, 1, 0.06, (r, g, b) => r > 220 && g > 220 && b > 220) };
  });
  check(garden.width === phone.width * phone.deviceScaleFactor, `the picture has the phone's pixels (${garden.width} wide)`);
  check(garden.corner, 'lawn in the bottom corner');
  check(garden.lake, 'water in the lake');
  check(garden.light > 0.1, `the counters' light panels along the top (${(100 * garden.light).toFixed(0)} %)`);
  const upright = await look(page, 'web-upright.png', (at, share, button) => share(0.05, 0.86, 0.95, 0.97, button));

  // The browser's back button: it closes an open panel and the page stays.
  const cream = (at, share) => share(0.1, 0.3, 0.9, 0.7, (r, g, b) => r > 225 && g > 215 && b > 190);
  const historyLength = await page.evaluate(() => history.length);
  await showHud(page);
  await tapAt(page, 0.24, 0.91);  // the collection pages' button
  const opened = await lookUntil(page, 'web-pages-open.png', cream, (c) => c > 0.3);
  await page.goBack({ timeout: 3000 }).catch(() => {});
  const closed = await lookUntil(page, 'web-pages-closed.png', cream, (c) => c < opened / 2);
  const stayed = await page.evaluate(() => [location.href, history.length]);
  check(opened > 0.3 && closed < opened / 2, `back closed the open pages (cream ${(100 * opened).toFixed(0)} % -> ${(100 * closed).toFixed(0)} %)`);
  check(stayed[0] === url && stayed[1] === historyLength, `the page stayed (${stayed[0]}, ${stayed[1]} history entries)`);

  // Sideways: the upright game whole, centred, with the bottom buttons.
  await page.setViewport(sideways);
  await until(first, () => page.evaluate((h) => Module.purrvaleView.height === h, sideways.height), 'the game did not turn');
  await showHud(page);
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  const [bx, by, bw, bh] = [box[0] / sideways.width, box[1] / sideways.height, box[2] / sideways.width, box[3] / sideways.height];
  const turned = await lookUntil(page, 'web-sideways.png', (at, share, button, width, b) => ({
    buttons: share(b.x + 0.05 * b.w, b.y + 0.86 * b.h, b.x + 0.95 * b.w, b.y + 0.97 * b.h, button),
    // The page around the game: its lawn-green ground, nothing of the game.
    around: share(0, 0, b.x - 0.01, 1, (r, g, bl) => Math.abs(r - 0x8f) + Math.abs(g - 0xd1) + Math.abs(bl - 0x8b) < 12) }),
    (t) => t.buttons > upright * 0.5, { x: bx, y: by, w: bw, h: bh });
  check(Math.abs(box[3] - sideways.height) <= 1 && Math.abs(box[0] + box[2] / 2 - sideways.width / 2) <= 1 &&
        Math.abs(box[2] / box[3] - phone.width / phone.height) < 0.01,
        `sideways the game is upright, centred and as tall as the page (${box.map(Math.round)})`);
  check(turned.around > 0.95, `sideways the page around the game is its plain ground (${(100 * turned.around).toFixed(0)} %)`);
  check(upright > 0.03 && turned.buttons > upright * 0.5,
        `sideways the bottom buttons show (${(100 * turned.buttons).toFixed(1)} % of their band, upright ${(100 * upright).toFixed(1)} %)`);
  await page.setViewport(phone);
  await wait(1000);

  // A second tab says the game is open in the first; the first tab's saves
  // are not rolled back by the second, nor by being shown again.
  const goldBefore = await gold(page);
  for (let i = 0; i < 4; i++) { await tapAt(page, 0.40 + 0.02 * i, 0.56); await wait(350); }
  const goldFirst = await goldAbove(page, goldBefore);
  await saved(page);
  const second = await openTab();
  await second.page.goto(url, { waitUntil: 'load' });
  await until(second, () => shown(second.page, 'elsewhere'), 'the second tab said nothing', 30000);
  const text = await second.page.evaluate(() => document.getElementById('elsewhere-text').textContent);
  check(text.includes('open in another tab'), `the second tab says "${text}"`);
  await page.bringToFront();
  await wait(500);
  for (let i = 0; i < 3; i++) { await tapAt(page, 0.40 + 0.02 * i, 0.56); await wait(350); }
  const goldLater = await goldAbove(page, goldFirst);
  await saved(page);
  await second.page.bringToFront();
  await wait(800);
  await page.bringToFront();
  await wait(800);
  const stored = await storedGold(second.page);
  check(goldLater > goldFirst && stored === goldLater, `the first tab's gold was kept (${goldFirst} -> ${goldLater}, stored ${stored})`);

  // "Play here": the first tab stops and writes nothing more; the second
  // plays on from the first tab's gold.
  await second.page.bringToFront();
  await second.page.click('#play-here');
  await until(second, () => second.log.some((l) => l.includes('first frame presented')), 'the second tab did not start');
  await wait(1000);
  check(await shown(page, 'elsewhere'), 'the first tab says the game is open in another tab');
  const goldSecond = await gold(second.page);
  for (let i = 0; i < 3; i++) { await tapAt(second.page, 0.40 + 0.02 * i, 0.56); await wait(350); }
  const goldSecondLater = await goldAbove(second.page, goldSecond);
  await saved(second.page);
  const haltedFrames = await frames(page);
  await page.bringToFront();
  await wait(800);
  await second.page.bringToFront();
  await wait(800);
  const storedAfter = await storedGold(second.page);
  check(goldSecond === goldLater && goldSecondLater > goldSecond && storedAfter === goldSecondLater &&
        (await frames(page)) === haltedFrames,
        `the second tab plays on (${goldSecond} -> ${goldSecondLater}, stored ${storedAfter}) and the first stopped`);
  await page.close();

  // Installable: a valid manifest, and Chromium says the page can be installed.
  const cdp = await second.page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  const installability = await cdp.send('Page.getInstallabilityErrors');
  const errors = installability.installabilityErrors.map((e) => e.errorId);
  check(manifest.errors.length === 0 && manifest.url.endsWith('purrvale.webmanifest'),
        `the manifest is valid (${JSON.stringify(manifest.errors)})`);
  check(errors.length === 0, `Chromium reports the page installable (${errors.join(', ') || 'no errors'})`);

  // Offline: the page starts again with the server gone.
  await second.page.evaluate(() => navigator.serviceWorker.ready);
  await until(second, () => second.page.evaluate(async () => !!navigator.serviceWorker.controller &&
      (await caches.keys()).some((k) => k.startsWith('purrvale-'))), 'no offline copy', 60000);
  await second.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
    const w = r.active; if (w.state === 'activated') ok(); else w.addEventListener('statechange', () => w.state === 'activated' && ok());
  })));
  served.offline = true;
  await open(second, { reload: true });
  await wait(1000);
  check((await gold(second.page)) === goldSecondLater, 'offline, the page started again with the saved gold');
  served.offline = false;

  // A new version served: the offline copy is replaced by the new one.
  const newer = fs.mkdtempSync(path.join(os.tmpdir(), 'purrvale-newer-'));
  fs.cpSync(pageDir, newer, { recursive: true });
  const worker = fs.readFileSync(path.join(newer, 'sw.js'), 'utf8');
  const version = /var VERSION = '([^']*)'/.exec(worker)[1];
  fs.writeFileSync(path.join(newer, 'sw.js'), worker.replace(version, version + '-newer'));
  fs.appendFileSync(path.join(newer, 'index.html'), '<!-- newer -->\n');
  served.root = newer;
  const renewed = await second.page.evaluate(async (version) => {
    const r = await navigator.serviceWorker.getRegistration();
    await r.update();
    const deadline = Date.now() + 60000;
    let names = await caches.keys();
    while (Date.now() < deadline && !(names.length === 1 && names[0] === 'purrvale-' + version + '-newer')) {
      await new Promise((ok) => setTimeout(ok, 200));
      names = await caches.keys();
    }
    const page = await (await caches.match('./')).text();
    return { names, newer: page.includes('<!-- newer -->') };
  }, version);
  check(renewed.newer && renewed.names.length === 1, `a new version replaced the offline copy (${renewed.names})`);
  served.root = path.resolve(pageDir);
  fs.rmSync(newer, { recursive: true, force: true });
  await second.page.close();

  // A dropped download is tried again; three in a row and the page says so,
  // with a button that tries once more. (Without the browser's cache, which
  // would keep the cut-off part.)
  const fresh = await browser.createBrowserContext();  // no offline copy, no other tab
  const retryTab = { page: await fresh.newPage(), log: [] };
  await retryTab.page.setViewport(phone);
  await retryTab.page.setCacheEnabled(false);
  retryTab.page.on('console', (m) => retryTab.log.push(m.text()));
  retryTab.page.on('error', (e) => retryTab.log.push('crashed: ' + e.message));
  retryTab.page.on('pageerror', (e) => retryTab.log.push('page error: ' + e.message));
  const tries = () => retryTab.log.filter((l) => l.includes('purrvale.data did not come')).length;
  let drops = 0;
  served.fail = (name) => name === '/purrvale.data' && drops++ < 1;
  await open(retryTab);
  check(tries() === 1, `a dropped download was tried again (${tries()} failure)`);
  served.fail = (name) => name === '/purrvale.data';
  retryTab.log.length = 0;
  await retryTab.page.reload({ waitUntil: 'load' }).catch(() => {});
  await until(retryTab, () => shown(retryTab.page, 'failed'), 'no word of the failed download', 30000);
  const failures = tries();
  served.fail = null;
  await retryTab.page.click('#retry');
  await until(retryTab, () => retryTab.log.some((l) => l.includes('first frame presented')), 'no start after the retry');
  check(failures === 3, `after ${failures} failures the page said so, and its button started the game`);

  // Quit goes to a goodbye screen with the sound off; "Play again" starts again.
  const rp = retryTab.page;
  await wait(1500);
  await tapAt(rp, 0.5, 0.3);
  await wait(300);
  await rp.evaluate(() => Module._purrvale_back());  // the quit prompt
  await wait(800);
  await tapAt(rp, 0.676, 0.574);                     // its quit button
  await until(retryTab, () => shown(rp, 'goodbye'), 'no goodbye screen', 10000);
  check((await audioState(rp)) !== 'running', `after quitting the goodbye screen shows and the sound is ${await audioState(rp)}`);
  retryTab.log.length = 0;
  await rp.click('#play-again');
  await until(retryTab, () => retryTab.log.some((l) => l.includes('first frame presented')), 'no start after "Play again"');
  check(true, '"Play again" started the game');
  await fresh.close();

  // Where the browser has no locks, the tabs ask each other by BroadcastChannel.
  const lockless = await browser.createBrowserContext();
  const withoutLocks = async () => {
    const page = await lockless.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const tab = { page, log: [] };
    page.on('console', (m) => tab.log.push(m.text()));
    await page.goto(url, { waitUntil: 'load' });
    return tab;
  };
  const one = await withoutLocks();
  await until(one, () => one.log.some((l) => l.includes('first frame presented')), 'the first lockless tab did not start');
  const two = await withoutLocks();
  await until(two, () => shown(two.page, 'elsewhere'), 'the second lockless tab said nothing', 30000);
  await two.page.click('#play-here');
  await until(two, () => two.log.some((l) => l.includes('first frame presented')), 'the second lockless tab did not start');
  check(await shown(one.page, 'elsewhere'), 'without locks, too, one tab plays and the other says so');
  await lockless.close();

  // Without IndexedDB the game still starts, and the page says once that
  // progress will not be kept.
  const unkept = await browser.createBrowserContext();
  const noStore = { page: await unkept.newPage(), log: [] };
  await noStore.page.setViewport(phone);
  await noStore.page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
  noStore.page.on('console', (m) => noStore.log.push(m.text()));
  await open(noStore);
  const notice = await noStore.page.evaluate(() => [!document.getElementById('not-kept').hidden, document.getElementById('not-kept').textContent]);
  check(notice[0] && noStore.log.filter((l) => l.includes('progress will not be kept')).length >= 1,
        `without IndexedDB the game started and the page said "${notice[1]}"`);
  await unkept.close();


  const sizes = Object.fromEntries(['purrvale.wasm', 'purrvale.data', 'purrvale-later.data', 'purrvale.js']
    .map((f) => [f, fs.statSync(path.join(pageDir, f)).size]));
  console.log(`figures: first frame after ${(firstBytes / MB).toFixed(2)} MB, ${firstLoad} ms (reload: ${secondLoad} ms),` +
              ` game ${rates.game.toFixed(1)} frames/s (browser ${rates.browser.toFixed(1)}), screen kept awake: ${awake}, wasm memory ${(memory / MB).toFixed(0)} MB,` +
              ` sizes ${JSON.stringify(sizes)}`);
} catch (e) {
  console.log('FAILED: ' + e.message);
  failed++;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${failed === 0 ? 1 : 0} passed, ${failed === 0 ? 0 : 1} failed`);
process.exit(failed ? 1 : 0);
