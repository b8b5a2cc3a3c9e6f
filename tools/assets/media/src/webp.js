'use strict';
// Lossless WebP through Debian's cwebp, and dwebp to read a file back. Pixels go both ways as
// PAM (RGBA, no compression), so no other encoder touches them on the way.
const { execFile, execFileSync } = require('child_process');

function toPam(img) {
  const head = `P7\nWIDTH ${img.width}\nHEIGHT ${img.height}\nDEPTH 4\nMAXVAL 255\n` +
    'TUPLTYPE RGB_ALPHA\nENDHDR\n';
  return Buffer.concat([Buffer.from(head, 'latin1'), Buffer.from(img.data)]);
}

function fromPam(buf) {
  const end = buf.indexOf('ENDHDR\n', 0, 'latin1');
  if (!buf.toString('latin1', 0, 3).startsWith('P7\n') || end < 0) {
    throw new Error('dwebp gave no PAM picture');
  }
  const field = (name) => Number(new RegExp(`^${name} (\\d+)$`, 'm')
    .exec(buf.toString('latin1', 0, end))[1]);
  const width = field('WIDTH');
  const height = field('HEIGHT');
  if (field('DEPTH') !== 4) throw new Error('dwebp gave a PAM picture without alpha');
  const data = buf.subarray(end + 7);
  if (data.length !== width * height * 4) throw new Error('dwebp gave a cut PAM picture');
  return { width, height, data: new Uint8Array(data) };
}

// -exact keeps the colour under fully transparent pixels (Nepal's surround), which bilinear
// filtering blends into the edge; -z 9 is the smallest file cwebp makes, and it is deterministic.
function encodeLossless(img) {
  return new Promise((resolve, reject) => {
    const args = ['-quiet', '-lossless', '-exact', '-z', '9', '-o', '-', '--', '-'];
    const child = execFile('cwebp', args, {
      encoding: 'buffer',
      maxBuffer: 64 * 1024 * 1024,
    }, (err, stdout, stderr) => {
      if (err) reject(new Error(`cwebp failed: ${err.message} ${stderr.toString()}`));
      else resolve(stdout);
    });
    child.stdin.end(toPam(img));
  });
}

function decode(buf) {
  return fromPam(execFileSync('dwebp', ['-quiet', '-pam', '-o', '-', '--', '-'], {
    input: buf,
    maxBuffer: 256 * 1024 * 1024,
    stdio: ['pipe', 'pipe', 'pipe'],
  }));
}

module.exports = { encodeLossless, decode };
