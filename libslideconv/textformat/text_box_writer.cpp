// Text boxes as written: a ".TXT" segment's body (its offsets, paths and outline, then each run
// as a ".STR" with its attributes and string), and the child text box of a rectangle or an
// ellipse, whose attributes are the character keywords (CFONT, CSIZE, ...) written against the
// writer's memory as it stood at CTXT, which the memory returns to afterwards.
#include <algorithm>

#include "graphics/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

bool hasContent(const Thing* box) {
  const GEtextbox* tb = textboxData(box);
  return box->path_count > 0 || (tb && tb->strings && tb->string_count > 0);
}

// Character-keyword items, each written when the value differs from the memory.
void cNumber(GEstate* ge, CvtFileRec* rec, Kw kw, std::int32_t value, std::int32_t& memory) {
  if (value == memory) return;
  outItem(ge, rec, "%s %d", kwText(kw), value);
  memory = value;
}

void cWord(GEstate* ge, CvtFileRec* rec, Kw kw, const char* const* table, int words,
           std::int32_t value, std::int32_t& memory) {
  if (value == memory) return;
  if (value >= 0 && value < words)
    outItem(ge, rec, "%s %s", kwText(kw), table[value]);
  else
    outItem(ge, rec, "%s %d", kwText(kw), value);
  memory = value;
}

}  // namespace

void mlOutTextString(GEstate* ge, CvtFileRec* rec, Thing* run) {
  const GEtext* text = textData(run);
  mlOutIndent(ge, rec);
  if (!text || !text->chars || text->length <= 0)
    cprintf(ge, rec, "\"\"");
  else
    mlOutString(ge, text->length, text->chars, rec, 0);
  cputc(ge, rec, '\n');
  outColumn(rec) = 0;
}

void mlOutText(GEstate* ge, CvtFileRec* rec, Thing* box) {
  const GEtextbox* tb = textboxData(box);
  for (int i = 0; tb && tb->strings && i < tb->string_count; ++i) {
    Thing* run = tb->strings[i];
    if (!run) continue;
    outLine(ge, rec, "%s\n", pnm2[static_cast<int>(ThingKind::TEXT)]);
    ++outDepth(rec);
    mlOutAttrs(ge, &run->attrs, 0, rec);
    mlOutPath(ge, rec, run->paths, run->path_count);
    mlOutTextString(ge, rec, run);
    --outDepth(rec);
  }
}

void mlOutTextBox(GEstate* ge, CvtFileRec* rec, Thing* box) {
  if (rec->flags & kCvtOldRevision) return mlOutText21(ge, rec, box);
  GEtextbox* tb = textboxData(box);
  if (!tb || !hasContent(box)) return;
  mlOutAttrs(ge, &box->attrs, 0, rec);
  mlOutLayer(ge, rec, box->layer);
  if (tb->text_off_x != rec->text_off[0] || tb->text_off_y != rec->text_off[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::TXTXYOFF), tb->text_off_x, tb->text_off_y);
    rec->text_off[0] = tb->text_off_x;
    rec->text_off[1] = tb->text_off_y;
  }
  mlOutPath(ge, rec, box->paths, box->path_count);
  mlOutTrans(ge, rec, &tb->outline);
  if (tb->h_space != rec->field_width) {
    outLine(ge, rec, "%s %d\n", kwText(Kw::H_SPACE), tb->h_space);
    rec->field_width = tb->h_space;
  }
  mlOutText(ge, rec, box);
}

void mlOutCAttrs(GEstate* ge, CvtFileRec* rec, const GEattrs* a) {
  GEattrs& m = rec->attrs;
  if (cvt_need_fill_attrs(ge, a, &m)) {
    outLine(ge, rec, "%s <%d %d %d %d 0 0 0>\n", kwText(Kw::CBACKFILL), a->fillFore, a->fillBack,
            a->fillType, a->fillValue);
    m.fillFore = a->fillFore, m.fillBack = a->fillBack;
    m.fillType = a->fillType, m.fillValue = a->fillValue;
  }
  if (cvt_need_line_attrs(ge, a, &m)) {
    outLine(ge, rec, "%s <%d %d %d %d 0 0 0>\n", kwText(Kw::CLINEFILL), a->lineFore, a->lineBack,
            a->lineType, a->lineValue);
    m.lineFore = a->lineFore, m.lineBack = a->lineBack;
    m.lineType = a->lineType, m.lineValue = a->lineValue;
  }
  if (cvt_need_shad_attrs(ge, a, &m)) {
    outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::CSHADOW), a->shadowColor, a->shadowKind,
            a->shadowX, a->shadowY);
    m.shadowColor = a->shadowColor, m.shadowKind = a->shadowKind;
    m.shadowX = a->shadowX, m.shadowY = a->shadowY;
  }
  if (a->thickness != m.thickness) {
    m.thickness = std::max(a->thickness, 0);
    outItem(ge, rec, "%s %d", kwText(Kw::CTHICKNESS), m.thickness);
  }
  cNumber(ge, rec, Kw::CSTYLE, a->lineStyle, m.lineStyle);
  if (cvt_need_para_attrs(ge, a, &m)) {
    const std::int32_t* p = a->para;
    outLine(ge, rec, "%s <%d %d %d %d %d %d %d %d>\n", kwText(Kw::CPARA), p[0], p[1], p[2], p[3],
            p[4], p[5], p[6], p[7]);
    std::copy(p, p + 8, m.para);
  }
  if (cvt_need_spacing_attrs(ge, a, &m)) {
    outLine(ge, rec, "%s <%d %d %d>\n", kwText(Kw::CV_SPACE), a->vSpaceFirst, a->vSpaceLine,
            a->vSpaceLast);
    m.vSpaceFirst = a->vSpaceFirst, m.vSpaceLine = a->vSpaceLine, m.vSpaceLast = a->vSpaceLast;
  }
  cNumber(ge, rec, Kw::CFONT, a->face, m.face);
  cNumber(ge, rec, Kw::CSIZE, a->size, m.size);
  cWord(ge, rec, Kw::CUNDERLINE, und, 3, a->underline, m.underline);
  cWord(ge, rec, Kw::CTHRU, tst, 2, a->strikeThru, m.strikeThru);
  cWord(ge, rec, Kw::CBOLD, tst, 2, a->bold, m.bold);
  cWord(ge, rec, Kw::CITALICS, tst, 2, a->italics, m.italics);
  if (a->xOffset != m.xOffset) {
    outItem(ge, rec, "%s <%d 0>", kwText(Kw::CXYOFFS), a->xOffset);
    m.xOffset = a->xOffset;
  }
  if (a->subSup != m.subSup) {
    outItem(ge, rec, "%s <0 %d>", kwText(Kw::CSUBSUP), a->subSup);
    m.subSup = a->subSup;
  }
  cWord(ge, rec, Kw::CHOR_JUST, jst, 4, a->horJust, m.horJust);
  cWord(ge, rec, Kw::CVER_JUST, vjst, 4, a->verJust, m.verJust);
  cNumber(ge, rec, Kw::CL_SPACE, a->lineSpace, m.lineSpace);
  if (!std::equal(a->margins, a->margins + 4, m.margins)) {
    outItem(ge, rec, "%s <%d %d %d %d>", kwText(Kw::CMARGINS), a->margins[0], a->margins[1],
            a->margins[2], a->margins[3]);
    std::copy(a->margins, a->margins + 4, m.margins);
  }
  cNumber(ge, rec, Kw::CSCALE, a->scale, m.scale);
  cNumber(ge, rec, Kw::CSHEAR, a->shear, m.shear);
  cNumber(ge, rec, Kw::CANGLE, a->angle, m.angle);
  if (a->fieldScale[0] != m.fieldScale[0] || a->fieldScale[1] != m.fieldScale[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::CFLD_XYSCALE), a->fieldScale[0], a->fieldScale[1]);
    m.fieldScale[0] = a->fieldScale[0], m.fieldScale[1] = a->fieldScale[1];
  }
  if (a->shearAngle[0] != m.shearAngle[0] || a->shearAngle[1] != m.shearAngle[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::CSHR_ANG), a->shearAngle[0], a->shearAngle[1]);
    m.shearAngle[0] = a->shearAngle[0], m.shearAngle[1] = a->shearAngle[1];
  }
  if (outColumn(rec) > 0) {
    cputc(ge, rec, '\n');
    outColumn(rec) = 0;
  }
}

void mlOutCText(GEstate* ge, CvtFileRec* rec, Thing* child) {
  const GEtextbox* tb = textboxData(child);
  for (int i = 0; tb && tb->strings && i < tb->string_count; ++i) {
    Thing* run = tb->strings[i];
    if (!run) continue;
    outLine(ge, rec, "%s\n", kwText(Kw::CSTR));
    ++outDepth(rec);
    mlOutCAttrs(ge, rec, &run->attrs);
    mlOutTextString(ge, rec, run);
    --outDepth(rec);
  }
}

void mlOutChildTextBox(GEstate* ge, CvtFileRec* rec, Thing* child) {
  GEtextbox* tb = textboxData(child);
  if (!tb || !hasContent(child)) return;
  mlOutCObjHdr(ge, rec, child, 0);
  const GEattrs saved = rec->attrs;
  mlOutCAttrs(ge, rec, &child->attrs);
  if (tb->text_off_x != 0 || tb->text_off_y != 0)
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::CTXTXYOFF), tb->text_off_x, tb->text_off_y);
  if (tb->h_space != 0) outLine(ge, rec, "%s %d\n", kwText(Kw::CH_SPACE), tb->h_space);
  if (tb->v_align != 0) outLine(ge, rec, "%s <%d>\n", kwText(Kw::V_ALIGN), tb->v_align);
  mlOutCText(ge, rec, child);
  outColumn(rec) = 0;
  --outDepth(rec);
  rec->attrs = saved;
}

}  // namespace slideconv
