// Fuzz target over the BMP reader's presentation entry (a bare bitmap in memory).
#include "picture_doc.h"
#include "pictures/bmp_io.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PictureDoc doc(data, size);
  bmpReadFromBufferForPPT(doc.ge, doc.rec, doc.bytes.data(), doc.length(), 1);
  return 0;
}
