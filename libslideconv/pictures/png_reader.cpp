// The PNG read entries and the decoder they share. See png_io.h.
//
// A PNG is a signature and chunks; libpng reads them through png_read_data from the record's
// memory input. The header decides the decoder:
//   colour type 2 (RGB), 6 (RGB with alpha)          -> doHandleRGBImage
//   0 (grey), 3 (palette), 4 (grey with alpha): 4 bit -> doHandle4DeepImage
//                                               1 bit -> doHandle1DeepImage
//                                               other -> doHandle8DeepImage
#include <cstdint>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "pictures/mf_bytes.h"
#include "pictures/picture_codes.h"
#include "pictures/picture_contract.h"
#include "pictures/png_decoders.h"
#include "pictures/png_guard.h"
#include "pictures/png_io.h"
#include "textformat/text_reader.h"

namespace slideconv {

namespace {

constexpr int kSignatureBytes = 8;
// Deflate turns one byte into at most this many: a picture whose rows need more than this many
// times the bytes there cannot be in them.
constexpr std::int64_t kMostInflatedPerByte = 1032;

// libpng's two structures for one read, released whatever happens.
struct ReadStructs {
  ReadStructs() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png) info = png_create_info_struct(png);
  }
  ~ReadStructs() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;

  png_structp png = nullptr;
  png_infop info = nullptr;
};

}  // namespace

void png_read_data(png_structp png, png_bytep destination, png_size_t count) {
  auto* io = static_cast<PngReadIo*>(png_get_io_ptr(png));
  if (MfMemoryBytes(io->ge, io->rec, nullptr, destination, count) != count)
    png_error(png, "the picture ends early");
}

int png_process_buffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                       std::int32_t length) {
  cvtInitInputStream(ge, rec, reinterpret_cast<const char*>(data));
  rec->mem_in_size = length;
  if (!data || length < kSignatureBytes || png_sig_cmp(data, 0, kSignatureBytes) != 0)
    return kPicBadData;
  ReadStructs r;
  if (!r.info) return kPicNoMemory;
  PngReadIo io{ge, rec};
  png_set_read_fn(r.png, &io, png_read_data);
  if (!png::readInfo(r.png, r.info)) return kPicBadData;

  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  png_get_IHDR(r.png, r.info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
  if (!pictureSizeFits(width, height) ||
      std::int64_t{height} * static_cast<std::int64_t>(png_get_rowbytes(r.png, r.info)) >
          kMostInflatedPerByte * length)
    return kPicBadData;
  rec->image_columns = static_cast<std::int32_t>(width);
  rec->image_rows = static_cast<std::int32_t>(height);
  rec->image_depth = bitDepth;

  int result = 0;
  if ((colourType & PNG_COLOR_MASK_COLOR) && colourType != PNG_COLOR_TYPE_PALETTE)
    result = doHandleRGBImage(ge, rec, r.png, r.info);
  else if (bitDepth == 4)
    result = doHandle4DeepImage(ge, rec, r.png, r.info);
  else if (bitDepth == 1)
    result = doHandle1DeepImage(ge, rec, r.png, r.info);
  else
    result = doHandle8DeepImage(ge, rec, r.png, r.info);
  if (result) return result;
  return png::readEnd(r.png, r.info) ? 0 : kPicBadData;
}

int pngReadFromBuffer(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, std::int32_t length,
                      std::int32_t place) {
  return readPictureForPresentation(ge, rec, png_process_buffer, data, length, place);
}

int pngReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t place) {
  return pngReadFromBuffer(ge, rec, data, length, place);
}

int pngRead(GEstate* ge, CvtFileRec* rec) {
  modelBudgetReset();
  std::uint8_t* data = nullptr;
  std::int32_t length = 0;
  if (const int failed = readWholeFile(ge, rec, &data, &length)) return failed;
  const int result = decodeWithoutFileName(ge, rec, png_process_buffer, data, length);
  gfree(ge, data);
  return withinModelBudget(result);
}

}  // namespace slideconv
