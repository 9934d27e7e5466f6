// Which cells a cell's formula uses and which cells use it, the marked
// precedent and dependent cells of the window, and the source paths of the
// document's external-link names.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "display/ref_dep_lists.h"
#include "files/dump_sections.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/precedent_walk.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// A cell text or [column, row, sheet]; anything else raises number 1.
SSCoord MarkedCell(SSContext* ctx, MoxData value) {
  // The array gives the column first while SSCoord takes the row first, so elements 0 and 1 change
  // places: [2, 5, 0] becomes row 5, column 2, sheet 0.
  if (WqIsArray(value))
    return SSCoord{WqIntFromArray(value, 1), static_cast<int16_t>(WqIntFromArray(value, 0)),
                   static_cast<int16_t>(WqIntFromArray(value, 2))};
  // A text must parse as a cell. Only the first corner of the parsed range is used.
  std::string text;
  SSRange r{};
  if (ssMoxRefText(value, &text) && PrsCell(ctx, text.c_str(), &r) != 0)
    return SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  // SSMoxAbort is relied on not to return, since no value follows it. The offending text is passed
  // along only when the value is a string.
  SSMoxAbort(ctx, 1, XLT("Invalid cell passed"),
             WqIsString(value) ? WqStrPtrFromDataPtr(value) : nullptr);
}

}  // namespace

// The result is 0, not an empty array, when the document has no external links or no names table.
MoxData SSMoxGetRef(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g->extLinkCount == 0 || g->handles[handle::kNames] == 0) return 0;
  MoxData a = WqMakeArray(g->extLinkCount);
  // Counts the stored paths, not the names visited, so the skipped names leave no gaps between the
  // paths.
  int32_t n = 0;
  dump::EachName(ctx, [&](uint32_t, const SSNameEntry& e) {
    if (e.sourcePath == nullptr || (e.flags & nameflag::kUndefined) != 0) return;
    a = WqAddStrToArray(a, n++, e.sourcePath);
  });
  return a;
}

// Replaces the path of the first name whose source path equals element 0 of the arguments with
// element 1. The comparison is exact, and without a match nothing changes.
void SSMoxSetRef(SSContext* ctx, MoxData args) {
  const char* from = WqStrPtrFromArray(args, 0);
  const char* to = WqStrPtrFromArray(args, 1);
  bool done = false;
  dump::EachName(ctx, [&](uint32_t id, const SSNameEntry&) {
    // The visitor hands out a const entry, so the writable one is fetched again by its id.
    SSNameEntry* e = NameEntry(ctx, id);
    if (done || e->sourcePath == nullptr || std::strcmp(e->sourcePath, from) != 0) return;
    // Set before the allocation, so a failed one also ends the search and no later name with the
    // same path is changed instead.
    done = true;
    const size_t length = std::strlen(to);
    void* block = TaskRealloc(OwnerTask(ctx), e->sourcePath, length + 1);
    if (block == nullptr) return;  // the old path stays
    e->sourcePath = static_cast<char*>(block);
    std::memcpy(e->sourcePath, to, length + 1);
  });
}

MoxData SSMoxCellRefDir(SSContext* ctx, MoxData args) {
  const MoxData textValue = WqArrayElement(args, 0);
  std::string text;
  // Without a usable text, the check of an empty one supplies the number of the message to raise.
  if (!ssMoxRefText(textValue, &text))
    SSMoxAbort(ctx, VfyPrompt(ctx, 1, "", 0), WqStrPtrFromDataPtr(textValue), nullptr);
  if (const int32_t msg = VfyPrompt(ctx, 1, text.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  SSRange r{};
  Read1(ctx, 1, text.c_str(), &r);
  // Whole columns or rows carry -1 as their first row or column and give 0 here, as does any range
  // past column 701, row 32766 or sheet 255.
  if (r.firstColumn < 0 || r.firstRow < 0 || r.firstSheet < 0 || r.lastSheet > 255 ||
      r.lastColumn > 701 || r.lastRow > 32766)
    return 0;
  const bool precedents = WqIntFromArray(args, 1) != 0;
  const int recursive = WqIntFromArray(args, 2) != 0 ? 1 : 0;
  // Only the first cell of the range is examined, even when the text names a larger one.
  const uint32_t cell = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
  MoxData list = WqMakeArray(0);
  if (precedents) return ssGetAllCellRef(ctx, cell, list, recursive);
  // The search for dependents gets the position as well as the id, because the id is 0 where no
  // cell is stored.
  const SSCoord at{r.firstRow, r.firstColumn, r.firstSheet};
  return ssGetCellBackPtrs(ctx, list, cell, &at, recursive);
}

// A non-zero second value adds the cell to the marked precedents and zero takes it off. An invalid
// cell raises an error before the list is touched.
void SSMoxDispRefCellList(SSContext* ctx, MoxData cell, MoxData add) {
  const bool adding = WqIntFromDataPtr(add) != 0;
  const SSCoord at = MarkedCell(ctx, cell);
  if (adding)
    ssAddCellToRefCellList(ctx, at);
  else
    ssDelCellFromRefCellList(ctx, at);
}

// Works as the precedent command does, but on the list of marked dependents.
void SSMoxDispDepCellList(SSContext* ctx, MoxData cell, MoxData add) {
  const bool adding = WqIntFromDataPtr(add) != 0;
  const SSCoord at = MarkedCell(ctx, cell);
  if (adding)
    ssAddCellToDepCellList(ctx, at);
  else
    ssDelCellFromDepCellList(ctx, at);
}

namespace cmdentry {
MoxData SSMoxGetRef(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetRef(ctx);
}
MoxData SSMoxSetRef(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // The path pair arrives as one array in a[1]. The setter has no result, so the command returns
  // 0.
  gridwork::SSMoxSetRef(ctx, a[1]);
  return 0;
}
MoxData SSMoxCellRefDir(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxCellRefDir(ctx, a[1]);
}
MoxData SSMoxDispRefCellList(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDispRefCellList(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxDispDepCellList(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDispDepCellList(ctx, a[1], a[2]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
