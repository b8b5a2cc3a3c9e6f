import { test } from 'node:test';
import assert from 'node:assert/strict';
import { unseenTexels, UNSEEN_MARGIN } from '../src/textures.mjs';
import { SCALE } from '../src/data.mjs';

// A set of 100° × 50° at 4 texels a degree: a 10° square of land, and far from it an island of
// 0.05°, which covers no texel centre.
const set = { lon: [0, 100], lat: [0, 50] };
const size = [400, 200];
const ring = (lonLats) => lonLats.map(([lon, lat]) => [lon * SCALE, -lat * SCALE]);
const square = [[ring([[10, 10], [20, 10], [20, 20], [10, 20]])]];
const island = [[ring([[80, 40], [80.05, 40], [80.05, 40.05]])]];
const texel = (lon, lat) => Math.floor((50 - lat) * 4) * 400 + Math.floor(lon * 4);

test('texels near the own land stay, texels far from it are flattened', () => {
  const unseen = unseenTexels(set, size, [square, island]);
  const kept = (lon, lat) => unseen[texel(lon, lat)] === 0;
  const marginDeg = UNSEEN_MARGIN / 4;
  assert.ok(kept(15, 15), 'inside the land');
  assert.ok(kept(20 + 0.9 * marginDeg, 15), 'within the margin east of the coast');
  assert.ok(kept(15, 10 - 0.6 * marginDeg) && kept(10 - 0.6 * marginDeg, 10 - 0.6 * marginDeg),
    'within the margin south and south-west');
  assert.ok(kept(80, 40) && kept(80 - 0.9 * marginDeg, 40), 'the sub-texel island and its margin');
  assert.ok(!kept(20 + 1.2 * marginDeg, 15), 'beyond the margin');
  assert.ok(!kept(50, 30), 'open sea between the two');
  // Land of another set's countries is not the own land: without the island its texels go flat.
  assert.equal(unseenTexels(set, size, [square])[texel(80, 40)], 1);
});
