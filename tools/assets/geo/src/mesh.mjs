// Wavefront OBJ text for the country slabs and their pick shapes.
import earcut from 'earcut';
import { TEXTURE_SETS, uvOf } from './regions.mjs';
import { SCALE } from './data.mjs';
import { clipHalfPlane } from './geometry.mjs';

export const SLAB_TOP = 0.6;
// A microstate's pick disc stands a little above every slab, so a tap near it wins.
export const DISC_TOP = 0.65;
export const DISC_RADIUS = 1.5;
const DISC_SIDES = 32;
// Entries this small get a pick disc.
export const DISC_PER = 1.0;

// Fixed decimals, no trailing zeros, never "-0": the same numbers give the same bytes.
export function num(v, d = 3) {
  const s = (Math.round(v * 10 ** d) / 10 ** d + 0).toFixed(d);
  return s.includes('.') ? s.replace(/0+$/, '').replace(/\.$/, '') : s;
}

// Triangles of one polygon [outer, ...holes] as index triples into its flattened points, wound
// counter-clockwise seen from above (+y), the front face for a y-up renderer.
export function triangulate(poly) {
  const flat = [], holes = [], pts = [];
  for (const ring of poly) {
    if (pts.length) holes.push(pts.length);
    for (const p of ring) { flat.push(p[0], p[1]); pts.push(p); }
  }
  const idx = earcut(flat, holes, 2);
  const tris = [];
  for (let i = 0; i < idx.length; i += 3) {
    const a = pts[idx[i]], b = pts[idx[i + 1]], c = pts[idx[i + 2]];
    // y of (b - a) x (c - a) with 3D points (x, y, z): positive means facing up.
    const up = (b[1] - a[1]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[1] - a[1]);
    if (up === 0) continue;
    tris.push(up > 0 ? [idx[i], idx[i + 1], idx[i + 2]] : [idx[i], idx[i + 2], idx[i + 1]]);
  }
  return { pts, tris };
}

function wallFacesInward(a, b, c, nx, nz) {
  const u = [b[0] - a[0], b[1] - a[1], b[2] - a[2]], w = [c[0] - a[0], c[1] - a[1], c[2] - a[2]];
  const cx = u[1] * w[2] - u[2] * w[1], cz = u[0] * w[1] - u[1] * w[0];
  return cx * nx + cz * nz < 0;
}

function uvText(set, x, z) {
  const [u, v] = uvOf(set, x / SCALE, -z / SCALE);
  return `vt ${num(u, 4)} ${num(v, 4)}`;
}

// Render mesh: top face at SLAB_TOP, outer walls down to 0, flat normals, UVs into the set.
// set may be null for meshes drawn without a texture set (the neutral land): UVs then span the
// whole world.
export function renderObj(title, polygons, setIndex) {
  const set = setIndex === null ? { name: 'world', lon: [-180, 180], lat: [-90, 90] }
    : TEXTURE_SETS[setIndex];
  const v = [], vt = [], f = [];
  const vn = ['vn 0 1 0'];
  const normalIndex = new Map([['0 1 0', 1]]);
  const normal = (nx, nz) => {
    const t = `${num(nx)} 0 ${num(nz)}`;
    if (!normalIndex.has(t)) { vn.push(`vn ${t}`); normalIndex.set(t, vn.length); }
    return normalIndex.get(t);
  };
  for (const poly of polygons) {
    const { pts, tris } = triangulate(poly);
    const base = v.length; // 0-based; top vertex i is base + i + 1, its foot base + n + i + 1
    const n = pts.length;
    for (const [x, z] of pts) { v.push(`v ${num(x)} ${num(SLAB_TOP)} ${num(z)}`); vt.push(uvText(set, x, z)); }
    for (const [x, z] of pts) { v.push(`v ${num(x)} 0 ${num(z)}`); vt.push(uvText(set, x, z)); }
    for (const [a, b, c] of tris) {
      f.push(`f ${base + a + 1}/${base + a + 1}/1 ${base + b + 1}/${base + b + 1}/1 ` +
        `${base + c + 1}/${base + c + 1}/1`);
    }
    // Walls: outer rings run counter-clockwise and holes clockwise in (x, z), so the outward
    // side of every edge a -> b is (dz, -dx).
    let start = 0;
    for (const ring of poly) {
      const m = ring.length;
      for (let i = 0; i < m; i++) {
        const ia = start + i, ib = start + ((i + 1) % m);
        const [ax, az] = pts[ia], [bx, bz] = pts[ib];
        const dx = bx - ax, dz = bz - az, len = Math.hypot(dx, dz);
        if (len === 0) continue;
        const k = normal(dz / len, -dx / len);
        const ta = base + ia + 1, tb = base + ib + 1, fa = base + n + ia + 1, fb = base + n + ib + 1;
        // Wound so that the face normal points along the outward side.
        const flip = wallFacesInward([ax, SLAB_TOP, az], [ax, 0, az], [bx, 0, bz], dz, -dx);
        const q = flip ? [ta, tb, fb, fa] : [ta, fa, fb, tb];
        f.push(`f ${q[0]}/${q[0]}/${k} ${q[1]}/${q[1]}/${k} ${q[2]}/${q[2]}/${k}`);
        f.push(`f ${q[0]}/${q[0]}/${k} ${q[2]}/${q[2]}/${k} ${q[3]}/${q[3]}/${k}`);
      }
      start += m;
    }
  }
  return `# ${title}\n${v.join('\n')}\n${vt.join('\n')}\n${vn.join('\n')}\n${f.join('\n')}\n`;
}

// Pick mesh: top faces only, plus an optional disc (a convex ring) at DISC_TOP.
export function collisionObj(title, polygons, disc) {
  const v = [], f = [];
  const tris3 = [];
  for (const poly of polygons) {
    const { pts, tris } = triangulate(poly);
    const base = v.length;
    for (const [x, z] of pts) v.push([x, SLAB_TOP, z]);
    for (const [a, b, c] of tris) f.push([base + a, base + b, base + c]);
  }
  if (disc) {
    const base = v.length;
    for (const [x, z] of disc) v.push([x, DISC_TOP, z]);
    for (let i = 1; i + 1 < disc.length; i++) {
      const [a, b, c] = [disc[0], disc[i], disc[i + 1]];
      const up = (b[1] - a[1]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[1] - a[1]);
      f.push(up >= 0 ? [base, base + i, base + i + 1] : [base, base + i + 1, base + i]);
    }
  }
  for (const t of f) tris3.push(t.map((i) => v[i]));
  const text = `# ${title}\n` + v.map(([x, y, z]) => `v ${num(x)} ${num(y)} ${num(z)}`).join('\n') +
    '\n' + f.map(([a, b, c]) => `f ${a + 1} ${b + 1} ${c + 1}`).join('\n') + '\n';
  return { text, triangles: tris3 };
}

// Discs around the smallest countries, each cut back to the points nearer its own centre than
// any other disc's, so that neighbouring microstates never cover each other.
export function pickDiscs(records) {
  const small = records.filter((r) => r.per <= DISC_PER);
  const discs = new Map();
  for (const r of small) {
    let ring = [];
    for (let i = 0; i < DISC_SIDES; i++) {
      const a = (2 * Math.PI * i) / DISC_SIDES;
      ring.push([r.ctrx + DISC_RADIUS * Math.cos(a), r.ctry + DISC_RADIUS * Math.sin(a)]);
    }
    for (const o of small) {
      if (o === r) continue;
      const dx = o.ctrx - r.ctrx, dz = o.ctry - r.ctry;
      if (Math.hypot(dx, dz) >= 2 * DISC_RADIUS) continue;
      const mid = [(o.ctrx + r.ctrx) / 2, (o.ctry + r.ctry) / 2];
      ring = clipHalfPlane(ring, [dx, dz], dx * mid[0] + dz * mid[1]);
    }
    discs.set(r.key, ring);
  }
  return discs;
}
