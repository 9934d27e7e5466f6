// The interpreter's value slot: one entry of a frame's parameters and
// locals, of the operand stack or of a variable. Numbers are held inline;
// any other value is a handle of the host's value table, either owned by the
// slot (freed when the slot is overwritten or dropped) or borrowed:
//   kBorrowed  a value that outlives the slot for certain (a caller's
//              argument, an element of one, an element of a local of a
//              frame below), never freed here;
//   kVarRef    a value of a module or global variable, or an element of one,
//              which a call may change: the interpreter copies these before
//              any call, so they never live across one.
// Each handle is owned once: storing a borrowed value copies it, moving an
// owned one hands it over.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace host::interp {

enum class SlotKind : uint8_t { kNull, kInt, kFloat, kOwned, kBorrowed, kVarRef };

struct Slot {
  SlotKind kind = SlotKind::kNull;
  union {
    int32_t i;
    double f;
    MoxData h;
  };
  Slot() : f(0.0) {}

  static Slot Int(int32_t v) {
    Slot s;
    s.kind = SlotKind::kInt;
    s.i = v;
    return s;
  }
  static Slot Float(double v) {
    Slot s;
    s.kind = SlotKind::kFloat;
    s.f = v;
    return s;
  }
  static Slot Handle(SlotKind kind, MoxData h) {
    Slot s;
    if (h == 0) return s;
    s.kind = kind;
    s.h = h;
    return s;
  }
  static Slot Owned(MoxData h) { return Handle(SlotKind::kOwned, h); }
  static Slot Borrowed(MoxData h) { return Handle(SlotKind::kBorrowed, h); }

  bool IsHandle() const { return kind >= SlotKind::kOwned; }
  MoxData HandleOr0() const { return IsHandle() ? h : 0; }
};

// Frees what the slot owns and leaves it null.
inline void Drop(Slot& s) {
  if (s.kind == SlotKind::kOwned) WqFreeData(s.h);
  s.kind = SlotKind::kNull;
}

// The slot as one that owns what it holds: immediates stay, an owned handle
// moves, a borrowed one is copied. The source is left null.
Slot TakeOwned(Slot& s);
// A handle the receiver owns (0 for null), made from the slot, which is left
// null: a value of the calling task, or of the interpreter (task 0, whose
// values no task end frees) for a variable.
MoxData TakeHandle(Slot& s);
MoxData TakeInterpreterHandle(Slot& s);
// A view of the slot that owns nothing: immediates copied, a handle
// borrowed (a kVarRef stays one).
Slot Share(const Slot& s);
// The slot a returned handle makes: null for 0, else owned.
inline Slot FromResult(MoxData h) { return Slot::Owned(h); }

}  // namespace host::interp
