// The native file writer: the sections in their fixed order, the cells
// sheet by sheet, row by row, column by column. The document is built whole
// in memory and written by replacing the file (files/file_replace.h), so a
// failure leaves the previous file.
#include "files/dump_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>

#include "display/formats/display_text.h"
#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/dump_values.h"
#include "files/file_access.h"
#include "files/file_replace.h"
#include "files/rowcol_format_lines.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formula_calls.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"
#include "state/context_flags.h"

namespace gridwork {

namespace {

void AppendDumpCoord(SSContext* ctx, std::string* out, int column, int row, int sheet) {
  // Built in place and appended once; a column of the grid has the one or
  // two letters getcolstr gives it.
  char text[32];
  char* p = PutSheetLetters(text, sheet);
  *p++ = '!';
  if (column >= 0 && column < 26) {
    *p++ = static_cast<char>('A' + column);
  } else if (column >= 26 && column < kColumnWrap) {
    *p++ = static_cast<char>('A' + column / 26 - 1);
    *p++ = static_cast<char>('A' + column % 26);
  } else {
    out->append(text, static_cast<size_t>(p - text));
    out->append(getcolstr(ctx, static_cast<int16_t>(column)));
    p = text;
  }
  p = std::to_chars(p, text + sizeof text, row + 1).ptr;
  out->append(text, static_cast<size_t>(p - text));
}

}  // namespace

std::string ssDumpCoord(SSContext* ctx, int column, int row, int sheet) {
  std::string s;
  AppendDumpCoord(ctx, &s, column, row, sheet);
  return s;
}

namespace {

std::string RangeText(SSContext* ctx, const SSRange& r) {
  std::string s = ssSheetLetters(r.firstSheet) + ":" + getcolstr(ctx, r.firstColumn) +
                  std::to_string(r.firstRow + 1);
  if (r.lastRow != r.firstRow || r.lastColumn != r.firstColumn || r.lastSheet != r.firstSheet)
    s += ".." + ssSheetLetters(r.lastSheet) + ":" + getcolstr(ctx, r.lastColumn) +
         std::to_string(r.lastRow + 1);
  return s;
}

// The display text without its trailing blanks, appended to out.
void AppendDisplayText(SSContext* ctx, uint32_t id, SSCell* cell, std::string* out) {
  char buf[kDspTextSize];
  buf[0] = '\0';
  NewDspStr(ctx, id, cell, -1, buf, 0);
  size_t n = std::strlen(buf);
  while (n > 0 && buf[n - 1] == ' ') --n;
  out->append(buf, n);
}

// An empty cell of the default attribute, where no row or column format
// applies, that formulas point at: what a clear leaves for its dependents.
// It shows as no cell does, and the dependents find the place again when
// the file is read, so the file has no line for it.
bool Placeholder(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  const SSCell* cell = CellPtr(ctx, id);
  if (cell->kind != Kind(SSCellKind::kEmpty) || cell->attr != ctx->defAttrDex ||
      !FormulaHaveBkptrs(ctx, cell))
    return false;
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  return getEmptyCellDex(ctx, &at) < 0;
}

void DumpCells(SSContext* ctx, double revision, dump::DumpSession* s) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int sheet = 0; sheet < kMaxSheets; ++sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    if (rows == 0) continue;
    const int32_t rowCount = zSizeArray(ctx, rows);
    for (int32_t row = 0; row < rowCount; ++row) {
      const uint32_t cols = ssTableSlot(ctx, rows, row);
      if (cols == 0) continue;
      const int32_t colCount = zSizeArray(ctx, cols);
      for (int32_t col = 0; col < colCount; ++col) {
        const uint32_t id = ssTableSlot(ctx, cols, col);
        if (id != 0 && !Placeholder(ctx, id, col, row, sheet))
          DumpOne(ctx, revision, s, id, col, row, sheet);
      }
    }
  }
}

}  // namespace

void DumpOne(SSContext* ctx, double, dump::DumpSession* s, uint32_t id, int column, int row,
             int sheet) {
  SSCell* cell = CellPtr(ctx, id);
  const int kind = cell->kind;
  const int mode = s->formulaMode;
  const bool textLabel = kind == 201 || (mode == kDumpValuesOnly && kind == 101);
  // One line buffer for the whole document: its room stays between cells.
  std::string& line = s->line;
  line.clear();
  AppendStyleProtection(s->attrs, cell->attr, textLabel, &line);
  AppendDumpCoord(ctx, &line, column, row, sheet);
  if ((kind >= 200 && kind <= 206) || mode == kDumpValuesOnly) {
    line += ": ";
    if (CellIsText(ctx, kind)) {
      line += SharedText(ctx, static_cast<uint32_t>(cell->objId));
    } else if (kind == 204 || mode == kDumpValuesOnly) {
      if (kind != 204) AppendDisplayText(ctx, id, cell, &line);
    } else {
      AppendBestDspStr(ctx, cell->value, SS_GET_CELL_STYLE_CP(ctx, cell), 0, &line);
    }
    s->out.Line(line);
    return;
  }
  if (!CellIsFormula(ctx, kind)) return;
  const auto fid = static_cast<uint32_t>(cell->objId);
  const auto written = s->sharedFormulas.find(fid);
  const bool shared = mode != kDumpFullFormulas && written != s->sharedFormulas.end();
  line += shared ? ". " : "; ";
  if (kind == 100) {
    // A formula read without its value and not computed since has none to write.
    if ((cell->flags & cellflag::kLoadedNotComputed) == 0)
      AppendBestDspStr(ctx, cell->value, SS_GET_CELL_STYLE_CP(ctx, cell), 0, &line);
  } else if (kind == 101) {
    std::string text = SharedText(ctx, static_cast<uint32_t>(cell->value));
    if (text.size() > dump::kResultTextMax) text.resize(dump::kResultTextMax);
    line += EscapeAllQuotes(text);
  } else {
    AppendDisplayText(ctx, id, cell, &line);
  }
  line += "  ";
  if (SSRange r{}; cell->arrayForm != 0 && ssReadArrayEntry(ctx, cell->arrayForm, &r))
    line += "~" + RangeText(ctx, r) + "~  ";
  if (shared) {
    char digits[12];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, written->second).ptr);
    s->out.Line(line);
    return;
  }
  line += dGetDspForm(ctx, fid, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet));
  s->out.Line(line);
  if (mode != kDumpFullFormulas) {
    // Numbered in the order the file gives them, so that a document saved
    // twice is written alike whatever the ids of its formulas in memory.
    const int number = static_cast<int>(s->sharedFormulas.size()) + 1;
    s->sharedFormulas.emplace(fid, number);
    s->out.Linef(dump::kFormulaLine, number);
  }
}

int dump::DumpDocumentText(SSContext* ctx, double revision, int formulaMode, int lineLength,
                           std::string* text) {
  FileAccessGuard guard(ctx);
  SaveWinInfo(ctx);
  DumpSession s;
  s.formulaMode = formulaMode;
  s.out.lineLength = lineLength;
  // Room for the usual cell line at once, so the text is not copied as it
  // doubles.
  size_t cells = 0;
  for (int i = 0; ctx->docGlobals && i < ctx->docGlobals->sheetCount; ++i)
    cells += static_cast<size_t>(std::max(0, ctx->docGlobals->sheets[i].cellCount));
  s.out.text.reserve(std::max<size_t>(kWriteBufStart, cells * 32));
  AGetDefaultFileInfo(&s.out.info);
  s.out.info.docType = kDocType;
  s.out.info.minVersion = kMinReaderVersion;
  s.out.info.version = AGetCurrentVersion();
  char header[wqrt::kHeaderLineSize];
  s.out.Line(AFileHeaderFromInfo(&s.out.info, header));
  DumpFileComments(ctx, &s.out);
  DumpWqLinkDirectives(ctx, &s.out);
  s.out.Linef(kRevisionWrite, revision, lineLength);
  const char* name = ctx->textBufs[textbuf::kFullPath];
  if (name != nullptr && name[0] != '\0' && std::strchr(name, ' ') == nullptr)
    s.out.Linef(kDocNameWrite, name);
  DumpHooks(ctx, &s.out);
  DumpCallbacks(ctx, &s.out);
  DumpColorMap(ctx, &s.out);
  DumpFontFaces(ctx, &s.out);
  DumpAttrTable(ctx, &s.out, true, &s.attrs);
  DumpCustomStyles(ctx, &s.out);
  DumpExtLinks(ctx, &s.out);
  DumpRtLinkLoadOptions(ctx, &s.out);
  DumpStatus(ctx, revision, &s);
  DumpHdrftrs(ctx, &s.out);
  DumpRtStuff(ctx, &s.out);
  DumpCells(ctx, revision, &s);
  char ender[wqrt::kHeaderLineSize];
  s.out.Line(AFileEnderFromInfo(&s.out.info, ender));
  text->swap(s.out.text);
  return 0;
}

int DumpWimbel(SSContext* ctx, double revision, const char* path, int formulaMode, int lineLength) {
  std::string text;
  int rc = 0;
  try {
    rc = dump::DumpDocumentText(ctx, revision, formulaMode, lineLength, &text);
  } catch (const std::bad_alloc&) {
    return ErrnoErrOf(ENOMEM);
  }
  if (rc != 0) return rc;
  if (TestFlag(ctx, ctxflag::kWritingBuffer)) {
    ssFreeWriteBuf(ctx);
    auto* buf = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
    if (buf == nullptr) return ErrnoErrOf(ENOMEM);
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    ctx->file.writeBuf = buf;
    ctx->file.writeFill = static_cast<int32_t>(text.size());
    ctx->file.writeSize = static_cast<int32_t>(text.size() + 1);
    return 0;
  }
  if (path == nullptr || path[0] == '\0') return ErrnoErrOf(ENOENT);
  return ssReplaceFile(path, text);
}

void ssFreeWriteBuf(SSContext* ctx) {
  TaskFree(OwnerTask(ctx), ctx->file.writeBuf);
  ctx->file.writeBuf = nullptr;
  ctx->file.writeFill = 0;
  ctx->file.writeSize = 0;
}

double ssCurrentRevision() { return AGetCurrentVersion() / 100.0; }

}  // namespace gridwork
