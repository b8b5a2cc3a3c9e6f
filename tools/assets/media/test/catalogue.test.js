'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { quote, writePo } = require('../src/po');
const { catalogueEntries, countryName } = require('../src/translations');
const { LOCALES, MENU_TEXTS, TERRITORY_NAMES } = require('../src/texts');

test('texts are escaped as gettext reads them', () => {
  const cases = [
    ['plain', '"plain"'],
    ['say "hi"', '"say \\"hi\\""'],
    ['a\\b', '"a\\\\b"'],
    ['two\nlines', '"two\\nlines"'],
    ['tab\there', '"tab\\there"'],
    ['Côte d’Ivoire', '"Côte d’Ivoire"'],
  ];
  for (const [text, want] of cases) assert.strictEqual(quote(text), want);
});

test('a catalogue has its header first and refuses a key twice', () => {
  const po = writePo('de', [{ id: 'easy', str: 'leicht' }]);
  assert.match(po, /^msgid ""\nmsgstr ""\n/);
  assert.match(po, /"Content-Type: text\/plain; charset=UTF-8\\n"/);
  assert.match(po, /"Language: de\\n"/);
  assert.match(po, /\n\nmsgid "easy"\nmsgstr "leicht"\n/);
  assert.throws(() => writePo('de', [{ id: 'a', str: '' }, { id: 'a', str: '' }]), /twice/);
  assert.throws(() => writePo('de', [{ id: '', str: 'x' }]), /header/);
});

test('every menu text and territory has a translation in every locale', () => {
  for (const [key, texts] of Object.entries({ ...MENU_TEXTS, ...TERRITORY_NAMES })) {
    assert.strictEqual(texts.length, LOCALES.length, key);
    texts.forEach((t, i) => {
      assert.ok(typeof t === 'string' && t.trim() === t && t, `${key} ${LOCALES[i]}`);
    });
  }
  // A key is its English text; the text has the case of a title or a button, the key need not.
  for (const key of Object.keys(MENU_TEXTS)) {
    assert.strictEqual(MENU_TEXTS[key][0].toLowerCase(), key.toLowerCase());
  }
  assert.strictEqual(MENU_TEXTS['try again'][0], 'Try again');
  assert.strictEqual(MENU_TEXTS['Australia and oceania'][0], 'Australia and Oceania');
  assert.strictEqual(MENU_TEXTS['country by name'][LOCALES.indexOf('tr')], 'İsimden ülke');
});

const record = (key, fName, iso2, iso3, cap = 'X') =>
  ({ key, fName, cont: 'Europe', iso2, iso3, cap });

test('country names come from the territory table, then the common ISO name', () => {
  const cases = [
    [record('Bonaire', 'Bonaire', null, 'BES'), 'ru', 'Бонайре'],
    [record('Saint Helena', 'SaintHelena', 'SH', 'SHN'), 'ru', 'Остров Святой Елены'],
    // Official forms with commas give way to the name in use.
    [record('Tanzania', 'Tanzania', 'TZ', 'TZA'), 'de', 'Tansania'],
    [record('Syria', 'Syria', 'SY', 'SYR'), 'de', 'Syrien'],
    [record('Germany', 'Germany', 'DE', 'DEU'), 'en', 'Germany'],
    [record('Albania', 'Albania', 'AL', 'ALB'), 'nl', 'Albanië'],
  ];
  for (const [r, locale, want] of cases) assert.strictEqual(countryName(r, locale), want, r.key);
  // A territory entry whose English name differs from the key is not silently used.
  assert.throws(() => countryName(record('Caribbean Netherlands', 'Bonaire', null, null), 'de'),
    /no de name/);
});

test('a catalogue lists each key once, with capitals sharing a country entry', () => {
  const records = [
    record('Singapore', 'Singapore', 'SG', 'SGP', 'Singapore'),
    record('Germany', 'Germany', 'DE', 'DEU', 'Berlin'),
  ];
  const entries = catalogueEntries(records, [], 'fr');
  const ids = entries.map((e) => e.id);
  assert.strictEqual(new Set(ids).size, ids.length);
  assert.deepStrictEqual(ids.slice(0, 2), ['Singapore', 'Germany']);
  assert.strictEqual(entries.find((e) => e.id === 'Singapore').str, 'Singapour');
  // Without a translated name a capital keeps its English one.
  assert.strictEqual(entries.find((e) => e.id === 'Berlin').str, 'Berlin');
  assert.strictEqual(entries.find((e) => e.id === 'easy').str, 'Facile');
  const en = catalogueEntries(records, [], 'en');
  assert.strictEqual(en.find((e) => e.id === 'Berlin').str, 'Berlin');
});

test('two countries that would share a translated name stop the build', () => {
  const twins = [
    record('Dominica', 'Dominica', 'DM', 'DMA'),
    record('Dominica again', 'Dominica', 'DM', 'DMA'),
  ];
  assert.throws(() => catalogueEntries(twins, [], 'de'), /both/);
});
