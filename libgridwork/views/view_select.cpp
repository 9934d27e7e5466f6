// Showing only listed rows and columns, and the list of a document's views
// (view_spans.h).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/selection_marks.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "state/display_context.h"
#include "views/view_names.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr size_t kListMax = 1000;
constexpr size_t kPendingTextMax = 1024;
constexpr int kRows = 3, kColumns = 2;
constexpr size_t kViewTextMax = 1100;  // a sheet prefix and a view name

// The previous pending error is released first, since its text is a block this would otherwise
// overwrite. The number is kept even when the text cannot be allocated; the text is then null.
void keepPending(SSContext* ctx, int32_t number, const std::string& text) {
  ssFreePendingMacroError(ctx);
  SSPendingMacroError& e = ctx->display.pendingError;
  e.number = number;
  const std::string cut = text.substr(0, kPendingTextMax);
  e.text = static_cast<char*>(TaskAlloc(OwnerTask(ctx), cut.size() + 1));
  if (e.text) std::memcpy(e.text, cut.c_str(), cut.size() + 1);
}

bool anyHiddenIn(SSContext* ctx, int kind) {
  const SSView* v = ssCurViewPtr(ctx);
  if (!v) return false;
  const int32_t* s = ViewSpans(const_cast<SSView*>(v)) + (kind ? 2 * v->rowSpanCount : 0);
  const int n = kind ? v->colSpanCount : v->rowSpanCount;
  // Several spans imply a gap between them; a single span hides something only if it starts after
  // 0 or ends before the last index.
  return n > 1 || s[0] > 0 || s[1] < (kind ? kMaxViewColumn : kMaxViewRow);
}

}  // namespace

// Works by inversion: all is revealed, the listed lines are hidden, and then hidden and visible
// are swapped. Listing rows 5-9 first leaves 0-4 and 10-end visible, and the swap leaves only 5-9.
int ViewSelect(SSContext* ctx, const char* list) {
  RvlRows(ctx, 0, kMaxViewRow);
  RvlCols(ctx, 0, kMaxViewColumn);
  HideSome(ctx, list);
  // A kind with nothing hidden is skipped, because HideReverse would then try to hide every line
  // and run into the refusal message. A list of rows alone thus leaves all columns visible.
  if (anyHiddenIn(ctx, 1)) HideReverse(ctx, 1);
  if (anyHiddenIn(ctx, 0)) HideReverse(ctx, 0);
  HideTitles(ctx);
  SSView* v = ssCurViewPtr(ctx);
  if (v && ctx->curWin) {
    // Element 0 is the first visible row; the column pairs start after all row pairs, so element 2
    // x rowSpanCount is the first visible column.
    const int32_t* s = ViewSpans(v);
    ctx->curWin->topLeft.row = s[0];
    ctx->curWin->topLeft.column = static_cast<int16_t>(s[2 * v->rowSpanCount]);
  }
  return 1;
}

int ViewAnyRanges(SSContext* ctx, MoxData args) {
  const std::string text = WqStrPtrFromArray(args, 0);
  if (text.empty()) {
    ssFreePendingMacroError(ctx);
    return 0;
  }
  std::string list;
  int position = 0;
  for (;;) {
    SSRange r{};
    // The position before each read is kept so that, on a bad item, the pending error can carry
    // the text from that item onward.
    const int before = position;
    const int result = ReadPrompt(ctx, int(SSPromptKind::kArea), text.c_str(), &r, &position);
    if (result == kPromptEnd) break;
    if (result != kPromptItem) {
      keepPending(ctx, kMsgBadList, text.substr(static_cast<size_t>(before)));
      return 0;
    }
    std::string item;
    const int type = TypeRange(ctx, &r);
    const std::string rows = getrowstr(ctx, r.firstRow, 2) + "-" + getrowstr(ctx, r.lastRow, 2);
    const std::string columns = getcolstr(ctx, r.firstColumn) + "-" + getcolstr(ctx, r.lastColumn);
    if (type == kRows)
      item = rows;
    else if (type == kColumns)
      item = columns;
    else
      item = rows + "," + columns;
    // The 1 is for the comma. An item that would take the list past 1000 characters ends the
    // reading, and the items gathered so far are still applied.
    if (list.size() + item.size() + 1 > kListMax) break;
    list += item + ",";
  }
  if (!list.empty() && list.back() == ',') list.pop_back();
  return ViewSelect(ctx, list.c_str());
}

int isMainView(SSContext* ctx, const SSView* view) {
  return view && SharedText(ctx, static_cast<uint32_t>(view->name))[0] == '\0' ? 1 : 0;
}

// Gives null without document globals or for a sheet outside 0 to sheetCount - 1, so callers have
// to test the result.
SSPlateRec* getPlateObj(SSContext* ctx, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  return g && sheet >= 0 && sheet < g->sheetCount ? &g->sheets[sheet] : nullptr;
}

// The caller receives a task block of pointers, each to a text block of its own, and has to free
// both kinds. The array has no null at its end. Null comes back when only the count was wanted,
// when no text was collected or when the array could not be allocated.
char** getJustNamedViews(SSContext* ctx, int namedOnly, int32_t* count, int countOnly) {
  *count = 0;
  const TaskId task = OwnerTask(ctx);
  std::vector<SSViewName> found;
  for (const SSView* v : ssDocViews(ctx)) {
    if (namedOnly && isMainView(ctx, v)) continue;
    ++*count;
    if (countOnly) continue;
    char text[kViewTextMax];
    getviewstr(ctx, text, sizeof text, v, false);
    const size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(TaskAlloc(task, n));
    if (!copy) continue;
    std::memcpy(copy, text, n);
    // The sheet is kept beside the text only for sorting by sheet and then text; the result holds
    // the texts alone.
    found.push_back(SSViewName{v->sheet, copy});
  }
  if (countOnly || found.empty()) return nullptr;
  if (found.size() > 1)
    std::qsort(found.data(), found.size(), sizeof(SSViewName), viewPlateStrComp);
  auto** out = static_cast<char**>(TaskAlloc(task, found.size() * sizeof(char*)));
  if (!out) {
    // Without the array nobody could reach the copied texts any more, so they are freed here.
    for (SSViewName& f : found) TaskFree(task, f.text);
    return nullptr;
  }
  for (size_t i = 0; i < found.size(); ++i) out[i] = found[i].text;
  return out;
}

}  // namespace gridwork
