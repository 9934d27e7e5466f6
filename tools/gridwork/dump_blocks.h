// The dump's reading of a sheet, a block of rows at a time: one values
// command (1291) and one texts command (1183) answer every cell of the
// block, and the cell description (1000) is asked only for the cells whose
// shown text those two cannot give (errors, hidden or zero-suppressed
// numbers, dates out of range, texts past the display's length).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheet_call.h"

namespace launcher {

// Consecutive rows of one sheet whose cells span the same columns.
struct RowBlock {
  int plate = 0;
  int32_t firstRow = 0, lastRow = 0;
  int firstColumn = 0, lastColumn = 0;
};

// Standard output, gathered in memory; written in blocks while streaming,
// or held whole until the caller decides (a dump that may start again).
class Output {
 public:
  explicit Output(bool hold);
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Room for n bytes after what is kept; Wrote(n) keeps what was written there.
  char* Room(size_t n) {
    if (size_ + n > capacity_) Grow(size_ + n);
    return text_.get() + size_;
  }
  void Wrote(size_t n) {
    size_ += n;
    if (!hold_ && size_ >= kBlock) Flush();
  }
  void Flush();
  void Discard() { size_ = 0; }
  void Stream() { hold_ = false; }

 private:
  static constexpr size_t kBlock = 1 << 16;
  void Grow(size_t need);
  bool hold_;
  std::unique_ptr<char[]> text_;
  size_t size_ = 0, capacity_ = 0;
};

// A short text of at most 8 characters, copied as one word.
struct ShortText {
  char s[8] = {};
  size_t n = 0;
  void Set(std::string_view t);
};

class BlockPrinter {
 public:
  BlockPrinter(const SheetRef& sheet, const std::string& path, Output& out);
  BlockPrinter(const BlockPrinter&) = delete;
  BlockPrinter& operator=(const BlockPrinter&) = delete;
  ~BlockPrinter();

  // Prints the cells with content of the block in the sheet's order; false
  // when a command failed (its error printed).
  bool Print(const RowBlock& block);
  // The cells printed so far.
  int64_t printed() const { return printed_; }

 private:
  bool PrintRow(const RowBlock& block, int32_t row, MoxData columns, MoxData texts, int32_t first);
  bool Described(int plate, int column, int32_t row, std::string* text, bool* shown);
  // The row whose cells Line prints next.
  void StartRow(int plate, int32_t row);
  void Line(int column, std::string_view text);

  SheetRef sheet_;
  const std::string& path_;
  Output& out_;
  MoxData cellArgs_ = 0;  // 1000's argument array, its reference changed in place
  std::vector<std::string> columnLetters_;
  std::vector<ShortText> columns_;  // the same, for the lines
  int prefixPlate_ = -1;            // the sheet of prefix_, "A:"
  ShortText prefix_;
  ShortText rowText_;  // the row's number and ": "
  int64_t printed_ = 0;
};

}  // namespace launcher
