// The mesh step's rules: packed numbers come back exactly, coarser levels stay watertight where
// countries meet and have walls along their coasts alone, and the committed file holds every
// mesh the game asks for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { MeshoptDecoder } from 'meshoptimizer';
import { levelsOfDetail } from '../src/lod.mjs';
import { packMeshes, MAGIC, VERSION, KIND_DRAWN, KIND_PICK, DRAWN_STRIDE, PICK_STRIDE } from '../src/pack.mjs';
import { parseObj } from '../src/obj.mjs';

const assets = fileURLToPath(new URL('../../../../assets/', import.meta.url));

// Reads a pack back into { name, kind, vertices, levels, box } with whole-number vertices, and
// where each mesh's buffers end.
async function readPack(bytes) {
  await MeshoptDecoder.ready;
  assert.ok(bytes.subarray(0, 8).equals(MAGIC));
  assert.equal(bytes.readUInt32LE(8), VERSION);
  const count = bytes.readUInt32LE(12);
  let at = 16;
  const table = [];
  for (let i = 0; i < count; ++i) {
    const kind = bytes[at], len = bytes[at + 1];
    const name = bytes.toString('utf8', at + 2, at + 2 + len);
    at += 2 + len;
    const vertexCount = bytes.readUInt32LE(at), indexCount = bytes.readUInt32LE(at + 4);
    const levelCount = bytes[at + 8];
    at += 9;
    const levels = [];
    for (let l = 0; l < levelCount; ++l, at += 12) {
      levels.push({ first: bytes.readUInt32LE(at), count: bytes.readUInt32LE(at + 4),
        error: bytes.readFloatLE(at + 8) });
    }
    const box = [0, 1, 2, 3, 4, 5].map((k) => bytes.readInt32LE(at + 4 * k));
    at += 24;
    table.push({ name, kind, vertexCount, indexCount, levels, box,
      vb: bytes.readUInt32LE(at), ib: bytes.readUInt32LE(at + 4) });
    at += 8;
  }
  const out = [];
  for (const { name, kind, vertexCount, indexCount, levels, box, vb, ib } of table) {
    const stride = kind === KIND_DRAWN ? DRAWN_STRIDE : PICK_STRIDE;
    const raw = new Uint8Array(vertexCount * stride);
    MeshoptDecoder.decodeVertexBuffer(raw, vertexCount, stride, bytes.subarray(at, at + vb));
    at += vb;
    const idx = new Uint32Array(indexCount);
    MeshoptDecoder.decodeIndexBuffer(new Uint8Array(idx.buffer), indexCount, 4, bytes.subarray(at, at + ib));
    at += ib;
    const b = Buffer.from(raw.buffer);
    const vertices = [];
    for (let v = 0; v < vertexCount; ++v) {
      const o = v * stride;
      vertices.push(kind === KIND_PICK
        ? { p: [b.readInt32LE(o), b.readInt32LE(o + 8), b.readInt32LE(o + 4)] }
        : { p: [b.readInt32LE(o), b.readInt16LE(o + 8), b.readInt32LE(o + 4)],
          n: [b.readInt16LE(o + 10), b.readInt16LE(o + 12), b.readInt16LE(o + 14)],
          uv: [b.readUInt16LE(o + 16), b.readUInt16LE(o + 18)] });
    }
    out.push({ name, kind, vertices, box, end: at,
      levels: levels.map((l) => ({ indices: [...idx.subarray(l.first, l.first + l.count)], error: l.error })) });
  }
  assert.equal(at, bytes.length, 'bytes after the last mesh');
  return out;
}

// The box of the vertices as the table must give it: lowest corner, then highest.
const boxOf = (vertices) => [0, 1, 2].map((k) => Math.min(...vertices.map((v) => v.p[k])))
  .concat([0, 1, 2].map((k) => Math.max(...vertices.map((v) => v.p[k]))));

// Two countries side by side, each a fan of top faces around its centre: a jagged land border
// along x = 0 and jagged coasts around, in the geographic step's whole numbers.
function twoCountries() {
  const up = [0, 1000, 0];
  const country = (side) => {
    const ring = [];
    for (let i = 0; i <= 40; ++i) ring.push([((i * 7) % 5) * 10, -10000 + 500 * i]);  // border
    for (let i = 1; i < 40; ++i) ring.push([side * 250 * i, 10000 + ((i * 3) % 4) * 15]);  // coast
    for (let i = 40; i >= 0; --i) ring.push([side * 10000 + ((i * 5) % 3) * 20, -10000 + 500 * i]);
    for (let i = 39; i > 0; --i) ring.push([side * 250 * i, -10000 - ((i * 3) % 4) * 15]);
    const vertices = ring.map(([x, z]) => ({ p: [x, 600, z], n: up, uv: [0, 0] }));
    vertices.push({ p: [side * 5000, 600, 0], n: up, uv: [0, 0] });
    const c = vertices.length - 1, indices = [];
    for (let i = 0; i < ring.length; ++i) {
      const a = i, b = (i + 1) % ring.length;
      indices.push(...(side < 0 ? [c, a, b] : [c, b, a]));
    }
    // A wall under every edge of the outline, the land border's too, as the geographic step
    // builds them.
    for (let i = 0; i < ring.length; ++i) {
      const [a, b] = [ring[i], ring[(i + 1) % ring.length]];
      const len = Math.hypot(b[0] - a[0], b[1] - a[1]);
      const n = [Math.round(1000 * (b[1] - a[1]) / len), 0, Math.round(-1000 * (b[0] - a[0]) / len)];
      const at = vertices.length;
      for (const [[x, z], y] of [[a, 600], [a, 0], [b, 0], [b, 600]]) {
        vertices.push({ p: [x, y, z], n, uv: [0, 0] });
      }
      indices.push(at, at + 1, at + 2, at, at + 2, at + 3);
    }
    return { vertices, indices };
  };
  return [country(-1), country(1)];
}

const key = (v) => `${v.p[0]},${v.p[2]}`;
// Directed position edges of the top faces of a level, over every mesh.
function topEdges(meshes, levelOf) {
  const edges = new Set();
  meshes.forEach((m, i) => {
    const idx = levelOf(m, i);
    for (let t = 0; t < idx.length; t += 3) {
      const tri = [0, 1, 2].map((k) => m.vertices[idx[t + k]]);
      if (!tri.every((v) => v.p[1] === 600 && v.n[1] > 0)) continue;
      for (let k = 0; k < 3; ++k) edges.add(`${key(tri[k])}>${key(tri[(k + 1) % 3])}`);
    }
  });
  return edges;
}
const openEdges = (edges) => [...edges].filter((e) => !edges.has(e.split('>').reverse().join('>')));

test('every level keeps the land border closed and walls the coast alone', async () => {
  const meshes = twoCountries();
  const lods = await levelsOfDetail(meshes, [0.05, 0.2]);
  const all = meshes.map((m, i) => ({ vertices: [...m.vertices, ...lods[i].vertices] }));
  const tops = (idx, m) => idx.filter((_, t) => t % 3 === 0 &&
    [0, 1, 2].every((k) => m.vertices[idx[t + k]].p[1] === 600 && m.vertices[idx[t + k]].n[1] > 0));
  // The full level keeps every top face of the geographic step, and drops walls alone.
  meshes.forEach((m, i) => assert.deepEqual(tops(lods[i].levels[0].indices, all[i]), tops(m.indices, m)));
  for (let level = 0; level < 3; ++level) {
    const tris = (m, i) => lods[i].levels[level].indices;
    if (level > 0) {
      assert.ok(tris(null, 0).length < lods[0].levels[0].indices.length, `level ${level} is coarser`);
    }
    const open = openEdges(topEdges(all, tris));
    assert.ok(open.length > 0);
    for (const e of open) {
      const [a, b] = e.split('>').map((p) => p.split(',').map(Number));
      // The land border runs along x in [0, 40]; an open edge on it is a crack.
      assert.ok(!(Math.abs(a[0]) <= 40 && Math.abs(b[0]) <= 40 && Math.abs(a[1]) < 10000),
        `level ${level}: open edge ${e} on the land border`);
    }
    // Walls stand on open edges only, two triangles each.
    const walls = all.flatMap((m, i) => {
      const idx = tris(m, i);
      const out = [];
      for (let t = 0; t < idx.length; t += 3) {
        const tri = [0, 1, 2].map((k) => m.vertices[idx[t + k]]);
        if (tri.some((v) => v.p[1] === 0)) out.push(tri);
      }
      return out;
    });
    assert.equal(walls.length, 2 * open.length, `level ${level}: one wall per coast edge`);
    for (const tri of walls) {
      const n = tri[0].n;
      assert.equal(n[1], 0);
      assert.ok(Math.abs(Math.hypot(n[0], n[2]) - 1000) <= 1);
    }
  }
});

test('packed meshes decode to the same whole numbers, levels and all', async () => {
  const text = ['v 1.5 0.6 -2.25', 'v 2.125 0.6 -2', 'v 1 0 -3', 'vt 0.1234 1', 'vt 0 0.5',
    'vn 0.6 0 -0.8', 'vn 0 1 0', 'f 1/1/2 2/2/2 3/1/1', 'f 3/2/1 2/1/2 1/2/1'].join('\n');
  const drawn = parseObj(text, 'drawn.obj');
  const pick = parseObj('v 1 0.6 1\nv 2 0.6 1\nv 2 0.65 -1\nf 1 2 3\nf 3 2 1\n', 'pick.obj', { pick: true });
  assert.equal(pick.vertices.length, 3, 'pick corners are shared by position');
  const meshes = [
    { name: 'render/A', kind: KIND_DRAWN, vertices: drawn.vertices,
      levels: [{ indices: drawn.indices, error: 0 }, { indices: drawn.indices.slice(0, 3), error: 0.5 }] },
    { name: 'pick/A', kind: KIND_PICK, vertices: pick.vertices, levels: [{ indices: pick.indices, error: 0 }] },
  ];
  const { bytes, parts } = await packMeshes(meshes);
  const back = await readPack(bytes);
  // Pick shapes first, so that a run that draws nothing reads only the front of the file.
  assert.deepEqual(back.map((m) => m.name), ['pick/A', 'render/A']);
  back.reverse();
  for (const [m, b] of meshes.map((m, i) => [m, back[i]])) {
    assert.equal(b.levels.length, m.levels.length);
    m.levels.forEach((l, li) => {
      assert.equal(b.levels[li].error, l.error);
      // Vertex order may change, and the index codec may start a triangle at another corner;
      // the triangles, their order and their winding must not.
      const corners = (ms, idx) => {
        const out = [];
        for (let t = 0; t < idx.length; t += 3) {
          const c = [0, 1, 2].map((k) => JSON.stringify({ p: ms[idx[t + k]].p, n: ms[idx[t + k]].n,
            uv: ms[idx[t + k]].uv }));
          const r = c.indexOf([...c].sort()[0]);
          out.push([c[r], c[(r + 1) % 3], c[(r + 2) % 3]].join(' '));
        }
        return out;
      };
      assert.deepEqual(corners(b.vertices, b.levels[li].indices),
        corners(m.vertices.map((v) => (m.kind === KIND_PICK ? { p: v.p } : v)), l.indices));
    });
  }
  for (const b of back) assert.deepEqual(b.box, boxOf(b.vertices), `${b.name}: box`);
  assert.deepEqual(back.map((b) => b.box), [[1000, 0, -3000, 2125, 600, -2000],
    [1000, 600, -1000, 2000, 650, 1000]]);
  assert.deepEqual(parts, [back[1].end, back[0].end], 'the pick shapes, then the drawn mesh');
  assert.equal(drawn.vertices[0].p[0], 1500);
  assert.deepEqual(drawn.vertices[0].uv, [1234, 10000]);
  assert.throws(() => parseObj('v 1.0005 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n', 'fine.obj'), /decimals/);
});

test('the committed pack holds every map mesh, its levels coarser and closed', { skip:
  !existsSync(`${assets}mesh/map.meshes`) && 'assets/mesh/map.meshes is not built' }, async () => {
  const pack = await readPack(execFileSync('zstd', ['-d', '-q', '-c', `${assets}mesh/map.meshes`],
    { maxBuffer: 1 << 30 }));
  const records = Object.values(JSON.parse(readFileSync(`${assets}json/map3d.json`, 'utf8')));
  const names = new Set(pack.map((m) => m.name));
  for (const r of records) {
    assert.ok(names.has(`render/${r.fName}`) && names.has(`pick/${r.fName}`), r.fName);
  }
  assert.ok(names.has('neutral'));
  for (const m of pack) assert.deepEqual(m.box, boxOf(m.vertices), `${m.name}: box`);
  const drawn = pack.filter((m) => m.kind === KIND_DRAWN);
  const levels = drawn[0].levels.length;
  assert.ok(levels >= 2);
  // Coast points of the full map: the ends of its open top edges.
  const coast = new Set(openEdges(topEdges(drawn, (m) => m.levels[0].indices))
    .flatMap((e) => e.split('>')));
  let previous = Infinity;
  for (let level = 1; level < levels; ++level) {
    const triangles = drawn.reduce((n, m) => n + m.levels[level].indices.length / 3, 0);
    assert.ok(triangles < previous, `level ${level} is coarser than the one before`);
    previous = triangles;
    for (const e of openEdges(topEdges(drawn, (m) => m.levels[level].indices))) {
      for (const p of e.split('>')) assert.ok(coast.has(p), `level ${level}: a crack at ${p}`);
    }
  }
});

const work = fileURLToPath(new URL('../../work/', import.meta.url));
test('two packs of the same meshes give the same bytes', { skip:
  !existsSync(`${work}mesh/obj`) && 'the geographic step has not run (tools/assets/work/mesh)' },
async () => {
  const { buildPack } = await import('../src/build.mjs');
  const [a, b] = [await buildPack(work), await buildPack(work)];
  assert.ok(a.bytes.equals(b.bytes));
});
