// The old version line, the session section of version-1 files, and the skipping of sections
// that have no reader. See text_reader.h.
#include <cmath>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/text/cvt_text.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

bool startsWith(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

namespace grtext {

// The current token names the section on entry, and mlInTossSegment needs it there to recognise
// the closing one. Error 7 is reported after the section has been passed over.
void skipSection(GEstate* ge, CvtFileRec* rec) {
  mlInTossSegment(ge, rec);
  mlInError(ge, rec, 7);
}

// Reads on only when the section ends with the END keyword: the name after it is consumed, so the
// caller resumes behind the pair. At the end of the document nothing more is read.
bool sectionEnds(GEstate* ge, CvtFileRec* rec, TokClass c) {
  if (c == TokClass::END) return true;
  if (!tokIsKeyword(rec, Kw::END)) return false;
  mlInTok(ge, rec, 0);
  return true;
}

// Unlike sectionEnds, any keyword ends a list here, and the token after it is consumed as well.
bool listEnds(GEstate* ge, CvtFileRec* rec, TokClass c) {
  if (c == TokClass::END) return true;
  if (c != TokClass::KEYWORD) return false;
  mlInTok(ge, rec, 0);
  return true;
}

}  // namespace grtext

void mlInVersion(GEstate* ge, CvtFileRec* rec) {
  if (mlInTok(ge, rec, 0) == TokClass::NUMBER) {
    // For 2.3 the fraction times 10 is 2.999..., and the added 1e-6 lifts it over 3 before the
    // cast cuts it. Only the first decimal counts: 3.25 gives a minor version of 2.
    const double v = cvtTokToFlt(ge, rec);
    const std::int32_t major = cvtTokToInt(ge, rec);
    rec->version[0] = major;
    // Rounded a little up: 2.3 is not to become 2.2999...
    rec->version[1] = static_cast<std::int32_t>((v - std::trunc(v)) * 10 + 1e-6);
  } else {
    mlInError(ge, rec, 20);
    // The token that was no number may already be the product word, so it is handed back for the
    // next mlInTok. The record's version stays as it was.
    cvtPushBack(rec);
  }
  mlInTok(ge, rec, 0);
  const char* product = tokText(rec);
  if (!startsWith(product, "TESK") && !startsWith(product, "WIMBE")) mlInError(ge, rec, 2);
  for (Kw kw : {Kw::GRAPHICS, Kw::EDITOR}) {
    mlInTok(ge, rec, 0);
    if (!tokIsKeyword(rec, kw)) {
      mlInError(ge, rec, 2);
      // The unexpected word goes back to be read as the start of whatever follows, and the second
      // word is no longer looked for.
      cvtPushBack(rec);
      break;
    }
  }
  // In version 1 the session follows the version line directly, so its reader is called here
  // without a SESSION keyword.
  if (rec->version[0] == 1) {
    mlInSESSION(ge, rec);
    mlInCheckCMaps(ge, rec);
  }
  // Runs after the version 1 session, so these page values replace any it set. The origins are
  // derived from them and the margins, so the page position must be assigned first.
  if (rec->version[0] < 3) {
    GEprint& p = ge->base_print;
    p.page_x = 59750;
    p.page_y = 58000;
    p.page_width = 33000;
    p.page_height = 35000;
    ge->origin_x = ge->zoom_origin_x = clampSum(p.page_x, p.margins[0]);
    ge->origin_y = ge->zoom_origin_y = clampSum(p.page_y, p.margins[1]);
    rec->attrs.face = CvtAddFont(ge, rec, "Times");
    rec->flags |= kCvtFacesRead;
  }
}

void mlInSESSION(GEstate* ge, CvtFileRec* rec) {
  char work1[1025] = {};
  char work2[1025] = {};
  ReadSESSION(ge, rec, work1, work2);
  rec->flags |= kCvtSessionRead;
}

// Class and value are saved first because each mlInTok replaces the current token. On return the
// closing token is current, not the one behind it.
void mlInTossSegment(GEstate* ge, CvtFileRec* rec) {
  const TokClass cls = tokClass(rec);
  const std::int32_t value = tokValue(rec);
  for (;;) {
    mlInTok(ge, rec, 0);
    // An END followed by END may still be the first half of the pair.
    while (tokIsKeyword(rec, Kw::END))
      if (mlInTok(ge, rec, 0) == cls && tokValue(rec) == value) return;
  }
}

// Looks at the current token without reading on. SESSION counts only from header version 300.
int cvtSegmentTerminator(GEstate*, CvtFileRec* rec) {
  if (tokClass(rec) != TokClass::KEYWORD) return 0;
  switch (static_cast<Kw>(tokValue(rec))) {
    case Kw::COLORMAP:
    case Kw::FILLNAMES:
    case Kw::HDRFTR:
    case Kw::CHART:
    case Kw::PART:
    case Kw::PICTURE:
      return 1;
    case Kw::SESSION:
      return headerVersion(rec) >= 300 ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace slideconv
