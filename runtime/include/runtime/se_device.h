// The SE serial-file recording device: the print stream. A page's drawing commands become 16-bit
// records of a spool file (big-endian words at even offsets, ints as two words, every record
// ended by the word -1) behind a 36-byte prelude, written through a 31,000-byte buffer; a new
// page record starts each page and a terminate record ends the file. While the device is on
// (TmAmSE), the text runtime records text into it (seText) instead of drawing it.
//
// One file is open at a time (process-wide state). The file is created without following a link
// at its path, mode 0600; a failed write removes the file this device created and the device goes
// on accepting (and dropping) records, SEterm then reporting the failure.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/ge_records.h"
#include "runtime/wq_text.h"

// The fields of an image the image record reads, by name.
struct SeImageFields {
  std::int32_t height;
  std::int32_t width;
  std::int32_t depth;
  std::int32_t row_bytes;
  std::int32_t mask_row_bytes;
  const std::uint8_t* pixels;
  const std::uint8_t* mask;
  const char* eps;
  std::int32_t eps_length;
};

// A list of clip paths.
struct SeClipList {
  const GEpath* paths;
  std::int32_t count;
};

extern "C" {

inline constexpr int kSeBufferSize = 31000;

// 0, or the suite's errno code of the failure.
RT_API short SEinit(const char* path);
RT_API void se_newpage(short a1, int a2, int a3, int a4, int a5, int a6, int a7, const void* block1,
                       const void* block2, int a10, int a11, int a12);
// The status of the file: 0 when every write and the close succeeded.
RT_API short SEterm(void);
RT_API void SEevDispat(int event, const void* data, short length, void* reply);

RT_API void se_set_win(const void* data, short length);
RT_API void se_gmode(const void* data, short length);
RT_API void se_imgtxt(const void* data, short length);
RT_API void se_tabs(const void* data, short length);
RT_API void se_save(void);
RT_API void se_restore(void);
RT_API void se_clip(const void* rect);
RT_API void se_prcontrol(int code, const char* text);
RT_API void err_return(void* reply);
RT_API void se_inq(void* reply);

RT_API void se_write_poly_attr(const GEpathattr* attr);
RT_API void wq_se_pline(int unused, int npaths, const GEpathattr* attr, const GEpath paths[],
                        const void* block, const SeClipList* clip);
RT_API void wq_se_arc(int unused, const int rect[4], int start, int extent, const GEpathattr* attr);
RT_API void wq_se_pimage(int unused, const int position[2], const SeImageFields* image,
                         const GEpathattr* attr, GEpath* outline, double sx, double sy,
                         const GEcolormap* cmap, const void* block);
// Records a text for a pass (2 local shadow, 1 emboss, 0 the text); 1, or 0 for a null text.
RT_API int seText(WqText* text, const void* clip, int pass);

}  // extern "C"

namespace wqrt::se {

// The output primitives of the records.
void OutByte(int b);
void OutWord(int v);
void OutInt(std::int32_t v);
void OutLong(std::int32_t v);
void OutAlign();
void OutNString(const char* s, int n);
// Exactly n bytes of the block, or n zero bytes for none.
void OutCString(const void* block, int n);
// An int length, then the bytes (0 for none).
void OutCounted(const char* s);

// Where a test dumper reads what the device holds: the bytes not yet written out.
int BufferedBytes();
// Sets the page defaults and window after SEinit.
void page_init();

}  // namespace wqrt::se
