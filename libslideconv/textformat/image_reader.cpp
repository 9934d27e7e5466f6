// Image segments as read: the outline and paths, the size, depth, resolution, compression and
// encoding (kept in the file record from one image to the next), the pixels, the mask and an
// EPS text. Decoding never stores past an image's buffers: the surplus of a block of data is
// dropped and reported once, a mask before the pixels is reported and its data skipped.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "graphics/codecs/lzw_codec.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/extents.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/images/image_things.h"
#include "textformat/attr_tokens.h"
#include "textformat/coded_data.h"
#include "textformat/image_rows.h"
#include "textformat/keyword_handlers.h"
#include "textformat/read_guards.h"
#include "textformat/run_packing.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr int kSegXyRes = 0x200;
constexpr int kSegData = 0x400;  // DATA read in this segment

bool versionOne(const CvtFileRec* rec) { return rec->version[0] == 1; }

// Whether an extent derived from the size at the resolution keeps the bounds within 32 bits.
bool derivable(std::int64_t from, std::int32_t pixels, std::int32_t res) {
  if (res <= 0) return true;  // nothing is derived
  const double extent = std::ceil(pixels * 1000.0 / res);
  return extent <= std::numeric_limits<std::int32_t>::max() &&
         from + extent - 1 <= std::numeric_limits<std::int32_t>::max();
}

// The coded bytes of the record's compression and encoding, rows of rowBytes, into dest (which
// may be a scratch block that is dropped).
int decodeRows(GEstate* ge, CvtFileRec* rec, std::int32_t rows, int rowBytes, std::uint8_t* dest) {
  const CvtByteDecoder in = decoderFor(rec->encoding);
  SurplusReport surplus;
  if (rec->compression == CvtCompression::RAW) {
    for (std::int64_t r = 0; r < rows; ++r)
      readCodedRow(ge, rec, in, dest + r * rowBytes, rowBytes, surplus);
    return 0;
  }
  if (rec->compression == CvtCompression::RUN) {
    const int room = 2 * std::max(rowBytes, 1);
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(room));
    for (std::int64_t r = 0; r < rows; ++r) {
      const std::int64_t n = readCodedRow(ge, rec, in, packed.data(), room, surplus);
      const int length = static_cast<int>(std::min<std::int64_t>(n, room));
      if (unpackRUN(ge, packed.data(), length, dest + r * rowBytes, rowBytes) > rowBytes)
        surplus.note(ge, rec);
    }
    return 0;
  }
  // The LZW codec keeps its output column in the line counter; the reader's count goes on.
  const std::int32_t line = rec->line_counter;
  const int failed = ReadWriteLZW(ge, rec, 0, rows, rowBytes, dest, in, 1);
  rec->line_counter = line;
  return failed == kLzwFailed ? 1 : 0;
}

void readSize(GEstate* ge, CvtFileRec* rec, std::int32_t& field) {
  field = readNumberOr(ge, rec, field);
}

// A value word of the table: the token's own text must be the word (the value alone could be
// a word of another table).
int tableWord(CvtFileRec* rec, const char* const* table) {
  if (tokClass(rec) != TokClass::WORD) return -1;
  const int v = tokValue(rec);
  return v >= 0 && v < formatWordCount(table) && std::strcmp(tokText(rec), table[v]) == 0 ? v : -1;
}

void readEpsText(GEstate* ge, CvtFileRec* rec, Thing* t) {
  readNumberOr(ge, rec, 0);  // columns and rows as written
  readNumberOr(ge, rec, 0);
  std::string text, line;
  const bool current = rec->version[0] >= 3;
  const std::int64_t declared = current ? std::max(readNumberOr(ge, rec, 0), 0) : -1;
  if (!restOfLine(ge, rec, &line)) throw CvtReadAbort(kCvtReadEnd);
  for (int i = 0; !current && i < 2; ++i)
    if (!restOfLine(ge, rec, &line)) throw CvtReadAbort(kCvtReadEnd);
  for (;;) {
    if (!restOfLine(ge, rec, &line)) throw CvtReadAbort(kCvtReadEnd);
    if (line.starts_with(current ? " END EP" : "END EPS")) break;
    text.append(current && line.starts_with(' ') ? line.substr(1) : line);
    text.push_back('\n');
  }
  // The declared length holds: a final newline the writer added is not the text's.
  if (declared >= 0 && std::int64_t(text.size()) > declared) text.resize(std::size_t(declared));
  GEimage* im = imageData(t);
  if (!im) return;
  char* eps = readBlock<char>(ge, std::int64_t(text.size()) + 1);
  std::memcpy(eps, text.data(), text.size());
  gfree(ge, im->eps);
  im->eps = eps;
  im->eps_length = static_cast<std::int32_t>(text.size());
}

}  // namespace

int checkImg(GEstate* ge, CvtFileRec* rec, Thing* image, int* status) {
  if (rec->image_columns < 0 || rec->image_rows < 0) {
    mlInError(ge, rec, 28);
    return 28;
  }
  int option = status ? *status : 0;
  if (!derivable(image->bounds.x1, rec->image_columns, rec->res_x) ||
      !derivable(image->bounds.y1, rec->image_rows, rec->res_y))
    option &= ~kSegXyRes;  // an extent beyond the coordinates is not derived
  checkOlin(ge, rec, image, &option);
  return 0;
}

void mlInImgData(GEstate* ge, CvtFileRec* rec, Thing* image, int* status) {
  GEimage* im = imageData(image);
  if (!im || checkImg(ge, rec, image, status) != 0) return;
  // A row wider than any block the read may take (whose byte count would not fit either).
  if (rec->image_columns > kMaxReadBlock) throw CvtReadAbort(kCvtReadEnd);
  im->rows = rec->image_rows;
  im->width = rec->image_columns;
  im->depth = rec->image_depth;
  im->row_bytes = image::rowBytesOf(im->width, im->depth);
  gfree(ge, im->pixels);
  im->pixels = nullptr;
  im->pixels = readBlock<std::uint8_t>(ge, std::int64_t{im->rows} * im->row_bytes);
  mlInGetData(ge, rec, image, im->pixels, im->row_bytes);
}

void mlInImgMask(GEstate* ge, Thing* image, CvtFileRec* rec) {
  GEimage* im = imageData(image);
  if (!im) return;
  mlCreateImgMask(ge, image, rec, 0);
  if (!im->mask && std::int64_t{im->rows} * im->mask_row_bytes > 0) throw CvtReadAbort(kCvtReadEnd);
  mlInGetData(ge, rec, image, im->mask, im->mask_row_bytes);
}

int mlInGetData(GEstate* ge, CvtFileRec* rec, Thing* image, std::uint8_t* dest, int rowBytes) {
  const GEimage* im = imageData(image);
  if (!im || !dest) return 0;
  return decodeRows(ge, rec, im->rows, rowBytes, dest);
}

int mlInImg(GEstate* ge, Thing* image, CvtFileRec* rec, int* status) {
  GEimage* im = imageData(image);
  while (im && !(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::KEYWORD) {
      if (tokIsKeyword(rec, Kw::OUTLINE)) {
        if (versionOne(rec)) {
          // The old form: bare points after OUTLINE.
          mlFillPolyType(ge, rec, &im->outline, 1);
          if (im->outline.point_count == 0) mlInPnts(ge, rec, &im->outline, 1);
        } else {
          mlInPath(ge, rec, image, 1);
        }
      } else if (tokIsKeyword(rec, Kw::PNTS)) {
        cvtPushBack(rec);
        mlInPath(ge, rec, image, 1);
      } else {
        readFrameOrKeyword(ge, rec, image, &im->outline, status);
      }
    } else if (c == TokClass::STRING) {
      mlInError(ge, rec, 15);
    } else if (c == TokClass::NUMBER) {
      mlInError(ge, rec, 10);
    } else if (c == TokClass::OBJECT) {
      cvtPushBack(rec);
      *status |= kSegEnded;
    }
  }
  if (!im) return 0;
  if (im->depth == 8 && !im->mask) {
    mlCreateImgMask(ge, image, rec, 255);
    if (!im->mask && std::int64_t{im->rows} * im->mask_row_bytes > 0)
      throw CvtReadAbort(kCvtReadEnd);
  }
  if (versionOne(rec) && im->depth == 8) {
    rec->cmap = ge->colormaps.count;
    mlOldStyleImgCmap(ge, rec);
  }
  mlInSetAttrs(ge, rec, image, status);
  mlCheckColorRefs(ge, rec, image);
  calcExtents(ge, image);
  primFix(ge, image, image->kind);
  return 0;
}

void ReadWIDTH(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readSize(ge, rec, rec->image_columns);
}
void ReadHEIGHT(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readSize(ge, rec, rec->image_rows); }
void ReadDEPTH(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readSize(ge, rec, rec->image_depth); }

void ReadXYRES(GEstate* ge, CvtFileRec* rec, Thing*, int* status) {
  readSize(ge, rec, rec->res_x);
  readSize(ge, rec, rec->res_y);
  if (status) *status |= kSegXyRes;
}

void ReadCOMPRESSION(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  mlInTok(ge, rec, 0);
  const int v = tableWord(rec, cmp);
  if (v < 0) return badValue(ge, rec, 27);
  rec->compression = static_cast<CvtCompression>(v + 1);
}

void ReadENCODING(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  mlInTok(ge, rec, 0);
  const int v = tableWord(rec, enc);
  if (v < 0) return badValue(ge, rec, 27);
  rec->encoding = static_cast<CvtEncoding>(v);
}

void ReadDATA(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  if (!imageData(t)) return;
  if (status && (*status & kSegData)) return mlInError(ge, rec, 25);
  if (status) *status |= kSegData;
  mlInImgData(ge, rec, t, status);
}

void ReadMASK(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  if (!imageData(t)) return;
  if (status && (*status & kSegData)) return mlInImgMask(ge, t, rec);
  // No pixels yet, so no mask size: the data, as WIDTH and HEIGHT give it, is passed over.
  mlInError(ge, rec, 28);
  if (rec->image_rows < 0 || rec->image_columns < 0) return;
  const int rowBytes = image::monoRowBytes(rec->image_columns);
  GOwned<std::uint8_t> scratch(
      ge, readBlock<std::uint8_t>(ge, std::int64_t{rec->image_rows} * rowBytes));
  if (scratch.get()) decodeRows(ge, rec, rec->image_rows, rowBytes, scratch.get());
}

void ReadEPS(GEstate* ge, CvtFileRec* rec, Thing* t, int*) { readEpsText(ge, rec, t); }
void ReadFORMAT(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInTok(ge, rec, 0); }
void ReadTYPE(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInTok(ge, rec, 0); }
void ReadINDEX(GEstate*, CvtFileRec*, Thing*, int*) {}

}  // namespace slideconv
