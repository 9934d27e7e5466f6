// Database extract. Repeated records are found by sorting keys of the
// records' field values with one total order (empty before text before
// number; numbers by value; texts language-aware with a byte-wise tie-break,
// so only byte-equal texts compare equal, each distinct text ranked once;
// then the sheet row) and dropping
// every key equal in its fields to its predecessor: equal records are always
// neighbours, none survives, and the first row of each group is kept.
#include "restructure/db_extract.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formula/eval/value_access.h"
#include "functions/db_criteria.h"
#include "host/texts.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/range_clear.h"

namespace gridwork {

namespace {

// Kinds of a combined value's field.
enum class FieldKind : int32_t { kEmpty = 0, kText = 1, kNumber = 2 };

struct SSDbField {
  FieldKind kind;
  uint32_t string;   // kText: the cell's shared string
  const char* text;  // kText: its text, valid while the cell keeps it
  double number;     // kNumber
  int32_t rank;      // kText: the text's place among the distinct texts compared
};

// One selected record: its sheet row, its group and its combined value.
struct SSDbRowKey {
  int32_t row;
  int32_t group;
  int32_t fields;
  const SSDbField* value;
};

SSCellValue readCell(SSContext* ctx, int16_t column, int32_t row, int16_t sheet) {
  SSCellValue v{};
  ssGetCellValue(ctx, 0, column, row, sheet, &v, 1);
  return v;
}

SSDbField fieldOf(const SSCellValue& v) {
  if (v.flags & kValueEmpty) return {FieldKind::kEmpty, 0, nullptr, 0.0, 0};
  if (v.flags & kValueText)
    return {FieldKind::kText, static_cast<uint32_t>(v.string), v.text ? v.text : "", 0.0, 0};
  return {FieldKind::kNumber, 0, nullptr, v.value, 0};
}

// Numbers by value; error values (not numbers) after every number, by bits.
int compareNumbers(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  if (!std::isnan(a) && !std::isnan(b)) return 0;
  if (std::isnan(a) != std::isnan(b)) return std::isnan(a) ? 1 : -1;
  uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Language-aware, then byte-wise: 0 only for equal texts.
bool textBefore(const char* a, const char* b) {
  const int order = Istrcmp(a, b, WqLanguage, 1);
  return order != 0 ? order < 0 : std::strcmp(a, b) < 0;
}

// Gives every text field its rank among the distinct texts, so that the
// sort compares each pair of distinct texts once instead of per record.
void rankTexts(std::vector<SSDbField>* values) {
  std::unordered_map<std::string_view, int32_t> index;
  std::vector<std::string_view> distinct;
  for (const SSDbField& f : *values)
    if (f.kind == FieldKind::kText && index.emplace(f.text, 0).second) distinct.push_back(f.text);
  std::sort(distinct.begin(), distinct.end(),
            [](std::string_view a, std::string_view b) { return textBefore(a.data(), b.data()); });
  for (size_t k = 0; k < distinct.size(); ++k) index[distinct[k]] = static_cast<int32_t>(k);
  for (SSDbField& f : *values)
    if (f.kind == FieldKind::kText) f.rank = index[f.text];
}

int compareFields(const SSDbField& a, const SSDbField& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  switch (a.kind) {
    case FieldKind::kText:
      return a.rank < b.rank ? -1 : (a.rank > b.rank ? 1 : 0);
    case FieldKind::kNumber:
      return compareNumbers(a.number, b.number);
    default:
      return 0;
  }
}

int compareRecords(const SSDbRowKey& a, const SSDbRowKey& b) {
  for (int32_t k = 0; k < a.fields; ++k)
    if (const int order = compareFields(a.value[k], b.value[k])) return order;
  return 0;
}

// Where each output column's field stands in the database (absolute
// columns); false when a heading names no field or the output is wider.
bool mapOutput(SSContext* ctx, const SSRange& db, const SSRange& out, std::vector<int16_t>* cols) {
  if (out.lastColumn - out.firstColumn > db.lastColumn - db.firstColumn) return false;
  for (int16_t c = out.firstColumn; c <= out.lastColumn; ++c) {
    const SSCellValue v = readCell(ctx, c, out.firstRow, out.firstSheet);
    int32_t index = 0;
    if (!(v.flags & kValueText) || !IsFieldName(ctx, &db, v.text, &index, 0)) return false;
    cols->push_back(static_cast<int16_t>(db.firstColumn + index));
  }
  return true;
}

// False only when the store was refused (a blank may store no cell at all).
bool stored(SSContext* ctx, const SSCoord& at, int kind, double value, uint32_t string) {
  ctx->cells.errorCode = 0;
  return PutCell(ctx, kPutCheckLimit, &at, kind, value, static_cast<int32_t>(string), 0, 0) != 0 ||
         ctx->cells.errorCode != -1;
}

bool storeField(SSContext* ctx, const SSCoord& at, const SSCellValue& v) {
  const SSDbField f = fieldOf(v);
  switch (f.kind) {
    case FieldKind::kEmpty:
      return stored(ctx, at, 997, 0.0, 0);
    case FieldKind::kText: {
      const uint32_t copy = strcopy(ctx, f.string);
      return copy != 0 && stored(ctx, at, 201, 0.0, copy);
    }
    default:
      return stored(ctx, at, 200, f.number, 0);
  }
}

}  // namespace

int32_t CompressRowList(SSContext*, int32_t* rowList, int32_t count) {
  std::sort(rowList, rowList + count, [](int32_t a, int32_t b) {
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
  });
  return static_cast<int32_t>(
      std::count_if(rowList, rowList + count, [](int32_t r) { return r != -1; }));
}

void RmvAllDuplicates(SSContext* ctx, int16_t sheet, int32_t* rowList, int32_t count,
                      const int16_t* fieldColumns, int32_t fieldCount) {
  std::vector<int32_t> selected;
  for (int32_t i = 0; i < count; ++i)
    if (rowList[i] != -1) selected.push_back(i);
  if (selected.size() < 2 || fieldCount <= 0) return;
  const size_t fields = static_cast<size_t>(fieldCount);
  std::vector<SSDbField> values(selected.size() * fields);
  std::vector<SSDbRowKey> keys(selected.size());
  for (size_t k = 0; k < selected.size(); ++k) {
    const int32_t row = rowList[selected[k]];
    SSDbField* value = &values[k * fields];
    for (size_t f = 0; f < fields; ++f)
      value[f] = fieldOf(readCell(ctx, fieldColumns[f], row, sheet));
    keys[k] = {row, static_cast<int32_t>(k + 1), fieldCount, value};
  }
  rankTexts(&values);
  std::sort(keys.begin(), keys.end(), [](const SSDbRowKey& a, const SSDbRowKey& b) {
    const int order = compareRecords(a, b);
    return order != 0 ? order < 0 : a.row < b.row;
  });
  std::vector<int32_t> dropped;
  for (size_t k = 1; k < keys.size(); ++k) {
    if (compareRecords(keys[k - 1], keys[k]) != 0) continue;
    keys[k].group = keys[k - 1].group;
    dropped.push_back(keys[k].row);
  }
  std::sort(dropped.begin(), dropped.end());
  for (int32_t i = 0; i < count; ++i)
    if (rowList[i] != -1 && std::binary_search(dropped.begin(), dropped.end(), rowList[i]))
      rowList[i] = -1;
}

int DbExtract(SSContext* ctx, const SSRange* database, const SSRange* criteria,
              const SSRange* output, uint32_t /*entry*/, int unique, int clearLast,
              const SSRange* lastExtract) {
  ctx->db.errorCode = 0;
  std::vector<int32_t> rows(kDbRowListSize, -1);
  if (!GetRowList(ctx, database, criteria, rows.data(), 0)) return 0;
  const int32_t dataRows = std::min(ctx->db.dataRows, kDbRowListSize);
  std::vector<int16_t> cols;
  if (!mapOutput(ctx, *database, *output, &cols)) return 0;
  const int32_t selected = CompressRowList(ctx, rows.data(), dataRows);
  if (unique)
    RmvAllDuplicates(ctx, database->firstSheet, rows.data(), selected, cols.data(),
                     static_cast<int32_t>(cols.size()));
  if (clearLast && lastExtract != nullptr) RangeDelete(ctx, lastExtract, 997, 0);
  const bool limited = output->lastRow > output->firstRow;
  const int32_t capacity = limited ? output->lastRow - output->firstRow : dataRows;
  int32_t written = 0;
  int32_t next = 0;
  for (; next < selected && written < capacity; ++next) {
    if (rows[next] == -1) continue;
    const int32_t target = output->firstRow + 1 + written;
    for (size_t j = 0; j < cols.size(); ++j) {
      const SSCellValue v = readCell(ctx, cols[j], rows[next], database->firstSheet);
      const SSCoord at{target, static_cast<int16_t>(output->firstColumn + static_cast<int16_t>(j)),
                       output->firstSheet};
      if (!storeField(ctx, at, v)) return 0;
    }
    ++written;
  }
  if (!limited) return 0;
  for (; next < selected; ++next)
    if (rows[next] != -1) return 1;
  return 0;
}

}  // namespace gridwork
