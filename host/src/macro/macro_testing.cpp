// Test API of the macro values: snapshots and counts read under the values lock.
#include "host/testing/macro_testing.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "small_blocks.h"
#include "value_table.h"

namespace hosttest {

using namespace host::values;

namespace {

// Copies the value deep, array elements included, so the view can be read after the lock is let
// go. The caller holds ValuesLock(); a null cell gives the view as default-built.
ValueView Snapshot(const Cell* v) {
  ValueView view;
  if (!v) return view;
  switch (v->kind) {
    case Kind::kInt:
      view.kind = ValueKind::kInt;
      view.i = IntField(*v);
      break;
    case Kind::kFloat:
      view.kind = ValueKind::kFloat;
      view.f = FloatField(*v);
      break;
    case Kind::kString:
      view.kind = ValueKind::kString;
      view.bytes.assign(v->u.bytes->text(), v->u.bytes->length);
      break;
    case Kind::kBinary:
      // The error and not-available values are binary cells told apart by their special bits, so
      // the kind alone would report them as plain binary.
      view.kind = SpecialOf(*v) == Special::kError ? ValueKind::kError
                  : SpecialOf(*v) == Special::kNa  ? ValueKind::kNa
                                                   : ValueKind::kBinary;
      view.bytes.assign(v->u.bytes->text(), v->u.bytes->length);
      break;
    case Kind::kArray:
      view.kind = ValueKind::kArray;
      for (uint32_t j = 0; j < SizeOf(*v); ++j) {
        Cell& e = BlockOf(*v)->cells()[j];
        // A free cell is a null element. It is still pushed, so that element j of the view stays
        // element j of the array.
        view.elements.push_back(Snapshot(e.kind == Kind::kFree ? nullptr : Content(e)));
      }
      break;
    case Kind::kObject:
      view.kind = ValueKind::kObject;
      view.i = v->u.words[0];
      // The second word travels in the float field. A double holds every 32-bit integer exactly,
      // so Append can cast it back.
      view.f = v->u.words[1];
      break;
    default:
      break;
  }
  return view;
}

void Append(std::string& out, const ValueView& v) {
  char buffer[48];
  switch (v.kind) {
    case ValueKind::kNull:
      out += "null";
      break;
    case ValueKind::kInt:
      out += std::to_string(v.i);
      break;
    case ValueKind::kFloat: {
      // Fifteen digits hide rounding noise: 0.1 + 0.2 prints as 0.3. Floats that differ only
      // beyond them therefore read the same.
      std::snprintf(buffer, sizeof buffer, "%.15g", v.f);
      std::string text = buffer;
      // Keeps a whole float apart from an int: 3.0 prints as "3" and becomes "3.0", while "1e+20"
      // has its "e" and stays. Infinities and NaNs get no suffix.
      if (std::isfinite(v.f) && text.find_first_of(".e") == std::string::npos) text += ".0";
      out += text;
      break;
    }
    case ValueKind::kString:
      out += '"';
      for (char c : v.bytes) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
      }
      out += '"';
      break;
    case ValueKind::kBinary:
      out += "bin:";
      // Taken as unsigned, since a negative char would widen to a negative int and print 0xff as
      // "ffffffff".
      for (unsigned char c : v.bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
      }
      break;
    case ValueKind::kError:
      out += "#ERROR";
      break;
    case ValueKind::kNa:
      out += "#NA";
      break;
    case ValueKind::kObject:
      // The second word comes first: words 5 and 2 read as "obj:2:5".
      out += "obj:" + std::to_string(static_cast<int32_t>(v.f)) + ":" + std::to_string(v.i);
      break;
    case ValueKind::kArray:
      out += '[';
      for (size_t j = 0; j < v.elements.size(); ++j) {
        if (j) out += ", ";
        Append(out, v.elements[j]);
      }
      out += ']';
      break;
  }
}

using Guard = std::lock_guard<host::SpinLock>;

}  // namespace

ValueView InspectValue(MoxData value) {
  Guard guard(ValuesLock());
  return Snapshot(Find(value));
}

std::string Describe(const ValueView& value) {
  std::string out;
  Append(out, value);
  return out;
}

// The lock covers only the snapshot; the text is built after it is released.
std::string DescribeValue(MoxData value) { return Describe(InspectValue(value)); }

size_t LiveValues() {
  Guard guard(ValuesLock());
  // The full name is needed: a bare LiveValues() would find this function again and call it with
  // the lock already held.
  return host::values::LiveValues();
}

size_t LiveTaskValues(TaskId task) {
  Guard guard(ValuesLock());
  return LiveTopLevelValues(task);
}

bool IsLiveValue(MoxData value) {
  Guard guard(ValuesLock());
  return Find(value) != nullptr;
}

bool IsElementValue(MoxData value) {
  Guard guard(ValuesLock());
  const Cell* s = FindSlot(value);
  return s && (s->bits & kElement) != 0;
}

TaskId ValueOwner(MoxData value) {
  Guard guard(ValuesLock());
  // The owner is read only when the handle has a live slot; any other handle gives 0.
  return FindSlot(value) ? OwnerOf(IndexOf(value)) : 0;
}

void ReleaseTaskValues(TaskId task) { host::values::ReleaseTask(task); }

size_t KeptValueBytes() { return host::values::SmallKeptBytes(); }

size_t ValueMisuses() { return Misuses(); }

}  // namespace hosttest
