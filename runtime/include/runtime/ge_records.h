// Records of the graphics model that the text runtime shares with it: the 16-bit character,
// points and paths, the palette colour and colour map, and the drawing attributes of one path
// (GEpathattr), which is also the fill record of a text run (TxFill). Declared here once; the
// graphics model of libslideconv uses these same records.
//
// Ownership is the holder's: the model's GEpathattr only refers to the document's names and maps,
// while a text run's TxFill owns copies of its colour names and pattern pixels (wq_text.h).
#pragma once

#include <cstdint>

// 16-bit character of model text; strings are 0-terminated arrays of it.
using TXStr = std::uint16_t;

struct GEpoint {
  std::int32_t x, y;
};

// One outline. A curved path is a list of segments: 2 points and 2 control points a segment.
struct GEpath {
  std::int32_t point_count;
  std::int32_t ctrl_count;  // 2 per segment for curves, 0 for a polyline
  GEpoint* points;
  GEpoint* ctrls;
};

// A palette entry: CMYK bytes with a transparency bit and a name unique inside its map.
struct GEcolor {
  std::uint32_t value : 31;  // carried and compared, never interpreted
  std::uint32_t transparent : 1;
  std::uint8_t cyan;
  std::uint8_t magenta;
  std::uint8_t yellow;
  std::uint8_t black;
  char* name;
};

struct GEcolormap {
  std::int32_t count;
  GEcolor* entries;
};

// Flag bits of GEpathattr.
inline constexpr std::uint32_t kPathAreaFilled = 0x2;
inline constexpr std::uint32_t kPathLineFilled = 0x4;
inline constexpr std::uint32_t kPathForegroundBlack =
    0x20;  // black drawn in the display's foreground
inline constexpr std::uint32_t kPathBlackAndWhite = 0x20 | 0x40 | 0x80 | 0x100;
inline constexpr std::uint32_t kPathFillGradient = 0x200;
inline constexpr std::uint32_t kPathLineGradient = 0x400;

// Fill (or line fill) section of a path's attributes.
struct GEpathfill {
  GEcolor fore;
  GEcolor back;
  std::int32_t type;
  std::int32_t index;
  std::int32_t grad_a;  // the gradient's angle
  std::int32_t pat_rows;
  std::int32_t pat_width;
  std::int32_t pat_depth;  // 1 or 8
  std::int32_t grad_b;     // first offset
  std::int32_t grad_c;     // second offset
  std::uint8_t* pat_pixels;
  TXStr* pat_name;
  GEcolormap* pat_cmap;
};

struct GEpathattr {
  GEpathfill fill;
  GEpathfill line;
  std::int32_t shadow_type;
  GEcolor shadow_color;
  std::int32_t shadow_x;
  std::int32_t shadow_y;
  std::int32_t line_style;
  std::int32_t line_thickness;
  std::int32_t words[3];
  std::int32_t draw_mode;
  std::uint32_t flags;
};

// The attribute block of a graphics thing is 56 words; the text runtime copies it as opaque words.
inline constexpr int kGEattrsWords = 56;
