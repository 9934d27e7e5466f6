// LZW expansion (the uncompress algorithm): codes are read in groups of as
// many bytes as the code width, each string is rebuilt backwards on the stack
// from its prefix chain and written out forwards. Codes the table cannot yet
// hold, and chains longer than the stack, mark the stream as damaged: the
// bytes written so far stay and the call fails.
#include <algorithm>

#include "graphics/codecs/lzw_codec.h"
#include "graphics/codecs/lzw_state.h"

namespace slideconv {

namespace {

constexpr size_t kStackBytes = sizeof(int32_t) * kLzwTableSize - kLzwSuffixBytes;

}  // namespace

int32_t getcode(GEstate* ge, CvtFileRec* rec) {
  CvtLzwState& s = LzwState();
  if (s.clear_flg || s.offset >= s.group_bits || s.free_ent > s.maxcode) {
    // A wider code, or a CLEAR, starts a new group.
    if (s.free_ent > s.maxcode) {
      ++s.n_bits;
      s.maxcode = s.n_bits == s.max_bits ? s.max_max_code : (1 << s.n_bits) - 1;
    }
    if (s.clear_flg) {
      s.n_bits = kLzwInitBits;
      s.maxcode = (1 << kLzwInitBits) - 1;
      s.clear_flg = false;
    }
    if (s.n_bits > kLzwMaxBits) return -1;
    int got = FS_fread(ge, rec, s.group, 1, s.n_bits);
    if (got <= 0) return -1;
    s.offset = 0;
    s.group_bits = got * 8 - (s.n_bits - 1);
    if (s.group_bits <= 0) return -1;  // too few bits left for a whole code
  }
  int32_t code = 0;
  int got_bits = 0;
  int pos = s.offset;
  while (got_bits < s.n_bits) {
    int r_off = pos & 7;
    int take = std::min(8 - r_off, s.n_bits - got_bits);
    int part = (s.group[pos >> 3] >> r_off) & ((1 << take) - 1);
    code |= part << got_bits;
    got_bits += take;
    pos += take;
  }
  s.offset += s.n_bits;
  return code;
}

int imgdecompress(GEstate* ge, CvtFileRec* rec) {
  CvtLzwState& s = LzwState();
  uint16_t* prefix = s.codetab;
  uint8_t* suffix = reinterpret_cast<uint8_t*>(s.htab);
  uint8_t* stack = suffix + kLzwSuffixBytes;

  s.n_bits = kLzwInitBits;
  s.maxcode = (1 << kLzwInitBits) - 1;
  for (int32_t code = 0; code < 256; ++code) {
    prefix[code] = 0;
    suffix[code] = uint8_t(code);
  }
  s.free_ent = s.block_mode ? kLzwFirst : 256;
  s.clear_flg = false;
  s.offset = 0;
  s.group_bits = 0;

  int32_t oldcode = getcode(ge, rec);
  if (oldcode < 0) return kLzwFailed;
  if (oldcode >= 256) return kLzwFailed;  // the first code must be a byte
  int finchar = oldcode;
  FS_putc(ge, rec, finchar);

  int32_t code;
  while ((code = getcode(ge, rec)) > -1) {
    if (code == kLzwClear && s.block_mode) {
      for (int32_t c = 0; c < 256; ++c) prefix[c] = 0;
      s.clear_flg = true;
      s.free_ent = kLzwFirst - 1;
      if ((code = getcode(ge, rec)) == -1) break;
    }
    const int32_t incode = code;
    size_t sp = 0;
    if (code >= s.free_ent) {
      if (code > s.free_ent) return kLzwFailed;  // not yet in the table
      stack[sp++] = uint8_t(finchar);
      code = oldcode;
    }
    while (code >= 256) {
      if (sp >= kStackBytes - 1) return kLzwFailed;
      stack[sp++] = suffix[code];
      code = prefix[code];
    }
    finchar = suffix[code];
    stack[sp++] = uint8_t(finchar);
    while (sp > 0) FS_putc(ge, rec, stack[--sp]);

    if (s.free_ent < s.max_max_code) {
      prefix[s.free_ent] = uint16_t(oldcode);
      suffix[s.free_ent] = uint8_t(finchar);
      ++s.free_ent;
    }
    oldcode = incode;
  }
  return 0;
}

}  // namespace slideconv
