// Metafile colour tables. Metafile records carry colours as 0x00BBGGRR values; the model refers to
// colours by index into colour map 0. Before a metafile is played, every colour its records can
// use is collected into the reader's table, which opens with 16 standard colours; the table is
// loaded into colour map 0 and each entry keeps its index there, so that playback turns a colour
// into an index by a look-up. Palettes of bitmaps and pattern brushes get maps of their own.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct MfRecord;
struct EMfRecord;

struct MfColorEntry {
  std::int32_t colour;  // as the record gives it, high byte included
  std::string name;
  std::int32_t index = -1;  // in colour map 0, once loaded
};

class MfColorTable {
 public:
  // Appends {colour, name, -1}; answers its position.
  int add(std::int32_t colour, std::string name);
  // Position of the first entry with exactly this value, or -1.
  int find(std::int32_t colour) const;
  // Colour-map index of the first entry with this value, or `missing`.
  int indexOf(std::int32_t colour, int missing) const;
  // Loads every entry into colour map 0 (an equal colour already there gives its index).
  void load(GEstate* ge, CvtFileRec* rec);
  void clear();

  const std::vector<MfColorEntry>& entries() const { return entries_; }

 private:
  std::vector<MfColorEntry> entries_;
  std::unordered_map<std::int32_t, int> first_;
};

// The tables of the two readers, from their complete record lists, loaded into colour map 0.
void MfInitColorMap(MfColorTable* table, GEstate* ge, CvtFileRec* rec,
                    const std::vector<MfRecord>& records);
void EMfInitColorMap(MfColorTable* table, GEstate* ge, CvtFileRec* rec,
                     const std::vector<EMfRecord>& records);
void MfBuildColorTable(MfColorTable* table, GEstate* ge, const std::vector<MfRecord>& records);
void EMfBuildColorTable(MfColorTable* table, GEstate* ge, const std::vector<EMfRecord>& records);

// A new colour map of the palette's n colours (0x00BBGGRR), named "Color %d" by position; answers
// its index.
int MfAddColorMap(GEstate* ge, CvtFileRec* rec, int n, const std::int32_t* palette);
// Appends one colour to the map, named "color%d" after a process-wide count of the calls;
// answers the count before the call.
int MfAddColorMapEntry(GEstate* ge, void* unused, int map, std::int32_t colour);

// Packed CMYK (byte 0 cyan, 1 magenta, 2 yellow, 3 black) of a 0x00BBGGRR colour, and back.
std::int32_t Mfrgb2cmyk(std::int32_t colour, std::int32_t* out);
std::int32_t Mfcmyk2rgb(std::int32_t cmyk, std::int32_t* out);

// A palette entry of a bitmap ({blue, green, red, reserved} read as one little-endian word) as a
// 0x00BBGGRR colour.
inline std::int32_t paletteColour(std::uint32_t word) {
  return static_cast<std::int32_t>(((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF));
}

}  // namespace slideconv
