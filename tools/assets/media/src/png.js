'use strict';
// PNG reading and writing. Pixels are RGBA8 buffers. Written files hold only the chunks that
// describe the picture (no time, no tool name), so the same pixels always give the same bytes;
// a picture of at most 256 colours may be written with a palette, which is lossless.
const zlib = require('zlib');
const pako = require('pako');
const UPNG = require('upng-js');

function decode(buf) {
  const img = UPNG.decode(buf);
  const rgba = Buffer.from(UPNG.toRGBA8(img)[0]);
  return { width: img.width, height: img.height, data: rgba };
}

function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, 'latin1');
  body.copy(out, 8);
  out.writeUInt32BE(zlib.crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

// RGBA rows without a filter. The flag atlas is runs of one colour in its frames and transparent
// gaps between them, which no predictor improves: unfiltered, it is a tenth smaller than with
// upng's choice of filters (and decodes faster).
function encodeUnfiltered(img) {
  const row = img.width * 4;
  const raw = Buffer.alloc((row + 1) * img.height);
  for (let y = 0; y < img.height; y++) {
    Buffer.from(img.data.buffer, img.data.byteOffset + y * row, row).copy(raw, y * (row + 1) + 1);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(img.width, 0);
  ihdr.writeUInt32BE(img.height, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 6; // RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', Buffer.from(pako.deflate(raw, { level: 9 }))),
    chunk('IEND', Buffer.alloc(0))]);
}

// The smaller of upng's file (palette where it fits, filters per row) and the unfiltered one.
function encode(img) {
  const ab = img.data.buffer.slice(img.data.byteOffset, img.data.byteOffset + img.data.length);
  const filtered = Buffer.from(UPNG.encode([ab], img.width, img.height, 0));
  const unfiltered = encodeUnfiltered(img);
  return unfiltered.length < filtered.length ? unfiltered : filtered;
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
