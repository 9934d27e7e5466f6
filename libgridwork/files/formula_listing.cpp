// The formula listing and the walk over the visible cells it uses. The
// stream travels with the walk, so two listings of two sheet tasks never
// share one; every write is checked and the first failure is what the
// listing reports.
#include "files/formula_listing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/formats/display_text.h"
#include "files/dump_values.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_text.h"
#include "host/files.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/formats/number_format.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/error_codes.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// The open listing and the errno of its first failed write (0 none).
struct Listing {
  std::FILE* file;
  int error;
};

void writeLine(Listing& out, const char* line) {
  if (std::fprintf(out.file, "%s\n", line) < 0 && out.error == 0) out.error = errno ? errno : EIO;
}

// The text of a cell that is not a formatted empty one.
std::string cellText(SSContext* ctx, uint32_t id, const SSCoord& at) {
  SSCell* cell = CellPtr(ctx, id);
  if (CellIsFormula(ctx, cell->kind))
    return GetDspForm(ctx, static_cast<uint32_t>(cell->objId), at.column, at.row, at.sheet);
  if (SS_GET_CELL_STYLE_CP(ctx, cell) != numstyle::kDate &&
      cell->kind <= Kind(SSCellKind::kConstant))
    return BestDspStr(ctx, cell->value, SS_GET_CELL_STYLE_CP(ctx, cell), 0);
  // Dates, and texts, not-available and error cells: as the sheet shows them.
  char text[kDspTextSize];
  NewDspStr(ctx, id, cell, -1, text, 0);
  return text;
}

}  // namespace

void clear_line(char* line, int length) {
  std::memset(line, ' ', static_cast<size_t>(length));
  line[length] = '\0';
}

void out_field(char* line, const char* text, int position, int width) {
  const size_t n = std::min(std::strlen(text), static_cast<size_t>(width));
  std::memcpy(line + position, text, n);
}

int IdxACell(SSContext* ctx, uint32_t cell, SSCoord* addr, void* data) {
  Listing& out = *static_cast<Listing*>(data);
  char line[kListingLine + 1];
  clear_line(line, kListingLine);
  const std::string coordinate = [&] {
    char text[64];
    getfullstrcord(ctx, text, sizeof text, *addr);
    return std::string(text) + ":";
  }();
  out_field(line, coordinate.c_str(), 0, kListingTextColumn);
  line[kListingTextColumn - 1] = '\t';
  if (CellPtr(ctx, cell)->kind == Kind(SSCellKind::kEmpty)) return 1;
  const std::string text = cellText(ctx, cell, *addr);
  out_field(line, text.c_str(), kListingTextColumn, kListingTextWidth);
  writeLine(out, line);
  for (size_t at = kListingTextWidth; text.size() >= kListingTextWidth && at < text.size();
       at += kListingTextWidth) {
    clear_line(line, kListingLine);
    out_field(line, text.c_str() + at, kListingTextColumn, kListingTextWidth);
    writeLine(out, line);
  }
  return 1;
}

int ViewAction(SSContext* ctx, SSCellAction fn, void* data) {
  const SSWindowRec* w = ctx->curWin;
  const auto viewId = w != nullptr ? static_cast<uint32_t>(w->view) : 0u;
  if (!IsValidObj(ctx, viewId) ||
      (ObjTypeWord(ctx, viewId) & kOMTypeMask) != uint16_t(OMType::kView))
    return -1;
  const auto* view = static_cast<const SSView*>(ObjPtr(ctx, viewId));
  // The view belongs to the sheet the window shows; its cells are listed.
  const int sheet = w->currentCell.sheet;
  bool shown[kMaxColumns];
  for (int c = 0; c < kMaxColumns; ++c) shown[c] = ColVisible(ctx, c, view) != 0;
  const uint32_t rows = ctx->docGlobals ? RowTableOf(ctx->docGlobals, sheet) : 0;
  int32_t columns = 0;
  for (int32_t r = 0; rows != 0 && r < kMaxRows;) {
    r = InvSrchArray(ctx, rows, r, 0, &columns);
    if (r < 0 || r >= kMaxRows) break;
    if (RowVisible(ctx, r, view)) {
      int32_t id = 0;
      for (int32_t c = 0; c < kMaxColumns;) {
        c = InvSrchArray(ctx, static_cast<uint32_t>(columns), c, 0, &id);
        if (c < 0 || c >= kMaxColumns) break;
        if (shown[c]) {
          SSCoord at{r, static_cast<int16_t>(c), static_cast<int16_t>(sheet)};
          if (fn(ctx, static_cast<uint32_t>(id), &at, data) == 0) return 0;
        }
        ++c;
      }
    }
    ++r;
  }
  return -1;
}

int IdxViewedForms(SSContext* ctx, const char* path, int* error) {
  Listing out{AFTaskfopen(0, path, "w"), 0};
  if (out.file == nullptr) {
    if (error != nullptr) *error = ErrnoErr();
    return 0;
  }
  writeLine(out, ssDocText(ctx, textbuf::kFullPath));
  ViewAction(ctx, &IdxACell, &out);
  if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno;
  if (AFfclose(out.file, 1, path) != 0 && out.error == 0) out.error = errno ? errno : EIO;
  if (error != nullptr) *error = out.error != 0 ? ErrnoErrOf(out.error) : 0;
  return out.error == 0 ? 1 : 0;
}

int PrintFormulas(SSContext* ctx, int32_t, const char* path) {
  int error = 0;
  IdxViewedForms(ctx, path, &error);
  return error;
}

}  // namespace gridwork
