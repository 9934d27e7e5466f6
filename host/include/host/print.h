// The host's print service and its drawing layer: what a print job records
// into the print stream (the runtime's SE device, runtime/se_device.h) and
// how the finished spool file becomes output.
//
// A job opens the stream on a spool file (SEinit), names the device and the
// file (SEhackname, SEhackfilename), sets the colour device (PFSetColordev,
// recorded into the stream), draws pages (se_newpage, TmPolyline and texts
// through the text runtime while TmAmSE is set), ends the stream (SEterm)
// and hands the file to WqPrintFinish2, which writes PostScript (base-35
// fonts re-encoded for Latin-1) and turns it into PDF or PNG pages through
// Ghostscript, or keeps the PostScript itself, by the destination's suffix.
// The spool file is deleted whatever the outcome. docs/formats/print-stream.md
// describes the records the service reads.
#pragma once

#include <cstdint>

#include "host/api.h"
#include "host/macro_values.h"

extern "C" {

// A colour-table entry as the drawing attribute record carries it: a value
// word (transparency on top), the four inks, the entry's name.
typedef struct TmColorEntry {
  uint32_t value;
  uint8_t c, m, y, k;
  const char* name;
} TmColorEntry;

// Bits of TmDrawAttrs::flags.
#define TM_DRAW_FILL 0x2u             // fill the polygon
#define TM_DRAW_STROKE 0x4u           // stroke the outline
#define TM_DRAW_ABSOLUTE_ORIGIN 0x8u  // the pattern offsets are the origin
#define TM_DRAW_DEFAULT_FG 0x20u      // the default foreground, not fillFg
#define TM_DRAW_DEFAULT_BG 0x40u      // the default background, not fillBg
#define TM_DRAW_DEFAULT_LINE 0x80u    // the default line colour, not lineColour

// The drawing attribute record of TmPolyline. Fill types: 5 a grey of
// fillPattern thousandths of the foreground over the background; 0 and 2 the
// host's numbered patterns 1-20 (0 a solid foreground); 1 the 16 x 16
// stipple (two bytes a row); 3 and 4 solid. Draw mode 4 draws, 0 erases to
// the background. Dash styles: 0 solid, 2 and 4 the host's broken lines.
typedef struct TmDrawAttrs {
  TmColorEntry fillFg;
  TmColorEntry fillBg;
  int32_t fillType;
  int32_t fillPattern;
  int32_t stippleWidth;
  int32_t stippleHeight;
  int32_t fillKind;
  int32_t patOffsetX;
  int32_t patOffsetY;
  const uint8_t* stipple;
  TmColorEntry lineColour;
  int32_t drawMode;
  int32_t fillWords[3];
  int32_t dashStyle;
  int32_t lineWidth;
  int32_t lineKind;
  int32_t styleWord;
  uint32_t flags;
} TmDrawAttrs;

// One polyline: count points of 32-bit device coordinates (x, y).
typedef struct TmPoint {
  int32_t x, y;
} TmPoint;
typedef struct TmPolyDesc {
  int32_t count;
  int32_t reserved1;
  const TmPoint* points;
  int32_t reserved2;
} TmPolyDesc;

// A rectangle {x, y, width, height} in device units.
typedef struct TmRect32 {
  int32_t x, y, width, height;
} TmRect32;

// Draws polylines on a target, filled and stroked as the attributes say and
// clipped to the rectangle (null: no clip). While TmAmSE is set they go into
// the print stream as one polylines record (device units are mils); without
// it the target is the X window of a host window, addressed in window mils
// at the screen's scale (any other target draws nothing). 0.
HOST_API int TmPolyline(void* target, int32_t count, const TmDrawAttrs* attrs,
                        const TmPolyDesc* polylines, const TmRect32* clip, int32_t reserved);

// The print stream's device name ("Printer") and spool file name, written by
// the job after SEinit; the service reads the file the name gives.
#define SE_HACK_NAME_SIZE 64
#define SE_HACK_FILENAME_SIZE 1026
HOST_API extern char SEhackname[SE_HACK_NAME_SIZE];
HOST_API extern char SEhackfilename[SE_HACK_FILENAME_SIZE];

// The colour device of the job: 0 prints greys, any other value colour.
// Recorded into an open stream (printer control 1).
HOST_API void PFSetColordev(int32_t colour);

// The print finish of a job: the spool file SEhackfilename names is printed
// to the destination textA names (by its suffix: ".pdf" one PDF file,
// ".png" one PNG file a page at 300 dpi, the first page under the name and
// later ones with "-2", "-3", ... before the suffix, ".ps" the PostScript;
// a relative name from the process's working folder). The spool file is deleted whatever the
// outcome. 0, or an error number with *title "Print failed" and *detail the
// reason (both the host's static texts, valid until the next call).
HOST_API int32_t WqPrintFinish2(const char* textA, int32_t intA, const char* textB, int32_t intB,
                                const char* docName, const char* printerKind, int32_t zero,
                                int32_t landscape, MoxData finishArray, const char** title,
                                const char** detail);

// A finished print file (a spool file or PostScript) printed to an output
// named as WqPrintFinish2's destination; the file is kept. 0, or an error
// number with the two texts as above.
HOST_API int32_t WqPrintFile(const char* file, const char* output, const char** title,
                             const char** detail);

}  // extern "C"
