// Fuzz target over the WMF reader's presentation entry, uncompressed, placed at the record's
// placement rectangle.
#include "picture_doc.h"
#include "pictures/metafile_io.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PictureDoc doc(data, size);
  wmfReadFromBufferForPPT(doc.ge, doc.rec, doc.bytes.data(), doc.length(), 0, doc.length(), 1);
  return 0;
}
