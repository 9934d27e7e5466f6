// The native file writer's internals, for the tests: the text of one
// document and the line of one cell.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "files/attr_strings.h"
#include "files/dump_lines.h"

namespace gridwork {

struct SSContext;

namespace dump {

// State of one write: the output, the dump attribute table and the formulas
// already written in full.
struct DumpSession {
  DumpOut out;
  SSDumpAttrTable attrs;
  std::unordered_map<uint32_t, int> sharedFormulas;  // formula id -> its number in the file
  int formulaMode = 1;
  std::string line;  // the cell line being built
};

// The whole document text (throws std::bad_alloc only); 0.
int DumpDocumentText(SSContext* ctx, double revision, int formulaMode, int lineLength,
                     std::string* text);

}  // namespace dump

void DumpOne(SSContext* ctx, double revision, dump::DumpSession* s, uint32_t cellId, int column,
             int row, int sheet);

// A cell coordinate as the file writes it: sheet letters, "!", column, row.
std::string ssDumpCoord(SSContext* ctx, int column, int row, int sheet);

}  // namespace gridwork
