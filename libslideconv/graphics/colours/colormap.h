// Colour maps of the graphics document. Every colour of the model is an index into one of the
// document's maps; map 0 is the document palette. Entries are CMYK bytes with a transparency bit
// and a name that is unique inside its map. The GEstate owns the map array, each map owns its
// entries and each entry its name; all blocks go through gloc/regloc/gfree.
#pragma once

#include <cstdint>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEfill;

using ::GEcolor;
using ::GEcolormap;

// A growable array of maps, the shape the document keeps ({count, maps}).
struct GEcolormapArray {
  std::int32_t count;
  GEcolormap* maps;
};

int MakeNewCmap(GEstate* ge, CvtFileRec* rec);
int loadCmapEntry(GEstate* ge, int map, const char* name, int transparent, unsigned value, int cyan,
                  int magenta, int yellow, int black);
int mlLoadCmapEntry(GEstate* ge, int map, const char* name, unsigned value, int cyan, int magenta,
                    int yellow, int black, int transparent);
int NoDupLoadCmapEntry(GEstate* ge, CvtFileRec* rec, int map, int cyan, int magenta, int yellow,
                       int black, int transparent, const char* name);
int NoDupLoadRGBCmapEntry(GEstate* ge, CvtFileRec* rec, int map, int bits, int r, int g, int b,
                          int transparent);
int NoDupLoadRGBCmapEntryWithName(GEstate* ge, CvtFileRec* rec, int map, int bits, int r, int g,
                                  int b, int transparent, const char* name);
int LoadRGBCmapEntry(GEstate* ge, CvtFileRec* rec, int map, int bits, int r, int g, int b,
                     int transparent, const char* name);
void ExtractRGBCmapEntry(GEstate* ge, CvtFileRec* rec, int map, int i, int* r, int* g, int* b);
int CmapperfromRGB(GEstate* ge, CvtFileRec* rec, const std::uint8_t* reds,
                   const std::uint8_t* greens, const std::uint8_t* blues, int n, int newMap,
                   int transparent);
int NewCmapperfromRGB(GEstate* ge, CvtFileRec* rec, const std::uint8_t* reds,
                      const std::uint8_t* greens, const std::uint8_t* blues, int n, int newMap,
                      const std::uint8_t* transparencies);
int getColormapEntryByName(GEstate* ge, int map, const char* name);
char* geVerifyColorNameCollision(GEstate* ge, int map, const char* name);
int foundColor(GEstate* ge, const GEcolor* entry, const char* name, int transparent, unsigned value,
               int cyan, int magenta, int yellow, int black);
int geCheckForColorMatch(GEstate* ge, int map, const char* name, int transparent, unsigned value,
                         int cyan, int magenta, int yellow, int black, int* index);
int getColormapEntry(void* ignored, GEstate* ge, int map, const char* name, int transparent,
                     unsigned value, int cyan, int magenta, int yellow, int black);
int grGetTempColor(GEstate* ge, int cyan, int magenta, int yellow, int black, int transparent,
                   unsigned value, int* index);
void gDeleteColor(GEstate* ge, int map, int i);
int foundCmap(GEstate* ge, const GEcolormap* a, const GEcolormap* b);
void copyCmap(GEstate* ge, const GEcolormap* src, GEcolormap* dst);
int addCmap(GEcolormapArray* maps, const GEcolormap* map);
void freeCmap(GEstate* ge, GEcolormap* map);
void deleteCMap(GEstate* ge, int map);
int reduceCmapRefInFills(GEstate* ge, GEfill* fill, int deleted);
int readColormap();

}  // namespace slideconv
