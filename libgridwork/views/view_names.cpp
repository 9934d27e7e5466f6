// The view-name list (view_names.h).
#include "views/view_names.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

const SSView* ViewOf(SSContext* ctx, uint32_t view) {
  return IsValidObj(ctx, view) ? static_cast<const SSView*>(ObjPtr(ctx, view)) : nullptr;
}

// Unnamed views always; named ones only while named views are shown.
bool Listed(SSContext* ctx, const SSView* v) {
  if (v == nullptr) return false;
  if (SSShowNamedViews != 0) return true;
  // A view without a name reference counts as unnamed, and so does one whose text cannot be had.
  const char* name = v->name ? SharedText(ctx, static_cast<uint32_t>(v->name)) : "";
  return name == nullptr || name[0] == '\0';
}

void Sort(SSViewName* list, int32_t count) {
  if (count > 1) std::qsort(list, static_cast<size_t>(count), sizeof *list, &viewPlateStrComp);
}

uint32_t ViewsList(SSContext* ctx) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]) : 0;
}

}  // namespace

// Sheet decides first, then the bytes of the text; a null text sorts as an empty one. Sorting and
// searching must share this order, or bsearch would miss entries.
int viewPlateStrComp(const void* a, const void* b) {
  const auto* x = static_cast<const SSViewName*>(a);
  const auto* y = static_cast<const SSViewName*>(b);
  if (x->sheet != y->sheet) return x->sheet < y->sheet ? -1 : 1;
  return std::strcmp(x->text ? x->text : "", y->text ? y->text : "");
}

int32_t getViewStrSize(SSContext* ctx) {
  if (SSShowNamedViews != 0) return zSizeArray(ctx, ViewsList(ctx));
  return ctx->docGlobals ? ctx->docGlobals->sheetCount : 0;
}

// n must be the number of entries list really holds: it sizes the new block and is the slot
// written.
SSViewName* addViewNameToViewStrs(SSContext* ctx, SSViewName* list, int32_t n, const char* text,
                                  uint32_t view) {
  const SSView* v = ViewOf(ctx, view);
  if (!Listed(ctx, v) || n < 0 || (n > 0 && list == nullptr) || text == nullptr) return list;
  // The text is copied before the list is touched, so that a failure here or in the next
  // allocation can still return the old list whole.
  char* copy = TaskText(ctx, text);
  if (copy == nullptr) return list;
  auto* grown = static_cast<SSViewName*>(
      n == 0 ? TaskCalloc(OwnerTask(ctx), 1, sizeof(SSViewName))
             : TaskRealloc(OwnerTask(ctx), list, sizeof(SSViewName) * static_cast<size_t>(n + 1)));
  if (grown == nullptr) {
    TaskFree(OwnerTask(ctx), copy);
    return list;
  }
  // With n at 0 a new block was allocated instead of growing the old one, so the old one is
  // released here. For larger n TaskRealloc has already dealt with it.
  if (n == 0) TaskFree(OwnerTask(ctx), list);
  grown[n] = SSViewName{v->sheet, copy};
  Sort(grown, n + 1);
  return grown;
}

SSViewName* remViewNameFromViewStrs(SSContext* ctx, SSViewName* list, int32_t count,
                                    const char* text, uint32_t view) {
  // The sheet for the key and the listing test both come from the view, so this has to run while
  // the view is still alive; for a dead id the list comes back unchanged.
  const SSView* v = ViewOf(ctx, view);
  if (!Listed(ctx, v) || list == nullptr || count <= 0 || text == nullptr) return list;
  const SSViewName key{v->sheet, const_cast<char*>(text)};
  auto* found = static_cast<SSViewName*>(
      std::bsearch(&key, list, static_cast<size_t>(count), sizeof *list, &viewPlateStrComp));
  if (found == nullptr) return list;
  TaskFree(OwnerTask(ctx), found->text);
  const auto at = static_cast<int32_t>(found - list);
  // Closes the gap over the removed entry: with 5 entries and a match at index 1, three entries
  // move down; a match at the end moves none.
  std::memmove(found, found + 1, sizeof *list * static_cast<size_t>(count - at - 1));
  // Removing the last remaining entry frees the block and gives null, which addViewNameToViewStrs
  // accepts as the list when n is 0.
  if (count == 1) {
    TaskFree(OwnerTask(ctx), list);
    return nullptr;
  }
  // Shrinking cannot lose the entries; the old block serves when it fails.
  auto* shrunk = static_cast<SSViewName*>(
      TaskRealloc(OwnerTask(ctx), list, sizeof *list * static_cast<size_t>(count - 1)));
  if (shrunk == nullptr) shrunk = list;
  Sort(shrunk, count - 1);
  return shrunk;
}

SSViewName* ssReCreateViewNameStrs(SSContext* ctx, SSViewName* list, int32_t count) {
  // The old texts and block go before anything new is allocated, so the caller must replace its
  // pointer with the result even when that is null.
  for (int32_t i = 0; list != nullptr && i < count; ++i) TaskFree(OwnerTask(ctx), list[i].text);
  TaskFree(OwnerTask(ctx), list);
  const int32_t size = getViewStrSize(ctx);
  if (size <= 0) return nullptr;
  auto* fresh = static_cast<SSViewName*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(size), sizeof(SSViewName)));
  if (fresh == nullptr) return nullptr;
  const uint32_t views = ViewsList(ctx);
  const int32_t n = zSizeArray(ctx, views);
  int32_t filled = 0;
  // The bound on filled protects the block: with named views off it has one slot per sheet, while
  // the views list may be longer.
  for (int32_t i = 0; i < n && filled < size; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, views, nullptr, i, nullptr));
    const SSView* v = ViewOf(ctx, id);
    if (!Listed(ctx, v)) continue;
    char* text = TaskText(ctx, xgetviewstr(ctx, v, false, false).c_str());
    // When a text cannot be allocated the list ends early; the slots after filled stay zeroed from
    // TaskCalloc and are left out of the sort.
    if (text == nullptr) break;
    fresh[filled++] = SSViewName{v->sheet, text};
  }
  Sort(fresh, filled);
  return fresh;
}

uint32_t ssMakeView(SSContext* ctx, const char* name, int sheet) {
  const uint32_t view = mkview(ctx, name, sheet);
  // If no view was made, the context's list and count stay as they are.
  if (view == 0) return 0;
  const std::string text = xgetviewstr(ctx, ViewOf(ctx, view), false, false);
  // The entries the list holds now: getViewStrSize(ctx) - 1 while the list
  // is kept as it should be, since the new view is already counted.
  ctx->viewNames =
      addViewNameToViewStrs(ctx, ctx->viewNames, ctx->viewNameCount, text.c_str(), view);
  ctx->viewNameCount = getViewStrSize(ctx);
  return view;
}

}  // namespace gridwork
