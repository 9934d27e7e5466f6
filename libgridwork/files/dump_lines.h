// Physical and logical lines of the native file. The writer escapes a
// logical line to 7 bits and splits it into physical lines of the line
// length (every continuation starts with one blank); the reader joins them
// back. Both sides own their buffers: DumpOut builds the whole document in
// memory, LineIn reads from a whole file held in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/file_header.h"

namespace gridwork::dump {

// The writer's output: the document text, the line length and the header
// record of the document being written.
struct DumpOut {
  std::string text;
  int lineLength = kDefaultLength;
  AFileInfo info{};

  static constexpr int kDefaultLength = 80;

  // Escapes, wraps and appends one logical line (a final newline is ignored).
  void Line(std::string_view line);
  // printf-style; the text is cut at the writer's format limit.
  void Linef(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Splits an already escaped line into physical lines of `length`.
void WrapLine(std::string_view escaped, int length, std::string* out);

// The reader's input: the bytes, the read position and the position state of
// the current logical line.
struct LineIn {
  std::string_view data;
  size_t pos = 0;
  size_t curPos = 0;     // start of the current logical line
  size_t readCount = 0;  // its bytes, continuations and newlines included
  int lineLength = 80;

  // One logical line (joined, not unescaped) into out: false at the end of
  // the input. Physical lines have no length limit.
  bool Next(std::string* out);

 private:
  bool Physical(std::string_view* line);
};

}  // namespace gridwork::dump
