// Rebuilds the country data and map textures under assets/, and the hand-over files under
// tools/assets/work/: the records, flags and continent pictures for the media step, the meshes
// (OBJ text) for the mesh step, which packs them into the game's binary form. Builds everything in a staging folder first and
// moves it into place only when every check has passed.
import { mkdirSync, rmSync, writeFileSync, renameSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildData } from './data.mjs';
import { renderObj, collisionObj, pickDiscs, triangulate } from './mesh.mjs';
import { checkRecords, checkCentres, checkFlagKeys, checkCameraPositions,
  checkTriangulation, checkSmallOverlaps } from './checks.mjs';
import { silhouettes } from './silhouettes.mjs';
import { writeMapTextures } from './textures.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../../../..');

// --assets DIR and --work DIR send the output elsewhere (the reproducibility test uses them).
function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] ? resolve(process.argv[i + 1]) : fallback;
}
const assets = option('--assets', join(repo, 'assets'));
const work = option('--work', join(repo, 'tools/assets/work'));
const stage = join(work, 'stage-geo');

const FIELD_ORDER = ['cont', 'fName', 'uvs', 'ctrx', 'ctry', 'capPx', 'capPy', 'per', 'area', 'cap', 'w'];

function mapJson(records) {
  const lines = records.map((r) => {
    const rec = Object.fromEntries(FIELD_ORDER.map((f) => [f, r[f]]));
    return `${JSON.stringify(r.key)}: ${JSON.stringify(rec)}`;
  });
  return `{\n${lines.join(',\n')}\n}\n`;
}

function main() {
  const { records, neutral, flagOnly } = buildData();
  const faults = [...checkFlagKeys(), ...checkRecords(records), ...checkCameraPositions(records),
    ...checkTriangulation(records, triangulate), ...checkSmallOverlaps(records)];

  rmSync(stage, { recursive: true, force: true });
  for (const d of ['json', 'work/mesh/obj', 'work/mesh/col', 'img/map', 'work/silhouettes']) {
    mkdirSync(join(stage, d), { recursive: true });
  }

  const discs = pickDiscs(records);
  const picks = new Map();
  for (const r of records) {
    writeFileSync(join(stage, 'work/mesh/obj', `${r.fName}.obj`),
      renderObj(`${r.key}: country slab`, r.render, r.uvs));
    const col = collisionObj(`${r.key}: pick shape`, r.collision, discs.get(r.key));
    writeFileSync(join(stage, 'work/mesh/col', `${r.fName}.obj`), col.text);
    picks.set(r.key, col.triangles);
  }
  faults.push(...checkCentres(records, picks));
  if (faults.length) throw new Error(`the data does not add up:\n${faults.join('\n')}`);

  writeFileSync(join(stage, 'work/mesh/neutral.obj'),
    renderObj('Neutral land: areas no quiz asks about', neutral, null));
  writeFileSync(join(stage, 'json/map3d.json'), mapJson(records));

  const handOver = records.map((r) => ({
    key: r.key, fName: r.fName, cont: r.cont, iso2: r.iso2, iso3: r.iso3, cap: r.cap, w: r.w,
    capGeonameId: r.capGeonameId, capLonLat: r.capLonLat,
  }));
  writeFileSync(join(stage, 'work/records.json'), `${JSON.stringify(handOver, null, 1)}\n`);
  writeFileSync(join(stage, 'work/flag-only.json'), `${JSON.stringify(flagOnly, null, 1)}\n`);
  for (const [name, svg] of silhouettes(records)) {
    writeFileSync(join(stage, 'work/silhouettes', `${name}.svg`), svg);
  }
  writeMapTextures(records, neutral, join(stage, 'img/map'), work);

  // Everything is there: swap it in.
  const swaps = [['json', 'json'], ['img/map', 'img/map']];
  for (const [from, to] of swaps) {
    const dst = join(assets, to);
    mkdirSync(dirname(dst), { recursive: true });
    rmSync(dst, { recursive: true, force: true });
    renameSync(join(stage, from), dst);
  }
  for (const f of ['records.json', 'flag-only.json', 'silhouettes', 'mesh']) {
    const dst = join(work, f);
    if (existsSync(dst)) rmSync(dst, { recursive: true, force: true });
    renameSync(join(stage, 'work', f), dst);
  }
  rmSync(stage, { recursive: true, force: true });
  const counts = {};
  for (const r of records) counts[r.cont] = (counts[r.cont] ?? 0) + 1;
  console.log(`geo: ${records.length} records`, JSON.stringify(counts));
}

try {
  main();
} catch (e) {
  console.error(`geo build failed: ${process.env.GEO_DEBUG ? e.stack : e.message}`);
  process.exit(1);
}
