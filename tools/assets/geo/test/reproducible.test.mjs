// Runs the whole geographic build twice into fresh folders and compares every byte. Slow (about a
// minute): it is the real pipeline on the real data.
import { test } from 'node:test';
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

test('two builds give the same bytes', { timeout: 300000 }, () => {
  const runs = [0, 1].map(() => {
    const root = mkdtempSync(join(tmpdir(), 'atlastap-geo-'));
    execFileSync(process.execPath, [build, '--assets', join(root, 'assets'), '--work',
      join(root, 'work')], { stdio: 'pipe' });
    return root;
  });
  try {
    const [a, b] = runs.map((r) => files(r));
    assert.deepEqual(a, b);
    assert.ok(a.includes('assets/json/map3d.json') && a.includes('work/records.json'));
    for (const f of a) {
      assert.ok(readFileSync(join(runs[0], f)).equals(readFileSync(join(runs[1], f))), f);
    }
  } finally {
    for (const r of runs) rmSync(r, { recursive: true, force: true });
  }
});
