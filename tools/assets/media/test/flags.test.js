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
