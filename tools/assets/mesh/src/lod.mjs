// Levels of detail of the country slabs. The top faces of every slab are simplified together, as
// one surface: where two countries meet, their coinciding border vertices are copies of one
// point, which the simplifier treats as a seam and moves on both sides alike, so neighbours stay
// watertight at every level; where three or more meet, the point stays. A wall under a land
// border is hidden by the neighbour's top face, so no level has one: the full level drops the
// geographic step's, and the walls of a coarser level are rebuilt along its simplified coasts
// only.
import { MeshoptSimplifier } from 'meshoptimizer';
import { POSITION_SCALE, NORMAL_SCALE } from './obj.mjs';

const TOP_Y = 600;  // 0.6 in thousandths

const isTop = (v) => v.p[1] === TOP_Y && v.n !== null && v.n[0] === 0 && v.n[2] === 0 &&
  v.n[1] > 0;

// meshes: [{ vertices, indices }] from parseObj, all in one map space. errors: the largest
// geometric error of each coarser level, in map units. Returns, per mesh, the vertices to append
// (the walls of the coarser levels) and each level's triangles as { indices, error } (error in map
// units, the largest the simplifier measured), the first level being the full mesh without its walls
// under land borders.
export async function levelsOfDetail(meshes, errors) {
  await MeshoptSimplifier.ready;
  const owner = [];  // per surface vertex: [mesh, vertex]
  const xyz = [];
  const surface = [];
  meshes.forEach((m, mi) => {
    const local = new Map();
    for (let t = 0; t < m.indices.length; t += 3) {
      const tri = m.indices.slice(t, t + 3);
      if (!tri.every((i) => isTop(m.vertices[i]))) continue;
      for (const vi of tri) {
        let s = local.get(vi);
        if (s === undefined) {
          s = owner.length;
          owner.push([mi, vi]);
          const p = m.vertices[vi].p;
          xyz.push(p[0] / POSITION_SCALE, p[1] / POSITION_SCALE, p[2] / POSITION_SCALE);
          local.set(vi, s);
        }
        surface.push(s);
      }
    }
  });
  const positions = new Float32Array(xyz);
  const indices = new Uint32Array(surface);
  const scale = MeshoptSimplifier.getScale(positions, 3);
  const key = (s) => columnKey(meshes[owner[s][0]].vertices[owner[s][1]]);
  // The directed edges of a surface's triangles, by their columns.
  const edgesOf = (tris) => {
    const edges = new Set();
    for (let t = 0; t < tris.length; t += 3) {
      for (let k = 0; k < 3; ++k) edges.add(`${key(tris[t + k])}>${key(tris[t + (k + 1) % 3])}`);
    }
    return edges;
  };
  const fullEdges = edgesOf(surface);
  const out = meshes.map((m) => {
    // Every corner by its numbers, so that a wall corner that some level already has is shared.
    const corners = new Map(m.vertices.map((v, i) => [cornerKey(v), i]));
    return { vertices: [], corners, levels: [{ indices: coastOnly(m, fullEdges), error: 0 }] };
  });

  for (const target of errors) {
    const [simple, relative] = MeshoptSimplifier.simplify(indices, positions, 3, 0,
      target / scale, []);
    const edges = edgesOf(simple);
    const level = meshes.map(() => []);
    for (let t = 0; t < simple.length; t += 3) {
      const tri = [simple[t], simple[t + 1], simple[t + 2]];
      const mi = owner[tri[0]][0];
      if (tri.some((s) => owner[s][0] !== mi)) throw new Error('a simplified triangle spans two meshes');
      level[mi].push(...tri.map((s) => owner[s][1]));
      for (let k = 0; k < 3; ++k) {
        const a = tri[k], b = tri[(k + 1) % 3], c = tri[(k + 2) % 3];
        if (edges.has(`${key(b)}>${key(a)}`)) continue;  // inside the land: no wall shows
        wall(meshes[mi], out[mi], level[mi], owner[a][1], owner[b][1], owner[c][1]);
      }
    }
    const error = relative * scale;
    meshes.forEach((m, mi) => out[mi].levels.push({ indices: level[mi], error }));
  }
  return out.map(({ vertices, levels }) => ({ vertices, levels }));
}

const cornerKey = (v) => `${v.p}|${v.n}|${v.uv}`;
const columnKey = (v) => `${v.p[0]},${v.p[2]}`;

// The mesh's triangles without its walls that stand under a land border: those whose two
// columns are an edge of the top faces both ways round (land on either side of it).
function coastOnly(mesh, edges) {
  const kept = [];
  for (let t = 0; t < mesh.indices.length; t += 3) {
    const tri = [0, 1, 2].map((k) => mesh.indices[t + k]);
    const vs = tri.map((i) => mesh.vertices[i]);
    if (!vs.every(isTop)) {
      const columns = [...new Set(vs.map(columnKey))];
      if (columns.length === 2 && edges.has(`${columns[0]}>${columns[1]}`) &&
          edges.has(`${columns[1]}>${columns[0]}`)) continue;
    }
    kept.push(...tri);
  }
  return kept;
}

// A wall from the coast edge a -> b of a top triangle (whose third corner is c) down to y = 0,
// facing away from the triangle, with flat-shaded corners: the mesh's own where it has them (a
// stretch of coast that the level kept), else appended after them.
function wall(mesh, out, level, a, b, c) {
  const [pa, pb, pc] = [a, b, c].map((i) => mesh.vertices[i]);
  const dx = pb.p[0] - pa.p[0], dz = pb.p[2] - pa.p[2];
  const len = Math.hypot(dx, dz);
  if (len === 0) return;
  let nx = dz / len, nz = -dx / len;
  if (nx * (pa.p[0] - pc.p[0]) + nz * (pa.p[2] - pc.p[2]) < 0) { nx = -nx; nz = -nz; }
  const n = [Math.round(nx * NORMAL_SCALE) + 0, 0, Math.round(nz * NORMAL_SCALE) + 0];
  const corner = (v) => {
    let i = out.corners.get(cornerKey(v));
    if (i === undefined) {
      i = mesh.vertices.length + out.vertices.length;
      out.vertices.push(v);
      out.corners.set(cornerKey(v), i);
    }
    return i;
  };
  const [ta, tb, fa, fb] = [{ p: pa.p, uv: pa.uv, n }, { p: pb.p, uv: pb.uv, n },
    { p: [pa.p[0], 0, pa.p[2]], uv: pa.uv, n }, { p: [pb.p[0], 0, pb.p[2]], uv: pb.uv, n }].map(corner);
  // The face (ta, fa, fb) faces along (-dz, dx); keep the winding whose face looks outward.
  if (-dz * n[0] + dx * n[2] > 0) level.push(ta, fa, fb, ta, fb, tb);
  else level.push(ta, fb, fa, ta, tb, fb);
}
