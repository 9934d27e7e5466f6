// LZW set-up and byte routing: ReadWriteLZW owns the tables of one call and
// routes bytes between the memory block and the byte coder. See lzw_codec.h.
#include "graphics/codecs/lzw_codec.h"

#include <algorithm>

#include "graphics/codecs/char_output.h"
#include "graphics/codecs/lzw_state.h"
#include "graphics/filter_runtime.h"

namespace slideconv {

namespace {

// Coded text lines break once their column passes this.
constexpr int kLzwLineWidth = 64;

// Frees the call's tables however the call ends (the reader's recovery
// point may unwind through it).
class LzwTables {
 public:
  // Either allocation can fail, so ok() must be asked before the tables are used.
  LzwTables(GEstate* ge, CvtLzwState& s) : ge_(ge), s_(s) {
    s_.htab = static_cast<int32_t*>(gloc(ge, sizeof(int32_t) * kLzwTableSize));
    s_.codetab = static_cast<uint16_t*>(gloc(ge, sizeof(uint16_t) * kLzwTableSize));
  }
  ~LzwTables() {
    gfree(ge_, s_.htab);
    gfree(ge_, s_.codetab);
    s_.htab = nullptr;
    s_.codetab = nullptr;
    s_.mem_end = nullptr;
  }
  bool ok() const { return s_.htab && s_.codetab; }

 private:
  GEstate* ge_;
  CvtLzwState& s_;
};

}  // namespace

// One state shared by the compressor, the expander and the FS_ routines. A second ReadWriteLZW
// started inside a running one would replace its tables and routing.
CvtLzwState& LzwState() {
  static CvtLzwState state;
  return state;
}

// Each size below the last exceeds the byte count it serves. An input byte adds at most one entry,
// so probing still finds a free slot: 4,095 bytes get 5,003 slots, 4,096 get 9,001.
int32_t LzwHashSize(int64_t n) {
  if (n < (1 << 12)) return 5003;
  if (n < (1 << 13)) return 9001;
  if (n < (1 << 14)) return 18013;
  if (n < (1 << 15)) return 35023;
  if (n < 47000) return 50021;
  return kLzwTableSize;
}

// The source depends on the direction: coded bytes from the decoder when reading, plain bytes from
// memory when compressing. Both report the end as a negative value.
int FS_getc(GEstate* ge, CvtFileRec* rec) {
  CvtLzwState& s = LzwState();
  if (s.reading) return s.coder.decode(ge, rec);
  if (!rec->lzw_mem || rec->lzw_mem >= s.mem_end) return -1;
  return *rec->lzw_mem++;
}

void FS_putc(GEstate* ge, CvtFileRec* rec, int byte) {
  CvtLzwState& s = LzwState();
  if (s.reading) {
    // Surplus bytes are dropped here without an error, so expansion still runs on to the end of
    // the coded block.
    if (rec->lzw_mem && rec->lzw_mem < s.mem_end) *rec->lzw_mem++ = uint8_t(byte);
    return;
  }
  // The encoder answers the characters it wrote. With two per byte from column 0, the 33rd byte
  // makes 66 and breaks the line; 64 does not.
  rec->line_counter += s.coder.encode(ge, byte & 255, rec->line_counter, rec);
  if (rec->line_counter > kLzwLineWidth) {
    cputc(ge, rec, '\n');
    cputc(ge, rec, ' ');
    rec->line_counter = 0;
  }
}

int FS_fread(GEstate* ge, CvtFileRec* rec, uint8_t* buf, int size, int count) {
  CvtLzwState& s = LzwState();
  if (!buf) {
    s.eof = false;
    return 0;
  }
  // A short read returns what it got, and the next call stops here. Without the flag it would ask
  // the decoder again and consume input that follows the end mark.
  if (s.eof) return -1;
  int want = size * count;
  int got = 0;
  while (got < want) {
    int c = FS_getc(ge, rec);
    if (c < 0) {
      s.eof = true;
      break;
    }
    buf[got++] = uint8_t(c);
  }
  return got > 0 ? got : -1;
}

int FS_fwrite(GEstate* ge, CvtFileRec* rec, const uint8_t* data, int size, int count) {
  for (int i = 0; i < size * count; ++i) FS_putc(ge, rec, data[i]);
  return count;
}

int ReadWriteLZW(GEstate* ge, CvtFileRec* rec, int column, int rows, int row_bytes, uint8_t* mem,
                 CvtByteCoder coder, int read) {
  CvtLzwState& s = LzwState();
  if (read ? !coder.decode : !coder.encode) return kLzwFailed;
  // Declared before any further return, so every later exit, including a CvtReadAbort passing
  // through, releases the tables.
  LzwTables tables(ge, s);
  if (!tables.ok()) return kLzwFailed;

  // Widened before multiplying, as 50,000 rows of 50,000 bytes exceed a 32-bit int.
  int64_t n = mem && rows > 0 && row_bytes > 0 ? int64_t(rows) * row_bytes : 0;
  rec->line_counter = column;
  rec->lzw_mem = mem;
  s.mem_end = mem ? mem + n : nullptr;
  s.coder = coder;
  s.reading = read != 0;
  s.eof = false;
  // An earlier read leaves its stream's width in the state, even a rejected one such as 31. The
  // clamp brings it back to 9 to 16 before compressing.
  s.max_bits = std::clamp(s.max_bits, kLzwInitBits, kLzwMaxBits);
  s.max_max_code = 1 << s.max_bits;

  if (!s.reading) {
    s.hsize = LzwHashSize(n);
    return imgcompress(ge, rec, n);
  }
  if (FS_getc(ge, rec) != 0x1F || FS_getc(ge, rec) != 0x9D) return kLzwFailed;
  int flag = FS_getc(ge, rec);
  if (flag < 0) return kLzwFailed;
  // A flag of 0x90 means 16-bit codes with block mode on. Both values replace the kept ones, so
  // the code limit is computed again below.
  s.max_bits = flag & 0x1F;
  s.block_mode = (flag & 0x80) != 0;
  if (s.max_bits > kLzwMaxBits) return kLzwFailed;
  s.max_max_code = 1 << s.max_bits;
  return imgdecompress(ge, rec);
}

}  // namespace slideconv
