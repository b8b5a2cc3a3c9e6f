"""Builds one scalable font for the game's texts: a subset of Noto Sans with the CJK characters
the catalogues use added from Noto Sans CJK, as one TrueType file, so that a label needs no
fallback font. Run with Debian's python3 (fontTools).

usage: make_font.py LATIN.ttf CJK.ttc TEXTS.json OUT.ttf FAMILY
TEXTS.json: {"all": "every character", "zh": "...", "ja": "...", "ko": "..."}
"""
import json
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont

# Always present, whatever the catalogues hold: ASCII, Latin-1 and common punctuation, so that
# numbers, percent signs and typed search text render; and the full-width colon that the game
# itself puts between a label and its value in Chinese and Japanese.
BASE = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x2010, 0x2028)) | \
    set(range(0x2030, 0x203B)) | {0x20AC, 0xFF1A}

# Which face of the collection draws a character that only one language needs; Chinese forms
# for everything shared.
FACES = {"zh": "Noto Sans CJK SC", "ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR"}


def fail(msg):
    sys.stderr.write(f"make_font: {msg}\n")
    sys.exit(1)


def subset_font(font, unicodes, keep_layout):
    opts = subset.Options()
    opts.hinting = False
    opts.desubroutinize = True
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = False
    opts.drop_tables += ["DSIG"]
    opts.layout_features = ["*"] if keep_layout else []
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=sorted(unicodes))
    sub.subset(font)


def face_by_name(ttc_path):
    col = TTCollection(ttc_path, lazy=True)
    return {f["name"].getDebugName(4): i for i, f in enumerate(col.fonts)}


def main():
    if len(sys.argv) != 6:
        fail(__doc__)
    latin_path, cjk_path, texts_path, out_path, family = sys.argv[1:]
    with open(texts_path, encoding="utf-8") as f:
        texts = json.load(f)
    wanted = {ord(c) for c in texts["all"] if ord(c) >= 0x20} | BASE

    latin = TTFont(latin_path, recalcTimestamp=False)
    latin_cmap = latin.getBestCmap()
    subset_font(latin, wanted & set(latin_cmap), keep_layout=True)
    rest = sorted(c for c in wanted if c not in latin_cmap)

    # Each missing character goes to the face of the one language that needs it, else Chinese.
    needs = {lang: {ord(c) for c in texts.get(lang, "")} for lang in FACES}
    faces = face_by_name(cjk_path)
    by_face = {}
    for c in rest:
        users = [lang for lang in ("ko", "ja") if c in needs[lang] and c not in needs["zh"]]
        by_face.setdefault(FACES[users[0]] if users else FACES["zh"], []).append(c)

    glyf = latin["glyf"]
    hmtx = latin["hmtx"]
    order = list(latin.getGlyphOrder())
    added = {}
    for face_name in sorted(by_face):
        chars = by_face[face_name]
        if face_name not in faces:
            fail(f"{cjk_path} has no face {face_name}")
        cjk = TTFont(cjk_path, fontNumber=faces[face_name], recalcTimestamp=False)
        cmap = cjk.getBestCmap()
        missing = [c for c in chars if c not in cmap]
        if missing:
            fail("no font draws " + " ".join(f"U+{c:04X}" for c in missing))
        upem = cjk["head"].unitsPerEm
        if upem != latin["head"].unitsPerEm:
            fail(f"{face_name}: {upem} units per em, not {latin['head'].unitsPerEm}")
        glyphs = cjk.getGlyphSet()
        for c in chars:
            src = cmap[c]
            name = f"u{c:04X}"
            pen = TTGlyphPen(None)
            # CFF outlines are cubic and run the other way round from TrueType's.
            glyphs[src].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
            glyph = pen.glyph()
            glyf.glyphs[name] = glyph
            glyph.recalcBounds(glyf)
            lsb = glyph.xMin if glyph.numberOfContours else 0
            hmtx[name] = (glyphs[src].width, lsb)
            order.append(name)
            added[c] = name
    glyf.glyphOrder = order
    latin.setGlyphOrder(order)
    for table in latin["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(added)

    # A modified font takes a name of its own; the copyright and licence entries stay.
    names = latin["name"]
    style = "Regular"
    cjk_copyright = "CJK glyphs: \u00a9 2014-2021 Adobe (http://www.adobe.com/)."
    for rec in list(names.names):
        if rec.nameID == 0:
            names.setName(f"{rec.toUnicode()} {cjk_copyright}", 0, rec.platformID,
                          rec.platEncID, rec.langID)
        elif rec.nameID in (1, 16):
            names.setName(family, rec.nameID, rec.platformID, rec.platEncID, rec.langID)
        elif rec.nameID == 4:
            names.setName(f"{family} {style}", 4, rec.platformID, rec.platEncID, rec.langID)
        elif rec.nameID == 6:
            names.setName(family.replace(" ", "") + "-" + style, 6, rec.platformID,
                          rec.platEncID, rec.langID)
        elif rec.nameID == 3:
            names.setName(f"{family.replace(' ', '')}-{style}", 3, rec.platformID,
                          rec.platEncID, rec.langID)
    latin["post"].formatType = 3.0
    latin["OS/2"].recalcUnicodeRanges(latin)
    latin.save(out_path)
    print(f"make_font: {len(latin.getGlyphOrder())} glyphs, {len(added)} from Noto Sans CJK")


if __name__ == "__main__":
    main()
