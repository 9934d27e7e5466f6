// The attribute block writer: the attribute keywords of one object, or the character keywords
// (CFONT, CSIZE, ...) of a child text box, each written only when it differs from the writer's
// memory (the record's attribute block), which then takes the written values. Whole-line items
// stand on lines of their own; short items share lines up to column 64. See text_writer.h.
#include <algorithm>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_attrs.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

// A value written as its word when the table has one, else as its number (which the reader
// takes as well). Underline 3 is written as a number: its word THRU reads as a keyword.
void outWordItem(GEstate* ge, CvtFileRec* rec, Kw kw, const char* const* table, int words,
                 std::int32_t value) {
  // The bounds test also covers negative values, which would otherwise index before the table.
  if (value >= 0 && value < words)
    outItem(ge, rec, "%s %s", kwText(kw), table[value]);
  else
    outItem(ge, rec, "%s %d", kwText(kw), value);
}

// A packed number item when the value differs from the memory.
void outNumber(GEstate* ge, CvtFileRec* rec, Kw kw, std::int32_t value, std::int32_t& memory) {
  // Comparing first and updating the memory last is what lets a run of objects with the same value
  // write the item once: sizes 12, 12, 14 give two items.
  if (value == memory) return;
  outItem(ge, rec, "%s %d", kwText(kw), value);
  memory = value;
}

void outWord(GEstate* ge, CvtFileRec* rec, Kw kw, const char* const* table, int words,
             std::int32_t value, std::int32_t& memory) {
  if (value == memory) return;
  outWordItem(ge, rec, kw, table, words, value);
  memory = value;
}

}  // namespace

// The four fill fields share one line, so a difference in any of them makes the whole line
// necessary. The line, shadow, paragraph and spacing tests below work the same way for their
// groups.
int cvt_need_fill_attrs(GEstate*, const GEattrs* a, const GEattrs* m) {
  return a->fillValue != m->fillValue || a->fillType != m->fillType || a->fillFore != m->fillFore ||
         a->fillBack != m->fillBack;
}

int cvt_need_line_attrs(GEstate*, const GEattrs* a, const GEattrs* m) {
  return a->lineValue != m->lineValue || a->lineType != m->lineType || a->lineFore != m->lineFore ||
         a->lineBack != m->lineBack;
}

int cvt_need_shad_attrs(GEstate*, const GEattrs* a, const GEattrs* m) {
  return a->shadowKind != m->shadowKind || a->shadowColor != m->shadowColor ||
         a->shadowX != m->shadowX || a->shadowY != m->shadowY;
}

int cvt_need_para_attrs(GEstate*, const GEattrs* a, const GEattrs* m) {
  // Compares all eight values, the same number that the PARA line writes and ReadCPARA copies.
  return !std::equal(a->para, a->para + 8, m->para);
}

int cvt_need_spacing_attrs(GEstate*, const GEattrs* a, const GEattrs* m) {
  return a->vSpaceFirst != m->vSpaceFirst || a->vSpaceLast != m->vSpaceLast ||
         a->vSpaceLine != m->vSpaceLine;
}

namespace {

// The keywords of one attribute block: the object's own, or the character keywords of a child
// text box. Only the object's own block carries arrows and the marker.
struct AttrWords {
  // The two tables below fill these fields by position. A keyword added or moved here must be
  // added or moved at the same place in both, or values would go out under the wrong keyword,
  // since the fields share one type.
  Kw backfill, linefill, shadow, thickness, style, para, vSpace, font, size, underline, thru, bold,
      italics, xyOffs, subSup, horJust, verJust, lSpace, margins, scale, shear, angle, fieldScale,
      shearAngle;
  bool arrows;
};

constexpr AttrWords kObjectWords{
    Kw::BACKFILL, Kw::LINEFILL, Kw::SHADOW,      Kw::THICKNESS, Kw::STYLE,
    Kw::PARA,     Kw::V_SPACE,  Kw::FONT,        Kw::SIZE,      Kw::UNDERLINE,
    Kw::THRU,     Kw::BOLD,     Kw::ITALICS,     Kw::XYOFFS,    Kw::SUBSUP,
    Kw::HOR_JUST, Kw::VER_JUST, Kw::L_SPACE,     Kw::MARGINS,   Kw::SCALE,
    Kw::SHEAR,    Kw::ANGLE,    Kw::FLD_XYSCALE, Kw::SHR_ANG,   true};

// Same order as kObjectWords. The final false keeps arrows and marker from being written, and
// their memory from being changed, for a child text box.
constexpr AttrWords kCharWords{
    Kw::CBACKFILL, Kw::CLINEFILL, Kw::CSHADOW,      Kw::CTHICKNESS, Kw::CSTYLE,
    Kw::CPARA,     Kw::CV_SPACE,  Kw::CFONT,        Kw::CSIZE,      Kw::CUNDERLINE,
    Kw::CTHRU,     Kw::CBOLD,     Kw::CITALICS,     Kw::CXYOFFS,    Kw::CSUBSUP,
    Kw::CHOR_JUST, Kw::CVER_JUST, Kw::CL_SPACE,     Kw::CMARGINS,   Kw::CSCALE,
    Kw::CSHEAR,    Kw::CANGLE,    Kw::CFLD_XYSCALE, Kw::CSHR_ANG,   false};

// Each item is compared with the record's block and then stored there, so the block mirrors what a
// reader of the output holds at this point. An item written without updating it, or the reverse,
// would make later objects omit or repeat values wrongly.
void outAttrItems(GEstate* ge, CvtFileRec* rec, const GEattrs* a, const AttrWords& w) {
  GEattrs& m = rec->attrs;
  if (cvt_need_fill_attrs(ge, a, &m)) {
    // The three zeros fill the group to seven values; readFill takes only the first four, in this
    // order.
    outLine(ge, rec, "%s <%d %d %d %d 0 0 0>\n", kwText(w.backfill), a->fillFore, a->fillBack,
            a->fillType, a->fillValue);
    m.fillFore = a->fillFore, m.fillBack = a->fillBack;
    m.fillType = a->fillType, m.fillValue = a->fillValue;
  }
  if (cvt_need_line_attrs(ge, a, &m)) {
    outLine(ge, rec, "%s <%d %d %d %d 0 0 0>\n", kwText(w.linefill), a->lineFore, a->lineBack,
            a->lineType, a->lineValue);
    m.lineFore = a->lineFore, m.lineBack = a->lineBack;
    m.lineType = a->lineType, m.lineValue = a->lineValue;
  }
  if (cvt_need_shad_attrs(ge, a, &m)) {
    // Colour comes before kind, the order in which ReadSHADOW and ReadCSHADOW unpack the group.
    outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(w.shadow), a->shadowColor, a->shadowKind,
            a->shadowX, a->shadowY);
    m.shadowColor = a->shadowColor, m.shadowKind = a->shadowKind;
    m.shadowX = a->shadowX, m.shadowY = a->shadowY;
  }
  if (a->thickness != m.thickness) {
    // A negative thickness is written, and remembered, as 0.
    m.thickness = std::max(a->thickness, 0);
    // Prints the memory rather than the object's value, because the memory has just been given the
    // clamped one: -5 goes out as 0.
    outItem(ge, rec, "%s %d", kwText(w.thickness), m.thickness);
  }
  outNumber(ge, rec, w.style, a->lineStyle, m.lineStyle);
  if (w.arrows) {
    outNumber(ge, rec, Kw::L_ARROW, a->leftArrow, m.leftArrow);
    outNumber(ge, rec, Kw::R_ARROW, a->rightArrow, m.rightArrow);
    outNumber(ge, rec, Kw::MARKER, a->marker, m.marker);
  }
  if (cvt_need_para_attrs(ge, a, &m)) {
    const std::int32_t* p = a->para;
    outLine(ge, rec, "%s <%d %d %d %d %d %d %d %d>\n", kwText(w.para), p[0], p[1], p[2], p[3], p[4],
            p[5], p[6], p[7]);
    std::copy(p, p + 8, m.para);
  }
  if (cvt_need_spacing_attrs(ge, a, &m)) {
    // The line's order is first, line, last, which differs from the order the test above compares
    // them in.
    outLine(ge, rec, "%s <%d %d %d>\n", kwText(w.vSpace), a->vSpaceFirst, a->vSpaceLine,
            a->vSpaceLast);
    m.vSpaceFirst = a->vSpaceFirst, m.vSpaceLine = a->vSpaceLine, m.vSpaceLast = a->vSpaceLast;
  }
  outNumber(ge, rec, w.font, a->face, m.face);
  outNumber(ge, rec, w.size, a->size, m.size);
  // Underline has words for 0 to 2 and the on/off items for 0 and 1; values beyond those go out as
  // numbers, so a bold of 2 is written as 2.
  outWord(ge, rec, w.underline, und, 3, a->underline, m.underline);
  outWord(ge, rec, w.thru, tst, 2, a->strikeThru, m.strikeThru);
  outWord(ge, rec, w.bold, tst, 2, a->bold, m.bold);
  outWord(ge, rec, w.italics, tst, 2, a->italics, m.italics);
  if (a->xOffset != m.xOffset) {
    // The offset is the first of two values and the other is a constant 0. SUBSUP below is the
    // mirror image, with its value second; ReadCXYOFFS and ReadCSUBSUP pick out the same places.
    outItem(ge, rec, "%s <%d 0>", kwText(w.xyOffs), a->xOffset);
    m.xOffset = a->xOffset;
  }
  if (a->subSup != m.subSup) {
    outItem(ge, rec, "%s <0 %d>", kwText(w.subSup), a->subSup);
    m.subSup = a->subSup;
  }
  outWord(ge, rec, w.horJust, jst, 4, a->horJust, m.horJust);
  outWord(ge, rec, w.verJust, vjst, 4, a->verJust, m.verJust);
  outNumber(ge, rec, w.lSpace, a->lineSpace, m.lineSpace);
  // One changed margin writes all four, since the group is read by position.
  if (!std::equal(a->margins, a->margins + 4, m.margins)) {
    outItem(ge, rec, "%s <%d %d %d %d>", kwText(w.margins), a->margins[0], a->margins[1],
            a->margins[2], a->margins[3]);
    std::copy(a->margins, a->margins + 4, m.margins);
  }
  outNumber(ge, rec, w.scale, a->scale, m.scale);
  outNumber(ge, rec, w.shear, a->shear, m.shear);
  outNumber(ge, rec, w.angle, a->angle, m.angle);
  if (a->fieldScale[0] != m.fieldScale[0] || a->fieldScale[1] != m.fieldScale[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(w.fieldScale), a->fieldScale[0], a->fieldScale[1]);
    m.fieldScale[0] = a->fieldScale[0], m.fieldScale[1] = a->fieldScale[1];
  }
  if (a->shearAngle[0] != m.shearAngle[0] || a->shearAngle[1] != m.shearAngle[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(w.shearAngle), a->shearAngle[0], a->shearAngle[1]);
    m.shearAngle[0] = a->shearAngle[0], m.shearAngle[1] = a->shearAngle[1];
  }
  // Short items may have left a line open. It is ended here and the column set back to 0, so that
  // whatever is written next starts on a fresh line.
  if (outColumn(rec) > 0) {
    cputc(ge, rec, '\n');
    outColumn(rec) = 0;
  }
}

}  // namespace

void mlOutAttrs(GEstate* ge, const GEattrs* a, int cmap, CvtFileRec* rec) {
  // The old revision has its own writer, which takes over completely: neither the style index nor
  // the colormap is written by the code below.
  if (rec->flags & kCvtOldRevision) {
    mlOutAttrs21(ge, a, rec);
    return;
  }
  GEattrs& m = rec->attrs;
  if (a->styleIndex != m.styleIndex) {
    outLine(ge, rec, "%s %d\n", kwText(Kw::STYS), a->styleIndex);
    m.styleIndex = a->styleIndex;
  }
  // Not compared with any memory: a nonzero colormap is written every time, and 0 writes no line.
  if (cmap != 0) outLine(ge, rec, "%s %d\n", kwText(Kw::COLORMAP), cmap);
  outAttrItems(ge, rec, a, kObjectWords);
}

// Uses the same memory as mlOutAttrs, so a child box writes only what differs from the values last
// written. The next object is then compared with the child's: after FONT 3 and CFONT 5, an object
// with face 3 writes FONT 3 again. The ReadC handlers update the reader's block within a child box
// to keep in step.
void mlOutCAttrs(GEstate* ge, CvtFileRec* rec, const GEattrs* a) {
  outAttrItems(ge, rec, a, kCharWords);
}

}  // namespace slideconv
