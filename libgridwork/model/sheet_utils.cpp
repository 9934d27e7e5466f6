// Range arithmetic, byte and case-insensitive text functions, and the rules
// and hash of range names.
#include "model/sheet_utils.h"

#include <cctype>
#include <cstring>

#include "formula/char_lists.h"
#include "formula/reserved_names.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "restructure/range_overlap.h"

namespace gridwork {
namespace {

template <typename T>
T Clamp(T v, int lo, int hi) {
  // The lower bound is tested first; a value already within both bounds passes unchanged.
  return static_cast<T>(v < lo ? lo : (v > hi ? hi : v));
}

template <typename T>
void Order(T& a, T& b) {
  if (a > b) {
    const T t = a;
    a = b;
    b = t;
  }
}

// The cast comes first because toupper is undefined for a negative char other than EOF.
int Upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }

}  // namespace

// Both ends are inclusive, hence the + 1 on each axis: rows 0-9, columns 0-1 and one sheet give 2
// * 10 * 1 = 20. The ends must be in order, since a reversed axis gives a zero or negative factor.
int64_t RngSize(SSContext*, const SSRange* r) {
  return static_cast<int64_t>(r->lastColumn - r->firstColumn + 1) *
         (static_cast<int64_t>(r->lastRow) - r->firstRow + 1) * (r->lastSheet - r->firstSheet + 1);
}

void RngToCoord(SSContext*, const SSRange* r, SSCoord* out) {
  out->row = r->firstRow;
  out->column = r->firstColumn;
  out->sheet = r->firstSheet;
}

void RangeToCell(SSContext* ctx, const SSRange* r, SSCoord* out) { RngToCoord(ctx, r, out); }

void CoordToRng(SSContext*, const SSCoord* a, SSRange* out) {
  out->firstRow = out->lastRow = a->row;
  out->firstColumn = out->lastColumn = a->column;
  out->firstSheet = out->lastSheet = a->sheet;
}

// Each end is clamped on its own and the ends are not put in order. A range wholly outside
// collapses onto the edge: columns 800-900 become 701-701.
void ssVfyEntireRng(SSContext*, SSRange* r) {
  r->firstColumn = Clamp(r->firstColumn, 0, kMaxColumn);
  r->lastColumn = Clamp(r->lastColumn, 0, kMaxColumn);
  r->firstRow = Clamp(r->firstRow, 0, kMaxRow);
  r->lastRow = Clamp(r->lastRow, 0, kMaxRow);
  r->firstSheet = Clamp(r->firstSheet, 0, kMaxSheet);
  r->lastSheet = Clamp(r->lastSheet, 0, kMaxSheet);
}

void ssVfySwapRange(SSRange* r) {
  Order(r->firstRow, r->lastRow);
  Order(r->firstColumn, r->lastColumn);
  Order(r->firstSheet, r->lastSheet);
}

int ssTruncRangeToBounds(SSContext* ctx, SSRange* r) {
  const SSDocGlobals* g = ctx->docGlobals;
  const SSRange used{0, g->lastRow, 0, 0, g->lastColumn, g->highestSheet};
  // The overlap test has to precede the clamps, which would pull a range that misses the used area
  // onto its edge.
  if (RngXRng(ctx, r, &used) == 0) return 0;
  r->firstRow = Clamp(r->firstRow, 0, used.lastRow);
  r->lastRow = Clamp(r->lastRow, 0, used.lastRow);
  r->firstColumn = Clamp(r->firstColumn, 0, used.lastColumn);
  r->lastColumn = Clamp(r->lastColumn, 0, used.lastColumn);
  r->firstSheet = Clamp(r->firstSheet, 0, used.lastSheet);
  r->lastSheet = Clamp(r->lastSheet, 0, used.lastSheet);
  return 1;
}

void anycpy(void* destination, const void* source, int32_t n) {
  if (n > 0) std::memmove(destination, source, static_cast<size_t>(n));
}

// Tells only equal (0) from different (1), not which sorts first.
int anycmp(const void* a, const void* b, int16_t n) {
  if (n <= 0) return 0;
  return std::memcmp(a, b, static_cast<size_t>(n)) != 0 ? 1 : 0;
}

int strcmpNC(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Bytes compare as signed, so those above 127 sort before ASCII letters.
    const auto ua = static_cast<signed char>(Upper(*a));
    const auto ub = static_cast<signed char>(Upper(*b));
    if (ua != ub) return ua - ub;
    if (*a == '\0') return 0;
  }
}

int NCanycmp(const char* a, const char* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (Upper(a[i]) != Upper(b[i])) return 1;
    if (a[i] == '\0') return 0;  // both texts end here
  }
  return 0;
}

int strdexNC(const char* text, const char* pattern) {
  const size_t m = std::strlen(pattern);
  // An empty pattern enters the loop even on an empty text and matches at 0. "sum" in "Total Sum"
  // gives 6.
  for (size_t i = 0; text[i] != '\0' || m == 0; ++i) {
    if (NCanycmp(text + i, pattern, static_cast<int32_t>(m)) == 0) return static_cast<int>(i);
    if (text[i] == '\0') break;
  }
  return -1;
}

int SSstrncpy(SSContext*, char* destination, const char* source, int32_t n) {
  int32_t i = 0;
  for (; i < n && source[i] != '\0'; ++i) destination[i] = source[i];
  destination[i] = '\0';
  return 0;
}

int VfyRName(SSContext* ctx, const char* name) {
  const size_t len = std::strlen(name);
  if (len > 30 || std::strchr(name, ' ') != nullptr) return 0;
  for (size_t i = 0; i < len; ++i) {
    // No digit may stand in the first three places: "AB1" is refused here, "ABC1" is not.
    if (i < 3 && name[i] >= '0' && name[i] <= '9') return 0;
    if (char_inlist(ctx, ctx->badNameChars, name[i])) return 0;
  }
  if (len < 3) return 0;
  for (const char* reserved : ZrsvdNames) {
    if (reserved != nullptr && strcmpNC(name, reserved) == 0) return 0;
  }
  return 1;
}

// Each byte is weighted by the square of its 1-based position, so order and case count: "AB" gives
// 65 + 4 * 66 = 330 - 1 = 329. Bytes above 127 add as negatives, wrapping modulo 2^32.
uint32_t HashName(SSContext*, const char* name) {
  uint32_t sum = 0;
  for (uint32_t i = 0; name[i] != '\0'; ++i) {
    const auto c = static_cast<int32_t>(static_cast<signed char>(name[i]));
    sum += (i + 1) * (i + 1) * static_cast<uint32_t>(c);
  }
  return sum % 99991u;
}

int AssureValidRangeName(SSContext* ctx, const char* source, char* destination, int32_t n) {
  bool prefix = false;
  for (int i = 0; i < 3; ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    if (!std::isalpha(c) && c != '_') {
      // Stopping here also keeps the loop from reading past the terminator.
      prefix = true;  // a source shorter than three characters counts too
      break;
    }
  }
  destination[0] = '\0';
  if (prefix) std::strcpy(destination, "___");
  const size_t start = std::strlen(destination);
  SSstrncpy(ctx, destination + start, source, n);
  ssFixName(ctx, destination);
  // Without a prefix the result is nonzero when a character was replaced or the copy was cut at n.
  return prefix ? 1 : std::strcmp(destination, source);
}

int ssFixName(SSContext*, char* text) {
  const char* bad = XLT("\"*^+-/,)>#<=(.$~!:;?&");
  size_t len = 0;
  // The loop must stop before the terminator, which strchr would find in the list too. Replacement
  // keeps the length: "a+b" becomes "aqb" and returns 3.
  for (; text[len] != '\0'; ++len) {
    if (std::strchr(bad, text[len]) != nullptr) text[len] = 'q';
  }
  return static_cast<int>(len);
}

}  // namespace gridwork
