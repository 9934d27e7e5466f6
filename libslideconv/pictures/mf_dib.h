// Device-independent bitmaps inside metafile records: the information header, the palette and the
// pixel bytes, read from a record's parameter words (two bytes a word in WMF records, four in
// EMF records) and never from beyond them. A 32-bit header field of a WMF record is its low word
// plus 65536 times its high word.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/mf_state.h"

namespace slideconv {

struct MfDib {
  std::int32_t headerSize = 0, width = 0, height = 0;
  std::uint16_t planes = 0, bits = 0;
  std::uint32_t compression = 0;
  std::int32_t imageSize = 0, xPixelsPerMetre = 0, yPixelsPerMetre = 0;
  std::uint32_t coloursUsed = 0, coloursImportant = 0;
  std::int64_t headerAt = 0;   // word of the header
  std::int64_t paletteAt = 0;  // word after the header: the palette, or the bit-field masks
};

// The header at word `at`; its palette follows the header's own size.
MfDib wmfDib(const MfRecord& r, std::int64_t at);
MfDib emfDib(const EMfRecord& r, std::int64_t at);

// A header that describes a picture the readers can make: a known bit count, a size that fits.
bool dibUsable(const MfDib& dib);
// Palette entries: for 8 bits or fewer colours-used when it lies in 1..2^bits, else 2^bits; none
// above 8 bits.
int dibColours(const MfDib& dib);
// The pixel bytes the header promises: its image size, or that of uncompressed rows; 0 for a
// header that is not usable.
std::int64_t dibDataSize(const MfDib& dib);
// Dots per inch of the header's pixels per metre, `otherwise` for both when either is not above 0.
void dibResolution(const MfDib& dib, int otherwise, std::int32_t* x, std::int32_t* y);
// Depth of the image made of the bitmap: 1, 8, or 24.
int dibDepth(const MfDib& dib);

// n palette colours (0x00BBGGRR) from word `at`: two words each in WMF records, one in EMF.
std::vector<std::int32_t> wmfPalette(const MfRecord& r, std::int64_t at, int n);
std::vector<std::int32_t> emfPalette(const EMfRecord& r, std::int64_t at, int n);
// Up to `count` bytes from word `at` on, as many as the record holds.
std::vector<std::uint8_t> wmfBytes(const MfRecord& r, std::int64_t at, std::int64_t count);
std::vector<std::uint8_t> emfBytes(const EMfRecord& r, std::int64_t at, std::int64_t count);

// The word after the palette, where the pixel bytes begin; sets the process-wide bit-field masks
// of a 16- or 32-bit bitmap first (read after the header for compression 3, else 5-5-5).
std::int64_t wmfDataStart(const MfRecord& r, const MfDib& dib);
std::int64_t emfDataStart(const EMfRecord& r, const MfDib& dib);

}  // namespace slideconv
