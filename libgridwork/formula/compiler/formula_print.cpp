// The printer walks the stored tokens by their sizes up to the end token
// (bounded by the object's size, so a damaged stream cannot run away),
// files each token with an ordinal in a table by ordinal, and writes them
// in that order.
#include "formula/compiler/formula_print.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/tokenizer.h"
#include "formula/compiler/vocabulary.h"
#include "model/fault_hook.h"
#include "model/formats/number_format.h"
#include "model/formula_tokens.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

using T = SSTokenType;

// Whether a name, written as it is, would read back as something else: a name that begins with
// the words ERR or REF reads as that word and a reference, one that is a special function's word
// as the call. The name mark in front makes it read as the name again.
bool NeedsNameMark(const char* name) {
  for (SSTokenType word : {T::kBadCell, T::kRef})
    if (PstrcmpNC(name, ZtkStrings[static_cast<int>(word)]) == 0) return true;
  // The compare alone also accepts a longer name that merely begins with the word, so the length
  // test narrows the match to the whole name. Null slots in the list are skipped.
  for (const char* word : ZsplFuncs)
    if (word && PstrcmpNC(name, word) == 0 && std::strlen(name) == std::strlen(word)) return true;
  return false;
}

// Appends one token at a time to out. The origin's column, row and sheet stay fixed for the whole
// formula, because relative references are stored as offsets from them. xGetDspForm fills the
// fields by position in a braced list, so their order here must match that call.
struct Printer {
  SSContext* ctx;
  int16_t column;
  int32_t row;
  int16_t sheet;
  bool forceLetters;
  SSNumFormat format;
  std::string out;

  // sheetAbsolute does not mean a sheet typed as absolute, which is sAbs. The callers set it when
  // a relative sheet differs from the origin's and so has to be written, without the dollar sign.
  // With both clear the reference gets no sheet at all.
  void Cell(int16_t c, int16_t r, int16_t s, int16_t cAbs, int16_t rAbs, int16_t sAbs,
            bool sheetAbsolute) {
    // c, r, s are absolute coordinates here; the flags say how they were typed.
    if (sAbs) {
      out += '$';
      appendplatestr(ctx, out, s, forceLetters);
    } else if (sheetAbsolute) {
      appendplatestr(ctx, out, s, forceLetters);
    }
    if (cAbs) out += '$';
    appendcolstr(out, c);
    if (rAbs) out += '$';
    appendrowstr(out, r, kRowPlain);
  }

  void Number(const uint8_t* at) {
    const auto tok = TokLoad<SSNumberTok>(at);
    char text[kNumTextSize];
    // A whole number inside 32 bits has the general text of its digits, as
    // FmtNumber gives it.
    const double v = tok.value;
    // The range test must come before the cast, since converting a double outside the int32_t
    // range is undefined; a NaN fails it too. 12.0 passes and is written as 12, while 12.5 fails
    // the round trip and goes to FmtNumber.
    if (tok.precision >= 1 && std::fabs(v) <= 2147483647.0 &&
        static_cast<double>(static_cast<int32_t>(v)) == v) {
      // to_chars writes no terminating zero, so the end pointer it returns bounds the append.
      out.append(text, std::to_chars(text, text + sizeof text, static_cast<int32_t>(v)).ptr);
      return;
    }
    if (tok.precision >= 1) {
      FmtNumber(&format, tok.value, 16, 15, text, 101, 0);
    } else {
      // A precision of zero or less is handed on with its sign turned: a stored -2 asks for 2.
      FmtNumber(&format, tok.value, 4, -tok.precision, text, 101, 1);
    }
    out += text;
  }

  void Write(const uint8_t* at) {
    const auto head = TokLoad<SSToken>(at);
    const T type = static_cast<T>(head.type);
    switch (type) {
      case T::kSeparator:
        out += ArgSeparator(ctx);
        return;
      case T::kNumber:
        Number(at);
        return;
      case T::kCellRef:
      case T::kBadCell: {
        const auto t = TokLoad<SSCellRefTok>(at);
        // A bad reference keeps no coordinates in the text: leaving the switch here makes the
        // lookup at the end write its vocabulary word.
        if (type == T::kBadCell) break;
        // An absolute part is taken as stored, a relative one is added to the origin. With the
        // origin at column 3, row 9, a relative column of -1 and an absolute row of 4 give column
        // 2, row 4, and only the row gets a dollar sign.
        const int16_t s = static_cast<int16_t>(t.sheetAbs ? t.sheet : sheet + t.sheet);
        Cell(static_cast<int16_t>(t.columnAbs ? t.column : column + t.column),
             static_cast<int16_t>(t.rowAbs ? t.row : row + t.row), s, t.columnAbs, t.rowAbs,
             t.sheetAbs, !t.sheetAbs && t.sheet != 0);
        return;
      }
      case T::kRange: {
        auto t = TokLoad<SSRangeRefTok>(at);
        SSRangeRefPayload payload;
        std::memcpy(&payload, t.words, sizeof payload);
        SSRange range{};
        // Both corners are resolved against the origin first; the stored corners then serve only
        // for their absolute flags. The sheet prefix therefore depends on the resolved sheet, not
        // on the stored offset as for a single cell.
        ssSplRngFromRef(ctx, &range, &payload, SSCoord{row, column, sheet});
        const SSRefCorner& a = payload.first;
        const SSRefCorner& b = payload.second;
        Cell(range.firstColumn, static_cast<int16_t>(range.firstRow), range.firstSheet, a.columnAbs,
             a.rowAbs, a.sheetAbs, range.firstSheet != sheet);
        out += "..";
        Cell(range.lastColumn, static_cast<int16_t>(range.lastRow), range.lastSheet, b.columnAbs,
             b.rowAbs, b.sheetAbs, range.lastSheet != sheet);
        return;
      }
      case T::kFunction: {
        const auto t = TokLoad<SSFunctionTok>(at);
        // The token holds the bucket and position in the function table instead of a name. That
        // pair keeps its meaning because insertFuncIntoTable adds entries at the end of a chain.
        const SSFuncEntry* entry = getFuncInfoFromIndex(ctx, t.bucket, t.position);
        if (!entry) {
          SS_FAULT(ctx);
          return;
        }
        out += ssGetFuncName(ctx, entry);
        if (t.noParen) out += "()";
        return;
      }
      case T::kComment:
        out += CommentChar(ctx);
        out += SharedText(ctx, static_cast<uint32_t>(TokLoad<SSStringTok>(at).stringId));
        return;
      case T::kRangeName: {
        const char* name = ssCompilerNameHooks().text(ctx, TokLoad<SSNameTok>(at).nameId);
        if (!name) return;
        // A zero NoRangeChar means there is no mark to write, and the name goes out bare.
        if (NeedsNameMark(name) && NoRangeChar != '\0') out += NoRangeChar;
        out += name;
        return;
      }
      case T::kTextAsWritten:
        out += SharedText(ctx, static_cast<uint32_t>(TokLoad<SSStringTok>(at).stringId));
        return;
      case T::kStringLiteral:
        out += '"';
        out += SharedText(ctx, static_cast<uint32_t>(TokLoad<SSStringTok>(at).stringId));
        out += '"';
        return;
      default:
        break;
    }
    const int index = static_cast<int>(type);
    // Operators and other tokens with a fixed spelling end up here. A type outside the table or
    // without a word adds nothing.
    if (index >= 0 && index < kTokenWords && ZtkStrings[index]) out += ZtkStrings[index];
  }
};

}  // namespace

std::string xGetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet,
                        bool forceLetters, bool localeSymbols, int limit) {
  // An id of 0 gives empty text quietly, whereas an id that leads to no object is reported as a
  // fault.
  if (id == 0) return std::string();
  SSFormulaObj* f = FormulaObj(ctx, id);
  if (!f) {
    SS_FAULT(ctx);
    return std::string();
  }
  // The smaller of the size the formula records and the size of its object bounds the walk, so a
  // wrong recorded size cannot lead past the object.
  const int32_t size = std::min(f->size, getObjSize(ctx, id));
  const uint8_t* base = reinterpret_cast<const uint8_t*>(f);
  // Most formulas have few tokens: their table stays on the stack.
  const uint8_t* shortTable[32] = {};
  std::vector<const uint8_t*> longTable;
  // byOrdinal points at the stack table until an ordinal of 32 or more turns up, then at the
  // vector's storage.
  const uint8_t** byOrdinal = shortTable;
  size_t ordinals = 0;
  for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
    const auto head = TokLoad<SSToken>(base + at);
    if (head.type == int16_t(T::kEnd)) break;
    const int step = TokenStep(head.type);
    // A step of zero would keep the loop on the same token for ever, and a step past the end would
    // file a token whose later fields lie outside the object.
    if (step == 0 || at + step > size) {
      SS_FAULT(ctx);  // a damaged stream: print what came before
      break;
    }
    // Markers and tokens with a negative ordinal are stepped over but not filed, so they leave no
    // text.
    if (head.type != int16_t(T::kMarker) && head.ordinal >= 0) {
      const auto ordinal = static_cast<size_t>(head.ordinal);
      // The first ordinal past the stack table copies its 32 slots to the vector. Null is only a
      // passing state that sends control into the next block, which sets the real pointer.
      if (ordinal >= std::size(shortTable) && byOrdinal == shortTable) {
        longTable.assign(std::begin(shortTable), std::end(shortTable));
        byOrdinal = nullptr;
      }
      if (byOrdinal != shortTable) {
        if (longTable.size() <= ordinal) longTable.resize(ordinal + 1, nullptr);
        // resize may move the storage, so the pointer is taken anew each time.
        byOrdinal = longTable.data();
      }
      byOrdinal[ordinal] = base + at;
      // One more than the highest ordinal seen. Ordinals 0 and 2 give 3, with slot 1 left null and
      // skipped when writing. Should two tokens share an ordinal, the later one replaces the
      // earlier.
      ordinals = std::max(ordinals, ordinal + 1);
    }
    at += step;
  }
  // The number format is copied into the printer, so the symbols set below do not alter the
  // context's own format.
  Printer p{ctx, column, row, sheet, forceLetters, ctx->numFormat, {}};
  if (localeSymbols && ctx->locale) {
    p.format.currency = ctx->locale->currency;
    p.format.thousands = ctx->locale->thousandsChar;
    p.format.decimal = ctx->locale->decimalChar;
  }
  // These defaults apply after the locale's symbols, so they also fill what a locale record leaves
  // empty.
  if (p.format.decimal == '\0') p.format.decimal = '.';
  if (p.format.thousands == '\0') p.format.thousands = ',';
  if (!p.format.currency) p.format.currency = "$";
  for (size_t k = 0; k < ordinals; ++k) {
    // The length is tested between tokens, so the last one written may run past the limit: at
    // 1,095 characters a token of 20 still goes out whole and gives 1,115. GetDspForm cuts the
    // rest.
    if (limit > 0 && p.out.size() >= static_cast<size_t>(limit)) break;
    if (const uint8_t* t = byOrdinal[k]) p.Write(t);
  }
  // out is a member, not a local variable, so without the move it would be copied.
  return std::move(p.out);
}

std::string GetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet) {
  std::string text = xGetDspForm(ctx, id, column, row, sheet, false, false, kFormulaTextLimit);
  if (text.size() > static_cast<size_t>(kFormulaTextLimit)) text.resize(kFormulaTextLimit);
  return text;
}

void GetDspForm(SSContext* ctx, uint32_t id, char* buffer, int16_t column, int32_t row,
                int16_t sheet) {
  const std::string text = GetDspForm(ctx, id, column, row, sheet);
  // The extra byte carries the terminating zero, at most 1,097 bytes in all.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

std::string dGetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet) {
  // A limit of 0 fails the limit > 0 test in the worker's loop, which turns the stop off.
  return xGetDspForm(ctx, id, column, row, sheet, true, true, 0);
}

}  // namespace gridwork
