// Attribute keywords as read, fill, line, colour and shadow part: each changes the reader's
// current attribute block (or another piece of reader state), which the next object takes when
// its segment ends. Older syntaxes are chosen by the version of the file. See
// keyword_handlers.h.
#include <algorithm>
#include <cstring>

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

// A colour number, mapped from the old sixteen colours in files before version 300.
std::int32_t colour(CvtFileRec* rec, std::int32_t v) {
  // Only 0 to 15 are looked up; a number outside that range passes through unchanged even in an
  // old file.
  if (headerVersion(rec) < 300 && v >= 0 && v < 16) return clr2val[v];
  return v;
}

// Unlike readNumberOr's callers here, which pass the current value, a wrong token sets the field
// to a fixed fallback: 1 for the foreground colours and 2 for the background ones.
void readColour(GEstate* ge, CvtFileRec* rec, std::int32_t& field, std::int32_t fallback) {
  std::int32_t v;
  if (readValue(ge, rec, false, false, &v)) {
    field = colour(rec, v);
  } else {
    badValue(ge, rec, 0);
    field = fallback;
  }
}

void readFill(GEstate* ge, CvtFileRec* rec, std::int32_t& fore, std::int32_t& back,
              std::int32_t& type, std::int32_t& value) {
  // Starts from the current values, so a short group changes only what it holds: <3 4> sets both
  // colours and keeps type and value. Values after the fourth are ignored, such as the three zeros
  // the writer adds.
  std::int32_t v[4] = {fore, back, type, value};
  readGroupValues(ge, rec, v, 4);
  fore = v[0], back = v[1], type = v[2], value = v[3];
}

void readPat(GEstate* ge, CvtFileRec* rec, std::int32_t& value, std::int32_t& type) {
  std::int32_t v, t;
  // Both numbers are read before either is stored, so a wrong second token leaves the old pair
  // intact.
  if (!readValue(ge, rec, false, false, &v)) return badValue(ge, rec, 0);
  if (!readValue(ge, rec, false, false, &t)) return badValue(ge, rec, 0);
  value = v;
  type = t;
  // Three more tokens belong to the keyword and are dropped whatever their class; left unread,
  // they would reach the enclosing reader.
  for (int i = 0; i < 3; ++i) mlInTok(ge, rec, 0);
}

}  // namespace

// Shared by the fill and line forms; the keyword only selects which pair of fields is set. A token
// that is neither a number nor a boolean reports error 10 and leaves both fields as they were.
void mlInPattern(GEstate* ge, int keyword, CvtFileRec* rec) {
  const bool line = keyword == static_cast<int>(Kw::LINE_PATTERN);
  std::int32_t& value = line ? rec->attrs.lineValue : rec->attrs.fillValue;
  std::int32_t& type = line ? rec->attrs.lineType : rec->attrs.fillType;
  const TokClass c = mlInTok(ge, rec, 0);
  std::int32_t v, t;
  if (c == TokClass::NUMBER) {
    // From version 300 the pattern takes four tokens: value, type and two that are dropped. Older
    // files give a single number counted from 0, so 7 becomes 8 with type 0.
    if (headerVersion(rec) >= 300) {
      v = tokInt(rec, 0);
      mlInTok(ge, rec, 0);
      t = cvtTokToInt(ge, rec);
      mlInTok(ge, rec, 0);
      mlInTok(ge, rec, 0);
    } else {
      v = clampSum(tokInt(rec, 0), 1);
      t = 0;
    }
  } else if (c == TokClass::BOOLEAN) {
    v = t = 0;
  } else {
    return badValue(ge, rec, 10);
  }
  // Only type 0 is looked up. An answer equal to the number passed in means there is no
  // percentage, and the type stays 0.
  if (t == 0) {
    // The grey patterns are percentage fills.
    const std::int32_t percent = CvtGetPercentFill(ge, v);
    if (percent != v) t = 5, v = percent;
  }
  value = v;
  type = t;
}

void ReadBACKFILL(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  readFill(ge, rec, a.fillFore, a.fillBack, a.fillType, a.fillValue);
}

void ReadLINEFILL(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  readFill(ge, rec, a.lineFore, a.lineBack, a.lineType, a.lineValue);
}

void ReadFILL_PAT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readPat(ge, rec, rec->attrs.fillValue, rec->attrs.fillType);
}

void ReadLINE_PAT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readPat(ge, rec, rec->attrs.lineValue, rec->attrs.lineType);
}

void ReadPATTERN(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  mlInPattern(ge, static_cast<int>(Kw::PATTERN), rec);
}

void ReadLINE_PATTERN(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  mlInPattern(ge, static_cast<int>(Kw::LINE_PATTERN), rec);
}

void ReadFOREGROUND_COLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readColour(ge, rec, rec->attrs.fillFore, 1);
}

void ReadBACKGROUND_COLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readColour(ge, rec, rec->attrs.fillBack, 2);
}

void ReadLINE_FOREGROUND_COLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readColour(ge, rec, rec->attrs.lineFore, 1);
}

void ReadLINE_BACKGROUND_COLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readColour(ge, rec, rec->attrs.lineBack, 2);
}

void ReadLINE_COLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInTok(ge, rec, 0); }

void ReadTRANSPARENT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  mlInTok(ge, rec, 0);
  // Only the exact text ON sets the flag; any other token clears it. The flag then holds for the
  // objects that follow until the next such keyword.
  if (std::strcmp(tokText(rec), "ON") == 0)
    rec->flags |= kCvtTransparent;
  else
    rec->flags &= ~kCvtTransparent;
}

void ReadCOLORMAP(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  // Kept outside the attribute block; takePending hands it to images only.
  rec->cmap = readNumberOr(ge, rec, rec->cmap);
}

void ReadSHADOW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEattrs& a = rec->attrs;
  // From version 320 one group holds colour, kind and both offsets. Before that the single number
  // is the kind, and the rest comes from SHADOWCOLOR and SHADOWSIZE.
  if (headerVersion(rec) >= 320) {
    std::int32_t v[4] = {a.shadowColor, a.shadowKind, a.shadowX, a.shadowY};
    readGroupValues(ge, rec, v, 4);
    a.shadowColor = v[0], a.shadowKind = v[1], a.shadowX = v[2], a.shadowY = v[3];
  } else {
    a.shadowKind = readNumberOr(ge, rec, a.shadowKind);
  }
}

void ReadSHADOWCOLOR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->attrs.shadowColor = readNumberOr(ge, rec, rec->attrs.shadowColor);
}

void ReadSHADOWSIZE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  // Two separate numbers, each with its own fallback. A keyword in place of the first is left
  // unread, met again by the second read and left again, so both offsets stay.
  rec->attrs.shadowX = readNumberOr(ge, rec, rec->attrs.shadowX);
  rec->attrs.shadowY = readNumberOr(ge, rec, rec->attrs.shadowY);
}

void ReadLAYERS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER) {
    rec->layer = tokInt(rec, 0);
    return;
  }
  // The first token already belongs to the layer records, so it is put back before mlInLayers
  // starts. A token of another class is left for the enclosing reader.
  cvtPushBack(rec);
  // Layer records: the page's layer list, which followed the last object before the page.
  if (c == TokClass::GROUP || c == TokClass::STRING) mlInLayers(ge, rec);
}

void ReadCBACK(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t n;
  // One is added so that 0 can mean no callback: CBACK 0 is stored as 1. mlInSetAttrs gives it to
  // the next object and resets it.
  if (readValue(ge, rec, false, false, &n))
    rec->attrs.callbackRef = clampSum(n, 1);
  else
    badValue(ge, rec, 0);
}

// Reads no token and changes nothing.
void ReadWIDECHARS(GEstate*, CvtFileRec*, Thing*, int*) {}

void ReadL_WIDTHS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  // Goes straight to the shared state, not the attribute block; a group of fewer than three values
  // leaves the remaining widths alone.
  readGroupValues(ge, rec, ge->line_widths, 3);
}

}  // namespace slideconv
