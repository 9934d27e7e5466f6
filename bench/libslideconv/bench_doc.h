// The benchmarks' document: a graphics model with its conversion record, made ready for
// converting and freed with everything it holds; and the graphics text written from it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/model_alloc.h"
#include "textformat/gr_text.h"

namespace slideconv {

using BenchDoc = GraphicsDoc;

// The document written to memory in the graphics text format, from a fresh conversion record.
inline std::string writeGraphicsText(BenchDoc& doc) {
  mlCleanupCvt(doc.ge, doc.rec);
  mlInit(doc.ge, doc.rec);
  char* buf = nullptr;
  std::int32_t len = 0;
  if (grWrite(doc.ge, doc.rec, &buf, &len) != 0) std::abort();
  std::string text(buf, std::size_t(len));
  gfree(doc.ge, buf);
  return text;
}

}  // namespace slideconv
