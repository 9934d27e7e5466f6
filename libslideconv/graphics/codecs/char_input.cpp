// Stream and memory character readers. See char_input.h.
#include "graphics/codecs/char_input.h"

namespace slideconv {

namespace {

[[noreturn]] void EndOfInput() { throw CvtReadAbort(kCvtReadEnd); }

// One past the last byte of sized memory input; null for zero-terminated.
const char* SizedEnd(const CvtFileRec* rec) {
  return rec->mem_in_size > 0 ? rec->mem_in_start + rec->mem_in_size : nullptr;
}

}  // namespace

int cgetc(GEstate*, CvtFileRec* rec) {
  // A record without a stream reads as ended input, so callers get the exception and never see
  // EOF.
  int c = rec->stream ? std::getc(rec->stream) : EOF;
  if (c == EOF) EndOfInput();
  return c;
}

int cungetc(GEstate*, CvtFileRec* rec, int c) {
  return rec->stream ? std::ungetc(c, rec->stream) : EOF;
}

char* cfgets(GEstate*, CvtFileRec* rec, char* buf, int size) {
  if (!rec->stream || !buf || size <= 0) return nullptr;
  return std::fgets(buf, size, rec->stream);
}

// The terminator is not consumed, so every further read throws again. Bytes come back
// sign-extended: 0xE9 gives -23 here but 233 from cgetc.
int bgetcNoSize(GEstate*, CvtFileRec* rec) {
  if (!rec->mem_in_pos || *rec->mem_in_pos == '\0') EndOfInput();
  return static_cast<signed char>(*rec->mem_in_pos++);
}

int bgetc(GEstate* ge, CvtFileRec* rec) {
  // Size 0 means zero-terminated input. The record's reader is replaced, so later calls through
  // get_char skip this test. With a positive size a zero byte is ordinary data.
  if (rec->mem_in_size == 0) {
    rec->get_char = bgetcNoSize;
    return bgetcNoSize(ge, rec);
  }
  if (rec->mem_in_size < 0 || !rec->mem_in_pos || rec->mem_in_pos < rec->mem_in_start ||
      rec->mem_in_pos >= SizedEnd(rec))
    EndOfInput();
  return static_cast<signed char>(*rec->mem_in_pos++);
}

// Only steps the position back; c is not stored, so it should be the character just read. At the
// start of the input nothing moves.
int bungetc(GEstate*, CvtFileRec* rec, int c) {
  if (rec->mem_in_pos && rec->mem_in_pos > rec->mem_in_start) --rec->mem_in_pos;
  return c;
}

// Reads as fgets does, keeping the newline, and answers null at the end where the character
// readers throw. "ab\ncd" gives "ab\n", then "cd", then null. A zero byte stops it even in sized
// input.
char* bfgets(GEstate*, CvtFileRec* rec, char* buf, int size) {
  if (!buf || size <= 0) return nullptr;
  buf[0] = '\0';
  if (!rec->mem_in_pos || rec->mem_in_size < 0) return nullptr;
  const char* end = SizedEnd(rec);
  int n = 0;
  while (n < size - 1) {
    if (end && rec->mem_in_pos >= end) break;
    char c = *rec->mem_in_pos++;
    buf[n++] = c;
    if (c == '\0') {
      --rec->mem_in_pos;  // the next read sees the end again
      --n;
      break;
    }
    if (c == '\n') break;
  }
  buf[n] = '\0';
  return n > 0 ? buf : nullptr;
}

}  // namespace slideconv
