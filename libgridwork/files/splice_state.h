// The splice loader's state for one call (files/splice_loader.h): module
// state shared by its frame (splice_loader.cpp) and its keyword lines
// (splice_lines.cpp). Loads never interleave: one call at a time owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/formats/format_loading.h"
#include "files/attr_strings.h"
#include "model/font_faces.h"
#include "model/messages/message_numbers.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSLinkSortRecord;
struct SSSplicePasteHooks;

namespace dump {
struct Loader;
}

// Formatted empty cells of a link source, by source sheet and row.
struct SSIsrEmptyRow {
  int16_t row = 0;
  std::vector<uint16_t> columns;  // attribute index by column, 0: none
};
struct SSIsrEmptySheet {
  std::vector<SSIsrEmptyRow> rows;  // index = row
};

struct SSSpliceState {
  SSRange insRng{};
  SSRange clipRange{};
  bool haveClipRange = false;
  int colOffset = 0, rowOffset = 0, plateOffset = 0;
  bool dateNumbersStd = false;
  CurRowColFormatInfo cur{};
  bool haveCurRow = false;  // cur names a row entry
  double docRev = 0;
  bool linkMode = false;
  bool useAttrs = false;  // cells, formats and tables of the file are taken
  bool valuesOnly = false;
  int clipKind = 1;  // 1 copy, 2 cut

  // The file's own tables.
  SSColorTable colors{};
  bool haveColors = false;
  SSFaceTable faces{};
  bool haveFaces = false;
  std::vector<std::string> attrTable{std::string()};

  // Attribute strings to pooled indexes, with and without colour and
  // typeface matching.
  SSAttrStrHash matched{true};
  SSAttrStrHash plain{false};

  std::vector<SSIsrEmptySheet> emptyCells;
};

// The state of the call in progress (null outside one).
SSSpliceState* ssSpliceState();
// The paste's part of a splice (SetSplicePasteHooks).
const SSSplicePasteHooks& ssSplicePasteHooks();

// Keyword lines: 0 when loading must stop (splice), 1 otherwise; a link
// mode name line fills name and range and returns 2.
int spl_do_line(dump::Loader& ld, SSSpliceState& st, const std::string& line);
int isr_do_line(dump::Loader& ld, SSSpliceState& st, const std::string& line, std::string* name,
                SSRange* range);
// Carries the recorded formatted empty cells of each found record over.
void isrAddEmptyCellListToCurRowList(SSContext* ctx, SSSpliceState& st, SSLinkSortRecord* records,
                                     int count);
// Frees the file's tables.
void ssFreeSpliceTables(SSContext* ctx, SSSpliceState& st);

}  // namespace gridwork
