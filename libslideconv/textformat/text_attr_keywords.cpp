// Attribute keywords as read, line style, arrow, marker, font, size, emphasis, justification
// and spacing part. See attr_keywords.cpp and keyword_handlers.h.
#include <algorithm>
#include <cmath>

#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/text/cvt_text.h"
#include "textformat/attr_tokens.h"
#include "textformat/keyword_handlers.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// ReadSIZE falls back to this both for a token it cannot use and for a size that is zero or
// negative.
constexpr std::int32_t kDefaultSize = 180000;

// The field changes only when a value was read; after a bad token it keeps what it held, and the
// error number the caller passed is reported.
void readSwitch(GEstate* ge, CvtFileRec* rec, std::int32_t& field, int error) {
  std::int32_t v;
  if (readValue(ge, rec, true, false, &v))
    field = v;
  else
    badValue(ge, rec, error);
}

// A scale of zero, or one at or beyond 1073741823 either way, becomes 10000, the scale
// mlMakeTrans7 also sets. Smaller negative scales stay: -10000 is kept, -1073741823 is not.
void readFieldScale(std::int32_t& v) {
  if (v == 0 || v <= -1073741823 || v >= 1073741823) v = 10000;
}

}  // namespace

void ReadSTYLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v;
  if (readValue(ge, rec, false, true, &v))
    rec->attrs.lineStyle = v;
  else
    badValue(ge, rec, 12);
}

void ReadSTYS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->attrs.styleIndex = readNumberOr(ge, rec, 0);
}

// The word picks which ends carry an arrow, while the arrow style already in use moves along with
// it. A token that is not a word leaves both ends as they were.
void ReadARROW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  if (mlInTok(ge, rec, 0) != TokClass::WORD) return badValue(ge, rec, 12);
  // The right end's style wins over the left's, and 1 stands in when neither end has an arrow.
  // With left 3 and right 0, LAST_END gives left 0 and right 3.
  const std::int32_t s = a.rightArrow ? a.rightArrow : a.leftArrow ? a.leftArrow : 1;
  switch (tokValue(rec)) {
    case 0:
      a.leftArrow = 0, a.rightArrow = s;
      break;  // LAST_END
    case 1:
      a.leftArrow = s, a.rightArrow = 0;
      break;  // FIRST_END
    case 3:
      a.leftArrow = a.rightArrow = s;
      break;  // BOTH_ENDS
    // Any other word value, 2 included, takes both arrows away.
    default:
      a.leftArrow = a.rightArrow = 0;
      break;
  }
}

void ReadARROW_STYLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  if (mlInTok(ge, rec, 0) != TokClass::WORD) return badValue(ge, rec, 12);
  // An arrow field of 0 means no arrow, so word values are stored one higher: word 0 becomes style
  // 1. Only ends that already have an arrow take the style, so this keyword cannot switch one on.
  const std::int32_t style = clampSum(tokValue(rec), 1);
  if (a.leftArrow) a.leftArrow = style;
  if (a.rightArrow) a.rightArrow = style;
}

void ReadL_ARROW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSwitch(ge, rec, rec->attrs.leftArrow, 12);
}

void ReadR_ARROW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSwitch(ge, rec, rec->attrs.rightArrow, 12);
}

void ReadMARKER(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER) {
    a.marker = tokInt(rec, 0);
  } else if (c == TokClass::BOOLEAN) {
    // In old files MARKER OFF took the arrows away.
    if (headerVersion(rec) >= 300 || tokValue(rec) == 1)
      a.marker = tokValue(rec);
    else
      a.leftArrow = a.rightArrow = 0;
  } else {
    badValue(ge, rec, 12);
  }
}

// A number is stored as given, while a word is an index into lth2val and must lie below the word
// count of lth. Anything else leaves the thickness alone.
void ReadTHICKNESS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const TokClass c = mlInTok(ge, rec, 0);
  const int words = formatWordCount(lth);
  if (c == TokClass::NUMBER)
    rec->attrs.thickness = tokInt(rec, 0);
  else if (c == TokClass::WORD && tokValue(rec) < words)
    rec->attrs.thickness = lth2val[tokValue(rec)];
  else
    badValue(ge, rec, 12);
}

void ReadTHRU(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSwitch(ge, rec, rec->attrs.strikeThru, 16);
}

void ReadBOLD(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSwitch(ge, rec, rec->attrs.bold, 16);
}

void ReadITALICS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSwitch(ge, rec, rec->attrs.italics, 16);
}

// Unlike the plain switches, a bad value here does not keep the old setting: underline ends at 0,
// and strikeThru stays as it was.
void ReadUNDERLINE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  std::int32_t v;
  if (readValue(ge, rec, true, true, &v)) {
    a.underline = v;
  } else if (tokIsKeyword(rec, Kw::THRU)) {
    a.underline = 3;  // the underline word THRU is also a keyword
  } else {
    badValue(ge, rec, 18);
    a.underline = 0;
    return;
  }
  // Bit 4 of the underline value also turns strikeThru on, so 5 stores underline 5 and strikeThru
  // 1. A value without that bit never turns strikeThru off.
  if (a.underline & 4) a.strikeThru = 1;
}

// A number is taken as a face index directly; a word is looked up in fnt and its name goes through
// CvtAddFont. A word whose table entry is an empty name counts as bad and gives Times.
void ReadFONT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  const TokClass c = mlInTok(ge, rec, 0);
  const int words = formatWordCount(fnt);
  if (c == TokClass::NUMBER) {
    a.face = tokInt(rec, 0);
  } else if (c == TokClass::WORD && tokValue(rec) < words && fnt[tokValue(rec)][0]) {
    a.face = CvtAddFont(ge, rec, fnt[tokValue(rec)]);
  } else {
    badValue(ge, rec, 18);
    a.face = CvtAddFont(ge, rec, "Times");
  }
  // This covers all three branches, so a number from the input or an index from CvtAddFont that is
  // outside the face table becomes face 0.
  if (a.face < 0 || a.face >= ge->face_count) a.face = 0;
}

void ReadSIZE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER) {
    a.size = tokInt(rec, 0);
  } else if (c == TokClass::WORD && tokValue(rec) < formatWordCount(siz)) {
    a.size = siz2val1[tokValue(rec)];
  } else {
    badValue(ge, rec, 18);
    a.size = kDefaultSize;
  }
  // A number such as 0 or -5 passes the token check and is replaced here without an error report.
  if (a.size <= 0) a.size = kDefaultSize;
}

// mlMakeTrans7 shifts a frame left by half its width for 1 and by the whole width for 2. CENTER is
// tested separately because it is also a keyword.
void ReadHOR_JUST(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v;
  if (readValue(ge, rec, true, true, &v)) {
    rec->attrs.horJust = v;
  } else if (tokIsKeyword(rec, Kw::CENTER)) {
    rec->attrs.horJust = 1;
  } else {
    badValue(ge, rec, 18);
    rec->attrs.horJust = 0;
  }
}

// In mlMakeTrans7 a 1 moves the frame up by the text offset and a 2 by its full height; a bad
// value falls back to 0.
void ReadVER_JUST(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v;
  if (readValue(ge, rec, true, true, &v)) {
    rec->attrs.verJust = v;
  } else {
    badValue(ge, rec, 18);
    rec->attrs.verJust = 0;
  }
}

void ReadPARA(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readGroupValues(ge, rec, rec->attrs.para, 8);
}

void ReadV_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  // Seeding with the current spacings means that an entry the group leaves unwritten keeps its old
  // value.
  std::int32_t v[3] = {a.vSpaceFirst, a.vSpaceLine, a.vSpaceLast};
  readGroupValues(ge, rec, v, 3);
  a.vSpaceFirst = v[0], a.vSpaceLine = v[1], a.vSpaceLast = v[2];
}

void ReadLINE_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t p = readNumberOr(ge, rec, 18);
  if (p <= 0) p = 18;
  // The number is scaled by 1000/72 and rounded: 12 gives 167, and the fallback 18 gives 250.
  const std::int32_t m = clampSum(static_cast<std::int64_t>(p * 1000.0 / 72 + 0.5));
  GEattrs& a = rec->attrs;
  // Both line spacings move together and the first and last ones are cleared, so this overrides an
  // earlier V_SPACE. ReadL_SPACE changes lineSpace alone.
  a.lineSpace = a.vSpaceLine = m;
  a.vSpaceFirst = a.vSpaceLast = 0;
}

void ReadL_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->attrs.lineSpace = readNumberOr(ge, rec, rec->attrs.lineSpace);
}

void ReadMARGINS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readValuesByVersion(ge, rec, rec->attrs.margins, 4);
}

// Only the first of the two values is kept, and ReadSUBSUP keeps only the second. Given 5 and 7,
// xOffset becomes 5 there and subSup becomes 7 here.
void ReadXYOFFS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  if (headerVersion(rec) >= 320) {
    std::int32_t v[2] = {a.xOffset, 0};
    readGroupValues(ge, rec, v, 2);
    a.xOffset = v[0];
  } else {
    a.xOffset = readNumberOr(ge, rec, a.xOffset);
    // The second number is read and dropped; left in the input, it would be taken for the next
    // token of the segment.
    mlInTok(ge, rec, 0);
  }
}

void ReadSUBSUP(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  if (headerVersion(rec) >= 320) {
    std::int32_t v[2] = {0, a.subSup};
    readGroupValues(ge, rec, v, 2);
    a.subSup = v[1];
  } else {
    mlInTok(ge, rec, 0);
    a.subSup = readNumberOr(ge, rec, a.subSup);
  }
}

void ReadFLD_XYSCALE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  readValuesByVersion(ge, rec, a.fieldScale, 2);
  // Both entries are checked after the read, so a scale already held in the attributes is
  // corrected too.
  readFieldScale(a.fieldScale[0]);
  readFieldScale(a.fieldScale[1]);
}

// mlMakeTrans7 turns a new frame by entry 1 and then writes both entries back.
void ReadSHR_ANG(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readValuesByVersion(ge, rec, rec->attrs.shearAngle, 2);
}

// The offset lives in the file record, not in the attribute block, and mlMakeTrans7 overwrites it
// when it builds a frame.
void ReadTXTXYOFF(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readValuesByVersion(ge, rec, rec->text_off, 2);
}

}  // namespace slideconv
