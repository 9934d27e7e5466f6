// Unique names of user-defined objects and the rebuilt mask of an 8-bit image. A name of digits
// only (the empty name too) becomes "part" and its digits; a name already taken gains one plus
// sign after another until it is free.
#include <cctype>

#include "graphics/ge_lists.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/tx_strings.h"

namespace slideconv {

namespace {

// The first user-defined object other than `self` with the name, or -1.
int holderOf(GEstate* ge, const TXStr* name, int length, const GEuserobject* self) {
  if (length < 1) return -1;
  for (int i = 0; ge->udos && i < ge->udo_count; ++i) {
    const GEuserobject& u = ge->udos[i];
    if (&u != self && u.name_length == length && u.name && tx_strneq(nullptr, name, u.name, length))
      return i;
  }
  return -1;
}

}  // namespace

int udo_name_in_use(GEstate* ge, const TXStr* name, int length, int* index) {
  const int i = holderOf(ge, name, length, nullptr);
  if (i < 0) return 0;
  *index = i;
  return 1;
}

int all_digits(GEstate*, const TXStr* s, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i] & 0xFF))) return 0;
  return 1;
}

int geVerifyPNameCollision(GEstate* ge, GEuserobject* rec) {
  if (all_digits(ge, rec->name, rec->name_length)) {
    TXStr* named = model::zeroedArray<TXStr>(ge, std::int64_t{rec->name_length} + 5);
    if (!named) return 0;
    tx_ch(named, "part");
    for (int i = 0; i < rec->name_length; ++i) named[4 + i] = rec->name[i];
    gfree(ge, rec->name);
    rec->name = named;
    rec->name_length += 4;
  }
  // The record may already sit in the list: its own name is no collision.
  while (holderOf(ge, rec->name, rec->name_length, rec) >= 0) {
    TXStr* grown = model::resizeArray(ge, rec->name, std::int64_t{rec->name_length} + 2);
    if (!grown) return 0;
    grown[rec->name_length++] = u'+';
    grown[rec->name_length] = 0;
    rec->name = grown;
  }
  return 0;
}

}  // namespace slideconv
