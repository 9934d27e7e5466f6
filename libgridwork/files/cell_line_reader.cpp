// The cell lines of the native file as the reader takes them: the attribute
// prefix, the coordinate, the mark and the content, stored through the file
// placement of the cell store. A bad line makes one note and is skipped; a
// coordinate outside the grid is such a line. Only a cell the store refuses
// (the object limit, no memory left) ends the load.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/number_format.h"
#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_reader.h"
#include "files/dump_values.h"
#include "formula/compiler.h"
#include "formula/formula_cells.h"
#include "formula/ref_parse.h"
#include "formula/ref_text.h"
#include "formula/vocabulary.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_placement.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/sheet_utils.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "runtime/error_codes.h"

namespace gridwork {

using namespace dump;

int32_t Loader::Intern(const std::string& text) {
  const auto id = static_cast<int32_t>(mkshared(ctx, text.c_str()));
  if (id == 0) throw CellRefused{ErrnoErrOf(ENOMEM)};
  return id;
}

void Loader::StoreCell(const SSCoord& at, int kind, double value, int32_t objId, int arrayIndex,
                       uint16_t attr) {
  const uint32_t id = AsciiLoadPutCell(ctx, &at, kind, arrayIndex, objId, value, 0);
  if (id == 0) throw CellRefused{ssAtLoadObjectLimit(ctx) ? 0 : ErrnoErrOf(ENOMEM)};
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
  if (r.firstRow < 0 || r.firstRow >= kMaxRows || r.firstColumn < 0 || r.firstColumn >= kMaxColumns ||
      r.firstSheet < 0 || r.firstSheet >= kMaxSheets) {
    Note(kNoteOutsideGrid, l);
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
      StoreCell(at, 201, 0.0, Intern(rest), 0, a);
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
      StoreCell(at, 201, 0.0, Intern(text), 0, a);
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
      StoreCell(at, 201, 0.0, Intern(rest), 0, a);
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
      StoreCell(at, 201, 0.0, Intern(formula), 0, a);
      return true;
    }
  }
  if (hasArray) {
    arrayIndex = addArrayFormulaRange(ctx, &arr);
    if (arrayIndex < 0) {  // the table is full: the cell keeps no membership
      arrayIndex = 0;
      Note(kNoteArrayTableFull, getstrcord(ctx, at));
    }
  }
  if (isText) {
    StoreCell(at, 101, static_cast<double>(static_cast<uint32_t>(Intern(text))),
              static_cast<int32_t>(fid), arrayIndex, a);
  } else {
    if (std::fabs(value) > kSpecialFloor) value = 0.0;
    StoreCell(at, 100, value, static_cast<int32_t>(fid), arrayIndex, a);
  }
  lastCid = GetCell(ctx, at.column, at.row, at.sheet);
  return true;
}


int ssLoadStyleIsDate(SSContext* ctx, int style) {
  return style == 8 || (style == 255 && SS_GET_DEF_NUM_STYLE(ctx) == 8) ? 1 : 0;
}

int addArrayFormulaRange(SSContext* ctx, SSRange* range) {
  const auto table = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas]);
  const int32_t n = zSizeArray(ctx, table);
  if (table == 0 || n >= kMaxArrayRanges) return -1;
  ssVfyEntireRng(ctx, range);
  zWriteArray(ctx, table, n, range);
  return n;
}


}  // namespace gridwork
