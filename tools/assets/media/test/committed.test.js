'use strict';
// Checks the media files committed under assets/ against the rules they were built by, so a
// stale or partial set is caught without rebuilding it.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const png = require('../src/png');
const webp = require('../src/webp');
const { FLAG_KEYS } = require('../src/flag_keys');
const { LOCALES } = require('../src/texts');
const { ICONS } = require('../src/icons');

const ASSETS = path.resolve(__dirname, '..', '..', '..', '..', 'assets');

function parsePo(text) {
  const entries = [];
  const re = /^msgid "((?:[^"\\]|\\.)*)"\nmsgstr "((?:[^"\\]|\\.)*)"$/gm;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    entries.push({ id: JSON.parse(`"${m[1]}"`), str: JSON.parse(`"${m[2]}"`) });
  }
  return entries;
}

const readPo = (file) => parsePo(fs.readFileSync(file, 'utf8'));

test('every flag is a lossless WebP 256 pixels high, and the atlas has the full grid', () => {
  for (const key of FLAG_KEYS) {
    const file = fs.readFileSync(path.join(ASSETS, 'img', 'flag', `${key}.webp`));
    // VP8L is WebP's lossless bitstream.
    assert.strictEqual(file.toString('latin1', 12, 16), 'VP8L', key);
    const img = webp.decode(file);
    assert.strictEqual(img.height, 256, key);
    assert.ok(img.width >= 200 && img.width <= 660, `${key}: ${img.width}`);
  }
  const atlasImg = png.decode(fs.readFileSync(path.join(ASSETS, 'img', 'flags_atlas.png')));
  assert.deepStrictEqual([atlasImg.width, atlasImg.height], [2001, 1880]);
  // The last picture, the world, is drawn in its cell of the bottom row.
  let drawn = 0;
  for (let y = 1783; y < 1880; y++) {
    for (let x = 1145; x < 1286; x++) drawn += atlasImg.data[(y * 2001 + x) * 4 + 3] > 0 ? 1 : 0;
  }
  assert.ok(drawn > 500, `world picture covers ${drawn} pixels`);
});

test('every locale has a catalogue with the same keys, countries all translated', () => {
  const en = readPo(path.join(ASSETS, 'translations', 'en.po'));
  assert.ok(en.length > 300);
  const countries = new Set(Object.keys(JSON.parse(
    fs.readFileSync(path.join(ASSETS, 'json', 'map3d.json'), 'utf8'))));
  assert.ok(countries.size > 200, `${countries.size} countries`);
  for (const locale of LOCALES) {
    const entries = readPo(path.join(ASSETS, 'translations', `${locale}.po`));
    assert.deepStrictEqual(entries.map((e) => e.id), en.map((e) => e.id), locale);
    for (const e of entries) {
      if (countries.has(e.id)) assert.ok(e.str, `${locale}: ${e.id} untranslated`);
    }
  }
});

test('every capital is in its language\'s script, and exonyms are spelt the language\'s way', () => {
  const { SCRIPTS } = require('../src/capitals');
  const records = Object.values(JSON.parse(
    fs.readFileSync(path.join(ASSETS, 'json', 'map3d.json'), 'utf8')));
  const caps = new Set(records.map((r) => r.cap));
  const catalogue = {};
  for (const locale of LOCALES) {
    catalogue[locale] = new Map(readPo(path.join(ASSETS, 'translations', `${locale}.po`))
      .map((e) => [e.id, e.str]));
  }
  for (const [locale, script] of Object.entries(SCRIPTS)) {
    const slipped = [...caps].filter((c) => !script.test(catalogue[locale].get(c)));
    assert.deepStrictEqual(slipped, [], `${locale}: capitals not in the ${locale} script`);
  }
  const cases = [
    ['ja', 'Washington D.C.', 'ワシントンD.C.'], ['ko', 'Washington D.C.', '워싱턴 D.C.'],
    ['zh', 'Kyiv', '基辅'], ['zh', 'New Delhi', '新德里'], ['zh', 'Guatemala City', '危地马拉城'],
    ['zh', 'Panama City', '巴拿马城'], ['uk', 'New Delhi', 'Нью-Делі'],
    ['uk', 'Kuwait City', 'Ель-Кувейт'], ['uk', 'Guatemala City', 'Гватемала'],
    ['ru', 'Astana', 'Астана'], ['uk', 'Astana', 'Астана'], ['ja', 'Astana', 'アスタナ'],
    ['zh', 'Astana', '阿斯塔纳'], ['ko', 'Astana', '아스타나'],
    ['de', 'Beijing', 'Peking'], ['de', 'Moscow', 'Moskau'], ['de', 'Warsaw', 'Warschau'],
    ['fr', 'Warsaw', 'Varsovie'], ['fr', 'London', 'Londres'], ['fr', 'Beijing', 'Pékin'],
    ['es', 'London', 'Londres'], ['es', 'New Delhi', 'Nueva Delhi'],
    ['es', 'Guatemala City', 'Ciudad de Guatemala'], ['it', 'Moscow', 'Mosca'],
    ['pl', 'New Delhi', 'Nowe Delhi'], ['pt', 'London', 'Londres'],
    ['hu', 'New Delhi', 'Újdelhi'], ['nl', 'Brussels', 'Brussel'], ['cs', 'Vienna', 'Vídeň'],
    ['tr', 'Athens', 'Atina'], ['fi', 'Stockholm', 'Tukholma'], ['sv', 'Helsinki', 'Helsingfors'],
    ['de', 'South Pole', 'Südpol'], ['id', 'Kuwait City', 'Kota Kuwait'],
    // Written as in English, so left so.
    ['de', 'Berlin', 'Berlin'], ['fr', 'Paris', 'Paris'], ['es', 'Madrid', 'Madrid'],
  ];
  const wrong = cases.filter(([l, cap, want]) => catalogue[l].get(cap) !== want)
    .map(([l, cap, want]) => `${l} ${cap}: "${catalogue[l].get(cap)}", not "${want}"`);
  assert.deepStrictEqual(wrong, []);
  // Chinese in simplified characters throughout: converting changes nothing.
  const OpenCC = require('opencc-js');
  const toSimplified = OpenCC.Converter({ from: 'tw', to: 'cn' });
  const traditional = [...catalogue.zh.values()].filter((s) => toSimplified(s) !== s);
  assert.deepStrictEqual(traditional, []);
});

test('the fonts draw every character of every catalogue', (t) => {
  const python = '/usr/bin/python3';
  if (!fs.existsSync(python)) {
    t.skip('no Debian python3 with fontTools: run scripts/deps assets');
    return;
  }
  const chars = new Set();
  for (const locale of LOCALES) {
    for (const e of readPo(path.join(ASSETS, 'translations', `${locale}.po`))) {
      for (const c of e.id + e.str) chars.add(c.codePointAt(0));
    }
  }
  const script = 'import sys, json\nfrom fontTools.ttLib import TTFont\n' +
    'want = json.load(sys.stdin)\n' +
    'for f in sys.argv[1:]:\n' +
    '    cmap = TTFont(f).getBestCmap()\n' +
    '    print(json.dumps([c for c in want if c not in cmap]))\n';
  const fonts = ['resize1.ttf'].map((f) => path.join(ASSETS, 'Fonts', f));
  const out = execFileSync(python, ['-c', script, ...fonts], { input: JSON.stringify([...chars]) });
  const missing = out.toString().trim().split('\n').map((l) => JSON.parse(l));
  fonts.forEach((f, i) => assert.deepStrictEqual(missing[i], [], path.basename(f)));
  const licence = fs.readFileSync(path.join(ASSETS, 'Fonts', 'OFL.txt'), 'utf8');
  assert.ok(licence.includes('Open Font License'));
});

test('the sounds and icons are there and well formed', () => {
  for (const name of ['right', 'wrong', 'volume']) {
    const wav = fs.readFileSync(path.join(ASSETS, 'sound', `${name}.wav`));
    assert.strictEqual(wav.toString('latin1', 0, 4), 'RIFF', name);
    assert.strictEqual(wav.toString('latin1', 8, 12), 'WAVE', name);
    // Short: under a second of 16-bit mono at 44.1 kHz.
    assert.ok(wav.length > 5000 && wav.length < 88200, `${name}: ${wav.length} bytes`);
  }
  for (const rel of Object.values(ICONS)) {
    const img = png.decode(fs.readFileSync(path.join(ASSETS, 'img', 'pic', rel)));
    assert.deepStrictEqual([img.width, img.height], [132, 132], rel);
  }
});
