// Image things and their colour-depth conversions. Picture readers make an IMAGE thing of the
// file record's size, depth and resolution, fill it row by row and may then change its depth or
// colours; the image joins the current page's paint list and becomes the record's current thing.
// Every conversion that replaces a pixel buffer frees the old one.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct GEbox;
struct CvtFileRec;
struct Thing;

// Failure of cvtWriteScanline: the pixel buffer could not be grown.
inline constexpr int kScanlineNoMemory = 25609;

Thing* CvtImage(GEstate* ge, CvtFileRec* rec, int x, int y);
// Non-zero on success; unset (-1) resolutions become 75 dpi and depth 8 gets a new empty map.
int CvtImageThing(GEstate* ge, CvtFileRec* rec, int depth, int x, int y);
int CvtMakeThing(GEstate* ge, CvtFileRec* rec, int depth);
void mlCreateImgMask(GEstate* ge, Thing* image, CvtFileRec* rec, int fill);
// Stores row `row` (from 1) of the current image; *size tracks the pixel buffer's size.
int cvtWriteScanline(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, int row, int* size);
int cvtSetBit(GEstate* ge, CvtFileRec* rec, std::uint8_t* buffer, int bit, int flag);
void imageBox(const Thing* image, GEbox* out);
void CopyColorMap(GEstate* ge, CvtFileRec* rec, int map);
void cvtCheckImages(GEstate* ge, CvtFileRec* rec);
// Rebuilds the mask of an 8-bit image from its colour map: a pixel is opaque unless its entry
// is transparent.
void cvtRebuildMask(GEstate* ge, int ignored, Thing* image);

Thing* cvtColorToMono(GEstate* ge, CvtFileRec* rec, Thing* image, int replace);
Thing* cvtMonoTo8BitColor(GEstate* ge, CvtFileRec* rec, Thing* image);
int cvtTo24BitColor(GEstate* ge, CvtFileRec* rec);
void cvt24to8(GEstate* ge, CvtFileRec* rec);

void CvtColorsToGrays(GEstate* ge, CvtFileRec* rec);
void CvtAdjustIntensity(GEstate* ge, CvtFileRec* rec, int map, int percentage);
void AdjustCmap(GEstate* ge, CvtFileRec* rec, int amount);

int cvtScale(GEstate* ge, CvtFileRec* rec, int srcRowBytes, int srcRows, const std::uint8_t* src,
             int dstRowBytes, int dstRows, std::uint8_t* dst, int factor);
void cvtrot90(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
