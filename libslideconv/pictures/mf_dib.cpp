// Bitmaps inside metafile records. See mf_dib.h.
#include "pictures/mf_dib.h"

#include <cstdlib>

#include "pictures/bmp_rows.h"
#include "pictures/mf_colours.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"

namespace slideconv {

namespace {

// Turns the parameter words of a metafile record into a bitmap's header, palette and pixel bytes.
// WMF and EMF records share one header routine and differ in how a byte offset becomes a word. The
// header gives the position of the palette, and the data-start functions step over palette and
// masks to the pixels. They also set the process-wide masks, so one has to run for a bitmap before
// its 16-bit or masked 32-bit rows are decoded.
constexpr std::int32_t kInfoHeader = 40;
constexpr std::int32_t kMasksInHeader = 52;  // longer headers carry the masks from byte 40
constexpr std::int32_t kLongestHeader = 1024;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t wmfDword(const MfRecord& r, std::int64_t at) {
  return static_cast<std::uint32_t>(wmfColour(r, at));
}

bool hasMasks(const MfDib& dib) {
  return (dib.bits == 16 || dib.bits == 32) && dib.compression == kBitFields;
}

template <typename Field>
MfDib readDib(Field field, std::int64_t at, int wordBytes) {
  // field(byteOffset, bytes) reads a little-endian field of the header.
  MfDib d;
  d.headerSize = static_cast<std::int32_t>(field(0, 4));
  d.width = static_cast<std::int32_t>(field(4, 4));
  d.height = static_cast<std::int32_t>(field(8, 4));
  d.planes = static_cast<std::uint16_t>(field(12, 2));
  d.bits = static_cast<std::uint16_t>(field(14, 2));
  d.compression = field(16, 4);
  d.imageSize = static_cast<std::int32_t>(field(20, 4));
  d.xPixelsPerMetre = static_cast<std::int32_t>(field(24, 4));
  d.yPixelsPerMetre = static_cast<std::int32_t>(field(28, 4));
  d.coloursUsed = field(32, 4);
  d.coloursImportant = field(36, 4);
  // A size outside 40 to 1024 is replaced by 40 only for finding the palette; headerSize keeps the
  // value read, so that dibUsable can refuse it.
  const std::int64_t size =
      d.headerSize >= kInfoHeader && d.headerSize <= kLongestHeader ? d.headerSize : kInfoHeader;
  d.headerAt = at;
  // Rounds up to whole words: a 41-byte header takes 21 WMF words or 11 EMF words.
  d.paletteAt = at + (size + wordBytes - 1) / wordBytes;
  return d;
}

void setMasks(const MfDib& dib, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  if (hasMasks(dib))
    bmpMasks = {red, green, blue};
  else if (dib.bits == 16)
    bmpMasks = kBmpMasks555;
}

}  // namespace

MfDib wmfDib(const MfRecord& r, std::int64_t at) {
  return readDib(
      [&](int offset, int bytes) {
        const std::int64_t word = at + offset / 2;
        return bytes == 4 ? wmfDword(r, word) : static_cast<std::uint16_t>(r.p(word));
      },
      at, 2);
}

MfDib emfDib(const EMfRecord& r, std::int64_t at) {
  return readDib(
      [&](int offset, int bytes) {
        const auto word = static_cast<std::uint32_t>(r.p(at + offset / 4));
        // Planes and bit count share word 3 of the header: offset 12 shifts by 0, offset 14 by 16.
        return bytes == 4 ? word : (word >> (8 * (offset % 4))) & 0xFFFF;
      },
      at, 4);
}

bool dibUsable(const MfDib& dib) {
  const bool knownBits = dib.bits == 1 || dib.bits == 4 || dib.bits == 8 || dib.bits == 16 ||
                         dib.bits == 24 || dib.bits == 32;
  // A negative height is allowed and counts by its absolute value, but INT32_MIN is refused
  // because its positive does not fit 32 bits.
  return knownBits && bmpCodingFits(dib.bits, dib.compression) && dib.headerSize >= kInfoHeader &&
         dib.headerSize <= kLongestHeader && dib.height != INT32_MIN &&
         pictureSizeFits(dib.width, std::abs(std::int64_t{dib.height}));
}

int dibColours(const MfDib& dib) {
  if (dib.bits > 8) return 0;
  // With 4 bits, 10 colours used give 10, while 0 or 300 give 16.
  const std::uint32_t most = 1u << dib.bits;
  return static_cast<int>(dib.coloursUsed > 0 && dib.coloursUsed <= most ? dib.coloursUsed : most);
}

std::int64_t dibDataSize(const MfDib& dib) {
  if (!dibUsable(dib)) return 0;
  // This is the header's claim and may be more than the record holds; wmfBytes and emfBytes stop
  // at the record's end.
  if (dib.imageSize > 0) return dib.imageSize;
  return bmpStride(dib.width, dib.bits) * std::abs(std::int64_t{dib.height});
}

void dibResolution(const MfDib& dib, int otherwise, std::int32_t* x, std::int32_t* y) {
  // An inch is 0.0254 metres: 3780 pixels per metre give 96.012, which rounds to 96. If either
  // value is 0 or less, neither is used.
  if (dib.xPixelsPerMetre > 0 && dib.yPixelsPerMetre > 0) {
    *x = static_cast<std::int32_t>(dib.xPixelsPerMetre * 2.54 / 100.0 + 0.5);
    *y = static_cast<std::int32_t>(dib.yPixelsPerMetre * 2.54 / 100.0 + 0.5);
  } else {
    *x = *y = otherwise;
  }
}

int dibDepth(const MfDib& dib) { return dib.bits == 1 ? 1 : dib.bits <= 8 ? 8 : 24; }

std::vector<std::int32_t> wmfPalette(const MfRecord& r, std::int64_t at, int n) {
  std::vector<std::int32_t> colours;
  for (int i = 0; i < n; ++i) colours.push_back(paletteColour(wmfDword(r, at + 2 * i)));
  return colours;
}

std::vector<std::int32_t> emfPalette(const EMfRecord& r, std::int64_t at, int n) {
  std::vector<std::int32_t> colours;
  for (int i = 0; i < n; ++i)
    colours.push_back(paletteColour(static_cast<std::uint32_t>(r.p(at + i))));
  return colours;
}

std::vector<std::uint8_t> wmfBytes(const MfRecord& r, std::int64_t at, std::int64_t count) {
  std::vector<std::uint8_t> bytes;
  const auto words = static_cast<std::int64_t>(r.params.size());
  // A start outside the words, or a count of 0 or less, gives no bytes.
  for (std::int64_t i = at; i >= 0 && i < words && static_cast<std::int64_t>(bytes.size()) < count;
       ++i) {
    const auto word = static_cast<std::uint16_t>(r.params[static_cast<std::size_t>(i)]);
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    // An odd count takes only the low byte of its last word: 5 bytes use two words and half of a
    // third.
    if (static_cast<std::int64_t>(bytes.size()) < count)
      bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return bytes;
}

std::vector<std::uint8_t> emfBytes(const EMfRecord& r, std::int64_t at, std::int64_t count) {
  std::vector<std::uint8_t> bytes;
  const auto words = static_cast<std::int64_t>(r.params.size());
  for (std::int64_t i = at; i >= 0 && i < words && static_cast<std::int64_t>(bytes.size()) < count;
       ++i) {
    const auto word = static_cast<std::uint32_t>(r.params[static_cast<std::size_t>(i)]);
    for (int b = 0; b < 4 && static_cast<std::int64_t>(bytes.size()) < count; ++b)
      bytes.push_back(static_cast<std::uint8_t>((word >> (8 * b)) & 0xFF));
  }
  return bytes;
}

std::int64_t wmfDataStart(const MfRecord& r, const MfDib& dib) {
  const bool inHeader = dib.headerSize >= kMasksInHeader;
  const std::int64_t at = inHeader ? dib.headerAt + kInfoHeader / 2 : dib.paletteAt;
  setMasks(dib, wmfDword(r, at), wmfDword(r, at + 2), wmfDword(r, at + 4));
  const bool masksAfter = hasMasks(dib) && !inHeader;
  // Three masks of two words each lie between a short header and the pixels: a 40-byte header at
  // word 0 puts them at 20 and the pixels at 26. With 16 palette colours and no masks the pixels
  // start at 52.
  return dib.paletteAt + 2 * std::int64_t{dibColours(dib)} + (masksAfter ? 6 : 0);
}

std::int64_t emfDataStart(const EMfRecord& r, const MfDib& dib) {
  const bool inHeader = dib.headerSize >= kMasksInHeader;
  const std::int64_t at = inHeader ? dib.headerAt + kInfoHeader / 4 : dib.paletteAt;
  setMasks(dib, static_cast<std::uint32_t>(r.p(at)), static_cast<std::uint32_t>(r.p(at + 1)),
           static_cast<std::uint32_t>(r.p(at + 2)));
  const bool masksAfter = hasMasks(dib) && !inHeader;
  // Each colour or mask is one word here: after a 40-byte header at word 0, 16 colours give 26 and
  // three masks give 13.
  return dib.paletteAt + dibColours(dib) + (masksAfter ? 3 : 0);
}

}  // namespace slideconv
