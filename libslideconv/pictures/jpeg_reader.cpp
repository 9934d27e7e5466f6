// The JPEG reader. See jpeg_io.h.
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "pictures/jpeg_io.h"
#include "pictures/picture_codes.h"
#include "pictures/picture_contract.h"

namespace slideconv {

namespace {

constexpr int kColours = 256;

// One decompressor with its error manager, released whatever happens.
struct Decompressor {
  // The error manager goes in first because creation can itself raise an error; created then stays
  // false and the destructor leaves the object alone.
  Decompressor() {
    jpeg::useErrors(reinterpret_cast<j_common_ptr>(&cinfo), &errors);
    created = jpeg::createDecompress(&cinfo);
  }
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  // cinfo.err points at the errors member of the same object, so a copy would report its errors
  // through the original.
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct cinfo{};
  jpeg::ErrorManager errors{};
  bool created = false;
};

// The inks of a four-ink palette entry; pictures with an Adobe marker store them inverted.
std::uint8_t ink(j_decompress_ptr d, int component, int i) {
  // With the marker a stored 200 is an ink of 55; without it, 200 stays 200.
  const JSAMPLE v = d->colormap[component][i];
  return d->saw_Adobe_marker ? static_cast<std::uint8_t>(255 - v) : v;
}

void loadColourMap(GEstate* ge, CvtFileRec* rec, GEimage* im, j_decompress_ptr d) {
  // Unquantised output has no palette: each pixel is its own grey level, so the map is the
  // identity ramp, with entry 128 passed as 128, 128, 128.
  if (!d->quantize_colors) {
    std::uint8_t grey[kColours];
    for (int i = 0; i < kColours; ++i) grey[i] = static_cast<std::uint8_t>(i);
    CmapperfromRGB(ge, rec, grey, grey, grey, kColours, 0, 0);
    return;
  }
  const int n = d->actual_number_of_colors;
  if (d->out_color_components == 4) {
    char name[16];
    for (int i = 0; i < n; ++i) {
      std::snprintf(name, sizeof name, "Color%d", i);
      mlLoadCmapEntry(ge, im->cmap, name, 0, ink(d, 0, i), ink(d, 1, i), ink(d, 2, i), ink(d, 3, i),
                      0);
    }
    return;
  }
  CmapperfromRGB(ge, rec, d->colormap[0], d->colormap[1], d->colormap[2], n, 0, 0);
}

}  // namespace

bool jpeg_stdio_src(j_decompress_ptr d, const std::uint8_t* data, std::int32_t length) {
  return jpeg::memorySource(d, data, static_cast<unsigned long>(length));
}

// Runs between readHeader, which supplies the colour spaces tested here, and startDecompress,
// which fixes the output settings.
bool jinit_write_mg(j_decompress_ptr d, GEstate*, CvtFileRec* rec) {
  if (d->out_color_space != JCS_GRAYSCALE || d->data_precision > 8) {
    d->quantize_colors = TRUE;
    d->desired_number_of_colors = kColours;
    d->dither_mode = JDITHER_FS;
    // libjpeg's two-pass quantiser works on three components only.
    d->two_pass_quantize = d->out_color_space == JCS_CMYK ? FALSE : TRUE;
  }
  // Tested last so that it overrides the block above: a greyscale file is never quantised.
  if (d->jpeg_color_space == JCS_GRAYSCALE) {
    d->out_color_space = JCS_GRAYSCALE;
    d->quantize_colors = FALSE;
  }
  // Needs the choices above, since libjpeg reports one output component when quantising and
  // otherwise as many as the output colour space has.
  if (!jpeg::calcOutputDimensions(d)) return false;
  rec->image_rows = static_cast<std::int32_t>(d->output_height);
  rec->image_columns = static_cast<std::int32_t>(d->output_width);
  rec->image_depth = 8;
  // Rows are decoded straight into an 8-bit image, so anything but one byte per pixel would
  // overrun them.
  return d->output_components == 1;
}

int jpeg_getc(j_decompress_ptr d) {
  jpeg_source_mgr* src = d->src;
  if (!src || src->bytes_in_buffer == 0) return 0;
  --src->bytes_in_buffer;
  return *src->next_input_byte++;
}

boolean COM_handler(j_decompress_ptr d) {
  // The length is big-endian and counts its own two bytes: 00 07 announces five bytes of text.
  int length = jpeg_getc(d) << 8;
  length += jpeg_getc(d);
  bool afterReturn = false;
  for (length -= 2; length > 0; --length) {
    const int c = jpeg_getc(d);
    if (c == '\r') {
      std::fputc('\n', stderr);
    } else if (c == '\n') {
      if (!afterReturn) std::fputc('\n', stderr);
    } else if (c == '\\') {
      std::fputs("\\\\", stderr);
    } else if (c >= 0x20 && c < 0x7F) {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\%03o", c);
    }
    // Remembered so that a return followed by a line feed prints one newline, not two.
    afterReturn = c == '\r';
  }
  return TRUE;
}

int jpegReadFromBuffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                       std::int32_t length) {
  // A negative length must stop here, because jpeg_stdio_src casts it to unsigned and it would
  // become huge.
  if (!data || length <= 0) return kPicBadData;
  Decompressor dec;
  if (!dec.created) return kPicNoMemory;
  j_decompress_ptr d = &dec.cinfo;
  // The order matters: each step uses what the one before left in d, and the size is checked
  // before memory is asked for the image.
  if (!jpeg_stdio_src(d, data, length) || !jpeg::readHeader(d) || !jinit_write_mg(d, ge, rec) ||
      !pictureSizeFits(d->output_width, d->output_height))
    return kPicBadData;
  if (!CvtMakeThing(ge, rec, 8)) return kPicNoMemory;
  GEimage* im = imageData(rec->current_thing);
  if (!jpeg::startDecompress(d)) return kPicBadData;
  // libjpeg writes directly into the pixel storage; row_bytes, not the width, is the step from row
  // to row.
  for (int y = 0; y < im->rows; ++y)
    if (!jpeg::readScanline(d, im->pixels + std::size_t(y) * im->row_bytes)) return kPicBadData;
  // Must come before finishDecompress, which releases the memory that holds the quantiser's
  // palette.
  loadColourMap(ge, rec, im, d);
  return jpeg::finishDecompress(d) ? 0 : kPicBadData;
}

int jpegReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                             std::int32_t length, std::int32_t place) {
  return readPictureForPresentation(ge, rec, jpegReadFromBuffer, data, length, place);
}

int jpegRead(GEstate* ge, CvtFileRec* rec) {
  modelBudgetReset();
  std::uint8_t* data = nullptr;
  std::int32_t length = 0;
  if (const int failed = readWholeFile(ge, rec, &data, &length)) return failed;
  const int result = decodeWithoutFileName(ge, rec, jpegReadFromBuffer, data, length);
  // The buffer filled by readWholeFile is owned here, so it is freed whether or not decoding
  // succeeded.
  gfree(ge, data);
  return withinModelBudget(result);
}

}  // namespace slideconv
