// Test API of the host's print service: a spool file read back through the
// service's own reader into pages of texts and polylines, the print
// finishes the service was asked for, and the stand-in printer's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"

namespace hosttest {

struct PrintedText {
  int32_t x = 0, y = 0;    // start of the segment's baseline, page mils
  int32_t width = 0;       // the segment's width, mils
  std::string text;        // its characters (codes above 255 as '?')
  std::string font;        // the run's font record ("Helvetica Roman")
  std::string postScript;  // its base-35 name ("Helvetica")
  int32_t size = 0;        // 1/10,000 point
  int32_t ink[4] = {};     // cyan, magenta, yellow, black
  int32_t clip[4] = {};    // the text's clip, all 0 for none
};

struct PrintedPolyline {
  std::vector<std::vector<int32_t>> paths;  // x0, y0, x1, y1, ...
  bool fill = false, stroke = false;
  int32_t fillType = 0, fillPattern = 0;
  int32_t lineWidth = 0, dashStyle = 0, drawMode = 0;
  uint8_t fillInk[4] = {}, lineInk[4] = {};  // c, m, y, k
  std::vector<int32_t> clip;                 // the first clip path's points, empty for none
};

struct PrintedPage {
  int32_t width = 0, height = 0, landscape = 0, leftMargin = 0;
  std::vector<PrintedText> texts;
  std::vector<PrintedPolyline> polylines;
};

struct PrintedSpool {
  bool ok = false;
  std::string reason;
  int32_t colourDevice = -1;  // from the stream's printer control, -1 when none
  std::vector<PrintedPage> pages;
};

// Reads a spool file (or its bytes) back through the service's reader.
HOST_API PrintedSpool ReadPrintSpool(const std::string& path);
HOST_API PrintedSpool ReadPrintSpoolBytes(const std::string& bytes);
// The PostScript the service writes of spool bytes (to a memory stream), and
// whether the spool read to its end.
HOST_API std::string PrintSpoolAsPostScript(const std::string& bytes, bool* complete);

// WqPrintFinish2 calls since the last reset, and, while recording is on, the
// spool of the last one as it was handed over (read before the finish
// deletes it) with its destination.
HOST_API void RecordPrintFinishes(bool on);
HOST_API int PrintFinishCount();
HOST_API const PrintedSpool& LastPrintedSpool();
HOST_API std::string LastPrintDestination();
HOST_API void ResetPrintFinishes();

// Makes the stand-in printer print in one colour (TmDchar's feature bit), or
// in colour again.
HOST_API void SetPrinterOneColour(bool oneColour);

}  // namespace hosttest
