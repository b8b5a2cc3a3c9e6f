import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checkRecords, checkFlagKeys, checkCameraPositions, checkSmallOverlaps,
  CAMERA_POSITIONS } from '../src/checks.mjs';

const land = [[[[0, 0], [10, 0], [10, 10], [0, 10]]]];
const good = {
  key: 'Testland', cont: 'Europe', fName: 'Germany', uvs: 1, ctrx: 5, ctry: 5, capPx: 2, capPy: 2,
  per: 100, area: 12000, cap: 'Testville', w: 'Q183', render: land,
};

test('a complete record passes', () => {
  assert.deepEqual(checkRecords([good]), []);
});

test('each kind of fault is reported with the record it is in', () => {
  const cases = [
    [{ per: 0 }, 'Testland: per 0'],
    [{ per: 500.5 }, 'Testland: per 500.5'],
    [{ area: 0 }, 'Testland: area 0'],
    [{ uvs: 5 }, 'Testland: uvs 5'],
    [{ fName: 'Atlantis' }, 'Testland: Atlantis is no flag key'],
    [{ cont: 'Europa' }, 'Testland: continent Europa'],
    [{ w: '183' }, 'Testland: Wikidata id 183'],
    [{ ctrx: '5' }, 'Testland: field ctrx is not a number'],
    [{ capPx: 12 }, 'Testland: capital Testville lies 2.00 units from the render land'],
  ];
  for (const [change, fault] of cases) {
    assert.deepEqual(checkRecords([{ ...good, ...change }]), [fault]);
  }
  // Within 1 unit of the coast is close enough for a capital on a small island.
  assert.deepEqual(checkRecords([{ ...good, capPx: 10.9 }]), []);
});

test('keys and file stems must be unique', () => {
  const faults = checkRecords([good, { ...good }]);
  assert.deepEqual(faults, ['Testland: key used twice', 'Testland: fName Germany used twice']);
});

test('flag keys: each is on the map or a flag alone, and they are in atlas order', () => {
  const cases = [
    [['A', 'B'], { A: [] }, { B: {} }, []],
    [['A', 'B'], { A: [] }, {}, ['B: neither on the map nor a flag alone']],
    [['A', 'B'], { A: [], B: [] }, { B: {} }, ['B: both a map entry and a flag alone']],
    [['A', 'B'], { A: [], C: [] }, { B: {} }, ['C: not a flag key']],
    // Character codes, not dictionary order: "Uganda" sorts after "USVirginIslands".
    [['Uganda', 'USVirginIslands'], { Uganda: [], USVirginIslands: [] }, {},
      ['USVirginIslands: out of atlas order']],
  ];
  for (const [keys, entries, only, faults] of cases) {
    assert.deepEqual(checkFlagKeys(keys, entries, only), faults, JSON.stringify(keys));
  }
});

test('a camera position outside its continent is reported', () => {
  const rec = (cont, x, z) => ({ cont, ctrx: x, ctry: z, per: 10 });
  const around = (cont, [x, z]) => [rec(cont, x - 10, z - 10), rec(cont, x + 10, z + 10)];
  const all = Object.entries(CAMERA_POSITIONS).flatMap(([c, p]) => around(c, p));
  assert.deepEqual(checkCameraPositions(all), []);
  // Europe's countries with z the wrong way round (north as +z).
  const flipped = all.map((r) => (r.cont === 'Europe' ? { ...r, ctry: -r.ctry } : r));
  assert.deepEqual(checkCameraPositions(flipped),
    ['Europe: camera position (29, -135) lies outside its countries']);
});

test('a microstate under its neighbour\'s land is reported, one cut out of it is not', () => {
  const sq = (x0, z0, x1, z1) => [[x0, z0], [x1, z0], [x1, z1], [x0, z1]];
  const micro = { key: 'Micro', per: 0.25, render: [[sq(4, 4, 4.5, 4.5)]] };
  const covering = { key: 'Big', per: 100, render: [[sq(0, 0, 10, 10)]] };
  const carved = { key: 'Big', per: 100, render: [[sq(0, 0, 10, 10), sq(4, 4, 4.5, 4.5).reverse()]] };
  assert.deepEqual(checkSmallOverlaps([micro, covering]), ['Micro: 4 of 4 edge points lie under Big']);
  assert.deepEqual(checkSmallOverlaps([micro, carved]), []);
});
