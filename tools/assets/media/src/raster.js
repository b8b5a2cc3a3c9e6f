'use strict';
// SVG to pixels through rsvg-convert. Given both sides, the picture is drawn to exactly that size.
const { execFile } = require('child_process');
const png = require('./png');

function rasterize(svgText, { width, height }) {
  const args = ['--format=png'];
  if (width) args.push(`--width=${width}`);
  if (height) args.push(`--height=${height}`);
  return new Promise((resolve, reject) => {
    const child = execFile('rsvg-convert', args, {
      encoding: 'buffer',
      maxBuffer: 256 * 1024 * 1024,
    }, (err, stdout, stderr) => {
      if (err) {
        reject(new Error(`rsvg-convert failed: ${err.message} ${stderr.toString()}`));
        return;
      }
      try {
        resolve(png.decode(stdout));
      } catch (e) {
        reject(e);
      }
    });
    child.stdin.end(svgText);
  });
}

// Runs the async jobs with at most `limit` at once; results keep the order of the inputs.
async function pool(items, limit, job) {
  const results = new Array(items.length);
  let next = 0;
  async function worker() {
    while (next < items.length) {
      const i = next++;
      results[i] = await job(items[i], i);
    }
  }
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

module.exports = { rasterize, pool };
