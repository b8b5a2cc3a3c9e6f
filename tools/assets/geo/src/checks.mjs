// Consistency checks over the finished set; each returns a list of faults.
import { FLAG_KEYS, CONTINENTS, ENTRIES, FLAG_ONLY } from './entries.mjs';
import { distanceToPolygons, polygonArea, pointInPolygon, bbox } from './geometry.mjs';

const FIELDS = {
  cont: 'string', fName: 'string', uvs: 'number', ctrx: 'number', ctry: 'number',
  capPx: 'number', capPy: 'number', per: 'number', area: 'number', cap: 'string', w: 'string',
};

export function checkRecords(records) {
  const faults = [];
  const keys = new Set(), fNames = new Set();
  for (const r of records) {
    for (const [f, t] of Object.entries(FIELDS)) {
      if (typeof r[f] !== t || (t === 'number' && !Number.isFinite(r[f]))) {
        faults.push(`${r.key}: field ${f} is not a ${t}`);
      }
    }
    if (keys.has(r.key)) faults.push(`${r.key}: key used twice`);
    if (fNames.has(r.fName)) faults.push(`${r.key}: fName ${r.fName} used twice`);
    keys.add(r.key);
    fNames.add(r.fName);
    if (!FLAG_KEYS.includes(r.fName)) faults.push(`${r.key}: ${r.fName} is no flag key`);
    if (!CONTINENTS.includes(r.cont)) faults.push(`${r.key}: continent ${r.cont}`);
    if (!(r.per > 0 && r.per <= 500)) faults.push(`${r.key}: per ${r.per}`);
    if (!(r.area > 0)) faults.push(`${r.key}: area ${r.area}`);
    if (!Number.isInteger(r.uvs) || r.uvs < 0 || r.uvs > 4) faults.push(`${r.key}: uvs ${r.uvs}`);
    if (!/^Q[0-9]+$/.test(r.w)) faults.push(`${r.key}: Wikidata id ${r.w}`);
    if (!r.cap) faults.push(`${r.key}: empty capital`);
    // Both the drawn land and the coarser pick shape must hold the capital.
    for (const level of ['render', 'collision']) {
      if (!r[level]) continue;
      const d = distanceToPolygons([r.capPx, r.capPy], r[level]);
      if (d > 1) {
        faults.push(`${r.key}: capital ${r.cap} lies ${d.toFixed(2)} units from the ${level} land`);
      }
    }
  }
  return faults;
}

// Height of the highest triangle under (x, z), or -Infinity.
function hitHeight(tris, x, z) {
  let best = -Infinity;
  for (const [a, b, c] of tris) {
    const d1 = (x - b[0]) * (a[2] - b[2]) - (a[0] - b[0]) * (z - b[2]);
    const d2 = (x - c[0]) * (b[2] - c[2]) - (b[0] - c[0]) * (z - c[2]);
    const d3 = (x - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (z - a[2]);
    const neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (neg && pos) continue;
    // Faces here are level, so the first vertex gives the height.
    if (a[1] > best) best = a[1];
  }
  return best;
}

// A ray straight down through each centre must hit its own country first.
export function checkCentres(records, pickTriangles) {
  const faults = [];
  const boxes = new Map();
  for (const [k, tris] of pickTriangles) {
    let x0 = Infinity, z0 = Infinity, x1 = -Infinity, z1 = -Infinity;
    for (const t of tris) for (const [x, , z] of t) {
      x0 = Math.min(x0, x); x1 = Math.max(x1, x); z0 = Math.min(z0, z); z1 = Math.max(z1, z);
    }
    boxes.set(k, [x0, z0, x1, z1]);
  }
  for (const r of records) {
    const own = hitHeight(pickTriangles.get(r.key), r.ctrx, r.ctry);
    if (own === -Infinity) { faults.push(`${r.key}: centre misses its own pick shape`); continue; }
    for (const [k, tris] of pickTriangles) {
      if (k === r.key) continue;
      const b = boxes.get(k);
      if (r.ctrx < b[0] || r.ctrx > b[2] || r.ctry < b[1] || r.ctry > b[3]) continue;
      if (hitHeight(tris, r.ctrx, r.ctry) >= own) faults.push(`${r.key}: centre is covered by ${k}`);
    }
  }
  return faults;
}

// Every flag key is either on the map or a flag alone, never both, and the keys are in the
// atlas order (ascending character codes).
export function checkFlagKeys(flagKeys = FLAG_KEYS, entries = ENTRIES, flagOnly = FLAG_ONLY) {
  const faults = [];
  for (const k of flagKeys) {
    const n = (k in entries ? 1 : 0) + (k in flagOnly ? 1 : 0);
    if (n !== 1) faults.push(`${k}: ${n ? 'both a map entry and a flag alone' : 'neither on the map nor a flag alone'}`);
  }
  for (const k of [...Object.keys(entries), ...Object.keys(flagOnly)]) {
    if (!flagKeys.includes(k)) faults.push(`${k}: not a flag key`);
  }
  for (let i = 1; i < flagKeys.length; i++) {
    if (!(flagKeys[i - 1] < flagKeys[i])) faults.push(`${flagKeys[i]}: out of atlas order`);
  }
  return faults;
}

// Where the camera looks for each continent (x, z); it must fall among that continent's centres,
// which catches a flipped or scaled axis in either table.
export const CAMERA_POSITIONS = {
  'North America': [-267, -112], 'South America': [-160, 41], Africa: [64, -27],
  Europe: [29, -135], Asia: [255, -87], Oceania: [394, 74],
};

export function checkCameraPositions(records) {
  const faults = [];
  for (const [cont, [x, z]] of Object.entries(CAMERA_POSITIONS)) {
    const own = records.filter((r) => r.cont === cont && r.per >= 1);
    const xs = own.map((r) => r.ctrx), zs = own.map((r) => r.ctry);
    if (!own.length || x < Math.min(...xs) || x > Math.max(...xs) || z < Math.min(...zs) ||
        z > Math.max(...zs)) {
      faults.push(`${cont}: camera position (${x}, ${z}) lies outside its countries`);
    }
  }
  return faults;
}

// The triangles of each shape must cover its area: a ring that simplification twisted into a
// figure eight triangulates to the wrong area, and shows as a hole or a flap on the map.
export function checkTriangulation(records, triangulate, tolerance = 0.02) {
  const faults = [];
  for (const r of records) {
    for (const level of ['render', 'collision']) {
      let want = 0, got = 0;
      for (const poly of r[level]) {
        want += polygonArea(poly);
        const { pts, tris } = triangulate(poly);
        for (const [a, b, c] of tris) {
          const [A, B, C] = [pts[a], pts[b], pts[c]];
          got += Math.abs((B[0] - A[0]) * (C[1] - A[1]) - (C[0] - A[0]) * (B[1] - A[1])) / 2;
        }
      }
      if (!(Math.abs(got - want) <= tolerance * want)) {
        faults.push(`${r.key}: ${level} triangles cover ${got.toFixed(3)} of ${want.toFixed(3)}`);
      }
    }
  }
  return faults;
}

// No small entry's land may lie under another entry's top face: points just inside each edge of
// the small one must be outside every other shape.
export function checkSmallOverlaps(records, maxPer = 1.0) {
  const faults = [];
  const boxes = new Map(records.map((r) => [r, bbox(r.render.flat())]));
  for (const s of records.filter((r) => r.per <= maxPer)) {
    const b = boxes.get(s);
    const samples = [];
    for (const poly of s.render) {
      for (const ring of poly) {
        for (let i = 0; i < ring.length; i++) {
          const p = ring[i], q = ring[(i + 1) % ring.length];
          const dx = q[0] - p[0], dz = q[1] - p[1], len = Math.hypot(dx, dz);
          if (len === 0) continue;
          // Left of the edge is inside: outer rings run counter-clockwise, holes clockwise.
          samples.push([(p[0] + q[0]) / 2 - (0.005 * dz) / len, (p[1] + q[1]) / 2 + (0.005 * dx) / len]);
        }
      }
    }
    for (const o of records) {
      const c = boxes.get(o);
      if (o === s || c[0] > b[2] || c[2] < b[0] || c[1] > b[3] || c[3] < b[1]) continue;
      const under = samples.filter((m) => o.render.some((poly) => pointInPolygon(m, poly))).length;
      if (under) faults.push(`${s.key}: ${under} of ${samples.length} edge points lie under ${o.key}`);
    }
  }
  return faults;
}
