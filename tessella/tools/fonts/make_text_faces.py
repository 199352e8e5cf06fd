#!/usr/bin/python3
"""Builds the kit's three text faces (Regular, Medium, Bold) from Noto Sans CJK SC.

Each face is a single-face OpenType (CFF) file cut down to what the product shows:
Latin, Greek, Cyrillic, common punctuation and symbols, kana, the GB2312 hanzi and
every character listed in product-texts.txt or found in the kit's and the client's
sources and translations. The faces get a family name of their own so that they
never clash with a Noto CJK installed on the system.

Development-time tool: needs python3-fonttools, fonts-noto-cjk and fonts-noto-cjk-extra.
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
FONT_DIR = os.path.join(REPO, "tessella", "qml", "Tessella", "Font")
NOTO_DIR = "/usr/share/fonts/opentype/noto"
SC_INDEX = 2  # face order in the Noto Sans CJK collections: JP, KR, SC, TC, HK, ...

FAMILY = "Tessella Sans SC"
POSTSCRIPT_FAMILY = "TessellaSansSC"
VERSION = "Version 1.000"

# (output file, source collection, style name)
FACES = [
    ("HarmonyOS_SansSC_Regular.ttf", "NotoSansCJK-Regular.ttc", "Regular"),
    ("HarmonyOS_SansSC_Medium.ttf", "NotoSansCJK-Medium.ttc", "Medium"),
    ("HarmonyOS_SansSC_Bold.ttf", "NotoSansCJK-Bold.ttc", "Bold"),
]

RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement, Latin Extended-A
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x045F),  # Cyrillic
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20BF),  # Currency Symbols
    (0x2100, 0x215F),  # Letterlike Symbols, number forms
    (0x2190, 0x21FF),  # Arrows
    (0x2200, 0x22FF),  # Mathematical Operators
    (0x2460, 0x24FF),  # Enclosed Alphanumerics
    (0x2500, 0x25FF),  # Box Drawing, Block Elements, Geometric Shapes
    (0x2600, 0x26FF),  # Miscellaneous Symbols
    (0x3000, 0x303F),  # CJK Symbols and Punctuation
    (0x3040, 0x30FF),  # Hiragana, Katakana
    (0xFF00, 0xFFEF),  # Halfwidth and Fullwidth Forms
]

SOURCE_SUFFIXES = (".qml", ".js", ".cpp", ".h", ".ts", ".json")
SOURCE_DIRS = ("tessella", "client")


def gb2312_hanzi(levels):
    """Hanzi of GB2312 level 1 (rows 16-55) and, when asked, level 2 (rows 56-87)."""
    last_row = 0xD7 if levels == 1 else 0xF7
    chars = []
    for hi in range(0xB0, last_row + 1):
        for lo in range(0xA1, 0xFF):
            try:
                chars.append(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the last row of level 1 ends early
    return chars


def is_wide(ch):
    code = ord(ch)
    return code >= 0x2E80 and not 0xE000 <= code <= 0xF8FF


def product_text_chars(path):
    chars = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                chars.update(c for c in line if not c.isspace())
    return chars


def source_chars():
    """Wide characters in the kit's and the client's sources and translation files."""
    chars = set()
    for top in SOURCE_DIRS:
        for root, dirs, files in os.walk(os.path.join(REPO, top)):
            dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        chars.update(c for c in f.read() if is_wide(c))
                except (UnicodeDecodeError, OSError):
                    continue  # binary or unreadable: holds no displayable text
    return chars


def wanted_unicodes(levels):
    codes = set()
    for first, last in RANGES:
        codes.update(range(first, last + 1))
    codes.update(ord(c) for c in gb2312_hanzi(levels))
    codes.update(ord(c) for c in product_text_chars(os.path.join(HERE, "product-texts.txt")))
    codes.update(ord(c) for c in source_chars())
    return codes


def rename(font, style):
    """Gives the face its own names; the Medium face follows the usual scheme for a
    non-RIBBI style (legacy family "X Medium" + "Regular", typographic family + style)."""
    name = font["name"]
    copyright_text = name.getDebugName(0)
    license_text = name.getDebugName(13)
    license_url = name.getDebugName(14)
    name.names = []
    ribbi = style in ("Regular", "Bold")
    legacy_family = FAMILY if ribbi else f"{FAMILY} {style}"
    legacy_style = style if ribbi else "Regular"
    postscript = f"{POSTSCRIPT_FAMILY}-{style}"
    entries = {
        0: copyright_text,
        1: legacy_family,
        2: legacy_style,
        3: f"1.000;{postscript}",
        4: f"{FAMILY} {style}",
        5: VERSION,
        6: postscript,
        10: "Subset of Noto Sans CJK SC, renamed, for the Tessella control kit.",
        13: license_text,
        14: license_url,
    }
    if not ribbi:
        entries[16] = FAMILY
        entries[17] = style
    for name_id, text in entries.items():
        if text:
            name.setName(text, name_id, 3, 1, 0x409)
            name.setName(text, name_id, 1, 0, 0)

    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff.topDictIndex[0]
    top.FullName = f"{FAMILY} {style}"
    top.FamilyName = FAMILY


def build_face(source_path, out_path, style, unicodes):
    font = TTCollection(source_path).fonts[SC_INDEX]
    options = subset.Options()
    options.layout_features = ["kern", "liga", "locl", "ccmp", "mark", "mkmk", "palt", "halt"]
    options.drop_tables += ["vhea", "vmtx", "VORG"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    rename(font, style)
    font.recalcTimestamp = False  # same input, same bytes
    font.save(out_path)
    return len(font.getBestCmap())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gb2312-levels", type=int, choices=(1, 2), default=1,
                        help="GB2312 hanzi levels to keep (default 1: the 3755 common ones)")
    parser.add_argument("--out", default=FONT_DIR, help="output folder")
    args = parser.parse_args()

    unicodes = wanted_unicodes(args.gb2312_levels)
    for out_name, source_name, style in FACES:
        out_path = os.path.join(args.out, out_name)
        count = build_face(os.path.join(NOTO_DIR, source_name), out_path, style, unicodes)
        print(f"{out_name}: {count} characters, {os.path.getsize(out_path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
