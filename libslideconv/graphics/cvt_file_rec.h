// CvtFileRec: the state of one conversion pass over one input or output. It holds the current
// attributes for the next Thing, the reader's memory of the last geometry values, the stream and
// memory buffers, the coder state, the current image parameters, the tokenizer's fields and the
// writer's memory. The caller allocates and zeroes it and calls mlInit; the record owns its text
// buffer (freed by mlCleanupCvt) and its memory buffers; the stream is closed by cvtCloseFile.
#pragma once

#include <cstdint>
#include <cstdio>

#include "graphics/ge_attrs.h"
#include "graphics/thing.h"
#include "runtime/file_header.h"

namespace slideconv {

struct GEstate;
struct Thing;
struct CvtFileRec;
struct pptConvState;
struct CvtBitmap;
struct CvtFillMap;
struct GlomEntry;
struct pptObjectSlot;

// Flag bits.
inline constexpr std::uint32_t kCvtOldRevision = 0x4;
inline constexpr std::uint32_t kCvtWideChars = 0x40;
inline constexpr std::uint32_t kCvtStdLine = 0x80;
inline constexpr std::uint32_t kCvtColormapsRead = 0x100;
inline constexpr std::uint32_t kCvtFacesRead = 0x200;
inline constexpr std::uint32_t kCvtCallbacksRead = 0x400;
inline constexpr std::uint32_t kCvtFillsRead = 0x800;
inline constexpr std::uint32_t kCvtStylesRead = 0x1000;
inline constexpr std::uint32_t kCvtPageRead = 0x2000;
inline constexpr std::uint32_t kCvtSessionRead = 0x4000;
inline constexpr std::uint32_t kCvtPartsRead = 0x8000;
inline constexpr std::uint32_t kCvtTagsRead = 0x10000;
inline constexpr std::uint32_t kCvtPage1 = 0x20000;
inline constexpr std::uint32_t kCvtPage2 = 0x40000;
inline constexpr std::uint32_t kCvtPictureRead = 0x80000;
inline constexpr std::uint32_t kCvtTemplateRead = 0x100000;
inline constexpr std::uint32_t kCvtRawBytes = 0x400000;
inline constexpr std::uint32_t kCvtOutputToMemory = 0x1000000;
inline constexpr std::uint32_t kCvtTransparent = 0x2000000;
inline constexpr std::uint32_t kCvtWordsOnly = 0x10000000;
inline constexpr std::uint32_t kCvtEndOfInput = 0x20000000;

inline constexpr int kCvtTextBlock = 256;  // text buffer growth step

// Bits of the second and third flags words.
inline constexpr std::uint32_t kCvtBareDib =
    0x1;  // second: the BMP reader's input has no file header
inline constexpr std::uint32_t kCvtRasterGcMade = 0x8000;    // second: the rasteriser's Gc1 made
inline constexpr std::uint32_t kCvtSizeGiven = 0x400000;     // second: bitmap size in rows, columns
inline constexpr std::uint32_t kCvtDisplayOpened = 0x20000;  // third: cvtInitFonts opened Dpy

using CvtGetc = int (*)(GEstate*, CvtFileRec*);
using CvtUngetc = int (*)(GEstate*, CvtFileRec*, int);
using CvtFgets = char* (*)(GEstate*, CvtFileRec*, char*, int);

// Image data compression (table cmp) and encoding (table enc).
enum class CvtCompression : std::int32_t { RAW = 1, RUN = 2, LZW = 3 };
enum class CvtEncoding : std::int32_t { HEX = 0, BIT6 = 1 };

struct CvtFileRec {
  std::uint32_t flags;
  std::uint32_t reader_flags;
  GEattrs attrs;  // given to the next Thing made from this record
  std::int32_t layer;
  std::int32_t cmap;
  std::int32_t page;
  std::int32_t slide_info[11];
  std::int32_t hdr_ftr[16];
  std::int32_t version[3];
  std::int32_t doc_size[2];
  std::int32_t arc_start, arc_end;
  std::int32_t sides;
  std::int32_t text_off[2];
  std::int32_t radius[2];
  std::int32_t scale_corners;
  std::int32_t position[2];
  std::int32_t sshape[13];
  std::int32_t lshape[11];
  std::int32_t template_flags[4];
  void* importer;           // the presentation importer's own state
  pptConvState* ppt_shape;  // the presentation shape being converted, or null
  std::int32_t area[4];
  std::int32_t placement[4];
  std::int32_t field_width;
  std::int32_t v_align;
  char path_buf[1025];
  char name_buf[1027];
  char* name;
  char* path;  // null selects memory input
  CvtGetc get_char;
  CvtUngetc unget_char;
  CvtFgets get_line;
  const char* mem_in_start;
  const char* mem_in_pos;
  char* mem_out_start;
  char* mem_out_pos;
  char* mem_out_end;
  std::FILE* stream;
  std::uint8_t bit6_in_byte;
  std::uint8_t bit6_out_byte;
  std::uint8_t* lzw_mem;
  std::int32_t bit6_phase;
  std::int32_t image_rows, image_columns;
  std::int32_t image_depth;
  std::int32_t res_x, res_y;
  std::int32_t scan_length;  // bytes cvtWriteScanline copies a row
  CvtCompression compression;
  CvtEncoding encoding;
  std::int32_t quant_mode;  // 24-to-8-bit method: 0 quick, 2 best, other slow
  const char* color_dir;    // third folder searched for "wqrgb.txt", or null
  std::uint32_t flags2;     // second flags word
  std::int32_t trace;       // picture readers print what they read instead of drawing it
  std::uint32_t flags3;     // third flags word
  char* eps;
  std::int32_t eps_length;
  std::int32_t cur_x, cur_y;
  std::int32_t text_blocks;
  char* text_buf;
  char* comment;
  std::int32_t comment_length;
  std::int32_t token_class, token_id, value_count;
  void* values;
  ::AFileInfo header_info;  // the document header read or to be written
  Thing* current_thing;
  Thing* saved_paint_group;
  void* current_context;
  std::int32_t writer_counters[2];
  std::int32_t line_counter;
  std::int32_t next_part_id;
  std::int32_t pushed_back;
  std::int32_t input_length;
  std::int32_t mem_in_size;
  Thing* target_placeholder;
  // The presentation import's directories and display (texts owned elsewhere).
  const char* system_dir;
  const char* display_name;
  const char* lang_dir;
  const char* temp_dir;
  // The rasteriser: the bitmap of the rendering under way, the fill map of the operation under
  // way, the fill pattern glom file while it is open (stream, directory and member count), and
  // the document while a text box is displayed.
  CvtBitmap* bitmap;
  CvtFillMap* fill_map;
  std::FILE* glom_stream;
  GlomEntry* glom_dir;
  std::int32_t glom_count;
  GEstate* raster_ge;
  // The presentation conversion's state between records (the building record only; owned by the
  // conversion, which frees it when the import ends).
  std::uint32_t ppt_marks;   // context marks (convert/context_marks.h)
  GEbox shape_anchor;        // the current shape's anchor, without the drawing origin offset
  Thing* text_box;           // the text box being filled for the current shape
  std::int32_t text_marker;  // text-record marker
  std::int32_t font_fold;    // 95 font fold count
  std::int32_t slot_index;   // current object slot index
  std::int32_t slot_count;
  pptObjectSlot* slots;
  pptObjectSlot* slot;         // current object slot, or null
  std::int32_t page_bg_color;  // colour-map index of a pending page background
  GEpath point_list;           // the current freeform's points, origin offset added
  std::int32_t chart_type;     // chart type word of embedded charts: 0 pie, 1 bar, 2 XY, 5 strata
};

void mlInit(GEstate* ge, CvtFileRec* rec);
void mlCleanupCvt(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
