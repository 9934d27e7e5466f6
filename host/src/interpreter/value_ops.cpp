// The operations on values (value_ops.h) and the slot helpers (mox_slot.h).
#include "value_ops.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "host/interpreter.h"
#include "host/tasks.h"

namespace host::interp {
namespace {

// The longest array a store makes: a stray index cannot claim the memory.
constexpr int32_t kMaxIndex = (1 << 20) - 1;
// The longest text joining makes.
constexpr size_t kMaxText = size_t{1} << 24;

// An operand after conversion: integer tells whether i or f holds the value. The defaults spell
// the integer 0, which is what ToNumber gives for null.
struct Number {
  bool integer = true;
  int32_t i = 0;
  double f = 0.0;
  double Real() const { return integer ? static_cast<double>(i) : f; }
};

// Makes the argument text of an error. Texts come out in quotes, so the text "12" can be told from
// the number 12.
std::string Describe(const Slot& s) {
  switch (s.kind) {
    case SlotKind::kNull:
      return "null";
    case SlotKind::kInt:
      return std::to_string(s.i);
    case SlotKind::kFloat: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", s.f);
      return buf;
    }
    default:
      if (WqIsArray(s.h)) return "an array";
      if (WqIsString(s.h)) return std::string("\"") + WqStrPtrFromDataPtr(s.h) + "\"";
      if (WqIsNumber(s.h)) return WqStrPtrFromDataPtr(s.h);
      return "a binary value";
  }
}

// The number a value stands for; false when it is none.
bool ToNumber(const Slot& s, Number* n) {
  switch (s.kind) {
    case SlotKind::kNull:
      *n = {};
      return true;
    case SlotKind::kInt:
      *n = {true, s.i, 0.0};
      return true;
    case SlotKind::kFloat:
      *n = {false, 0, s.f};
      return true;
    default:
      break;
  }
  if (WqIsInt(s.h)) {
    *n = {true, WqIntFromDataPtr(s.h), 0.0};
    return true;
  }
  if (WqIsFloat(s.h) || (WqIsString(s.h) && WqIsFloatable(s.h))) {
    // Only a text is turned back into an integer: "1e3" becomes the integer 1000, while "2.5" and
    // "3000000000" stay doubles, and so does a float value of 2.0. The range test keeps the cast
    // to 32 bits defined.
    const double v = WqFloatFromDataPtr(s.h);
    if (WqIsString(s.h) && v == std::floor(v) && std::fabs(v) <= 2147483647.0)
      *n = {true, static_cast<int32_t>(v), 0.0};
    else
      *n = {false, 0, v};
    return true;
  }
  return false;
}

Number NumberOf(const Slot& s) {
  Number n;
  if (!ToNumber(s, &n)) RaiseMacroError("A number is expected", Describe(s).c_str());
  return n;
}

Slot FromReal(double v) { return Slot::Float(v); }

// Kinds for comparing: 0 null, 1 number, 2 text, 3 binary, 4 array.
int Rank(const Slot& s) {
  switch (s.kind) {
    case SlotKind::kNull:
      return 0;
    case SlotKind::kInt:
    case SlotKind::kFloat:
      return 1;
    default:
      if (WqIsNumber(s.h)) return 1;
      if (WqIsString(s.h)) return 2;
      if (WqIsArray(s.h)) return 4;
      return 3;
  }
}

// Views the value's own storage, so it must not outlive the handle. The length comes from the
// value rather than from a terminator, so NUL bytes inside count.
std::string_view Bytes(const Slot& s) {
  return {WqStrPtrFromDataPtr(s.h), static_cast<size_t>(WqDataLength(s.h))};
}

// Declared ahead because SlotsEqual and HandlesEqual call each other, once per level of nesting.
bool HandlesEqual(MoxData a, MoxData b, int depth);

bool SlotsEqual(const Slot& a, const Slot& b, int depth) {
  const int ra = Rank(a), rb = Rank(b);
  // Kinds are compared before contents: the text "5" and the number 5 differ here, although
  // Arithmetic takes that text as 5.
  if (ra != rb) return false;
  switch (ra) {
    case 0:
      return true;
    case 1: {
      const Number x = NumberOf(a), y = NumberOf(b);
      // Two integers are compared exactly; any other pair goes through double, so 2 equals 2.0.
      return x.integer && y.integer ? x.i == y.i : x.Real() == y.Real();
    }
    case 2:
    case 3:
      return Bytes(a) == Bytes(b);
    default:
      return HandlesEqual(a.h, b.h, depth);
  }
}

bool HandlesEqual(MoxData a, MoxData b, int depth) {
  // The depth starts at 0 in Compare and grows by one per nested array; the limit bounds the
  // recursion, so deep nesting raises an error instead of using up the stack.
  if (depth > 64) RaiseMacroError("Arrays nest too deeply to compare");
  const int32_t n = WqArraySize(a);
  if (n != WqArraySize(b)) return false;
  for (int32_t k = 0; k < n; ++k)
    if (!SlotsEqual(Slot::Borrowed(WqArrayElement(a, k)), Slot::Borrowed(WqArrayElement(b, k)),
                    depth + 1))
      return false;
  return true;
}

// Below zero, zero or above zero.
int Order(const Slot& a, const Slot& b) {
  const int ra = Rank(a), rb = Rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  // Both ranks are equal by now, so this raises for two arrays or two binary values; an array
  // against a number was already settled by rank above.
  if (ra >= 3) RaiseMacroError("Values of these kinds cannot be ordered", Describe(a).c_str());
  if (ra == 0) return 0;
  if (ra == 1) {
    const Number x = NumberOf(a), y = NumberOf(b);
    // Compares rather than subtracts, since the difference of two 32-bit integers can overflow.
    // The second comparison supplies the 1 or 0.
    if (x.integer && y.integer) return x.i < y.i ? -1 : x.i > y.i;
    const double p = x.Real(), q = y.Real();
    return p < q ? -1 : p > q;
  }
  const std::string_view p = Bytes(a), q = Bytes(b);
  return p < q ? -1 : p > q;
}

void AppendText(std::string* out, const Slot& s) {
  switch (s.kind) {
    case SlotKind::kNull:
      // Null adds nothing, so joining null to "ab" gives "ab", and joining two nulls gives an
      // empty text, not null.
      return;
    case SlotKind::kInt:
      *out += std::to_string(s.i);
      return;
    case SlotKind::kFloat: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", s.f);
      *out += buf;
      return;
    }
    default:
      if (WqIsArray(s.h)) RaiseMacroError("An array cannot be joined to a text");
      if (WqIsString(s.h) || WqIsBinary(s.h))
        out->append(Bytes(s));
      else
        *out += WqStrPtrFromDataPtr(s.h);  // a number's text
  }
}

}  // namespace

// Callers rely on control not coming back from here: NumberOf would otherwise return a 0 for a
// value that is no number, and Arithmetic would run off its end.
void RaiseMacroError(const char* text, const char* argument) {
  MoxStrAbort(MOX_ERR_MACRO_FAILED, text, argument);
}

Slot TakeOwned(Slot& s) {
  Slot out = s;
  if (s.kind == SlotKind::kBorrowed || s.kind == SlotKind::kVarRef)
    out = Slot::Owned(WqCopyData(s.h));
  // Nulling the source is what turns the copy of an owned slot into a move; otherwise both slots
  // would free the same handle.
  s.kind = SlotKind::kNull;
  return out;
}

// Unlike TakeOwned this turns immediates into handles too, since the receiver has no slot to keep
// them in.
MoxData TakeHandle(Slot& s) {
  MoxData h = 0;
  switch (s.kind) {
    case SlotKind::kNull:
      break;
    case SlotKind::kInt:
      h = WqMakeIntData(s.i);
      break;
    case SlotKind::kFloat:
      h = WqMakeFloatData(s.f);
      break;
    case SlotKind::kOwned:
      h = s.h;
      break;
    default:
      h = WqCopyData(s.h);
      break;
  }
  s.kind = SlotKind::kNull;
  return h;
}

MoxData TakeInterpreterHandle(Slot& s) {
  const bool owned =
      s.kind == SlotKind::kOwned || s.kind == SlotKind::kInt || s.kind == SlotKind::kFloat;
  // Immediates first become a temporary value and an owned handle is taken over; both are freed
  // once task 0 has its copy. A borrowed handle is only read, and its owner keeps it.
  const MoxData mine = s.kind == SlotKind::kNull ? 0 : owned ? TakeHandle(s) : s.h;
  const MoxData h = mine ? WqTaskCopyData(0, mine) : 0;
  if (owned) WqFreeData(mine);
  s.kind = SlotKind::kNull;
  return h;
}

Slot Share(const Slot& s) {
  if (s.kind == SlotKind::kOwned) return Slot::Borrowed(s.h);
  return s;
}

Slot Arithmetic(mox::Op op, const Slot& a, const Slot& b) {
  // The common case first: two inline integers.
  if (a.kind == SlotKind::kInt && b.kind == SlotKind::kInt) {
    int32_t r = 0;
    switch (op) {
      case mox::Op::ADD:
        // A result that does not fit goes on as a double: 2147483647 + 1 gives 2147483648.0. The
        // operands are widened before the operation, so the overflow does not recur.
        if (!__builtin_add_overflow(a.i, b.i, &r)) return Slot::Int(r);
        return FromReal(static_cast<double>(a.i) + b.i);
      case mox::Op::SUB:
        if (!__builtin_sub_overflow(a.i, b.i, &r)) return Slot::Int(r);
        return FromReal(static_cast<double>(a.i) - b.i);
      case mox::Op::MUL:
        if (!__builtin_mul_overflow(a.i, b.i, &r)) return Slot::Int(r);
        return FromReal(static_cast<double>(a.i) * b.i);
      default:
        break;
    }
  }
  // Reached by inline integers only for division and modulo, and by all operands of other kinds,
  // which may raise here.
  const Number x = NumberOf(a), y = NumberOf(b);
  switch (op) {
    case mox::Op::ADD:
      // Integers that came from handles, texts or null go back through the inline case for its
      // overflow check. The recursion is one level deep, as that case returns for this operation.
      return x.integer && y.integer ? Arithmetic(op, Slot::Int(x.i), Slot::Int(y.i))
                                    : FromReal(x.Real() + y.Real());
    case mox::Op::SUB:
      return x.integer && y.integer ? Arithmetic(op, Slot::Int(x.i), Slot::Int(y.i))
                                    : FromReal(x.Real() - y.Real());
    case mox::Op::MUL:
      return x.integer && y.integer ? Arithmetic(op, Slot::Int(x.i), Slot::Int(y.i))
                                    : FromReal(x.Real() * y.Real());
    case mox::Op::DIV:
      // Null counts as 0, so a null divisor raises here as well.
      if (y.Real() == 0.0) RaiseMacroError("Division by zero");
      // 6 / 3 gives the integer 2, 7 / 2 gives 3.5. The lowest integer by -1 is kept away from the
      // % and the / because its quotient, 2147483648, does not fit; it is divided as doubles.
      if (x.integer && y.integer && !(x.i == std::numeric_limits<int32_t>::min() && y.i == -1) &&
          x.i % y.i == 0)
        return Slot::Int(x.i / y.i);
      return FromReal(x.Real() / y.Real());
    case mox::Op::MOD:
      if (y.Real() == 0.0) RaiseMacroError("Division by zero");
      // Any integer modulo -1 is 0, and answering so directly avoids the overflow of the lowest
      // integer. Otherwise the sign follows the dividend: -7 modulo 3 is -1.
      if (x.integer && y.integer) return Slot::Int(y.i == -1 ? 0 : x.i % y.i);
      return FromReal(std::fmod(x.Real(), y.Real()));
    default:
      RaiseMacroError("Not an arithmetic operation");
  }
}

Slot Negate(const Slot& a) {
  const Number x = NumberOf(a);
  // The lowest integer has no positive counterpart in 32 bits, so its negation becomes the double
  // 2147483648.0.
  if (x.integer && x.i != std::numeric_limits<int32_t>::min()) return Slot::Int(-x.i);
  return FromReal(-x.Real());
}

Slot Join(const Slot& a, const Slot& b) {
  std::string text;
  AppendText(&text, a);
  AppendText(&text, b);
  // Tested before the size is narrowed to 32 bits below, so the cast cannot lose anything.
  if (text.size() > kMaxText) RaiseMacroError("A text is too long");
  return Slot::Owned(WqMakeStrData(static_cast<int32_t>(text.size()), text.data()));
}

Slot Compare(mox::Op op, const Slot& a, const Slot& b) {
  if (a.kind == SlotKind::kInt && b.kind == SlotKind::kInt) {
    switch (op) {
      case mox::Op::EQ:
        return Slot::Int(a.i == b.i);
      case mox::Op::NE:
        return Slot::Int(a.i != b.i);
      case mox::Op::LT:
        return Slot::Int(a.i < b.i);
      case mox::Op::LE:
        return Slot::Int(a.i <= b.i);
      case mox::Op::GT:
        return Slot::Int(a.i > b.i);
      case mox::Op::GE:
        return Slot::Int(a.i >= b.i);
      default:
        break;
    }
  }
  // EQ and NE accept values of every kind, arrays included; the four orderings go through Order,
  // which can raise.
  switch (op) {
    case mox::Op::EQ:
      return Slot::Int(SlotsEqual(a, b, 0));
    case mox::Op::NE:
      return Slot::Int(!SlotsEqual(a, b, 0));
    case mox::Op::LT:
      return Slot::Int(Order(a, b) < 0);
    case mox::Op::LE:
      return Slot::Int(Order(a, b) <= 0);
    case mox::Op::GT:
      return Slot::Int(Order(a, b) > 0);
    case mox::Op::GE:
      return Slot::Int(Order(a, b) >= 0);
    default:
      RaiseMacroError("Not a comparison");
  }
}

bool Truth(const Slot& a) {
  switch (a.kind) {
    case SlotKind::kNull:
      return false;
    case SlotKind::kInt:
      return a.i != 0;
    case SlotKind::kFloat:
      return a.f != 0.0;
    default:
      if (WqIsNumber(a.h)) return WqFloatFromDataPtr(a.h) != 0.0;
      // Only the length counts, so the text "0" is true, unlike the number 0. Arrays and binary
      // values are true even when empty.
      if (WqIsString(a.h)) return WqDataLength(a.h) != 0;
      return true;
  }
}

int32_t IndexOf(const Slot& index) {
  if (index.kind == SlotKind::kInt) return index.i;
  Number n;
  // ToNumber would take null as 0, so null is refused separately; otherwise an unset index would
  // quietly mean the first element.
  if (!ToNumber(index, &n) || index.kind == SlotKind::kNull)
    RaiseMacroError("An index must be a number", Describe(index).c_str());
  if (n.integer) return n.i;
  // Written as a negated range test so that NaN fails it too. The -1 makes Element answer null and
  // StorePath raise. Within the range the fraction is cut off: 2.9 becomes 2.
  if (!(n.f >= -2147483648.0 && n.f <= 2147483647.0)) return -1;
  return static_cast<int32_t>(n.f);
}

Slot Element(const Slot& array, int32_t index) {
  // Reading is lenient: a negative index, or a null or inline number in place of the array, gives
  // null without an error.
  if (!array.IsHandle() || index < 0) return {};
  const MoxData e = WqArrayElement(array.h, index);
  if (e == 0) return {};
  switch (array.kind) {
    case SlotKind::kOwned:
      return Slot::Owned(WqCopyData(e));
    case SlotKind::kVarRef:
      return Slot::Handle(SlotKind::kVarRef, e);
    default:
      return Slot::Borrowed(e);
  }
}

// Needs a count of at least 1, because the last index is read unconditionally. The steps run in
// order: check the indices, take the value, make the root an owned array, walk down, write.
void StorePath(Slot& root, const Slot* indices, int32_t count, Slot& value, bool variable) {
  // Checked before anything changes, so a bad index leaves the variable.
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = IndexOf(indices[k]);
    if (i < 0) RaiseMacroError("An index is below 0", std::to_string(i).c_str());
    if (i > kMaxIndex) RaiseMacroError("An index is too large", std::to_string(i).c_str());
  }
  // The value is made the store's own first: it may be a part of what the
  // path replaces.
  Slot v = value;
  // Stays 0 for null and inline numbers, which are written from v at the end; only a value held by
  // handle is taken over here.
  MoxData handle = 0;
  if (v.IsHandle()) handle = variable ? TakeInterpreterHandle(value) : TakeHandle(value);
  value.kind = SlotKind::kNull;
  if (!root.IsHandle() || !WqIsArray(root.h)) {
    // Whatever the root held, such as a number or a text, is given up here. The value was taken
    // beforehand, so it survives even if it came from there.
    Drop(root);
    root = Slot::Owned(variable ? WqTaskMakeArray(0, 0) : WqMakeArray(0));
  } else if (root.kind != SlotKind::kOwned) {
    // Gives the root an array of its own, so the store leaves the borrowed original unchanged.
    root = Slot::Owned(variable ? WqTaskCopyData(0, root.h) : WqCopyData(root.h));
  }
  MoxData array = root.h;
  // Walks all indices but the last: for the path 2, 5 it runs once, to step into element 2, and 5
  // is left for the write. An element on the way that is no array is replaced by an empty one.
  for (int32_t k = 0; k + 1 < count; ++k) {
    const int32_t i = IndexOf(indices[k]);
    MoxData e = WqArrayElement(array, i);
    if (!WqIsArray(e)) {
      const MoxData kept = WqWriteArray(array, i, WqMakeArray(0));
      if (kept != array && array == root.h) root.h = kept;
      array = kept;
      e = WqArrayElement(array, i);
    }
    array = e;
  }
  const int32_t last = IndexOf(indices[count - 1]);
  MoxData kept = array;
  switch (v.kind) {
    case SlotKind::kNull:
      kept = WqAddArrayToArray(array, last, 0);
      break;
    case SlotKind::kInt:
      kept = WqAddIntToArray(array, last, v.i);
      break;
    case SlotKind::kFloat:
      kept = WqAddFloatToArray(array, last, v.f);
      break;
    default:
      kept = WqWriteArray(array, last, handle);
      break;
  }
  if (count == 1 && kept != root.h) root.h = kept;
}

}  // namespace host::interp
