// libjpeg calls under recovery points. See jpeg_guard.h. Nothing in these frames needs
// destroying, and nothing they change after setjmp is read after a jump.
#include "pictures/jpeg_guard.h"

namespace slideconv::jpeg {

namespace {

// Valid only after useErrors: the cast assumes that err points into an ErrorManager, not at a
// plain libjpeg manager.
ErrorManager* errorsOf(j_common_ptr object) { return reinterpret_cast<ErrorManager*>(object->err); }

// libjpeg does not expect error_exit to return, so this leaves by a jump; the value 1 makes the
// waiting setjmp test true, and that wrapper returns false.
void errorExit(j_common_ptr object) {
  (*object->err->output_message)(object);
  std::longjmp(errorsOf(object)->jump, 1);
}

}  // namespace

// A macro and not a helper function, because a jump buffer is dead once the function that called
// setjmp has returned. Both paths return, so nothing after it in a wrapper would run.
#define JPEG_GUARDED(object, call)                                                    \
  do {                                                                                \
    if (setjmp(errorsOf(reinterpret_cast<j_common_ptr>(object))->jump)) return false; \
    call;                                                                             \
    return true;                                                                      \
  } while (0)

// jpeg_std_error fills in the handlers, so error_exit is replaced after it. The object keeps the
// pointer, so the manager must live as long as the object.
void useErrors(j_common_ptr object, ErrorManager* errors) {
  object->err = jpeg_std_error(&errors->pub);
  errors->pub.error_exit = errorExit;
}

bool createDecompress(j_decompress_ptr d) { JPEG_GUARDED(d, jpeg_create_decompress(d)); }

bool memorySource(j_decompress_ptr d, const unsigned char* data, unsigned long length) {
  JPEG_GUARDED(d, jpeg_mem_src(d, data, length));
}

bool readHeader(j_decompress_ptr d) {
  if (setjmp(errorsOf(reinterpret_cast<j_common_ptr>(d))->jump)) return false;
  return jpeg_read_header(d, TRUE) == JPEG_HEADER_OK;
}

bool calcOutputDimensions(j_decompress_ptr d) { JPEG_GUARDED(d, jpeg_calc_output_dimensions(d)); }

bool startDecompress(j_decompress_ptr d) { JPEG_GUARDED(d, jpeg_start_decompress(d)); }

bool readScanline(j_decompress_ptr d, JSAMPROW row) {
  if (setjmp(errorsOf(reinterpret_cast<j_common_ptr>(d))->jump)) return false;
  return jpeg_read_scanlines(d, &row, 1) == 1;
}

bool finishDecompress(j_decompress_ptr d) { JPEG_GUARDED(d, jpeg_finish_decompress(d)); }

bool createCompress(j_compress_ptr c) { JPEG_GUARDED(c, jpeg_create_compress(c)); }

// jpeg_set_defaults loads quantisation tables of its own, so the quality is applied after it; TRUE
// holds their entries to 255, as baseline JPEG needs.
bool setDefaults(j_compress_ptr c, int quality) {
  if (setjmp(errorsOf(reinterpret_cast<j_common_ptr>(c))->jump)) return false;
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality, TRUE);
  return true;
}

bool stdioDestination(j_compress_ptr c, std::FILE* file) {
  JPEG_GUARDED(c, jpeg_stdio_dest(c, file));
}

bool startCompress(j_compress_ptr c) { JPEG_GUARDED(c, jpeg_start_compress(c, TRUE)); }

bool writeScanline(j_compress_ptr c, JSAMPROW row) {
  if (setjmp(errorsOf(reinterpret_cast<j_common_ptr>(c))->jump)) return false;
  return jpeg_write_scanlines(c, &row, 1) == 1;
}

// libjpeg raises an error here if fewer rows were written than image_height announced.
bool finishCompress(j_compress_ptr c) { JPEG_GUARDED(c, jpeg_finish_compress(c)); }

}  // namespace slideconv::jpeg
