'use strict';
// Flags that no package ships at their true proportions, drawn here as SVG, and flag-icons'
// 4:3 pictures re-framed to their true proportions without stretching their emblems.
const fs = require('fs');
const path = require('path');

const FLAG_ICONS_DIR = path.join(__dirname, '..', 'node_modules', 'flag-icons', 'flags', '4x3');
const WORLD_COUNTRIES_DIR = path.join(__dirname, '..', 'node_modules', 'world-countries', 'data');

function svgDoc(w, h, body) {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${body}</svg>\n`;
}

function fmt(v) {
  return (Math.round(v * 1000) / 1000).toString();
}

// A five-pointed star, one point up.
function star(cx, cy, outer, fill) {
  const inner = outer * 0.381966;
  const pts = [];
  for (let i = 0; i < 10; i++) {
    const r = i % 2 === 0 ? outer : inner;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    pts.push(`${fmt(cx + r * Math.cos(a))},${fmt(cy + r * Math.sin(a))}`);
  }
  return `<polygon fill="${fill}" points="${pts.join(' ')}"/>`;
}

// Splits an SVG file into its root viewBox and the markup inside the root element, so that it
// can be placed as a nested <svg> at any rectangle of a new picture.
function innerSvg(text, what) {
  const open = text.match(/<svg\b[^>]*>/);
  const close = text.lastIndexOf('</svg>');
  if (!open || close < 0) throw new Error(`${what}: not an SVG document`);
  const vb = open[0].match(/viewBox="([^"]+)"/);
  if (!vb) throw new Error(`${what}: the root element has no viewBox`);
  return { viewBox: vb[1], body: text.slice(open.index + open[0].length, close) };
}

// Places a picture (or the part of it that `viewBox` names) at (x, y), scaled uniformly to the
// given height. The viewport is exactly the scaled view box: a nested <svg> shows whatever lies
// inside its viewport, so a wider viewport would let the neighbouring parts of the picture in.
function nested(src, x, y, h, viewBox) {
  const [, , vw, vh] = (viewBox || src.viewBox).trim().split(/[\s,]+/).map(Number);
  const w = (vw * h) / vh;
  return `<svg x="${fmt(x)}" y="${fmt(y)}" width="${fmt(w)}" height="${fmt(h)}" ` +
    `viewBox="${viewBox || src.viewBox}">${src.body}</svg>`;
}

function flagIcon(code) {
  const file = path.join(FLAG_ICONS_DIR, `${code}.svg`);
  return innerSvg(fs.readFileSync(file, 'utf8'), file);
}

function worldCountriesFlag(cca3) {
  const file = path.join(WORLD_COUNTRIES_DIR, `${cca3}.svg`);
  return innerSvg(fs.readFileSync(file, 'utf8'), file);
}

const OWN = {
  England() {
    return svgDoc(1000, 600, '<rect width="1000" height="600" fill="#fff"/>' +
      '<rect x="440" width="120" height="600" fill="#ce1124"/>' +
      '<rect y="240" width="1000" height="120" fill="#ce1124"/>');
  },
  Scotland() {
    return svgDoc(1000, 600, '<rect width="1000" height="600" fill="#0065bd"/>' +
      '<path d="M0,0 L1000,600 M1000,0 L0,600" stroke="#fff" stroke-width="120"/>');
  },
  EuropeanUnion() {
    let stars = '';
    for (let i = 0; i < 12; i++) {
      const a = (i * Math.PI) / 6;
      stars += star(450 + 200 * Math.sin(a), 300 - 200 * Math.cos(a), 100 / 3, '#fc0');
    }
    return svgDoc(900, 600, `<rect width="900" height="600" fill="#039"/>${stars}`);
  },
  Saba() {
    return svgDoc(900, 600,
      '<polygon points="0,0 900,0 450,300" fill="#c8102e"/>' +
      '<polygon points="0,600 900,600 450,300" fill="#c8102e"/>' +
      '<polygon points="0,0 0,600 450,300" fill="#012169"/>' +
      '<polygon points="900,0 900,600 450,300" fill="#012169"/>' +
      '<polygon points="450,100 720,300 450,500 180,300" fill="#fff"/>' +
      star(450, 310, 130, '#fedd00'));
  },
  // The blue ensign with the island's arms, simplified: a blue shield with four albatrosses
  // under the longboat of the crest, between two rock lobsters.
  TristanDaCunha() {
    const union = worldCountriesFlag('gbr');
    const bird = (x, y) => `<path d="M${x - 34},${y} q17,-16 34,0 q17,-16 34,0 q-17,-6 -34,8 ` +
      `q-17,-14 -34,-8z" fill="#fff" stroke="#000" stroke-width="2"/>`;
    const lobster = (x, flip) => `<g transform="translate(${x},330) scale(${flip},1)">` +
      '<ellipse cx="0" cy="0" rx="18" ry="70" fill="#c8102e" stroke="#000" stroke-width="2"/>' +
      '<path d="M0,-70 q-30,-40 -10,-80 M0,-70 q30,-40 10,-80" stroke="#c8102e" ' +
      'stroke-width="8" fill="none"/></g>';
    return svgDoc(1200, 600, '<rect width="1200" height="600" fill="#012169"/>' +
      nested(union, 0, 0, 300) +
      '<path d="M800,170 h200 v150 q0,120 -100,160 q-100,-40 -100,-160z" fill="#3a75c4" ' +
      'stroke="#fff" stroke-width="8"/>' +
      bird(855, 240) + bird(945, 240) + bird(855, 330) + bird(945, 330) +
      '<path d="M830,120 h140 q-10,30 -70,32 q-60,-2 -70,-32z" fill="#8b5a2b" stroke="#000" ' +
      'stroke-width="2"/><path d="M900,120 v-60 l40,50z" fill="#fff" stroke="#000" ' +
      'stroke-width="2"/>' + lobster(760, 1) + lobster(1040, -1));
  },
  SintEustatius() {
    return svgDoc(900, 600,
      '<rect width="900" height="600" fill="#c8102e"/>' +
      '<rect x="30" y="30" width="840" height="540" fill="#012169"/>' +
      '<path d="M30,30 L870,570 M870,30 L30,570" stroke="#c8102e" stroke-width="36"/>' +
      '<polygon points="450,105 705,300 450,495 195,300" fill="#fff" stroke="#c8102e" ' +
      'stroke-width="18"/>' +
      '<polygon points="330,392 395,330 430,345 480,305 525,340 570,392" fill="#009a44"/>' +
      star(450, 225, 58, '#fedd00'));
  },
};

// flag-icons draws these at 4:3; their true proportions are wider. The field is widened around
// the unchanged emblem so that nothing is stretched.
const REFRAMED = {
  // Afghanistan 2:3: the black, red and green tricolour, the emblem on the red stripe.
  af(src) {
    return svgDoc(900, 600, '<rect width="300" height="600" fill="#000"/>' +
      '<rect x="300" width="300" height="600" fill="#bf0000"/>' +
      '<rect x="600" width="300" height="600" fill="#090"/>' +
      nested(src, 450 - 266.75 / 2, 0, 600, '213.3 0 213.4 480'));
  },
  // Wales 3:5: white over green, the dragon in the middle. The widened field lies under the
  // picture and is drawn again over its edges, so no seam shows where they meet.
  'gb-wls'(src) {
    const band = (x, w) => `<rect x="${x}" width="${w}" height="300" fill="#fff"/>` +
      `<rect x="${x}" y="300" width="${w}" height="300" fill="#00ab39"/>`;
    return svgDoc(1000, 600, band(0, 1000) + nested(src, 100, 0, 600) + band(0, 110) +
      band(890, 110));
  },
  // The Ulster Banner 1:2: the red cross's arm runs on to both edges.
  'gb-nir'(src) {
    const band = (x, w) => `<rect x="${x}" width="${w}" height="600" fill="#fff"/>` +
      `<rect x="${x}" y="240" width="${w}" height="120" fill="#c00"/>`;
    return svgDoc(1200, 600, band(0, 1200) + nested(src, 200, 0, 600) + band(0, 210) +
      band(990, 210));
  },
  // Blue ensigns 1:2: the Union Flag in the upper hoist quarter, the badge centred in the fly.
  'sh-ac'(src) {
    return blueEnsign(src);
  },
};

function blueEnsign(src) {
  const field = (src.body.match(/fill="(#[0-9a-fA-F]{3,6})"/) || [])[1];
  if (!field) throw new Error('blue ensign: no field colour found');
  const union = worldCountriesFlag('gbr');
  return svgDoc(1200, 600, `<rect width="1200" height="600" fill="${field}"/>` +
    nested(src, 700, 0, 600, '320 0 320 480') + nested(union, 0, 0, 300));
}

// The SVG text of a flag from its source entry.
function flagSvg(key, source) {
  const [kind, code] = source;
  if (kind === 'wc') {
    const file = path.join(WORLD_COUNTRIES_DIR, `${code}.svg`);
    if (!fs.existsSync(file)) throw new Error(`flag ${key}: ${file} does not exist`);
    return fs.readFileSync(file, 'utf8');
  }
  if (kind === 'fi') {
    const reframe = REFRAMED[code];
    if (!reframe) throw new Error(`flag ${key}: flag-icons ${code} has no true-proportion frame`);
    return reframe(flagIcon(code));
  }
  if (kind === 'own') {
    const draw = OWN[code];
    if (!draw) throw new Error(`flag ${key}: no drawing named ${code}`);
    return draw();
  }
  throw new Error(`flag ${key}: unknown source kind ${kind}`);
}

// Width over height of an SVG picture, from its root's width and height or else its view box.
function svgAspect(text, what) {
  const open = text.match(/<svg\b[^>]*>/);
  if (!open) throw new Error(`${what}: not an SVG document`);
  const attr = (name) => {
    const m = open[0].match(new RegExp(`\\s${name}="([0-9.]+)(px)?"`));
    return m ? Number(m[1]) : NaN;
  };
  let w = attr('width');
  let h = attr('height');
  if (!(w > 0 && h > 0)) {
    const vb = open[0].match(/viewBox="([^"]+)"/);
    if (vb) [, , w, h] = vb[1].trim().split(/[\s,]+/).map(Number);
  }
  if (!(w > 0 && h > 0)) throw new Error(`${what}: the picture has no size`);
  return w / h;
}

module.exports = { flagSvg, innerSvg, star, svgAspect };
