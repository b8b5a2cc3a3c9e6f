// Plane geometry on rings of [x, y] points (no closing point unless noted).

// Shoelace area; positive for counter-clockwise rings in a y-up frame.
export function signedArea(ring) {
  let s = 0;
  for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
    s += ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
  }
  return s / 2;
}

export function openRing(ring) {
  const n = ring.length;
  if (n > 1 && ring[0][0] === ring[n - 1][0] && ring[0][1] === ring[n - 1][1]) {
    return ring.slice(0, n - 1);
  }
  return ring.slice();
}

// Drops repeated consecutive points (also across the seam) and points on a straight line back
// and forth, which earcut and the wall builder would turn into zero-area faces.
export function cleanRing(ring) {
  const out = [];
  for (const p of ring) {
    const q = out[out.length - 1];
    if (!q || q[0] !== p[0] || q[1] !== p[1]) out.push(p);
  }
  while (out.length > 1 && out[0][0] === out[out.length - 1][0] &&
         out[0][1] === out[out.length - 1][1]) {
    out.pop();
  }
  return out;
}

export function pointInRing(p, ring) {
  let inside = false;
  for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
    const a = ring[i], b = ring[j];
    if ((a[1] > p[1]) !== (b[1] > p[1]) &&
        p[0] < ((b[0] - a[0]) * (p[1] - a[1])) / (b[1] - a[1]) + a[0]) {
      inside = !inside;
    }
  }
  return inside;
}

// polygon = [outer, ...holes]
export function pointInPolygon(p, polygon) {
  if (!pointInRing(p, polygon[0])) return false;
  for (let h = 1; h < polygon.length; h++) if (pointInRing(p, polygon[h])) return false;
  return true;
}

function segmentDistance(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const len2 = dx * dx + dy * dy;
  let t = len2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2 : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

// Distance from p to the land of the polygons: 0 inside, else to the nearest edge.
export function distanceToPolygons(p, polygons) {
  let best = Infinity;
  for (const poly of polygons) {
    if (pointInPolygon(p, poly)) return 0;
    for (const ring of poly) {
      for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
        best = Math.min(best, segmentDistance(p, ring[j], ring[i]));
      }
    }
  }
  return best;
}

export function polygonArea(poly) {
  let a = Math.abs(signedArea(poly[0]));
  for (let h = 1; h < poly.length; h++) a -= Math.abs(signedArea(poly[h]));
  return a;
}

// Area on the Earth, in km², of a polygon on the map plane (outer ring, then holes): each ring's
// spherical area from its edges (the edge-sum form of the spherical excess, exact for rings of
// short edges), as the map plane's own area grows with the latitude and would rank Greenland
// over Brazil.
const EARTH_RADIUS_KM = 6371.0088;
function ringAreaOnEarth(ring, scale) {
  const rad = Math.PI / 180;
  let sum = 0;
  for (let i = 0; i < ring.length; i++) {
    const [x1, z1] = ring[i];
    const [x2, z2] = ring[(i + 1) % ring.length];
    sum += (x2 - x1) / scale * rad * (2 + Math.sin(-z1 / scale * rad) + Math.sin(-z2 / scale * rad));
  }
  return Math.abs(sum) * EARTH_RADIUS_KM * EARTH_RADIUS_KM / 2;
}

export function polygonAreaOnEarth(poly, scale) {
  let a = ringAreaOnEarth(poly[0], scale);
  for (let h = 1; h < poly.length; h++) a -= ringAreaOnEarth(poly[h], scale);
  return a;
}

export function bbox(rings) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const r of rings) {
    for (const [x, y] of r) {
      if (x < x0) x0 = x;
      if (y < y0) y0 = y;
      if (x > x1) x1 = x;
      if (y > y1) y1 = y;
    }
  }
  return [x0, y0, x1, y1];
}

// Sutherland-Hodgman: keeps the part of a convex polygon where dot(p, n) <= c.
export function clipHalfPlane(ring, n, c) {
  const out = [];
  for (let i = 0; i < ring.length; i++) {
    const a = ring[i], b = ring[(i + 1) % ring.length];
    const da = a[0] * n[0] + a[1] * n[1] - c, db = b[0] * n[0] + b[1] * n[1] - c;
    if (da <= 0) out.push(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const t = da / (da - db);
      out.push([a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])]);
    }
  }
  return out;
}

// Rings in [lon, lat] may cross the date line (a step of more than 180° between two points) or,
// like Antarctica's coast, run once round the pole. Returns the polygon cut into pieces that
// each stay within [-180, 180], the polar one closed along the pole.
export function splitDateLine(poly) {
  if (!poly.length || poly[0].length < 3) return [];
  const unwrap = (ring) => {
    const out = [[ring[0][0], ring[0][1]]];
    let shift = 0;
    for (let i = 1; i < ring.length; i++) {
      const d = ring[i][0] - ring[i - 1][0];
      if (d > 180) shift -= 360;
      else if (d < -180) shift += 360;
      out.push([ring[i][0] + shift, ring[i][1]]);
    }
    return out;
  };
  const rings = poly.map((r) => unwrap(openRing(r)));
  const outer = rings[0];
  const last = outer[outer.length - 1];
  // The net turn of an open ring is the step from its last point back to its first.
  let back = outer[0][0] - last[0];
  back -= 360 * Math.round(back / 360);
  const net = last[0] - outer[0][0] + back;
  if (Math.abs(net) > 180) {
    const meanLat = outer.reduce((s, p) => s + p[1], 0) / outer.length;
    const pole = meanLat < 0 ? -90 : 90;
    const closeLon = outer[0][0] + net;
    outer.push([closeLon, outer[0][1]], [closeLon, pole], [outer[0][0], pole]);
  }
  let lo = Infinity, hi = -Infinity;
  for (const r of rings) for (const [x] of r) { lo = Math.min(lo, x); hi = Math.max(hi, x); }
  if (lo >= -180 && hi <= 180) return [rings];
  const pieces = [];
  for (let k = Math.floor((lo + 180) / 360); k <= Math.floor((hi + 180) / 360); k++) {
    const west = -180 + 360 * k, east = west + 360;
    const cut = [];
    for (const r of rings) {
      let c = clipHalfPlane(r, [1, 0], east);
      c = clipHalfPlane(c, [-1, 0], -west);
      c = cleanRing(c.map(([x, y]) => [x - 360 * k, y]));
      if (c.length >= 3 && Math.abs(signedArea(c)) > 0) cut.push(c);
      else if (!cut.length) break;
    }
    if (cut.length) pieces.push(cut);
  }
  return pieces;
}
