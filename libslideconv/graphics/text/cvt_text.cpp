// Text services of the conversion. See cvt_text.h.
#include "graphics/text/cvt_text.h"

#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"

namespace slideconv {

namespace {

struct PatternDensity {
  int pattern;
  int density;  // tenths of a percent
};

// Searched in both directions, so patterns and densities must each stay unique. Densities go in
// steps of 125, which is 12.5 percent.
constexpr PatternDensity kDensities[] = {{1, 0},    {2, 250},  {3, 500},  {4, 750}, {5, 1000},
                                         {13, 125}, {11, 375}, {22, 625}, {14, 875}};

}  // namespace

int CvtMbToWStr(GEstate* ge, const char* s, TXStr* dst) { return MultiToWideStr(ge, s, dst); }

// Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9. dst needs
// room for the text and its terminator; a null s gives an empty string. The count returned leaves
// the terminator out.
int MultiToWideStr(GEstate*, const char* s, TXStr* dst) {
  int n = 0;
  if (s)
    for (; s[n]; ++n) dst[n] = static_cast<unsigned char>(s[n]);
  dst[n] = 0;
  return n;
}

void CvtWStrToMb(GEstate* ge, const TXStr* s, char* dst) { WideToMultiStr(ge, s, dst); }

// Keeps the low byte of each unit, so only characters up to 0xFF survive the round trip.
void WideToMultiStr(GEstate*, const TXStr* s, char* dst) {
  int n = 0;
  if (s)
    for (; s[n]; ++n) dst[n] = static_cast<char>(s[n] & 0xFF);
  dst[n] = '\0';
}

int CvtAddFont(GEstate* ge, CvtFileRec*, const char* face) { return GetFontIndex(ge, face); }

// The index is also left in rec->attrs.face, so the call changes the record's current face.
int CvtGetIndexToWqFonts(GEstate* ge, CvtFileRec* rec, const char* face) {
  const int index = CvtAddFont(ge, rec, face ? face : "Times");
  rec->attrs.face = index;
  return index;
}

// Rounds to a menu size: 12 and 13 give 12, 17 gives 18, anything above 30 gives 36.
int GetWqFontSize(GEstate*, int points) {
  if (points <= 7) return 6;
  if (points <= 9) return 8;
  if (points <= 11) return 10;
  if (points <= 13) return 12;
  if (points <= 16) return 14;
  if (points <= 21) return 18;
  if (points <= 30) return 24;
  return 36;
}

// A pattern missing from the table comes back unchanged.
int CvtGetPercentFill(GEstate*, int pattern) {
  for (const PatternDensity& d : kDensities)
    if (d.pattern == pattern) return d.density;
  return pattern;
}

// Needs an exact density: 250 gives pattern 2, but 300 gives 1, as does 0.
int CvtGetPatnFromPercent(GEstate*, int density) {
  for (const PatternDensity& d : kDensities)
    if (d.density == density && density != 0) return d.pattern;
  return 1;
}

// Reuses the first transparent entry of palette 0 and adds one only when there is none. An unknown
// keyword leaves attrs alone, though the entry may have been added.
void SetToTransparent(GEstate* ge, CvtFileRec*, GEattrs* attrs, int keyword) {
  if (ge->colormaps.count == 0) MakeNewCmap(ge, nullptr);
  const GEcolormap& palette = ge->colormaps.maps[0];
  int index = -1;
  for (int i = 0; i < palette.count && index < 0; ++i)
    if (palette.entries[i].transparent) index = i;
  if (index < 0) index = mlLoadCmapEntry(ge, 0, XLT("Transparent"), 0, 0, 0, 0, 0, 1);
  switch (keyword) {
    case kKwBACKGROUND_COLOR:
    case kKwBACK_COLOR:
      attrs->fillBack = index;
      break;
    case kKwFOREGROUND_COLOR:
    case kKwFORE_COLOR:
      attrs->fillFore = index;
      break;
    case kKwLINE_BACKGROUND_COLOR:
    case kKwLINE_BACK_COLOR:
      attrs->lineBack = index;
      break;
    case kKwLINE_FOREGROUND_COLOR:
    case kKwLINE_FORE_COLOR:
      attrs->lineFore = index;
      break;
    default:
      break;
  }
}

}  // namespace slideconv
