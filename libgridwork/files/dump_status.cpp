// The status block of the native file: the calculation settings, the
// document's extent, default styles and "Symbols" record, the column width,
// zoom and the current window's geometry and cells; and the order in which
// the status writer puts the sections after it (views, windows, the sheets
// table, formats, names, print setup, objects and charts).
//
//   "Date Numbers Standard"
//   "Calculation Automatic" | "Calculation On Command" | "Calculation At Interval: " ms
//   "Minimal Recalc: " b  "Optimal Calc: " b
//   "Calculation Style " ("N" | "R" count | "C" count)
//   "Calc Background Enabled: " b ... "Calc Before Save: " b
//   "Bottom Right Corner " cell  "Default Label Style " token  "Default Number Style " style
//   "Symbols -" currency "- - - " length " 0 " dec " " thou " " before " " size " " size
//       " " grid " " label " " number " " attribute-text
//   "Document Column Width: " n ... "Open Cell: " cell  "Charting Preference: " b
// A currency written empty or holding "-" reads back whole: the record after
// the currency is found from its right end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/formats/attr_text.h"
#include "display/formats/style_text.h"
#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "files/file_access.h"
#include "files/name_lines.h"
#include "files/rowcol_format_lines.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/default_size.h"
#include "model/messages/macro_errors.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_load.h"

namespace gridwork::dump {
namespace {

constexpr const char* kNoteUnknownCalcStyle = "Unknown calculation style";
constexpr size_t kCellWordMax = 50;

// The option lines: bit of the option word, and whether only bit 0 of the
// value counts (else any non-zero value sets the bit).
struct OptionBit {
  const char* text;
  uint32_t bit;
  bool lowBitOnly;
};
constexpr OptionBit kOptionBits[] = {
    {"Minimal Recalc: ", docopt::kMinimalRecalc, false},
    {"Optimal Calc: ", docopt::kOptimalRecalc, false},
    {"Calc Background Enabled: ", docopt::kBackCalc, false},
    {"Calc On Display: ", docopt::kCalcOnDisplay, false},
    {"Calc Visible Cells Only:", docopt::kCalcVisibleOnly, false},
    {"Calc RtInsert On Display: ", docopt::kRtInsertOnDisplay, false},
    {"Calc Type Conversion: ", docopt::kCalcTypeConversion, false},
    {"Calc Before Save: ", docopt::kCalcBeforeSave, false},
    {"Charting Preference: ", docopt::kAutoChartUpdate, true},
    {"Show PageBreaks: ", docopt::kShowPageBreaks, true},
};

bool Int(std::string_view text, int* out) {
  const std::string s(text.substr(0, 24));
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return false;
  *out = static_cast<int>(v);
  return true;
}

// The default record's number style and attribute text as the status
// block writes them.
std::string DefaultNumberStyle(SSContext* ctx) {
  int style = SS_GET_DEF_NUM_STYLE(ctx);
  const int precision = SS_GET_DEF_NUM_PREC(ctx);
  if (style == 16) style = 2;
  std::string out = style >= 0 && style < kStyleAbbrevCount ? ZUSAstlStrings[style] : "";
  if (style == 8)
    out += std::to_string(precision);
  else
    out += "0123456789abcdef"[precision & 0xF];
  return out;
}

std::string DefaultAttrText(SSContext* ctx) {
  char attrs[kAttrTextSize];
  make_attr_str(ctx, attrs, SS_GET_DEF_FONT_INFO(ctx)->word, SS_GET_DEF_COLOR(ctx),
                SS_GET_DEF_WRAP_TEXT(ctx));
  return attrs;
}

SSCell DefaultRecord() {
  SSCell cell{};
  cell.attr = 1;  // a set applied to record 1 changes the sheet default in place
  return cell;
}

void Bit(uint32_t* word, uint32_t bit, bool on) { *word = on ? *word | bit : *word & ~bit; }

}  // namespace

void CalcMethodLine(Loader& ld, const std::string& l) {
  SSDocGlobals* g = ld.ctx->docGlobals;
  const bool revert = DocFlag(ld.ctx, docflag::kKeepCalcOff);
  if (l == "Calculation On Command") {
    g->calcMode = 0;
  } else if (l == "Calculation Automatic") {
    g->calcMode = revert ? 0 : 1;
  } else {
    int ms = 0;
    if (!Int(After(l, "Calculation At Interval: "), &ms)) return;
    g->calcMode = revert ? 0 : 2;
    const int seconds = ms / 1000;
    if (seconds >= 1 && seconds <= 3600) g->interval = ms;
  }
}

void CalcStyleLine(Loader& ld, const std::string& l) {
  const std::string word = FirstWord(After(l, "Calculation Style ")).substr(0, 3);
  SSDocGlobals* g = ld.ctx->docGlobals;
  const char letter = word.empty() ? '\0' : word[0];
  if (letter != 'N' && letter != 'R' && letter != 'C') {
    ld.Note(kNoteUnknownCalcStyle, l);
    return;
  }
  g->calcOrder = static_cast<int16_t>(letter == 'N' ? 0 : letter == 'R' ? 1 : 2);
  if (letter == 'N') return;
  int count = 1;
  if (word.size() > 1) count = std::atoi(word.c_str() + 1);
  if (ld.docRev < kRev40) --count;
  g->iterationCount = static_cast<int16_t>(count < 1 ? 1 : count > 10 ? 10 : count);
}

void OptionLine(Loader& ld, const std::string& l) {
  for (const OptionBit& o : kOptionBits) {
    if (!StartsWith(l, o.text)) continue;
    int v = 0;
    if (!Int(After(l, o.text), &v)) return;
    if (o.bit == docopt::kCalcVisibleOnly) {
      ld.sec.calcVisibleCellsOnly = v;
      return;
    }
    Bit(&ld.ctx->docGlobals->options, o.bit, o.lowBitOnly ? (v & 1) != 0 : v != 0);
    return;
  }
}

void NoGridAddressLine(Loader& ld, const std::string& l) {
  int v = 0;
  if (Int(After(l, "No Grid Adrress: "), &v) && ld.ctx->curWin != nullptr)
    SetWinFlag(ld.ctx->curWin, SSWinFlag::kHeadersHidden, v == 1);
}

void DefaultNumberStyleLine(Loader& ld, const std::string& l) {
  const std::string word = FirstWord(After(l, "Default Number Style ")).substr(0, 6);
  if (word.empty()) return;
  // The line repeats what the attribute table already gave the document's
  // default (the writer writes the default style 16 as "G"): applying it
  // again would make the default's style its own and the next save differ.
  if (word == DefaultNumberStyle(ld.ctx)) return;
  SSAttrDesc desc{};
  const char* end = nullptr;
  int style = ParseStyle(ld.ctx, word.c_str(), &end, 0, &desc);
  int precision = desc.precision;
  if (style == 0 || style == 255) {
    style = 16;
    precision = 15;
  }
  SSAttrSet set{};
  set.style = static_cast<uint32_t>(style & 0xFF) | static_cast<uint32_t>(precision & 0xFF) << 8;
  set.bits = setbit::kStyle;
  SSCell def = DefaultRecord();
  ssSetCellAllAttrs(ld.ctx, &def, &set);
}

void SymbolsLine(Loader& ld, const std::string& l) {
  // The currency runs to the last "- - - " that is followed by a number.
  const std::string_view rest = After(l, "Symbols -");
  size_t at = std::string_view::npos;
  for (size_t from = rest.size(); from > 0;) {
    const size_t p = rest.rfind("- - - ", from - 1);
    if (p == std::string_view::npos) break;
    if (p + 6 < rest.size() && std::isdigit(static_cast<unsigned char>(rest[p + 6]))) {
      at = p;
      break;
    }
    from = p;
  }
  if (at == std::string_view::npos) return;
  std::string currency(rest.substr(0, at));
  std::vector<std::string> words;
  for (std::string_view tail = rest.substr(at + 6); !tail.empty();) {
    const size_t b = tail.find_first_not_of(' ');
    if (b == std::string_view::npos) break;
    tail.remove_prefix(b);
    const size_t e = tail.find(' ');
    words.emplace_back(tail.substr(0, e));
    tail.remove_prefix(e == std::string_view::npos ? tail.size() : e);
  }
  int fields[10] = {};
  int numbers = 0;
  while (numbers < 10 && numbers < static_cast<int>(words.size()) &&
         Int(words[static_cast<size_t>(numbers)], &fields[numbers]))
    ++numbers;
  // Fields 1 and 2 and the numbers up to the currency-before flag (field 7).
  if (numbers < 5) return;
  SSContext* ctx = ld.ctx;
  SSDocGlobals* g = ctx->docGlobals;
  if (fields[0] >= 0 && fields[0] < static_cast<int>(currency.size()))
    currency.resize(static_cast<size_t>(fields[0]));
  if (UTsymRec* sym = ssDocLocale(ctx)) {
    ssSetLocaleCurrency(sym, currency.c_str());
    sym->currencyPos = static_cast<char>((sym->currencyPos & ~1) | (fields[4] != 0 ? 0 : 1));
  }
  if (numbers < 6) return;
  const int size = fields[5] < 6 ? 14 : fields[5];
  g->defPointSize = static_cast<int16_t>(size);
  if (numbers >= 8) g->gridValue = static_cast<int16_t>(fields[7]);
  if (numbers >= 9) g->defTextAlign = static_cast<int16_t>(fields[8] == 0 ? 1 : fields[8]);
  if (numbers >= 10) g->defNumAlign = static_cast<int16_t>(fields[9] == 0 ? 2 : fields[9]);
  SSFontInfo font = kUnsetFontWord;
  int colour = kColorUnset, wrap = 3;
  if (numbers == 10 && words.size() > 10 &&
      WithinLimit(ld, l, words[10], static_cast<size_t>(kAttrTextSize - 1))) {
    // The attribute text and size the document's default already has (the
    // attribute table came first): nothing to change, and a set applied
    // here would make its alignment and wrap its own.
    if (words[10] == DefaultAttrText(ctx) &&
        static_cast<int>(FontSize(SS_GET_DEF_FONT_INFO(ctx)->word)) == size)
      return;
    MakeAttrs(ctx, words[10].c_str(), &font, &colour, &wrap);
  }
  SSAttrSet set{};
  set.font = MakeFontWord(FontFace(font) == 255 ? 0 : FontFace(font), static_cast<uint32_t>(size),
                          FontBold(font) == 3 ? 0 : FontBold(font),
                          FontItalic(font) == 3 ? 0 : FontItalic(font),
                          FontUline(font) == 7 ? 0 : FontUline(font));
  const int keptWrap = wrap != 0 && wrap != 3 ? wrap : SS_GET_DEF_WRAP_TEXT(ctx);
  set.bits = setbit::kFont | setbit::kAlign |
             (static_cast<uint32_t>(keptWrap) << attrbit::kWrapShift & attrbit::kWrapMask);
  if (colour != kColorUnset) {
    g->defFgColor = colour;
    set.bits |= setbit::kColor | (static_cast<uint32_t>(colour) & attrbit::kColorMask);
  }
  const int oldSize = static_cast<int>(FontSize(SS_GET_DEF_FONT_INFO(ctx)->word));
  SSCell def = DefaultRecord();
  ssSetCellAllAttrs(ctx, &def, &set);
  // Records read before this line took the default size they found then.
  ld.attrs.Remap(ssFollowDefaultSize(ctx, oldSize, size));
}

void DocumentNumberLine(Loader& ld, const std::string& l) {
  SSContext* ctx = ld.ctx;
  const size_t colon = l.find(':');
  int v = 0;
  if (colon == std::string::npos || !Int(std::string_view(l).substr(colon + 1), &v)) return;
  SSWindowRec* w = ctx->curWin;
  const auto v16 = static_cast<int16_t>(v);
  if (StartsWith(l, "Document Column Width: "))
    ctx->docColWidth = v16;
  else if (StartsWith(l, "Percent Zoom Factor: "))
    ctx->docGlobals->zoom = v;
  else if (w == nullptr)
    return;
  else if (StartsWith(l, "Window Width: "))
    w->desc.width = v16;
  else if (StartsWith(l, "Window Height: "))
    w->desc.height = v16;
  else if (StartsWith(l, "Window X Pos: "))
    w->desc.x = v16;
  else if (StartsWith(l, "Window Y Pos: "))
    w->desc.y = v16;
}

void StartCellLine(Loader& ld, const std::string& l) {
  const bool open = StartsWith(l, "Open Cell: ");
  const std::string word =
      FirstWord(After(l, open ? "Open Cell: " : "Top Left: ")).substr(0, kCellWordMax);
  SSRange r{};
  if (!ssPrsCell(ld.ctx, word.c_str(), &r, 0)) {
    ld.Note(kNoteNotCoord, l);
    return;
  }
  const SSCoord cell{r.firstRow, r.firstColumn, r.firstSheet};
  (open ? ld.sec.openCell : ld.sec.topLeft) = cell;
  (open ? ld.sec.haveOpenCell : ld.sec.haveTopLeft) = true;
}

namespace {

const char* LabelStyleToken(int align) {
  switch (align) {
    case 2:
      return "\"";
    case 3:
      return "^";
    case 4:
      return "\\";
    default:
      return "'";
  }
}

void DumpSymbols(SSContext* ctx, DumpOut* out) {
  const SSDocGlobals* g = ctx->docGlobals;
  const UTsymRec* doc = ssDocLocale(ctx);
  std::string currency = doc != nullptr ? ssLocaleCurrency(doc) : "";
  for (char& c : currency)
    if (c == '_') c = ' ';
  const int before = doc != nullptr && (doc->currencyPos & 1) == 0 ? 1 : 0;
  const int size = g->defPointSize < 0 ? 14 : g->defPointSize;
  out->Linef("Symbols -%s- -%s- %d %d %d %d %d %d %d %d %d %d %s", currency.c_str(), " ",
             static_cast<int>(currency.size()), 0, '.', ',', before, size, size, g->gridValue,
             g->defTextAlign, g->defNumAlign, DefaultAttrText(ctx).c_str());
}

}  // namespace

void DumpStatus(SSContext* ctx, double revision, DumpSession* s) {
  SSDocGlobals* g = ctx->docGlobals;
  DumpOut* out = &s->out;
  // Serial 60 is the fictitious 29 February 1900 in this program's dates.
  out->Line(kDateNumbersStd);
  if (g->calcMode == 1)
    out->Line("Calculation Automatic");
  else if (g->calcMode == 2)
    out->Linef("Calculation At Interval: %d", g->interval);
  else
    out->Line("Calculation On Command");
  auto bit = [g](uint32_t b) { return (g->options & b) != 0 ? 1 : 0; };
  out->Linef("Minimal Recalc: %d", bit(docopt::kMinimalRecalc));
  out->Linef("Optimal Calc: %d", bit(docopt::kOptimalRecalc));
  const int iterations = g->iterationCount < 1 ? 1 : g->iterationCount;
  if (g->calcOrder == 1)
    out->Linef("Calculation Style R%d", iterations);
  else if (g->calcOrder == 2)
    out->Linef("Calculation Style C%d", iterations);
  else
    out->Line("Calculation Style N");
  const bool visibleOnly = bit(docopt::kCalcVisibleOnly) != 0;
  Bit(&g->options, docopt::kBackCalc, !visibleOnly);
  Bit(&g->options, docopt::kCalcOnDisplay, visibleOnly);
  out->Linef("Calc Background Enabled: %d", bit(docopt::kBackCalc));
  out->Linef("Calc On Display: %d", bit(docopt::kCalcOnDisplay));
  out->Linef("Calc Visible Cells Only:%d", bit(docopt::kCalcVisibleOnly));
  out->Linef("Calc RtInsert On Display: %d", bit(docopt::kRtInsertOnDisplay));
  out->Linef("Calc Type Conversion: %d", bit(docopt::kCalcTypeConversion));
  out->Linef("Calc Before Save: %d", bit(docopt::kCalcBeforeSave));
  const SSCoord extent{g->lastRow, g->lastColumn, g->highestSheet};
  out->Linef("Bottom Right Corner %s", getstrcord(ctx, extent).c_str());
  out->Linef("Default Label Style %s", LabelStyleToken(g->defTextAlign));
  out->Linef("Default Number Style %s", DefaultNumberStyle(ctx).c_str());
  DumpSymbols(ctx, out);
  out->Linef("Document Column Width: %d", ctx->docColWidth);
  out->Linef("Percent Zoom Factor: %d", g->zoom);
  const SSWindowRec* w = ctx->curWin;
  const TmWinDesc desc = w != nullptr ? w->desc : TmWinDesc{};
  out->Linef("Window Width: %d", desc.width);
  out->Linef("Window Height: %d", desc.height);
  out->Linef("Window X Pos: %d", desc.x);
  out->Linef("Window Y Pos: %d", desc.y);
  out->Linef("Top Left: %s", getstrcord(ctx, w != nullptr ? w->topLeft : SSCoord{}).c_str());
  out->Linef("Open Cell: %s", getstrcord(ctx, w != nullptr ? w->currentCell : SSCoord{}).c_str());
  out->Linef("Charting Preference: %d", bit(docopt::kAutoChartUpdate));
  DumpViews(ctx, revision, out);
  DumpWindows(ctx, out);
  DumpPlatesTable(ctx, out);
  DumpRowColFormats(ctx, revision, s);
  out->Linef("Show PageBreaks: %d", bit(docopt::kShowPageBreaks));
  const bool noAddress =
      ctx->windows != nullptr && WinFlag(&ctx->windows[0], SSWinFlag::kHeadersHidden);
  out->Linef("No Grid Adrress: %d", noAddress ? 1 : 0);
  DumpNames(ctx, s, 0);
  DumpDb(ctx, out);
  DumpPrintSetup(ctx, out);
  // Each chart's embedded drawing is taken from its graphics task first:
  // the record holds what the chart was when it was made or last opened.
  SSGetAllNewChartFiles(ctx);
  DumpObjects(ctx, out);
  DumpGraphs(ctx, out);
}

}  // namespace gridwork::dump
