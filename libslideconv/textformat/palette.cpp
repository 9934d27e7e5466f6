// The palette of named user-defined parts: PART sections, written after the charts and read at
// the top level into the document's palette, whose names are kept unique. See text_writer.h and
// text_reader.h.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/object_names.h"
#include "textformat/keywords.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/text_reader.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

void mlOutPalet(GEstate* ge, CvtFileRec* rec) {
  // The old form has no PART sections, so its palette is left out without a message.
  if ((rec->flags & kCvtOldRevision) || !ge->udos || ge->udo_count <= 0) return;
  for (int i = 0; i < ge->udo_count; ++i) {
    const GEuserobject& u = ge->udos[i];
    mlOutObjComment(ge, rec, u.thing);
    if (outColumn(rec) != 0) mlOutIndent(ge, rec);
    cprintf(ge, rec, "%s ", kwText(Kw::PART));
    // A missing name is written with length 0. Name, blank and part follow in the order in which
    // mlInUDO() reads them.
    mlOutString(ge, u.name ? u.name_length : 0, u.name, rec, 0);
    cputc(ge, rec, ' ');
    mlOutPart(ge, rec, u.thing, 1);
  }
  cputc(ge, rec, '\n');
}

int mlInUDO(GEstate* ge, CvtFileRec* rec) {
  // Tables that were not read get their defaults before the part itself is read. Files before
  // version 320 complete only the colour maps here.
  if (headerVersion(rec) >= 320) {
    mlInCheckTables(ge, rec);
    mlInCheckSession(ge, rec);
  } else {
    mlInCheckCMaps(ge, rec);
  }
  std::int32_t length = 0;
  TXStr* name = nullptr;
  if (mlInTok(ge, rec, 0) == TokClass::STRING) {
    name = tokTakeString(rec, 0, &length);
  } else {
    // A part without a name is reported, but reading goes on and the entry ends up with a null
    // name.
    mlInError(ge, rec, 9);
    cvtPushBack(rec);  // the token is the part itself
  }
  // Holds the name until the entry takes it, so the early return and the throw below do not leak
  // it.
  GOwned<TXStr> owned(ge, name);
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::KEYWORD) {
    // A keyword here means that no part follows. It is handed back for the caller and the palette
    // stays as it was.
    cvtPushBack(rec);
    return 0;
  }
  Thing* t = c == TokClass::OBJECT ? mlInPart(ge, rec, tokValue(rec)) : nullptr;
  GEuserobject* grown = model::resizeArray(ge, ge->udos, std::int64_t{ge->udo_count} + 1);
  if (!grown) {
    // The part has no owner yet, so it must be dropped by hand before the abort.
    dropReadThing(ge, t);
    throw CvtReadAbort(kCvtReadEnd);
  }
  ge->udos = grown;
  GEuserobject& u = grown[ge->udo_count++];
  u.thing = t;
  u.name = owned.release();
  u.name_length = u.name ? length : 0;
  // Runs last because it needs the finished entry, with its name set and already counted in the
  // palette.
  geVerifyPNameCollision(ge, &u);
  // Without this bit mlInCheckParts() would free the palette when the document is finished.
  rec->flags |= kCvtPartsRead;
  return 0;
}

}  // namespace slideconv
