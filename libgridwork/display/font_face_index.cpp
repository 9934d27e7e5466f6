// Looking a typeface name up in the document's typeface table. Names are
// compared exactly; adding a missing name comes with the typeface work.
#include "display/font_face_index.h"

#include <cstring>

#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

int ssGetAddFontFace(SSContext* ctx, const char* name) {
  const SSFaceTable& t = ctx->docGlobals->faceTable;
  if (name == nullptr) return -1;
  for (int32_t i = 0; i < t.count; ++i) {
    if (t.names[i] != nullptr && std::strcmp(t.names[i], name) == 0) return i;
  }
  return -1;
}

}  // namespace gridwork
