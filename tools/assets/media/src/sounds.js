'use strict';
// Short synthesised sounds: the right answer, the wrong answer and the volume feedback.
// Each is a few soft bell-like notes made by sox; no dither, so every run gives the same bytes.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const RATE = '44100';

function sox(args) {
  execFileSync('sox', ['-D', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
}

// One note: a wave with a quick attack and a long fade, starting `at` seconds in.
function note(tmp, name, { wave, freq, length, at, volume }) {
  const file = path.join(tmp, `${name}.wav`);
  sox(['-n', '-r', RATE, '-b', '32', '-c', '1', file,
    'synth', String(length), wave, String(freq),
    'fade', 'q', '0.004', String(length), String(length * 0.85),
    'vol', String(volume), 'pad', String(at)]);
  return file;
}

// Mixes the notes, shapes the tone and writes 16-bit mono WAV.
function mix(files, out, effects) {
  const args = files.length > 1 ? ['-m', ...files] : files;
  sox([...args, '-b', '16', out, ...effects, 'gain', '-n', '-3']);
}

const SOUNDS = {
  // A rising major third, bright and short: C6 then E6 with an octave shimmer.
  right: [
    { wave: 'sine', freq: 1046.5, length: 0.30, at: 0, volume: 0.5 },
    { wave: 'sine', freq: 1318.5, length: 0.42, at: 0.09, volume: 0.5 },
    { wave: 'sine', freq: 2637, length: 0.25, at: 0.09, volume: 0.12 },
  ],
  // A soft falling step, low and muted, so a miss does not sound like a punishment.
  wrong: [
    { wave: 'triangle', freq: 311.1, length: 0.16, at: 0, volume: 0.5 },
    { wave: 'triangle', freq: 233.1, length: 0.30, at: 0.12, volume: 0.5 },
  ],
  // One short tick to hear the new volume by.
  volume: [
    { wave: 'sine', freq: 880, length: 0.12, at: 0, volume: 0.6 },
  ],
};

const EFFECTS = {
  right: ['lowpass', '6000'],
  wrong: ['lowpass', '1200'],
  volume: ['lowpass', '5000'],
};

function buildSounds(stage) {
  const dir = path.join(stage, 'sound');
  fs.mkdirSync(dir, { recursive: true });
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'atlastap-sound-'));
  try {
    for (const [name, notes] of Object.entries(SOUNDS)) {
      const files = notes.map((n, i) => note(tmp, `${name}${i}`, n));
      mix(files, path.join(dir, `${name}.wav`), EFFECTS[name]);
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

module.exports = { buildSounds };
