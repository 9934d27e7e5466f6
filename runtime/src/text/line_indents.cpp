// Paragraph indents and words of a laid-out WqText: the indent and spacing values of the line that
// starts at a character, the first-line offset that makes room for a bullet, word and line limits
// around a character, and whether a paragraph's bullet is drawn.
#include "runtime/text_layout.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Word characters: digits, letters, hyphen, underscore, left brace and every code from 128.
bool IsSeparator(int code) {
  return (code < 48 && code != 45) || (code >= 58 && code <= 64) ||
         (code >= 91 && code <= 96 && code != 95) || (code >= 124 && code <= 127);
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API int firstLeftOffset(WqText*, TxAttr* run) {
  if (run == nullptr || run->indent == nullptr) return 0;
  const TxIndent& in = *run->indent;
  const TxBullet* b = in.bullet;
  if (b == nullptr || b->shown == 0 || b->size[2] == 0 || b->size[3] == 0) return in.values[0];
  const int room = in.values[0] + b->size[2] - in.values[1];
  return in.values[1] + (room > 0 ? room : 0);
}

RT_API void wqtGetIndentLineVals(WqText* text, TxAttr* run, const TxXform*, int i, int* spacing,
                                 int* right, int* left) {
  if (text == nullptr || run == nullptr || run->indent == nullptr) return;
  const TxIndent& in = *run->indent;
  const bool paragraph = i == 0 || (i > 0 && i < text->count && text->chars[i] == 10);
  if (paragraph) {
    if (left != nullptr) *left = firstLeftOffset(text, run);
    int after = 0;
    if (i > 0) {
      int k = i - 1;
      while (k > 0 && text->chars[k] != 10) --k;
      const TxAttr* previous = attrSegAtPos(text, k, nullptr);
      if (previous != nullptr && previous->indent != nullptr) after = previous->indent->values[5];
    }
    if (spacing != nullptr) *spacing = in.values[3] + after;
  } else {
    if (left != nullptr) *left = in.values[1];
    if (spacing != nullptr) *spacing = in.values[4];
  }
  if (right != nullptr) *right = in.values[2];
}

RT_API int wqtGetOffsets(WqText* text, int i, int* right, int* left) {
  int r = right != nullptr ? *right : 0, l = left != nullptr ? *left : 0;
  if (text != nullptr) {
    TxAttr* run = attrSegAtPos(text, i, nullptr);
    if (run != nullptr && run->indent != nullptr) {
      int spacing = 0;
      wqtGetIndentLineVals(text, run, nullptr, i, &spacing, &r, &l);
    }
  }
  if (right != nullptr) *right = r;
  if (left != nullptr) *left = l;
  return l - r;
}

RT_API int getWordIndices(WqText* text, int i, int* ws, int* we, int* ls, int* le) {
  int* outs[4] = {ws, we, ls, le};
  for (int* o : outs)
    if (o != nullptr) *o = 0;
  if (text == nullptr || text->perchars == nullptr || text->count <= 0) return 0;
  const int n = text->count;
  i = i < 0 ? 0 : (i > n - 1 ? n - 1 : i);
  const bool kind = IsSeparator(text->chars[i]);
  int start = i;
  while (start > 0 && IsSeparator(text->chars[start - 1]) == kind) --start;
  int end = i;
  while (end < n - 1 && IsSeparator(text->chars[end + 1]) == kind) ++end;
  int line_start = 0;
  for (int j = i - 1; j >= 1; --j) {
    if (text->perchars[j].off_y != 0) {
      line_start = j;
      break;
    }
  }
  int line_end = n - 1;
  for (int j = i; j < n; ++j) {
    if (text->perchars[j].off_y != 0) {
      line_end = j == line_start ? j : j - 1;
      break;
    }
  }
  if (ws != nullptr) *ws = start;
  if (we != nullptr) *we = end;
  if (ls != nullptr) *ls = line_start;
  if (le != nullptr) *le = line_end;
  return 1;
}

RT_API int wqtTrimWordIndices(WqText* text, int* start, int* end) {
  if (text == nullptr || start == nullptr || end == nullptr || *start == *end) return 0;
  const int s = *start, e = *end;
  while (*start < *end && *end - 1 < text->count && IsBlank(text->chars[*end - 1])) --*end;
  while (*start < *end && *start < text->count && IsBlank(text->chars[*start])) ++*start;
  return (*start != s || *end != e) ? 1 : 0;
}

RT_API int wqtNeedBullet(WqText* text, const TxIndent* indent, int position) {
  if (text == nullptr || indent == nullptr || indent->bullet == nullptr) return 0;
  if (text->perchars == nullptr || text->count <= 0 || text->chars == nullptr) return 1;
  // The paragraph around the position: from the newline at or before it to the first newline
  // after that start at or after the position (the text's end lowered to its last character).
  const int n = text->count;
  const int at = position < 0 ? 0 : (position > n - 1 ? n - 1 : position);
  int start = at;
  while (start > 0 && text->chars[start] != 10) --start;
  int end = start + 1;
  while (end < n && !(text->chars[end] == 10 && end >= at)) ++end;
  if (end == n) end = n - 1;
  const bool bare = end - start <= 1 && text->chars[start] == 10 &&
                    (text->chars[end] == 10 || text->chars[end] == 9);
  return bare ? 0 : 1;
}

}  // extern "C"
