import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checkRecords } from '../src/checks.mjs';

const land = [[[[0, 0], [10, 0], [10, 10], [0, 10]]]];
const good = {
  key: 'Testland', cont: 'Europe', fName: 'Germany', uvs: 1, ctrx: 5, ctry: 5, capPx: 2, capPy: 2,
  per: 100, cap: 'Testville', w: 'Q183', render: land,
};

test('a complete record passes', () => {
  assert.deepEqual(checkRecords([good]), []);
});

test('each kind of fault is reported with the record it is in', () => {
  const cases = [
    [{ per: 0 }, 'Testland: per 0'],
    [{ per: 500.5 }, 'Testland: per 500.5'],
    [{ uvs: 5 }, 'Testland: uvs 5'],
    [{ fName: 'Atlantis' }, 'Testland: Atlantis is no flag key'],
    [{ cont: 'Europa' }, 'Testland: continent Europa'],
    [{ w: '183' }, 'Testland: Wikidata id 183'],
    [{ ctrx: '5' }, 'Testland: field ctrx is not a number'],
    [{ capPx: 12 }, 'Testland: capital Testville lies 2.00 units from the land'],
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
