'use strict';
// Flag pictures at 256 pixels high (WebP) and the flag atlas with the continent pictures (PNG).
const fs = require('fs');
const path = require('path');
const { FLAG_SOURCES, FLAG_KEYS, CONTINENT_FRAMES } = require('./flag_keys');
const { flagSvg, svgAspect } = require('./own_flags');
const { rasterize, pool } = require('./raster');
const atlas = require('./atlas');
const png = require('./png');
const webp = require('./webp');
const { resize } = require('./resize');

const FLAG_HEIGHT = 256;
// The one flag that is not a rectangle keeps its transparent surround.
const NOT_RECTANGULAR = new Set(['Nepal']);

// Where two shapes of a flag meet between pixels, the rasteriser leaves the shared pixel partly
// transparent although together they cover it; a rectangular flag is opaque everywhere, so
// such pixels keep their mixed colour at full opacity. A fully transparent pixel means that the
// picture does not fill its rectangle, which is a fault of the drawing.
function makeOpaque(img, key) {
  if (NOT_RECTANGULAR.has(key)) return img;
  for (let i = 3; i < img.data.length; i += 4) {
    if (img.data[i] === 0) {
      const p = (i - 3) / 4;
      throw new Error(`flag ${key}: pixel ${p % img.width},${Math.floor(p / img.width)} is empty`);
    }
    img.data[i] = 255;
  }
  return img;
}

// Flags white or pale at their edge (Japan, Cyprus, Indonesia, Poland) would melt into the white
// cards and rows they stand on: every rectangular flag gets a thin neutral edge, its outermost
// pixels darkened a little. Over a strong colour it hardly shows; over white it is a light grey
// line. The atlas frame (97 pixels high) takes one pixel, the single flag (256 high) two.
const EDGE_SHADE = 0.16;
function edgeLine(img, width, key) {
  if (NOT_RECTANGULAR.has(key)) return img;
  for (let y = 0; y < img.height; y++) {
    for (let x = 0; x < img.width; x++) {
      const onEdge = x < width || y < width || x >= img.width - width || y >= img.height - width;
      if (!onEdge) continue;
      const i = (y * img.width + x) * 4;
      for (let c = 0; c < 3; c++) img.data[i + c] = Math.round(img.data[i + c] * (1 - EDGE_SHADE));
    }
  }
  return img;
}
const JOBS = 8;

async function buildFlag(key) {
  const svg = flagSvg(key, FLAG_SOURCES[key]);
  // Both sides are given in whole pixels: from the height alone the last column would be cut
  // through and come out half transparent.
  const width = Math.round(FLAG_HEIGHT * svgAspect(svg, `flag ${key}`));
  const full = await rasterize(svg, { width, height: FLAG_HEIGHT });
  if (full.width !== width || full.height !== FLAG_HEIGHT) {
    throw new Error(`flag ${key}: drawn ${full.width}x${full.height}, ` +
      `wanted ${width}x${FLAG_HEIGHT}`);
  }
  const fit = atlas.fitSize(full.width, full.height);
  // Drawn again at the frame's size rather than shrunk, so thin lines stay crisp.
  const small = await rasterize(svg, fit);
  if (small.width !== fit.width || small.height !== fit.height) {
    throw new Error(`flag ${key}: drawn ${small.width}x${small.height}, ` +
      `wanted ${fit.width}x${fit.height}`);
  }
  // The single flag is lossless WebP, 38 % smaller than as PNG and faster to decode; the atlas
  // stays PNG, as the main menu waits for it and libspng reads it twice as fast as WebP.
  const file = await webp.encodeLossless(edgeLine(makeOpaque(full, key), 2, key));
  return { key, file, small: edgeLine(makeOpaque(small, key), 1, key) };
}

// A continent picture from the geo step: an SVG drawn to fit, or a PNG scaled down to fit.
async function continentPicture(dir, name) {
  const svgFile = path.join(dir, `${name}.svg`);
  const pngFile = path.join(dir, `${name}.png`);
  if (fs.existsSync(svgFile)) {
    const svg = fs.readFileSync(svgFile, 'utf8');
    const probe = await rasterize(svg, { height: 400 });
    return rasterize(svg, atlas.fitSize(probe.width, probe.height));
  }
  if (fs.existsSync(pngFile)) {
    const img = png.decode(fs.readFileSync(pngFile));
    const fit = atlas.fitSize(img.width, img.height);
    return resize(img, fit.width, fit.height);
  }
  throw new Error(`continent picture ${name}: neither ${svgFile} nor ${pngFile} exists`);
}

async function buildFlags(stage, silhouettesDir) {
  const flags = await pool(FLAG_KEYS, JOBS, buildFlag);
  const cells = new Map();
  const frames = {};
  const flagDir = path.join(stage, 'img', 'flag');
  fs.mkdirSync(flagDir, { recursive: true });
  flags.forEach((f, cell) => {
    fs.writeFileSync(path.join(flagDir, `${f.key}.webp`), f.file);
    cells.set(cell, f.small);
    frames[f.key] = atlas.frameOf(cell);
  });
  const pictures = await pool(CONTINENT_FRAMES, JOBS, (n) => continentPicture(silhouettesDir, n));
  pictures.forEach((img, i) => {
    const cell = FLAG_KEYS.length + i;
    cells.set(cell, img);
    frames[CONTINENT_FRAMES[i]] = atlas.frameOf(cell);
  });
  fs.writeFileSync(path.join(stage, 'img', 'flags_atlas.png'), png.encode(atlas.compose(cells)));
  return frames;
}

module.exports = { buildFlags, edgeLine };
