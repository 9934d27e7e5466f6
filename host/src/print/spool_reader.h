// The reader of the print stream's spool file (the SE serial file, described
// in docs/formats/print-stream.md): the 36-byte prelude, then records of
// big-endian words at even offsets, each opened by its opcode and closed by
// the word -1, the last one the terminate record.
//
//   file     := prelude record* terminate
//   prelude  := "SE serial file V4\n" "string 2\n" "string 3\n"
//   record   := opcode fields 0xFFFF
//
// Every count is checked against the bytes left before anything is read or
// reserved, so a damaged file ends the read with a reason and never reads
// past the data. The reader hands each record, decoded, to a visitor in file
// order; it keeps nothing between records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host::print {

struct SpoolColour {
  uint8_t c = 0, m = 0, y = 0, k = 0;
  bool transparent = false;
};

struct SpoolPoint {
  int32_t x = 0, y = 0;
};

struct SpoolPath {
  std::vector<SpoolPoint> points;
  std::vector<SpoolPoint> ctrls;
};

// One fill section (area or line) of a path attribute block.
struct SpoolFill {
  bool painted = false;
  int16_t kind = 0, value = 0, angle = 0, offset1 = 0, offset2 = 0;
  int16_t rows = 0, width = 0, depth = 0;
  std::vector<uint8_t> bits;  // rows x (((width x depth + 15) / 16) x 2) bytes
  std::vector<SpoolColour> colours;
};

struct SpoolPathAttrs {
  SpoolFill fill;
  int16_t shadowKind = 0, shadowX = 0, shadowY = 0;
  int16_t lineStyle = 0, lineWidth = 0;
  SpoolFill line;
  SpoolColour fillFg, fillBg, lineFg, lineBg, shadow;
  int16_t drawMode = 3;
  uint16_t flags = 0;  // the flag items by their GEpathattr bits (0x1 ... 0x100)
};

struct SpoolPage {
  int16_t landscape = 0;
  int32_t width = 0, height = 0, leftMargin = 0;
  std::array<int32_t, 3> more{};      // a5-a7
  std::array<uint8_t, 32> blocks{};   // the two 16-byte blocks
  std::array<int32_t, 3> trailing{};  // a10-a12
};

struct SpoolPolylines {
  std::vector<SpoolPath> paths;
  SpoolPathAttrs attrs;
  std::array<uint8_t, 16> block{};
  std::vector<SpoolPath> clips;  // clip paths, intersected
};

struct SpoolArc {
  int16_t x = 0, y = 0, width = 0, height = 0, start = 0, extent = 0;
  SpoolPathAttrs attrs;
};

struct SpoolSegment {
  int32_t x = 0, y = 0, width = 0;
  std::vector<uint16_t> chars;
  bool ruled = false;
  std::array<int32_t, 4> rule{};  // start x, y, end x, y on the baseline
};

struct SpoolRun {
  std::string family;
  int32_t weight = 0, slant = 0, size = 0;  // size in 1/10,000 point
  int32_t underline = 0, struck = 0;
  std::array<int32_t, 4> ink{};  // cyan, magenta, yellow, black 0-255
  std::array<int16_t, 2> codes{};
  std::array<int32_t, 4> transform{};  // angle, x scale, y scale, shear
  std::array<int32_t, 4> colours{};
  bool hasFill = false;
  SpoolPathAttrs fill;
  std::string fontName;  // the font record's name
  int32_t ulPosition = 0, ulThickness = 0, strikeOffset = 0;
  std::vector<SpoolSegment> segments;
};

struct SpoolText {
  int32_t pass = 0;
  std::array<int32_t, 4> transform{};
  int32_t zoomX = 1000, zoomY = 1000;
  std::array<int32_t, 3> passFlags{};
  std::array<int32_t, 4> clip{};  // x, y, width, height; all 0 for none
  std::vector<SpoolRun> runs;
};

struct SpoolImage {
  int16_t mode = 3;
  std::array<uint8_t, 4> fg{}, bg{};
  int32_t x = 0, y = 0, width = 0, height = 0;
  int16_t depth = 0;
  std::array<int32_t, 10> outline{};
  int32_t rowBytes = 0;
  std::vector<uint8_t> pixels;
  int32_t maskRowBytes = 0;
  std::vector<uint8_t> mask;
  std::vector<SpoolColour> map;
  std::array<uint8_t, 16> block{};
  std::string eps;
};

struct SpoolControl {
  int32_t code = 0;
  std::string text;
};

// What a reader of the records does with them; every record it does not
// override is passed over.
class SpoolVisitor {
 public:
  virtual ~SpoolVisitor() = default;
  virtual void Page(const SpoolPage&) {}
  virtual void Polylines(const SpoolPolylines&) {}
  virtual void Arc(const SpoolArc&) {}
  virtual void Text(const SpoolText&) {}
  virtual void Image(const SpoolImage&) {}
  virtual void Clip(const std::array<int32_t, 4>&) {}
  virtual void Save() {}
  virtual void Restore() {}
  virtual void Control(const SpoolControl&) {}
  // The records kept for the host's drawing events (set window, graphics
  // mode, tab stops, image text): their opcode and words.
  virtual void Passed(int opcode, const std::vector<int16_t>&) {}
};

struct SpoolResult {
  bool ok = false;
  std::string reason;  // why the read stopped, with the byte offset
  int pages = 0;
  int records = 0;
};

// Reads the spool file's bytes, handing every record to the visitor.
[[nodiscard]] SpoolResult ReadSpool(const uint8_t* data, size_t size, SpoolVisitor& visitor);

inline constexpr char kSpoolPrelude[] = "SE serial file V4\nstring 2\nstring 3\n";
inline constexpr size_t kSpoolPreludeSize = sizeof kSpoolPrelude - 1;

// Printer control codes the service itself records.
inline constexpr int32_t kControlColourDevice = 1;  // text: the colour device in decimal

}  // namespace host::print
