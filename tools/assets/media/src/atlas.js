'use strict';
// The flag atlas: one picture of 14 columns and 19 rows of 141 x 97 frames with 2 pixels between
// them and 1 at the top and left edges. The flags fill the cells in key order, then the
// continent pictures follow.
const png = require('./png');

const COLUMNS = 14;
const ROWS = 19;
const FRAME_W = 141;
const FRAME_H = 97;
const STEP_X = 143;
const STEP_Y = 99;
const ATLAS_W = 1 + STEP_X * (COLUMNS - 1) + FRAME_W;
const ATLAS_H = 1 + STEP_Y * (ROWS - 1) + FRAME_H;

function frameOf(cell) {
  if (!Number.isInteger(cell) || cell < 0 || cell >= COLUMNS * ROWS) {
    throw new Error(`atlas cell ${cell} is outside the grid`);
  }
  const c = cell % COLUMNS;
  const r = Math.floor(cell / COLUMNS);
  return { x: 1 + STEP_X * c, y: 1 + STEP_Y * r, w: FRAME_W, h: FRAME_H };
}

// The whole-pixel size of a picture of the given proportions fitted into a frame.
function fitSize(width, height, boxW = FRAME_W, boxH = FRAME_H) {
  if (!(width > 0 && height > 0)) throw new Error(`cannot fit a ${width}x${height} picture`);
  if (width * boxH >= height * boxW) {
    return { width: boxW, height: Math.max(1, Math.round((boxW * height) / width)) };
  }
  return { width: Math.max(1, Math.round((boxH * width) / height)), height: boxH };
}

// Places pictures (already fitted) centred in their cells. `cells` maps cell numbers to pictures.
function compose(cells) {
  const atlas = png.create(ATLAS_W, ATLAS_H);
  for (const [cell, img] of cells) {
    const f = frameOf(cell);
    if (img.width > f.w || img.height > f.h) {
      throw new Error(`picture of cell ${cell} is ${img.width}x${img.height}, ` +
        'larger than its frame');
    }
    png.blit(atlas, img, f.x + ((f.w - img.width) >> 1), f.y + ((f.h - img.height) >> 1));
  }
  return atlas;
}

module.exports = { frameOf, fitSize, compose, ATLAS_W, ATLAS_H, FRAME_W, FRAME_H };
