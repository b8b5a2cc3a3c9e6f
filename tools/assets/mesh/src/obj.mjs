// Reads the geographic step's OBJ text into whole numbers: positions and normals in thousandths,
// texture coordinates in ten-thousandths, the decimals that step writes. A number with more
// decimals would not survive the packing, so it stops the build.

export const POSITION_SCALE = 1000;
export const NORMAL_SCALE = 1000;
export const UV_SCALE = 10000;

function fixed(text, scale, where) {
  const v = Number(text);
  const n = Math.round(v * scale);
  if (!Number.isFinite(v) || Math.abs(v * scale - n) > 1e-6) {
    throw new Error(`${where}: ${text} has more decimals than the packed form keeps`);
  }
  return n + 0;
}

// One vertex per distinct corner (position, texture coordinate, normal), numbered in the order
// the faces first meet them; a face of more corners becomes a fan of triangles. A corner without
// a normal takes its face's (and is then shared with no other face), except in a pick shape,
// whose corners are shared by position alone.
export function parseObj(text, name, { pick = false } = {}) {
  const v = [], vt = [], vn = [];
  const corners = new Map();
  const vertices = [];
  const indices = [];
  let line = 0;
  for (const raw of text.split('\n')) {
    ++line;
    const where = `${name}:${line}`;
    const parts = raw.trim().split(/\s+/);
    switch (parts[0]) {
      case 'v': v.push(parts.slice(1, 4).map((s) => fixed(s, POSITION_SCALE, where))); break;
      case 'vt': vt.push(parts.slice(1, 3).map((s) => fixed(s, UV_SCALE, where))); break;
      case 'vn': vn.push(parts.slice(1, 4).map((s) => fixed(s, NORMAL_SCALE, where))); break;
      case 'f': {
        if (parts.length < 4) throw new Error(`${where}: a face of ${parts.length - 1} corners`);
        const face = parts.slice(1).map((c) => {
          const [pi, ti, ni] = c.split('/').map((s) => (s ? Number(s) - 1 : -1));
          if (!v[pi] || (ti >= 0 && !vt[ti]) || (ni >= 0 && !vn[ni])) {
            throw new Error(`${where}: corner ${c} refers to a missing element`);
          }
          return { c, pi, ti, ni };
        });
        for (let k = 1; k + 1 < face.length; ++k) {
          const tri = [face[0], face[k], face[k + 1]];
          const own = pick ? null : faceNormal(tri.map((t) => v[t.pi]));
          for (const { c, pi, ti, ni } of tri) {
            const key = pick ? `${pi}` : ni >= 0 ? c : `${c}@${line}:${k}`;
            let id = corners.get(key);
            if (id === undefined) {
              id = vertices.length;
              vertices.push({ p: v[pi], uv: ti >= 0 ? vt[ti] : pick ? null : [0, 0],
                n: ni >= 0 ? vn[ni] : own });
              corners.set(key, id);
            }
            indices.push(id);
          }
        }
        break;
      }
      default: break;
    }
  }
  if (!indices.length) throw new Error(`${name}: no triangle`);
  return { vertices, indices };
}

function faceNormal([a, b, c]) {
  const u = [b[0] - a[0], b[1] - a[1], b[2] - a[2]], w = [c[0] - a[0], c[1] - a[1], c[2] - a[2]];
  const n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]];
  const len = Math.hypot(...n);
  if (len === 0) return [0, NORMAL_SCALE, 0];
  return n.map((x) => Math.round((x / len) * NORMAL_SCALE) + 0);
}
