'use strict';
// Capital names the open sources miss or get wrong, one row a capital and a language:
// [capital key, locale, name, source]. The source is where the name is attested: "xx.wikipedia"
// means the title of the city's article in that language's encyclopedia (given in full where the
// title carries a note the card leaves out); a gazetteer is named where it is the source. This
// table comes before CLDR and GeoNames: where they give another name the build prints both and
// keeps this one.
//
// What belongs here: in Russian, Ukrainian, Japanese, Chinese and Korean every capital the
// sources leave in Latin letters; in the other languages the capitals the language spells
// otherwise than English (exonyms) where the sources have the English form. A name the language
// writes as English does stays out, unless a source gives it wrongly.
const ROWS = [
  // Russian
  ['South Pole', 'ru', 'Южный полюс', 'ru.wikipedia'],
  ['Astana', 'ru', 'Астана', 'ru.wikipedia'],
  ['Naypyidaw', 'ru', 'Нейпьидо', 'ru.wikipedia'],
  ['City of San Marino', 'ru', 'Сан-Марино', 'ru.wikipedia: Сан-Марино (город)'],
  ['Oranjestad', 'ru', 'Ораньестад', 'ru.wikipedia: Ораньестад (Аруба)'],
  ['Road Town', 'ru', 'Род-Таун', 'ru.wikipedia'],
  ['Willemstad', 'ru', 'Виллемстад', 'ru.wikipedia'],
  ['The Bottom', 'ru', 'Боттом', 'ru.wikipedia'],
  ['Gustavia', 'ru', 'Густавия', 'ru.wikipedia'],
  ['Saint-Pierre', 'ru', 'Сен-Пьер', 'ru.wikipedia: Сен-Пьер (Сен-Пьер и Микелон)'],
  ['Philipsburg', 'ru', 'Филипсбург', 'ru.wikipedia'],
  ['Cockburn Town', 'ru', 'Коберн-Таун', 'ru.wikipedia'],
  ['Flying Fish Cove', 'ru', 'Флайинг-Фиш-Коув', 'ru.wikipedia'],
  ['West Island', 'ru', 'Уэст-Айленд', 'ru.wikipedia'],
  ['Alofi', 'ru', 'Алофи', 'ru.wikipedia'],
  ['Adamstown', 'ru', 'Адамстаун', 'ru.wikipedia'],
  ['Diego Garcia', 'ru', 'Диего-Гарсия', 'ru.wikipedia'],
  ['Port-aux-Français', 'ru', 'Порт-о-Франсе', 'ru.wikipedia'],
  ['King Edward Point', 'ru', 'Кинг-Эдуард-Пойнт', 'ru.wikipedia'],
  ['Edinburgh of the Seven Seas', 'ru', 'Эдинбург-оф-те-Севен-Сиз', 'ru.wikipedia'],
  // Ukrainian
  ['Gitega', 'uk', 'Гітега', 'uk.wikipedia'],
  ['Mamoudzou', 'uk', 'Мамудзу', 'uk.wikipedia'],
  ['Saint-Denis', 'uk', 'Сен-Дені', 'uk.wikipedia: Сен-Дені (Реюньйон)'],
  ['South Pole', 'uk', 'Південний полюс', 'uk.wikipedia'],
  ['New Delhi', 'uk', 'Нью-Делі', 'uk.wikipedia'],
  ['Astana', 'uk', 'Астана', 'uk.wikipedia'],
  ['Kuwait City', 'uk', 'Ель-Кувейт', 'uk.wikipedia'],
  ['Malé', 'uk', 'Мале', 'uk.wikipedia'],
  ['Ulan Bator', 'uk', 'Улан-Батор', 'uk.wikipedia'],
  ['Naypyidaw', 'uk', 'Нейп\u2019їдо', 'uk.wikipedia'],
  ["Sana'a", 'uk', 'Сана', 'uk.wikipedia'],
  ['Andorra la Vella', 'uk', 'Андорра-ла-Велья', 'uk.wikipedia'],
  ['Saint Helier', 'uk', 'Сент-Гельєр', 'uk.wikipedia'],
  ['City of San Marino', 'uk', 'Сан-Марино', 'uk.wikipedia: Сан-Марино (місто)'],
  ["Saint John's", 'uk', 'Сент-Джонс', 'uk.wikipedia: Сент-Джонс (Антигуа і Барбуда)'],
  ['Oranjestad', 'uk', 'Ораньєстад', 'uk.wikipedia'],
  ['Bridgetown', 'uk', 'Бриджтаун', 'uk.wikipedia'],
  ['Road Town', 'uk', 'Род-Таун', 'uk.wikipedia'],
  ['Willemstad', 'uk', 'Віллемстад', 'uk.wikipedia'],
  ["St. George's", 'uk', 'Сент-Джорджес', 'uk.wikipedia'],
  ['Guatemala City', 'uk', 'Гватемала', 'uk.wikipedia: Гватемала (місто)'],
  ['Kingston', 'uk', 'Кінгстон', 'uk.wikipedia'],
  ['Panama City', 'uk', 'Панама', 'uk.wikipedia: Панама (місто)'],
  ['The Bottom', 'uk', 'Боттом', 'uk.wikipedia'],
  ['Gustavia', 'uk', 'Густавія', 'uk.wikipedia'],
  ['Saint-Pierre', 'uk', 'Сен-П\u2019єр', 'uk.wikipedia: Сен-П\u2019єр (Сен-П\u2019єр і Мікелон)'],
  ['Philipsburg', 'uk', 'Філіпсбург', 'uk.wikipedia'],
  ['Cockburn Town', 'uk', 'Коберн-Таун', 'uk.wikipedia'],
  ['Washington D.C.', 'uk', 'Вашингтон', 'uk.wikipedia'],
  ['Flying Fish Cove', 'uk', 'Флаїнг-Фіш-Коув', 'uk.wikipedia'],
  ['West Island', 'uk', 'Вест-Айленд', 'uk.wikipedia'],
  ['South Tarawa', 'uk', 'Південна Тарава', 'uk.wikipedia'],
  ['Palikir', 'uk', 'Палікір', 'uk.wikipedia'],
  ['Alofi', 'uk', 'Алофі', 'uk.wikipedia'],
  ['Ngerulmud', 'uk', 'Нгерулмуд', 'uk.wikipedia'],
  ['Adamstown', 'uk', 'Адамстаун', 'uk.wikipedia'],
  ['Honiara', 'uk', 'Хоніара', 'uk.wikipedia'],
  ["Nuku'alofa", 'uk', 'Нукуалофа', 'uk.wikipedia'],
  ['Port Vila', 'uk', 'Порт-Віла', 'uk.wikipedia'],
  ['Diego Garcia', 'uk', 'Дієго-Гарсія', 'uk.wikipedia'],
  ['Port-aux-Français', 'uk', 'Порт-о-Франсе', 'uk.wikipedia'],
  ['King Edward Point', 'uk', 'Кінг-Едвард-Пойнт', 'uk.wikipedia'],
  ['Edinburgh of the Seven Seas', 'uk', 'Единбург-оф-зе-Севен-Сіз', 'uk.wikipedia'],
  // Japanese
  ['Gitega', 'ja', 'ギテガ', 'ja.wikipedia'],
  ['Mamoudzou', 'ja', 'マムズ', 'ja.wikipedia'],
  ['South Pole', 'ja', '南極点', 'ja.wikipedia'],
  ['Astana', 'ja', 'アスタナ', 'ja.wikipedia'],
  ['Naypyidaw', 'ja', 'ネピドー', 'ja.wikipedia'],
  ['Saint Helier', 'ja', 'セント・ヘリア', 'ja.wikipedia'],
  ['City of San Marino', 'ja', 'サンマリノ市', 'ja.wikipedia'],
  ['Oranjestad', 'ja', 'オラニエスタッド', 'ja.wikipedia'],
  ['Road Town', 'ja', 'ロードタウン', 'ja.wikipedia'],
  ['Willemstad', 'ja', 'ウィレムスタッド', 'ja.wikipedia'],
  ['The Bottom', 'ja', 'ザ・ボトム', 'ja.wikipedia'],
  ['Gustavia', 'ja', 'グスタビア', 'ja.wikipedia'],
  ['Saint-Pierre', 'ja', 'サン＝ピエール', 'ja.wikipedia: サン＝ピエール (サンピエール島・ミクロン島)'],
  ['Philipsburg', 'ja', 'フィリップスバーグ', 'ja.wikipedia'],
  ['Cockburn Town', 'ja', 'コックバーンタウン', 'ja.wikipedia'],
  ['Washington D.C.', 'ja', 'ワシントンD.C.', 'ja.wikipedia'],
  ['Flying Fish Cove', 'ja', 'フライングフィッシュコーブ', 'ja.wikipedia'],
  ['West Island', 'ja', 'ウェスト島', 'ja.wikipedia'],
  ['South Tarawa', 'ja', '南タラワ', 'ja.wikipedia'],
  ['Alofi', 'ja', 'アロフィ', 'ja.wikipedia'],
  ['Ngerulmud', 'ja', 'ガルルムド', 'ja.wikipedia'],
  ['Adamstown', 'ja', 'アダムスタウン', 'ja.wikipedia'],
  ['Diego Garcia', 'ja', 'ディエゴガルシア', 'ja.wikipedia: ディエゴガルシア島'],
  ['Port-aux-Français', 'ja', 'ポルトーフランセ', 'ja.wikipedia'],
  ['King Edward Point', 'ja', 'キング・エドワード・ポイント', 'ja.wikipedia'],
  ['Edinburgh of the Seven Seas', 'ja', 'エディンバラ・オブ・ザ・セブン・シーズ', 'ja.wikipedia'],
  // Chinese (simplified)
  ['Gitega', 'zh', '基特加', 'zh.wikipedia'],
  ['Mamoudzou', 'zh', '马穆楚', 'zh.wikipedia'],
  ['Saint-Denis', 'zh', '圣但尼', 'zh.wikipedia: 圣但尼 (留尼汪)'],
  ['South Pole', 'zh', '南极点', 'zh.wikipedia'],
  ['New Delhi', 'zh', '新德里', 'zh.wikipedia'],
  ['Astana', 'zh', '阿斯塔纳', 'zh.wikipedia'],
  ['Naypyidaw', 'zh', '内比都', 'zh.wikipedia'],
  ["Sana'a", 'zh', '萨那', 'zh.wikipedia'],
  ['Andorra la Vella', 'zh', '安道尔城', 'zh.wikipedia'],
  ['Saint Helier', 'zh', '圣赫利尔', 'zh.wikipedia'],
  ['City of San Marino', 'zh', '圣马力诺市', 'zh.wikipedia'],
  ['Kyiv', 'zh', '基辅', 'zh.wikipedia'],
  ['Oranjestad', 'zh', '奥拉涅斯塔德', 'zh.wikipedia'],
  ['Bridgetown', 'zh', '布里奇顿', 'zh.wikipedia'],
  ['Road Town', 'zh', '罗德城', 'zh.wikipedia'],
  ['Willemstad', 'zh', '威廉斯塔德', 'zh.wikipedia'],
  ["St. George's", 'zh', '圣乔治', 'zh.wikipedia: 圣乔治 (格林纳达)'],
  ['Guatemala City', 'zh', '危地马拉城', 'zh.wikipedia'],
  ['Panama City', 'zh', '巴拿马城', 'zh.wikipedia'],
  ['The Bottom', 'zh', '博特姆', 'zh.wikipedia'],
  ['Gustavia', 'zh', '古斯塔维亚', 'zh.wikipedia'],
  ['Saint-Pierre', 'zh', '圣皮埃尔', 'zh.wikipedia: 圣皮埃尔 (圣皮埃尔和密克隆)'],
  ['Philipsburg', 'zh', '菲利普斯堡', 'zh.wikipedia'],
  ['Cockburn Town', 'zh', '科克本城', 'zh.wikipedia'],
  ['Flying Fish Cove', 'zh', '飞鱼湾', 'zh.wikipedia'],
  ['West Island', 'zh', '西岛', 'zh.wikipedia: 西岛 (科科斯群岛)'],
  ['South Tarawa', 'zh', '南塔拉瓦', 'zh.wikipedia'],
  ['Alofi', 'zh', '阿洛菲', 'zh.wikipedia'],
  ['Ngerulmud', 'zh', '恩吉鲁穆德', 'zh.wikipedia'],
  ['Adamstown', 'zh', '亚当斯敦', 'zh.wikipedia'],
  ['Port Vila', 'zh', '维拉港', 'zh.wikipedia'],
  ['Diego Garcia', 'zh', '迪戈加西亚岛', 'zh.wikipedia'],
  ['Port-aux-Français', 'zh', '法兰西港', 'zh.wikipedia'],
  ['King Edward Point', 'zh', '爱德华国王角', 'zh.wikipedia'],
  ['Edinburgh of the Seven Seas', 'zh', '七海爱丁堡', 'zh.wikipedia'],
  // Korean
  ['Gitega', 'ko', '기테가', 'ko.wikipedia'],
  ['South Pole', 'ko', '남극점', 'ko.wikipedia'],
  ['Astana', 'ko', '아스타나', 'ko.wikipedia'],
  ['City of San Marino', 'ko', '산마리노시', 'ko.wikipedia'],
  ['Oranjestad', 'ko', '오라녜스타드', 'ko.wikipedia'],
  ['Road Town', 'ko', '로드타운', 'ko.wikipedia'],
  ['Willemstad', 'ko', '빌렘스타트', 'ko.wikipedia'],
  ['The Bottom', 'ko', '더보텀', 'ko.wikipedia'],
  ['Gustavia', 'ko', '구스타비아', 'ko.wikipedia'],
  ['Philipsburg', 'ko', '필립스버그', 'ko.wikipedia'],
  ['Washington D.C.', 'ko', '워싱턴 D.C.', 'ko.wikipedia'],
  ['Cockburn Town', 'ko', '코번타운', 'ko.wikipedia'],
  ['Flying Fish Cove', 'ko', '플라잉피시코브', 'ko.wikipedia'],
  ['West Island', 'ko', '웨스트섬', 'ko.wikipedia'],
  ['Alofi', 'ko', '알로피', 'ko.wikipedia'],
  ['Adamstown', 'ko', '애덤스타운', 'ko.wikipedia'],
  ['Diego Garcia', 'ko', '디에고가르시아섬', 'ko.wikipedia'],
  ['Port-aux-Français', 'ko', '포르토프랑세', 'ko.wikipedia'],
  ['King Edward Point', 'ko', '킹에드워드포인트', 'ko.wikipedia'],
  ['Edinburgh of the Seven Seas', 'ko', '에든버러오브더세븐시스', 'ko.wikipedia'],
  // German
  ['Beijing', 'de', 'Peking', 'StAGN, Liste der deutschen Exonyme'],
  ['South Pole', 'de', 'Südpol', 'de.wikipedia'],
  ['City of San Marino', 'de', 'San Marino', 'de.wikipedia: San Marino (Stadt)'],
  // French
  ['South Pole', 'fr', 'Pôle Sud', 'fr.wikipedia: Pôle Sud'],
  ['City of San Marino', 'fr', 'Saint-Marin', 'fr.wikipedia: Saint-Marin (ville)'],
  // Italian
  ['South Pole', 'it', 'Polo Sud', 'it.wikipedia'],
  ['City of San Marino', 'it', 'Città di San Marino', 'it.wikipedia'],
  ['Kyiv', 'it', 'Kiev', 'it.wikipedia'],
  ['Brasília', 'it', 'Brasilia', 'it.wikipedia'],
  ['Kathmandu', 'it', 'Katmandu', 'it.wikipedia'],
  // Spanish
  ['South Pole', 'es', 'Polo Sur', 'es.wikipedia'],
  ['City of San Marino', 'es', 'Ciudad de San Marino', 'es.wikipedia'],
  ['Valletta', 'es', 'La Valeta', 'es.wikipedia'],
  ['Kyiv', 'es', 'Kiev', 'es.wikipedia'],
  ['Edinburgh of the Seven Seas', 'es', 'Edimburgo de los Siete Mares', 'es.wikipedia'],
  // Polish
  ['South Pole', 'pl', 'Biegun południowy', 'pl.wikipedia'],
  ['City of San Marino', 'pl', 'San Marino', 'pl.wikipedia: San Marino (miasto)'],
  ['New Delhi', 'pl', 'Nowe Delhi', 'pl.wikipedia; KSNG, Urzędowy wykaz polskich nazw'],
  ['Bogotá', 'pl', 'Bogota', 'pl.wikipedia; KSNG, Urzędowy wykaz polskich nazw'],
  // Portuguese
  ['South Pole', 'pt', 'Polo Sul', 'pt.wikipedia'],
  ['Yaoundé', 'pt', 'Iaundé', 'pt.wikipedia'],
  ['Ouagadougou', 'pt', 'Uagadugu', 'pt.wikipedia'],
  ['Niamey', 'pt', 'Niamei', 'pt.wikipedia'],
  ['Tashkent', 'pt', 'Tasquente', 'pt.wikipedia'],
  ['Port of Spain', 'pt', 'Porto de Espanha', 'pt.wikipedia'],
  ['San José', 'pt', 'São José', 'pt.wikipedia: São José (Costa Rica)'],
  ['Victoria', 'pt', 'Vitória', 'pt.wikipedia: Vitória (Seicheles)'],
  ['Kyiv', 'pt', 'Kiev', 'pt.wikipedia'],
  // Turkish
  ['South Pole', 'tr', 'Güney Kutbu', 'tr.wikipedia'],
  ['City of San Marino', 'tr', 'San Marino', 'tr.wikipedia: San Marino (şehir)'],
  ['Kuwait City', 'tr', 'Kuveyt', 'tr.wikipedia: Kuveyt (şehir)'],
  ['Guatemala City', 'tr', 'Guatemala', 'tr.wikipedia: Guatemala (şehir)'],
  ['Panama City', 'tr', 'Panama', 'tr.wikipedia: Panama (şehir)'],
  ['Brasília', 'tr', 'Brasilia', 'tr.wikipedia'],
  // Norwegian Nynorsk
  ['South Pole', 'nn', 'Sørpolen', 'nn.wikipedia'],
  ['City of San Marino', 'nn', 'San Marino', 'nn.wikipedia: San Marino by'],
  ['Guatemala City', 'nn', 'Guatemala by', 'nn.wikipedia'],
  // GeoNames gives the city with its islands ("… på Dei amerikanske Jomfruøyane").
  ['Charlotte Amalie', 'nn', 'Charlotte Amalie', 'nn.wikipedia'],
  ['Panama City', 'nn', 'Panama by', 'nn.wikipedia'],
  // Swedish
  ['South Pole', 'sv', 'Sydpolen', 'sv.wikipedia'],
  ['City of San Marino', 'sv', 'San Marino', 'sv.wikipedia: San Marino (stad)'],
  // Hungarian
  ['South Pole', 'hu', 'Déli-sark', 'hu.wikipedia'],
  ['City of San Marino', 'hu', 'San Marino', 'hu.wikipedia: San Marino (város)'],
  ['New Delhi', 'hu', 'Újdelhi', 'hu.wikipedia; Földrajzinév-bizottság'],
  ['Kuwait City', 'hu', 'Kuvaitváros', 'hu.wikipedia'],
  ['Kathmandu', 'hu', 'Katmandu', 'hu.wikipedia'],
  ["Sana'a", 'hu', 'Szanaa', 'hu.wikipedia'],
  ['Guatemala City', 'hu', 'Guatemalaváros', 'hu.wikipedia'],
  ['Panama City', 'hu', 'Panamaváros', 'hu.wikipedia'],
  // Dutch
  ['South Pole', 'nl', 'Zuidpool', 'nl.wikipedia'],
  ['City of San Marino', 'nl', 'San Marino', 'nl.wikipedia: San Marino (stad)'],
  // Danish
  ['South Pole', 'da', 'Sydpolen', 'da.wikipedia'],
  ['City of San Marino', 'da', 'San Marino', 'da.wikipedia: San Marino (by)'],
  // Finnish
  ['South Pole', 'fi', 'Etelänapa', 'fi.wikipedia'],
  ['City of San Marino', 'fi', 'San Marino', 'fi.wikipedia: San Marino (kaupunki)'],
  // Czech
  ['South Pole', 'cs', 'Jižní pól', 'cs.wikipedia'],
  ['City of San Marino', 'cs', 'San Marino', 'cs.wikipedia: San Marino (město)'],
  ['Kuwait City', 'cs', 'Kuvajt', 'cs.wikipedia: Kuvajt (město)'],
  // Indonesian
  ['South Pole', 'id', 'Kutub Selatan', 'id.wikipedia'],
  ['City of San Marino', 'id', 'Kota San Marino', 'id.wikipedia'],
  ['Kuwait City', 'id', 'Kota Kuwait', 'id.wikipedia'],
  ['Guatemala City', 'id', 'Kota Guatemala', 'id.wikipedia'],
  ['Panama City', 'id', 'Kota Panama', 'id.wikipedia'],
];

// The table as a source of the capital resolution, keyed by the capital's English name: the
// rows are checked first, so that a typing slip (a row for a capital the data does not have, a
// language named twice, an empty source) stops the build instead of going unnoticed.
function supplementSource(capitalKeys, locales, rows = ROWS) {
  const byCap = new Map();
  for (const row of rows) {
    const [cap, locale, name, source] = row;
    const where = JSON.stringify(row);
    if (!capitalKeys.has(cap)) throw new Error(`capital names: ${where}: no capital ${cap}`);
    if (!locales.includes(locale) || locale === 'en') {
      throw new Error(`capital names: ${where}: no language ${locale} to name`);
    }
    if (typeof name !== 'string' || !name.trim() || name.trim() !== name) {
      throw new Error(`capital names: ${where}: no name`);
    }
    if (typeof source !== 'string' || !source.trim()) {
      throw new Error(`capital names: ${where}: no source`);
    }
    const per = byCap.get(cap) ?? {};
    if (per[locale]) throw new Error(`capital names: ${where}: ${cap} in ${locale} twice`);
    per[locale] = name;
    byCap.set(cap, per);
  }
  return {
    name: 'table',
    lookup: (record, locale) => byCap.get(record.cap)?.[locale] ?? null,
  };
}

module.exports = { ROWS, supplementSource };
