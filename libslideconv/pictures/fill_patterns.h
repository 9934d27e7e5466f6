// Fill patterns of the rasteriser: the 1-bit tiles of the numbered patterns and grey percentages,
// read from the fill pattern glom file of the conversion's language folder ("datafile.dat", or
// "datafile." and the language code), and the dash patterns of the seven line styles. Every
// rendering loads them into its bitmap afresh; the glom file is open only while they are read.
//
// Glom file: a decimal member count and a newline; one directory line a member ("name size\n",
// the name at most 15 characters, the whole directory within the first 40,000 bytes); then the
// members back to back in directory order. A pattern member: two zero bytes, width and height as
// 16-bit little-endian numbers, then height rows of (width + 7) / 8 bytes, leftmost pixel in the
// least significant bit. A missing, unreadable or damaged file is an error result (23576); a
// member that is missing, not a pattern or cut short leaves its pattern empty.
#pragma once

#include <cstdint>
#include <cstdio>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct CvtBitmap;
struct CvtBitPattern;

// The glom file could not be opened, or its directory is damaged or too large.
inline constexpr int kGlomFileError = 23576;

// Opens the file and reads its directory into the record; 0 when it is open.
int open_glom_file(GEstate* ge, CvtFileRec* rec);
// The record's stream at the first member named `name`, or null (also when the file cannot be
// opened).
std::FILE* find_in_glom(GEstate* ge, CvtFileRec* rec, const char* name);
void close_glom_file(GEstate* ge, CvtFileRec* rec);
std::uint8_t flip_bits(std::uint8_t byte);
// Reads the member at the stream's position into the pattern (id, size, bits) when it is one.
void readPatternMember(GEstate* ge, std::FILE* stream, int id, CvtBitPattern* pattern);

// 0; 1 when the pattern array cannot be allocated; 23576 when the glom file fails.
int load_bit_patterns(GEstate* ge, CvtFileRec* rec, CvtBitmap* bitmap);
// A new record (the caller's, freed with gfree with its name and bits); null without memory.
CvtBitPattern* GetBuiltInPatternFromID(GEstate* ge, CvtFileRec* rec, int id);
// A new record viewing named fill `index` (its bits are the fill's); empty for an index outside
// the document's named fills.
CvtBitPattern* GetUserPatternFromID(GEstate* ge, void* ignored, int index);
// Index into the loaded patterns of the record's bitmap, or -1.
int getPatternById(GEstate* ge, CvtFileRec* rec, int id);
int getPatternByPercent(GEstate* ge, CvtFileRec* rec, int tenths);
// The loaded pattern at an index that getPatternById gave; null for -1.
const CvtBitPattern* loadedPattern(const CvtFileRec* rec, int index);

}  // namespace slideconv
