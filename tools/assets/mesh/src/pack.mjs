// The game's mesh file: every mesh of the map in one file, read with one call and decoded with
// meshoptimizer's vertex and index codecs. Little-endian throughout:
//
//   "ATMESH" 0 0   magic            u32 version (2)   u32 mesh count
//   table of contents, per mesh:
//                  u8 kind (0 drawn: position, normal, uv; 1 pick shape: position)
//                  u8 name length, name (UTF-8)
//                  u32 vertex count, u32 index count, u8 level count,
//                  per level: u32 first index, u32 index count, f32 error (map units)
//                  i32 x, y, z of the lowest corner of the vertices' box, then of the highest
//                  (thousandths)
//                  u32 vertex bytes, u32 index bytes
//   then each mesh's two encoded buffers (vertices, then indices), in the table's order
//
// The pick shapes come first, and the table holds every drawn mesh's box and levels: a run that
// draws nothing reads the front of the file alone. Where a compressor's frame may end (after the
// pick shapes) is given with the bytes.
//
// Vertex of a drawn mesh (20 bytes): i32 x, i32 z (thousandths), i16 y, i16 nx, i16 ny, i16 nz
// (thousandths), u16 u, u16 v (ten-thousandths). Vertex of a pick shape (12 bytes): i32 x, i32 z,
// i32 y (thousandths). Whole numbers of the map's own precision, so nothing is lost.
import { MeshoptEncoder } from 'meshoptimizer';

export const MAGIC = Buffer.from('ATMESH\0\0', 'latin1');
export const VERSION = 2;
export const KIND_DRAWN = 0;
export const KIND_PICK = 1;
export const DRAWN_STRIDE = 20;
export const PICK_STRIDE = 12;

function vertexBytes(kind, vertices) {
  const stride = kind === KIND_DRAWN ? DRAWN_STRIDE : PICK_STRIDE;
  const b = Buffer.alloc(vertices.length * stride);
  vertices.forEach((v, i) => {
    const o = i * stride;
    b.writeInt32LE(v.p[0], o);
    b.writeInt32LE(v.p[2], o + 4);
    if (kind === KIND_PICK) {
      b.writeInt32LE(v.p[1], o + 8);
      return;
    }
    if (!v.n || !v.uv) throw new Error('a drawn mesh needs a normal and a texture coordinate at every corner');
    b.writeInt16LE(v.p[1], o + 8);
    b.writeInt16LE(v.n[0], o + 10);
    b.writeInt16LE(v.n[1], o + 12);
    b.writeInt16LE(v.n[2], o + 14);
    b.writeUInt16LE(v.uv[0], o + 16);
    b.writeUInt16LE(v.uv[1], o + 18);
  });
  return b;
}

// The lowest and highest whole-number corner of the vertices' box.
function box(vertices) {
  const lo = [...vertices[0].p], hi = [...vertices[0].p];
  for (const v of vertices) {
    for (let k = 0; k < 3; ++k) {
      lo[k] = Math.min(lo[k], v.p[k]);
      hi[k] = Math.max(hi[k], v.p[k]);
    }
  }
  return [...lo, ...hi];
}

// meshes: [{ name, kind, vertices, levels: [{ indices, error }] }]. Returns the file's bytes and
// the ends of its parts, where a compressor's frame may end: the table with the pick shapes, then
// the drawn meshes (when there are any).
export async function packMeshes(meshes) {
  await MeshoptEncoder.ready;
  const ordered = [...meshes.filter((m) => m.kind === KIND_PICK),
    ...meshes.filter((m) => m.kind !== KIND_PICK)];
  const table = [MAGIC, u32(VERSION), u32(ordered.length)];
  const buffers = [];
  for (const m of ordered) {
    const name = Buffer.from(m.name, 'utf8');
    if (name.length > 255) throw new Error(`mesh name too long: ${m.name}`);
    const all = new Uint32Array(m.levels.flatMap((l) => l.indices));
    const stride = m.kind === KIND_DRAWN ? DRAWN_STRIDE : PICK_STRIDE;
    // Vertices in the order the triangles first use them, coarsest level first: neighbours in
    // the file are neighbours on the map, which the vertex codec turns into small differences,
    // and each level's vertices lie in a prefix of the buffer, no longer than it needs, which is
    // what a driver that shades the whole index range of a draw works through.
    const coarseFirst = new Uint32Array([...m.levels].reverse().flatMap((l) => l.indices));
    const [remap, unique] = MeshoptEncoder.reorderMesh(coarseFirst, false, false);
    for (let i = 0; i < all.length; ++i) all[i] = remap[all[i]];
    const sorted = new Array(unique);
    m.vertices.forEach((v, i) => { if (remap[i] !== 0xffffffff) sorted[remap[i]] = v; });
    if (unique !== m.vertices.length) throw new Error(`${m.name}: a vertex no triangle uses`);
    const vb = Buffer.from(MeshoptEncoder.encodeVertexBuffer(
      new Uint8Array(vertexBytes(m.kind, sorted)), unique, stride));
    const ib = Buffer.from(MeshoptEncoder.encodeIndexBuffer(
      new Uint8Array(all.buffer), all.length, 4));
    table.push(Buffer.from([m.kind, name.length]), name, u32(m.vertices.length), u32(all.length),
      Buffer.from([m.levels.length]));
    let first = 0;
    for (const l of m.levels) {
      const f = Buffer.alloc(4);
      f.writeFloatLE(l.error);
      table.push(u32(first), u32(l.indices.length), f);
      first += l.indices.length;
    }
    table.push(...box(m.vertices).map(i32), u32(vb.length), u32(ib.length));
    buffers.push({ kind: m.kind, bytes: Buffer.concat([vb, ib]) });
  }
  const head = Buffer.concat(table);
  const pickBytes = buffers.filter((b) => b.kind === KIND_PICK)
    .reduce((n, b) => n + b.bytes.length, 0);
  const bytes = Buffer.concat([head, ...buffers.map((b) => b.bytes)]);
  const parts = [head.length + pickBytes];
  if (bytes.length > parts[0]) parts.push(bytes.length);
  return { bytes, parts };
}

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}

function i32(n) {
  const b = Buffer.alloc(4);
  b.writeInt32LE(n);
  return b;
}
