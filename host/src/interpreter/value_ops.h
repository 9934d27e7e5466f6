// What the operations do to values: arithmetic, joining texts, comparing,
// truth, the elements of arrays and stores along an element path. Errors
// raise a macro error (4135) with a text saying what was wrong.
//
// Numbers: integers stay integers while the result fits 32 bits, otherwise
// the result is a double; `/` gives an integer only for an exact quotient of
// two integers. A text that spells a number counts as that number, null as
// 0; anything else raises "A number is expected". Truth: null, 0, 0.0 and
// the empty text are false. `=` compares numbers by value, texts byte for
// byte, arrays element by element; values of other kinds differ. Ordering
// compares numbers and texts; null comes before numbers, numbers before
// texts; arrays and binary values cannot be ordered.
#pragma once

#include <cstdint>

#include "../internal/builtin_args.h"
#include "host/mox_code.h"
#include "mox_slot.h"

namespace host::interp {

// The operands stay the caller's; the result is new.
Slot Arithmetic(mox::Op op, const Slot& a, const Slot& b);
Slot Negate(const Slot& a);
Slot Join(const Slot& a, const Slot& b);
Slot Compare(mox::Op op, const Slot& a, const Slot& b);
bool Truth(const Slot& a);

// The integer an index or count slot holds; raises for a non-number.
int32_t IndexOf(const Slot& index);

// The element at `index` of the value, or null: borrowed from an owned
// array is a copy the result owns (the caller then drops the array),
// borrowed from a borrowed one stays borrowed, of a variable a kVarRef.
Slot Element(const Slot& array, int32_t index);

// Stores `value` (consumed) at the path of indices inside the variable
// `root`, which becomes an array when it is none (the interpreter's for a
// module or global variable, else the calling task's) and is copied first
// when it is only borrowed; arrays missing on the path are made.
void StorePath(Slot& root, const Slot* indices, int32_t count, Slot& value, bool variable);

}  // namespace host::interp
