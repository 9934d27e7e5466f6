// The character-attribute keywords of a child text box (CFONT, CSIZE, CBACKFILL, ...) as read.
// Each changes its field in the reader's current block and in the current text target (the child
// box after CTXT, then its latest string after each CSTR), so the block follows the writer's
// memory within the box. They read the same tokens in every version. Outside a child text box
// there is no target: the values are read and nothing changes.
#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/keyword_handlers.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

Thing* target(CvtFileRec* rec) { return rdState(rec).text_target; }

// The child text box of the enclosing shape, if it has one.
Thing* childBox(Thing* shape) {
  if (GErect* r = rectData(shape)) return r->child;
  if (GEellipse* e = ellipseData(shape)) return e->child;
  return nullptr;
}

// Reads the keyword as its ordinary form does; with a target, `take` gives the target the read
// fields, without one the block is left as it was.
template <typename Take>
void likeOrdinary(GEstate* ge, CvtFileRec* rec, TokHandler ordinary, Take take) {
  const GEattrs before = rec->attrs;
  ordinary(ge, rec, nullptr, nullptr);
  Thing* tgt = target(rec);
  if (!tgt) {
    rec->attrs = before;
    return;
  }
  take(tgt->attrs, rec->attrs);
}

// Reads a group of n values (starting from the block's), then, with a target, stores them in the
// block and the target.
template <std::size_t N, typename Get, typename Set>
void groupField(GEstate* ge, CvtFileRec* rec, Get get, Set set) {
  std::int32_t v[N];
  get(rec->attrs, v);
  if (readGroupValues(ge, rec, v, int(N)) == 0) return;
  Thing* tgt = target(rec);
  if (!tgt) return;
  set(rec->attrs, v);
  set(tgt->attrs, v);
}

void fieldScale(std::int32_t& v) {
  if (v == 0 || v <= -1073741823 || v >= 1073741823) v = 10000;
}

}  // namespace

void ReadCAT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  // The corner is written relative to the drawing origin alone.
  const std::int32_t saved[2] = {rec->cur_x, rec->cur_y};
  rec->cur_x = rec->cur_y = 0;
  int x, y;
  const bool read = mlInCoord(ge, rec, &x, &y, 1) != 0;
  Thing* tgt = target(rec);
  if (!read || !tgt) {
    rec->cur_x = saved[0], rec->cur_y = saved[1];
    return;
  }
  rec->cur_x = clampSum(x, -std::int64_t{ge->origin_x});
  rec->cur_y = clampSum(y, -std::int64_t{ge->origin_y});
  tgt->bounds = GEbox{x, y, x, y};
}

void ReadCANGLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadANGLE, [](GEattrs& t, const GEattrs& a) { t.angle = a.angle; });
}

void ReadCSHEAR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadSHEAR, [](GEattrs& t, const GEattrs& a) { t.shear = a.shear; });
}

void ReadCSCALE(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  const std::int32_t v = readNumberOr(ge, rec, rec->attrs.scale);
  Thing* tgt = target(rec);
  if (!tgt) return;
  rec->attrs.scale = tgt->attrs.scale = v;
  if (Thing* box = childBox(t); box && box->attrs.scale == 0) box->attrs.scale = 1;
}

void ReadCXYOFFS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<2>(
      ge, rec, [](const GEattrs& a, std::int32_t* v) { v[0] = a.xOffset, v[1] = 0; },
      [](GEattrs& a, const std::int32_t* v) { a.xOffset = v[0]; });
}

void ReadCSUBSUP(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<2>(
      ge, rec, [](const GEattrs& a, std::int32_t* v) { v[0] = 0, v[1] = a.subSup; },
      [](GEattrs& a, const std::int32_t* v) { a.subSup = v[1]; });
}

void ReadCTXTXYOFF(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v[2] = {0, 0};
  if (readGroupValues(ge, rec, v, 2) == 0) return;
  if (GEtextbox* tb = textboxData(target(rec))) tb->text_off_x = v[0], tb->text_off_y = v[1];
}

void ReadCH_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v = 0;
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER || c == TokClass::GROUP)
    v = tokInt(rec, 0);
  else
    return badValue(ge, rec, 0);
  if (GEtextbox* tb = textboxData(target(rec))) tb->h_space = v;
}

void ReadCL_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadL_SPACE,
               [](GEattrs& t, const GEattrs& a) { t.lineSpace = a.lineSpace; });
}

void ReadCMARGINS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<4>(
      ge, rec, [](const GEattrs& a, std::int32_t* v) { std::copy(a.margins, a.margins + 4, v); },
      [](GEattrs& a, const std::int32_t* v) { std::copy(v, v + 4, a.margins); });
}

void ReadCSHADOW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<4>(
      ge, rec,
      [](const GEattrs& a, std::int32_t* v) {
        v[0] = a.shadowColor, v[1] = a.shadowKind, v[2] = a.shadowX, v[3] = a.shadowY;
      },
      [](GEattrs& a, const std::int32_t* v) {
        a.shadowColor = v[0], a.shadowKind = v[1], a.shadowX = v[2], a.shadowY = v[3];
      });
}

void ReadCFONT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadFONT, [](GEattrs& t, const GEattrs& a) { t.face = a.face; });
}

void ReadCSIZE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadSIZE, [](GEattrs& t, const GEattrs& a) { t.size = a.size; });
}

void ReadCTHRU(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadTHRU,
               [](GEattrs& t, const GEattrs& a) { t.strikeThru = a.strikeThru; });
}

void ReadCTHICKNESS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadTHICKNESS,
               [](GEattrs& t, const GEattrs& a) { t.thickness = a.thickness; });
}

void ReadCFLD_XYSCALE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<2>(
      ge, rec,
      [](const GEattrs& a, std::int32_t* v) { v[0] = a.fieldScale[0], v[1] = a.fieldScale[1]; },
      [](GEattrs& a, const std::int32_t* v) {
        a.fieldScale[0] = v[0], a.fieldScale[1] = v[1];
        fieldScale(a.fieldScale[0]);
        fieldScale(a.fieldScale[1]);
      });
}

void ReadCSHR_ANG(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  groupField<2>(
      ge, rec,
      [](const GEattrs& a, std::int32_t* v) { v[0] = a.shearAngle[0], v[1] = a.shearAngle[1]; },
      [](GEattrs& a, const std::int32_t* v) { a.shearAngle[0] = v[0], a.shearAngle[1] = v[1]; });
}

void ReadCSTYLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadSTYLE, [](GEattrs& t, const GEattrs& a) { t.lineStyle = a.lineStyle; });
}

void ReadCV_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadV_SPACE, [](GEattrs& t, const GEattrs& a) {
    t.vSpaceFirst = a.vSpaceFirst, t.vSpaceLine = a.vSpaceLine, t.vSpaceLast = a.vSpaceLast;
  });
}

void ReadCPARA(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadPARA,
               [](GEattrs& t, const GEattrs& a) { std::copy(a.para, a.para + 8, t.para); });
}

// Justification is taken by the target like every character keyword: a string's justification
// does not overwrite its box's.
void ReadCHOR_JUST(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadHOR_JUST, [](GEattrs& t, const GEattrs& a) { t.horJust = a.horJust; });
}

void ReadCVER_JUST(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadVER_JUST, [](GEattrs& t, const GEattrs& a) { t.verJust = a.verJust; });
}

void ReadCUNDERLINE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const std::int32_t strike = rec->attrs.strikeThru;
  likeOrdinary(ge, rec, ReadUNDERLINE, [&](GEattrs& t, GEattrs& a) {
    // The strike-through bit of the value marks the target alone.
    t.underline = a.underline;
    if (a.underline & 4) t.strikeThru = 1;
    a.strikeThru = strike;
  });
}

void ReadCBOLD(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadBOLD, [](GEattrs& t, const GEattrs& a) { t.bold = a.bold; });
}

void ReadCITALICS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadITALICS, [](GEattrs& t, const GEattrs& a) { t.italics = a.italics; });
}

void ReadCBACKFILL(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadBACKFILL, [](GEattrs& t, const GEattrs& a) {
    t.fillFore = a.fillFore, t.fillBack = a.fillBack, t.fillType = a.fillType,
    t.fillValue = a.fillValue;
  });
}

void ReadCLINEFILL(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  likeOrdinary(ge, rec, ReadLINEFILL, [](GEattrs& t, const GEattrs& a) {
    t.lineFore = a.lineFore, t.lineBack = a.lineBack, t.lineType = a.lineType,
    t.lineValue = a.lineValue;
  });
}

}  // namespace slideconv
