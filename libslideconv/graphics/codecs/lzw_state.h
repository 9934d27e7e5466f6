// Working state of the LZW coder and its inner steps. The state is
// process-wide (one conversion at a time): only the maximum code width and
// block mode outlive a call of ReadWriteLZW; the hash and code tables belong
// to the call and are null outside it.
//
// Compressing, htab holds keys ((byte << max_bits) + prefix code, -1 empty)
// and codetab their codes. Expanding, codetab holds prefix codes, the first
// 65,536 bytes of htab the suffix bytes and the bytes after them the stack on
// which each string is reversed.
#pragma once

#include <cstdint>

#include "graphics/codecs/byte_coder.h"
#include "graphics/cvt_file_rec.h"

namespace slideconv {

inline constexpr int kLzwInitBits = 9;
inline constexpr int kLzwMaxBits = 16;
inline constexpr int32_t kLzwClear = 256;
inline constexpr int32_t kLzwFirst = 257;
inline constexpr int32_t kLzwTableSize = 69001;
inline constexpr int32_t kLzwCheckGap = 10000;
inline constexpr int32_t kLzwSuffixBytes = 65536;

struct CvtLzwState {
  // Kept from call to call.
  int max_bits = kLzwMaxBits;
  bool block_mode = true;

  // Tables of the current call.
  int32_t* htab = nullptr;
  uint16_t* codetab = nullptr;
  int32_t hsize = kLzwTableSize;  // hash size of the last compression
  int32_t max_max_code = 1 << kLzwMaxBits;

  // Counters.
  int64_t bytes_in = 0;
  int64_t bytes_out = 0;
  int64_t checkpoint = kLzwCheckGap;
  int64_t ratio = 0;
  int n_bits = kLzwInitBits;
  int32_t maxcode = (1 << kLzwInitBits) - 1;
  int32_t free_ent = kLzwFirst;
  bool clear_flg = false;
  int offset = 0;      // bit offset inside the current group
  int group_bits = 0;  // usable bits of the group being read
  bool eof = false;
  uint8_t group[kLzwMaxBits] = {};

  // Byte routing of the current call.
  CvtByteCoder coder{static_cast<CvtByteEncoder>(nullptr)};
  bool reading = false;
  uint8_t* mem_end = nullptr;  // end of the memory block at rec->lzw_mem
};

CvtLzwState& LzwState();

// Hash size for a compression of n bytes.
int32_t LzwHashSize(int64_t n);

int imgcompress(GEstate* ge, CvtFileRec* rec, int64_t n);
int imgdecompress(GEstate* ge, CvtFileRec* rec);
void cvtlzw_output(GEstate* ge, CvtFileRec* rec, int32_t code);
int32_t getcode(GEstate* ge, CvtFileRec* rec);
void cl_block(GEstate* ge, CvtFileRec* rec);
void cl_hash(GEstate* ge, int32_t size);

int FS_getc(GEstate* ge, CvtFileRec* rec);
void FS_putc(GEstate* ge, CvtFileRec* rec, int byte);
// Reads up to size x count bytes; answers the bytes read, or -1 when none (or
// after the end was seen once). A null buffer only clears the end flag.
int FS_fread(GEstate* ge, CvtFileRec* rec, uint8_t* buf, int size, int count);
int FS_fwrite(GEstate* ge, CvtFileRec* rec, const uint8_t* data, int size, int count);

}  // namespace slideconv
