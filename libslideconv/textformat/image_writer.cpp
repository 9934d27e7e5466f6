// Image segments as written: the paths and outline, an embedded EPS text, the size and depth,
// the compression and encoding when they are not the defaults (LZW, BIT6), the pixels and, for
// images whose mask hides a pixel, the mask. Coded data is broken into lines once the column
// passes 64; RAW and RUN data end every row with the coder's '.', LZW data the whole stream.
#include <algorithm>
#include <vector>

#include "graphics/codecs/char_output.h"
#include "graphics/codecs/lzw_codec.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "textformat/coded_data.h"
#include "textformat/image_rows.h"
#include "textformat/keywords.h"
#include "textformat/run_packing.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr int kLineWidth = 64;
constexpr int kDataColumn = 7;  // after "\n DATA "

// Counts a coder call's characters and breaks the line past column 64.
void coded(GEstate* ge, CvtFileRec* rec, int& column, int written) {
  column += written;
  if (column > kLineWidth) {
    cprintf(ge, rec, "\n ");
    column = 0;
  }
}

// Whether the mask hides a pixel.
bool maskHides(const GEimage& im) {
  if (!im.mask) return false;
  for (std::int32_t r = 0; r < im.rows; ++r) {
    const std::uint8_t* row = im.mask + std::int64_t{r} * im.mask_row_bytes;
    for (std::int32_t x = 0; x < im.width; ++x)
      if (!(row[x >> 3] & (0x80 >> (x & 7)))) return true;
  }
  return false;
}

}  // namespace

namespace grtext {

void outEps(GEstate* ge, CvtFileRec* rec, const GEimage& im) {
  if (!im.eps || im.eps_length <= 0) return;
  cprintf(ge, rec, " %s %d %d %d\n ", kwText(Kw::EPS), im.width, im.rows, im.eps_length);
  for (std::int32_t i = 0; i < im.eps_length; ++i) {
    cputc(ge, rec, static_cast<unsigned char>(im.eps[i]));
    if (im.eps[i] == '\n') cputc(ge, rec, ' ');
  }
  // The END line must start a line of its own; the reader keeps the declared length.
  if (im.eps[im.eps_length - 1] != '\n') cprintf(ge, rec, "\n ");
  cprintf(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::EPS));
}

void writeRows(GEstate* ge, CvtFileRec* rec, CvtCompression compression, int column, int rows,
               int rowBytes, const std::uint8_t* bytes, CvtByteEncoder out) {
  // An image without its buffer is written as zeros.
  std::vector<std::uint8_t> zeros;
  if (!bytes && rows > 0 && rowBytes > 0) {
    zeros.assign(std::size_t(rows) * std::size_t(rowBytes), 0);
    bytes = zeros.data();
  }
  if (compression == CvtCompression::RAW) {
    WriteRAW(ge, rec, column, rows, rowBytes, bytes, out, 0);
  } else if (compression == CvtCompression::RUN) {
    WriteRUN(ge, rec, column, rows, rowBytes, bytes, out, 0);
  } else {
    ReadWriteLZW(ge, rec, column, rows, rowBytes, const_cast<std::uint8_t*>(bytes), out, 0);
  }
}

}  // namespace grtext

int WriteRAW(GEstate* ge, CvtFileRec* rec, int column, int rows, int rowBytes,
             const std::uint8_t* bytes, CvtByteEncoder out, int) {
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::uint8_t* row = bytes ? bytes + r * rowBytes : nullptr;
    for (int i = 0; i < rowBytes; ++i)
      coded(ge, rec, column, out(ge, row ? row[i] : 0, column, rec));
    coded(ge, rec, column, out(ge, -1, column, rec));
  }
  return 0;
}

int WriteRUN(GEstate* ge, CvtFileRec* rec, int column, int rows, int rowBytes,
             const std::uint8_t* bytes, CvtByteEncoder out, int) {
  std::vector<std::uint8_t> packed(std::size_t(std::max(rowBytes, 1)) * 2);
  std::vector<std::uint8_t> zeros(bytes ? 0 : std::size_t(std::max(rowBytes, 0)));
  std::uint8_t work[kRunWorkBytes];
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::uint8_t* row = bytes ? bytes + r * rowBytes : zeros.data();
    int length = 0;
    packRUN(ge, row, packed.data(), rowBytes, &length, work);
    for (int i = 0; i < length; ++i)
      coded(ge, rec, column, out(ge, packed[std::size_t(i)], column, rec));
    coded(ge, rec, column, out(ge, -1, column, rec));
  }
  return 0;
}

void mlOutImage(GEstate* ge, Thing* image, CvtFileRec* rec) {
  if (rec->flags & kCvtOldRevision) return mlOutImage21(ge, rec, image);
  const GEimage* im = imageData(image);
  if (!im) return;
  mlOutPath(ge, rec, image->paths, image->path_count);
  mlOutTrans(ge, rec, &im->outline);
  outEps(ge, rec, *im);
  cprintf(ge, rec, " %s %d %s %d %s %d", kwText(Kw::WIDTH), im->width, kwText(Kw::HEIGHT), im->rows,
          kwText(Kw::DEPTH), im->depth);
  if (rec->compression != CvtCompression::LZW)
    cprintf(ge, rec, " %s %s", kwText(Kw::COMPRESSION), cmp[int(rec->compression) - 1]);
  if (rec->encoding != CvtEncoding::BIT6)
    cprintf(ge, rec, " %s %s", kwText(Kw::ENCODING), enc[int(rec->encoding)]);
  const CvtByteEncoder out = encoderFor(rec->encoding);
  cprintf(ge, rec, "\n %s ", kwText(Kw::DATA));
  writeRows(ge, rec, rec->compression, kDataColumn, im->rows, im->row_bytes, im->pixels, out);
  if ((im->depth == 8 && im->mask) || (im->depth == 24 && maskHides(*im))) {
    cprintf(ge, rec, "\n %s ", kwText(Kw::MASK));
    writeRows(ge, rec, rec->compression, kDataColumn, im->rows, im->mask_row_bytes, im->mask, out);
  }
  cputc(ge, rec, '\n');
}

}  // namespace slideconv
