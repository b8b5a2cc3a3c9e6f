// Draws the geographic step's meshes (the OBJ hand-over under tools/assets/work/mesh/) seen from
// straight above into a PNG, to look at the map without the game: top faces coloured by texture
// set (shades tell neighbours apart), centres black, capitals white.
//
//   node dev/preview.mjs obj|col OUT.png [west-x north-z east-x south-z [width]]
import { PNG } from 'pngjs';
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const assets = fileURLToPath(new URL('../../../../assets/', import.meta.url));
const work = fileURLToPath(new URL('../../work/', import.meta.url));
const [, , kind = 'obj', out = 'preview.png', ...rest] = process.argv;
const [x0, z0, x1, z1] = rest.length >= 4 ? rest.slice(0, 4).map(Number) : [-495, -250, 495, 250];
const W = Number(rest[4] ?? 1600), H = Math.round((W * (z1 - z0)) / (x1 - x0));
const png = new PNG({ width: W, height: H });
png.data.fill(255);
const SET_COLOURS = [[230, 80, 80], [80, 160, 80], [80, 80, 230], [200, 160, 40], [150, 60, 200]];
const toPx = ([x, z]) => [((x - x0) / (x1 - x0)) * W, ((z - z0) / (z1 - z0)) * H];
const put = (x, y, c) => {
  if (x < 0 || y < 0 || x >= W || y >= H) return;
  const i = (y * W + x) * 4;
  [png.data[i], png.data[i + 1], png.data[i + 2]] = c;
};

const records = Object.values(JSON.parse(readFileSync(`${assets}json/map3d.json`, 'utf8')));
records.forEach((r, n) => {
  const shade = ((n * 37) % 60) - 30;
  const colour = SET_COLOURS[r.uvs].map((c) => Math.max(0, Math.min(255, c + shade)));
  const v = [];
  for (const line of readFileSync(`${work}mesh/${kind}/${r.fName}.obj`, 'utf8').split('\n')) {
    const p = line.split(' ');
    if (p[0] === 'v') v.push([+p[1], +p[2], +p[3]]);
    if (p[0] !== 'f') continue;
    const tri = p.slice(1).map((s) => v[Number(s.split('/')[0]) - 1]);
    if (tri.some((q) => q[1] < 0.5)) continue; // walls and feet
    const px = tri.map((q) => toPx([q[0], q[2]]));
    const ys = px.map((q) => q[1]), xs = px.map((q) => q[0]);
    for (let y = Math.max(0, Math.floor(Math.min(...ys))); y <= Math.min(H - 1, Math.ceil(Math.max(...ys))); y++) {
      for (let x = Math.max(0, Math.floor(Math.min(...xs))); x <= Math.min(W - 1, Math.ceil(Math.max(...xs))); x++) {
        const e = (a, b) => (b[0] - a[0]) * (y + 0.5 - a[1]) - (b[1] - a[1]) * (x + 0.5 - a[0]);
        const d = [e(px[0], px[1]), e(px[1], px[2]), e(px[2], px[0])];
        if (d.every((k) => k >= 0) || d.every((k) => k <= 0)) put(x, y, colour);
      }
    }
  }
});
for (const r of records) {
  for (const [p, c] of [[[r.ctrx, r.ctry], [0, 0, 0]], [[r.capPx, r.capPy], [255, 255, 255]]]) {
    const [cx, cy] = toPx(p).map(Math.round);
    for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) put(cx + dx, cy + dy, c);
  }
}
writeFileSync(out, PNG.sync.write(png));
