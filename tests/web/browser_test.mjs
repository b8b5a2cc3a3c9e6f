// The browser build played as a phone plays it: the site served on 127.0.0.1, Debian's Chromium
// run headless by playwright-core with touch and a portrait viewport. A whole Europe level of
// "country by name" by real touch taps, one of them wrong; the end screen's accuracy; the
// progress after a reload; a level of six countries and one of four flags through the page's
// driver; the encyclopedia lookup against a server of the test's own; a pinch; typing on the
// phone's keyboard; the landscape menus.
//
// With ATLASTAP_DESKTOP_DRIVE naming the desktop build's driver, the settings file the page
// saved is read by the desktop game too: the same format and pass phrase.
//
// Usage: node tests/web/browser_test.mjs SITE_DIR [SCREENSHOT_DIR]
import { createServer } from 'node:http';
import { mkdir, mkdtemp, writeFile, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from './static_site.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
const kGrid1 = 'resizeCont/layout/mainButtons/centerBox/grid1/';
const kModes = 'resizeCont/layout/mainButtons/centrContainer/grid/';
const kName = 'UI/Scene/countryNameLabel/card/labName';
const kRounds = 'UI/Scene/timePanel/card/row/allRound';
const kEuropeProgress = kGrid1 + 'contEUR/progressBox/progress';
const kCrowdFan = 'crowdFan';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

const { server: siteServer, url: siteUrl } = await serveSite(site);

// A stand-in for the Wikidata API. Like the real one, it lets any page read an anonymous answer
// only when the query asks with origin=*. Its answer's address is https, or plain http.
let wikiAnswer = 'https';
const wikiQueries = [];
const wikiServer = createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  wikiQueries.push(url.search);
  const item = url.searchParams.get('ids') ?? '';
  const site = url.searchParams.get('sitefilter') ?? 'enwiki';
  const lang = site.replace(/wiki$/, '') || 'en';
  const scheme = wikiAnswer === 'https' ? 'https' : 'http';
  const body = JSON.stringify({ entities: { [item]: { type: 'item', id: item, sitelinks: {
    [site]: { site, title: item, url: `${scheme}://${lang}.wikipedia.org/wiki/${item}` } } } },
    success: 1 });
  const headers = { 'Content-Type': 'application/json' };
  if (url.searchParams.get('origin') === '*') headers['Access-Control-Allow-Origin'] = '*';
  res.writeHead(200, headers).end(body);
});
await new Promise((done) => wikiServer.listen(0, '127.0.0.1', done));
const wikiBase = `http://127.0.0.1:${wikiServer.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.ATLASTAP_CHROMIUM ?? '/usr/bin/chromium',
});
const context = await browser.newContext({
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  locale: 'en-US',
});
// What the game hands to window.open, kept instead of opening a tab.
await context.addInitScript(() => {
  window.atlastapOpened = [];
  window.open = (url) => { window.atlastapOpened.push(String(url)); return null; };
});
const page = await context.newPage();
page.on('pageerror', (e) => console.log('page error:', e.message));

async function load(query = '') {
  await page.goto(siteUrl + query);
  await page.waitForFunction(() => window.atlastapReady !== undefined);
  await page.evaluate(() => window.atlastapReady.then(() => true));
}
const drive = (line) => page.evaluate((l) => window.atlastapDrive(l), line);
async function dump(path = '') {
  const lines = await drive(`dump ${path}`);
  return lines[0].startsWith('{') ? JSON.parse(lines[0]) : null;
}
const node = (d, path) => d?.nodes.find((n) => n.path === path);
async function text(path) { return node(await dump(path), path)?.text; }
async function screen() { return (await dump(''))?.screen; }
async function waitForScreen(name) {
  for (let i = 0; i < 50; ++i) {
    if ((await screen()) === name) return true;
    await drive('wait 0.1');
  }
  return false;
}
async function shot(name) {
  if (!shots) return;
  await mkdir(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
}
// A real touch on the middle of a control, then game time for it to take effect.
async function touchNode(path, settle = 0.2) {
  const n = node(await dump(path), path);
  if (!n?.rect) return false;
  const [x, y, w, h] = n.rect;
  await page.touchscreen.tap(x + w / 2, y + h / 2);
  await drive(`wait ${settle}`);
  return true;
}
// A player drags a country that lies beyond the first view (the far parts of a continent may)
// into the open middle of the map before touching it.
async function bringIntoView(path) {
  const { width, height } = page.viewportSize();
  const open = (p) => p[0] > 50 && p[0] < width - 50 && p[1] > 190 && p[1] < height - 130;
  for (let step = 0; step < 5; ++step) {
    const c = node(await dump(path), path);
    if (!c?.screen || open(c.screen)) return c;
    const mid = [Math.round(width / 2), Math.round(height / 2)];
    const v = [Math.max(-0.35 * width, Math.min(0.35 * width, c.screen[0] - mid[0])),
               Math.max(-0.3 * height, Math.min(0.3 * height, c.screen[1] - mid[1]))];
    await drive(`drag ${mid[0]} ${mid[1]} ${Math.round(mid[0] - v[0])} ${Math.round(mid[1] - v[1])} 10`);
    await drive('wait 1.5');
  }
  return node(await dump(path), path);
}
async function touchCountry(key) {
  const path = `continentBase/map/${key}`;
  const c = await bringIntoView(path);
  if (!c?.screen) return false;
  await page.touchscreen.tap(c.screen[0], c.screen[1]);
  await drive('wait 0.1');
  // Where the tap lies among crowded countries, they are offered apart, each on a button of its
  // own, and the player touches the one meant.
  const fan = `continentBase/${kCrowdFan}`;
  const choice = node(await dump(fan), `${fan}/${key}`);
  if (choice?.visible && choice.rect) {
    const [x, y, w, h] = choice.rect;
    await page.touchscreen.tap(x + w / 2, y + h / 2);
    await drive('wait 0.1');
  }
  return true;
}
// Whether p lies in the parallelogram of a flag's four corners.
function insideFlag(c, p) {
  const ex = [c[1][0] - c[0][0], c[1][1] - c[0][1]];
  const ey = [c[3][0] - c[0][0], c[3][1] - c[0][1]];
  const d = [p[0] - c[0][0], p[1] - c[0][1]];
  const det = ex[0] * ey[1] - ex[1] * ey[0];
  const a = (d[0] * ey[1] - d[1] * ey[0]) / det;
  const b = (ex[0] * d[1] - ex[1] * d[0]) / det;
  return a > 0 && a < 1 && b > 0 && b < 1;
}
// A point of the flag of `key` that no flag drawn over it covers; closer in until there is one.
async function freeFlagPoint(layer, type, key) {
  for (let zoom = 0; zoom < 4; ++zoom) {
    const flags = (await dump(layer)).nodes.filter((n) => n.type === type && n.visible);
    const i = flags.findIndex((f) => f.country === key);
    if (i < 0) return null;
    const c = flags[i].corners;
    for (const a of [0.5, 0.3, 0.7, 0.15, 0.85]) {
      for (const b of [0.5, 0.3, 0.7, 0.15, 0.85]) {
        // Whole pixels, as a finger's tap arrives.
        const p = [c[0][0] + a * (c[1][0] - c[0][0]) + b * (c[3][0] - c[0][0]),
                   c[0][1] + a * (c[1][1] - c[0][1]) + b * (c[3][1] - c[0][1])].map(Math.round);
        if (insideFlag(c, p) && flags.slice(i + 1).every((f) => !insideFlag(f.corners, p)))
          return p;
      }
    }
    const r = flags[i].rect;
    await drive(`wheel ${Math.round(r[0])} ${Math.round(r[1])} 2`);
    await drive('wait 0.3');
  }
  return null;
}

async function openLevel(stem) {
  if (!check(await touchNode(kGrid1 + 'contEUR/EUR'), `${stem}: Europe pressed`)) return false;
  if (!check(await waitForScreen('menuType'), `${stem}: the mode menu`)) return false;
  if (stem === 'sixCountry' || stem === 'guessFour') {
    // The last modes are further down the list.
    await drive('drag 200 800 200 200 12');
    await drive('wait 1.5');
  }
  await touchNode(kModes + `${stem}/butMain`);
  return touchNode(kModes + `${stem}/difficulty/ButtonEasy`, 0.5);
}

// 1. A whole Europe level of country by name, by touch, one wrong tap in the first round.
await load('?seed=5');
check(await text(kEuropeProgress) === '0 %', 'a fresh page shows no progress for Europe');
await shot('web-main-menu.png');
if (await openLevel('countryName') &&
    check(await waitForScreen('countryByName'), 'the country-by-name level')) {
  await drive('frames 2');
  const rounds = Number(await text(kRounds));
  await shot('web-level.png');
  let round = 0;
  for (let guard = 0; guard < 3 * rounds && round < rounds &&
       (await screen()) === 'countryByName'; ++guard) {
    const key = await text(kName);
    if (round === 0) await touchCountry(key === 'France' ? 'Spain' : 'France');
    if (!check(await touchCountry(key), `round ${round + 1}: ${key} touched`)) break;
    ++round;
    await drive('wait 0.4');
  }
  check(round === rounds && rounds > 2, `all ${rounds} rounds answered`);
  check(await waitForScreen('endLevel'), 'the end screen');
  await drive('frames 2');
  const expected = Math.round(100 / (rounds + 1) * rounds);
  const score = (await dump('')).nodes.find((n) => n.name === 'scoreLabel')?.text;
  check(score === `${expected} %`, `the end screen shows ${expected} % (${score})`);
  await shot('web-end-level.png');
  // Every save is in IndexedDB before the page goes.
  await page.evaluate(() => window.atlastapUserDataStored());
  await load();
  check(await text(kEuropeProgress) !== '0 %',
        `after a reload Europe shows its progress (${await text(kEuropeProgress)})`);
  const desktop = process.env.ATLASTAP_DESKTOP_DRIVE;
  if (desktop) {
    const saved = await page.evaluate(() => Array.from(window.atlastapUserFile('config.cfg') ?? []));
    const dir = await mkdtemp(join(tmpdir(), 'atlastap-web-'));
    await writeFile(join(dir, 'config.cfg'), Buffer.from(saved));
    const out = execFileSync(desktop, ['--headless', '--data-dir', dir, '-'],
                             { input: `dump ${kEuropeProgress}\nquit\n` }).toString();
    await rm(dir, { recursive: true });
    const shown = JSON.parse(out.split('\n').find((l) => l.startsWith('{')))
      .nodes.find((n) => n.path === kEuropeProgress)?.text;
    const inPage = await text(kEuropeProgress);
    check(saved.length > 0 && shown === inPage && shown !== '0 %',
          `the desktop game reads the page's settings file (Europe ${shown}, ${inPage} here)`);
  } else {
    console.log('skip the desktop game reading the settings file (no ATLASTAP_DESKTOP_DRIVE)');
  }
  await drive(`tap-node ${kGrid1}contEUR/EUR`);
  await waitForScreen('menuType');
  const best = await text(kModes + 'countryName/difficulty/ButtonEasy/easyLabel');
  check(best?.startsWith(`Easy ${expected}%`), `and the level's best (${JSON.stringify(best)})`);
}

// 2. Six countries and four flags through the page's driver.
for (const [stem, screenName] of [['sixCountry', 'sixCountry'], ['guessFour', 'fourGuessCountry']]) {
  await load('?seed=9');
  await drive(`tap-node ${kGrid1}contEUR/EUR`);
  if (!check(await waitForScreen('menuType'), `${stem}: the mode menu`)) continue;
  await drive('drag 200 800 200 200 12');
  await drive('wait 1.5');
  await drive(`tap-node ${kModes}${stem}/butMain`);
  await drive('wait 0.2');
  await drive(`tap-node ${kModes}${stem}/difficulty/ButtonEasy`);
  if (!check(await waitForScreen(screenName), `the ${screenName} level`)) continue;
  await drive('wait 0.6');
  if (stem === 'guessFour') await shot('web-four-flags.png');
  const layer = stem === 'sixCountry' ? 'UI/Scene/guessFlag' : 'UI/Scene/flags3d';
  const type = stem === 'sixCountry' ? 'ButtonSmall' : 'FlagNode2d';
  const choices = (await dump(layer)).nodes.filter((n) => n.type === type && n.visible);
  check(choices.length === (stem === 'sixCountry' ? 6 : 4),
        `${screenName} offers ${choices.length} answers`);
  // Played to its end: six countries by the button of the country that blinks on the map,
  // four flags by a tap on the flag of the named country.
  let cards = 0;
  for (let guard = 0; guard < 120 && (await screen()) === screenName; ++guard) {
    const offered = (await dump(layer)).nodes.filter((n) => n.type === type && n.visible);
    let answered = false;
    if (stem === 'sixCountry') {
      for (const b of offered) {
        const path = `continentBase/map/${b.country}/AnimationPlayer`;
        const player = node(await dump(path), path);
        if (player?.animation === 'colorHint' && player.playing) {
          answered = (await drive(`tap-node ${b.path}/but`)).at(-1) === 'ok';
          break;
        }
      }
    } else {
      const p = await freeFlagPoint(layer, type, await text(kName));
      if (p) answered = (await drive(`tap ${p[0]} ${p[1]}`)).at(-1) === 'ok';
    }
    if (answered) ++cards;
    await drive('wait 0.7');
  }
  check(await waitForScreen('endLevel'), `${screenName} played to its end screen (${cards} taps)`);
}

// 3. Explore's encyclopedia lookup: the https article opens, a plain http one does not.
const kDetail = 'UI/Scene/countryBanner/Pos/countryNameExplore/flag1/ButtonDetail';
const kWiki = 'UI/Scene/banners/flagDetailBanner/ButtonWiki';
for (const answer of ['https', 'http']) {
  wikiAnswer = answer;
  await load(`?wikidata-base=${encodeURIComponent(wikiBase)}`);
  await drive('open exploreMap3D');
  if (!check(await waitForScreen('exploreMap3D'), `explore opens (${answer} answer)`)) continue;
  await drive('wait 1');
  await drive('tap-country France');
  await drive('wait 1.5');
  if (answer === 'https') await shot('web-explore.png');
  await drive(`tap-node ${kDetail}`);
  await drive('wait 1');
  await drive(`tap-node ${kWiki}`);
  await page.waitForTimeout(500);
  await drive('wait 0.2');
  const opened = await page.evaluate(() => window.atlastapOpened);
  check(wikiQueries.at(-1)?.includes('origin=*'), 'the lookup asks with origin=*');
  if (answer === 'https') {
    check(opened.length === 1 && opened[0] === 'https://en.wikipedia.org/wiki/Q142',
          `the https article opens (${JSON.stringify(opened)})`);
  } else {
    check(opened.length === 0, `a plain http article does not open (${JSON.stringify(opened)})`);
  }
}

// 4. Two fingers spread apart on the map bring the camera down (real touches, through CDP:
// playwright's touchscreen has one finger only).
await load();
await drive('open exploreMap3D');
await drive('wait 1');
const camera = async () => node(await dump('continentBase'), 'continentBase')?.camera;
const before = await camera();
const cdp = await context.newCDPSession(page);
const fingers = (d) => [{ x: 206 - d, y: 457, id: 1 }, { x: 206 + d, y: 457, id: 2 }];
await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
for (let d = 45; d <= 140; d += 5) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
  await drive('frames 1');
}
await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
await drive('wait 1');
const after = await camera();
check(before && after && after.height < 0.8 * before.height,
      `a pinch zooms in (height ${before?.height.toFixed(0)} to ${after?.height.toFixed(0)})`);

// 5. Explore's search on a phone: a touch on the search button gives the page's text field the
// focus (the phone's keyboard comes up), and what the keyboard types reaches the search.
await drive('tap-node UI/Scene/ListOption/ButtonOpenList');
await drive('wait 0.5');
await touchNode('UI/Scene/horList/boxList/head/TextureButtSearch', 0.4);
const focused = await page.evaluate(() => document.activeElement?.id);
await page.keyboard.type('fr');
await drive('wait 0.2');
const searched = (await dump('UI/Scene')).nodes.find((n) => n.name === 'LineEditSearch')?.text;
check(focused === 'atlastap-text' && searched === 'fr',
      `typing on the phone's keyboard searches (focus ${focused}, search "${searched}")`);

// 6. A landscape viewport lays out the landscape menus.
await page.setViewportSize({ width: 915, height: 412 });
await load();
await drive('wait 0.3');
const menu = await dump('');
const cards = ['contNA', 'contEUR'].map((c) => node(menu, kGrid1 + c)?.rect);
check(cards.every((r) => r) && cards[0][1] === cards[1][1],
      'landscape: the first four continents stand in one row');
await shot('web-main-menu-landscape.png');

await browser.close();
siteServer.close();
wikiServer.close();
console.log(failures === 0 ? 'browser test: all passed' : `browser test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
