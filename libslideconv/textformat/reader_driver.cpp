// The reader's driver: grRead sets up the input and the recovery point, reads the top-level
// sections and object segments in any order and dispatches each to its reader, and completes the
// document at its ender. Also the old version line and the skipping of unknown sections.
//
// The grammar as the reader takes it (docs/formats/graphics-text.md says more):
//   token      := word | segment-name | number | string | group
//   word       := letter { letter | digit | "*" | "-" | "." | "_" }     (upper-cased, - as _)
//   segment-name := "." { letter | digit | "*" | "-" | "." | "_" }
//   number     := [ "+" | "-" ] { digit } [ "." { digit } [ "e" sign-place digit [digit [digit]] ]
//   ] string     := '"' { byte | "\" byte | newline [ " " ] } '"' group      := "<" { number |
//   string | "NaN" | other-byte } ">" comment    := "#" rest-of-line header-line := ("*BEGIN" |
//   "*START") rest-of-line      ender-line := "*END" "GRAPHICS" property   := "**" [ string ] [ " "
//   ] rest-of-line link-line  := "*LINK" [ " " ] rest-of-line             hook-line := "*HOOK" word
//   word ... document   := { header-line | property | link-line | hook-line | comment |
//   version-line
//                 | section | segment } ender-line
//   version-line := "VERSION" number product "GRAPHICS" "EDITOR"
//   section    := section-keyword section-body             (ends with "END" section-keyword)
//   picture    := "PICTURE" { segment | "CHART" number group-body | keyword values }
//                 "END" "PICTURE"
//   segment    := segment-name [ header ] { object-item } [ body ]
//   header     := "AT" point | "GRP_INFO" "<" 1 number ">" | "ORIGIN" point "CORNER" point
//   point      := number number
//   object-item := "CBACK" number | flag-keyword value-word | "CLASS" number | attribute
//                | "LAYERS" number | "OUTLINE" path | path | "CLIPPATH" group | "CLIPMASK" path
//   path       := ("PNTS" | "POINTS" | "T_PNTS") { point }
//                 [ ("CTLS" | "CONTROL_PTS" | "T_CTLS") { point } ]
// A top-level word without a reader is skipped to "END" and a token like it (error 7).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "graphics/codecs/char_input.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/cvt_streams.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/text/cvt_text.h"
#include "runtime/error_codes.h"
#include "textformat/gr_text.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

void closeInput(GEstate* ge, CvtFileRec* rec) {
  if (rec->stream) cvtCloseFile(ge, rec);
}

void checkSectionsBeforeObjects(GEstate* ge, CvtFileRec* rec) {
  mlInCheckCMaps(ge, rec);
  if (headerVersion(rec) < 320) return;
  mlInCheckTables(ge, rec);
  mlInCheckSession(ge, rec);
}

// A header/footer section of the document; it is not the next page's.
void readHdrFtr(GEstate* ge, CvtFileRec* rec, GEhdrftr* block) {
  if (block)
    mlInHdrFtr(ge, rec, block);
  else
    skipSection(ge, rec);
  rec->flags &= ~kCvtPageRead;
}

void readTopKeyword(GEstate* ge, CvtFileRec* rec, int firstPictureOnly) {
  switch (static_cast<Kw>(tokValue(rec))) {
    case Kw::VERSION:
      mlInVersion(ge, rec);
      break;
    case Kw::COLORMAP:
      mlInColormap(ge, rec);
      break;
    case Kw::FONT:
      mlInFaces(ge, rec);
      break;
    case Kw::CBACK:
      mlInCallBacks(ge, rec);
      break;
    case Kw::HYPERLINKS:
      mlInHyperlinks(ge, rec);
      break;
    case Kw::FILLNAMES:
      mlInNamedFills(ge, rec);
      break;
    case Kw::GRAD:
      mlInNamedGrads(ge, rec);
      break;
    case Kw::HDRFTR:
      readHdrFtr(ge, rec, &ge->base_print.hdr_ftr);
      break;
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
    case Kw::SESSION:
      mlInSESSION(ge, rec);
      break;
    case Kw::SLIDE_MASTER:
      mlInSlideMaster(ge, rec);
      break;
    case Kw::TITLE_MASTER:
      mlInTitleMaster(ge, rec);
      break;
    case Kw::OUTLINE_MASTER:
      mlInOutlineMaster(ge, rec);
      break;
    case Kw::HANDOUT_MASTER:
      mlInHandoutMaster(ge, rec);
      break;
    case Kw::NOTES_MASTER:
      mlInNotesMaster(ge, rec);
      break;
    case Kw::CHART:
      mlInCHART(ge, rec);
      break;
    case Kw::PART:
      mlInUDO(ge, rec);
      break;
    case Kw::PHDRFTR:
      mlInPageHdrFtrInfo(ge, rec);
      break;
    case Kw::SLIDE_INFO:
      mlInSlideInfo(ge, rec);
      break;
    case Kw::LAYERS:
      mlInLayers(ge, rec);
      break;
    case Kw::AUDIO1:
      mlInPageAudioInfo(ge, rec);
      break;
    case Kw::PICTURE:
      mlInPict(ge, rec);
      if (rec->version[0] < 3 || firstPictureOnly) rec->flags |= kCvtEndOfInput;
      break;
    case Kw::NOTES:
      mlInNotes(ge, rec);
      break;
    case Kw::DOCDIMENSIONS:
      mlInDOCDIMENSIONS(ge, rec);
      break;
    default:
      skipSection(ge, rec);
      break;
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

void cvtUpdateStatus(GEstate*, CvtFileRec*) {}

int grRead(GEstate* ge, CvtFileRec* rec, const char* buffer, int firstPictureOnly) {
  GrReadScope scope(ge, rec);
  modelBudgetReset();
  try {
    cvtInitAttrs(ge, &rec->attrs);
    // Reset alone keeps the lists it does not own (properties, links, embedded documents,
    // hooks, the template): the document read would join the old one's.
    clearGE(ge);
    ResetGEstate(ge);
    if (const int failed = cvtInitInputStream(ge, rec, buffer)) return failed;
    readDocument(ge, rec, firstPictureOnly);
    mlInFinishUp(ge, rec);
    // A document past the model's budget ends as a failed allocation does, whatever part of it
    // was dropped on the way.
    if (modelBudgetExceeded()) throw CvtReadAbort(kGrReadEnd);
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
