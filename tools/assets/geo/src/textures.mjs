// Map textures per texture set, all drawn from the country shapes:
//   mapc0.<set>.png  shaded relief look (grey, hills grow with the distance from the coast)
//   mapc1.<set>.png  plain light paper (white with a faint grain, so the multiply colour shows)
//   mapc2.<set>.png  old paper (sepia with stains and a darker coastal band)
//   mapb.<set>.png   country outlines: white where a border runs, black elsewhere
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { PNG } from 'pngjs';
import { TEXTURE_SETS, textureSize } from './regions.mjs';
import { SCALE } from './data.mjs';

const BORDER_WIDTH = 1.6; // pixels
// Texels farther than this from the set's own land are never sampled at mip levels 0 to 4: the
// GPU's mipmap chain averages blocks of 2^L texels, and bilinear filtering at level L reads the
// blocks next to the one a coast lies in, up to 2 · 16 · √2 ≈ 45 texels away at level 4. Level 5
// and beyond are reached only near the top of the camera's range, where a handful of coast
// pixels may differ by 1/255. The flat values are the sea's own without grain or stain.
export const UNSEEN_MARGIN = 48;
const UNSEEN = [252, 238, 200]; // paper, relief, old paper (palette index)
// Old paper is one sepia hue at many shades: a palette of 256 of them along the tone.
const OLD_DARKEST = 0.7;
const OLD_PAPER = Array.from({ length: 256 }, (_, i) => {
  const tone = OLD_DARKEST + ((1 - OLD_DARKEST) * i) / 255;
  return [246, 234, 204].map((c) => Math.round(c * tone));
});

// Integer hash of a lattice point and a seed, in [0, 1).
function hash(ix, iy, seed) {
  let h = (Math.imul(ix, 374761393) + Math.imul(iy, 668265263) + Math.imul(seed, 2147483647)) | 0;
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  h ^= h >>> 16;
  return (h >>> 0) / 4294967296;
}

function valueNoise(x, y, seed) {
  const ix = Math.floor(x), iy = Math.floor(y);
  const fx = x - ix, fy = y - iy;
  const sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
  const c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
  return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Fractal noise in about [0, 1]. Each octave turns its lattice by another angle, so that no
// octave's grid lines add up to straight creases in the relief.
const TURNS = Array.from({ length: 8 }, (_, o) => [Math.cos(0.7 + 1.3 * o), Math.sin(0.7 + 1.3 * o)]);
function fbm(x, y, octaves, seed) {
  let sum = 0, amp = 0.5, norm = 0, f = 1;
  for (let o = 0; o < octaves; o++) {
    const [c, s] = TURNS[o];
    sum += amp * valueNoise((x * c - y * s) * f + 17.3 * o, (x * s + y * c) * f - 9.1 * o, seed + o * 7919);
    norm += amp;
    amp *= 0.5;
    f *= 2.03;
  }
  return sum / norm;
}

// Land rings of every entry and of the neutral land, in the pixel space of one set. A ring is
// shifted by a whole turn when that brings it nearer the set's box.
function ringsInSet(set, size, polygonLists) {
  const [w, h] = size;
  const mid = (set.lon[0] + set.lon[1]) / 2;
  const kx = w / (set.lon[1] - set.lon[0]), ky = h / (set.lat[1] - set.lat[0]);
  const rings = [];
  for (const polygons of polygonLists) {
    for (const poly of polygons) {
      let sum = 0, n = 0;
      for (const [x] of poly[0]) { sum += x / SCALE; n++; }
      const c = sum / n;
      let shift = 0;
      for (const k of [-360, 360]) if (Math.abs(c + k - mid) < Math.abs(c + shift - mid)) shift = k;
      for (const ring of poly) {
        rings.push(ring.map(([x, z]) => [(x / SCALE + shift - set.lon[0]) * kx,
          (set.lat[1] + z / SCALE) * ky]));
      }
    }
  }
  return rings;
}

// Even-odd scanline fill at pixel centres.
function fillMask(rings, w, h) {
  const mask = new Uint8Array(w * h);
  const edges = [];
  for (const r of rings) {
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const [x0, y0] = r[j], [x1, y1] = r[i];
      if (y0 === y1) continue;
      edges.push(y0 < y1 ? [x0, y0, x1, y1] : [x1, y1, x0, y0]);
    }
  }
  const rows = Array.from({ length: h }, () => []);
  for (const e of edges) {
    const ya = Math.max(0, Math.ceil(e[1] - 0.5)), yb = Math.min(h - 1, Math.floor(e[3] - 0.5));
    for (let y = ya; y <= yb; y++) {
      const py = y + 0.5;
      if (py < e[1] || py >= e[3]) continue;
      rows[y].push(e[0] + ((py - e[1]) * (e[2] - e[0])) / (e[3] - e[1]));
    }
  }
  for (let y = 0; y < h; y++) {
    const xs = rows[y].sort((a, b) => a - b);
    for (let i = 0; i + 1 < xs.length; i += 2) {
      const xa = Math.max(0, Math.ceil(xs[i] - 0.5)), xb = Math.min(w - 1, Math.floor(xs[i + 1] - 0.5));
      for (let x = xa; x <= xb; x++) mask[y * w + x] = 1;
    }
  }
  return mask;
}

// Antialiased outlines: coverage 0..255 of lines BORDER_WIDTH wide along every ring edge.
function drawOutlines(rings, w, h) {
  const out = new Uint8Array(w * h);
  const r = BORDER_WIDTH / 2 + 0.5;
  for (const ring of rings) {
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      const [ax, ay] = ring[j], [bx, by] = ring[i];
      const x0 = Math.max(0, Math.floor(Math.min(ax, bx) - r)), x1 = Math.min(w - 1, Math.ceil(Math.max(ax, bx) + r));
      const y0 = Math.max(0, Math.floor(Math.min(ay, by) - r)), y1 = Math.min(h - 1, Math.ceil(Math.max(ay, by) + r));
      const dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      for (let y = y0; y <= y1; y++) {
        for (let x = x0; x <= x1; x++) {
          const px = x + 0.5, py = y + 0.5;
          let t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
          t = t < 0 ? 0 : t > 1 ? 1 : t;
          const d = Math.hypot(px - ax - t * dx, py - ay - t * dy);
          const cov = Math.min(1, Math.max(0, r - d));
          const v = Math.round(cov * 255);
          if (v > out[y * w + x]) out[y * w + x] = v;
        }
      }
    }
  }
  return out;
}

// Distance in pixels from each land pixel to the sea (chamfer 3-4, divided by 3); 0 at sea.
function coastDistance(mask, w, h) {
  const BIG = 1 << 28;
  const d = new Int32Array(w * h);
  for (let i = 0; i < w * h; i++) d[i] = mask[i] ? BIG : 0;
  const at = (x, y) => (x < 0 || y < 0 || x >= w || y >= h ? BIG : d[y * w + x]);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = y * w + x;
      if (!d[i]) continue;
      d[i] = Math.min(d[i], at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4);
    }
  }
  for (let y = h - 1; y >= 0; y--) {
    for (let x = w - 1; x >= 0; x--) {
      const i = y * w + x;
      if (!d[i]) continue;
      d[i] = Math.min(d[i], at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4);
    }
  }
  const out = new Float32Array(w * h);
  for (let i = 0; i < w * h; i++) out[i] = d[i] >= BIG ? 1000 : d[i] / 3;
  return out;
}

// The smaller of two encodings of the same pixels: filters chosen row by row, or none at all. The
// outlines are long runs of a few values, which a predictor only scatters: unfiltered they are a
// sixth smaller. The relief and the old paper mostly keep their filters.
function encodePng(w, h, data, colorType) {
  const png = new PNG({ width: w, height: h, colorType, inputColorType: colorType, bitDepth: 8,
    inputHasAlpha: false });
  png.data = Buffer.from(data.buffer, data.byteOffset, data.byteLength);
  const [filtered, unfiltered] = [-1, 0].map((filterType) => PNG.sync.write(png, { colorType,
    inputColorType: colorType, inputHasAlpha: false, deflateLevel: 9, deflateStrategy: 1,
    filterType }));
  return unfiltered.length < filtered.length ? unfiltered : filtered;
}

// A grey picture of at most 16 shades as a palette of those greys at 1, 2 or 4 bits a texel,
// rows unfiltered (the game reads a grey palette as grey); null for more shades.
function greyPalettePng(w, h, data) {
  const shades = [...new Set(data)].sort((a, b) => a - b);
  if (shades.length > 16) return null;
  const depth = shades.length <= 2 ? 1 : shades.length <= 4 ? 2 : 4;
  const perByte = 8 / depth;
  const index = new Map(shades.map((v, i) => [v, i]));
  const stride = Math.ceil(w / perByte);
  const raw = Buffer.alloc((stride + 1) * h); // filter byte 0 before each row
  for (let y = 0; y < h; y++) {
    const row = y * (stride + 1) + 1;
    for (let x = 0; x < w; x++) {
      const shift = 8 - depth * (x % perByte + 1);
      raw[row + Math.floor(x / perByte)] |= index.get(data[y * w + x]) << shift;
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = depth;
  ihdr[9] = 3; // palette
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('PLTE', Buffer.from(shades.flatMap((v) => [v, v, v]))),
    chunk('IDAT', deflateSync(raw, { level: 9, memLevel: 9, strategy: 1 })),
    chunk('IEND', Buffer.alloc(0))]);
}

function writePng(file, w, h, data, colorType) {
  const png = encodePng(w, h, data, colorType);
  const palette = colorType === 0 ? greyPalettePng(w, h, data) : null;
  writeFileSync(file, palette && palette.length < png.length ? palette : png);
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

// An 8-bit indexed PNG: its pixel rows are laid out exactly like an 8-bit grey image's, so the
// grey encoding is reused and only the header's colour type and a palette chunk change.
function writeIndexedPng(file, w, h, indices, palette) {
  const grey = encodePng(w, h, indices, 0);
  const ihdrEnd = 8 + 8 + 13 + 4;
  const ihdr = Buffer.from(grey.subarray(16, 16 + 13));
  ihdr[9] = 3; // colour type: palette
  writeFileSync(file, Buffer.concat([grey.subarray(0, 8), chunk('IHDR', ihdr),
    chunk('PLTE', Buffer.from(palette.flat())), grey.subarray(ihdrEnd)]));
}

const clamp255 = (v) => (v < 0 ? 0 : v > 255 ? 255 : Math.round(v));

// The style menu shows a texture as a square of 54 units, cut from the middle of the picture:
// 160 pixels hold it at up to 3 pixels a unit (a 1620-pixel-wide portrait screen), more than
// phones and tablets give it.
const PICTURE_SIDE = 160;

// The middle square of a w × h picture, averaged down to PICTURE_SIDE pixels a side; colour(v)
// gives the channels of one source value.
function coveredPicture(values, w, h, colour) {
  const side = Math.min(w, h), x0 = Math.floor((w - side) / 2), y0 = Math.floor((h - side) / 2);
  const channels = colour(values[0]).length;
  const out = new Uint8Array(PICTURE_SIDE * PICTURE_SIDE * channels);
  const edge = (n) => Math.floor((n * side) / PICTURE_SIDE);
  for (let py = 0; py < PICTURE_SIDE; py++) {
    for (let px = 0; px < PICTURE_SIDE; px++) {
      const sum = new Array(channels).fill(0);
      let n = 0;
      for (let y = y0 + edge(py); y < y0 + edge(py + 1); y++) {
        for (let x = x0 + edge(px); x < x0 + edge(px + 1); x++) {
          colour(values[y * w + x]).forEach((c, k) => { sum[k] += c; });
          n++;
        }
      }
      sum.forEach((c, k) => { out[(py * PICTURE_SIDE + px) * channels + k] = Math.round(c / n); });
    }
  }
  return out;
}

// Texels of one set that no draw samples: only the set's own countries use its textures (the sea
// and the neutral land are drawn without them), so every texel farther than UNSEEN_MARGIN from
// their land may take one flat value, which costs almost nothing in the file. 1 marks such a
// texel.
export function unseenTexels(set, size, ownPolygonLists) {
  const [w, h] = size;
  const ownRings = ringsInSet(set, size, ownPolygonLists);
  const own = fillMask(ownRings, w, h);
  // An island narrower than a pixel covers no pixel centre; its corners still mark it.
  for (const ring of ownRings) {
    for (const [x, y] of ring) {
      const px = Math.min(w - 1, Math.max(0, Math.floor(x)));
      const py = Math.min(h - 1, Math.max(0, Math.floor(y)));
      own[py * w + px] = 1;
    }
  }
  const toLand = coastDistance(own.map((v) => 1 - v), w, h);
  return toLand.map((d) => (d > UNSEEN_MARGIN ? 1 : 0));
}

export function writeMapTextures(records, neutral, outDir) {
  const lists = [...records.map((r) => r.render), neutral];
  TEXTURE_SETS.forEach((set, s) => {
    const [w, h] = textureSize(set);
    const rings = ringsInSet(set, [w, h], lists);
    const mask = fillMask(rings, w, h);
    const dist = coastDistance(mask, w, h);
    const own = records.filter((r) => r.uvs === s).map((r) => r.render);
    const unseen = unseenTexels(set, [w, h], own);
    const outlines = drawOutlines(rings, w, h);
    for (let i = 0; i < w * h; i++) if (unseen[i]) outlines[i] = 0;
    writePng(join(outDir, `mapb.${s}.png`), w, h, outlines, 0);

    const degPerPx = (set.lon[1] - set.lon[0]) / w;
    const lonOf = (x) => set.lon[0] + (x + 0.5) * degPerPx;
    const latOf = (y) => set.lat[1] - (y + 0.5) * ((set.lat[1] - set.lat[0]) / h);

    // Height field for the relief: rolling noise that rises away from the coast.
    const height = new Float32Array(w * h);
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = y * w + x;
        if (!mask[i]) continue;
        const lon = lonOf(x), lat = latOf(y);
        // Mountain chains: ridged noise, strongest well inland; lowlands: gentle swells.
        const ridge = 1 - Math.abs(2 * fbm(lon * 0.16, lat * 0.16, 6, 11) - 1);
        const belt = fbm(lon * 0.05, lat * 0.05, 3, 17);
        const inland = Math.min(1, (dist[i] * degPerPx) / 2.5);
        height[i] = inland * (0.25 * fbm(lon * 0.5, lat * 0.5, 4, 23) +
          Math.max(0, belt - 0.35) * 2.2 * ridge ** 3);
      }
    }
    const relief = new Uint8Array(w * h);
    const paper = new Uint8Array(w * h);
    const old = new Uint8Array(w * h);
    const k = 0.9 / (2 * degPerPx); // slope per degree, so every set's pixel size looks alike
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = y * w + x;
        const lon = lonOf(x), lat = latOf(y);
        const grain = fbm(lon * 14, lat * 14, 2, 5);
        paper[i] = clamp255(249 + 6 * grain);

        // Light from the north-west, as on printed relief maps.
        const hx = (height[y * w + Math.min(w - 1, x + 1)] - height[y * w + Math.max(0, x - 1)]) * k;
        const hy = (height[Math.min(h - 1, y + 1) * w + x] - height[Math.max(0, y - 1) * w + x]) * k;
        const shade = (-hx - hy) / Math.sqrt(2 + hx * hx + hy * hy) * Math.SQRT2 / 2;
        relief[i] = clamp255(236 + 100 * shade - 24 * height[i] + 4 * grain);

        const stain = fbm(lon * 0.6, lat * 0.6, 4, 37);
        const coast = mask[i] ? Math.exp(-dist[i] / 5) : 0;
        const tone = 1 - 0.10 * stain - 0.16 * coast - 0.03 * grain;
        old[i] = clamp255(((tone - OLD_DARKEST) / (1 - OLD_DARKEST)) * 255);
      }
    }
    // The style menu's samples of the textured styles: the first set as it is drawn before the
    // unseen texels are flattened, at the size the menu shows it.
    if (s === 0) {
      writePng(join(outDir, 'mapc0.picture.png'), PICTURE_SIDE, PICTURE_SIDE,
        coveredPicture(relief, w, h, (v) => [v]), 0);
      writePng(join(outDir, 'mapc2.picture.png'), PICTURE_SIDE, PICTURE_SIDE,
        coveredPicture(old, w, h, (v) => OLD_PAPER[v]), 2);
    }
    for (let i = 0; i < w * h; i++) if (unseen[i]) [paper[i], relief[i], old[i]] = UNSEEN;
    writePng(join(outDir, `mapc0.${s}.png`), w, h, relief, 0);
    writePng(join(outDir, `mapc1.${s}.png`), w, h, paper, 0);
    writeIndexedPng(join(outDir, `mapc2.${s}.png`), w, h, old, OLD_PAPER);
  });
}
