// The named fills and named gradients. A named fill is a bitmap pattern, one bit a pixel (colour
// map 0) or one colour index a byte, rows padded to an even byte count; its rows are written as
// coded data, each row ended by the coder's '.'. Files before version 320 held rows of
// (width + 7) / 8 bytes with the bits in the other order; the reader widens and turns them.
// Both sections replace the document's list when read.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "runtime/colour_bits.h"
#include "textformat/attr_tokens.h"
#include "textformat/coded_data.h"
#include "textformat/keywords.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr int kLineWidth = 64;

std::int64_t fillRowBytes(std::int64_t width, std::int32_t cmap) {
  const std::int64_t bytes = cmap < 1 ? (width + 7) / 8 : width;
  return (bytes + 1) & ~std::int64_t{1};
}

void clearGradients(GEstate* ge) {
  for (int i = 0; ge->gradients && i < ge->gradient_count; ++i) gfree(ge, ge->gradients[i].name);
  model::release(ge, ge->gradients);
  ge->gradient_count = 0;
}

void outFillRows(GEstate* ge, CvtFileRec* rec, const GEfill& f) {
  const CvtByteEncoder out = encoderFor(rec->encoding);
  const std::int64_t rowBytes = fillRowBytes(f.width, f.cmap);
  int count = 0;
  for (std::int64_t r = 0; r < f.rows; ++r) {
    for (std::int64_t i = 0; i < rowBytes; ++i) {
      count += out(ge, f.pixels ? f.pixels[r * rowBytes + i] : 0, count, rec);
      if (count > kLineWidth) {
        cprintf(ge, rec, "\n ");
        count = 0;
      }
    }
    count += out(ge, -1, count, rec);
  }
  if (count > 0) cputc(ge, rec, '\n');
}

// One fill's rows, decoded into a pattern of the even row length; rows of old files are widened
// from (width + 7) / 8 bytes and their bits turned.
std::uint8_t* readFillRows(GEstate* ge, CvtFileRec* rec, GEfill& f, CvtByteDecoder decode,
                           bool old) {
  const std::int64_t rowBytes = fillRowBytes(f.width, f.cmap);
  const std::int64_t readBytes = old ? (std::int64_t{f.width} + 7) / 8 : rowBytes;
  GOwned<std::uint8_t> pixels(ge, readBlock<std::uint8_t>(ge, f.rows * rowBytes));
  SurplusReport surplus;
  std::vector<std::uint8_t> row(old && f.rows > 0 ? static_cast<std::size_t>(readBytes) : 0);
  for (std::int64_t r = 0; r < f.rows; ++r) {
    std::uint8_t* dest = pixels.get() + r * rowBytes;
    if (!old) {
      readCodedRow(ge, rec, decode, dest, rowBytes, surplus);
      continue;
    }
    std::fill(row.begin(), row.end(), 0);
    readCodedRow(ge, rec, decode, row.data(), readBytes, surplus);
    for (std::int64_t i = 0; i < readBytes; ++i)
      dest[i] = static_cast<std::uint8_t>(BitSpin(row[std::size_t(i)]));
  }
  return pixels.release();
}

}  // namespace

void mlOutNamedFills(GEstate* ge, CvtFileRec* rec) {
  if (!ge->fills || ge->fill_count <= 0) return;
  cprintf(ge, rec, "%s\n", kwText(Kw::FILLNAMES));
  for (int i = 0; i < ge->fill_count; ++i) {
    const GEfill& f = ge->fills[i];
    cprintf(ge, rec, " <");
    mlOutString(ge, f.name ? f.name_length : 0, f.name, rec, 0);
    cprintf(ge, rec, " %d %d %d %d>\n ", f.rows, f.width, f.cmap,
            rec->encoding == CvtEncoding::HEX ? 0 : 1);
    outFillRows(ge, rec, f);
  }
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::FILLNAMES));
}

void mlInNamedFills(GEstate* ge, CvtFileRec* rec) {
  mlFreeFills(ge);
  const bool grouped = headerVersion(rec) >= 320;
  if (grouped) mlInCheckCMaps(ge, rec);
  for (;;) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (listEnds(ge, rec, c)) break;
    if (c == TokClass::NONE || (grouped && c != TokClass::GROUP)) continue;
    std::int32_t length = 0;
    GOwned<TXStr> name(ge, tokTakeString(rec, 0, &length));
    GEfill f{};
    CvtByteDecoder decode = decoderFor(CvtEncoding::BIT6);
    if (grouped) {
      f.rows = tokInt(rec, 1);
      f.width = tokInt(rec, 2);
      f.cmap = tokInt(rec, 3);
      if (tokInt(rec, 4) == 0) decode = decoderFor(CvtEncoding::HEX);
    } else {
      f.rows = readNumberOr(ge, rec, 0);
      f.width = readNumberOr(ge, rec, 0);
    }
    f.rows = std::max(f.rows, 0);
    f.width = std::max(f.width, 0);
    GOwned<std::uint8_t> pixels(ge, readFillRows(ge, rec, f, decode, !grouped));
    GEfill& entry = appendEntry(ge, ge->fill_count, ge->fills);
    entry = f;
    entry.name = name.release();
    entry.name_length = entry.name ? length : 0;
    entry.pixels = pixels.release();
  }
  rec->flags |= kCvtFillsRead;
}

// The document keeps no styles to write.
void mlOutStyles(GEstate*, CvtFileRec*) {}

void mlOutNamedGrads(GEstate* ge, CvtFileRec* rec) {
  if (!ge->gradients || ge->gradient_count <= 0) return;
  cprintf(ge, rec, "%s\n", kwText(Kw::GRAD));
  for (int i = 0; i < ge->gradient_count; ++i) {
    const GEgradient& g = ge->gradients[i];
    cprintf(ge, rec, " <");
    mlOutString(ge, g.name ? g.name_length : 0, g.name, rec, 0);
    cprintf(ge, rec, " %d %d %d %d>\n", g.style, g.angle, g.offset1, g.offset2);
  }
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::GRAD));
}

void mlInNamedGrads(GEstate* ge, CvtFileRec* rec) {
  clearGradients(ge);
  for (;;) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (listEnds(ge, rec, c)) break;
    if (c != TokClass::GROUP) continue;
    std::int32_t length = 0;
    GOwned<TXStr> name(ge, tokTakeString(rec, 0, &length));
    GEgradient& g = appendEntry(ge, ge->gradient_count, ge->gradients);
    g.style = tokInt(rec, 1);
    g.angle = tokInt(rec, 2);
    g.offset1 = tokInt(rec, 3);
    g.offset2 = tokInt(rec, 4);
    g.name = name.release();
    g.name_length = g.name ? length : 0;
  }
}

}  // namespace slideconv
