// The native file reader: the frame, the line classes and the notes. Cell
// lines are read in cell_line_reader.cpp, keyword lines by the readers of
// their sections (keyword_lines.def); a keyword line that none takes is
// ignored.
//
// Grammar as read (logical lines, after joining and 7-bit unescaping):
//   file      := header line* ender        header: "*BEGIN SPREADSHEETS ..."
//   line      := "*" star-line | "" | " " ... | cell | keyword
//   star-line := "**" comment | "*HOOK" hook | embedded header .. its ender
//              | "*END SPREADSHEETS" (stops reading) | "*LINK" ... | other (skipped)
//   keyword   := a line of keyword_lines.def (docs/formats/spreadsheet-dump.md)
//   cell      := [["P"]["I"] " "] "(" style ")" " " coord mark " " content
//   coord     := sheet-letters "!" column-letters row   (within 10 characters)
//   mark      := ":" value | ";" formula in full | "." shared formula
//   content   := ":" : text or number | nothing (formatted empty cell)
//              | ";" "." : (number | '"' escaped-text '"') "  "
//                          ["~" range "~  "] (formula-text | formula-number)
// A line is a cell line when "!", ":", ";" or "." occurs in its first 7
// characters after the style prefix. An embedded document runs from its
// header to the ender of its own type token (nested ones counted), and
// never past the outer "*END SPREADSHEETS".
//
// The input is streamed (files/dump_lines.h): a load holds one block of the
// file and the line being read, besides what it stores in the document.
#include "files/dump_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_sections.h"
#include "files/file_access.h"
#include "files/hook_lines.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/vocabulary.h"
#include "formula/recalc/formula_cells.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_placement.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/doc_open.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/error_codes.h"
#include "runtime/text_escape.h"

namespace gridwork {

using namespace dump;

namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsEnder(std::string_view l, std::string_view token) {
  // "*END" and the type token, separated by blanks, tabs or newlines.
  if (!StartsWith(l, "*END")) return false;
  size_t i = 4;
  if (i < l.size() && l[i] != ' ' && l[i] != '\t') return false;
  while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
  if (token.empty() || l.substr(i, token.size()) != token) return false;
  i += token.size();
  return i == l.size() || l[i] == ' ' || l[i] == '\t' || l[i] == '\n';
}

// The type token of a header line: its second word.
std::string HeaderToken(std::string_view header) {
  size_t i = header.find_first_of(" \t");
  if (i == std::string_view::npos) return {};
  i = header.find_first_not_of(" \t", i);
  if (i == std::string_view::npos) return {};
  const size_t end = header.find_first_of(" \t", i);
  return std::string(header.substr(i, end == std::string_view::npos ? end : end - i));
}

std::string CatalogueText(int32_t id, const char* fallback) {
  char buf[WQ_MSG_TEXT_MAX + 1];
  if (Get_String(id, buf) == 0 && buf[0] != '\0') return buf;
  return fallback;
}

void LoadErrors(SSContext* ctx, std::vector<std::string>& notes) {
  if (notes.empty()) return;
  SSDocGlobals* g = ctx->docGlobals;
  const int16_t sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  // An empty sheet's first note goes to the first row.
  const bool used = g->lastRow > 0 || (sheet < g->sheetCount && g->sheets[sheet].cellCount > 0);
  int32_t row = used ? g->lastRow + 1 : 0;
  for (const std::string& n : notes) {
    const SSCoord at{row++, 0, sheet};
    const auto text = static_cast<int32_t>(mkshared(ctx, n.c_str()));
    if (text == 0 || AsciiLoadPutCell(ctx, &at, 201, 0, text, 0.0, 0) == 0) break;
  }
  notes.clear();
}

}  // namespace

void Loader::Note(std::string_view message, std::string_view text, int lineNumber) {
  if (ctx->startup.batch) return;
  std::string n(message);
  n += ": ";
  // A sheet's lock password stays in the file and never reaches a note or
  // the tracer, whatever is wrong with its line.
  constexpr std::string_view kPassword = "View Password:";
  n += text.substr(0, text.rfind(kPassword, 0) == 0 ? kPassword.size() : text.size());
  if (n.size() > static_cast<size_t>(kNoteMax)) n.resize(kNoteMax);
  if (WQTrace != 0)
    WQTracer("%s:%d: %s\n", source.c_str(), lineNumber > 0 ? lineNumber : in.LineNumber(),
             n.c_str());
  notes.push_back(std::move(n));
}

bool Loader::Read(std::string_view* out) {
  std::string_view raw;
  if (!in.Next(&raw)) {
    readError = in.Error();
    return false;
  }
  const size_t nul = in.SeenNul() ? raw.find('\0') : std::string_view::npos;
  if (nul != std::string_view::npos) raw = raw.substr(0, nul);
  rawLine_ = raw;
  // Without a caret the unescaped line is the line itself, read in place;
  // only a line that carries an escape is copied to be unescaped.
  if (!in.SeenCaret() || raw.find('^') == std::string_view::npos) {
    *out = raw;
  } else {
    // NormalizeIn reads a NUL-terminated text; unescaping never lengthens it.
    raw_.assign(raw);
    unescaped_.resize(raw_.size() + 2);
    const int n =
        NormalizeIn(raw_.c_str(), unescaped_.data(), static_cast<int>(unescaped_.size()), &info);
    *out = std::string_view(unescaped_.data(), static_cast<size_t>(n));
  }
  if (nul != std::string_view::npos) Note(kNoteNulCut, *out);
  if (in.Cut()) Note(kNoteLineCut, out->substr(0, 80));
  if (in.Held()) {
    lastLine = *out;
  } else {
    lastCopy_.assign(*out);
    lastLine = lastCopy_;
  }
  lastLineNumber = in.LineNumber();
  return true;
}

bool Loader::Read(std::string* out) {
  std::string_view l;
  if (!Read(&l)) return false;
  out->assign(l);
  return true;
}

int Loader::EmbeddedDocument(const std::string& header, const AFileInfo& sub) {
  const int headerLine = in.LineNumber();
  std::vector<std::string> open{HeaderToken(header)};
  if (open.back() != ADocTypeTokFromCode(sub.docType)) Note(kNoteUnknownEmbedded, header);
  // The document is read as it stands in the file: physical lines, neither
  // joined nor unescaped; its text goes to the graphic object it belongs to.
  const bool keep = ssObjectTakesEmbedded(*this, sub.docType);
  std::string text;
  if (keep) {
    text.assign(rawLine_);
    text += '\n';
  }
  struct Capture {
    LineIn& in;
    ~Capture() { in.capture = nullptr; }
  } capture{in};
  if (keep) in.capture = &text;
  std::string_view l;
  while (in.NextPhysical(&l)) {
    if (l.empty() || l[0] != '*') continue;
    if (IsEnder(l, open.back())) {
      open.pop_back();
      if (!open.empty()) continue;
      in.capture = nullptr;
      if (!keep || ssAttachEmbedded(*this, sub, std::move(text)) != 0) return 0;
      Note(kNoteEmbeddedNotStored, header, headerLine);
      stopped = true;
      return 2;
    }
    bool innerSheet = false;
    for (const std::string& t : open) innerSheet = innerSheet || t == kEnderToken;
    if (!innerSheet && IsEnder(l, kEnderToken)) {
      Note(kNoteEmbeddedUnended, header, headerLine);
      return 1;
    }
    AFileInfo inner{};
    const std::string line(l);
    const int rc = AFileInfoFromHeader(line.c_str(), &inner);
    if (rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader)
      open.push_back(HeaderToken(line));
  }
  readError = in.Error();
  return 0;
}

int Loader::GetLine(std::string_view* out) {
  for (;;) {
    if (!Read(out)) return 0;
    const std::string_view l = *out;
    if (l.empty() || l[0] != '*') {
      ++linesRead;
      return 1;
    }
    if (IsEnder(l, kEnderToken)) return 2;
    ++linesRead;
    if (StartsWith(l, "**")) {
      SSAddCommentLine(ctx, &ctx->docGlobals->fileComments, l);
      continue;
    }
    if (StartsWith(l, "*HOOK")) {
      SSAddHookLine(ctx, &ctx->docGlobals->hooks, l);
      continue;
    }
    if (StartsWith(l, "*LINK")) continue;
    const std::string header(l);
    AFileInfo sub{};
    const int rc = AFileInfoFromHeader(header.c_str(), &sub);
    if (rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader) {
      const int embedded = EmbeddedDocument(header, sub);
      if (embedded == 1) return 2;
      if (embedded == 2) return 0;
      continue;
    }
    // Enders of other document types and other directives are skipped.
  }
}

int Loader::Run() {
  std::string first;
  if (!Read(&first)) return readError != 0 ? ErrnoErrOf(readError) : -1;
  const int hdr = AFileInfoFromHeader(first.c_str(), &info);
  // A file that asks for a newer reader would need the host's converter,
  // which this program does not have: it is refused with the header's code.
  if (hdr != wqrt::kHeaderOk) return hdr;
  // Placements of windows not opened belong to the document read before.
  ctx->winInfoCount =
      static_cast<int16_t>(std::max<int>(ctx->winCount, ctx->winInfoCount > 0 ? 1 : 0));
  FileAccessGuard guard(ctx);
  ctx->fileReading = 1;
  ctx->file.loadingFlags[0] = 1;
  in.lineLength = kDumpLineLength;
  docRev = ssCurrentRevision();
  int rc = 0;
  try {
    int end = 0;
    std::string_view line;
    while ((end = GetLine(&line)) == 1) {
      if (line.empty() || line[0] == ' ') continue;
      if (CellLine(line)) continue;
      ForgetPlate();
      DoLine(std::string(line));
    }
    if (readError != 0) {
      rc = ErrnoErrOf(readError);
    } else if (linesRead == 0) {
      Note(CatalogueText(kMsgEmptyText, "The document holds no lines"),
           CatalogueText(kMsgEmptyLine, "(empty document)"), 1);
    } else if (end == 0 && !stopped) {
      Note(kNoteNoEnder, lastLine, lastLineNumber);
    }
  } catch (const CellRefused& refused) {
    // The store is full or out of memory: what was read stays, notes included.
    rc = refused.code;
  } catch (const std::bad_alloc&) {
    rc = ErrnoErrOf(ENOMEM);
  }
  try {
    for (uint32_t id : formulaCells) {
      SSCell* c = CellPtr(ctx, id);
      const SSCoord at = CellAddr(c);
      RePutOne(ctx, id, &at);
    }
    quickTagOutputCells(ctx);
    ssFinishSections(*this);
    LoadErrors(ctx, notes);
  } catch (const std::bad_alloc&) {
    if (rc == 0) rc = ErrnoErrOf(ENOMEM);
  }
  ctx->docGlobals->revision = ssCurrentRevision();
  ctx->fileReading = 0;
  ctx->file.loadingFlags[0] = 0;
  return rc;
}

namespace {

// Runs a load over the input; an exhausted memory gives the suite's code.
int Load(SSContext* ctx, LineIn& in, const char* source, int valuesOnly) {
  try {
    Loader ld{ctx, in, source != nullptr && source[0] != '\0' ? source : "(document)"};
    ld.valuesOnly = valuesOnly != 0;
    const int rc = ld.Run();
    // The "Symbols" line may have changed the document's currency.
    setNumFormatStruct(ctx);
    return rc;
  } catch (const std::bad_alloc&) {
    ctx->fileReading = 0;
    ctx->file.loadingFlags[0] = 0;
    return ErrnoErrOf(ENOMEM);
  }
}

}  // namespace

int ssLoadDumpText(SSContext* ctx, std::string_view text, int valuesOnly) {
  LineIn in{text};
  return Load(ctx, in, ssDocText(ctx, textbuf::kDisplayName), valuesOnly);
}

int LoadWimbel(SSContext* ctx, const char* path, int oldFormat, int, int valuesOnly) {
  if (oldFormat) return 1;
  int rc = 0;
  if (path != nullptr) {
    FILE* stream = SSReadOnlyfopen(ctx, path, &rc);
    if (stream != nullptr) {
      LineIn in{fileno(stream)};
      rc = Load(ctx, in, path, valuesOnly);
      SSReadOnlyfclose(ctx, path, stream);
    }
  } else {
    SSFileState& f = ctx->file;
    LineIn in{std::string_view(f.readBuf != nullptr ? f.readBuf : "",
                               f.readBuf != nullptr ? static_cast<size_t>(f.readLength) : 0)};
    rc = Load(ctx, in, ssDocText(ctx, textbuf::kDisplayName), valuesOnly);
    TaskFree(OwnerTask(ctx), f.readBuf);
    f.readBuf = nullptr;
    f.readLength = 0;
    f.readPos = 0;
  }
  ctx->docGlobals->revision = ssCurrentRevision();
  return rc;
}

}  // namespace gridwork
