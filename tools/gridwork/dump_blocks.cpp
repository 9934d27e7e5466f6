// Reading a block of rows (dump_blocks.h). The shown text of a cell is its
// description's display text (1000), without blanks at either end. The two
// block commands give the same text for most cells: a text value is shown as
// it is up to the display's length, and a number as the texts command (1183)
// formats it, unless that text is empty (a hidden or zero-suppressed
// number) or only hashes (a date or time that cannot be shown, which the
// description shows as its number): those cells, and errors and
// not-available values, are described one by one.
#include "dump_blocks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/macro_values.h"
#include "launcher.h"

namespace launcher {
namespace {

constexpr int32_t kGiveCell = 1000;
constexpr int32_t kRangeTexts = 1183;
constexpr int32_t kRangeData = 1291;
constexpr int kCellKind = 2, kCellText = 3;  // cell description elements
constexpr int kLastColumnOfSheet = 701;      // ZZ
constexpr int kFormattedEmpty = 204;
constexpr size_t kDisplayMax = 1096;  // longest display text

std::string Letters(int n) {
  std::string s;
  if (n >= 26) s += static_cast<char>('A' + n / 26 - 1);
  s += static_cast<char>('A' + n % 26);
  return s;
}

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string RangeText(const RowBlock& b, const std::vector<std::string>& columns) {
  const std::string sheet = Letters(b.plate) + ":";
  return sheet + columns[static_cast<size_t>(b.firstColumn)] + std::to_string(b.firstRow + 1) +
         ".." + sheet + columns[static_cast<size_t>(b.lastColumn)] + std::to_string(b.lastRow + 1);
}

}  // namespace

Output::Output(bool hold) : hold_(hold) { Grow(kBlock + 4096); }

void Output::Grow(size_t need) {
  const size_t capacity = std::max(need, capacity_ * 2);
  std::unique_ptr<char[]> text = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ != 0) std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  capacity_ = capacity;
}

void Output::Flush() {
  if (size_ != 0) std::fwrite(text_.get(), 1, size_, stdout);
  size_ = 0;
}

void ShortText::Set(std::string_view t) {
  n = std::min(t.size(), sizeof s);
  std::memcpy(s, t.data(), n);
}

BlockPrinter::BlockPrinter(const SheetRef& sheet, const std::string& path, Output& out)
    : sheet_(sheet), path_(path), out_(out) {
  for (int column = 0; column <= kLastColumnOfSheet; ++column) {
    columnLetters_.push_back(Letters(column));
    columns_.emplace_back().Set(columnLetters_.back());
  }
  MoxData cell = IntArray({0, 0, 0});
  cellArgs_ = SheetArgs(sheet, kGiveCell, {cell});
  WqFreeData(cell);
}

BlockPrinter::~BlockPrinter() { WqFreeData(cellArgs_); }

void BlockPrinter::StartRow(int plate, int32_t row) {
  if (plate != prefixPlate_) {
    prefix_.Set(Letters(plate) + ":");
    prefixPlate_ = plate;
  }
  char digits[12];
  char* end = std::to_chars(digits, digits + sizeof digits, row + 1).ptr;
  *end++ = ':';
  *end++ = ' ';
  rowText_.Set(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void BlockPrinter::Line(int column, std::string_view text) {
  // The short pieces go as whole words, the room past each overwritten by
  // the next: the line's room has a word to spare.
  const ShortText& letters = columns_[static_cast<size_t>(column)];
  const size_t n = prefix_.n + letters.n + rowText_.n + text.size() + 1;
  char* p = out_.Room(n + sizeof(ShortText::s));
  const ShortText* const pieces[] = {&prefix_, &letters, &rowText_};
  for (const ShortText* piece : pieces) {
    std::memcpy(p, piece->s, sizeof piece->s);
    p += piece->n;
  }
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\n';
  out_.Wrote(n);
  ++printed_;
}

bool BlockPrinter::Described(int plate, int column, int32_t row, std::string* text, bool* shown) {
  const MoxData reference = WqArrayElement(cellArgs_, 3);
  WqAddIntToArray(reference, 0, column);
  WqAddIntToArray(reference, 1, row);
  WqAddIntToArray(reference, 2, plate);
  MoxData description = 0;
  const int32_t status = SheetCallWith(cellArgs_, &description);
  if (status != 0) {
    WqFreeData(description);
    out_.Flush();
    PrintError(path_, status);
    return false;
  }
  *shown = WqIntFromArray(description, kCellKind) != kFormattedEmpty;
  if (*shown) {
    const char* display = WqStrPtrFromArray(description, kCellText);
    text->assign(Trim(display != nullptr ? display : ""));
  }
  WqFreeData(description);
  return true;
}

bool BlockPrinter::PrintRow(const RowBlock& b, int32_t row, MoxData columns, MoxData texts,
                            int32_t first) {
  StartRow(b.plate, row);
  std::string described;
  for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
    const int32_t at = column - b.firstColumn;
    // Each element read in place: a handle for each would cost a slot a cell.
    const int32_t kind = WqKindFromArray(columns, at);
    if (kind == WQ_KIND_ABSENT) continue;
    if (kind == WQ_KIND_STRING) {
      const std::string_view text = WqStrPtrFromArray(columns, at);
      if (text.size() < kDisplayMax) {
        Line(column, Trim(text));
        continue;
      }
    } else if ((kind == WQ_KIND_INT || kind == WQ_KIND_FLOAT) && texts != 0) {
      const std::string_view text = Trim(WqStrPtrFromArray(texts, first + at));
      if (text.find_first_not_of('#') != std::string_view::npos) {
        Line(column, text);
        continue;
      }
    }
    bool shown = false;
    if (!Described(b.plate, column, row, &described, &shown)) return false;
    if (shown) Line(column, described);
  }
  return true;
}

bool BlockPrinter::Print(const RowBlock& block) {
  MoxData range = IntArray({block.firstColumn, block.firstRow, block.lastColumn, block.lastRow,
                            block.plate, block.plate});
  MoxData values = 0;
  const int32_t status = SheetCall(sheet_, kRangeData, {range}, &values);
  WqFreeData(range);
  if (status != 0) {
    WqFreeData(values);
    if (block.firstRow == block.lastRow) {
      out_.Flush();
      PrintError(path_, status);
      return false;
    }
    // Row by row: the rows before the one that fails are printed.
    for (int32_t row = block.firstRow; row <= block.lastRow; ++row) {
      RowBlock one = block;
      one.firstRow = one.lastRow = row;
      if (!Print(one)) return false;
    }
    return true;
  }
  // The texts of the block's numbers; without them (a refusal, or an answer
  // of another shape) every number is described.
  const int32_t width = block.lastColumn - block.firstColumn + 1;
  const int64_t cells = int64_t(block.lastRow - block.firstRow + 1) * width;
  MoxData texts = 0;
  {
    MoxData args = WqAddStrToArray(WqMakeArray(0), 0, RangeText(block, columnLetters_).c_str());
    args = WqAddIntToArray(args, 1, 1);
    if (SheetCall(sheet_, kRangeTexts, {args}, &texts) != 0 || WqArraySize(texts) != cells) {
      WqFreeData(texts);
      texts = 0;
    }
    WqFreeData(args);
  }
  bool ok = true;
  for (int32_t row = block.firstRow; row <= block.lastRow && ok; ++row) {
    const int32_t i = row - block.firstRow;
    ok = PrintRow(block, row, WqArrayElement(values, i), texts, i * width);
  }
  WqFreeData(texts);
  WqFreeData(values);
  return ok;
}

}  // namespace launcher
