// The callbacks section: macro calls that objects refer to by number (CBACK n in the object
// header). Each callback is a MACRO line with its name and three flag bits, followed by its
// argument strings. Also the hyperlinks section, which the reader accepts and skips.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/keywords.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

void addArgument(GEstate* ge, GEcallback& cb, char* text) {
  GOwned<char> owned(ge, text);
  if (!text) throw CvtReadAbort(kCvtReadEnd);
  char*& entry = appendEntry(ge, cb.arg_count, cb.args);
  entry = owned.release();
}

}  // namespace

void mlOutCallbacks(GEstate* ge, CvtFileRec* rec) {
  if (!ge->callbacks || ge->callback_count <= 0) return;
  cprintf(ge, rec, "%s\n", kwText(Kw::CBACK));
  for (int i = 0; i < ge->callback_count; ++i) {
    const GEcallback& cb = ge->callbacks[i];
    cprintf(ge, rec, " %s <", kwText(Kw::MACRO));
    outString8(ge, rec, cb.name);
    cprintf(ge, rec, " %d %d %d>\n", cb.flags & 1, (cb.flags >> 2) & 1, (cb.flags >> 1) & 1);
    for (int a = 0; cb.args && a < cb.arg_count; ++a) {
      cputc(ge, rec, ' ');
      outString8(ge, rec, cb.args[a]);
      cputc(ge, rec, '\n');
    }
  }
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::CBACK));
}

void mlInCallBacks(GEstate* ge, CvtFileRec* rec) {
  rec->flags |= kCvtCallbacksRead;
  const bool grouped = headerVersion(rec) >= 320;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (sectionEnds(ge, rec, c)) break;
    if (c == TokClass::KEYWORD) {
      GEcallback& cb = appendEntry(ge, ge->callback_count, ge->callbacks);
      const TokClass v = mlInTok(ge, rec, 0);
      if (v == TokClass::END || tokIsKeyword(rec, Kw::END)) {
        cvtPushBack(rec);  // a callback without its values
        continue;
      }
      if (grouped) {
        cb.name = cvtGetStrFromTokVal(ge, rec, 0);
        cb.flags = (tokInt(rec, 1) & 1) | (tokInt(rec, 2) & 1) << 2 | (tokInt(rec, 3) & 1) << 1;
      } else {
        cb.name = cvtTokToStr(ge, rec);
        mlInTok(ge, rec, 0);
        mlInTok(ge, rec, 0);
      }
    } else if (c == TokClass::STRING && ge->callback_count > 0) {
      // Strings before the first MACRO have no callback to go to.
      addArgument(ge, ge->callbacks[ge->callback_count - 1], cvtTokToStr(ge, rec));
    }
  }
}

void mlInHyperlinks(GEstate* ge, CvtFileRec* rec) {
  rec->reader_flags |= kRdHyperlinks;
  while (!(rec->flags & kCvtEndOfInput))
    if (sectionEnds(ge, rec, mlInTok(ge, rec, 0))) break;
}

}  // namespace slideconv
