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
