import { test } from 'node:test';
import assert from 'node:assert/strict';
import { renderObj, collisionObj, pickDiscs, triangulate, SLAB_TOP, DISC_TOP, num } from '../src/mesh.mjs';
import { checkCentres, checkTriangulation } from '../src/checks.mjs';

function parseObj(text) {
  const v = [], vt = [], vn = [], f = [];
  for (const line of text.split('\n')) {
    const [t, ...p] = line.split(' ');
    if (t === 'v') v.push(p.map(Number));
    else if (t === 'vt') vt.push(p.map(Number));
    else if (t === 'vn') vn.push(p.map(Number));
    else if (t === 'f') f.push(p.map((s) => s.split('/').map((i) => Number(i) - 1)));
  }
  return { v, vt, vn, f };
}

const cross = (a, b, c) => {
  const u = [b[0] - a[0], b[1] - a[1], b[2] - a[2]], w = [c[0] - a[0], c[1] - a[1], c[2] - a[2]];
  return [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]];
};

// A 20 x 10 unit country near Africa's set with a 2 x 2 lake: outer counter-clockwise and hole
// clockwise in (x, z), as the data step hands them over.
const lake = [[[10, -20], [30, -20], [30, -10], [10, -10]],
  [[18, -16], [22, -16], [22, -14], [18, -14]].reverse()];

test('every face of a slab points where its normal says: top up, walls outward', () => {
  const obj = parseObj(renderObj('test', [lake], 1));
  let top = 0, walls = 0;
  for (const face of obj.f) {
    const p = face.map(([vi]) => obj.v[vi]);
    const n = obj.vn[face[0][2]];
    const c = cross(p[0], p[1], p[2]);
    assert.ok(c[0] * n[0] + c[1] * n[1] + c[2] * n[2] > 0, 'winding against the normal');
    if (n[1] === 1) { top++; assert.ok(p.every((q) => q[1] === SLAB_TOP)); continue; }
    walls++;
    // Outward: from the middle of the wall, a step along the normal leaves the land.
    const mx = (p[0][0] + p[1][0] + p[2][0]) / 3, mz = (p[0][2] + p[1][2] + p[2][2]) / 3;
    const out = [mx + 0.1 * n[0], mz + 0.1 * n[2]];
    const inLake = out[0] > 18 && out[0] < 22 && out[1] > -16 && out[1] < -14;
    const inLand = out[0] > 10 && out[0] < 30 && out[1] > -20 && out[1] < -10 && !inLake;
    assert.ok(!inLand, `wall normal ${n} points into the land`);
  }
  assert.equal(walls, 2 * 8); // two triangles per edge, eight edges
  assert.ok(top >= 8);
  assert.ok(obj.vt.every(([u, v]) => u >= 0 && u <= 1 && v >= 0 && v <= 1));
  assert.equal(obj.vt.length, obj.v.length);
});

test('numbers are written with at most three decimals and never as -0', () => {
  const cases = [[0.1234, '0.123'], [-0.0001, '0'], [2, '2'], [-1.5, '-1.5'], [12.3456, '12.346']];
  for (const [v, s] of cases) assert.equal(num(v), s);
});

test('microstate discs win a tap near them, and neighbouring discs never cover each other', () => {
  // Two microstates 1 unit apart beside a larger country whose land runs under both.
  const big = { key: 'Big', ctrx: 0, ctry: 10, per: 50 };
  const a = { key: 'A', ctrx: 0, ctry: 0, per: 0.01 };
  const b = { key: 'B', ctrx: 1, ctry: 0, per: 0.02 };
  const square = (cx, cz, h) => [[[cx - h, cz + h], [cx + h, cz + h], [cx + h, cz - h], [cx - h, cz - h]]];
  const discs = pickDiscs([big, a, b]);
  assert.ok(!discs.has('Big'));
  const picks = new Map([
    ['Big', collisionObj('Big', [square(0, 5, 12)]).triangles],
    ['A', collisionObj('A', [square(0, 0, 0.05)], discs.get('A')).triangles],
    ['B', collisionObj('B', [square(1, 0, 0.05)], discs.get('B')).triangles],
  ]);
  assert.deepEqual(checkCentres([big, a, b], picks), []);
  assert.ok(picks.get('A').some((t) => t.every((p) => p[1] === DISC_TOP)));

  // Without the cut, A's full disc would cover B's centre.
  const uncut = new Map(picks);
  const full = [];
  for (let i = 0; i < 32; i++) full.push([1.5 * Math.cos(i / 5.09), 1.5 * Math.sin(i / 5.09)]);
  uncut.set('A', collisionObj('A', [], full).triangles);
  assert.deepEqual(checkCentres([b], uncut), ['B: centre is covered by A']);
});

test('a shape twisted into a figure eight fails the area check', () => {
  const square = [[0, 0], [4, 0], [4, 4], [0, 4]];
  const bowTie = [[0, 0], [4, 4], [4, 0], [0, 4]];
  const rec = (key, ring) => ({ key, render: [[ring]], collision: [[ring]] });
  const faults = checkTriangulation([rec('Square', square), rec('Twisted', bowTie)], triangulate);
  assert.equal(faults.length, 2);
  assert.ok(faults.every((f) => f.startsWith('Twisted: ')));
});
