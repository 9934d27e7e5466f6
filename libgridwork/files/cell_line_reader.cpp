// The cell lines of the native file as the reader takes them: the attribute
// prefix, the coordinate, the mark and the content, stored through the file
// placement of the cell store. A bad line makes one note and is skipped; a
// coordinate outside the grid is such a line. Only a cell the store refuses
// (the object limit, no memory left) ends the load.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_reader.h"
#include "files/dump_values.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_placement.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/range_arith.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "runtime/error_codes.h"

namespace gridwork {

using namespace dump;

int32_t Loader::Intern(std::string_view text) {
  text_.assign(text);
  const auto id = static_cast<int32_t>(mkshared(ctx, text_.c_str()));
  if (id == 0) throw CellRefused{ErrnoErrOf(ENOMEM)};
  return id;
}

uint32_t Loader::StoreCell(const SSCoord& at, int kind, double value, int32_t objId, int arrayIndex,
                           uint16_t attr) {
  const uint32_t id = AsciiLoadPutCell(ctx, &at, kind, arrayIndex, objId, value, 0);
  if (id == 0) throw CellRefused{ssAtLoadObjectLimit(ctx) ? 0 : ErrnoErrOf(ENOMEM)};
  CellPtr(ctx, id)->attr = attr;
  if (CellIsFormula(ctx, kind)) formulaCells.push_back(id);
  return id;
}

namespace {

// strtod over a text that need not end with a NUL: the number at its start
// and the characters it took (0: none). Plain decimal texts go through
// std::from_chars, which reads them as strtod does in the "C" locale; a
// leading blank or "+", a hexadecimal text and a value out of range go to
// strtod itself.
// The short decimals a file mostly holds ("12", "-0.5") are read exactly
// without from_chars: a mantissa below 2^53 divided by a power of ten up to
// 10^22 is one correctly rounded operation on two exact doubles, the value
// from_chars gives. 0 when the text is not such a number.
size_t ShortDecimal(std::string_view s, double* value) {
  static constexpr double kTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = s.empty() || s[0] != '-' ? 0 : 1;
  uint64_t m = 0;
  int digits = 0, fraction = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) m = m * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits, ++fraction)
      m = m * 10 + (s[i] - '0');
  }
  if (digits == 0 || digits > 18 || m > (uint64_t{1} << 53)) return 0;
  if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'x')) return 0;
  double v = static_cast<double>(m) / kTen[fraction];
  *value = s[0] == '-' ? -v : v;
  return i;
}

size_t ParseDouble(std::string_view s, double* value) {
  if (const size_t used = ShortDecimal(s, value); used != 0) return used;
  const bool plain = !s.empty() && (s[0] == '-' || s[0] == '.' || (s[0] >= '0' && s[0] <= '9'));
  const size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
  const bool hex = s.size() > digits + 1 && s[digits] == '0' && (s[digits + 1] | 0x20) == 'x';
  if (plain && !hex) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), *value);
    if (r.ec == std::errc()) return static_cast<size_t>(r.ptr - s.data());
    if (r.ec == std::errc::invalid_argument) {
      *value = 0.0;
      return 0;
    }
  }
  const std::string text(s);
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return static_cast<size_t>(end - text.c_str());
}

// What ends a cell line's coordinate: the sheet's "!", or the mark (":",
// ";", ".") before the content.
constexpr uint8_t kSheetEnd = 1, kMarkEnd = 2;
constexpr auto kCoordEnd = [] {
  std::array<uint8_t, 256> t{};
  t['!'] = kSheetEnd;
  t[':'] = t[';'] = t['.'] = kMarkEnd;
  return t;
}();

// atoi over a text that need not end with a NUL.
int ParseInt(std::string_view s) {
  int n = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  if (r.ec == std::errc() && r.ptr != s.data()) return n;
  return std::atoi(std::string(s).c_str());
}

}  // namespace

bool Loader::Coordinate(const char* coord, size_t length, SSRange* r) {
  size_t colon = 0;
  while (colon < length && coord[colon] != ':') ++colon;
  if (colon == length) return ssPrsCell(ctx, coord, r, 0) != 0;
  // The cells of a sheet follow each other: its prefix is resolved once, as
  // ssPrsCell resolves it, until a keyword line (which may name sheets).
  const size_t size = colon + 1;
  bool known = plateKnown_ && size == plateSize_;
  for (size_t i = 0; known && i < size; ++i) known = coord[i] == plateText_[i];
  if (known)
    return ssPrsPlainCell(coord + size, plateSheet_, r) != 0 || ssPrsCell(ctx, coord, r, 0) != 0;
  int used = 0;
  int16_t sheet = 0;
  if (size <= sizeof plateText_ && IsPlatePrefix(ctx, coord, &used, &sheet) &&
      static_cast<size_t>(used) == size) {
    std::memcpy(plateText_, coord, size);
    plateSize_ = size;
    plateSheet_ = sheet;
    plateKnown_ = true;
  }
  return ssPrsCell(ctx, coord, r, 0) != 0;
}

// The cell branch of the read loop; false when the line is a keyword line.
bool Loader::CellLine(std::string_view l) {
  size_t p = 0;
  if (l.size() > 1 && l[0] == 'P' && l[1] != 'r') p = 1;
  if (p < l.size() && l[p] == 'I') ++p;
  if (p < l.size() && l[p] == ' ') ++p;
  int kind = 200;
  int attr = 0;
  bool prefix = false;
  if (p < l.size() && l[p] == '(') {
    const size_t close = l.find(')', p);
    if (close == std::string_view::npos) {
      Note(kNoteNoParen, l);
      return true;
    }
    attr = attrs.AttrDex(ctx, l.substr(0, close + 1), &kind, 0);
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
  size_t mark = std::string_view::npos;
  for (size_t i = p, end = std::min(l.size(), p + 7); i < end; ++i) {
    if (kCoordEnd[static_cast<unsigned char>(l[i])] != 0) {
      mark = i;
      break;
    }
  }
  if (mark == std::string_view::npos) return prefix ? (Note(kNoteNotCoord, l), true) : false;
  // The sheet's "!" reads as ":" from here on, the notes of the line too.
  size_t bang = std::string_view::npos;
  auto noteLine = [&](std::string_view message) {
    if (bang == std::string_view::npos) {
      Note(message, l);
      return;
    }
    std::string shown(l);
    shown[bang] = ':';
    Note(message, shown);
  };
  if (l[mark] == '!') {
    bang = mark;
    size_t next = std::string_view::npos;
    for (size_t i = mark + 1, end = std::min(l.size(), p + 11); i < end; ++i) {
      if (kCoordEnd[static_cast<unsigned char>(l[i])] == kMarkEnd) {
        next = i;
        break;
      }
    }
    if (next == std::string_view::npos) {
      noteLine(kNoteNotCoord);
      return true;
    }
    mark = next;
  }
  const char m = l[mark];
  // The coordinate is at most 10 characters (the search above).
  char coord[16];
  const size_t coordLength = mark - p;
  std::memcpy(coord, l.data() + p, coordLength);
  coord[coordLength] = '\0';
  if (bang != std::string_view::npos) coord[bang - p] = ':';
  SSRange r{};
  if (!Coordinate(coord, coordLength, &r)) {
    noteLine(kNoteNotCoord);
    return true;
  }
  if (mark + 1 >= l.size() || l[mark + 1] != ' ') {
    noteLine(kNoteNoSpaceAfterCoord);
    return true;
  }
  if (r.firstRow < 0 || r.firstRow >= kMaxRows || r.firstColumn < 0 ||
      r.firstColumn >= kMaxColumns || r.firstSheet < 0 || r.firstSheet >= kMaxSheets) {
    noteLine(kNoteOutsideGrid);
    return true;
  }
  const SSCoord at{r.firstRow, r.firstColumn, r.firstSheet};
  std::string_view rest = l.substr(mark + 2);
  // A line break is in a line only when an escape gave it or the file has
  // carriage returns.
  if ((in.SeenCaret() || in.SeenReturn()) &&
      (rest.find('\n') != std::string_view::npos || rest.find('\r') != std::string_view::npos)) {
    rest_.assign(rest);
    StripLinefeeds(&rest_);
    rest = rest_;
  }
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
    double v = 0.0;
    ParseDouble(rest, &v);  // atof: the number at the start, 0 without one
    if (!dateNumbersStd && ssLoadStyleIsDate(ctx, style) && v > 59) v += 1;
    const uint32_t id = StoreCell(at, 200, v, 0, 0, a);
    if (rest[0] == '+' || rest[0] == '=') lastCid = id;
    return true;
  }

  // Formula lines.
  double value = 0.0;
  bool isText = false;
  bool noValue = false;  // the formula's value is not in the file
  std::string text;
  size_t after = 0;
  if (rest[0] == '"') {
    bool closed = false;
    size_t end = 0;
    text = getEscapedStr(rest.substr(1), &end, &closed);
    after = end + 1;
    if (!closed || after >= rest.size()) {
      noteLine(kNoteMissingFormula);
      return true;
    }
    isText = true;
  } else {
    const size_t two = rest.find("  ");
    if (two == std::string_view::npos) {
      noteLine(kNoteMissingFormula);
      return true;
    }
    const std::string_view vt = rest.substr(0, two);
    const size_t used = ParseDouble(vt, &value);
    if (vt.empty()) {
      noValue = true;
    } else if (used == 0 && value == 0.0) {
      isText = true;
      text = vt;
      value = kTextMarker;
    } else if (used < vt.size() &&
               (style == 8 || (style == 255 && SS_GET_DEF_NUM_STYLE(ctx) == 8))) {
      int16_t fmt = 0;
      double d = 0;
      if (GetValidDate(ctx, std::string(vt).c_str(), &d, &fmt)) {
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
    if (close != std::string_view::npos) {
      const std::string rt(rest.substr(after + 1, close - after - 1));
      hasArray = ssPrsArea(ctx, rt.c_str(), &arr, at.sheet) != 0;
      if (hasArray && docRev < kRev40 && arr.firstRow == arr.lastRow &&
          arr.firstColumn == arr.lastColumn && arr.firstSheet == arr.lastSheet)
        hasArray = false;
      after = close + 1;
      if (rest.compare(after, 2, "  ") == 0) after += 2;
    }
  }
  const std::string_view formula = rest.substr(after < rest.size() ? after : rest.size());

  if (valuesOnly) {
    if (isText || noValue)
      StoreCell(at, 201, 0.0, Intern(text), 0, a);
    else
      StoreCell(at, 200, value, 0, 0, a);
    return true;
  }
  uint32_t fid = 0;
  if (m == '.') {
    if (const auto found = formulaOfNumber.find(ParseInt(formula)); found != formulaOfNumber.end())
      fid = static_cast<uint32_t>(found->second);
    if (fid == 0) {
      noteLine(ssTranslators().xlt(kNoteFormulaLost));
      return true;
    }
  } else {
    if (formula.empty() || (formula[0] != '+' && formula[0] != '=')) {
      StoreCell(at, 201, 0.0, Intern(rest), 0, a);
      return true;
    }
    formula_.assign(formula.begin(), formula.end());
    formula_.push_back('\0');
    int32_t msg = 0;
    int16_t pos = 0;
    fid = GetExp(ctx, formula_.data(), at.column, at.row, at.sheet, &msg, &pos);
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
    lastCid = StoreCell(at, 101, static_cast<double>(static_cast<uint32_t>(Intern(text))),
                        static_cast<int32_t>(fid), arrayIndex, a);
  } else {
    if (std::fabs(value) > kSpecialFloor) value = 0.0;
    lastCid = StoreCell(at, 100, value, static_cast<int32_t>(fid), arrayIndex, a);
  }
  if (noValue) {
    // Nothing to show until it is computed: queued, and shown empty meanwhile.
    CellPtr(ctx, lastCid)->flags |= cellflag::kLoadedNotComputed;
    ssMakeCellObs(ctx, lastCid, 1);
  }
  return true;
}

int ssLoadStyleIsDate(SSContext* ctx, int style) {
  return style == 8 || (style == 255 && SS_GET_DEF_NUM_STYLE(ctx) == 8) ? 1 : 0;
}

}  // namespace gridwork
