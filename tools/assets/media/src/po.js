'use strict';
// gettext catalogues: a header entry, then one entry per key in the order given. They carry no
// comments: the game ships them, and where each key comes from is in translations.js.

function quote(text) {
  if (typeof text !== 'string') {
    throw new Error(`catalogue text ${JSON.stringify(text)} is not a string`);
  }
  const body = text
    .replace(/\\/g, '\\\\')
    .replace(/"/g, '\\"')
    .replace(/\n/g, '\\n')
    .replace(/\r/g, '\\r')
    .replace(/\t/g, '\\t');
  return `"${body}"`;
}

// entries: [{ id, str }]; str '' leaves the key untranslated.
function writePo(locale, entries) {
  const seen = new Set();
  const out = [
    'msgid ""',
    'msgstr ""',
    '"Project-Id-Version: Atlas Tap\\n"',
    '"Language-Team: Atlas Tap\\n"',
    '"Content-Type: text/plain; charset=UTF-8\\n"',
    '"Content-Transfer-Encoding: 8bit\\n"',
    `"Language: ${locale}\\n"`,
    '"MIME-Version: 1.0\\n"',
    '',
  ];
  for (const e of entries) {
    if (e.id === '') throw new Error(`${locale}: an empty key is reserved for the header`);
    if (seen.has(e.id)) throw new Error(`${locale}: key ${JSON.stringify(e.id)} appears twice`);
    seen.add(e.id);
    out.push(`msgid ${quote(e.id)}`, `msgstr ${quote(e.str)}`, '');
  }
  return out.join('\n');
}

module.exports = { writePo, quote };
