// The sheet context: one zero-filled record per sheet task or windowless sheet
// instance, allocated in the owning task's heap. Its first word is the instance
// uid; the object heap follows at once, and the heap's first field is the
// owner task, so every function that holds the context reaches both directly.
//
// The context is a record of sub-records, each owned by the subsystem folder
// whose header defines it. Everything the context points to belongs to the
// owner task: task blocks, the host pools of cells and queue nodes, and the
// object heap with every object in it. The context owns its document globals
// and windows; ssFreeSSXObj releases all of it.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/object_heap.h"
#include "model/zarray.h"
#include "state/array_formula_state.h"
#include "state/builtin_args.h"
#include "state/call_state.h"
#include "state/cell.h"
#include "state/context_flags.h"
#include "state/db_state.h"
#include "state/display_context.h"
#include "state/edit_state.h"
#include "state/file_state.h"
#include "state/formula_context.h"
#include "state/formula_lang_state.h"
#include "state/grid_state.h"
#include "state/interaction_state.h"
#include "state/macro_state.h"
#include "state/math_state.h"
#include "state/move_state.h"
#include "state/point_mode_state.h"
#include "state/print_state.h"
#include "state/ref_dep_state.h"
#include "state/sort_state.h"
#include "state/transfer_state.h"
#include "state/undo_state.h"
#include "state/verify_state.h"

namespace gridwork {

struct SSDocGlobals;
struct SSLookupIndexes;
struct SSWindowRec;
struct SSWinInfo;

// The 64-byte text buffers of the context (SSInitSSStructStrs).
namespace textbuf {
inline constexpr int kGeneral0 = 0;
inline constexpr int kGeneral1 = 1;
inline constexpr int kUndoTemplate = 2;  // "zzSSXXXXXX"
inline constexpr int kFurther = 3;
inline constexpr int kDocName = 4;
inline constexpr int kFullPath = 5;
inline constexpr int kDisplayName = 6;
inline constexpr int kWindowTitle = 7;
inline constexpr int kHdrFtrName = 8;
inline constexpr int kSelectionName = 9;
inline constexpr int kCellComment = 10;
inline constexpr int kFirstTitle = 11;  // 11-17: the seven title buffers
inline constexpr int kEdit = 18;
inline constexpr int kCount = 19;
inline constexpr int kSize = 64;
}  // namespace textbuf

// The screen scale of the unit conversions (xMils of length are xPixels
// horizontally, likewise vertically), the character cell of the host's
// screen (TmDchar), the grid gaps and the default font's measures.
struct SSScreenUnits {
  int16_t xMils;
  int16_t xPixels;
  int16_t yMils;
  int16_t yPixels;
  int16_t displayChars[4];  // the screen's character cell: width, height (pixels, mils)
  int16_t colGapPx;         // pixels between two columns, the middle one the grid line
  int16_t rowGapPx;
  int32_t rowHeightMils;  // the default row height
  int32_t rowHeightPx;
  int32_t charWidthMils;  // the width of "0" in the default font at the zoom
  int32_t charWidthPx;    // one character of column width
  int32_t charWidthUnzoomedPx;
  int32_t charCellWidthPx;  // "0" in the default font as the screen shows it
  int32_t charCellHeightPx;
  int32_t charCellWidthMils;
  int32_t charCellHeightMils;
};

// The timed activities: deadlines in seconds since the epoch (0 = not armed)
// and the periods of auto-save and link polling in milliseconds; whether each
// of those two is armed is a context flag (ctxflag::kAutoSaveArmed, ...).
struct SSTimerState {
  double autoSave;
  double linkPoll;
  double intervalRecalc;
  double backgroundCalc;
  int32_t autoSavePeriod;
  int32_t linkPollPeriod;
};

// Start-up state (command-line switches, access rights, document names).
struct SSStartupState {
  int32_t showState;
  int32_t batch;
  int32_t exportFlag;
  int32_t relink;
  int16_t startWindow;
  int32_t rightsSet;    // 1 once computed
  int32_t groupAccess;  // 0 none, 1 read, 2 read and write
  int32_t othersAccess;
  int32_t writable;
  char* shortTitle;
};

// What the cell store keeps in the context.
struct SSCellStoreState {
  SSCoord infoAddr;       // the cell the cell-information functions report on
  int32_t errorCode;      // -1 after a refused put
  int16_t changeKind;     // the current window's change kind
  int32_t actionCounter;  // advanced by each user action
  int32_t indirectMark;   // action counter at the last volatile re-tagging
  int32_t lastTime;       // time of day of that re-tagging
  // Advanced whenever a cell is stored, removed or retyped, or a cell's
  // value changes in place outside the evaluator (ssNoteCellsChanged).
  uint32_t storeEpoch;
};

// Lists of the calculation that teardown releases.
struct SSCalcLists {
  int32_t* indexes;  // attribute indexes collected during calculation
  int32_t indexCount;
  int32_t indexLast;
  // A list block an evaluation left, taken by the next one, so formulas with
  // IF need no allocation each.
  int32_t* spareIndexes;
  int32_t spareCount;
  int32_t blockCount;  // blocks a built-in function allocated during a call
  void** blocks;
};

// Values SSInitGlobals resets that belong to other work.
struct SSResetState {
  int32_t stateWords[2];  // -1 and 0
};

struct SSViewName {
  int32_t sheet;
  char* text;
};

struct SSContext {
  int32_t instanceUid;
  OMHeap heap;  // its first field is the owner task
  SSDocGlobals* docGlobals;
  SSRecalcQueues queues;
  SSPrintState print;
  SSNumFormat numFormat;
  double scale[2];  // 1.0 at every initialization
  SSCalcStack calcStack;
  double emptyValue;
  double falseValue;
  double trueValue;
  WqPool cellPool;        // 32-byte cell records
  WqPool nodePool;        // nodes of the obsolete queues
  int32_t loadErrorCell;  // -1 after a rejected cell placement
  int32_t fileReading;    // the native reader is reading a file
  SSFreeSlotPattern freeSlots;
  char* textBufs[textbuf::kCount];
  SSContext* linkedContext;
  char* scratch;  // 10,000 bytes for the document's lifetime
  SSStartupState startup;
  UTsymRec* locale;  // the document's locale record (handle slot 286)
  char argSeparator;
  char commentChar;
  SSWhatIfState whatIf;
  int32_t exitCode;
  SSUndoJournal undo;
  SSMoveState moves;
  SSSortState sort;
  SSBuiltinArgState builtinArgs;
  SSBksSlot* whatIfSlots[kWhatIfSlots];
  SSFormulaState formula;
  SSArrayFormulaState arrayFormulas;
  SSWindowRec* windows;
  SSWindowRec* curWin;
  int16_t curWinIndex;  // the active window: the one the user works in
  uint8_t curWinNum;    // the current window's index (SSSetCurWin)
  int16_t winCount;
  SSWinInfo* winInfo;    // saved settings: one per window, then placements read
  int16_t winInfoCount;  // records in winInfo, at least winCount
  SSTimerState timers;
  SSAttrPools attrPools;
  SSViewName* viewNames;
  int32_t viewNameCount;
  const char* badNameChars;
  int32_t docVersion;
  int16_t docColWidth;
  SSRngHash rngHash;
  uint16_t defAttrDex;
  uint32_t flags[kContextFlagWords];
  // Owned by the Parts named in each record.
  SSScreenUnits units;
  SSScreenState screen;
  SSDisplaySetup display;
  SSDisplayQueries queries;
  SSRefDepLists refDepLists;  // cells whose precedents or dependents are shown
  SSPointMode pointMode;
  SSEditState edit;
  SSMacroState macro;
  SSFileState file;
  SSCellStoreState cells;
  SSCalcLists calcLists;
  SSResetState reset;
  SSFormulaLangState formulaLang;  // formula language: unmark, math error
  SSMathState math;                // regression fit fields, RAND seeding
  SSDbState db;                    // database criteria and functions
  SSLookupIndexes* lookupIndexes;  // search lines of exact lookups (functions/lookup_index.h)
  SSCallState calls;               // macro call-through, charts, real-time requests
  SSVerifyState verify;            // the structure checker's report
  SSInteractionState ui;           // the message loop, keys and point mode
  SSTransferState transfer;        // what a copy noted for transfers
  int32_t heapReady;               // result of the heap's initialization
  void* pointerCursor;
};

// Hot-path access by id: two table lookups, no checks.
inline void* ObjPtr(const SSContext* ctx, uint32_t id) { return ctx->heap.objects[id]; }
inline uint16_t ObjTypeWord(const SSContext* ctx, uint32_t id) { return ctx->heap.types[id]; }

inline TaskId OwnerTask(const SSContext* ctx) { return ctx->heap.ownerTask; }

inline bool TestFlag(const SSContext* ctx, SSCtxFlag f) {
  return (ctx->flags[f.word] & f.mask) != 0;
}
inline void SetFlag(SSContext* ctx, SSCtxFlag f, bool on = true) {
  if (on)
    ctx->flags[f.word] |= f.mask;
  else
    ctx->flags[f.word] &= ~f.mask;
}

// The two-bit modified state of the document.
inline int ModifiedState(const SSContext* ctx) {
  return static_cast<int>((ctx->flags[ctxflag::kModified.word] & ctxflag::kModified.mask) >> 1);
}
inline void SetModifiedState(SSContext* ctx, int state) {
  uint32_t& w = ctx->flags[ctxflag::kModified.word];
  w = (w & ~ctxflag::kModified.mask) |
      ((static_cast<uint32_t>(state) << 1) & ctxflag::kModified.mask);
}

}  // namespace gridwork
