// Fuzz target over the PNG reader's presentation entry, placing the picture, and the PNG writer
// over whatever image the read made.
#include "graphics/filter_runtime.h"
#include "picture_doc.h"
#include "pictures/png_io.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PictureDoc doc(data, size);
  pngReadFromBufferForPPT(doc.ge, doc.rec, doc.bytes.data(), doc.length(), 1);
  std::uint8_t* out = nullptr;
  std::int32_t length = 0;
  if (pngWriteToBuffer(doc.ge, doc.rec, doc.rec->current_thing, &out, &length) == 0)
    gfree(doc.ge, out);
  return 0;
}
