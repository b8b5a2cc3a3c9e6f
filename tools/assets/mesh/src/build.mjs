// Packs the geographic step's meshes (OBJ text under tools/assets/work/mesh/) into the game's one
// mesh file, assets/mesh/map.meshes: each country's drawn slab with its coarser levels of detail,
// its pick shape as it stands, and the neutral land.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseObj } from './obj.mjs';
import { levelsOfDetail } from './lod.mjs';
import { packMeshes, KIND_DRAWN, KIND_PICK } from './pack.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../../../..');

// Largest geometric error of each coarser level, in map units. The game takes the coarsest level
// whose error stays under about a pixel; from the top of the camera's range a unit is about half
// a pixel, at its lowest point about 25 pixels, where only the full mesh will do.
export const LEVEL_ERRORS = [0.05, 0.2, 0.8, 2.0];

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] ? resolve(process.argv[i + 1]) : fallback;
}

export async function buildPack(work) {
  const records = JSON.parse(readFileSync(join(work, 'records.json'), 'utf8'));
  const read = (rel) => parseObj(readFileSync(join(work, 'mesh', rel), 'utf8'), rel);
  const drawn = records.map((r) => ({ name: `render/${r.fName}`, ...read(`obj/${r.fName}.obj`) }));
  drawn.push({ name: 'neutral', ...read('neutral.obj') });
  const lods = await levelsOfDetail(drawn, LEVEL_ERRORS);
  const meshes = drawn.map((m, i) => ({
    name: m.name, kind: KIND_DRAWN,
    ...usedVertices([...m.vertices, ...lods[i].vertices], lods[i].levels),
  }));
  for (const r of records) {
    const pick = parseObj(readFileSync(join(work, 'mesh', `col/${r.fName}.obj`), 'utf8'),
      `col/${r.fName}.obj`, { pick: true });
    meshes.push({ name: `pick/${r.fName}`, kind: KIND_PICK, vertices: pick.vertices,
      levels: [{ indices: pick.indices, error: 0 }] });
  }
  return { ...await packMeshes(meshes), meshes };
}

// The vertices some level uses, the levels' indices renumbered to match: the walls the levels
// leave out leave their corners unused.
function usedVertices(vertices, levels) {
  const renumbered = new Map();
  const kept = [];
  const number = (i) => {
    let n = renumbered.get(i);
    if (n === undefined) {
      n = kept.length;
      kept.push(vertices[i]);
      renumbered.set(i, n);
    }
    return n;
  };
  const out = levels.map((l) => ({ ...l, indices: l.indices.map(number) }));
  return { vertices: kept, levels: out };
}

async function main() {
  const assets = option('--assets', join(repo, 'assets'));
  const work = option('--work', join(repo, 'tools/assets/work'));
  const { bytes, parts, meshes } = await buildPack(work);
  const stage = join(work, 'stage-mesh');
  rmSync(stage, { recursive: true, force: true });
  mkdirSync(stage, { recursive: true });
  // Each part of the pack in a zstd frame of its own (Debian's zstd, level 19), one after the
  // other: the codecs' output is made for a general compressor on top, and a run that draws
  // nothing unpacks the first frame alone. Compressed from files, not a pipe, so that each frame
  // records the unpacked size the game allocates up front.
  const files = parts.map((end, i) => {
    const file = join(stage, `part${i}`);
    writeFileSync(file, bytes.subarray(i === 0 ? 0 : parts[i - 1], end));
    return file;
  });
  execFileSync('zstd', ['-19', '-q', '-f', '--no-progress', ...files]);
  writeFileSync(join(stage, 'map.meshes'),
    Buffer.concat(files.map((f) => readFileSync(`${f}.zst`))));
  for (const f of files) {
    rmSync(f);
    rmSync(`${f}.zst`);
  }
  const dst = join(assets, 'mesh');
  rmSync(dst, { recursive: true, force: true });
  renameSync(stage, dst);
  const triangles = (level) => meshes.filter((m) => m.kind === KIND_DRAWN)
    .reduce((n, m) => n + (m.levels[level]?.indices.length ?? 0) / 3, 0);
  console.log(`mesh: ${meshes.length} meshes, ${bytes.length} bytes, ` +
    `${statSync(join(dst, 'map.meshes')).size} compressed in ${parts.length} frames; ` +
    'drawn triangles by level:',
    meshes[0].levels.map((_, i) => triangles(i)).join(' '));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    console.error(`mesh build failed: ${process.env.MESH_DEBUG ? e.stack : e.message}`);
    process.exit(1);
  });
}
