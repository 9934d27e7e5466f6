// LZW compression (the compress algorithm): open-addressed hashing of
// (byte, prefix code) keys with secondary probing, code packing into groups,
// and the block-mode ratio check that clears the table once compression gets
// worse. Every probe stays inside the first hsize slots, which cl_hash clears.
#include <cstring>

#include "graphics/codecs/lzw_codec.h"
#include "graphics/codecs/lzw_state.h"

namespace slideconv {

namespace {

constexpr uint8_t kLowMask[9] = {0x00, 0x01, 0x03, 0x07, 0x0f, 0x1f, 0x3f, 0x7f, 0xff};
constexpr uint8_t kHighMask[9] = {0xff, 0xfe, 0xfc, 0xf8, 0xf0, 0xe0, 0xc0, 0x80, 0x00};

void WriteGroup(GEstate* ge, CvtFileRec* rec, CvtLzwState& s, int bytes) {
  FS_fwrite(ge, rec, s.group, 1, bytes);
  s.bytes_out += bytes;
  s.offset = 0;
  std::memset(s.group, 0, sizeof s.group);
}

}  // namespace

void cl_hash(GEstate*, int32_t size) {
  CvtLzwState& s = LzwState();
  if (size > kLzwTableSize) size = kLzwTableSize;
  for (int32_t i = 0; i < size; ++i) s.htab[i] = -1;
}

void cvtlzw_output(GEstate* ge, CvtFileRec* rec, int32_t code) {
  CvtLzwState& s = LzwState();
  if (code < 0) {
    if (s.offset > 0) WriteGroup(ge, rec, s, (s.offset + 7) / 8);
    s.offset = 0;
    return;
  }
  int r_off = s.offset & 7;
  int bits = s.n_bits;
  uint8_t* bp = s.group + (s.offset >> 3);
  code &= (1 << s.n_bits) - 1;
  // The first byte keeps the bits already placed below the offset.
  *bp = uint8_t((*bp & kLowMask[r_off]) | ((code << r_off) & kHighMask[r_off]));
  ++bp;
  bits -= 8 - r_off;
  code >>= 8 - r_off;
  if (bits >= 8) {
    *bp++ = uint8_t(code);
    code >>= 8;
    bits -= 8;
  }
  if (bits > 0) *bp = uint8_t(code);
  s.offset += s.n_bits;
  if (s.offset == s.n_bits * 8) WriteGroup(ge, rec, s, s.n_bits);

  if (s.free_ent > s.maxcode || s.clear_flg) {
    // The reader finds the new width only at a group boundary: send the
    // partial group whole.
    if (s.offset > 0) WriteGroup(ge, rec, s, s.n_bits);
    s.offset = 0;
    if (s.clear_flg) {
      s.n_bits = kLzwInitBits;
      s.maxcode = (1 << kLzwInitBits) - 1;
      s.clear_flg = false;
    } else {
      ++s.n_bits;
      s.maxcode = s.n_bits == s.max_bits ? s.max_max_code : (1 << s.n_bits) - 1;
    }
  }
}

void cl_block(GEstate* ge, CvtFileRec* rec) {
  CvtLzwState& s = LzwState();
  s.checkpoint = s.bytes_in + kLzwCheckGap;
  int64_t rat;
  if (s.bytes_in > 0x7fffff) {
    int64_t out = s.bytes_out >> 8;
    rat = out == 0 ? 0x7fffffff : s.bytes_in / out;
  } else {
    rat = (s.bytes_in << 8) / s.bytes_out;
  }
  if (rat > s.ratio) {
    s.ratio = rat;
    return;
  }
  s.ratio = 0;
  cl_hash(ge, s.hsize);
  s.free_ent = kLzwFirst;
  s.clear_flg = true;
  cvtlzw_output(ge, rec, kLzwClear);
}

int imgcompress(GEstate* ge, CvtFileRec* rec, int64_t n) {
  CvtLzwState& s = LzwState();
  const uint8_t header[3] = {0x1F, 0x9D, uint8_t(s.max_bits | (s.block_mode ? 0x80 : 0))};
  FS_fwrite(ge, rec, header, 1, 3);
  s.bytes_out = 3;
  s.bytes_in = 1;
  s.checkpoint = kLzwCheckGap;
  s.ratio = 0;
  s.n_bits = kLzwInitBits;
  s.maxcode = (1 << kLzwInitBits) - 1;
  s.free_ent = s.block_mode ? kLzwFirst : 256;
  s.clear_flg = false;
  s.offset = 0;
  std::memset(s.group, 0, sizeof s.group);

  int hshift = 0;
  for (int64_t f = s.hsize; f < 65536; f *= 2) ++hshift;
  hshift = 8 - hshift;
  const int32_t hsize = s.hsize;
  cl_hash(ge, hsize);

  int32_t ent = FS_getc(ge, rec);
  if (ent < 0) {  // nothing to compress: an empty code stream
    s.coder.encode(ge, -1, 10, rec);
    return kLzwFailed;
  }
  int c;
  while ((c = FS_getc(ge, rec)) >= 0) {
    ++s.bytes_in;
    const int32_t fcode = (int32_t(c) << s.max_bits) + ent;
    // The first slot can lie past a small table; fold it back in.
    int32_t i = (int32_t(c) << hshift) ^ ent;
    while (i >= hsize) i -= hsize;
    if (s.htab[i] == fcode) {
      ent = s.codetab[i];
      continue;
    }
    bool found = false;
    if (s.htab[i] >= 0) {
      const int32_t disp = i == 0 ? 1 : hsize - i;
      // hsize is prime, so the probes visit every slot before repeating.
      for (int32_t probes = 1; probes < hsize; ++probes) {
        i -= disp;
        if (i < 0) i += hsize;
        if (s.htab[i] == fcode) {
          found = true;
          break;
        }
        if (s.htab[i] < 0) break;
      }
      if (found) {
        ent = s.codetab[i];
        continue;
      }
    }
    cvtlzw_output(ge, rec, ent);
    ent = c;
    if (s.free_ent < s.max_max_code) {
      if (s.htab[i] < 0) {
        s.codetab[i] = uint16_t(s.free_ent);
        s.htab[i] = fcode;
      }
      ++s.free_ent;
    } else if (s.bytes_in >= s.checkpoint && s.block_mode) {
      cl_block(ge, rec);
    }
  }
  cvtlzw_output(ge, rec, ent);
  cvtlzw_output(ge, rec, -1);
  s.coder.encode(ge, -1, 10, rec);
  return s.bytes_out > s.bytes_in ? kLzwExpanded : 0;
}

}  // namespace slideconv
