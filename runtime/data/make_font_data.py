#!/usr/bin/env python3
"""Writes the shipped font data: fontmetrics/fontmap.dir and fontmetrics/latin1.enc.

The screen names are the core X fonts of Debian's xfonts-75dpi as its fonts.dir lists
them; a family without a core X font is shown through an XAlternate. Run it again when
the family table below changes:  runtime/data/make_font_data.py [fonts.dir]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/X11/75dpi/fonts.dir"

# family, metric file stem, X family (or None), X alternate, encoding file, X slant letter
FAMILIES = [
    ("Avant Garde", "av", None, "Helvetica", None, "o"),
    ("Bookman", "bk", None, "New Century Schoolbook", None, "i"),
    ("Courier", "co", "adobe-courier", None, None, "o"),
    ("Helvetica", "hv", "adobe-helvetica", None, None, "o"),
    ("Helvetica Narrow", "hn", None, "Helvetica", None, "o"),
    ("New Century Schoolbook", "nc", "adobe-new century schoolbook", None, None, "i"),
    ("Palatino", "pl", None, "Times", None, "i"),
    ("Times", "tm", "adobe-times", None, None, "i"),
]
# The base-35 PostScript names of each family's regular, bold, italic and bold italic face:
# what the print service sets its texts in.
PS_NAMES = {
    "Avant Garde": ["AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique",
                    "AvantGarde-DemiOblique"],
    "Bookman": ["Bookman-Light", "Bookman-Demi", "Bookman-LightItalic", "Bookman-DemiItalic"],
    "Courier": ["Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"],
    "Helvetica": ["Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"],
    "Helvetica Narrow": ["Helvetica-Narrow", "Helvetica-Narrow-Bold", "Helvetica-Narrow-Oblique",
                         "Helvetica-Narrow-BoldOblique"],
    "New Century Schoolbook": ["NewCenturySchlbk-Roman", "NewCenturySchlbk-Bold",
                               "NewCenturySchlbk-Italic", "NewCenturySchlbk-BoldItalic"],
    "Palatino": ["Palatino-Roman", "Palatino-Bold", "Palatino-Italic", "Palatino-BoldItalic"],
    "Times": ["Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"],
}
# Single-face families: family, metric file, X name prefix (or None), X alternate, encoding,
# PostScript name
SINGLE = [
    ("Symbol", "ymb.afm", "-adobe-symbol-medium-r-normal--", None, "ymb.afm", "Symbol"),
    ("Zapf Chancery", "zpc.afm", None, "Times", None, "ZapfChancery-MediumItalic"),
    ("Zapf Dingbats", "zpd.afm", None, None, "zpd.afm", "ZapfDingbats"),
]
# Single-face families shown through one scalable X font (the URW base-35 Type1 faces
# that fonts-urw-base35 puts on the X font path).
SCALABLE = {"Zapf Dingbats": "-urw-dingbats-medium-r-normal--0-0-0-0-p-0-adobe-fontspecific"}
STYLES = [("r", 0, 0, "Roman"), ("b", 1, 0, "Bold"), ("i", 0, 1, "Italic"), ("j", 1, 1, "BoldItalic")]
# Faces that documents name, each shown and measured as the base family of its kind: sans faces
# as Helvetica, serif faces as Times, fixed-width faces as Courier (and a few as the base family
# they were drawn after). A name the map does not hold is the default family, one Times face.
ALIASES = [
    ("Helvetica", [
        "Albany", "Arial", "Arial Unicode MS", "Calibri", "Candara", "Carlito", "DejaVu Sans",
        "Franklin Gothic", "Franklin Gothic Medium", "FreeSans", "Frutiger", "Futura", "Geneva",
        "Gill Sans", "Gill Sans MT", "Liberation Sans", "Lucida Grande", "Lucida Sans",
        "Lucida Sans Unicode", "Microsoft Sans Serif", "MS Sans Serif", "Myriad Pro",
        "Nimbus Sans", "Nimbus Sans L", "Noto Sans", "Open Sans", "Roboto", "Sans", "Sans Serif",
        "SansSerif", "Segoe UI", "Source Sans Pro", "Swiss", "Tahoma", "Trebuchet MS", "Ubuntu",
        "Univers", "Verdana"]),
    ("Helvetica Narrow", ["Arial Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow"]),
    ("Avant Garde", ["Century Gothic", "URW Gothic"]),
    ("Times", [
        "Baskerville", "Bodoni MT", "Caladea", "Cambria", "Constantia", "DejaVu Serif",
        "FreeSerif", "Garamond", "Georgia", "Liberation Serif", "MS Serif", "Nimbus Roman",
        "Nimbus Roman No9 L", "Noto Serif", "Perpetua", "Roman", "Serif", "Source Serif Pro",
        "Thorndale", "Times New Roman"]),
    ("Palatino", ["Book Antiqua", "Palatino Linotype", "P052", "URW Palladio L"]),
    ("Bookman", ["Bookman Old Style", "URW Bookman", "URW Bookman L"]),
    ("New Century Schoolbook", ["Century Schoolbook", "C059", "Century Schoolbook L"]),
    ("Courier", [
        "Andale Mono", "Consolas", "Courier New", "Cousine", "Cumberland", "DejaVu Sans Mono",
        "Fixed", "FreeMono", "Liberation Mono", "Lucida Console", "Lucida Sans Typewriter",
        "Menlo", "Monaco", "Mono", "Monospace", "Nimbus Mono", "Nimbus Mono L", "Nimbus Mono PS",
        "Noto Mono", "Noto Sans Mono", "Source Code Pro"]),
]


def x_names():
    names = []
    with open(FONTS_DIR, encoding="latin-1") as f:
        next(f)
        for line in f:
            parts = line.split(" ", 1)
            if len(parts) == 2:
                names.append(parts[1].strip())
    return names


def sizes_of(names, prefix):
    found = [n for n in names if n.startswith(prefix)]
    return sorted(found, key=lambda n: int(n.split("-")[8]))


def quoted(text):
    return '"%s"' % text


def main():
    names = x_names()
    out = ["% Font map of the base font set. Settings before the first FontRecord are",
           "% the default of every record.",
           "ToleranceLowCutoff 6", "ToleranceHighCutoff 36", "RasterTolerance 25", ""]
    for family, stem, xfamily, alternate, encoding, xslant in FAMILIES:
        for (letter, bold, italic, style), ps_name in zip(STYLES, PS_NAMES[family]):
            out.append("FontRecord %s" % quoted("%s %s" % (family, style)))
            out.append("  Family %s" % quoted(family))
            out.append("  Weight %d" % bold)
            out.append("  Slant %d" % italic)
            out.append("  MetricsFile %s%s.afm" % (stem, letter))
            if encoding:
                out.append("  EncodingFile %s" % encoding)
            if xfamily:
                prefix = "-%s-%s-%s-normal--" % (xfamily, "bold" if bold else "medium",
                                                   xslant if italic else "r")
                screens = [n for n in sizes_of(names, prefix) if n.endswith("-iso8859-1")]
                if not screens:
                    sys.exit("no X font for " + prefix)
                for n in screens:
                    out.append("  ScreenName %s" % quoted(n))
            if alternate:
                out.append("  XAlternate %s" % quoted(alternate))
            out.append("  PostScriptPrintName %s" % quoted(ps_name))
            out.append("")
    for family, metrics, xprefix, alternate, encoding, ps_name in SINGLE:
        out.append("FontRecord %s" % quoted(family))
        out.append("  Family %s" % quoted(family))
        out.append("  MetricsFile %s" % metrics)
        if encoding:
            out.append("  EncodingFile %s" % encoding)
        if xprefix:
            for n in sizes_of(names, xprefix):
                out.append("  ScreenName %s" % quoted(n))
        if family in SCALABLE:
            out.append("  ScreenName %s" % quoted(SCALABLE[family]))
        if alternate:
            out.append("  XAlternate %s" % quoted(alternate))
        out.append("  PostScriptPrintName %s" % quoted(ps_name))
        out.append("")
    out.append("% Faces of other names, each an alias of the base family of its kind.")
    out.append("")
    for family, faces in ALIASES:
        for face in faces:
            out.append("FontRecord %s" % quoted(face))
            out.append("  Family %s" % quoted(face))
            out.append("  AliasFor %s" % quoted(family))
            out.append("")
    with open(os.path.join(HERE, "fontmetrics", "fontmap.dir"), "w") as f:
        f.write("\n".join(out))

    latin1 = ["StartFontMetrics 2.0", "Comment ISO 8859-1 codes by character name",
              "EncodingScheme ISOLatin1Encoding", "StartCharMetrics %d" % len(LATIN1)]
    for code, name in sorted(LATIN1.items()):
        latin1.append("C %d ; N %s ;" % (code, name))
    latin1 += ["EndCharMetrics", "EndFontMetrics", ""]
    with open(os.path.join(HERE, "fontmetrics", "latin1.enc"), "w") as f:
        f.write("\n".join(latin1))


ASCII = ("space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft "
         "parenright asterisk plus comma hyphen period slash zero one two three four five six "
         "seven eight nine colon semicolon less equal greater question at A B C D E F G H I J K "
         "L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright asciicircum "
         "underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar "
         "braceright asciitilde").split()
UPPER = ("exclamdown cent sterling currency yen brokenbar section dieresis copyright "
         "ordfeminine guillemotleft logicalnot - registered macron degree plusminus "
         "twosuperior threesuperior acute mu paragraph periodcentered cedilla onesuperior "
         "ordmasculine guillemotright onequarter onehalf threequarters questiondown Agrave "
         "Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex "
         "Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex "
         "Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn "
         "germandbls agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave eacute "
         "ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute "
         "ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex udieresis yacute "
         "thorn ydieresis").split()
LATIN1 = {32 + i: n for i, n in enumerate(ASCII)}
LATIN1.update({161 + i: n for i, n in enumerate(UPPER) if n != "-"})
assert len(ASCII) == 95 and len(UPPER) == 95 and LATIN1[233] == "eacute"

if __name__ == "__main__":
    main()
