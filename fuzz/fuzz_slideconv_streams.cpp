// Fuzz target over the decoders of coded text: BIT6, HEX and LZW expansion
// from memory input, the memory line reader, and a compress-expand round
// trip. The first byte picks the road and the block size; the rest is the
// input, read in place so that any read past it is caught.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/codecs/bit6_coder.h"
#include "graphics/codecs/char_input.h"
#include "graphics/codecs/char_output.h"
#include "graphics/codecs/hex_coder.h"
#include "graphics/codecs/lzw_codec.h"
#include "graphics/codecs/lzw_state.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"

using namespace slideconv;

namespace {

struct Record {
  Record() : rec(std::make_unique<CvtFileRec>()) {
    CvtBiggerBuffer(nullptr, rec.get(), 1);
    rec->flags |= kCvtOutputToMemory;
  }
  ~Record() {
    gfree(nullptr, rec->text_buf);
    gfree(nullptr, rec->mem_out_start);
  }
  // A size of 0 would mean zero-terminated input: give empty input its
  // terminator.
  void input(const char* data, size_t size) {
    if (size == 0) data = "";
    rec->mem_in_start = rec->mem_in_pos = data;
    rec->mem_in_size = int32_t(size);
    rec->get_char = bgetc;
    rec->unget_char = bungetc;
    rec->get_line = bfgets;
  }
  std::unique_ptr<CvtFileRec> rec;
};

void DecodeAll(CvtByteDecoder dec, const char* data, size_t size, uint32_t flags) {
  Record r;
  r.rec->flags |= flags;
  r.input(data, size);
  for (size_t n = 0; n <= size && dec(nullptr, r.rec.get()) >= 0; ++n) {
  }
}

void Expand(CvtByteDecoder dec, const char* data, size_t size, size_t block, uint32_t flags) {
  Record r;
  r.rec->flags |= flags;
  r.input(data, size);
  std::vector<uint8_t> out(block);
  ReadWriteLZW(nullptr, r.rec.get(), 0, 1, int(block), out.data(), dec, 1);
}

void ReadLines(const char* data, size_t size, bool sized) {
  // Zero-terminated input needs its terminator; sized input is read in place.
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  Record r;
  if (sized)
    r.input(data, size);
  else
    r.input(text.data(), 0);
  char line[40];
  while (bfgets(nullptr, r.rec.get(), line, sizeof line)) {
  }
  for (;;) bgetc(nullptr, r.rec.get());  // ends through the recovery point
}

void RoundTrip(const uint8_t* data, size_t size, CvtByteEncoder enc, CvtByteDecoder dec) {
  std::vector<uint8_t> in(data, data + size);
  Record w;
  ReadWriteLZW(nullptr, w.rec.get(), 0, 1, int(size), in.data(), enc, 0);
  Record r;
  r.input(w.rec->mem_out_start, size_t(w.rec->mem_out_pos - w.rec->mem_out_start));
  std::vector<uint8_t> out(size);
  if (ReadWriteLZW(nullptr, r.rec.get(), 0, 1, int(size), out.data(), dec, 1) != 0 || out != in)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  LzwState().max_bits = kLzwMaxBits;
  LzwState().block_mode = true;
  const unsigned road = data[0] & 7;
  const size_t block = size_t(data[0] >> 3) * 97 + 1;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t len = size - 1;
  try {
    switch (road) {
      case 0:
        DecodeAll(mailInBit6, text, len, 0);
        break;
      case 1:
        DecodeAll(mailInHex, text, len, 0);
        break;
      case 2:
        Expand(mailInBit6, text, len, block, 0);
        break;
      case 3:
        Expand(mailInHex, text, len, block, 0);
        break;
      case 4:
        Expand(mailInHex, text, len, block, kCvtRawBytes);
        break;
      case 5:
        ReadLines(text, len, (data[0] & 8) != 0);
        break;
      case 6:
        if (len > 0) RoundTrip(data + 1, len, mailOutBit6, mailInBit6);
        break;
      default:
        if (len > 0) RoundTrip(data + 1, len, mailOutHex, mailInHex);
        break;
    }
  } catch (const CvtReadAbort&) {
    // End of input: the reader's recovery point.
  }
  return 0;
}
