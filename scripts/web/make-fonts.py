#!/usr/bin/python3
"""The page's first-screen faces: Noto Sans CJK cut down to the characters the
app itself writes (its four text tables and every other text in its sources)
plus Latin, in the regional faces the app picks (JP, SC, TC), kept as
collections with the same family names so the app chooses faces as with the
full files. The full collections follow after the first screen.

    make-fonts.py SOURCE_ROOT OUT_DIR

Writes OUT_DIR/NotoSansCJK-Regular-first.ttc and -Bold-first.ttc, and
OUT_DIR/characters.txt (what they hold)."""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FULL = {
    "Regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
REGIONS = ("JP", "SC", "TC")


def app_characters(root):
    chars = set(chr(c) for c in range(0x20, 0x7F))           # ASCII
    chars |= set(chr(c) for c in range(0xA0, 0x180))         # Latin-1 and Latin Extended-A
    chars |= set("\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2022\u00B7\u25B6\u2212\u00D7\u3000\u3001\u3002")
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in files:
            if not name.endswith((".cpp", ".hpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for m in literal.finditer(f.read()):
                    chars |= set(m.group(1))
    # Full-width forms of ASCII, which CJK input methods type.
    chars |= set(chr(c) for c in range(0xFF01, 0xFF5F))
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def family(font):
    for rec in font["name"].names:
        if rec.nameID == 1 and rec.platformID == 3:
            return rec.toUnicode()
    return ""


def cut(path, text, out_path):
    collection = TTCollection(path)
    kept = []
    for font in collection.fonts:
        fam = family(font)
        words = fam.split()
        if not words or words[-1] not in REGIONS or "Mono" in fam:
            continue
        options = subset.Options()
        options.hinting = False
        options.desubroutinize = False
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.layout_features = ["*"]
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        kept.append((REGIONS.index(words[-1]), font))
    kept.sort(key=lambda k: k[0])
    out = TTCollection()
    out.fonts = [f for _, f in kept]
    out.save(out_path)


def main():
    root, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    text = app_characters(root)
    for weight, path in FULL.items():
        cut(path, text, os.path.join(out_dir, "NotoSansCJK-%s-first.ttc" % weight))
    with open(os.path.join(out_dir, "characters.txt"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
