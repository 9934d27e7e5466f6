// The native file reader: the frame, the keyword lines of this folder and
// the cell lines. Lines that no reader here takes are kept for the next save.
//
// Grammar as read (logical lines, after joining and 7-bit unescaping):
//   file      := header line* [ender]        header: "*BEGIN SPREADSHEETS ..."
//   line      := "*" star-line | "" | " " ... | cell | keyword
//   star-line := "**" comment | "*HOOK" ... | embedded header .. its ender
//              | "*END SPREADSHEETS" (stops reading) | "*LINK" ... | other
//   keyword   := "Spreadsheet Dump Rev " real " Line Length " int
//              | "Current Doc Real Name: " word | "Formula: " int
//              | "Attr Table Start" NL ("<" attr ">" NL)* "Attr Table End"
//              | "Problem: " text | "Date Numbers Standard" | any other (kept)
//   cell      := [["P"]["I"] " "] "(" style ")" " " coord mark " " content
//   coord     := sheet-letters "!" column-letters row   (within 10 characters)
//   mark      := ":" value | ";" formula in full | "." shared formula
//   content   := ":" : text or number | nothing (formatted empty cell)
//              | ";" "." : (number | '"' escaped-text '"') "  "
//                          ["~" range "~  "] (formula-text | formula-number)
// A line is a cell line when "!", ":", ";" or "." occurs in its first 7
// characters after the style prefix.
#include "files/dump_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/number_format.h"
#include "files/attr_strings.h"
#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_lines.h"
#include "files/dump_values.h"
#include "files/file_access.h"
#include "files/kept_lines.h"
#include "formula/compiler.h"
#include "formula/formula_cells.h"
#include "formula/ref_parse.h"
#include "formula/ref_text.h"
#include "formula/vocabulary.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_placement.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/sheet_utils.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/file_header.h"
#include "runtime/text_escape.h"

namespace gridwork {

using namespace dump;

namespace {

// Blocks of later sections whose body lines are kept as they are.
struct Block {
  const char* start;
  const char* end;
};
constexpr Block kKeptBlocks[] = {
    {"COLORMAP", "END COLORMAP"},
    {"TYPEFACE TABLE", "END TYPEFACE TABLE"},
    {"CUSTOM STYLES", "END CUSTOM STYLES"},
    {"RT VALUES START", "RT VALUES END"},
    {"Headers And Footers", "Headers And Footers End"},
    {"SHEETS TABLE", "END SHEETS TABLE"},
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Thrown when the cell store refuses a cell: the load ends there.
struct CellRefused {};

struct Loader {
  SSContext* ctx;
  LineIn in;
  AFileInfo info{};
  SSAttrStrHash attrs;
  std::vector<std::string> notes;
  std::vector<int32_t> oldFids, newFids;
  std::vector<uint32_t> formulaCells;
  uint32_t lastCid = 0;
  bool dateNumbersStd = false;
  bool valuesOnly = false;
  double docRev = 0;
  int group = kKeptBeforeRevision;
  int linesRead = 0;  // every line but the ender
  std::string line;

  void Note(std::string_view message, std::string_view text) {
    if (ctx->startup.batch) return;
    std::string n(message);
    n += ": ";
    n += text;
    if (n.size() > static_cast<size_t>(kNoteMax)) n.resize(kNoteMax);
    notes.push_back(std::move(n));
  }

  // 0 at the end (or a lost embedded document), 1 a line, 2 the ender.
  int GetLine(std::string* out);
  void EmbeddedDocument(const std::string& header, const AFileInfo& sub);
  void DoLine(const std::string& l);
  void LoadAttrTable();
  bool CellLine(std::string& l);
  void StoreCell(const SSCoord& at, int kind, double value, int32_t objId, int arrayIndex,
                 uint16_t attr);
};

std::string Unescape(const AFileInfo& info, const std::string& raw) {
  std::vector<char> buf(raw.size() + 2);
  NormalizeIn(raw.c_str(), buf.data(), static_cast<int>(buf.size()), &info);
  return std::string(buf.data());
}

bool IsEnder(std::string_view l, const char* token) {
  // "*END" and the type token, separated by blanks, tabs or newlines.
  if (!StartsWith(l, "*END")) return false;
  size_t i = 4;
  if (i < l.size() && l[i] != ' ' && l[i] != '\t') return false;
  while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
  const size_t n = std::strlen(token);
  if (l.substr(i, n) != token) return false;
  i += n;
  return i == l.size() || l[i] == ' ' || l[i] == '\t' || l[i] == '\n';
}

void Loader::EmbeddedDocument(const std::string& header, const AFileInfo& sub) {
  // Graphic objects are not read here yet: the embedded document is kept
  // whole, header to ender, for the next save.
  const char* token = ADocTypeTokFromCode(sub.docType);
  ssKeepLine(ctx, group, header);
  std::string raw;
  while (in.Next(&raw)) {
    std::string l = Unescape(info, raw);
    ssKeepLine(ctx, group, l);
    if (IsEnder(l, token)) return;
  }
}

int Loader::GetLine(std::string* out) {
  std::string raw;
  for (;;) {
    if (!in.Next(&raw)) return 0;
    *out = Unescape(info, raw);
    const std::string& l = *out;
    if (l.empty() || l[0] != '*') {
      ++linesRead;
      return 1;
    }
    if (IsEnder(l, kEnderToken)) return 2;
    ++linesRead;
    if (StartsWith(l, "**") || StartsWith(l, "*HOOK") || StartsWith(l, "*LINK")) {
      ssKeepLine(ctx, group, l);
      continue;
    }
    AFileInfo sub{};
    const int rc = AFileInfoFromHeader(l.c_str(), &sub);
    if (rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader) {
      EmbeddedDocument(l, sub);
      continue;
    }
    // Enders of other document types and other directives are skipped.
  }
}

void Loader::LoadAttrTable() {
  attrs.loadMap.assign(1, 0);
  std::string l;
  int n = 0;
  for (;;) {
    const int rc = GetLine(&l);
    if (rc != 1) return;
    if (l == kAttrTableEnd) return;
    ++n;
    int kind = 200;
    const int dex = attrs.AttrDex(ctx, l, &kind, n == 1 ? 1 : 0);
    attrs.loadMap.push_back(static_cast<uint16_t>(dex < 0 ? 0 : dex));
  }
}

void Loader::DoLine(const std::string& l) {
  if (l == kAttrTableStart) {
    LoadAttrTable();
    group = kKeptAfterAttrs;
    return;
  }
  if (StartsWith(l, kProblemPrefix)) {
    if (!ctx->startup.batch) notes.push_back(l.substr(std::strlen(kProblemPrefix)));
    return;
  }
  if (l == kDateNumbersStd) {
    dateNumbersStd = true;
    return;
  }
  double rev = 0;
  int len = 0;
  if (l[0] == 'S' && std::sscanf(l.c_str(), kRevisionRead, &rev, &len) == 2) {
    docRev = rev;
    // The compiler reads the document's revision to treat names of old files.
    ctx->docGlobals->revision = rev;
    if (len > 1) in.lineLength = len;
    if (group == kKeptBeforeRevision) group = kKeptBeforeAttrs;
    return;
  }
  if (StartsWith(l, kDocNamePrefix)) {
    char word[textbuf::kSize] = "";
    std::sscanf(l.c_str() + std::strlen(kDocNamePrefix), "%63s", word);
    char* buf = ctx->textBufs[textbuf::kFullPath];
    if (word[0] != '\0' && buf != nullptr) std::snprintf(buf, textbuf::kSize, "%s", word);
    return;
  }
  int fid = 0;
  if (l[0] == 'F' && std::sscanf(l.c_str(), kFormulaLine, &fid) == 1) {
    if (lastCid == 0) return;
    oldFids.push_back(fid);
    newFids.push_back(CellPtr(ctx, lastCid)->objId);
    return;
  }
  ssKeepLine(ctx, group, l);
  for (const Block& b : kKeptBlocks) {
    if (l != b.start) continue;
    std::string body;
    while (GetLine(&body) == 1) {
      ssKeepLine(ctx, group, body);
      if (body == b.end) break;
    }
    return;
  }
}

void Loader::StoreCell(const SSCoord& at, int kind, double value, int32_t objId, int arrayIndex,
                       uint16_t attr) {
  const uint32_t id = AsciiLoadPutCell(ctx, &at, kind, arrayIndex, objId, value, 0);
  if (id == 0) throw CellRefused{};
  CellPtr(ctx, id)->attr = attr;
  if (CellIsFormula(ctx, kind)) formulaCells.push_back(id);
}

// The cell branch of the read loop; false when the line is a keyword line.
bool Loader::CellLine(std::string& l) {
  size_t p = 0;
  if (l.size() > 1 && l[0] == 'P' && l[1] != 'r') p = 1;
  if (p < l.size() && l[p] == 'I') ++p;
  if (p < l.size() && l[p] == ' ') ++p;
  int kind = 200;
  int attr = 0;
  bool prefix = false;
  if (p < l.size() && l[p] == '(') {
    const size_t close = l.find(')', p);
    if (close == std::string::npos) {
      Note(kNoteNoParen, l);
      return true;
    }
    attr = attrs.AttrDex(ctx, std::string_view(l).substr(0, close + 1), &kind, 0);
    if (attr < 0) {
      Note(kNoteUnknownStyle, l);
      return true;
    }
    if (close + 1 >= l.size() || l[close + 1] != ' ') {
      Note(kNoteNoSpaceAfterStyle, l);
      return true;
    }
    prefix = true;
    p = close + 2;
  }
  size_t mark = std::string::npos;
  for (size_t i = p; i < l.size() && i < p + 7; ++i) {
    const char c = l[i];
    if (c == '!' || c == ':' || c == ';' || c == '.') {
      mark = i;
      break;
    }
  }
  if (mark == std::string::npos) return prefix ? (Note(kNoteNotCoord, l), true) : false;
  if (l[mark] == '!') {
    l[mark] = ':';
    size_t next = std::string::npos;
    for (size_t i = mark + 1; i < l.size() && i <= p + 10; ++i) {
      if (l[i] == ':' || l[i] == ';' || l[i] == '.') {
        next = i;
        break;
      }
    }
    if (next == std::string::npos) {
      Note(kNoteNotCoord, l);
      return true;
    }
    mark = next;
  }
  const char m = l[mark];
  const std::string coord = l.substr(p, mark - p);
  SSRange r{};
  if (!ssPrsCell(ctx, coord.c_str(), &r, 0)) {
    Note(kNoteNotCoord, l);
    return true;
  }
  if (mark + 1 >= l.size() || l[mark + 1] != ' ') {
    Note(kNoteNoSpaceAfterCoord, l);
    return true;
  }
  const SSCoord at{r.firstRow, r.firstColumn, r.firstSheet};
  std::string rest = l.substr(mark + 2);
  StripLinefeeds(&rest);
  const uint16_t a = static_cast<uint16_t>(attr);
  const int style = SS_GET_STYLE_DEX(ctx, a);

  if (rest.empty()) {
    StoreCell(at, 204, 0.0, 0, 0, a);
    return true;
  }
  if (m == ':' || kind == 201 || !prefix) {
    if (kind == 201 || !prefix) {
      StoreCell(at, 201, 0.0, static_cast<int32_t>(mkshared(ctx, rest.c_str())), 0, a);
      return true;
    }
    double v = std::atof(rest.c_str());
    if (!dateNumbersStd && ssLoadStyleIsDate(ctx, style) && v > 59) v += 1;
    StoreCell(at, 200, v, 0, 0, a);
    if (rest[0] == '+' || rest[0] == '=') lastCid = GetCell(ctx, at.column, at.row, at.sheet);
    return true;
  }

  // Formula lines.
  double value = 0.0;
  bool isText = false;
  std::string text;
  size_t after = 0;
  if (rest[0] == '"') {
    bool closed = false;
    size_t end = 0;
    text = getEscapedStr(std::string_view(rest).substr(1), &end, &closed);
    after = end + 1;
    if (!closed || after >= rest.size()) {
      Note(kNoteMissingFormula, l);
      return true;
    }
    isText = true;
  } else {
    const size_t two = rest.find("  ");
    if (two == std::string::npos) {
      Note(kNoteMissingFormula, l);
      return true;
    }
    const std::string vt = rest.substr(0, two);
    char* end = nullptr;
    value = std::strtod(vt.c_str(), &end);
    if (end == vt.c_str() && value == 0.0) {
      isText = true;
      text = vt;
      value = kTextMarker;
    } else if (*end != '\0' &&
               (style == 8 || (style == 255 && SS_GET_DEF_NUM_STYLE(ctx) == 8))) {
      int16_t fmt = 0;
      double d = 0;
      if (GetValidDate(ctx, vt.c_str(), &d, &fmt)) {
        value = d;
      } else {
        isText = true;
        text = vt;
      }
    }
    after = two;
  }
  if (rest.compare(after, 2, "  ") == 0) after += 2;
  int arrayIndex = 0;
  bool hasArray = false;
  SSRange arr{};
  if (after < rest.size() && rest[after] == '~') {
    const size_t close = rest.find('~', after + 1);
    if (close != std::string::npos) {
      const std::string rt = rest.substr(after + 1, close - after - 1);
      hasArray = ssPrsArea(ctx, rt.c_str(), &arr, at.sheet) != 0;
      if (hasArray && docRev < kRev40 && arr.firstRow == arr.lastRow &&
          arr.firstColumn == arr.lastColumn && arr.firstSheet == arr.lastSheet)
        hasArray = false;
      after = close + 1;
      if (rest.compare(after, 2, "  ") == 0) after += 2;
    }
  }
  std::string formula = rest.substr(after < rest.size() ? after : rest.size());

  if (valuesOnly) {
    if (isText)
      StoreCell(at, 201, 0.0, static_cast<int32_t>(mkshared(ctx, text.c_str())), 0, a);
    else
      StoreCell(at, 200, value, 0, 0, a);
    return true;
  }
  uint32_t fid = 0;
  if (m == '.') {
    const int n = std::atoi(formula.c_str());
    for (size_t i = oldFids.size(); i-- > 0;) {
      if (oldFids[i] == n) {
        fid = static_cast<uint32_t>(newFids[i]);
        break;
      }
    }
    if (fid == 0) {
      Note(ssTranslators().xlt(kNoteFormulaLost), l);
      return true;
    }
  } else {
    if (formula.empty() || (formula[0] != '+' && formula[0] != '=')) {
      StoreCell(at, 201, 0.0, static_cast<int32_t>(mkshared(ctx, rest.c_str())), 0, a);
      return true;
    }
    std::vector<char> buf(formula.begin(), formula.end());
    buf.push_back('\0');
    int32_t msg = 0;
    int16_t pos = 0;
    fid = GetExp(ctx, buf.data(), at.column, at.row, at.sheet, &msg, &pos);
    if (fid == 0) {
      lastCid = 0;
      Note(kNoteTrouble, getstrcord(ctx, at));
      StoreCell(at, 201, 0.0, static_cast<int32_t>(mkshared(ctx, formula.c_str())), 0, a);
      return true;
    }
  }
  if (hasArray) arrayIndex = addArrayFormulaRange(ctx, &arr);
  if (isText) {
    StoreCell(at, 101, static_cast<double>(mkshared(ctx, text.c_str())),
              static_cast<int32_t>(fid), arrayIndex, a);
  } else {
    if (std::fabs(value) > kSpecialFloor) value = 0.0;
    StoreCell(at, 100, value, static_cast<int32_t>(fid), arrayIndex, a);
  }
  lastCid = GetCell(ctx, at.column, at.row, at.sheet);
  return true;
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
    AsciiLoadPutCell(ctx, &at, 201, 0, static_cast<int32_t>(mkshared(ctx, n.c_str())), 0.0, 0);
  }
  notes.clear();
}

std::string CatalogueText(int32_t id, const char* fallback) {
  char buf[WQ_MSG_TEXT_MAX + 1];
  if (Get_String(id, buf) == 0 && buf[0] != '\0') return buf;
  return fallback;
}

}  // namespace

int ssLoadStyleIsDate(SSContext* ctx, int style) {
  return style == 8 || (style == 255 && SS_GET_DEF_NUM_STYLE(ctx) == 8) ? 1 : 0;
}

int addArrayFormulaRange(SSContext* ctx, SSRange* range) {
  const auto table = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas]);
  const int32_t n = zSizeArray(ctx, table);
  if (table == 0 || n > kMaxArrayRanges) return -1;
  ssVfyEntireRng(ctx, range);
  zWriteArray(ctx, table, n, range);
  return n;
}

int ssLoadDumpText(SSContext* ctx, std::string_view text, int valuesOnly) {
  Loader ld{ctx, LineIn{text}};
  ld.valuesOnly = valuesOnly != 0;
  std::string first;
  if (!ld.in.Next(&first)) return -1;
  const int hdr = AFileInfoFromHeader(first.c_str(), &ld.info);
  // A file that asks for a newer reader would need the host's converter,
  // which this program does not have: it is refused with the header's code.
  if (hdr != wqrt::kHeaderOk) return hdr;
  ssForgetKeptLines(ctx);
  FileAccessGuard guard(ctx);
  ctx->fileReading = 1;
  ctx->file.loadingFlags[0] = 1;
  ld.in.lineLength = kDumpLineLength;
  ld.docRev = ssCurrentRevision();
  try {
    std::string& l = ld.line;
    for (;;) {
      const int rc = ld.GetLine(&l);
      if (rc != 1) break;
      if (l.empty() || l[0] == ' ') continue;
      if (!ld.CellLine(l)) ld.DoLine(l);
    }
    if (ld.linesRead == 0)
      ld.Note(CatalogueText(kMsgEmptyText, "The document holds no lines"),
              CatalogueText(kMsgEmptyLine, "(empty document)"));
  } catch (const CellRefused&) {
    // The store is full or the address is outside the grid: what was read
    // stays, notes included.
  }
  for (uint32_t id : ld.formulaCells) {
    SSCell* c = CellPtr(ctx, id);
    const SSCoord at = CellAddr(c);
    RePutOne(ctx, id, &at);
  }
  LoadErrors(ctx, ld.notes);
  ctx->docGlobals->revision = ssCurrentRevision();
  ctx->fileReading = 0;
  ctx->file.loadingFlags[0] = 0;
  return 0;
}

namespace {

int ReadWhole(const char* path, std::string* out) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return e;
    }
    if (n == 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

}  // namespace

int LoadWimbel(SSContext* ctx, const char* path, int oldFormat, int, int valuesOnly) {
  if (oldFormat) return 1;
  std::string text;
  int rc = 0;
  try {
    if (path != nullptr) {
      rc = ReadWhole(path, &text);
    } else {
      if (ctx->file.readBuf != nullptr)
        text.assign(ctx->file.readBuf, static_cast<size_t>(ctx->file.readLength));
      TaskFree(OwnerTask(ctx), ctx->file.readBuf);
      ctx->file.readBuf = nullptr;
      ctx->file.readLength = 0;
      ctx->file.readPos = 0;
    }
    if (rc == 0) rc = ssLoadDumpText(ctx, text, valuesOnly);
  } catch (const std::bad_alloc&) {
    rc = ENOMEM;
  }
  ctx->docGlobals->revision = ssCurrentRevision();
  return rc;
}

}  // namespace gridwork
