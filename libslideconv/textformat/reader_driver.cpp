// The reader's driver: grRead sets up the input and the recovery point, reads the top-level
// sections and object segments in any order and dispatches each to its reader, and completes the
// document at its ender. Also the old version line and the skipping of unknown sections.
//
// Grammar of a document as the reader takes it (tokens as in lexer.h; docs/formats/graphics-text.md
// has the whole grammar):
//   document := { header-line | property-line | link-line | hook-line | comment
//                 | "VERSION" number product "GRAPHICS" "EDITOR"
//                 | section | segment } ender-line
//   section  := section-keyword body "END" section-keyword
//   segment  := segment-name [ "AT" point | "GRP_INFO" group ] { keyword values } [ body ]
//   ender-line := "*END GRAPHICS"
// A top-level word without a reader is skipped to its "END" and that word again (error 7).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "graphics/char_input.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/cvt_streams.h"
#include "graphics/cvt_text.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "runtime/error_codes.h"
#include "textformat/gr_text.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

bool startsWith(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

void closeInput(GEstate* ge, CvtFileRec* rec) {
  if (rec->stream) cvtCloseFile(ge, rec);
}

void checkSectionsBeforeObjects(GEstate* ge, CvtFileRec* rec) {
  mlInCheckCMaps(ge, rec);
  if (headerVersion(rec) < 320) return;
  mlInCheckFaces(ge, rec);
  mlInCheckCBacks(ge, rec);
  mlInCheckFills(ge, rec);
  mlInCheckStyles(ge, rec);
  mlInCheckSession(ge, rec);
}

// A header/footer section of the document: pending words reset around it.
void readHdrFtr(GEstate* ge, CvtFileRec* rec, GEhdrftr* block) {
  for (int i = 0; i < 5; ++i) rec->hdr_ftr[i] = 0;
  rec->hdr_ftr[2] = 120000;
  rec->hdr_ftr[3] = 1;
  rec->attrs.size = 120000;
  if (block) mlInHdrFtr(ge, rec, block);
  else skipSection(ge, rec);
  rec->flags &= ~kCvtPageRead;
}

void readTopKeyword(GEstate* ge, CvtFileRec* rec, int firstPictureOnly) {
  switch (static_cast<Kw>(tokValue(rec))) {
    case Kw::VERSION: mlInVersion(ge, rec); break;
    case Kw::COLORMAP: mlInColormap(ge, rec); break;
    case Kw::FONT: mlInFaces(ge, rec); break;
    case Kw::CBACK: mlInCallBacks(ge, rec); break;
    case Kw::HYPERLINKS: mlInHyperlinks(ge, rec); break;
    case Kw::FILLNAMES: mlInNamedFills(ge, rec); break;
    case Kw::GRAD: mlInNamedGrads(ge, rec); break;
    case Kw::HDRFTR: readHdrFtr(ge, rec, &ge->base_print.hdr_ftr); break;
    case Kw::HHDRFTR:
      mlInCheckPrint(ge, rec);
      readHdrFtr(ge, rec, ge->handout_print ? &ge->handout_print->hdr_ftr : nullptr);
      break;
    case Kw::OHDRFTR:
      mlInCheckPrint(ge, rec);
      readHdrFtr(ge, rec, ge->outline_print ? &ge->outline_print->hdr_ftr : nullptr);
      break;
    case Kw::NHDRFTR:
      mlInCheckPrint(ge, rec);
      readHdrFtr(ge, rec, ge->notes_print ? &ge->notes_print->hdr_ftr : nullptr);
      break;
    case Kw::SESSION: mlInSESSION(ge, rec); break;
    case Kw::SLIDE_MASTER: mlInSlideMaster(ge, rec); break;
    case Kw::TITLE_MASTER: mlInTitleMaster(ge, rec); break;
    case Kw::OUTLINE_MASTER: mlInOutlineMaster(ge, rec); break;
    case Kw::HANDOUT_MASTER: mlInHandoutMaster(ge, rec); break;
    case Kw::NOTES_MASTER: mlInNotesMaster(ge, rec); break;
    case Kw::CHART: mlInCHART(ge, rec); break;
    case Kw::PART: mlInUDO(ge, rec); break;
    case Kw::PHDRFTR: mlInPageHdrFtrInfo(ge, rec); break;
    case Kw::SLIDE_INFO: mlInSlideInfo(ge, rec); break;
    case Kw::LAYERS: mlInLayers(ge, rec); break;
    case Kw::AUDIO1: mlInPageAudioInfo(ge, rec); break;
    case Kw::PICTURE:
      mlInPict(ge, rec);
      if (rec->version[0] < 3 || firstPictureOnly) rec->flags |= kCvtEndOfInput;
      break;
    case Kw::NOTES: mlInNotes(ge, rec); break;
    case Kw::DOCDIMENSIONS: mlInDOCDIMENSIONS(ge, rec); break;
    default: skipSection(ge, rec); break;
  }
}

void readDocument(GEstate* ge, CvtFileRec* rec, int firstPictureOnly) {
  while (!(rec->flags & kCvtEndOfInput)) {
    switch (mlInTok(ge, rec, 0)) {
      case TokClass::KEYWORD:
        readTopKeyword(ge, rec, firstPictureOnly);
        break;
      case TokClass::OBJECT:
        checkSectionsBeforeObjects(ge, rec);
        // An object outside any picture belongs to no page.
        dropReadThing(ge, mlInPart(ge, rec, tokValue(rec)));
        break;
      case TokClass::END:
        break;
      default:
        skipSection(ge, rec);
        break;
    }
    cvtUpdateStatus(ge, rec);
  }
}

}  // namespace

namespace grtext {

void skipSection(GEstate* ge, CvtFileRec* rec) {
  mlInTossSegment(ge, rec);
  mlInError(ge, rec, 7);
}

}  // namespace grtext

int cvtInitInputStream(GEstate* ge, CvtFileRec* rec, const char* buffer) {
  if (rec->path && *rec->path) {
    rec->stream = cvtGetFP(ge, rec->path, "r");
    if (!rec->stream) return ErrnoErr();
    rec->get_char = cgetc;
    rec->unget_char = cungetc;
    rec->get_line = cfgets;
    return 0;
  }
  rec->mem_in_start = rec->mem_in_pos = buffer;
  rec->get_char = bgetc;
  rec->unget_char = bungetc;
  rec->get_line = bfgets;
  return 0;
}

void mlInVersion(GEstate* ge, CvtFileRec* rec) {
  if (mlInTok(ge, rec, 0) == TokClass::NUMBER) {
    const double v = cvtTokToFlt(ge, rec);
    const std::int32_t major = cvtTokToInt(ge, rec);
    rec->version[0] = major;
    // Rounded a little up: 2.3 is not to become 2.2999...
    rec->version[1] = static_cast<std::int32_t>((v - std::trunc(v)) * 10 + 1e-6);
  } else {
    mlInError(ge, rec, 20);
    cvtPushBack(rec);
  }
  mlInTok(ge, rec, 0);
  const char* product = tokText(rec);
  if (!startsWith(product, "TESK") && !startsWith(product, "WIMBE")) mlInError(ge, rec, 2);
  for (Kw kw : {Kw::GRAPHICS, Kw::EDITOR}) {
    mlInTok(ge, rec, 0);
    if (!tokIsKeyword(rec, kw)) {
      mlInError(ge, rec, 2);
      cvtPushBack(rec);
      break;
    }
  }
  if (rec->version[0] == 1) {
    mlInSESSION(ge, rec);
    mlInCheckCMaps(ge, rec);
  }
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

void cvtUpdateStatus(GEstate*, CvtFileRec*) {}

int grRead(GEstate* ge, CvtFileRec* rec, const char* buffer, int firstPictureOnly) {
  GrReadScope scope(ge, rec);
  try {
    cvtInitAttrs(ge, &rec->attrs);
    // Reset alone keeps the lists it does not own (properties, links, embedded documents,
    // hooks, the template): the document read would join the old one's.
    clearGE(ge);
    ResetGEstate(ge);
    if (const int failed = cvtInitInputStream(ge, rec, buffer)) return failed;
    readDocument(ge, rec, firstPictureOnly);
    mlInFinishUp(ge, rec);
  } catch (const CvtReadAbort& abort) {
    closeInput(ge, rec);
    return abort.code();
  } catch (const std::bad_alloc&) {
    closeInput(ge, rec);
    return kGrReadEnd;
  }
  closeInput(ge, rec);
  return 0;
}

}  // namespace slideconv
