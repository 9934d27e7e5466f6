// The image of a compiled module as a list of items in the image's order:
// alignments, labels, little-endian bytes and pointer words (a label plus an
// addend, or null). Both writers read this one list, so the assembler's
// object and the in-memory image hold the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler.h"

namespace moxc {

struct LayoutItem {
  enum Kind { kAlign, kLabel, kBytes, kWords, kPointer, kComment } kind = kBytes;
  uint32_t value = 0;           // kAlign: the alignment; kLabel: the label
  std::string bytes;            // kBytes
  bool text = false;            // kBytes: printable as a NUL-ended text
  std::vector<uint16_t> words;  // kWords
  int target = -1;              // kPointer: label, -1 for null
  int64_t addend = 0;           // kPointer
  std::string comment;          // kComment
};

struct Layout {
  std::vector<LayoutItem> items;
  int labels = 0;
  int header = -1;     // the label of the header
  int code = -1;       // the label of the code array
  std::string symbol;  // MOX_BIN_<module>
};

// The pointer size of the image: pointer-holding words are pointer-sized.
constexpr uint32_t kPointerBytes = 8;

Layout LayOut(const CompiledModule& module);

}  // namespace moxc
