// What the moves of cells (copy and paste, cut-move, insert and delete,
// sorting) share: the put record that makes a cell again elsewhere, the
// adjustment of a moved formula's references, the formulas set aside
// during a move, and the named ranges moved with the cells.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// The move state of the context.
struct SSMoveState {
  int32_t parkedFormulas;  // a move set formulas aside (kind 207)
  int32_t sortAdjust;      // MvFixForm adjusts for a sort
  uint8_t touched[3][16];  // blocks holding parked formulas: columns, rows, plates
  int32_t walkCount;       // callback calls of the latest RngAction
};

// What PutCell needs to make the cell again.
struct SSPutRecord {
  double value;
  int32_t id;  // text or formula
  uint16_t kind;
  uint16_t flags;  // bit 6: recalculate
  int16_t attr;
};
inline constexpr uint16_t kPutRecalc = 1u << 6;

// Fills the put record of the cell (mode 0: value, text or formula, kind and
// the recalculation flag of formulas, and the attribute index).
void GetPutInfo(SSContext* ctx, uint32_t cellId, int mode, SSPutRecord* out);
// Gives the cell the record's attribute index and marks it changed.
void setCellStyleForCopy(SSContext* ctx, uint32_t cellId, const SSPutRecord* record);
// Adjusts the references of the formula cell after a move of source to
// target with the deleted range (all three empty for a sort).
void MvFixForm(SSContext* ctx, uint32_t cellId, const SSCoord* addr, const SSRange* source,
               const SSRange* target, const SSRange* deleted);
// Makes a formula set aside during a move a formula cell again; 1.
int UnGorch(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);
// Named ranges before and after cells move (source onto target).
int Mv1Names(SSContext* ctx, const SSRange* source, const SSRange* target, const SSRange* deleted);
int Mv2Names(SSContext* ctx, const SSRange* source, const SSRange* target);
// The named ranges' second pass over the range hash after a move.
int Mv2RNames(SSContext* ctx, const SSRange* source, const SSRange* target, int flag);

}  // namespace gridwork
