// The browser build's figures, in headless Chromium (Debian's, SwiftShader) on loopback at
// 412 x 915 and a device-pixel ratio of 1: the site's transfer size as gzip would serve it; the
// time from navigation to the main menu's first frame and to the first frame of a map; and a
// menu frame and a map frame at the top and at the lowest camera height. Each time is the median
// of RUNS runs (default 5), each in a fresh browser context (nothing cached). A frame figure is
// the difference of two runs of the page's driver that differ only in the number of frames
// drawn, each ended by reading the frame back (so that the GPU process has drawn them all),
// divided by that number, as bench/startup does for the desktop build.
//
//   node bench/web.mjs [SITE_DIR]        (scripts/web --build-only makes build-web/site)
import { readFile, readdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const here = new URL('.', import.meta.url).pathname;
const require = createRequire(join(here, '../tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serveSite } = await import('../tests/web/static_site.mjs');

const site = resolve(process.argv[2] ?? join(here, '../build-web/site'));
const runs = Number(process.env.RUNS ?? 5);
const frames = Number(process.env.FRAMES ?? 60);

// Transfer size: every file of the site gzipped at the level web servers use (6); the first
// screen needs all but the map's package.
let total = 0;
let totalGzip = 0;
const sizes = [];
for (const name of await readdir(site)) {
  const bytes = await readFile(join(site, name));
  const gz = gzipSync(bytes, { level: 6 }).length;
  total += bytes.length;
  totalGzip += gz;
  sizes.push([name, bytes.length, gz]);
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log('file                 bytes (MB)   gzip (MB)');
for (const [name, raw, gz] of sizes) console.log(`${name.padEnd(20)} ${mb(raw).padStart(10)}   ${mb(gz).padStart(9)}`);
console.log(`${'site'.padEnd(20)} ${mb(total).padStart(10)}   ${mb(totalGzip).padStart(9)}`);
const first = sizes.filter(([name]) => !name.startsWith('map.'));
console.log(`${'first screen'.padEnd(20)} ${mb(first.reduce((a, f) => a + f[1], 0)).padStart(10)}   ` +
            `${mb(first.reduce((a, f) => a + f[2], 0)).padStart(9)}`);

const { server, url } = await serveSite(site);

const browser = await chromium.launch({
  executablePath: process.env.ATLASTAP_CHROMIUM ?? '/usr/bin/chromium',
});
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// One fresh page: the milliseconds from navigation to the main menu's first frame (drawn with
// the first package alone) and to the first frame of a map opened as soon as the page can.
async function start() {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.atlastapFirstFrame !== undefined);
  const menu = await page.evaluate(() => window.atlastapFirstFrame.then(() => performance.now()));
  const map = await page.evaluate(async () => {
    await window.atlastapReady;
    await window.atlastapDrive('open mapPreview');
    await window.atlastapDrive('frames 1');
    return performance.now();
  });
  return { context, page, menu, map };
}

// Milliseconds of `count` frames of a screen set up by `setup`, the frames read back.
async function framesMs(page, setup, count) {
  return page.evaluate(async ({ setup, count }) => {
    for (const line of setup) await window.atlastapDrive(line);
    await window.atlastapDrive('frames 60');
    const t0 = performance.now();
    await window.atlastapDrive(`frames ${count}`);
    await window.atlastapDrive('screenshot /tmp/frame.png');
    return performance.now() - t0;
  }, { setup, count });
}

const menuTimes = [];
const mapTimes = [];
const perFrame = { menu: [], top: [], low: [] };
const setups = {
  menu: ['open mainMenu'],
  top: ['open mapPreview', 'frames 2', 'wheel 206 457 -40'],
  low: ['open mapPreview', 'frames 2', 'wheel 206 457 40'],
};
for (let r = 0; r < runs; ++r) {
  const { context, page, menu, map } = await start();
  menuTimes.push(menu);
  mapTimes.push(map);
  for (const [name, setup] of Object.entries(setups)) {
    const n = name === 'menu' ? frames * 5 : frames;
    const one = await framesMs(page, setup, 1);
    const many = await framesMs(page, setup, n + 1);
    perFrame[name].push((many - one) / n);
  }
  await context.close();
}
await browser.close();
server.close();

console.log(`\nmedians of ${runs} runs (ms)`);
console.log(`navigation to the main menu's first frame  ${median(menuTimes).toFixed(0)}`);
console.log(`navigation to a map's first frame          ${median(mapTimes).toFixed(0)}`);
console.log(`menu frame                                 ${median(perFrame.menu).toFixed(2)}`);
console.log(`map frame, top height                      ${median(perFrame.top).toFixed(2)}`);
console.log(`map frame, lowest height                   ${median(perFrame.low).toFixed(2)}`);
