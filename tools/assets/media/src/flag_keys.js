'use strict';
// Every flag the game can show, by its key, with the picture it is drawn from.
//   wc:  world-countries, data/<cca3>.svg (drawn at the flag's own proportions)
//   fi:  flag-icons, flags/4x3/<code>.svg, re-framed to the true proportions by own_flags.js
//   own: drawn in own_flags.js
// The keys double as file stems and atlas frame names, so they never change once shipped.
const FLAG_SOURCES = {
  Afghanistan: ['fi', 'af'], AlandIslands: ['wc', 'ala'], Albania: ['wc', 'alb'],
  Algeria: ['wc', 'dza'], AmericanSamoa: ['wc', 'asm'], Andorra: ['wc', 'and'],
  Angola: ['wc', 'ago'], Anguilla: ['wc', 'aia'], Antarctica: ['wc', 'ata'],
  Antigua: ['wc', 'atg'], Argentina: ['wc', 'arg'], Armenia: ['wc', 'arm'],
  Aruba: ['wc', 'abw'], AscensionIsland: ['fi', 'sh-ac'], Australia: ['wc', 'aus'],
  Austria: ['wc', 'aut'], Azerbaijan: ['wc', 'aze'], Bahamas: ['wc', 'bhs'],
  Bahrain: ['wc', 'bhr'], Bangladesh: ['wc', 'bgd'], Barbados: ['wc', 'brb'],
  Belarus: ['wc', 'blr'], Belgium: ['wc', 'bel'], Belize: ['wc', 'blz'],
  Benin: ['wc', 'ben'], Bermuda: ['wc', 'bmu'], Bhutan: ['wc', 'btn'],
  Bolivia: ['wc', 'bol'], Bonaire: ['wc', 'bes'], BosniaHerzegovina: ['wc', 'bih'],
  Botswana: ['wc', 'bwa'], Brazil: ['wc', 'bra'], BritishIndianTerritory: ['wc', 'iot'],
  BritishVirginIslands: ['wc', 'vgb'], Brunei: ['wc', 'brn'], Bulgaria: ['wc', 'bgr'],
  BurkinaFaso: ['wc', 'bfa'], Burundi: ['wc', 'bdi'], CaboVerde: ['wc', 'cpv'],
  Cambodia: ['wc', 'khm'], Cameroon: ['wc', 'cmr'], Canada: ['wc', 'can'],
  CaymanIslands: ['wc', 'cym'], CentralAfricanRepublic: ['wc', 'caf'], Chad: ['wc', 'tcd'],
  Chile: ['wc', 'chl'], China: ['wc', 'chn'], ChristmasIsland: ['wc', 'cxr'],
  CocosIslands: ['wc', 'cck'], Colombia: ['wc', 'col'], Comoros: ['wc', 'com'],
  Congo: ['wc', 'cog'], CookIslands: ['wc', 'cok'], CostaRica: ['wc', 'cri'],
  CotedIvory: ['wc', 'civ'], Croatia: ['wc', 'hrv'], Cuba: ['wc', 'cub'],
  Curacao: ['wc', 'cuw'], Cyprus: ['wc', 'cyp'], Czech: ['wc', 'cze'],
  DemocraticRepublicCongo: ['wc', 'cod'], Denmark: ['wc', 'dnk'], Djibouti: ['wc', 'dji'],
  Dominica: ['wc', 'dma'], DominicanRepublic: ['wc', 'dom'], Ecuador: ['wc', 'ecu'],
  Egypt: ['wc', 'egy'], England: ['own', 'England'], EquatorialGuinea: ['wc', 'gnq'],
  Eritrea: ['wc', 'eri'], Estonia: ['wc', 'est'], Eswatini: ['wc', 'swz'],
  Ethiopia: ['wc', 'eth'], EuropeanUnion: ['own', 'EuropeanUnion'],
  FalklandIslands: ['wc', 'flk'], FaroeIslands: ['wc', 'fro'],
  FederatedStatesMicronesia: ['wc', 'fsm'], Fiji: ['wc', 'fji'], Finland: ['wc', 'fin'],
  France: ['wc', 'fra'], FrenchGuiana: ['wc', 'guf'], FrenchPolynesia: ['wc', 'pyf'],
  FrenchSouthernLands: ['wc', 'atf'], Gabon: ['wc', 'gab'], Gambia: ['wc', 'gmb'],
  Georgia: ['wc', 'geo'], Germany: ['wc', 'deu'], Ghana: ['wc', 'gha'],
  Gibraltar: ['wc', 'gib'], Greece: ['wc', 'grc'], Greenland: ['wc', 'grl'],
  Grenada: ['wc', 'grd'], Grenadines: ['wc', 'vct'], Guadeloupe: ['wc', 'glp'],
  Guam: ['wc', 'gum'], Guatemala: ['wc', 'gtm'], Guernsey: ['wc', 'ggy'],
  Guinea: ['wc', 'gin'], GuineaBissau: ['wc', 'gnb'], Guyana: ['wc', 'guy'],
  Haiti: ['wc', 'hti'], Honduras: ['wc', 'hnd'], HongKong: ['wc', 'hkg'],
  Hungary: ['wc', 'hun'], Iceland: ['wc', 'isl'], India: ['wc', 'ind'],
  Indonesia: ['wc', 'idn'], Iran: ['wc', 'irn'], Iraq: ['wc', 'irq'],
  Ireland: ['wc', 'irl'], IsleMan: ['wc', 'imn'], Israel: ['wc', 'isr'],
  Italy: ['wc', 'ita'], Jamaica: ['wc', 'jam'], Japan: ['wc', 'jpn'],
  Jersey: ['wc', 'jey'], Jordan: ['wc', 'jor'], Kazakhstan: ['wc', 'kaz'],
  Kenya: ['wc', 'ken'], Kiribati: ['wc', 'kir'], KittsAndNevis: ['wc', 'kna'],
  Kosovo: ['wc', 'unk'], Kuwait: ['wc', 'kwt'], Kyrgyzstan: ['wc', 'kgz'],
  Laos: ['wc', 'lao'], Latvia: ['wc', 'lva'], Lebanon: ['wc', 'lbn'],
  Lesotho: ['wc', 'lso'], Liberia: ['wc', 'lbr'], Libya: ['wc', 'lby'],
  Liechtenstein: ['wc', 'lie'], Lithuania: ['wc', 'ltu'], Luxembourg: ['wc', 'lux'],
  Macau: ['wc', 'mac'], Macedonia: ['wc', 'mkd'], Madagascar: ['wc', 'mdg'],
  Malawi: ['wc', 'mwi'], Malaysia: ['wc', 'mys'], Maldives: ['wc', 'mdv'],
  Mali: ['wc', 'mli'], Malta: ['wc', 'mlt'], MarianaIslands: ['wc', 'mnp'],
  MarshallIslands: ['wc', 'mhl'], Martinique: ['wc', 'mtq'], Mauritania: ['wc', 'mrt'],
  Mauritius: ['wc', 'mus'], Mayotte: ['wc', 'myt'], Mexico: ['wc', 'mex'],
  Moldova: ['wc', 'mda'], Monaco: ['wc', 'mco'], Mongolia: ['wc', 'mng'],
  Montenegro: ['wc', 'mne'], Montserrat: ['wc', 'msr'], Morocco: ['wc', 'mar'],
  Mozambique: ['wc', 'moz'], Myanmar: ['wc', 'mmr'], Namibia: ['wc', 'nam'],
  Nauru: ['wc', 'nru'], Nepal: ['wc', 'npl'], Netherlands: ['wc', 'nld'],
  NewCaledonia: ['wc', 'ncl'], NewZealand: ['wc', 'nzl'], Nicaragua: ['wc', 'nic'],
  Niger: ['wc', 'ner'], Nigeria: ['wc', 'nga'], Niue: ['wc', 'niu'],
  NorfolkIsland: ['wc', 'nfk'], NorthKorea: ['wc', 'prk'],
  NorthernIreland: ['fi', 'gb-nir'], Norway: ['wc', 'nor'], Oman: ['wc', 'omn'],
  Pakistan: ['wc', 'pak'], Palau: ['wc', 'plw'], Palestine: ['wc', 'pse'],
  Panama: ['wc', 'pan'], PapuaNewGuinea: ['wc', 'png'], Paraguay: ['wc', 'pry'],
  Peru: ['wc', 'per'], Philippines: ['wc', 'phl'], PitcairnIslands: ['wc', 'pcn'],
  Poland: ['wc', 'pol'], Portugal: ['wc', 'prt'], PuertoRico: ['wc', 'pri'],
  Qatar: ['wc', 'qat'], Reunion: ['wc', 'reu'], Romania: ['wc', 'rou'],
  Russia: ['wc', 'rus'], Rwanda: ['wc', 'rwa'], Saba: ['own', 'Saba'],
  SaintBarthelemy: ['wc', 'blm'], SaintHelena: ['wc', 'shn'], SaintLucia: ['wc', 'lca'],
  SaintMartin: ['wc', 'maf'], SaintPierre: ['wc', 'spm'], Salvador: ['wc', 'slv'],
  Samoa: ['wc', 'wsm'], SanMarino: ['wc', 'smr'], SaoTome: ['wc', 'stp'],
  SaudiArabia: ['wc', 'sau'], Scotland: ['own', 'Scotland'], Senegal: ['wc', 'sen'],
  Serbia: ['wc', 'srb'], Seychelles: ['wc', 'syc'], SierraLeone: ['wc', 'sle'],
  Singapore: ['wc', 'sgp'], SintEustatius: ['own', 'SintEustatius'],
  SintMaarten: ['wc', 'sxm'], Slovakia: ['wc', 'svk'], Slovenia: ['wc', 'svn'],
  SolomonIslands: ['wc', 'slb'], Somalia: ['wc', 'som'], SouthAfrica: ['wc', 'zaf'],
  SouthGeorgiaIslands: ['wc', 'sgs'], SouthKorea: ['wc', 'kor'], SouthSudan: ['wc', 'ssd'],
  Spain: ['wc', 'esp'], SriLanka: ['wc', 'lka'], Sudan: ['wc', 'sdn'],
  Suriname: ['wc', 'sur'], Sweden: ['wc', 'swe'], Switzerland: ['wc', 'che'],
  Syria: ['wc', 'syr'], Taiwan: ['wc', 'twn'], Tajikistan: ['wc', 'tjk'],
  Tanzania: ['wc', 'tza'], Thailand: ['wc', 'tha'], TimorLeste: ['wc', 'tls'],
  Togo: ['wc', 'tgo'], Tokelau: ['wc', 'tkl'], Tonga: ['wc', 'ton'],
  Trinidad: ['wc', 'tto'], TristanDaCunha: ['own', 'TristanDaCunha'], Tunisia: ['wc', 'tun'],
  Turkey: ['wc', 'tur'], Turkmenistan: ['wc', 'tkm'], TurksIslands: ['wc', 'tca'],
  Tuvalu: ['wc', 'tuv'], USVirginIslands: ['wc', 'vir'], Uganda: ['wc', 'uga'],
  Ukraine: ['wc', 'ukr'], UnitedArabEmirates: ['wc', 'are'], UnitedKingdom: ['wc', 'gbr'],
  UnitedStates: ['wc', 'usa'], Uruguay: ['wc', 'ury'], Uzbekistan: ['wc', 'uzb'],
  Vanuatu: ['wc', 'vut'], Vatican: ['wc', 'vat'], Venezuela: ['wc', 'ven'],
  Vietnam: ['wc', 'vnm'], Wales: ['fi', 'gb-wls'], WallisAndFutuna: ['wc', 'wlf'],
  Yemen: ['wc', 'yem'], Zambia: ['wc', 'zmb'], Zimbabwe: ['wc', 'zwe'],
};

// Atlas order is by character code, not by locale: "NorthKorea" before "NorthernIreland".
function byCodeUnits(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

const FLAG_KEYS = Object.keys(FLAG_SOURCES).sort(byCodeUnits);

// The pictures after the flags, in this order, name the continents of the mode menu.
const CONTINENT_FRAMES = [
  'Africa', 'Asia', 'Oceania', 'Europe', 'North America', 'South America', 'WORLD',
];

module.exports = { FLAG_SOURCES, FLAG_KEYS, CONTINENT_FRAMES, byCodeUnits };
