// Prompt lists. An item is cut at a comma, a blank or the end and parsed on
// its own copy; the kinds that allow several forms try cell, range, columns
// and rows in that order.
#include "formula/command_prompt.h"

#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"

namespace gridwork {

namespace {

// Indexed by prompt kind, so the order must follow SSPromptKind; VfyPrompt uses the first entry
// for a kind outside the table.
constexpr int32_t kPromptMessages[] = {20575, 20576, 20577, 20578, 20579, 20580, 27703};
constexpr int kPromptKinds = static_cast<int>(sizeof kPromptMessages / sizeof kPromptMessages[0]);

// The first parser that accepts the item fills out and ends the search. A kind outside 0 to 6
// leaves all four flags false, so each item is refused.
bool ParseItem(SSContext* ctx, int kind, const char* item, SSRange* out) {
  const bool cell = kind == 0 || kind == 1 || kind == 5;
  const bool range = kind == 0 || kind == 1;
  const bool columns = kind == 0 || kind == 2 || kind == 4 || kind == 6;
  const bool rows = kind == 0 || kind == 3 || kind == 4 || kind == 6;
  return (cell && PrsCell(ctx, item, out)) || (range && PrsRange(ctx, item, out)) ||
         (columns && PrsCols(ctx, item, out)) || (rows && PrsRows(ctx, item, out));
}

void TakeMark(SSContext* ctx, const SSRange& range) {
  SSFormulaLangState& lang = ssFormulaLang(ctx);
  if (!lang.unmarkOnce) return;
  const SSFormulaHooks& hooks = ssFormulaHooks();
  if (hooks.noteMarks) hooks.noteMarks(ctx);
  // Without an isMarked hook, or with no mark equal to the range, the flag stays set and the next
  // item read gets its chance.
  const int mark = hooks.isMarked ? hooks.isMarked(ctx, &range) : -1;
  if (mark < 0) return;
  lang.unmarkOnce = 0;
  if (hooks.killMark) hooks.killMark(ctx, mark);
}

}  // namespace

// In "A1, B2" the first call leaves the position at 3, the second skips the blank and ends at 6,
// and the third returns kPromptEnd. A too long or empty item leaves the position at its start, a
// bad one is already passed. In "A1 ,B2" the blank ends the first item, so the comma then counts
// as an empty one.
int ReadPrompt(SSContext* ctx, int kind, const char* text, SSRange* out, int* position) {
  int pos = *position;
  while (text[pos] == ' ') ++pos;
  *position = pos;
  if (text[pos] == '\0') return kPromptEnd;
  std::string item;
  while (text[pos] != '\0' && text[pos] != ',' && text[pos] != ' ') {
    // Tested before the append, so 512 characters pass and the next one fails.
    if (item.size() == static_cast<size_t>(kMaxPromptItem)) return kPromptTooLong;
    item += text[pos++];
  }
  if (item.empty()) return kPromptEmpty;
  *position = text[pos] == '\0' ? pos : pos + 1;
  if (!ParseItem(ctx, kind, item.c_str(), out)) return kPromptBadItem;
  TakeMark(ctx, *out);
  return kPromptItem;
}

int32_t VfyPrompt(SSContext* ctx, int kind, const char* text, int expected) {
  int position = 0;
  int count = 0;
  int result = kPromptItem;
  SSRange range{};
  while ((result = ReadPrompt(ctx, kind, text, &range, &position)) == kPromptItem) ++count;
  // Only running out of text counts as success. "A1," passes with one item, since nothing follows
  // the comma; a blank text fails on the zero count.
  if (result == kPromptEnd && count > 0 && (expected == 0 || expected == count)) return 0;
  return kind >= 0 && kind < kPromptKinds ? kPromptMessages[kind] : kPromptMessages[0];
}

int Read1(SSContext* ctx, int kind, const char* text, SSRange* out) {
  const std::string copy(text);
  int position = 0;
  return ReadPrompt(ctx, kind, copy.c_str(), out, &position);
}

// Reads the name as a column reference and returns its index. A span such as columns 2 to 4 gives
// -1, and text after the first item is not looked at.
int IsDefPlateStr(SSContext* ctx, const char* text) {
  SSRange range{};
  if (Read1(ctx, static_cast<int>(SSPromptKind::kColumns), text, &range) != kPromptItem) return -1;
  if (range.firstColumn != range.lastColumn) return -1;
  if (range.firstColumn < 0 || range.firstColumn > 255) return -1;
  return range.firstColumn;
}

}  // namespace gridwork
