// The BMP reader. See bmp_io.h.
//
// A BMP file: a 14-byte file header (type, file size, two reserved words, pixel offset), then a
// bare bitmap: the information header (its first word its size; 12 for the core form with 16-bit
// width, height, planes and bit count, else the 40-byte form, longer forms carrying the bit-field
// masks at byte 40), for compression 3 with a 40-byte header the three masks, the colour table
// (below 16 bits: colours-used entries, or 2^bits; blue, green, red and, except in the core form,
// a reserved byte), then the pixel rows. All values little-endian.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_streams.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "pictures/bmp_io.h"
#include "pictures/bmp_rows.h"
#include "pictures/mf_colours.h"
#include "pictures/picture_codes.h"
#include "pictures/picture_contract.h"
#include "textformat/text_reader.h"

namespace slideconv {

namespace {

// Turns a bitmap from a file or from memory into an image on the current page. bmpRead drives the
// work: it reads the headers, moves on to the pixel offset, collects run-length data and lets
// BmpProcessBitmap make and fill the image. The steps share one MfReader and must run in the order
// the bytes are stored. The masks for 16- and 32-bit pixels travel outside the header struct, in
// the global bmpMasks, set with the header and used when rows are converted. Each step answers 0
// or an error code, and a failure keeps the later steps from running.
constexpr std::int32_t kCoreHeader = 12;
constexpr std::int32_t kMasksInHeader = 52;  // long headers carry the masks from byte 40
constexpr std::int32_t kLongestHeader = 1024;
constexpr int kDefaultDpi = 75;
constexpr std::uint32_t kBitFields = 3;

// Bytes are widened to unsigned before the shift; as a plain int, a top byte of 128 or more would
// run into the sign bit.
std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The depths plainReader has a row reader for. Others, such as 2, are refused before a stride or
// table size is worked out from them.
bool knownBits(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Hands the error code back, so a failed check can report and leave in one return statement.
int damaged(const char* why) {
  BmpError(why);
  return kPicBadData;
}

// Pixels per metre to dots per inch, rounded: 2835 x 2.54 / 100 is 72.009, plus 0.5 and cut gives
// 72. Positive values below 20 come out as 0, which BmpProcessBitmap has to expect.
int dpiOf(std::int32_t ppm) { return static_cast<int>(ppm * 2.54 / 100 + 0.5); }

// The map-0 entry of a colour-table colour.
int mapZeroEntry(GEstate* ge, std::int32_t colour, const char* name) {
  // The inks come packed in one word, cyan in the lowest byte, then magenta, yellow and black.
  const std::int32_t cmyk = Mfrgb2cmyk(colour, nullptr);
  return bmp_getColormapEntry(0, name, 0, 0, cmyk & 0xFF, (cmyk >> 8) & 0xFF, (cmyk >> 16) & 0xFF,
                              (cmyk >> 24) & 0xFF, ge);
}

// With tracing on, this replaces the making of the image. A bare bitmap shows file type 0, as no
// file header was read.
void printHeaders(const BmpFileHeader& file, const BmpInfoHeader& info) {
  std::printf("Bitmap file type %d\n", file.type);
  std::printf("width in pixels %d\n", info.width);
  std::printf("height in scanlines %d\n", info.height);
  std::printf("number of planes %d\n", info.planes);
  std::printf("bits per pixel %d\n", info.bits);
  std::printf("coding method %d\n", static_cast<int>(info.compression));
  std::printf("image size %d\n", info.imageSize);
  std::printf("x resolution %d\n", info.xPixelsPerMetre);
  std::printf("y resolution %d\n", info.yPixelsPerMetre);
  std::printf("colors used %d\n", static_cast<int>(info.coloursUsed));
  std::printf("imp colors first %d\n", static_cast<int>(info.coloursImportant));
}

// The flag is set just for this read. It tells bmpRead that no file header comes first, and
// BmpReadBitmapInfo to pass over the table of a deep picture. It is cleared after a failure too,
// so that a later read of a file through the same record is not taken for a bare bitmap.
int readBare(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, std::int32_t length) {
  cvtInitInputStream(ge, rec, reinterpret_cast<const char*>(data));
  rec->mem_in_size = length;
  rec->flags2 |= kCvtBareDib;
  const int result = bmpRead(ge, rec, MfMemoryBytes);
  rec->flags2 &= ~kCvtBareDib;
  return result;
}

}  // namespace

void BmpError(const char* message) { std::fprintf(stderr, "%s\n", message); }

// The fields are taken one by one because they fill 14 bytes in the input without gaps, while the
// struct is padded between type and size.
void BmpReadFileHeader(GEstate*, CvtFileRec*, BmpFileHeader* h, MfReader& in) {
  h->type = static_cast<std::uint16_t>(MfReadUWord(in));
  h->size = static_cast<std::uint32_t>(MfReadDWord(in));
  h->reserved1 = static_cast<std::uint16_t>(MfReadUWord(in));
  h->reserved2 = static_cast<std::uint16_t>(MfReadUWord(in));
  h->offset = static_cast<std::uint32_t>(MfReadDWord(in));
}

// Relies on the caller passing a zeroed info: the core form sets no image size, resolution or
// colour count, and those zeros later mean a computed size, the default resolution and a full
// table.
int BmpReadBitmapInfo(GEstate*, CvtFileRec* rec, BmpInfoHeader* info, MfReader& in,
                      std::uint32_t pixelOffset) {
  info->size = MfReadDWord(in);
  int entryBytes = 4;
  std::uint8_t h[kLongestHeader] = {};
  if (info->size == kCoreHeader) {
    entryBytes = 3;
    info->width = MfReadWord(in);
    info->height = MfReadWord(in);
    info->planes = static_cast<std::uint16_t>(MfReadUWord(in));
    info->bits = static_cast<std::int16_t>(MfReadWord(in));
    info->compression = 0;
  } else {
    // 16 bytes is the least that reaches the bit count: the size word and 12 bytes of fields. The
    // upper limit is the size of h, and the read below relies on it.
    if (info->size < 16 || info->size > kLongestHeader) return damaged("bmp: bad header size");
    // A 16-byte header leaves the rest of h zero, so its compression and its colour count read as
    // 0.
    in.read(h, static_cast<std::size_t>(info->size) - 4);
    // Offsets into the header from its byte 4 on.
    info->width = static_cast<std::int32_t>(le32(h + 0));
    info->height = static_cast<std::int32_t>(le32(h + 4));
    info->planes = le16(h + 8);
    info->bits = static_cast<std::int16_t>(le16(h + 10));
    info->compression = le32(h + 12);
    info->imageSize = static_cast<std::int32_t>(le32(h + 16));
    info->xPixelsPerMetre = static_cast<std::int32_t>(le32(h + 20));
    info->yPixelsPerMetre = static_cast<std::int32_t>(le32(h + 24));
    info->coloursUsed = le32(h + 28);
    info->coloursImportant = le32(h + 32);
  }
  if (in.ended()) return damaged("bmp: the header ends early");
  // INT32_MIN is refused because it has no positive counterpart in 32 bits, and the row code
  // negates negative heights.
  if (info->width <= 0 || info->height == 0 || info->height == INT32_MIN ||
      !pictureSizeFits(info->width, std::abs(std::int64_t{info->height})))
    return damaged("bmp: bad picture size");
  // Past this check a picture is either plain or run-length, so later steps need no third case.
  if (!knownBits(info->bits) || info->compression > kBitFields ||
      !bmpCodingFits(info->bits, info->compression))
    return damaged("bmp: bad bit count or compression");
  const std::int64_t rows = std::abs(std::int64_t{info->height});
  // Noted before a computed size fills the gap: BmpReadBitmapData calls a short run-length input
  // damaged just when the header gave the size.
  info->imageSizeGiven = info->imageSize > 0;
  if (!info->imageSizeGiven)
    info->imageSize = static_cast<std::int32_t>(bmpStride(info->width, info->bits) * rows);

  // Example for a file with a 40-byte header: 14 + 40 = 54 bytes are consumed here. A pixel offset
  // of 54 is below 54 + 12, so the usual masks are taken; an offset of 66 leaves room and the
  // three words are read.
  if ((info->bits == 16 || info->bits == 32) && info->compression == kBitFields) {
    if (info->size >= kMasksInHeader) {
      // h begins at byte 4 of the header, so h + 36 is its byte 40.
      bmpMasks = {le32(h + 36), le32(h + 40), le32(h + 44)};
    } else if (pixelOffset != 0 && pixelOffset < in.consumed() + 12) {
      // Some writers mark bit fields and leave the masks out: the usual ones hold.
      bmpMasks = info->bits == 16 ? kBmpMasks555 : BmpColourMasks{0xFF0000, 0xFF00, 0xFF};
    } else {
      const auto red = static_cast<std::uint32_t>(MfReadDWord(in));
      const auto green = static_cast<std::uint32_t>(MfReadDWord(in));
      bmpMasks = {red, green, static_cast<std::uint32_t>(MfReadDWord(in))};
    }
  } else if (info->bits == 16) {
    // Set each time, since bmpMasks may still hold the masks of an earlier picture.
    bmpMasks = kBmpMasks555;
  }

  info->colours.clear();
  if (info->bits < 16) {
    const std::uint32_t most = 1u << info->bits;
    // A count of 0, or one larger than the depth allows, means a full table: 300 colours used at 4
    // bits give 16 entries.
    const std::uint32_t n =
        info->coloursUsed > 0 && info->coloursUsed <= most ? info->coloursUsed : most;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint8_t e[4] = {};
      in.read(e, static_cast<std::size_t>(entryBytes));
      // Blue is stored first and lands in the high byte: the bytes 255, 0, 0 become 0xFF0000.
      info->colours.push_back(e[0] * 65536 + e[1] * 256 + e[2]);
    }
    // Entries 0 and 1 of a 1-bit picture always exist; missing ones are black.
    if (info->colours.size() < 2) info->colours.resize(2, 0);
  } else if (rec->flags2 & kCvtBareDib) {
    // A bare bitmap of many colours may still carry a colour table to be passed over.
    in.skip(std::uint64_t{info->coloursUsed} * entryBytes);
  }
  return in.ended() ? damaged("bmp: the colour table ends early") : 0;
}

int BmpReadBitmapData(GEstate*, CvtFileRec*, std::vector<std::uint8_t>* data,
                      const BmpInfoHeader& info, MfReader& in) {
  data->clear();
  const std::int64_t rows = std::abs(std::int64_t{info.height});
  if (bmpRowsPlain(info.bits, info.compression)) {
    // A negative value means the input cannot tell its length; missing rows are then noticed while
    // BmpProcessBitmap reads them.
    const std::int64_t left = in.remaining();
    if (left >= 0 && left < bmpStride(info.width, info.bits) * rows)
      return damaged("bmp: the pixels end early");
  } else if (bmpRunLength(info.bits, info.compression)) {
    // Without a size of its own, encoded data runs to the end of the input.
    if (!in.readBytes(*data, static_cast<std::uint64_t>(info.imageSize)) && info.imageSizeGiven)
      return damaged("bmp: the pixels end early");
  }
  return 0;
}

int BmpProcessBitmap(GEstate* ge, CvtFileRec* rec, const BmpInfoHeader& info,
                     const std::vector<std::uint8_t>& data, MfReader& in) {
  // Both values must be there; if one is missing, the default replaces the pair.
  if (info.xPixelsPerMetre > 0 && info.yPixelsPerMetre > 0) {
    rec->res_x = dpiOf(info.xPixelsPerMetre);
    rec->res_y = dpiOf(info.yPixelsPerMetre);
  } else {
    rec->res_x = rec->res_y = kDefaultDpi;
  }
  rec->image_rows = static_cast<std::int32_t>(std::abs(std::int64_t{info.height}));
  rec->image_columns = info.width;
  // 4-bit rows are unpacked to one index a byte, hence 8 bits; 16- and 32-bit pixels become three
  // bytes.
  rec->image_depth = info.bits == 1 ? 1 : info.bits > 8 ? 24 : 8;
  Thing* t = CvtImage(ge, rec, 0, 0);
  // The resolution tells two causes of a null image apart. 10 pixels per metre round to 0 dots per
  // inch, which counts as a damaged picture; with a usable resolution the cause is memory.
  if (!t) return rec->res_x > 0 && rec->res_y > 0 ? kPicNoMemory : damaged("bmp: no resolution");
  t->attrs.thickness = 0;
  GEimage* im = imageData(t);
  if (info.bits == 1) {
    t->attrs.tagWord |= 0x4 | 0x8;
    // The 1-bit row reader inverts its bytes, so a pixel of index 0 is a set bit in the image.
    // That is why entry 1 is the background and entry 0 the foreground; the two must change
    // together.
    t->attrs.fillBack = mapZeroEntry(ge, info.colours[1], "color_bg");
    t->attrs.fillFore = mapZeroEntry(ge, info.colours[0], "color_fg");
  } else if (info.bits <= 8) {
    im->cmap = MfAddColorMap(ge, rec, static_cast<int>(info.colours.size()), info.colours.data());
  }
  // Encoded rows have no fixed length and were collected beforehand; plain rows need a buffer of
  // just one stride.
  if (!bmpRowsPlain(info.bits, info.compression)) {
    BmpLoadImageData(ge, rec, im->pixels, im->row_bytes, data.data(), data.size(), info.width,
                     info.height, info.bits, info.compression);
    return 0;
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bmpStride(info.width, info.bits)));
  for (int r = 0; r < rec->image_rows; ++r) {
    if (!in.read(row.data(), row.size())) {
      // Taking the image off the paint list disposes of it.
      cvtRemoveFromPaintList(ge, rec, groupData(ge->paint_group)->count - 1);
      rec->current_thing = nullptr;
      return damaged("bmp: the pixels end early");
    }
    BmpLoadImageRow(bmpImageRow(im->pixels, im->row_bytes, info.height, r), im->row_bytes,
                    row.data(), info.width, info.bits, info.compression);
  }
  return 0;
}

// Has to run before BmpProcessBitmap, which looks up the two colours of a 1-bit picture in map 0.
void BmpInitColorMap(GEstate* ge, CvtFileRec* rec) {
  if (ge->colormaps.count == 0) mlWqColormap(ge, rec);
}

int bmp_getColormapEntry(int map, const char* name, int transparent, std::int32_t value, int cyan,
                         int magenta, int yellow, int black, GEstate* ge) {
  int index = -1;
  // The search is given no name, so an entry of equal colour is reused whatever it is called.
  if (geCheckForColorMatch(ge, map, nullptr, transparent, static_cast<unsigned>(value), cyan,
                           magenta, yellow, black, &index))
    return index;
  return mlLoadCmapEntry(ge, map, name, static_cast<unsigned>(value), cyan, magenta, yellow, black,
                         transparent);
}

int bmpRead(GEstate* ge, CvtFileRec* rec, MfByteSource source) {
  if (!source) modelBudgetReset();  // a file of its own, not a bitmap inside something else
  rec->stream = rec->path && *rec->path ? cvtGetFP(ge, rec->path, "r") : nullptr;
  if (!source && !rec->stream) return 1;
  // The byte source outlives this call, so it is assigned anew before the first byte is read.
  MfGetByte = source ? source : MfReadByte;
  MfReader in(ge, rec, rec->stream);
  const bool bare = rec->flags2 & kCvtBareDib;
  BmpFileHeader file{};
  BmpInfoHeader info{};
  std::vector<std::uint8_t> data;
  if (!bare) BmpReadFileHeader(ge, rec, &file, in);
  int result = BmpReadBitmapInfo(ge, rec, &info, in, bare ? 0 : file.offset);
  // An offset at or before the current position is ignored, and the pixels are taken to follow the
  // table directly.
  if (!result && !bare && file.offset > in.consumed()) in.skip(file.offset - in.consumed());
  if (!result) result = BmpReadBitmapData(ge, rec, &data, info, in);
  if (!result) {
    rec->attrs.tagWord |= 0x8000;
    rec->attrs.shadowColor = 1;
    if (rec->trace) {
      printHeaders(file, info);
    } else {
      BmpInitColorMap(ge, rec);
      result = BmpProcessBitmap(ge, rec, info, data, in);
    }
  }
  // Failures of the steps above come through here too, so the stream is closed for them as well.
  cvtCloseFile(ge, rec);
  // BmpLoadImageData returns no code when the work budget refuses it; passing the result through
  // here lets that still fail the read.
  return withinModelBudget(result);
}

int bmpReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t place) {
  return readPictureForPresentation(ge, rec, readBare, data, length, place);
}

}  // namespace slideconv
