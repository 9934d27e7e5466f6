// Records of one rendering: the bitmap the rasteriser draws into (CvtBitmap) with the fill and dash
// patterns loaded for it, and the fill map of one drawing operation (CvtFillMap). Both hang from
// the conversion record while they live: the bitmap from init_bmap to free_bmap, a fill map from
// create_gmap to destroy_fillmap. Each owns its buffers; a bitmap owns its patterns.
//
// The bitmap always draws three bytes a pixel (red, green, blue; white where nothing is painted)
// with a mask of the painted pixels. A rendering asked for at depth 1 is reduced when its image is
// made: white clears a bit, any other colour sets it. The buffers may hold more room than the
// bitmap's size (stride, mask_stride, room_width, room_height), so that growing it column by
// column does not copy it at every column.
#pragma once

#include <cstdint>

namespace slideconv {

// A 1-bit tile: rows top to bottom of row_bytes bytes, leftmost pixel in the most significant bit,
// a set bit meaning foreground. A pattern without bits paints nothing of its own.
struct CvtBitPattern {
  std::int32_t id;
  char* name;  // owned
  std::int32_t width, height;
  std::int32_t row_bytes;
  std::uint8_t* bits;  // owned (a user pattern's bits are its named fill's)
};

// Dash lengths in pixels, alternately drawn and skipped, starting with a drawn dash.
struct CvtDashPattern {
  std::int32_t spare;
  std::int32_t count;
  std::int32_t total;
  std::int32_t lengths[10];
};

inline constexpr int kDashPatterns = 7;

struct CvtBitmap {
  std::int32_t pattern_count;
  CvtBitPattern* patterns;
  std::int32_t dash_count;
  CvtDashPattern dashes[kDashPatterns];
  std::int32_t origin_x, origin_y;  // mils of pixel (0, 0)
  std::int32_t margins[4];
  std::int32_t width, height;
  std::uint32_t image_size;  // height * image_row_bytes
  std::uint32_t mask_size;   // height * mask_row_bytes
  std::int32_t mask_row_bytes;
  std::int32_t image_row_bytes;  // 3 * width while drawing
  std::int32_t depth;            // of the image made: 1 or 24
  std::int32_t res_x, res_y;
  std::uint8_t* image;  // rows of stride bytes, room_height of them
  std::uint8_t* mask;   // rows of mask_stride bytes
  std::int32_t clip_x, clip_y, clip_width, clip_height;  // the width and height cap the growth
  std::int32_t stride, mask_stride;
  std::int32_t room_width, room_height;
};

struct CvtFillMap {
  std::int32_t origin_x, origin_y;  // raster pixel of the map's (0, 0)
  std::int32_t width, height;
  std::int32_t row_bytes;       // 3 * width
  std::int32_t mask_row_bytes;  // ((width + 15) >> 3) & ~1
  std::uint8_t* pixels;         // red, green, blue; 255 where nothing is painted
  std::uint8_t* mask;           // set = painted
};

// One member of the fill pattern glom file: its name and its offset in the file.
struct GlomEntry {
  char name[16];
  std::int32_t offset;
};

// Mask bits of a byte, leftmost pixel first.
inline constexpr std::uint8_t bytMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

}  // namespace slideconv
