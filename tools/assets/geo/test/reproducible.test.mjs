// Runs the whole geographic build twice into fresh folders and compares every byte. Slow (about a
// minute): it is the real pipeline on the real data.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const build = fileURLToPath(new URL('../src/build.mjs', import.meta.url));

function files(dir, base = dir) {
  return readdirSync(dir).sort().flatMap((n) => {
    const p = join(dir, n);
    return statSync(p).isDirectory() ? files(p, base) : [p.slice(base.length + 1)];
  });
}

let runs = [];
before(() => {
  runs = [0, 1].map(() => {
    const root = mkdtempSync(join(tmpdir(), 'atlastap-geo-'));
    execFileSync(process.execPath, [build, '--assets', join(root, 'assets'), '--work',
      join(root, 'work')], { stdio: 'pipe' });
    return root;
  });
}, { timeout: 300000 });
after(() => {
  for (const r of runs) rmSync(r, { recursive: true, force: true });
});

test('two builds give the same bytes', () => {
  const [a, b] = runs.map((r) => files(r));
  assert.deepEqual(a, b);
  assert.ok(a.includes('assets/json/map3d.json') && a.includes('work/records.json'));
  for (const f of a) {
    assert.ok(readFileSync(join(runs[0], f)).equals(readFileSync(join(runs[1], f))), f);
  }
});

const xsOf = (file) => readFileSync(file, 'utf8').split('\n').filter((l) => l.startsWith('v '))
  .map((l) => Number(l.split(' ')[1]));

test('Oceania lies in one piece east of the 180° meridian; Russia and Alaska stay', () => {
  const assets = join(runs[0], 'assets');
  const data = JSON.parse(readFileSync(join(assets, 'json/map3d.json'), 'utf8'));
  const oceania = Object.entries(data).filter(([, r]) => r.cont === 'Oceania');
  assert.ok(oceania.length > 20);
  // 87°E to 240°E: Tonga, Samoa and French Polynesia beside Fiji, none beyond the Americas.
  for (const [key, r] of oceania) {
    for (const x of [r.ctrx, r.capPx, ...xsOf(join(runs[0], 'work/mesh/obj', `${r.fName}.obj`))]) {
      assert.ok(x > 240 && x < 660, `${key} at x = ${x}`);
    }
  }
  assert.ok(data.Tonga.ctrx > data.Fiji.ctrx && data['French Polynesia'].ctrx > data.Samoa.ctrx);
  // Chukotka east of 180° stays at the western edge, the Aleutians west of it at the eastern.
  const russia = xsOf(join(runs[0], 'work/mesh/obj/Russia.obj'));
  const usa = xsOf(join(runs[0], 'work/mesh/obj/UnitedStates.obj'));
  assert.ok(Math.min(...russia) < -480 && Math.max(...russia) <= 495.1);
  assert.ok(Math.max(...usa) > 470 && Math.min(...usa) >= -495.1);
});

test('the hand-over names each capital city by its GeoNames id where it is that city', () => {
  const records = JSON.parse(readFileSync(join(runs[0], 'work/records.json'), 'utf8'));
  const by = Object.fromEntries(records.map((r) => [r.key, r]));
  assert.equal(by.Finland.capGeonameId, 658225);
  assert.ok(Math.abs(by.Finland.capLonLat[0] - 24.94) < 0.1);
  // Hong Kong's capital is Victoria, not the city GeoNames calls Hong Kong.
  assert.equal(by['Hong Kong'].capGeonameId, null);
  // Oceania's places keep their true longitude for the other steps.
  assert.ok(by.Tonga.capLonLat[0] < -170);
});
