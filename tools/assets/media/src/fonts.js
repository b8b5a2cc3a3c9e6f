'use strict';
// The label fonts: one TrueType file with every character of every catalogue, written under the
// three names the labels load. Their licence goes beside them.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { LOCALES, LANGUAGE_NAMES } = require('./texts');

// Debian's python, which has fontTools; a python earlier on PATH may not.
const PYTHON = '/usr/bin/python3';
const NOTO_SANS = '/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf';
const NOTO_CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc';
const FAMILY = 'Atlas Tap Sans';
// The game's three fitting fonts ("resize1", "resize2", "resizeFit") are this one typeface; it
// is stored once, under the first name, and the game reads it for all three.
const FILE = 'resize1.ttf';
const LICENCE_SOURCES = [
  '/usr/share/doc/fonts-noto-core/copyright',
  '/usr/share/doc/fonts-noto-cjk/copyright',
];

// The OFL text as Debian ships it in the package's copyright file: the paragraph after
// "License: OFL-1.1" with its leading blank and "." for empty lines.
function oflText() {
  const text = fs.readFileSync(LICENCE_SOURCES[0], 'utf8');
  const m = text.match(/^License: OFL-1\.1\n((?: .*\n?)+)/m);
  if (!m) throw new Error(`${LICENCE_SOURCES[0]}: no OFL-1.1 licence text`);
  return m[1].split('\n').map((l) => (l === ' .' ? '' : l.replace(/^ /, ''))).join('\n').trim();
}

function licenceFile() {
  for (const f of [NOTO_SANS, NOTO_CJK, ...LICENCE_SOURCES]) {
    if (!fs.existsSync(f)) throw new Error(`${f} is missing: run scripts/deps assets`);
  }
  return [
    `${FAMILY} (${FILE}) is a Modified Version of Noto Sans`,
    'and Noto Sans CJK: a subset of their glyphs, merged into one font.',
    '',
    'Noto Sans: Copyright 2010, 2012-2020 Google Inc.; 2015-2020 Google LLC.',
    'Noto Sans CJK: Copyright 2014-2021 Adobe (http://www.adobe.com/), with Reserved Font Name',
    '"Source". The merged font does not use that name.',
    '',
    'This Font Software is licensed under the SIL Open Font License, Version 1.1.',
    '',
    'SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007',
    '',
    oflText(),
    '',
  ].join('\n');
}

function buildFonts(stage, texts, byLocale) {
  const all = [...texts, ...LANGUAGE_NAMES].join('');
  const pick = (l) => (byLocale[l] || []).join('');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'atlastap-font-'));
  try {
    const textsFile = path.join(tmp, 'texts.json');
    const texts = { all, zh: pick('zh'), ja: pick('ja'), ko: pick('ko') };
    fs.writeFileSync(textsFile, JSON.stringify(texts));
    const out = path.join(tmp, 'font.ttf');
    execFileSync(PYTHON, [path.join(__dirname, 'make_font.py'), NOTO_SANS, NOTO_CJK, textsFile,
      out, FAMILY], { stdio: ['ignore', 'inherit', 'inherit'] });
    const dir = path.join(stage, 'Fonts');
    fs.mkdirSync(dir, { recursive: true });
    fs.copyFileSync(out, path.join(dir, FILE));
    fs.writeFileSync(path.join(dir, 'OFL.txt'), licenceFile());
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

module.exports = { buildFonts, oflText, LOCALES };
