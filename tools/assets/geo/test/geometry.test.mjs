import { test } from 'node:test';
import assert from 'node:assert/strict';
import { splitDateLine, signedArea, clipHalfPlane, pointInPolygon,
  distanceToPolygons, polygonAreaOnEarth } from '../src/geometry.mjs';
import { TEXTURE_SETS, uvOf, setHolds } from '../src/regions.mjs';

const area = (pieces) => pieces.reduce((s, p) => s + Math.abs(signedArea(p[0])), 0);
const lons = (pieces) => pieces.flatMap((p) => p[0].map(([x]) => x));

test('a ring across the date line is cut into pieces on either side', () => {
  // 10 degrees wide, from 175 E to 175 W, as the source writes it (a jump from 180 to -180).
  const ring = [[175, 0], [180, 0], [-180, 0], [-175, 0], [-175, 5], [-180, 5], [180, 5], [175, 5],
    [175, 0]];
  const pieces = splitDateLine([ring]);
  assert.equal(pieces.length, 2);
  assert.ok(lons(pieces).every((x) => x >= -180 && x <= 180));
  assert.ok(Math.abs(area(pieces) - 50) < 1e-9);
});

test('a ring once round the pole is closed along the pole', () => {
  // A coast at 70 S running once round the world, the way Antarctica's outline does.
  const ring = [];
  for (let lon = -180; lon <= 180; lon += 30) ring.push([lon === 180 ? 180 : lon, -70]);
  const pieces = splitDateLine([ring]);
  assert.equal(pieces.length, 1);
  assert.ok(Math.abs(area(pieces) - 360 * 20) < 1e-6);
  assert.ok(pointInPolygon([0, -89], pieces[0]));
  assert.ok(!pointInPolygon([0, -60], pieces[0]));
});

test('a ring away from the date line is left whole', () => {
  const ring = [[10, 10], [20, 10], [20, 20], [10, 20]];
  assert.deepEqual(splitDateLine([ring]), [[ring]]);
});

test('half-plane clipping keeps the near side of a square', () => {
  const sq = [[0, 0], [2, 0], [2, 2], [0, 2]];
  const kept = clipHalfPlane(sq, [1, 0], 1); // x <= 1
  assert.ok(Math.abs(Math.abs(signedArea(kept)) - 2) < 1e-12);
  assert.ok(kept.every(([x]) => x <= 1));
});

test('distance to land is zero inside, outside a hole, and the edge distance elsewhere', () => {
  const withHole = [[[0, 0], [10, 0], [10, 10], [0, 10]], [[4, 4], [6, 4], [6, 6], [4, 6]]];
  const cases = [
    [[1, 1], 0],
    [[5, 5], 1], // in the hole: 1 from its edge
    [[13, 5], 3],
  ];
  for (const [p, d] of cases) assert.ok(Math.abs(distanceToPolygons(p, [withHole]) - d) < 1e-12, `${p}`);
});

test('texture sets wrap longitudes across the date line into their box', () => {
  const pacific = TEXTURE_SETS[3];
  // 179 W lies at 181 in the Pacific set, just east of 179 E.
  const [uw] = uvOf(pacific, 179, -17), [ue] = uvOf(pacific, -179, -17);
  assert.ok(ue > uw && ue - uw < 0.02);
  assert.ok(setHolds(TEXTURE_SETS[2], -170, 66)); // Chukotka in the Asia set
  assert.ok(!setHolds(TEXTURE_SETS[1], 140, 35)); // Japan is not in the Europe-Africa set
  assert.throws(() => uvOf(TEXTURE_SETS[1], 140, 35));
  const [, vNorth] = uvOf(TEXTURE_SETS[0], -100, 85);
  assert.equal(vNorth, 1); // north is the top row
});

test('the area on the Earth shrinks with the latitude and leaves out holes', () => {
  const S = 2.75; // map units per degree; z grows to the south
  const square = (lon, lat, d) => [[lon * S, -lat * S], [(lon + d) * S, -lat * S],
    [(lon + d) * S, -(lat + d) * S], [lon * S, -(lat + d) * S]];
  const degree = 111.195; // km along a meridian per degree
  const cases = [
    [[square(0, 0, 1)], degree * degree],
    [[square(0, 59.5, 1)], degree * degree * Math.cos(60 * Math.PI / 180)],
    [[square(0, -60.5, 1)], degree * degree * Math.cos(60 * Math.PI / 180)],
    [[square(0, 0, 1), square(0.25, 0.25, 0.5).reverse()], degree * degree * 0.75],
  ];
  for (const [poly, km2] of cases) {
    const got = polygonAreaOnEarth(poly, S);
    assert.ok(Math.abs(got - km2) / km2 < 0.002, `${got} vs ${km2}`);
  }
});
