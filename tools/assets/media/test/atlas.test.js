'use strict';
const test = require('node:test');
const assert = require('node:assert');
const atlas = require('../src/atlas');
const png = require('../src/png');
const { FLAG_KEYS, CONTINENT_FRAMES } = require('../src/flag_keys');

function cellOf(key) {
  const i = FLAG_KEYS.indexOf(key);
  return i >= 0 ? i : FLAG_KEYS.length + CONTINENT_FRAMES.indexOf(key);
}

test('frames follow the grid, keys in character-code order', () => {
  const cases = [
    ['Afghanistan', { x: 1, y: 1 }],
    ['Albania', { x: 287, y: 1 }],
    ['Zimbabwe', { x: 144, y: 1783 }],
    ['Africa', { x: 287, y: 1783 }],
    ['WORLD', { x: 1145, y: 1783 }],
  ];
  for (const [key, at] of cases) {
    assert.deepStrictEqual(atlas.frameOf(cellOf(key)), { ...at, w: 141, h: 97 }, key);
  }
  // Upper case sorts before lower case, unlike a locale-aware sort.
  assert.ok(FLAG_KEYS.indexOf('NorthKorea') < FLAG_KEYS.indexOf('NorthernIreland'));
  assert.ok(FLAG_KEYS.indexOf('USVirginIslands') < FLAG_KEYS.indexOf('Uganda'));
  assert.strictEqual(FLAG_KEYS.length + CONTINENT_FRAMES.length, 261);
  assert.deepStrictEqual([atlas.ATLAS_W, atlas.ATLAS_H], [2001, 1880]);
  assert.throws(() => atlas.frameOf(266), /outside the grid/);
});

test('pictures are fitted into the frame at their own proportions', () => {
  const cases = [
    [[512, 256], { width: 141, height: 71 }], // 1:2, width-bound
    [[384, 256], { width: 141, height: 94 }], // 2:3
    [[256, 256], { width: 97, height: 97 }], // square, height-bound
    [[210, 256], { width: 80, height: 97 }], // taller than wide
    [[141, 97], { width: 141, height: 97 }],
  ];
  for (const [[w, h], want] of cases) {
    assert.deepStrictEqual(atlas.fitSize(w, h), want, `${w}x${h}`);
  }
  assert.throws(() => atlas.fitSize(0, 10), /cannot fit/);
});

test('a picture sits centred in its cell and nothing spills into the gaps', () => {
  const red = png.create(97, 97);
  for (let i = 0; i < red.data.length; i += 4) red.data.set([255, 0, 0, 255], i);
  const img = atlas.compose(new Map([[15, red]]));
  const f = atlas.frameOf(15);
  const alphaAt = (x, y) => img.data[(y * img.width + x) * 4 + 3];
  const left = f.x + 22; // (141 - 97) / 2
  assert.strictEqual(alphaAt(left, f.y), 255);
  assert.strictEqual(alphaAt(left - 1, f.y), 0);
  assert.strictEqual(alphaAt(left + 96, f.y + 96), 255);
  assert.strictEqual(alphaAt(left + 97, f.y + 96), 0);
  let opaque = 0;
  for (let i = 3; i < img.data.length; i += 4) opaque += img.data[i] === 255 ? 1 : 0;
  assert.strictEqual(opaque, 97 * 97);
  const big = png.create(142, 10);
  assert.throws(() => atlas.compose(new Map([[0, big]])), /larger than its frame/);
});
