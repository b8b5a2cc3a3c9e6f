'use strict';
// The icons of the screens, drawn as SVG beside this file: flat, #464646 on transparent, drawn
// at 132 pixels, three times a 44-unit touch target.
const fs = require('fs');
const path = require('path');
const { rasterize, pool } = require('./raster');
const png = require('./png');

const SIZE = 132;
const SRC = path.join(__dirname, 'icons');

// Icon name to its path under assets/img/pic; the sound pair lives with the settings screen.
const ICONS = {
  soundOn: 'menu/sett/soundOn.png',
  soundOff: 'menu/sett/soundOff.png',
  back: 'icon/back.png',
  menu: 'icon/menu.png',
  zoomIn: 'icon/zoomIn.png',
  zoomOut: 'icon/zoomOut.png',
  search: 'icon/search.png',
  list: 'icon/list.png',
  close: 'icon/close.png',
  settings: 'icon/settings.png',
  tilt: 'icon/tilt.png',
  // The settings card of the screen's orientation: a phone and a turning arrow.
  orientation: 'icon/orientation.png',
  // The star of the end-of-level result and the explore button's globe.
  star: 'icon/star.png',
  globe: 'icon/globe.png',
  // The marks of a right and a wrong answer on the answer buttons and flags: a disc with the
  // check or the cross cut out, tinted with the answer colour where it is shown, over a white
  // disc a little larger, which fills the cut-out and rings the mark on any ground.
  answerRight: 'icon/answerRight.png',
  answerWrong: 'icon/answerWrong.png',
  answerBack: 'icon/answerBack.png',
  // The settings row of the colour-blind answer colours.
  eye: 'icon/eye.png',
};

async function buildIcons(stage) {
  const names = Object.keys(ICONS);
  const imgs = await pool(names, 8, (name) => {
    const file = path.join(SRC, `${name}.svg`);
    if (!fs.existsSync(file)) throw new Error(`icon ${name}: ${file} is missing`);
    return rasterize(fs.readFileSync(file, 'utf8'), { width: SIZE, height: SIZE });
  });
  names.forEach((name, i) => {
    const out = path.join(stage, 'img', 'pic', ICONS[name]);
    fs.mkdirSync(path.dirname(out), { recursive: true });
    fs.writeFileSync(out, png.encode(imgs[i]));
  });
}

module.exports = { buildIcons, ICONS };
