'use strict';
// PNG reading and writing. Pixels are RGBA8 buffers. Written files hold only the chunks that
// describe the picture (no time, no tool name), so the same pixels always give the same bytes;
// a picture of at most 256 colours is written with a palette, which is lossless.
const UPNG = require('upng-js');

function decode(buf) {
  const img = UPNG.decode(buf);
  const rgba = Buffer.from(UPNG.toRGBA8(img)[0]);
  return { width: img.width, height: img.height, data: rgba };
}

function encode(img) {
  const ab = img.data.buffer.slice(img.data.byteOffset, img.data.byteOffset + img.data.length);
  return Buffer.from(UPNG.encode([ab], img.width, img.height, 0));
}

function create(width, height) {
  return { width, height, data: Buffer.alloc(width * height * 4) };
}

// Copies src into dst with its top-left corner at (x, y); src must lie inside dst.
function blit(dst, src, x, y) {
  if (x < 0 || y < 0 || x + src.width > dst.width || y + src.height > dst.height) {
    throw new Error(`blit of ${src.width}x${src.height} at ${x},${y} ` +
      `leaves ${dst.width}x${dst.height}`);
  }
  for (let row = 0; row < src.height; row++) {
    const from = row * src.width * 4;
    src.data.copy(dst.data, ((y + row) * dst.width + x) * 4, from, from + src.width * 4);
  }
}

module.exports = { decode, encode, create, blit };
