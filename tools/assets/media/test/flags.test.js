'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { FLAG_SOURCES, FLAG_KEYS } = require('../src/flag_keys');
const { flagSvg, svgAspect, innerSvg } = require('../src/own_flags');

test('every flag key has a drawable picture of plausible proportions', () => {
  for (const key of FLAG_KEYS) {
    const aspect = svgAspect(flagSvg(key, FLAG_SOURCES[key]), key);
    // Nepal (0.82) is the narrowest flag, Qatar (2.55) the widest.
    assert.ok(aspect > 0.8 && aspect < 2.6, `${key}: ${aspect}`);
  }
});

test('flags re-framed from 4:3 pictures get their true proportions', () => {
  const cases = [['Wales', 5 / 3], ['NorthernIreland', 2], ['AscensionIsland', 2],
    ['Afghanistan', 1.5], ['England', 5 / 3], ['EuropeanUnion', 1.5]];
  for (const [key, want] of cases) {
    assert.ok(Math.abs(svgAspect(flagSvg(key, FLAG_SOURCES[key]), key) - want) < 1e-9, key);
  }
});

test('unknown or broken sources fail with the key named', () => {
  assert.throws(() => flagSvg('Atlantis', ['wc', 'xyz']), /Atlantis.*does not exist/);
  assert.throws(() => flagSvg('Atlantis', ['own', 'Atlantis']), /no drawing/);
  assert.throws(() => flagSvg('Atlantis', ['fi', 'gb']), /no true-proportion frame/);
  assert.throws(() => innerSvg('<svg width="3">x</svg>', 'f'), /no viewBox/);
  assert.throws(() => svgAspect('<svg>', 'f'), /no size/);
});

test('a flag goes through WebP with every channel of every pixel kept', async () => {
  const webp = require('../src/webp');
  // Noise defeats any prediction, and the last pixel is transparent with a colour that must stay.
  const width = 37;
  const height = 5;
  const data = new Uint8Array(width * height * 4);
  let seed = 15;
  for (let i = 0; i < data.length; i++) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    data[i] = i % 4 === 3 ? 255 : seed >> 23;
  }
  data.set([12, 34, 56, 0], data.length - 4);
  const back = webp.decode(await webp.encodeLossless({ width, height, data }));
  assert.deepStrictEqual([back.width, back.height], [width, height]);
  assert.deepStrictEqual(Buffer.from(back.data), Buffer.from(data));
});

test('a rectangular flag gets a thin neutral edge; Nepal keeps its outline', () => {
  const { edgeLine } = require('../src/flags');
  const white = (w, h) => ({ width: w, height: h, data: new Uint8Array(w * h * 4).fill(255) });
  const img = edgeLine(white(6, 5), 1, 'Japan');
  const px = (x, y) => Array.from(img.data.slice((y * 6 + x) * 4, (y * 6 + x) * 4 + 4));
  for (const [x, y] of [[0, 0], [5, 0], [0, 4], [5, 4], [2, 0], [0, 2], [5, 3], [3, 4]]) {
    assert.deepStrictEqual(px(x, y), [214, 214, 214, 255], `${x},${y}`);
  }
  for (const [x, y] of [[1, 1], [4, 1], [1, 3], [4, 3], [2, 2]]) {
    assert.deepStrictEqual(px(x, y), [255, 255, 255, 255], `${x},${y}`);
  }
  const wide = edgeLine(white(8, 8), 2, 'Poland');
  assert.strictEqual(wide.data[(1 * 8 + 4) * 4], 214);
  assert.strictEqual(wide.data[(2 * 8 + 4) * 4], 255);
  assert.ok(edgeLine(white(4, 4), 1, 'Nepal').data.every((v) => v === 255));
});
