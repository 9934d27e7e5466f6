// Routines the picture importers share: metafile arc angles, the colour-text parser with its
// rgb.txt look-up, word and hex-digit scanning, byte swapping, big-endian values, the header of a
// binary PPM picture, and the rotation of a presentation shape's path through the document's
// point transform.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Whole degrees counter-clockwise from 3 o'clock to tenths clockwise from 12, end after start.
void CvtAngles(int* start, int* end);

// A new 8-byte block (gloc) with R, G, B in its first three bytes, or null. The colour file is
// kept open between look-ups until a call with the closing flag, which answers null.
std::uint8_t* WQParseColor(GEstate* ge, CvtFileRec* rec, const char* text, int closing);

int Hexit(int c);
const char* SkipWhite(const char* s);
const char* SkipTillWhite(const char* s);
const char* WQNextWord(const char* s);
void Swapshort(std::uint8_t* buffer, int length);
void Swaplong(std::uint8_t* buffer, int length);
unsigned long memToVal(const std::uint8_t* bytes, int n);
void valToMem(unsigned long value, std::uint8_t* buffer, int n);
void ppm_writeppminit(std::FILE* stream, int width, int height);

// The document's point transform, when one is armed (ge_state.h).
void cvt_shearer(GEstate* ge, int* x, int* y);

}  // namespace slideconv
