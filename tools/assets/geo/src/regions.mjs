// The five texture sets. Each covers one compact part of the world in degrees; a country's UVs
// map its longitude and latitude into its set's box. Boxes may reach past ±180° so that the
// countries across the date line (Russia, Fiji, Kiribati, the Aleutians) stay in one set: a
// vertex takes whichever of lon, lon ± 360 falls in the box.
export const TEXTURE_SETS = [
  { name: 'Americas', lon: [-195, -10], lat: [-60, 85] },
  { name: 'Europe, Africa and the Middle East', lon: [-35, 80], lat: [-56, 82] },
  { name: 'Asia and Russia', lon: [19, 200], lat: [-13, 82.5] },
  { name: 'Oceania and the Pacific', lon: [90, 240], lat: [-56, 30] },
  { name: 'Antarctica and the Southern Ocean', lon: [-180, 180], lat: [-90, -45] },
];

// Preferred set per continent; an entry that does not fit its preferred set takes the first set
// that holds all of it.
export const PREFERRED_SET = {
  'North America': 0, 'South America': 0, Europe: 1, Africa: 1, Asia: 2, Oceania: 3,
  Antarctica: 4, 'Seven seas (open ocean)': 1,
};

const EPS = 1e-6;

export function wrapLon(lon, set) {
  for (const k of [0, -360, 360]) {
    const l = lon + k;
    if (l >= set.lon[0] - EPS && l <= set.lon[1] + EPS) return l;
  }
  return null;
}

export function setHolds(set, lon, lat) {
  return wrapLon(lon, set) !== null && lat >= set.lat[0] - EPS && lat <= set.lat[1] + EPS;
}

// Longest side 2048 pixels, the largest size every OpenGL ES 3.0 device takes.
export function textureSize(set) {
  const w = set.lon[1] - set.lon[0], h = set.lat[1] - set.lat[0];
  return w >= h ? [2048, Math.round((2048 * h) / w)] : [Math.round((2048 * w) / h), 2048];
}

// UV with v = 1 at the set's north edge (the top row of the texture image).
export function uvOf(set, lon, lat) {
  const l = wrapLon(lon, set);
  if (l === null) throw new Error(`longitude ${lon} outside texture set ${set.name}`);
  return [(l - set.lon[0]) / (set.lon[1] - set.lon[0]), (lat - set.lat[0]) / (set.lat[1] - set.lat[0])];
}
