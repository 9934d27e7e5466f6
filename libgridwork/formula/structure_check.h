// The structure checker: a developer's consistency check of a loaded
// document, written as the plain-text report "zzss.verify" in the task's
// current folder. It lists the calculation settings, the current window's
// positions, every view, every cell with its dependents and formula, and
// every named range, and marks each inconsistency with a line that begins
// with four exclamation marks. It never changes the document.
//
// References are checked where the document keeps them: a single-cell
// reference as a dependent of the referenced cell, a range reference as a
// record of the dependency grid listing the formula, a name reference in
// the name's grid record.
//
// The report goes to a new file beside the name (created exclusively, mode
// 0600) that is renamed over it once complete, so a link planted under the
// name is replaced, never followed. While the check runs the context keeps
// the file and the error count.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "state/cell.h"
#include "state/verify_state.h"

namespace gridwork {

struct SSContext;

inline constexpr const char* kVerifyReportName = "zzss.verify";

// Writes the report: 1 when no inconsistency was found, 0 when one was or
// the report could not be written completely.
int Verify(SSContext* ctx, int flag);
// Writes the report into the open file: 1 when no error was found, else 0.
int VerifySS(SSContext* ctx, int flag);

// The checks of one formula cell's references and of a range a formula or a
// name refers to (dependent is the formula cell or the name); each returns
// the number of errors it reported.
int VerFormBkp(SSContext* ctx, uint32_t cell, const SSCoord* addr);
int VerRngBkps(SSContext* ctx, uint32_t dependent, const SSRange* range, const std::string& text);
// 1 when the dependent of the cell at addr refers to that cell (or is an
// object other than a cell or a name, which is told), else 0 with a line.
int VerifyReference(SSContext* ctx, uint32_t dependent, const SSCoord* addr);
// 1 when the dependent of a name is a formula that refers to the name.
int VerifyName(SSContext* ctx, uint32_t dependent, uint32_t nameId);

// The text of an object id: the short address of a cell of the sheet (sheet
// 0 standing for the user sheets 0-255, 256-258 for that plate), with its
// address in addr; "range:" name ":" range for a named range; "?" for
// anything else; "" for id 0. Returns 1 when the id is a cell found there.
int FindCell(SSContext* ctx, uint32_t id, int sheet, std::string* text, SSCoord* addr);
uint32_t GetCellV(SSContext* ctx, int column, int row, int sheet);

// The dependents of a cell (its inline one or its array), of a dependents
// array given by id, or of a plain list, handed out one at a time (get1id:
// the next, 0 after the last; a vacated entry is -1) or five at a time
// (get5ids: the block filled with the next five, zeros after the end; 0
// when nothing was left).
struct SSDepIter {
  int mode;  // 1 a cell's dependents, 2 a dependents array, 3 a list
  uint32_t id;
  const int32_t* list;
  int32_t count;
  int32_t next;
};
SSDepIter ssCellDeps(uint32_t cell);
SSDepIter ssArrayDeps(uint32_t array);
SSDepIter ssListDeps(const int32_t* list, int32_t count);
int32_t get1id(SSContext* ctx, SSDepIter* it);
int get5ids(SSContext* ctx, SSDepIter* it, int32_t block[5]);

// Appends a formatted line to the report; a failed write is remembered.
void ssVerifyPrint(SSContext* ctx, const char* format, ...) __attribute__((format(printf, 2, 3)));
// ssVerifyPrint and one more error.
void ssVerifyError(SSContext* ctx, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace gridwork
