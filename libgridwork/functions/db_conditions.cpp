// Text, value and blank conditions of the criteria. A text that begins with
// "<", "=" or ">" is an operator and its operand: nothing (empty or not
// empty), a number, a quoted text, a cell reference (its content decides), a
// date or a time. Any other text is compared with "=" as it stands, so a
// number typed as a label is compared as a text.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/ref_parse.h"
#include "formula/typed_values.h"
#include "functions/db_criteria.h"
#include "functions/db_criteria_internal.h"
#include "functions/glob_match.h"
#include "host/texts.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"

namespace gridwork::dbcrit {
namespace {

bool IsText(const SSCellValue& v) { return (v.flags & kValueText) != 0 && v.text != nullptr; }

// Whether the comparison result c (< 0, 0, > 0) satisfies the ordering op.
bool Ordered(int op, int c) {
  switch (op) {
    case kGt:
      return c > 0;
    case kGe:
      return c >= 0;
    case kLt:
      return c < 0;
    case kLe:
      return c <= 0;
    default:
      return false;
  }
}

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

// Keeps the records for which keep(field value) holds.
template <typename Keep>
void Narrow(Selection& s, int16_t column, Keep keep) {
  for (int32_t i = 0; i < s.dataRows; ++i) {
    if (s.working[i] == kExcluded) continue;
    if (!keep(FieldValue(s, i, column))) s.working[i] = kExcluded;
  }
}

// "=" keeps the records whose field is empty, "<>" the others.
int32_t GetBlankRowList(Selection& s, int16_t column, int op) {
  if (op != kEq && op != kNe) return dberr::kEmptyOperand;
  Narrow(s, column, [&](const SSCellValue& v) { return IsEmptyValue(v) == (op == kEq); });
  return 0;
}

// The operator at the start of text (advanced past it), 0 when none.
int ReadOperator(const char*& p) {
  const char first = *p;
  if (first != '=' && first != '<' && first != '>') return 0;
  const char second = *++p;
  if (first == '>' && second == '=') {
    ++p;
    return kGe;
  }
  if (first == '<' && second == '=') {
    ++p;
    return kLe;
  }
  if (first == '<' && second == '>') {
    ++p;
    return kNe;
  }
  return first == '=' ? kEq : first == '>' ? kGt : kLt;
}

}  // namespace

int32_t GetValRowList(Selection& s, int16_t column, int op, double value) {
  Narrow(s, column, [&](const SSCellValue& v) {
    if (IsEmptyValue(v)) return op == kNe;
    if (!(v.flags & kValueNumber)) return false;
    if (op == kEq) return dbl_equal(v.value, value) != 0;
    if (op == kNe) return dbl_equal(v.value, value) == 0;
    const int c = dbl_less(v.value, value) ? -1 : dbl_grtr(v.value, value) ? 1 : 0;
    return Ordered(op, c);
  });
  return 0;
}

int32_t GetStrRowList(Selection& s, int16_t column, int op, const char* text) {
  if (op < kEq || op > kNe) return dberr::kBadOperator;
  // A copy: reading the field cells may compute formulas that change texts.
  const std::string kept(text);
  const char* operand = kept.c_str();
  const bool pattern = (op == kEq || op == kNe) && hasGlobChars(s.ctx, operand);
  const auto matches = [&](const char* text) {
    if (pattern) {
      SSGlobRecord g{text, operand, s.ignoreCase ? 1 : 0, 0, 0};
      return SSGlobStrCmp(s.ctx, &g) != 0;
    }
    return (s.ignoreCase ? strcasecmp(text, operand) : std::strcmp(text, operand)) == 0;
  };
  Narrow(s, column, [&](const SSCellValue& v) {
    if (IsEmptyValue(v)) return op == kNe;
    if (!IsText(v)) return false;
    if (op == kEq) return matches(v.text);
    if (op == kNe) return !matches(v.text);
    const int folded = Sign(strcasecmp(v.text, operand));
    if (s.ignoreCase) return Ordered(op, folded);
    return Ordered(op, folded) && Ordered(op, Sign(std::strcmp(v.text, operand)));
  });
  return 0;
}

int32_t CompCriteria(Selection& s, int16_t column, const char* text) {
  SSContext* ctx = s.ctx;
  std::vector<char> buffer(text, text + std::strlen(text) + 1);
  trim(buffer.data(), 2);
  const char* p = buffer.data();
  const int op = ReadOperator(p);
  if (op == 0) return GetStrRowList(s, column, kEq, buffer.data());
  std::vector<char> rest(p, p + std::strlen(p) + 1);
  trim(rest.data(), 0);
  const char* operand = rest.data();
  if (*operand == '\0') return GetBlankRowList(s, column, op);

  int16_t style = 0, precision = 0;
  double value = 0.0;
  if (SSParseNum(ctx, 0, operand, &style, &precision, &value))
    return GetValRowList(s, column, op, value);
  if (style == 4) return dberr::kBadNumber;
  if (*operand == '"') {
    const char* close = std::strchr(operand + 1, '"');
    if (close == nullptr) return dberr::kOpenQuote;
    const std::string quoted(operand + 1, close);
    return GetStrRowList(s, column, op, quoted.c_str());
  }
  SSRange ref{};
  if (ssPrsCell(ctx, operand, &ref, s.db.firstSheet)) {
    SSCellValue v{};
    ssGetCellValue(ctx, ctx->calcStack.current.cellId, ref.firstColumn, ref.firstRow,
                   ref.firstSheet, &v, 1);
    if (IsText(v)) return GetStrRowList(s, column, op, v.text);
    return GetValRowList(s, column, op, (v.flags & kValueNumber) ? v.value : 0.0);
  }
  int16_t format = 0;
  if (GetValidDate(ctx, operand, &value, &format) || GetValidTime(ctx, operand, &value, &format))
    return GetValRowList(s, column, op, value);
  return dberr::kBadOperand;
}

}  // namespace gridwork::dbcrit
