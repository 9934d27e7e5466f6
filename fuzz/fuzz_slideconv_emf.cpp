// Fuzz target over the EMF reader's presentation entry. Presentations carry EMF pictures
// compressed: the input is compressed first, so that the mutations reach the reader itself.
#include <zlib.h>

#include "picture_doc.h"
#include "pictures/metafile_io.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PictureDoc doc(data, size);
  uLongf packedSize = compressBound(size);
  std::vector<std::uint8_t> packed(packedSize);
  if (compress(packed.data(), &packedSize, data, size) != Z_OK) return 0;
  packed.resize(packedSize);
  emfReadFromBufferForPPT(doc.ge, doc.rec, packed.data(), static_cast<std::int32_t>(packed.size()),
                          doc.length(), 1);
  return 0;
}
