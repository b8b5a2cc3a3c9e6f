// The continent pictures of the flag atlas: each continent's countries as one dark shape on a
// transparent 141 x 97 frame. Windows in degrees [west, south, east, north] frame the part of the
// world a player knows as that continent (Russia's Asian part is not "Europe" to the eye).
import { SCALE } from './data.mjs';
import { num } from './mesh.mjs';

const W = 141, H = 97, MARGIN = 4;
const WINDOWS = {
  Africa: { conts: ['Africa'], box: [-26, -36, 64, 38] },
  Asia: { conts: ['Asia'], box: [25, -12, 150, 56] },
  Oceania: { conts: ['Oceania'], box: [110, -50, 190, 0] },
  // Russia is drawn up to the Urals, where Europe ends on a school map.
  Europe: { conts: ['Europe'], box: [-25, 34, 64, 72], east: 60 },
  'North America': { conts: ['North America'], box: [-170, 7, -12, 84] },
  'South America': { conts: ['South America'], box: [-82, -56, -34, 13] },
  WORLD: { conts: null, box: [-180, -60, 180, 84] },
};
export const FILL = '#464646';

export function silhouettes(records) {
  const out = [];
  for (const [name, { conts, box, east }] of Object.entries(WINDOWS)) {
    const [w, s, e, n] = box;
    const k = Math.min((W - 2 * MARGIN) / (e - w), (H - 2 * MARGIN) / (n - s));
    const ox = (W - k * (e - w)) / 2, oy = (H - k * (n - s)) / 2;
    const paths = [];
    for (const r of records) {
      if (conts && !conts.includes(r.cont)) continue;
      for (const poly of r.collision) {
        for (const ring of poly) {
          // Oceania lies east of the date line on the map; a window that ends at 180° (the
          // world) takes it a turn back. A ring moves as a whole so it never tears across the
          // frame.
          const mean = ring.reduce((a, [x]) => a + x / SCALE, 0) / ring.length;
          const shift = [0, 360, -360].find((d) => mean + d >= w && mean + d <= e) ?? 0;
          const pts = ring.map(([x, z]) => [ox + k * (x / SCALE + shift - w), oy + k * (n + z / SCALE)]);
          paths.push('M' + pts.map(([x, y]) => `${num(x, 1)} ${num(y, 1)}`).join('L') + 'Z');
        }
      }
    }
    const clipW = east === undefined ? W : num(ox + k * (east - w), 1);
    out.push([name, `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" ` +
      `viewBox="0 0 ${W} ${H}"><clipPath id="c"><rect width="${clipW}" height="${H}"/></clipPath>` +
      `<path clip-path="url(#c)" fill="${FILL}" fill-rule="evenodd" d="${paths.join('')}"/></svg>\n`]);
  }
  return out;
}
