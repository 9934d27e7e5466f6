// The reference and range query commands: reference texts turned into range
// arrays and back, absolute forms, the range utilities of command 1267,
// precedents and dependents, the marked precedent and dependent cells, the
// external-link source paths of names, the absolute markers of the
// references being typed, and the summaries of a selection (common
// attributes, protection, style), dates, vector values and chart labels.
//
// Range arrays are [start column, start row, end column, end row, start
// sheet, end sheet]; cell arrays [column, row, sheet]. Reference texts
// longer than kMoxRefTextMax characters are refused whole (null, or the
// command's error), never cut into another reference.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"
#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMoxRefTextMax = 1024;

// The text of a string value of at most kMoxRefTextMax characters; false
// for any other value.
bool ssMoxRefText(MoxData value, std::string* text);
// The cell relative references resolve against: the current window's
// current cell (A:A1 without a window).
SSCoord ssMoxOrigin(SSContext* ctx);
MoxData ssMoxRangeArray(const SSRange& range);

// Command 1187 (list mode off) and functions 7 and 33 of 1267: the range
// array of one reference, or with list mode an array of range arrays; null
// when a reference does not parse (or, list mode off, text follows it).
MoxData SSMoxStrToRange(SSContext* ctx, MoxData value, int listMode);
// Command 1264: every component absolute, with its sheet prefix.
MoxData SSMoxRngStrToAbsRngStr(SSContext* ctx, MoxData value);
// Command 1278: non-zero when a component is relative, 0 when all are
// absolute, null when the text is no reference.
MoxData SSMoxIsRngAbs(SSContext* ctx, MoxData value);
// Command 1267.
MoxData SSMoxPrsRngFuncs(SSContext* ctx, int32_t number, MoxData value);

// For the link-creation command: the name of a linked document of kind 100
// or 109 upper-cased (Latin-1) within length characters, then made valid
// (out holds length + 4 bytes). Non-zero when either step changed it.
int AdjustRangeNameForForeignSS(SSContext* ctx, char* name, char* out, int32_t length, int kind);
// For the row and column commands: a bare sheet reference gets ":A1"
// appended (0); a text holding a colon is left as it is (1). The text's
// buffer must hold four more characters.
int ssAddCellToSheetString(SSContext* ctx, char* text);
// Function 36: [cell text, mode (default 1)]: the name of the external link
// whose target range holds the cell, or null.
MoxData SSMoxCellInExtRange(SSContext* ctx, MoxData args);

// Commands 1017 and 1018: the source paths of the external-link names, and
// the first name with source path [0] given [1].
MoxData SSMoxGetRef(SSContext* ctx);
void SSMoxSetRef(SSContext* ctx, MoxData args);
// Command 1058: [cell text, precedents (non-zero) or dependents, recursive].
MoxData SSMoxCellRefDir(SSContext* ctx, MoxData args);
// Commands 1316 and 1317: a cell text or [column, row, sheet] added to
// (add non-zero) or removed from the marked precedent or dependent cells.
void SSMoxDispRefCellList(SSContext* ctx, MoxData cell, MoxData add);
void SSMoxDispDepCellList(SSContext* ctx, MoxData cell, MoxData add);

// Command 1156: the references of the marked span of the text being
// edited rewritten with the next absolute markers, in both editors; the
// span stays marked over the new text.
void SSMoxFormulaReference(SSContext* ctx);
// A reference text with the given markers: two corners joined by ".." for
// a range, each with its sheet prefix when it is not the current sheet.
std::string ssGetRef(SSContext* ctx, SSCoord first, SSCoord last, bool range, bool columnAbs,
                     bool rowAbs, int16_t currentSheet);

// Command 1045: the last cell touched as [column, row, kind, display text,
// entry text, protection, attribute text, number style, value, sheet].
MoxData ssLastCellArray(SSContext* ctx);
// Commands 1027, 1028, 1048, 1047, 1046 and 1030.
MoxData SSGetRangeState(SSContext* ctx, MoxData args);
MoxData SSGetRangeProtection(SSContext* ctx, MoxData args);
MoxData SSGetRangeStyle(SSContext* ctx, MoxData args);
MoxData SSGetDateNum(SSContext* ctx, MoxData args);
MoxData SSGetDateStr(SSContext* ctx, MoxData args);
void SSMoxSetReturnKey(SSContext* ctx, MoxData args);
// Function 31: the attribute table, row and column formats and every
// cell's attribute prefix written to the file at the path.
void SSMoxDebugDumpAttrs(SSContext* ctx, MoxData path);
// Commands 1183 and 1184.
MoxData SSMoxGetRangeVectorVals(SSContext* ctx, MoxData args);
MoxData SSMoxGetRangeLegendAxisLabels(SSContext* ctx, MoxData args);
// Function 32: per sheet, every cell right of or below the last value
// removed, and the default-formatted empty cells within.
void SSMoxDeleteEmptyCells(SSContext* ctx);

}  // namespace gridwork
