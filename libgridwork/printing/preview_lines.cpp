// The preview's column-line and row-line lists (preview_lines.h).
#include "printing/preview_lines.h"

#include "host/memory.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// Serves two lists in the print state through one set of functions: ListOf turns a kind into
// pointers to that list's block, room and count, and Entry checks an index before a setter writes
// through it. SSPreviewRowColDragSpace has to make room first, since until then the setters do
// nothing.
struct List {
  SSPreviewLine** entries;
  int32_t* room;
  int32_t* count;
};

bool ListOf(SSContext* ctx, int kind, List* out) {
  SSPrintState& p = ctx->print;
  if (kind == kPreviewColumnLines) {
    *out = {&p.previewColumnLines, &p.previewColumnLineRoom, &p.previewColumnLineCount};
    return true;
  }
  if (kind == kPreviewRowLines) {
    *out = {&p.previewRowLines, &p.previewRowLineRoom, &p.previewRowLineCount};
    return true;
  }
  SS_FAULT(ctx);
  return false;
}

SSPreviewLine* Entry(SSContext* ctx, int kind, int index) {
  List l{};
  if (!ListOf(ctx, kind, &l) || !*l.entries || index < 0 || index >= *l.room) return nullptr;
  // The count is the highest index set plus one, whichever setter came first: setting entry 4 of a
  // new list makes it 5, with entries 0 to 3 still zero.
  if (index >= *l.count) *l.count = index + 1;
  return &(*l.entries)[index];
}

}  // namespace

void SSPreviewRowColDragSpace(SSContext* ctx, int count, int kind) {
  List l{};
  if (!ListOf(ctx, kind, &l)) return;
  const TaskId task = OwnerTask(ctx);
  TaskFree(task, *l.entries);
  *l.entries = count > 0 ? static_cast<SSPreviewLine*>(
                               TaskCalloc(task, static_cast<size_t>(count), sizeof(SSPreviewLine)))
                         : nullptr;
  *l.room = *l.entries ? count : 0;
  *l.count = 0;
}

void SSPreviewSetLineNumber(SSContext* ctx, int kind, int index, int32_t number) {
  if (SSPreviewLine* e = Entry(ctx, kind, index)) e->number = number;
}

void SSPreviewSetLinePosition(SSContext* ctx, int kind, int index, int32_t position) {
  if (SSPreviewLine* e = Entry(ctx, kind, index)) e->position = position;
}

void SSPreviewFreeLineLists(SSContext* ctx) {
  SSPreviewRowColDragSpace(ctx, 0, kPreviewColumnLines);
  SSPreviewRowColDragSpace(ctx, 0, kPreviewRowLines);
}

}  // namespace gridwork
