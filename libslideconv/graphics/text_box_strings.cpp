// The strings of a text box. See text_box_strings.h.
#include "graphics/text_box_strings.h"

#include <cstring>

#include "graphics/model_alloc.h"
#include "graphics/thing.h"

namespace slideconv {

// Grows the pointer array by one, moves the later strings up a slot and raises the count last.
// With 3 strings, position 1 moves two pointers. If growing fails, the box's array pointer and
// count stay unchanged.
int addStrToTextBox(GEstate* ge, Thing* box, Thing* text, int position) {
  GEtextbox* tb = textboxData(box);
  if (!tb || !text) return 0;
  Thing** grown = model::resizeArray(ge, tb->strings, std::int64_t{tb->string_count} + 1);
  if (!grown) return 0;
  tb->strings = grown;
  if (position < 0 || position > tb->string_count) position = tb->string_count;
  std::memmove(grown + position + 1, grown + position,
               sizeof(Thing*) * std::size_t(tb->string_count - position));
  grown[position] = text;
  ++tb->string_count;
  return 1;
}

}  // namespace slideconv
