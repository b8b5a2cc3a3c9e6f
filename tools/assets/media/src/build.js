'use strict';
// Builds every media asset into a staging folder and only when all of it succeeded replaces the
// media parts of assets/, so a failed run never leaves a partial set behind.
const fs = require('fs');
const path = require('path');
const { buildFlags } = require('./flags');
const { buildFonts } = require('./fonts');
const { buildSounds } = require('./sounds');
const { buildIcons } = require('./icons');
const { buildTranslations } = require('./translations');

const ROOT = path.resolve(__dirname, '..', '..', '..', '..');
const WORK = path.join(ROOT, 'tools', 'assets', 'work');
const STAGE = path.join(ROOT, 'tools', 'assets', '.cache', 'media-stage');

// Everything under assets/ that this step owns; nothing else there is touched.
const OWNED = [
  'img/flag', 'img/flags_atlas.png', 'img/pic', 'Fonts', 'sound', 'translations',
];

function parseArgs(argv) {
  const opts = { assets: path.join(ROOT, 'assets'), only: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--assets') opts.assets = path.resolve(argv[++i]);
    else if (argv[i] === '--only') opts.only = new Set(argv[++i].split(','));
    else throw new Error(`unknown argument ${argv[i]}; use --assets DIR and --only a,b`);
  }
  return opts;
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  let catalogues = null;
  const steps = {
    // The fonts draw what the catalogues hold, so the catalogues come first.
    translations: () => {
      catalogues = buildTranslations(STAGE, path.join(WORK, 'records.json'),
        path.join(WORK, 'flag-only.json'));
    },
    fonts: () => buildFonts(STAGE, catalogues.texts, catalogues.byLocale),
    flags: () => buildFlags(STAGE, path.join(WORK, 'silhouettes')),
    sounds: () => buildSounds(STAGE),
    icons: () => buildIcons(STAGE),
  };
  fs.rmSync(STAGE, { recursive: true, force: true });
  fs.mkdirSync(STAGE, { recursive: true });
  for (const [name, step] of Object.entries(steps)) {
    const wanted = !opts.only || opts.only.has(name) ||
      (name === 'translations' && opts.only.has('fonts'));
    if (!wanted) continue;
    const t0 = Date.now();
    await step();
    console.log(`media: ${name} built in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  }
  for (const rel of OWNED) {
    const from = path.join(STAGE, rel);
    if (!fs.existsSync(from)) continue;
    const to = path.join(opts.assets, rel);
    fs.rmSync(to, { recursive: true, force: true });
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.cpSync(from, to, { recursive: true });
  }
  fs.rmSync(STAGE, { recursive: true, force: true });
}

main().catch((err) => {
  console.error(`media: build failed: ${err.message}`);
  process.exit(1);
});
