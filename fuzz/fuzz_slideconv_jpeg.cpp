// Fuzz target over the JPEG reader's presentation entry, and the JPEG writer over the image the
// read made, written to the null device.
#include <cstdio>

#include "picture_doc.h"
#include "pictures/jpeg_io.h"

using namespace slideconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PictureDoc doc(data, size);
  if (jpegReadFromBufferForPPT(doc.ge, doc.rec, doc.bytes.data(), doc.length(), 1) == 0 &&
      doc.rec->current_thing) {
    doc.rec->stream = std::fopen("/dev/null", "w");
    if (doc.rec->stream) {
      jpego_convert(doc.ge, doc.rec, 75);
      std::fclose(doc.rec->stream);
      doc.rec->stream = nullptr;
    }
  }
  return 0;
}
