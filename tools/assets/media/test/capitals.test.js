'use strict';
const test = require('node:test');
const assert = require('node:assert');
const capitals = require('../src/capitals');
const { catalogueEntries } = require('../src/translations');
const { supplementSource } = require('../src/capital_names');

// A source that knows the names in its table: { cap: { locale: name } }.
const source = (name, table, root = {}) => ({
  name,
  lookup: (r, locale) => table[r.cap]?.[locale] ?? null,
  lookupRoot: (r) => root[r.cap] ?? null,
});
const record = (key, cap) => ({ key, fName: key.replace(/ /g, ''), cont: 'Europe', cap });

const records = [
  record('Finland', 'Helsinki'), // in one source
  record('Kenya', 'Nairobi'), // in two that agree
  record('Japan', 'Tokyo'), // in two that disagree
  record('Tuvalu', 'Funafuti'), // in none
];
const cldr = source('CLDR', {
  Helsinki: { ru: 'Хельсинки' }, Nairobi: { ru: 'Найроби' }, Tokyo: { ja: '東京' },
});
const geonames = source('GeoNames', { Nairobi: { ru: 'Найроби' }, Tokyo: { ja: '東京都' } });

test('capital names: one source, two that agree, two that disagree, none', () => {
  const { names, warnings } = capitals.resolveCapitals(records, [cldr, geonames],
    ['en', 'ru', 'ja']);
  assert.strictEqual(names.get('Helsinki').ru, 'Хельсинки');
  assert.strictEqual(names.get('Nairobi').ru, 'Найроби');
  // The first source wins, and the disagreement is reported, naming both.
  assert.strictEqual(names.get('Tokyo').ja, '東京');
  assert.strictEqual(warnings.length, 1);
  assert.match(warnings[0], /^ja: capital Tokyo of Japan: CLDR "東京", GeoNames "東京都"/);
  assert.strictEqual(names.get('Funafuti').ru, null);
  // English is the key itself.
  assert.strictEqual(names.get('Tokyo').en, 'Tokyo');

  // In the catalogue a capital with no name keeps its English one, never an empty text.
  const capText = (cap) => catalogueEntries([{ key: 'Bonaire', fName: 'Bonaire',
    cont: 'North America', iso2: null, iso3: null, cap }], [], 'ru', names)
    .find((e) => e.id === cap).str;
  assert.strictEqual(capText('Helsinki'), 'Хельсинки');
  assert.strictEqual(capText('Funafuti'), 'Funafuti');
});

test('a name with a note or hyphenation points, a root name, a key two places share', () => {
  const notes = source('CLDR', { Tripoli: { fr: 'Tripoli (Libye)' },
    Reykjavik: { fr: 'Reyk\u00adja\u00advi\u0301k' } }, { Kingston: 'Kingston' });
  const shared = [record('Aruba', 'Oranjestad'), record('Sint Eustatius', 'Oranjestad'),
    record('Libya', 'Tripoli'), record('Jamaica', 'Kingston'), record('Iceland', 'Reykjavik')];
  // Two places under one key: each source names only one of them, and differently.
  const byKey = (name, table) => ({ name, lookup: (r, l) => table[r.key]?.[l] ?? null });
  const aruba = byKey('GeoNames', { Aruba: { fr: 'Oranjestad' } });
  const statia = byKey('Odd', { 'Sint Eustatius': { fr: 'Oranjestadt' } });
  const { names, warnings } = capitals.resolveCapitals(shared, [notes, aruba, statia], ['fr']);
  assert.strictEqual(names.get('Tripoli').fr, 'Tripoli');
  // No hyphenation points, and composed accents.
  assert.strictEqual(names.get('Reykjavik').fr, 'Reykjav\u00edk');
  // A root name is only a fallback: it fills a gap and never counts as a disagreement.
  assert.strictEqual(names.get('Kingston').fr, 'Kingston');
  // The first place keeps the shared key's name; the other place's differing name is reported.
  assert.strictEqual(names.get('Oranjestad').fr, 'Oranjestad');
  assert.deepStrictEqual(warnings, ['fr: capital Oranjestad of Sint Eustatius is "Oranjestadt", ' +
    'of Aruba "Oranjestad"; the catalogue keeps "Oranjestad"']);
});

test('the coverage table counts names of their own and fails below a floor', () => {
  // Languages without a script of their own count the names any source has.
  const latin = source('CLDR', { Helsinki: { fr: 'Helsinki', de: 'Helsinki' },
    Nairobi: { fr: 'Nairobi' }, Tokyo: { fr: 'Tokyo' } });
  const { names } = capitals.resolveCapitals(records, [latin], ['en', 'fr', 'de']);
  // A capital spelt like a country (a city state) has the country's translated name.
  const withCityState = [...records, record('Singapore', 'Singapore')];
  const cov = capitals.coverage(withCityState, names, ['en', 'fr', 'de'],
    new Set(withCityState.map((r) => r.key)));
  assert.deepStrictEqual(cov, {
    en: { own: 5, total: 5 }, fr: { own: 4, total: 5 }, de: { own: 2, total: 5 },
  });
  const table = capitals.coverageTable(cov);
  assert.match(table, /^fr\s+4 \/ 5\s+80\.0 %$/m);
  assert.match(table, /^de\s+2 \/ 5\s+40\.0 %$/m);
  capitals.checkCoverage(cov, { en: 1, fr: 0.8, de: 0.4 });
  assert.throws(() => capitals.checkCoverage(cov, { en: 1, fr: 0.8, de: 0.5 }),
    /too few capitals .*de 2\/5/);
  // A locale without a floor of its own must be complete.
  assert.throws(() => capitals.checkCoverage(cov, { en: 1, fr: 0.8 }), /de 2\/5/);
});

test('time-zone table places read to the minute or the second', () => {
  const cases = [
    ['+6010+02458', [24 + 58 / 60, 60 + 10 / 60]],
    ['-0117+03649', [36 + 49 / 60, -(1 + 17 / 60)]],
    ['+4043-07400', [-74, 40 + 43 / 60]],
    ['-131524-1724130', [-(172 + 41 / 60 + 30 / 3600), -(13 + 15 / 60 + 24 / 3600)]],
  ];
  for (const [text, want] of cases) {
    const got = capitals.zoneTabPlace(text);
    assert.ok(Math.abs(got[0] - want[0]) < 1e-9 && Math.abs(got[1] - want[1]) < 1e-9, text);
  }
  assert.strictEqual(capitals.zoneTabPlace('60N 24E'), null);
});

test('a time zone names a capital only where it lies there under the same name', () => {
  const cldr = capitals.cldrSource();
  const at = (cap, capLonLat) => ({ key: 'X', cap, capLonLat });
  assert.strictEqual(cldr.lookup(at('Helsinki', [24.9354, 60.1695]), 'ru'), 'Хельсинки');
  // Norwegian Nynorsk takes what CLDR gives Norwegian as a whole.
  assert.strictEqual(cldr.lookup(at('Helsinki', [24.9354, 60.1695]), 'nn'), 'Helsingfors');
  // America/Aruba lies at Oranjestad but is named after the island.
  assert.strictEqual(cldr.lookup(at('Oranjestad', [-70.027, 12.524]), 'ru'), null);
  // The right name in the wrong place (another country's Helsinki) matches no zone.
  assert.strictEqual(cldr.lookup(at('Helsinki', [10, 50]), 'ru'), null);
  // German keeps the root's name, which CLDR gives it as its own.
  assert.strictEqual(cldr.lookup(at('Nairobi', [36.8167, -1.2833]), 'de'), null);
  assert.strictEqual(cldr.lookupRoot(at('Nairobi', [36.8167, -1.2833])), 'Nairobi');
});

test('GeoNames names a capital by its GeoNames id', () => {
  const geonames = capitals.geonamesSource();
  assert.strictEqual(geonames.lookup({ cap: 'Helsinki', capGeonameId: 658225 }, 'fi'), 'Helsinki');
  assert.strictEqual(geonames.lookup({ cap: 'Berlin', capGeonameId: 2950159 }, 'cs'), 'Berlín');
  assert.strictEqual(geonames.lookup({ cap: 'Berlin', capGeonameId: null }, 'cs'), null);
});

test('the table comes first, its disagreements are printed, and its slips stop the build', () => {
  const keys = new Set(records.map((r) => r.cap));
  const table = supplementSource(keys, ['en', 'ru', 'ja'], [
    ['Tokyo', 'ja', 'とうきょう', 'ja.wikipedia'], ['Funafuti', 'ru', 'Фунафути', 'ru.wikipedia'],
  ]);
  const { names, warnings } = capitals.resolveCapitals(records, [table, cldr, geonames],
    ['en', 'ru', 'ja']);
  assert.strictEqual(names.get('Tokyo').ja, 'とうきょう');
  assert.strictEqual(names.get('Funafuti').ru, 'Фунафути');
  assert.match(warnings.find((w) => w.includes('Tokyo')),
    /table "とうきょう", CLDR "東京", GeoNames "東京都"; took "とうきょう"/);
  const bad = [
    [['Atlantis', 'ru', 'Атлантида', 'ru.wikipedia'], /no capital Atlantis/],
    [['Tokyo', 'xx', 'Tokio', 'xx.wikipedia'], /no language xx/],
    [['Tokyo', 'en', 'Tokio', 'en.wikipedia'], /no language en/],
    [['Tokyo', 'ja', ' 東京', 'ja.wikipedia'], /no name/],
    [['Tokyo', 'ja', '東京', ''], /no source/],
  ];
  for (const [row, message] of bad) {
    assert.throws(() => supplementSource(keys, ['en', 'ru', 'ja'], [row]), message);
  }
  assert.throws(() => supplementSource(keys, ['en', 'ja'], [['Tokyo', 'ja', '東京', 'a'],
    ['Tokyo', 'ja', '東京都', 'b']]), /twice/);
});

test('a capital left in Latin letters in a language of its own script stops the build', () => {
  const { names } = capitals.resolveCapitals(records, [cldr, geonames], ['en', 'ru', 'ja']);
  // Names pass through a language's converter before they are compared: no disagreement left.
  const converted = capitals.resolveCapitals(records, [cldr, geonames], ['ja'],
    { ja: (n) => n.replace(/都$/, '') });
  assert.strictEqual(converted.names.get('Tokyo').ja, '東京');
  assert.deepStrictEqual(converted.warnings, []);
  const cov = capitals.coverage(records, names, ['ru', 'ja'], new Set(),
    (cap, locale) => (cap === 'Funafuti' && locale === 'ja' ? 'フナフティ' : null));
  // "ワシントンD.C." would count: one letter of the script is enough.
  assert.deepStrictEqual(cov.ru, { own: 2, total: 4, missing: ['Tokyo', 'Funafuti'] });
  assert.deepStrictEqual(cov.ja, { own: 2, total: 4, missing: ['Helsinki', 'Nairobi'] });
  assert.throws(() => capitals.checkCoverage(cov, {}),
    /not written in their language's script: ru: Tokyo, Funafuti; ja: Helsinki, Nairobi/);
});
