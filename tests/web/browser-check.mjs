// Loads the web page in headless Chromium at a phone's size, taps the garden,
// reloads, and checks that the gold was kept and that the garden is drawn.
//   node browser-check.mjs PAGE_DIR OUT_DIR SAVE_TOOL TUTORIAL_DONE_JSON
// Prints figures (time to the first frame, frames per second, memory) and
// leaves the screenshots in OUT_DIR.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [pageDir, outDir, saveTool, tutorialJson] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

const server = http.createServer((req, res) => {
  const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = path.resolve(pageDir, '.' + (name === '/' ? '/index.html' : name));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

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

  // The game logs its first presented frame.
  const open = async () => {
    log.length = 0;
    const start = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => true);
    const deadline = Date.now() + 90000;
    while (!log.some((l) => l.includes('first frame presented'))) {
      if (Date.now() > deadline) throw new Error('no first frame; the page said:\n' + log.join('\n'));
      await new Promise((r) => setTimeout(r, 100));
    }
    return Date.now() - start;
  };
  // The item file as the game saved it, read back by the save tool.
  const gold = async () => {
    const text = await page.evaluate(() => Module.FS.readFile('/data/UDataItem.bin', { encoding: 'utf8' }));
    const file = path.join(outDir, 'UDataItem.bin');
    fs.writeFileSync(file, text);
    const dump = JSON.parse(execFileSync(saveTool, ['dump', file], { encoding: 'utf8' }));
    return dump.items.find((r) => r.id === 1).value;
  };
  const saved = () => page.evaluate(() => new Promise((ok) => { Module.onSaved = () => ok(); Module.purrvaleSync(true); }));

  // A new garden starts with the first-run guide over it: the check starts
  // from a garden whose guide is over, written by the save tool into the
  // page's data folder and kept by a reload.
  const firstLoad = await open();
  const tutorialDone = path.join(outDir, 'UDataTutorial.bin');
  execFileSync(saveTool, ['encode', tutorialJson, tutorialDone]);
  const tutorialText = fs.readFileSync(tutorialDone, 'utf8');
  await page.evaluate((text) => Module.FS.writeFile('/data/UDataTutorial.bin', text), tutorialText);
  await saved();
  await page.reload({ waitUntil: 'load' }).catch(() => {});
  await open();
  await new Promise((r) => setTimeout(r, 1500));
  const before = await gold();
  for (let i = 0; i < 6; i++) {
    await page.touchscreen.tap(Math.round(phone.width * (0.40 + 0.02 * i)), Math.round(phone.height * 0.56));
    await new Promise((r) => setTimeout(r, 350));
  }
  await new Promise((r) => setTimeout(r, 500));
  const tapped = await gold();
  check(tapped > before, `taps on the garden paid gold (${before} -> ${tapped})`);

  // Frames per second: the browser's animation frames, which drive the game.
  const fps = await page.evaluate(() => new Promise((ok) => {
    let n = 0; const t0 = performance.now();
    const tick = () => { n++; if (performance.now() - t0 < 3000) requestAnimationFrame(tick); else ok(n * 1000 / (performance.now() - t0)); };
    requestAnimationFrame(tick);
  }));
  const memory = await page.evaluate(() => Module.HEAP8.length);
  await saved();

  await page.reload({ waitUntil: 'load' }).catch(() => {});
  const secondLoad = await open();
  await new Promise((r) => setTimeout(r, 1500));
  const kept = await gold();
  check(kept === tapped, `the gold was kept across a reload (${kept})`);

  const shot = path.join(outDir, 'web-garden.png');
  await page.screenshot({ path: shot });
  // The picture's pixels, read through the page's own PNG decoder.
  const pixels = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(Math.round(x * img.width), Math.round(y * img.height), 1, 1).data);
    let light = 0;
    const bar = g.getImageData(0, Math.round(0.02 * img.height), img.width, Math.round(0.04 * img.height)).data;
    for (let i = 0; i < bar.length; i += 4) light += bar[i] > 220 && bar[i + 1] > 220 && bar[i + 2] > 220;
    return { width: img.width, corner: at(0.02, 0.99), lake: at(0.54, 0.73), light, barPixels: bar.length / 4 };
  }, fs.readFileSync(shot).toString('base64'));
  const lawn = (p) => p[1] > p[0] + 20 && p[1] > p[2] + 20;
  const water = (p) => p[2] > p[0] + 60 && p[2] > p[1];
  check(pixels.width === phone.width * phone.deviceScaleFactor, `the picture has the phone's pixels (${pixels.width} wide)`);
  check(lawn(pixels.corner), `lawn in the bottom corner (${pixels.corner})`);
  check(water(pixels.lake), `water in the lake (${pixels.lake})`);
  check(pixels.light > pixels.barPixels * 0.1, `the counters' light panels along the top (${pixels.light} pixels)`);

  const sizes = Object.fromEntries(['purrvale.wasm', 'purrvale.data', 'purrvale.js']
    .map((f) => [f, fs.statSync(path.join(pageDir, f)).size]));
  console.log(`figures: first frame ${firstLoad} ms (reload: ${secondLoad} ms), ${fps.toFixed(1)} frames/s,` +
              ` wasm memory ${(memory / 1048576).toFixed(0)} MB, sizes ${JSON.stringify(sizes)}`);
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
