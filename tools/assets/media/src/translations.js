'use strict';
// Translation catalogues: the menu texts, every country key and every capital, for each locale.
const fs = require('fs');
const path = require('path');
const countries = require('i18n-iso-countries');
const worldCountries = require('world-countries');
const { LOCALES, MENU_TEXTS, TERRITORY_NAMES } = require('./texts');
const { writePo } = require('./po');
const OpenCC = require('opencc-js');
const capitals = require('./capitals');
const { supplementSource } = require('./capital_names');

// The least share of the capitals that must have a name of their own in each language: two
// points below what the sources gave when they were chosen (the table the build prints), so a
// drop means a source changed or a match broke. The gaps are small places (Road Town, Alofi,
// The Bottom) that no source names in every language; those keep their English name.
// Russian, Ukrainian, Japanese, Chinese and Korean have no floor: every capital must be written
// in their script.
const CAPITAL_FLOOR = {
  en: 1, de: 0.88, fr: 0.87, it: 0.85, es: 0.86, pl: 0.85, pt: 0.86, tr: 0.69, nn: 0.71,
  sv: 0.86, hu: 0.67, nl: 0.82, da: 0.85, fi: 0.86, cs: 0.67, id: 0.78,
};

// The Chinese catalogue is in simplified characters; some of GeoNames' and the name lists'
// Chinese names are in traditional ones (Taiwan's forms), converted here.
const toSimplified = OpenCC.Converter({ from: 'tw', to: 'cn' });

for (const l of LOCALES) countries.registerLocale(require(`i18n-iso-countries/langs/${l}.json`));

// world-countries' own translations, by the language codes it uses.
const WC_LANG = {
  de: 'deu', fr: 'fra', it: 'ita', es: 'spa', ko: 'kor', pl: 'pol', pt: 'por', zh: 'zho',
  ja: 'jpn', tr: 'tur', sv: 'swe', hu: 'hun', nl: 'nld', fi: 'fin', cs: 'ces', ru: 'rus',
};
const WC_BY_CCA3 = new Map(worldCountries.map((c) => [c.cca3, c]));

// The ISO name lists of these languages hold the official forms ("Republiek Albanië") or old
// spellings; world-countries' common names read better there.
const WC_FIRST = new Set(['nl', 'ko', 'ja']);

// Where the sources give a name that reads badly in a menu (an official form, a description,
// a bracketed note, a wrong entry), the common name, by locale and ISO code.
const NAME_FIXES = {
  de: { BN: 'Brunei', CD: 'Demokratische Republik Kongo', CZ: 'Tschechien', PS: 'Palästina',
    RU: 'Russland', US: 'Vereinigte Staaten' },
  fr: { BN: 'Brunei', SX: 'Sint-Maarten', CZ: 'Tchéquie', TZ: 'Tanzanie', US: 'États-Unis' },
  it: { MM: 'Myanmar', PS: 'Palestina', TW: 'Taiwan', CZ: 'Cechia' },
  es: { BN: 'Brunéi', CD: 'República Democrática del Congo', CG: 'República del Congo',
    CZ: 'Chequia', KP: 'Corea del Norte', KR: 'Corea del Sur', LA: 'Laos', SY: 'Siria' },
  ko: { CG: '콩고 공화국', DM: '도미니카 연방', DO: '도미니카 공화국',
    GS: '사우스조지아 사우스샌드위치 제도', IO: '영국령 인도양 지역', KP: '북한' },
  nl: { CD: 'Democratische Republiek Congo', CG: 'Republiek Congo' },
  pl: { CG: 'Republika Konga', CM: 'Kamerun', CI: 'Wybrzeże Kości Słoniowej' },
  uk: { BN: 'Бруней', CG: 'Республіка Конго', KP: 'Північна Корея', KR: 'Південна Корея',
    TW: 'Тайвань', VI: 'Американські Віргінські Острови' },
  pt: { CD: 'República Democrática do Congo', CG: 'República do Congo', PS: 'Palestina',
    MF: 'São Martinho', SX: 'Sint Maarten', VA: 'Vaticano' },
  zh: { TW: '台湾' },
  ja: { AE: 'アラブ首長国連邦', TW: '台湾' },
  tr: { CD: 'Demokratik Kongo Cumhuriyeti', CG: 'Kongo Cumhuriyeti', CV: 'Yeşil Burun Adaları',
    CY: 'Kıbrıs', CZ: 'Çekya', HK: 'Hong Kong', MO: 'Makao', PS: 'Filistin', SZ: 'Esvatini',
    US: 'Amerika Birleşik Devletleri' },
  nn: { CD: 'Kongo-Kinshasa', MM: 'Myanmar', PS: 'Palestina', SX: 'Sint Maarten',
    VG: 'Dei britiske Jomfruøyane', VI: 'Dei amerikanske Jomfruøyane' },
  sv: { MM: 'Myanmar' },
  da: { BN: 'Brunei', CG: 'Republikken Congo', IO: 'Britisk Territorium i Det Indiske Ocean',
    MF: 'Saint-Martin', MM: 'Myanmar', SX: 'Sint Maarten' },
  fi: { KP: 'Pohjois-Korea', KR: 'Etelä-Korea', VA: 'Vatikaani' },
  cs: { CG: 'Republika Kongo', CZ: 'Česko', MF: 'Svatý Martin', PS: 'Palestina', SX: 'Sint Maarten',
    US: 'Spojené státy' },
  ru: { AE: 'Объединённые Арабские Эмираты', CF: 'Центральноафриканская Республика',
    KR: 'Южная Корея', PS: 'Палестина', RU: 'Россия' },
  id: { BN: 'Brunei', CC: 'Kepulauan Cocos', CG: 'Republik Kongo', FK: 'Kepulauan Falkland',
    MF: 'Saint Martin', SX: 'Sint Maarten', UM: 'Kepulauan Terluar Kecil Amerika Serikat',
    VC: 'Saint Vincent dan Grenadine', VG: 'Kepulauan Virgin Britania Raya',
    VI: 'Kepulauan Virgin Amerika Serikat', VN: 'Vietnam' },
};

// The ISO lists lead with the official form ("Korea, Republic of"); a menu wants the name
// people use, which is the first form without a comma or brackets.
function plainName(names) {
  return names.find((n) => !/[,()]/.test(n));
}

function countryName(record, locale) {
  const name = sourceCountryName(record, locale);
  return locale === 'zh' ? toSimplified(name) : name;
}

function sourceCountryName(record, locale) {
  const own = TERRITORY_NAMES[record.fName];
  if (own && own[0] === record.key) return own[LOCALES.indexOf(locale)];
  if (locale === 'en') return record.key;
  const fix = record.iso2 && NAME_FIXES[locale] && NAME_FIXES[locale][record.iso2];
  if (fix) return fix;
  const iso = record.iso2 ? countries.getName(record.iso2, locale, { select: 'all' }) || [] : [];
  const plain = plainName(iso);
  const wc = record.iso3 && WC_LANG[locale] && WC_BY_CCA3.get(record.iso3);
  const wcName = wc && wc.translations[WC_LANG[locale]] && wc.translations[WC_LANG[locale]].common;
  if (WC_FIRST.has(locale) && wcName) return wcName;
  if (plain) return plain;
  if (wcName) return wcName;
  if (iso.length) return iso[0];
  throw new Error(`no ${locale} name for ${record.key} (${record.fName}, ${record.iso2})`);
}

function readRecords(file) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: run the geo step first`);
  const records = JSON.parse(fs.readFileSync(file, 'utf8'));
  if (!Array.isArray(records) || !records.length) throw new Error(`${file}: no records`);
  for (const r of records) {
    for (const f of ['key', 'fName', 'cap']) {
      if (typeof r[f] !== 'string' || !r[f]) {
        throw new Error(`${file}: record ${JSON.stringify(r)} has no ${f}`);
      }
    }
  }
  return records;
}

// The entries of one locale: the countries in the data's order, the flags without a country,
// the menu texts, then the capitals. A capital spelt like a key already listed (Singapore,
// Monaco) shares that entry. capitalNames maps a capital to its name per locale (null where no
// source has one, and the catalogue keeps the English name).
function catalogueEntries(records, flagOnly, locale, capitalNames = new Map()) {
  const li = LOCALES.indexOf(locale);
  if (li < 0) throw new Error(`unknown locale ${locale}`);
  const entries = [];
  const byId = new Map();
  const add = (id, str) => {
    if (byId.has(id)) return;
    const e = { id, str };
    byId.set(id, e);
    entries.push(e);
  };
  const names = new Map();
  for (const r of records) {
    const name = countryName(r, locale);
    // Two countries under one name could not be told apart on a card or in the list.
    if (names.has(name)) {
      throw new Error(`${locale}: ${r.key} and ${names.get(name)} are both "${name}"`);
    }
    names.set(name, r.key);
    add(r.key, name);
  }
  // Flags shown without a country of their own on the map (England, the European Union).
  for (const f of flagOnly) {
    const own = TERRITORY_NAMES[f.fName];
    if (!own || own[0] !== f.key) throw new Error(`no names for the flag ${f.fName} (${f.key})`);
    add(f.key, own[li]);
  }
  for (const [id, texts] of Object.entries(MENU_TEXTS)) add(id, texts[li]);
  for (const r of records) {
    const name = locale === 'en' ? r.cap : capitalNames.get(r.cap)?.[locale] ?? r.cap;
    add(r.cap, name);
  }
  return entries;
}

function buildTranslations(stage, recordsFile, flagOnlyFile) {
  const records = readRecords(recordsFile);
  const flagOnly = fs.existsSync(flagOnlyFile)
    ? JSON.parse(fs.readFileSync(flagOnlyFile, 'utf8'))
    : [];
  const dir = path.join(stage, 'translations');
  fs.mkdirSync(dir, { recursive: true });
  const capitalKeys = new Set(records.map((r) => r.cap));
  const sources = [supplementSource(capitalKeys, LOCALES), capitals.cldrSource(),
    capitals.geonamesSource()];
  const { names, warnings } = capitals.resolveCapitals(records, sources, LOCALES,
    { zh: toSimplified });
  for (const w of warnings) console.warn(`media: warning: ${w}`);
  const entriesOf = {};
  for (const locale of LOCALES) {
    entriesOf[locale] = catalogueEntries(records, flagOnly, locale, names);
  }
  // A capital spelt like a country shows the country's name: the count takes the catalogue's.
  const shown = (cap, locale) => entriesOf[locale].find((e) => e.id === cap)?.str ?? null;
  const cov = capitals.coverage(records, names, LOCALES, new Set(records.map((r) => r.key)),
    shown);
  console.log(`media: capitals with a name of their own (${warnings.length} warnings)\n` +
    capitals.coverageTable(cov));
  capitals.checkCoverage(cov, CAPITAL_FLOOR);
  const texts = new Set();
  const byLocale = {};
  for (const locale of LOCALES) {
    const entries = entriesOf[locale];
    for (const e of entries) {
      texts.add(e.id);
      texts.add(e.str);
    }
    byLocale[locale] = entries.map((e) => e.str);
    fs.writeFileSync(path.join(dir, `${locale}.po`), writePo(locale, entries));
  }
  return { texts, byLocale };
}

module.exports = { buildTranslations, catalogueEntries, countryName, plainName, readRecords };
