// The BMP reader: a Windows bitmap file named in the record, or a bare device-independent bitmap
// (information header, colour table and pixels, no file header) held in memory, becomes an IMAGE
// on the current page. 1-bit pictures become 1-bit images drawn in the table's entry 0 ("color_fg"
// of map 0, background "color_bg"), 4- and 8-bit pictures 8-bit images with a map of their own,
// 16-, 24- and 32-bit pictures 24-bit images.
//
// Headers are checked against the bytes there: a picture that promises more than it holds gives
// 25608. Also here: the process-wide colour-reduction table of the exported colour routines.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/mf_bytes.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

struct BmpFileHeader {
  std::uint16_t type;
  std::uint32_t size;
  std::uint16_t reserved1, reserved2;
  std::uint32_t offset;  // of the pixel data from the start of the file
};

struct BmpInfoHeader {
  std::int32_t size;  // 12 for the core form, else the header's length
  std::int32_t width;
  std::int32_t height;  // negative for a top-down bitmap
  std::uint16_t planes;
  std::int16_t bits;
  std::uint32_t compression;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  std::int32_t imageSize;     // the header's, or the size of uncompressed rows when it gives none
  bool imageSizeGiven;
  std::int32_t xPixelsPerMetre, yPixelsPerMetre;
  std::uint32_t coloursUsed, coloursImportant;
  std::vector<std::int32_t> colours;  // 0x00BBGGRR
};

// The presentation entry: a bare bitmap in memory under the presentation reader contract.
int bmpReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t place);
// Reads a bitmap through the byte source, or from the file named in the record when there is
// none. 0; 1 without a source and a file; 25608 for a damaged picture; 25609 without memory.
int bmpRead(GEstate* ge, CvtFileRec* rec, MfByteSource source);

void BmpReadFileHeader(GEstate* ge, CvtFileRec* rec, BmpFileHeader* header, MfReader& in);
// The information header, the colour table or bit-field masks; 0 or 25608. With the file's
// pixel offset (0 for a bare bitmap), masks that leave no room before the pixels are not there.
int BmpReadBitmapInfo(GEstate* ge, CvtFileRec* rec, BmpInfoHeader* info, MfReader& in,
                      std::uint32_t pixelOffset);
// The run-length encoded pixel bytes; uncompressed rows are left to BmpProcessBitmap, which reads
// them one at a time (when the input can tell, it is checked to hold them all). 0 or 25608.
int BmpReadBitmapData(GEstate* ge, CvtFileRec* rec, std::vector<std::uint8_t>* data,
                      const BmpInfoHeader& info, MfReader& in);
// Makes the image and fills it from the encoded bytes or the rows that follow in the input;
// 0, 25608 (the image is taken away again when the rows end early) or 25609.
int BmpProcessBitmap(GEstate* ge, CvtFileRec* rec, const BmpInfoHeader& info,
                     const std::vector<std::uint8_t>& data, MfReader& in);
// Gives the document its colour map 0 when it has none.
void BmpInitColorMap(GEstate* ge, CvtFileRec* rec);
// The first entry of the map with these inks, transparency and value, else a new one by that name.
int bmp_getColormapEntry(int map, const char* name, int transparent, std::int32_t value, int cyan,
                         int magenta, int yellow, int black, GEstate* ge);
// Writes the message and a newline to the standard error stream.
void BmpError(const char* message);

// The colour-reduction table: up to 256 colours (blue x 65536 + green x 256 + red), kept for the
// life of the process. BmpPutColor24 answers the index of an equal colour, appends a new one
// while there is room, and else merges the colour into the nearest entry.
int BmpPutColor24(int blue, int green, int red);
int BmpPutColor16(int pixel);
const std::int32_t* BmpColorTable();
int BmpColorTableSize();

}  // namespace slideconv
