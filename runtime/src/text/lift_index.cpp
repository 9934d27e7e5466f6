// Where incremental redisplay of an edit begins, and how the characters of a text and of its
// snapshot correspond: walking both from the first editable index, the k-th snapshot character not
// deleted is the k-th live character not inserted.
#include "runtime/text_layout.h"
#include "text_internal.h"

extern "C" {

RT_API int wqtEditPos(WqText* text, int index) {
  if (text == nullptr || text->perchars == nullptr || text->count <= 0 || index < 0) return 0;
  if (index > text->count - 1) index = text->count - 1;
  int result = 0;
  if (text->bounder.count > 0) {
    if ((text->flags & kTextFixedWidth) && text->alignment != 0) return 0;
    // An edit can pull words back onto the line before: start at that line's first character
    // (left alignment), or one line earlier still when lines are centred or set right.
    const int limit = text->alignment == 0 ? 1 : 2;
    int starts = 0;
    for (int i = index; i > 0; --i) {
      if (text->perchars[i].off_y == 0) continue;
      if (starts == limit) return i;
      ++starts;
    }
    return 0;
  }
  if (text->alignment != 0) return 0;
  result = index > 0 ? index - 1 : 0;
  if (text->snapshot != nullptr && text->edit.first_editable < result)
    result = text->edit.first_editable;
  return result;
}

RT_API int getOldIndex(WqText* text, WqText* snapshot, int index) {
  if (text == nullptr || snapshot == nullptr || text->perchars == nullptr || index < 0 ||
      index >= text->count || index < text->edit.first_editable)
    return -1;
  if (text->perchars[index].flags & kCharInserted) return -1;
  int r = -1;
  for (int i = text->edit.first_editable; i <= index; ++i)
    if (!(text->perchars[i].flags & kCharInserted)) ++r;
  if (snapshot->perchars == nullptr) return snapshot->count - 1;
  for (int i = 0; i < snapshot->count; ++i) {
    if (snapshot->perchars[i].flags & kCharDeleted) continue;
    if (r-- == 0) return i;
  }
  return snapshot->count - 1;
}

RT_API int getNewIndex(WqText* text, WqText* snapshot, int index) {
  if (text == nullptr || snapshot == nullptr || snapshot->perchars == nullptr || index < 0 ||
      index >= snapshot->count || (snapshot->perchars[index].flags & kCharDeleted))
    return -1;
  int r = -1;
  for (int i = 0; i <= index; ++i)
    if (!(snapshot->perchars[i].flags & kCharDeleted)) ++r;
  if (text->perchars == nullptr) return text->count - 1;
  for (int i = text->edit.first_editable > 0 ? text->edit.first_editable : 0; i < text->count;
       ++i) {
    if (text->perchars[i].flags & kCharInserted) continue;
    if (r-- == 0) return i;
  }
  return text->count - 1;
}

}  // extern "C"
