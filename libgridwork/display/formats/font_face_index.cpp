// The document's typeface table by name, as the attribute merges ask it.
#include "display/formats/font_face_index.h"

#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/ss_context.h"

namespace gridwork {

int ssGetAddFontFace(SSContext* ctx, const char* name) {
  if (name == nullptr) return -1;
  return SSGetAddFontFace(ctx, &ctx->docGlobals->faceTable, name);
}

}  // namespace gridwork
