// Word-processor export: a view, a range or a named object of a sheet as a
// passed document (files/wp_beads.h) handed to the word processor's
// WpWritePassedDoc, which writes the file. The word processor is a sibling
// library bound on first use; while it cannot be loaded every call gives 0
// and nothing is written.
//
// Character, paragraph and cell formats are pooled: equal records are shared,
// so the word processor receives each distinct format once. The pool and the
// global block are process-wide and live for one export; the bead array and
// its beads are freed once the document is written.
#pragma once

#include <cstdint>

#include "files/wp_beads.h"

namespace gridwork {

struct SSContext;
struct SSFontRec;
struct SSRange;

inline constexpr int kWpGlobalSize = 4200;
inline constexpr uint32_t kWpGlobalMark = 13579;

// The block passed first to every word-processor call.
extern uint8_t WPGLOBAL[kWpGlobalSize];
// The pool of attribute records of the export under way.
extern void** pooledAttrs;
extern int32_t numPooledAttrs;
extern int32_t pooledAttrsSize;

// What the export returns, and the task's exit code after a start-up export,
// when neither view, range nor object of the name was found.
inline constexpr int32_t kExitBadExportRange = 20647;

// Exports the sheet's view `name` ("Current": the current window's; empty:
// the default view; otherwise a view of that name, else the named range of
// that name), the object of that name, or with rangeFlag the range, to the
// path. 20647 (kExitBadExportRange) when nothing was found (the document is still written), else
// the word processor's result.
int DumpWP(SSContext* ctx, const char* path, const char* name, int sheet, int rangeFlag,
           const SSRange* range);

// The pool: made with its five records, records made (kind 2 with the
// "Normal" style), copied over their compared size, pooled (an equal pooled
// record is returned and the argument freed), freed.
void SSInitWpPooledAttrs(SSContext* ctx);
void* SSCreateWpPooledAttrs(SSContext* ctx, int kind);
void* SSCopyWpPooledAttrs(SSContext* ctx, const void* record);
void* SSAddWpPooledAttrs(SSContext* ctx, void* record);
void SSFreeWpPooledAttrs(SSContext* ctx, void* record);
void SSFreeWpPooledAttrsArray(SSContext* ctx);
// The bytes compared and copied of a record; 0 for an unknown kind.
size_t ssWpAttrsComparedSize(const void* record);

// Beads: zero-filled, a class 1, 2, 3 or 9 bead with a new record in its
// second field, a class 10 bead with one in its first.
size_t SSedSizeFromClass(int beadClass);
WpBead* SSBeadAlloc(SSContext* ctx, int beadClass);
WpBead* SSBeadAllocText(SSContext* ctx, const char* text);
// Frees the beads of slots 1 to count - 1 (their records belong to the pool).
void SSFreeBeads(SSContext* ctx, void** beads, int32_t count);

// Attributes of records and beads.
void SetGlobalStyleForWP(SSContext* ctx, WpStyleAttrs* style);
void SetWPAttr(SSContext* ctx, WpCharAttrs* attrs, const SSFontRec* font, int colour);
void SetWPCellStyle(SSContext* ctx, WpCharAttrs* attrs, uint32_t cellId);
void SetWPCellAlignment(SSContext* ctx, WpParaAttrs* para, uint32_t cellId);
void SetCellVerticalAlignment(SSContext* ctx, uint32_t cellId, WpBead* cellBead);
void SetCellShades(SSContext* ctx, uint32_t cellId, WpBead* cellBead, int sheet, int32_t row,
                   int column);
// One side {kind, thickness, colour, spare} of a border record: 1 with a line.
int CvtSSToWPCellBorders(SSContext* ctx, const uint8_t* side, WpBorderEntry* entry);
// The shading bytes and border sides of a position: the cell's, or an empty
// position's format; 0 when an empty position has none.
int ssWpPositionFormat(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column,
                       const uint8_t** shades, const uint8_t** sides);
// The colour name of an index inside the document's colour map, else null.
const char* ssWpColourName(SSContext* ctx, int index);

// A growing bead array: slot 0 empty, count = the next free slot.
struct WpBeadArray {
  void** slots = nullptr;
  int32_t count = 1;
  int32_t room = 0;
};
void ssAppendBead(SSContext* ctx, WpBeadArray* array, WpBead* bead);

// Appends the text and paragraph beads of one position and gives its width
// in mils; a spilling text moves *lastCovered past the columns it covers.
void SetOneWPCell(SSContext* ctx, uint32_t cellId, WpBeadArray* beads, int sheet, int32_t row,
                  int column, int32_t* width, int32_t* lastCovered);
void SSHandleBleedForWp(SSContext* ctx, int32_t row, int column, const char* text,
                        const SSFontRec* font, int32_t* lastCovered, int32_t* width);

}  // namespace gridwork

extern "C" {
// The object name, ":", the path's file name, ":" and its folder, at most
// 1,025 characters.
void ssGetObjNameForBeads(void* ignored, char* out, const char* objectName, const char* path);
}
