// Fuzz target over the graphics text reader: the input is read in place as sized memory input
// (so any read past it is caught), into a fresh document that is written back out and freed.
// The first byte chooses first-picture-only reading. The reader's reports go to the standard
// error stream as they would.
#include <cstdint>
#include <cstdlib>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "textformat/gr_text.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  GraphicsDoc doc;
  GEstate* ge = doc.ge;
  CvtFileRec* rec = doc.rec;
  rec->mem_in_size = static_cast<int32_t>(size - 1);
  // Empty sized input would read as text ended by a zero byte: give it one.
  const char* text = size > 1 ? reinterpret_cast<const char*>(data + 1) : "";
  if (grRead(ge, rec, text, data[0] & 1) == 0) {
    CvtFileRec* out = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    mlInit(ge, out);
    char* buf = nullptr;
    int32_t len = 0;
    if (grWrite(ge, out, &buf, &len) != 0) __builtin_trap();
    gfree(ge, buf);
    mlCleanupCvt(ge, out);
    std::free(out);
  }
  return 0;
}
