// The dependency grid: one shared record per distinct range (and per named
// range) that formulas use, each with its sorted list of dependent cells,
// found through two 253-bucket hashes; and per sheet a grid map whose blocks
// (residue classes of rows and columns) list the records that may cover a
// cell of the block. The sense scan reads both to mark dependents obsolete.
//
// Records, texts, buckets, blocks and maps are task blocks of the context's
// owner. Records never move while they live; removal is lazy: an emptied
// record is only counted until a rebuild frees it. The two bucket tables are
// made zeroed with the document and freed by SSFreeRngHash.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"
#include "state/grid_state.h"
#include "state/obsolete_queues.h"

namespace gridwork {

struct SSContext;
struct SSPlateRec;
struct SSWindowRec;

// A grid block: element 0 is the entry count n, elements 1..n the records
// (SSGridRangeRec*) in the order they were added.
using SSGridBlock = uintptr_t;
inline int GridBlockCount(const SSGridBlock* b) { return b ? static_cast<int>(b[0]) : 0; }
inline SSGridRangeRec* GridBlockEntry(const SSGridBlock* b, int i) {
  return reinterpret_cast<SSGridRangeRec*>(b[1 + i]);
}

// Calls into work that lands elsewhere (charts, names, array formulas, cell
// dependents, what-if slots). A null entry does nothing; tests and the owning
// subsystems install theirs.
struct SSGridHooks {
  void (*bksGraph)(SSContext* ctx, uint32_t chartId);
  void (*bksName)(SSContext* ctx, uint32_t nameId);
  void (*tagOutputCells)(SSContext* ctx, uint32_t cellId);
  void (*setArrayFormulaCellsObs)(SSContext* ctx, uint32_t cellId, int on);
  void (*remBkptr)(SSContext* ctx, uint32_t id, uint32_t dep);
  void (*addBksRecord)(SSContext* ctx, uint32_t cellId, int slot);
};
SSGridHooks& ssGridHooks();

// Grid map and lookup.
int ssGetNumGridMapRows(SSContext* ctx, const SSPlateRec* sheet);
int ssGetNumGridMapCols(SSContext* ctx, const SSPlateRec* sheet);
SSGridBlock* ssGetGridCellList(SSContext* ctx, int sheet, int row, int column);
void ssDoAddRngToGrid(SSContext* ctx, const SSRange* range, SSGridRangeRec* rec);
SSGridRangeRec* ssGetAddRngToRngBlocks(SSContext* ctx, const SSRange* range, int create, int* made);
int rngEqual(const SSRange* a, const SSRange* b);
int ssRngHash(const uint8_t* bytes, int length);
// 1 when the address lies inside the range.
int ssGridCoordInRng(const SSRange* range, int row, int column, int sheet);

// Range records.
SSGridRangeRec* ssAddRngToGrid(SSContext* ctx, const SSRange* range);
int ssAddRngBackPtr(SSContext* ctx, uint32_t cell, const SSRange* range);
int ssRmvRngBackPtr(SSContext* ctx, uint32_t cell, const SSRange* range);
int ssAddRngBlockBackPtr(SSContext* ctx, SSGridRangeRec* rec, uint32_t cell);
int ssRmvRngBlockBackPtr(SSContext* ctx, SSGridRangeRec* rec, uint32_t cell);
int findKeyID(int32_t cell, const int32_t* list, int count);
int ssRngHasBackPtr(SSContext* ctx, const SSRange* range, uint32_t cell);
int ssRngEntryHasBkPtr(SSContext* ctx, const SSGridRangeRec* rec, uint32_t cell);

// Name records by text; the named-range work wraps these with its entries.
// ssGridAddName enters the record into the blocks of range when inBlocks.
SSGridNameRec* ssGetNameHashBlock(SSContext* ctx, const char* name);
SSGridNameRec* ssGridAddName(SSContext* ctx, const char* name, const SSRange* range, int inBlocks);
int ssGridAddNameBackPtr(SSContext* ctx, const char* name, uint32_t cell);
int ssGridRmvNameBackPtr(SSContext* ctx, const char* name, uint32_t cell);
int ssGridNameHasBackPtr(SSContext* ctx, const char* name, uint32_t cell);
int ssGridRedefName(SSContext* ctx, const char* name, const SSRange* range, int inBlocks);
int ssChangeName(SSContext* ctx, const char* oldName, const char* newName);
// Marks every dependent of the name's record obsolete.
void ssGridBksName(SSContext* ctx, const char* name);

// Sense scans and obsolete marking.
void ssSenseScan(SSContext* ctx, uint32_t id);
void ssSenseScanCell(SSContext* ctx, uint32_t id, int column, int row, int sheet);
void ssObsTagCid(SSContext* ctx, uint32_t dep, uint32_t source);
void ssScanGraphFormulas(SSContext* ctx, uint32_t id);
void ssMvScanCell(SSContext* ctx, const SSCoord* addr);
// Sets (on non-zero) or clears the cell's obsolete flag, counting obsolete
// cells; a cell turning obsolete joins the natural-order queue once.
void ssMakeCellObs(SSContext* ctx, uint32_t id, int on);

// Obsolete lists.
int ssAddCellToList(SSContext* ctx, uint32_t id);
void ssQuickAddCellToObsList(SSContext* ctx, uint32_t id);
void ssUnlinkCellFromObsList(SSContext* ctx, SSObsNode* node);
void ssRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id);
void ssRebuildScreenCalcList(SSContext* ctx, SSObsList* list);
// 1 when a cell the window shows in screen rows first..last is obsolete.
int ssHasObsoleteCellsOnScreen(SSContext* ctx, const SSWindowRec* window, int first, int last);

// Walks that report dependents. ssStoreBksVals saves in the current restore
// slot every cell that depends on start (walking from its address), up to
// the target; ssGetCellBackPtrs appends to the macro array the address text
// of every dependent of the cell (0: only the range dependents of the
// address), recursively when asked, each dependent once.
void ssStoreBksVals(SSContext* ctx, uint32_t target, uint32_t start, const SSCoord* addr);
MoxData ssGetCellBackPtrs(SSContext* ctx, MoxData list, uint32_t cell, const SSCoord* addr,
                          int recursive);

// Rebuild, clean-up and release.
void SSReBuildRngBlocks(SSContext* ctx);
void ssCleanUpRngHash(SSContext* ctx);
void SSFreePlateGridMap(SSContext* ctx);
void SSFreeRngHash(SSContext* ctx);
void ssSortGridMap(SSContext* ctx);

// The consistency check of the grid against every formula: each block is
// sorted, then every range, name and cell reference of every formula must
// be registered where the formula's registration puts it. A failed check
// calls the fault hook and the walk goes on; nothing but the order of the
// block entries changes. The four checks answer 1, so a walk covers all.
void ssVfyRangeHash(SSContext* ctx);
int ssVfyFormRanges(SSContext* ctx, uint32_t cell, const SSCoord* addr);
int ssVfyRangeGridCellPtrs(SSContext* ctx, uint32_t cell, const SSRange* range);
int ssVfyNameGridCellPtrs(SSContext* ctx, uint32_t cell, uint32_t nameId, const SSCoord* addr);
// Every block that the range covers lists the record (blocks sorted).
int ssVfyGridCellPtrs(SSContext* ctx, const SSRange* range, const SSGridRangeRec* rec);

}  // namespace gridwork
