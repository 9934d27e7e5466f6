// Cells and their contents: the cell behind a handle, the bytes of texts
// (the empty text and the special values shared and never freed), and the
// box a number gets when its text is first asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "small_blocks.h"
#include "value_table.h"

namespace host::values {
namespace {

// A static text block: the header followed by its bytes.
template <size_t N>
struct StaticBytes {
  // The text must follow the header directly, as it does in the blocks NewBytes makes; the
  // assertion below checks this.
  Bytes header;
  char text[N];
};

uint16_t g_errorWide[] = {'E', 'R', 'R', 'O', 'R', 0};
uint16_t g_naWide[] = {'N', 'A', 0};
const uint16_t kEmptyWide[] = {0};
const char kEmpty[] = "";

StaticBytes<1> g_empty{{0, true, nullptr}, ""};
StaticBytes<6> g_error{{5, true, g_errorWide}, "ERROR"};
StaticBytes<3> g_na{{2, true, g_naWide}, "NA"};

static_assert(offsetof(StaticBytes<1>, text) == sizeof(Bytes));

// The box takes the number's place in the union, so the number is copied into it first. Later
// calls return the same box. Without memory the result is null and the cell is unchanged.
Box* BoxOf(Cell& c) {
  if (c.bits & kBoxed) return c.u.box;
  auto* box = static_cast<Box*>(SmallAlloc(sizeof(Box)));
  if (box == nullptr) return nullptr;
  box->i = c.kind == Kind::kInt ? c.u.i : 0;
  box->f = c.kind == Kind::kFloat ? c.u.f : 0.0;
  if (c.kind == Kind::kInt)
    std::snprintf(box->text, sizeof box->text, "%d", box->i);
  else
    std::snprintf(box->text, sizeof box->text, "%.15g", box->f);
  // A zero first unit means the wide text is not made yet; a number's text is never empty, so the
  // mark is unambiguous.
  box->wide[0] = 0;
  c.u.box = box;
  c.bits |= kBoxed;
  return box;
}

}  // namespace

Bytes* NewBytes(const void* data, size_t length) {
  if (length == 0) return &g_empty.header;
  // The extra byte is for the closing zero. FreeOwnedContents works out this same size from the
  // length, so the length must not change while the block lives.
  auto* b = static_cast<Bytes*>(SmallAlloc(sizeof(Bytes) + length + 1));
  if (b == nullptr) return nullptr;
  b->length = static_cast<uint32_t>(length);
  b->shared = false;
  b->wide = nullptr;
  std::memcpy(b->text(), data, length);
  b->text()[length] = '\0';
  return b;
}

Bytes* SpecialBytes(Special special) {
  return special == Special::kError ? &g_error.header : &g_na.header;
}

// Shared blocks are passed over, and arrays and objects have nothing released here. The cell
// itself is not reset.
void FreeOwnedContents(Cell& c) {
  switch (c.kind) {
    case Kind::kString:
    case Kind::kBinary:
      if (!c.u.bytes->shared) {
        if (c.u.bytes->wide != nullptr) std::free(c.u.bytes->wide);  // seldom made
        SmallFree(c.u.bytes, sizeof(Bytes) + c.u.bytes->length + 1);
      }
      break;
    case Kind::kInt:
    case Kind::kFloat:
      if (c.bits & kBoxed) SmallFree(c.u.box, sizeof(Box));
      break;
    default:
      break;
  }
}

bool CopyContents(const Cell& from, Cell& to) {
  to.kind = from.kind;
  // The boxed bit is left behind: the copy of a boxed 7 is a plain 7, and the two cells never
  // share a box.
  to.bits = from.bits & kSpecialBits;
  switch (from.kind) {
    case Kind::kInt:
      to.u.raw = 0;
      to.u.i = IntField(from);
      return true;
    case Kind::kFloat:
      to.u.f = FloatField(from);
      return true;
    case Kind::kString:
    case Kind::kBinary: {
      const Bytes* b = from.u.bytes;
      to.u.bytes =
          b->shared ? const_cast<Bytes*>(b) : NewBytes(const_cast<Bytes*>(b)->text(), b->length);
      // On false the kind is already set but the bytes are null, so the copy must be neither
      // stored nor freed.
      return to.u.bytes != nullptr;
    }
    case Kind::kObject:
      to.u.raw = from.u.raw;
      return true;
    default:
      to.u.raw = 0;
      return true;
  }
}

// Asking for a number's text may box it and so change the cell. The pointer leads into the cell's
// block or box and ends with it.
const char* TextOf(Cell* c) {
  if (c == nullptr) return kEmpty;
  switch (c->kind) {
    case Kind::kString:
    case Kind::kBinary:
      return c->u.bytes->text();
    case Kind::kInt:
    case Kind::kFloat: {
      Box* box = BoxOf(*c);
      return box ? box->text : kEmpty;
    }
    default:
      return kEmpty;
  }
}

const uint16_t* WideOf(Cell* c) {
  if (c == nullptr) return kEmptyWide;
  switch (c->kind) {
    case Kind::kString:
    case Kind::kBinary: {
      Bytes* b = c->u.bytes;
      // Tested before the wide form, so that nothing is ever allocated for the shared empty block.
      if (b->length == 0) return kEmptyWide;
      if (b->wide == nullptr) {
        auto* wide = static_cast<uint16_t*>(std::malloc((b->length + 1) * sizeof(uint16_t)));
        if (wide == nullptr) return kEmptyWide;
        const auto* text = reinterpret_cast<const unsigned char*>(b->text());
        // Runs through the closing zero. Each byte becomes one unit of the same value, 0xE9 giving
        // 0x00E9, with no decoding of multibyte text.
        for (uint32_t j = 0; j <= b->length; ++j) wide[j] = text[j];
        b->wide = wide;
      }
      return b->wide;
    }
    case Kind::kInt:
    case Kind::kFloat: {
      Box* box = BoxOf(*c);
      if (box == nullptr) return kEmptyWide;
      // Filled on the first request only; the loop ends once it has copied the zero.
      if (box->wide[0] == 0)
        for (size_t j = 0; j < sizeof box->text; ++j)
          if ((box->wide[j] = static_cast<unsigned char>(box->text[j])) == 0) break;
      return box->wide;
    }
    default:
      return kEmptyWide;
  }
}

}  // namespace host::values
