'use strict';
// Capital names in every locale, from open sources matched by identifier, never by the English
// spelling alone:
//   - CLDR's exemplar cities of the time zones (cldr-dates-full): a zone counts for a capital only
//     when the time-zone table places the zone at the capital and the zone's English city is the
//     capital's name (America/Aruba lies at Oranjestad but is called after the island);
//   - GeoNames' alternate names (Debian's libgeonames-common: one gettext catalogue per language,
//     keyed by GeoNames id), by the id of the city the geographic step took as the capital.
// A name two sources give differently is a warning to check; the first source in order wins.
const fs = require('fs');
const path = require('path');
const gettextParser = require('gettext-parser');

const CLDR_MAIN = path.dirname(require.resolve('cldr-dates-full/package.json'));
const PARENTS = require('cldr-core/supplemental/parentLocales.json').supplemental.parentLocales
  .parentLocale;
const ZONE_TAB = '/usr/share/zoneinfo/zone.tab';
const GEONAMES_DIR = '/usr/share/locale';
// A zone lies at a capital when its place in the table is this near (degrees): the table gives
// the zone's city to the minute, GeoNames the city's centre.
const ZONE_NEAR = 0.25;

const fold = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[^a-z0-9]/g, '');

// "+6010+02458" or "+601000+0245800" as [lon, lat] in degrees.
function zoneTabPlace(coords) {
  const m = /^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$/.exec(coords);
  if (!m) return null;
  const deg = (sign, d, mm, ss) =>
    (sign === '-' ? -1 : 1) * (Number(d) + Number(mm) / 60 + Number(ss ?? 0) / 3600);
  return [deg(m[5], m[6], m[7], m[8]), deg(m[1], m[2], m[3], m[4])];
}

function readZoneTab(file = ZONE_TAB) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: run scripts/deps assets (tzdata)`);
  const zones = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [cc, coords, id] = line.split('\t');
    const place = zoneTabPlace(coords ?? '');
    if (!place || !id) throw new Error(`${file}: unreadable line ${JSON.stringify(line)}`);
    zones.push({ cc, id, lon: place[0], lat: place[1] });
  }
  return zones;
}

function cldrZones(locale) {
  const file = path.join(CLDR_MAIN, 'main', locale, 'timeZoneNames.json');
  if (!fs.existsSync(file)) return {};
  return JSON.parse(fs.readFileSync(file, 'utf8')).main[locale].dates.timeZoneNames.zone;
}

function exemplarIn(zones, tzId) {
  let node = zones;
  for (const part of tzId.split('/')) node = node?.[part];
  return typeof node?.exemplarCity === 'string' ? node.exemplarCity : null;
}

// CLDR keeps in each locale only what differs from its parent: a locale's exemplar is its own,
// its parent's, or the root's, which is the zone's own city name where the root has none.
function cldrSource() {
  const cache = new Map();
  const zonesOf = (l) => {
    if (!cache.has(l)) cache.set(l, cldrZones(l));
    return cache.get(l);
  };
  // "nn" -> "no", "pt-PT" -> "pt"; the root ("und") is not part of the chain.
  const parentOf = (l) => PARENTS[l] ?? (l.includes('-') ? l.replace(/-[^-]+$/, '') : null);
  const chain = (locale) => {
    const out = [];
    for (let l = locale; l && l !== 'und'; l = parentOf(l)) out.push(l);
    return out;
  };
  const rootName = (tzId) =>
    exemplarIn(zonesOf('und'), tzId) ?? tzId.split('/').pop().replace(/_/g, ' ');
  const zones = readZoneTab();
  const zoneOf = (record) => {
    if (!record.capLonLat) return null;
    const [lon, lat] = record.capLonLat;
    const k = Math.cos((lat * Math.PI) / 180);
    const near = zones.filter((z) => Math.hypot((z.lon - lon) * k, z.lat - lat) <= ZONE_NEAR);
    return near.find((z) => fold(englishName(z.id)) === fold(record.cap)) ?? null;
  };
  const englishName = (tzId) => exemplarIn(zonesOf('en'), tzId) ?? rootName(tzId);
  return {
    name: 'CLDR',
    // Own or inherited from a parent language: a translator's word for this language.
    lookup(record, locale) {
      const z = zoneOf(record);
      if (!z) return null;
      for (const l of chain(locale)) {
        const n = exemplarIn(zonesOf(l), z.id);
        if (n) return n;
      }
      return null;
    },
    // The root's name, which CLDR gives every locale that has none of its own.
    lookupRoot(record) {
      const z = zoneOf(record);
      return z ? englishName(z.id) : null;
    },
  };
}

function geonamesSource(dir = GEONAMES_DIR) {
  const cache = new Map();
  const catalogue = (locale) => {
    if (cache.has(locale)) return cache.get(locale);
    const file = path.join(dir, locale, 'LC_MESSAGES', 'geonames.mo');
    let names = new Map();
    if (fs.existsSync(file)) {
      const mo = gettextParser.mo.parse(fs.readFileSync(file));
      for (const e of Object.values(mo.translations[''] ?? {})) {
        if (e.msgid && e.msgstr?.[0]) names.set(e.msgid, e.msgstr[0]);
      }
    }
    cache.set(locale, names);
    return names;
  };
  if (!fs.existsSync(path.join(dir, 'en', 'LC_MESSAGES', 'geonames.mo'))) {
    throw new Error(`no GeoNames catalogues under ${dir}: ` +
      'run scripts/deps assets (libgeonames-common)');
  }
  return {
    name: 'GeoNames',
    lookup(record, locale) {
      if (record.capGeonameId == null) return null;
      return catalogue(locale).get(String(record.capGeonameId)) ?? null;
    },
  };
}

const usable = (name) => typeof name === 'string' && name.trim() === name && name !== '' &&
  !/[\n\r\t]/.test(name);
// A name may carry a note in brackets: the country of a city that shares its name with another
// ("Tripoli (Libye)") or a former name ("Nuuk (Godthåb)"). The card names the capital alone.
// Hyphenation points (CLDR's German "Reyk\u00ADja\u00ADvík") and other invisible marks are
// dropped: the card fits a name by shrinking it, never by breaking a word.
const withoutNote = (name) => name.replace(/\s*\([^)]*\)$/, '')
  .replace(/[\u00ad\u200b-\u200d\u2060\ufeff]/g, '').normalize('NFC');

// sources: [{ name, lookup(record, locale), lookupRoot?(record) }] in order of preference.
// convert: per locale, a function every name found is passed through first (Chinese sources
// that write traditional characters, for a catalogue in simplified ones).
// Returns, for every capital key, its name per locale (null where no source has one), and the
// warnings: sources that disagree, and places that share a key under different names.
function resolveCapitals(records, sources, locales, convert = {}) {
  const names = new Map();
  const warnings = [];
  for (const r of records) {
    const own = names.get(r.cap);
    const per = {};
    for (const locale of locales) {
      if (locale === 'en') {
        per[locale] = r.cap;
        continue;
      }
      const found = [];
      const converted = convert[locale] ?? ((n) => n);
      for (const s of sources) {
        const n = s.lookup(r, locale);
        if (usable(n)) found.push({ source: s.name, name: converted(withoutNote(n)) });
      }
      let pick = found[0]?.name ?? null;
      const other = found.find((f) => f.name !== pick);
      if (other) {
        warnings.push(`${locale}: capital ${r.cap} of ${r.key}: ${found.map((f) =>
          `${f.source} "${f.name}"`).join(', ')}; took "${pick}"`);
      }
      if (pick === null) {
        for (const s of sources) {
          const n = s.lookupRoot?.(r);
          if (usable(n)) {
            pick = converted(withoutNote(n));
            break;
          }
        }
      }
      if (own && own[locale] !== null && pick !== null && own[locale] !== pick) {
        warnings.push(`${locale}: capital ${r.cap} of ${r.key} is "${pick}", of ${own.key} ` +
          `"${own[locale]}"; the catalogue keeps "${own[locale]}"`);
      }
      per[locale] = own && own[locale] !== null ? own[locale] : pick;
    }
    names.set(r.cap, { ...per, key: own?.key ?? r.key });
  }
  return { names, warnings };
}

// The languages whose capitals must all be written in their own script: a name counts when it
// has one letter of it ("ワシントンD.C." does).
const SCRIPTS = {
  ru: /\p{Script=Cyrillic}/u,
  uk: /\p{Script=Cyrillic}/u,
  ja: /[\p{Script=Hiragana}\p{Script=Katakana}\p{Script=Han}]/u,
  zh: /\p{Script=Han}/u,
  ko: /\p{Script=Hangul}/u,
};

// Per locale: the distinct capitals, and those with a name of their own: in a language of its
// own script, a catalogue text (shown) in that script; elsewhere a name from a source, or the
// translated country name of a capital spelt like its country.
function coverage(records, names, locales, countryKeys, shown = () => null) {
  const caps = [...new Set(records.map((r) => r.cap))];
  const out = {};
  for (const locale of locales) {
    const script = SCRIPTS[locale];
    const hasOwn = (c) => (script ? script.test(shown(c, locale) ?? names.get(c)?.[locale] ?? c)
      : countryKeys.has(c) || names.get(c)?.[locale] != null);
    const missing = caps.filter((c) => !hasOwn(c));
    out[locale] = { own: caps.length - missing.length, total: caps.length };
    if (script) out[locale].missing = missing;
  }
  return out;
}

function coverageTable(cov) {
  const lines = ['locale  own / all   share'];
  for (const [locale, { own, total }] of Object.entries(cov)) {
    lines.push(`${locale.padEnd(6)}  ${String(own).padStart(3)} / ${String(total).padEnd(3)}  ` +
      `${((100 * own) / total).toFixed(1).padStart(5)} %`);
  }
  return lines.join('\n');
}

// floors: the least share per locale.
// A language of its own script must have every capital in it; the message names those that
// are not.
function checkCoverage(cov, floors) {
  const latin = Object.entries(cov).filter(([, c]) => c.missing?.length)
    .map(([l, c]) => `${l}: ${c.missing.join(', ')}`);
  if (latin.length) {
    throw new Error(`capitals not written in their language's script: ${latin.join('; ')}`);
  }
  const low = Object.entries(cov).filter(([l, c]) => c.own / c.total < (floors[l] ?? 1))
    .map(([l, c]) => `${l} ${c.own}/${c.total} (at least ${Math.round(100 * (floors[l] ?? 1))} %)`);
  if (low.length) throw new Error(`too few capitals have a name of their own: ${low.join(', ')}`);
}

module.exports = {
  cldrSource, geonamesSource, resolveCapitals, coverage, coverageTable, checkCoverage,
  zoneTabPlace, SCRIPTS,
};
