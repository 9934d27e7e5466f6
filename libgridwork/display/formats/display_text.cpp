// Making a cell's display text: hidden cells, zero suppression and stale
// values (obsolete cells and the outputs of an obsolete array) first, then the text by kind and
// number style, fitting to the width, and the repeat alignment. The text is built in a buffer of
// the display size and copied out once.
#include "display/formats/display_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "display/formats/user_formats.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/vocabulary.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/formats/date_texts.h"
#include "model/formats/number_format.h"
#include "model/preferences.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

constexpr int kRepeatAlign = 4;
constexpr int kGraphMax = 200;

bool NoStyle(int style) { return style == 0 || style == 255; }

void Copy(char* out, const char* text) {
  const size_t n = std::min(std::strlen(text), static_cast<size_t>(kDspTextMax));
  std::memcpy(out, text, n);
  out[n] = '\0';
}

void Append(char* out, char c) {
  const size_t n = std::strlen(out);
  if (n < static_cast<size_t>(kDspTextMax)) {
    out[n] = c;
    out[n + 1] = '\0';
  }
}

// The word of a state, error, empty or not-available kind; null for the
// kinds that show a value.
const char* StateWord(SSContext* ctx, int kind) {
  if (kind == 103) SS_FAULT(ctx);  // obsolete results are computed before they are shown
  if (const char* word = ssFormulaStateWord(kind)) return word;
  switch (kind) {
    case 206:
      return ErrorStr;
    case 204:
      return "";
    case 205:
      return (SSArrayFormNAStr != nullptr && SSArrayFormNAStr[0] != '\0') ? SSArrayFormNAStr
                                                                          : NaStr;
    default:
      return nullptr;
  }
}

// FmtNumber at the display size, with the screen's blank after it unless the
// text begins with the negative opening mark.
void Formatted(SSContext* ctx, double value, int type, int precision, int screen, char* out) {
  FmtNumber(&ctx->numFormat, value, static_cast<int16_t>(type), precision, out, kDspTextSize, 0);
  if (screen != 0 && out[0] != '(') Append(out, ' ');
}

void GraphBar(double value, char* out) {
  out[0] = '\0';
  if (value < 0) return;
  const int n = value > kGraphMax ? kGraphMax : static_cast<int>(value);
  std::memset(out, GraphChar, static_cast<size_t>(n));
  out[n] = ' ';
  out[n + 1] = '\0';
}

struct NumberText {
  bool general = false;  // made on the general path: may lose decimals to fit
  bool graph = false;
};

NumberText MakeNumber(SSContext* ctx, const SSCell* cell, uint32_t cellIndex, int style,
                      int precision, int screen, uint32_t options, char* out) {
  NumberText made;
  const double value = cell->value;
  switch (style) {
    case numstyle::kLogical:
      Copy(out, value == 0 ? FalseStr : TrueStr);
      Append(out, ' ');
      return made;
    case numstyle::kFixed:
    case numstyle::kScientific:
    case numstyle::kCurrency:
    case numstyle::kComma:
      Formatted(ctx, value, style, precision, screen, out);
      return made;
    case numstyle::kPercent:
      FmtNumber(&ctx->numFormat, value, numstyle::kPercent, precision, out, kDspTextSize, 0);
      return made;
    case numstyle::kDate:
      getDateStr(ctx, value, precision, out, (options & dspopt::kPlainDates) != 0 ? 1 : 0);
      return made;
    case numstyle::kGraph:
      GraphBar(value, out);
      made.graph = true;
      return made;
    case numstyle::kTime:
      getTimeStr(ctx, value, precision, out, (options & dspopt::kPlainDates) != 0 ? 1 : 0);
      return made;
    case numstyle::kUserX:
    case numstyle::kUserY:
      if (ssUserFormatText(ctx, cell, cellIndex, value, precision, out, style) != 0) return made;
      break;
    default:
      break;
  }
  Formatted(ctx, value, numstyle::kGeneral, precision, screen, out);
  made.general = true;
  return made;
}

void Fit(SSContext* ctx, const SSCell* cell, int width, int screen, bool general, char* out) {
  size_t len = std::strlen(out);
  if (len <= static_cast<size_t>(width)) return;
  if (general) {
    const char* point =
        std::strchr(out, ctx->numFormat.decimal != '\0' ? ctx->numFormat.decimal : '.');
    const int p = point != nullptr ? static_cast<int>(point - out) : -1;
    if (p >= 0 && p < width) {
      Formatted(ctx, cell->value, numstyle::kFixed, std::max(0, width - p - 2), screen, out);
      len = std::strlen(out);
      if (len <= static_cast<size_t>(width)) return;
    }
  }
  out[width] = '\0';
  if (width >= 2) {
    out[width - 1] = TooBigChar;
    out[width - 2] = TooBigChar;
  } else if (width == 1) {
    out[0] = TooBigChar;
  }
}

void Repeat(char* out, int width, int screen, bool textKind, bool graph) {
  size_t len = std::strlen(out);
  if (screen != 0) ++width;
  if (!textKind && len >= 2) out[--len] = '\0';
  if (graph || len == 0) return;
  const std::string unit(out, len);
  const size_t limit = std::min(static_cast<size_t>(width) + 1, static_cast<size_t>(kDspTextMax));
  while (len < static_cast<size_t>(width) && len < limit) {
    const size_t n = std::min(unit.size(), limit - len);
    std::memcpy(out + len, unit.data(), n);
    len += n;
  }
  out[std::min(len, limit)] = '\0';
}

// Obsolete itself, or an output cell of an array formula whose result is
// stale: the output waits for the array and the array's formula is
// obsolete. (Outputs also wait after a load, when the formula itself is
// not obsolete: their values from the file are the result.)
bool Obsolete(SSContext* ctx, const SSCell* cell) {
  if ((cell->flags & cellflag::kObsolete) != 0) return true;
  if (cell->arrayForm == 0 || CellIsFormula(ctx, cell->kind) ||
      (cell->flags & cellflag::kArrayPending) == 0)
    return false;
  SSRange r{};
  if (!ssReadArrayEntry(ctx, cell->arrayForm, &r)) return false;
  const uint32_t anchor = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
  return anchor != 0 && (CellPtr(ctx, anchor)->flags & cellflag::kObsolete) != 0;
}

// A cell placed from a file and not computed since has no value to show,
// except to the file reader and writer themselves.
bool NotComputedYet(SSContext* ctx, const SSCell* cell) {
  return (cell->flags & cellflag::kLoadedNotComputed) != 0 && ctx->fileReading == 0 &&
         ctx->file.fileInProgress == 0;
}

}  // namespace

void ssNewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out, int screen,
                 const uint32_t* optionsIn) {
  out[0] = '\0';
  if (cell == nullptr && cellIndex != 0) cell = CellPtr(ctx, cellIndex);
  if (cell == nullptr) return;
  const uint32_t options = optionsIn != nullptr ? *optionsIn : 0;
  if ((options & dspopt::kShowHidden) == 0 && screen != 0 && SS_GET_CELL_VISIB_CP(ctx, cell) != 0)
    return;
  int style = SS_GET_CELL_STYLE_CP(ctx, cell);
  const int align = SS_GET_CELL_HALIGN_CP(ctx, cell);
  const int precision = SS_GET_CELL_PREC_CP(ctx, cell);
  const int kind = cell->kind;

  if (showZeroValues == 0 && (screen != 0 || (options & dspopt::kSuppressZerosAlways) != 0) &&
      (kind == 100 || kind == 200) && cell->value == 0)
    return;
  if (ctx->docGlobals->calcMode != 1 && Obsolete(ctx, cell) && SSCalcShowObsVals == 0) {
    Copy(out, ObsolStr);
    return;
  }

  const bool textKind = CellIsTextNormal(ctx, kind) != 0;
  NumberText made;
  if (textKind) {
    const double v = cell->value;
    const uint32_t id = kind == 101 ? (v >= 0 && v < 4294967296.0 ? static_cast<uint32_t>(v) : 0)
                                    : static_cast<uint32_t>(cell->objId);
    Copy(out, SharedText(ctx, id));
    const int len = static_cast<int>(std::strlen(out));
    width = width >= 0 ? width - 1 : std::max(len, -width - 1);
  } else if (const char* word = StateWord(ctx, kind)) {
    Copy(out, word);
    return;  // never fitted, repeated or suppressed
  } else if (cell->value == sSPLNOTHING || NotComputedYet(ctx, cell)) {
    return;
  } else {
    if (NoStyle(style)) style = SS_GET_DEF_NUM_STYLE(ctx);
    // Every form is made within the display size: straight into out.
    made = MakeNumber(ctx, cell, cellIndex, style, precision, screen, options, out);
    // Only text kinds give a negative width a meaning; numbers are not fitted.
    if (width < 0) return;
    if (!made.graph) Fit(ctx, cell, width, screen, made.general, out);
  }
  if (width == -1) return;
  if (align == kRepeatAlign && out[0] != '\0') Repeat(out, width, screen, textKind, made.graph);
}

int NewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out, int screen) {
  const uint32_t options = screen != 0 ? 0u : (dspopt::kPlainDates | dspopt::kSuppressZerosAlways);
  ssNewDspStr(ctx, cellIndex, cell, width, out, screen, &options);
  return static_cast<int>(std::strlen(out));
}

void center(SSContext*, char* text, int width) {
  const int len = static_cast<int>(std::strlen(text));
  if (len >= width) return;
  const int before = (width - len) / 2;
  std::memmove(text + before, text, static_cast<size_t>(len));
  std::memset(text, ' ', static_cast<size_t>(before));
  std::memset(text + before + len, ' ', static_cast<size_t>(width - before - len));
  text[width] = '\0';
}

}  // namespace gridwork
