// The builtins of arrays, kinds and conversions (mox_builtins.def, 1-17).
// Every array result is new; the arguments are only read.
#include <algorithm>
#include <vector>

#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "value_ops.h"

namespace host::interp::builtins {
namespace {

// The longest array a builtin makes.
constexpr int32_t kMostElements = 1 << 20;

// Null and other non-arrays count as length 0, so the loops and clamps below treat them as empty
// arrays.
int32_t SizeOf(MoxData v) { return WqIsArray(v) ? WqArraySize(v) : 0; }

// A new array of the elements [from, from + count) of `source` (copies).
MoxData Slice(MoxData source, int32_t from, int32_t count) {
  // Each add's result replaces out, and k equals the length so far, so every add lands at the end.
  MoxData out = WqMakeArray(0);
  for (int32_t k = 0; k < count; ++k)
    out = WqAddArrayToArray(out, k, WqArrayElement(source, from + k));
  return out;
}

}  // namespace

MoxData ArraySize(int32_t n, const MoxData* a) { return WqMakeIntData(SizeOf(Arg(n, a, 0))); }

MoxData NewArray(int32_t n, const MoxData* a) {
  const int32_t count = IntArg(n, a, 0);
  // Exactly 1 << 20 elements still pass; a missing size reads as 0 and gives an empty array.
  if (count < 0 || count > kMostElements)
    RaiseMacroError("An array size is out of range", std::to_string(count).c_str());
  return WqMakeArray(count);
}

MoxData AppendArray(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  // The copy keeps the caller's array unchanged. A source that is not an array is dropped, not
  // kept as a first element: appending 7 to the number 5 gives {7}.
  MoxData out = WqIsArray(source) ? WqCopyData(source) : WqMakeArray(0);
  return WqAddArrayToArray(out, WqArraySize(out), Arg(n, a, 1));
}

MoxData Subarray(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  const int32_t size = SizeOf(source);
  const int32_t from = std::clamp(IntArg(n, a, 1), 0, size);
  // Without a count the rest of the array is taken. With 5 elements, from 3 and count 4 give 2
  // elements; a from of -2 becomes 0 and does not shorten the count.
  const int32_t count = std::clamp(IntArg(n, a, 2, size - from), 0, size - from);
  return Slice(source, from, count);
}

MoxData ConcatArrays(int32_t n, const MoxData* a) {
  const MoxData first = Arg(n, a, 0), second = Arg(n, a, 1);
  MoxData out = Slice(first, 0, SizeOf(first));
  // Taken once before the loop, since out grows with each add and at + k must stay its next free
  // index.
  const int32_t at = WqArraySize(out);
  for (int32_t k = 0; k < SizeOf(second); ++k)
    out = WqAddArrayToArray(out, at + k, WqArrayElement(second, k));
  return out;
}

MoxData FindInArray(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  const Slot wanted = Slot::Borrowed(Arg(n, a, 1));
  // The first match wins, counted from 0. Equality is the macro language's own EQ, through
  // Compare, not identity of the handles.
  for (int32_t k = 0; k < SizeOf(source); ++k)
    if (Truth(Compare(mox::Op::EQ, Slot::Borrowed(WqArrayElement(source, k)), wanted)))
      return WqMakeIntData(k);
  return WqMakeIntData(-1);
}

std::vector<int32_t> SortedOrder(MoxData source, bool descending, MoxData column) {
  // Used only when column is not null; otherwise the elements themselves are the keys.
  const int32_t key = WqIntFromDataPtr(column);
  std::vector<int32_t> order(static_cast<size_t>(SizeOf(source)));
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int32_t>(k);
  auto keyOf = [&](int32_t k) {
    const MoxData e = WqArrayElement(source, k);
    return Slot::Borrowed(column ? WqArrayElement(e, key) : e);
  };
  // Descending swaps the operands instead of reversing the result, so equal keys keep their source
  // order both ways: keys 2, 1, 2 give 1, 0, 2 ascending and 0, 2, 1 descending, as indexes.
  std::stable_sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
    return Truth(
        Compare(mox::Op::LT, descending ? keyOf(y) : keyOf(x), descending ? keyOf(x) : keyOf(y)));
  });
  return order;
}

MoxData SortArray(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  // Only indexes are sorted; the elements are then read from the untouched source in that order.
  const std::vector<int32_t> order =
      SortedOrder(source, Truth(Slot::Borrowed(Arg(n, a, 1))), Arg(n, a, 2));
  MoxData out = WqMakeArray(0);
  for (size_t k = 0; k < order.size(); ++k)
    out = WqAddArrayToArray(out, static_cast<int32_t>(k), WqArrayElement(source, order[k]));
  return out;
}

MoxData TruncateArray(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  // A count past the end gives the whole array without padding; a negative or missing one gives an
  // empty array.
  return Slice(source, 0, std::clamp(IntArg(n, a, 1), 0, SizeOf(source)));
}

MoxData TypeOf(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  // Null is tested first, and "binary" is what remains after the other kinds, not a test of its
  // own.
  const char* kind = v == 0          ? "null"
                     : WqIsInt(v)    ? "integer"
                     : WqIsFloat(v)  ? "float"
                     : WqIsString(v) ? "string"
                     : WqIsArray(v)  ? "array"
                                     : "binary";
  return WqMakeStrData(-1, kind);
}

MoxData IsArray(int32_t n, const MoxData* a) { return Boolean(WqIsArray(Arg(n, a, 0))); }
MoxData IsNumber(int32_t n, const MoxData* a) { return Boolean(WqIsNumber(Arg(n, a, 0))); }
MoxData IsInteger(int32_t n, const MoxData* a) { return Boolean(WqIsInt(Arg(n, a, 0))); }
MoxData IsString(int32_t n, const MoxData* a) { return Boolean(WqIsString(Arg(n, a, 0))); }
MoxData IsNull(int32_t n, const MoxData* a) { return Boolean(Arg(n, a, 0) == 0); }
MoxData ToInteger(int32_t n, const MoxData* a) {
  return WqMakeIntData(WqIntFromDataPtr(Arg(n, a, 0)));
}
MoxData ToFloat(int32_t n, const MoxData* a) {
  return WqMakeFloatData(WqFloatFromDataPtr(Arg(n, a, 0)));
}

MoxData ToString(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  // Arrays give an empty text here, before TextArg would ask for a text pointer to them.
  if (WqIsArray(v)) return WqMakeStrData(0, "");
  return Text(TextArg(n, a, 0));
}

}  // namespace host::interp::builtins
