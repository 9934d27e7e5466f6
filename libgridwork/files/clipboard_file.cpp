// Writing the clipboard file.
//
//   header NL "Spreadsheet Dump Rev " rev " Line Length 80" NL
//   "Current Doc Real Name: " path NL "ClipBoard File: Range:" range " Type:" ("Cut" | "Copy") NL
//   colour-map typefaces attribute-table "Date Numbers Standard" NL
//   formats cells "*END SPREADSHEETS"
// The whole text is built in memory with the file's characters and English
// words, then written to the temporary file in one go.
#include "files/clipboard_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/formats/format_ranges.h"
#include "files/attr_strings.h"
#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/file_access.h"
#include "files/rowcol_format_lines.h"
#include "formula/compiler/ref_text.h"
#include "host/files.h"
#include "host/selection.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"

namespace gridwork {
namespace {

constexpr int kWholeColumns = 0;
constexpr int kWholeRows = 1;

bool HasSlots(const SSRowColFormat& f) {
  for (int c = 0; c < f.slotCount; ++c)
    if (f.slots[c] != 0) return true;
  return false;
}

// Writes all of text to the descriptor; false with errno set on a failure.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ClipboardText(SSContext* ctx, const SSRange& range) {
  FileAccessGuard guard(ctx);
  dump::DumpSession s;
  s.formulaMode = kDumpFullFormulas;
  s.out.lineLength = kDumpLineLength;
  AGetDefaultFileInfo(&s.out.info);
  s.out.info.docType = dump::kDocType;
  s.out.info.minVersion = dump::kMinReaderVersion;
  s.out.info.version = AGetCurrentVersion();
  char line[wqrt::kHeaderLineSize];
  s.out.Line(AFileHeaderFromInfo(&s.out.info, line));
  const SSDocGlobals* g = ctx->docGlobals;
  s.out.Linef(dump::kRevisionWrite, g->revision, s.out.lineLength);
  s.out.Linef(dump::kDocNameWrite, ssDocText(ctx, textbuf::kFullPath));
  s.out.Linef("ClipBoard File: Range:%s Type:%s", getrngstr(ctx, range).c_str(),
              g->clipState == copymode::kCut ? "Cut" : "Copy");
  dump::DumpColorMap(ctx, &s.out);
  dump::DumpFontFaces(ctx, &s.out);
  DumpAttrTable(ctx, &s.out, true, &s.attrs);
  s.out.Line(dump::kDateNumbersStd);
  SSDumpRange(ctx, &s, &range, g->revision, kDumpFullFormulas);
  s.out.Line(AFileEnderFromInfo(&s.out.info, line));
  return std::move(s.out.text);
}

}  // namespace

void SSDumpRange(SSContext* ctx, dump::DumpSession* s, const SSRange* range, double revision,
                 int formulaMode) {
  s->formulaMode = formulaMode;
  const int kind = RngRowColType(ctx, range);
  const int lastSheet = std::min<int>(range->lastSheet, ctx->docGlobals->sheetCount - 1);
  const int32_t firstRow = std::max(range->firstRow, 0);
  const int32_t lastRow = std::min(range->lastRow, kMaxRows - 1);
  for (int sheet = std::max<int>(range->firstSheet, 0); sheet <= lastSheet; ++sheet) {
    if (kind == kWholeColumns)
      for (int c = std::max<int>(range->firstColumn, 0);
           c <= std::min<int>(range->lastColumn, kMaxColumns - 1); ++c)
        if (const SSRowColFormat* f = ssGetRowColFormat(ctx, sheet, c, 0))
          DumpOneRCFormat(ctx, revision, s, *f, 0, sheet);
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      const SSRowColFormat* f = ssGetRowColFormat(ctx, sheet, r, 1);
      if (f != nullptr && (kind == kWholeRows || HasSlots(*f)))
        DumpOneRCFormat(ctx, revision, s, *f, 1, sheet);
    }
  }
  SSRange cells = *range;
  if (!ssTruncRangeToBounds(ctx, &cells)) return;
  for (int sheet = std::max<int>(cells.firstSheet, 0);
       sheet <= cells.lastSheet && sheet < kMaxSheets; ++sheet) {
    if (RowTableOf(ctx->docGlobals, sheet) == 0) continue;
    for (int32_t r = std::max(cells.firstRow, 0); r <= cells.lastRow; ++r)
      for (int c = std::max<int>(cells.firstColumn, 0); c <= cells.lastColumn; ++c)
        if (const uint32_t id = GetCell(ctx, c, r, sheet))
          DumpOne(ctx, revision, s, id, c, r, sheet);
  }
}

namespace {

// Writes the range's clipboard file into the fresh temporary file at path.
int writeClipboardFile(SSContext* ctx, const char* path, const SSRange& range) {
  std::string text;
  try {
    text = ClipboardText(ctx, range);
  } catch (const std::bad_alloc&) {
    return ErrnoErrOf(ENOMEM);
  }
  // The file was made for this call (exclusively, 0600): opened as it is,
  // never through a link put in its place.
  const int fd = ::open(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrnoErr();
  const bool written = WriteAll(fd, text);
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) return ErrnoErrOf(saved);
  if (!closed) return ErrnoErr();
  return 0;
}

}  // namespace

int SSWriteToClipBoard(SSContext* ctx, int kind, void* target, const SSRange* range) {
  if (target == nullptr || range == nullptr) return ErrnoErrOf(EINVAL);
  char own[WQ_PATH_MAX + 1];
  char* path = kind == kClipTargetPath ? static_cast<char*>(target) : own;
  if (WqTempFile(nullptr, path) == nullptr) return ErrnoErr();
  const int result = writeClipboardFile(ctx, path, *range);
  if (kind == kClipTargetPath) return result;
  // A host file object takes the file's bytes; the file was only a carrier.
  const int filled = result == 0 ? FSReadFileIntoFileObj(path, kind, target) : result;
  WqDeleteTempfile(path);
  return filled;
}

}  // namespace gridwork
