// Packs a test fixture's hand-written meshes (DIR/mesh/obj/*.obj drawn, DIR/mesh/col/*.obj pick
// shapes, DIR/mesh/neutral.obj if there) into DIR/mesh/map.meshes, each mesh at its full detail
// alone. The game's tests read that file as the game reads the real one.
//
//   node tools/assets/mesh/src/fixture.mjs tests/fixtures/map
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join, resolve } from 'node:path';
import { parseObj } from './obj.mjs';
import { packMeshes, KIND_DRAWN, KIND_PICK } from './pack.mjs';

const dir = resolve(process.argv[2] ?? '.');
const meshes = [];
const add = (file, name, kind) => {
  const m = parseObj(readFileSync(file, 'utf8'), basename(file), { pick: kind === KIND_PICK });
  meshes.push({ name, kind, vertices: m.vertices, levels: [{ indices: m.indices, error: 0 }] });
};
for (const [folder, prefix, kind] of [['obj', 'render', KIND_DRAWN], ['col', 'pick', KIND_PICK]]) {
  const d = join(dir, 'mesh', folder);
  for (const f of readdirSync(d).filter((n) => n.endsWith('.obj')).sort()) {
    add(join(d, f), `${prefix}/${f.slice(0, -4)}`, kind);
  }
}
if (existsSync(join(dir, 'mesh', 'neutral.obj'))) add(join(dir, 'mesh', 'neutral.obj'), 'neutral', KIND_DRAWN);
writeFileSync(join(dir, 'mesh', 'map.meshes'), (await packMeshes(meshes)).bytes);
console.log(`fixture: ${meshes.length} meshes into ${join(dir, 'mesh', 'map.meshes')}`);
