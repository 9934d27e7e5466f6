// Record numbers of the two metafile formats, the names of the WMF functions, and the way WMF
// records compose their 32-bit values from two parameter words.
#pragma once

#include <cstdint>

#include "pictures/mf_state.h"

namespace slideconv {

enum class MfFunc : std::int16_t {
#define MF_FUNCTION(name, number) name = number,
#include "pictures/wmf_functions.def"
#undef MF_FUNCTION
  // Numbers of older writers, played as their present forms.
  EndOfFile = 0x0000,
  DeleteObjectOld = 0x00F0,
  CreatePenIndirectOld = 0x01FA,
  CreateBrushIndirectOld = 0x01FC,
};

struct MfFuncName {
  std::uint32_t function;
  const char* name;
};

// The entry of GDI_func_table for the function, or its last entry {0, "Unknown"}.
const MfFuncName& MfGetFunc(int function);

// The 32-bit value of two parameter words, low word first (both unsigned).
inline std::int32_t wmfColour(const MfRecord& r, std::int64_t i) {
  return static_cast<std::int32_t>(static_cast<std::uint16_t>(r.p(i)) |
                                   (std::uint32_t{static_cast<std::uint16_t>(r.p(i + 1))} << 16));
}

enum class EmrType : std::int32_t {
  HEADER = 1,
  POLYBEZIER = 2,
  POLYGON = 3,
  POLYLINE = 4,
  POLYBEZIERTO = 5,
  POLYLINETO = 6,
  POLYPOLYLINE = 7,
  POLYPOLYGON = 8,
  SETWINDOWEXTEX = 9,
  SETWINDOWORGEX = 10,
  SETVIEWPORTEXTEX = 11,
  SETVIEWPORTORGEX = 12,
  SETPIXELV = 15,
  SETMAPMODE = 17,
  SETBKMODE = 18,
  SETPOLYFILLMODE = 19,
  SETROP2 = 20,
  SETSTRETCHBLTMODE = 21,
  SETTEXTALIGN = 22,
  SETTEXTCOLOR = 24,
  SETBKCOLOR = 25,
  MOVETOEX = 27,
  INTERSECTCLIPRECT = 30,
  SCALEVIEWPORTEXTEX = 31,
  SCALEWINDOWEXTEX = 32,
  SAVEDC = 33,
  RESTOREDC = 34,
  SELECTOBJECT = 37,
  CREATEPEN = 38,
  CREATEBRUSHINDIRECT = 39,
  DELETEOBJECT = 40,
  ELLIPSE = 42,
  RECTANGLE = 43,
  ROUNDRECT = 44,
  ARC = 45,
  CHORD = 46,
  PIE = 47,
  CREATEPALETTE = 49,
  EXTFLOODFILL = 53,
  LINETO = 54,
  ARCTO = 55,
  BEGINPATH = 59,
  ENDPATH = 60,
  CLOSEFIGURE = 61,
  FILLPATH = 62,
  STROKEANDFILLPATH = 63,
  STROKEPATH = 64,
  ABORTPATH = 68,
  STRETCHBLT = 77,
  STRETCHDIBITS = 81,
  EXTCREATEFONTINDIRECTW = 82,
  EXTTEXTOUTA = 83,
  EXTTEXTOUTW = 84,
  POLYBEZIER16 = 85,
  POLYGON16 = 86,
  POLYLINE16 = 87,
  POLYBEZIERTO16 = 88,
  POLYLINETO16 = 89,
  POLYPOLYLINE16 = 90,
  POLYPOLYGON16 = 91,
  CREATEMONOBRUSH = 93,
  CREATEDIBPATTERNBRUSHPT = 94,
  EXTCREATEPEN = 95,
};

}  // namespace slideconv
