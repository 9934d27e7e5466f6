// Formatted, single-character and memory output. See char_output.h.
#include "graphics/codecs/char_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "graphics/filter_runtime.h"

namespace slideconv {

namespace {

// Answers 0 both for a missing buffer and for a block count of 0 or less, so callers test one
// number. Two 256-byte blocks give 512.
size_t TextCapacity(const CvtFileRec* rec) {
  return rec->text_buf && rec->text_blocks > 0 ? size_t(rec->text_blocks) * kCvtTextBlock : 0;
}

}  // namespace

void CvtBiggerBuffer(GEstate* ge, CvtFileRec* rec, int n) {
  if (n <= 0) return;
  int old_blocks = rec->text_buf ? rec->text_blocks : 0;
  int blocks = old_blocks + n;
  // The result stays in a local until it is known to be non-null. Buffer and block count then
  // change together, because TextCapacity works out the byte size from the count.
  void* grown = regloc(ge, rec->text_buf, size_t(blocks) * kCvtTextBlock);
  if (!grown) return;
  rec->text_buf = static_cast<char*>(grown);
  rec->text_blocks = blocks;
  std::memset(rec->text_buf + size_t(old_blocks) * kCvtTextBlock, 0, kCvtTextBlock);
}

void CvtBuffputs(GEstate* ge, CvtFileRec* rec, int n) {
  if (n <= 0 || !rec->text_buf) return;
  size_t len = std::min(size_t(n), TextCapacity(rec));
  // Kept as an offset, since the position pointer is of no use once regloc has moved the block.
  size_t used = rec->mem_out_start ? size_t(rec->mem_out_pos - rec->mem_out_start) : 0;
  size_t size = rec->mem_out_start ? size_t(rec->mem_out_end - rec->mem_out_start) : 0;
  if (used + len > size) {
    // With 1,000 bytes used of 1,024, adding 100 raises the size to 2,048. If that fails, the
    // whole piece is dropped and the three pointers stay unchanged.
    size_t grown_size = size;
    while (used + len > grown_size) grown_size += kCvtMemOutStep;
    void* grown = regloc(ge, rec->mem_out_start, grown_size);
    if (!grown) return;
    rec->mem_out_start = static_cast<char*>(grown);
    rec->mem_out_pos = rec->mem_out_start + used;
    rec->mem_out_end = rec->mem_out_start + grown_size;
  }
  std::memcpy(rec->mem_out_pos, rec->text_buf, len);
  rec->mem_out_pos += len;
}

int cprintf(GEstate* ge, CvtFileRec* rec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass after growing needs its own copy.
  va_list again;
  va_copy(again, args);
  char probe;
  size_t capacity = TextCapacity(rec);
  // Without a text buffer the one-byte probe takes the terminating zero and the call only measures
  // the length.
  int len =
      std::vsnprintf(capacity ? rec->text_buf : &probe, capacity ? capacity : 1, format, args);
  va_end(args);
  // The terminating zero needs room too, so a length equal to the capacity also grows the buffer.
  // Length 300 with capacity 256 needs 45 more bytes, which is one block.
  if (len >= 0 && size_t(len) >= capacity) {
    size_t need = size_t(len) + 1 - capacity;
    CvtBiggerBuffer(ge, rec, int((need + kCvtTextBlock - 1) / kCvtTextBlock));
    capacity = TextCapacity(rec);
    if (capacity) std::vsnprintf(rec->text_buf, capacity, format, again);
    // Without the memory to hold it, the text is cut to what fits.
    if (size_t(len) >= capacity) len = capacity ? int(capacity - 1) : 0;
  }
  va_end(again);
  if (len <= 0) return len < 0 ? 0 : len;
  if (rec->flags & kCvtOutputToMemory)
    CvtBuffputs(ge, rec, len);
  else if (rec->stream)
    std::fwrite(rec->text_buf, 1, size_t(len), rec->stream);
  return len;
}

int cputc(GEstate* ge, CvtFileRec* rec, int c) {
  if (rec->flags & kCvtOutputToMemory) {
    if (!rec->text_buf) CvtBiggerBuffer(ge, rec, 1);
    if (!rec->text_buf) return c;
    // Memory output goes through the text buffer, so this overwrites the first character of any
    // text still there.
    rec->text_buf[0] = char(c);
    CvtBuffputs(ge, rec, 1);
  } else if (rec->stream) {
    std::putc(c, rec->stream);
  }
  return c;
}

}  // namespace slideconv
