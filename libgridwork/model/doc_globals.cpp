// Building the document globals of a new document: the block, the cell and
// queue-node pools, the attribute pools, the document's lists, sheet 0 and
// the special plates, the calculation settings and defaults, the locale
// record, the page setup, window 0's document state and the default cell
// attributes.
#include <cstring>

#include "host/memory.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/print_profile.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/file_header.h"
#include "state/grid_state.h"
#include "state/obsolete_queues.h"

namespace gridwork {

namespace {

int32_t emptyIntArray(SSContext* ctx, int32_t hint = 16) {
  return static_cast<int32_t>(xMakeArray(ctx, 4, 0, hint, hint, 1));
}

uint32_t prefBit(int16_t setting, uint32_t bit) { return setting ? bit : 0; }

}  // namespace

void initBksPools(SSContext* ctx) {
  for (SSBksSlot*& slot : ctx->whatIfSlots) slot = nullptr;
}

int makeSS(SSContext* ctx, int) {
  const TaskId task = OwnerTask(ctx);
  auto* g = static_cast<SSDocGlobals*>(TaskCalloc(task, 1, sizeof(SSDocGlobals)));
  if (!g) return 0;
  ctx->docGlobals = g;
  ctx->cellPool = WqPoolCreate(task, 2048, 32);
  ctx->nodePool = WqPoolCreate(task, 2048, static_cast<int>(sizeof(SSObsNode)));
  InitAttrPool(ctx);

  g->defPointSize = 14;
  g->zoom = 100;
  g->handles[handle::kViews] = emptyIntArray(ctx);
  g->handles[handle::kTempViews] = emptyIntArray(ctx);
  ctx->docColWidth = 10;

  ssMakeSharedTables(ctx);
  mkplate(ctx, 0);

  g->calcStackTop = -1;
  g->calcOrder = 0;
  g->calcMode = 1;
  g->interval = 5000;
  g->options |= docopt::kMinimalRecalc | docopt::kCalcBeforeSave;
  g->options |= prefBit(SSBackCalcEnabled, docopt::kBackCalc) |
                prefBit(SSCalcOnDisplay, docopt::kCalcOnDisplay) |
                prefBit(SSRtInsertOnDisplay, docopt::kRtInsertOnDisplay) |
                prefBit(SSCalcTypeConversion, docopt::kCalcTypeConversion) |
                prefBit(SSRtNoAutoSubscribe, docopt::kRtNoAutoSubscribe) |
                prefBit(SSCalcVisibleCellsOnly, docopt::kCalcVisibleOnly) |
                prefBit(SSCalcOptimal, docopt::kOptimalRecalc);
  g->sheetCountWord = 1;
  g->gridStyle = SSGridStyle;
  g->gridValue = 1;

  for (int plate = kChartPlate; plate < kPlateLimit; ++plate) mkplate(ctx, plate);
  g->options &= ~docopt::kRedrawAllCharts;

  for (int slot : {handle::kNames, handle::kCharts, handle::kPredictCells, handle::kRandCells,
                   handle::kGoalCells})
    g->handles[slot] = emptyIntArray(ctx);
  g->handles[handle::kFreeSlotArrays] = emptyIntArray(ctx, 512);
  for (int slot = handle::kTodayCells; slot <= handle::kFurtherFormulaCells; ++slot)
    g->handles[slot] = emptyIntArray(ctx);
  g->rtContribList = emptyIntArray(ctx);
  g->handles[handle::kDataExtracts] = emptyIntArray(ctx);
  g->handles[handle::kChartState] = emptyIntArray(ctx);
  g->handles[handle::kArrayFormulas] = static_cast<int32_t>(xMakeArray(ctx, 16, 1, 16, 16, 0));
  g->defNumAlign = 2;
  g->defTextAlign = 1;
  g->reservedCount = 10000;
  g->options |= docopt::kAutoChartUpdate;

  uint32_t locale = objAlloc(ctx, static_cast<int32_t>(sizeof(UTsymRec)), uint16_t(OMType::kCell));
  if (locale != 0) {
    std::memcpy(ObjPtr(ctx, locale), ssGetUTsym(1), sizeof(UTsymRec));
    g->handles[handle::kLocaleSymbols] = static_cast<int32_t>(locale);
    ctx->locale = static_cast<UTsymRec*>(ObjPtr(ctx, locale));
  }

  g->defFgColor = 253;
  g->defBgColor = 254;
  g->revision = AGetCurrentVersion() / 100.0;
  g->zoom = 100;

  g->hdrsFtrs.flags &= ~(hdrftr::kSpecialEvenOdd | hdrftr::kSpecialFirst | hdrftr::kSpecialFinal);
  SSSetPageProps(ctx, &g->pageSetup, &g->hdrsFtrs);
  g->pageSetup.printFlags &= ~(pageflag::kLandscape | pageflag::kCentreHorizontally |
                               pageflag::kCentreVertically | pageflag::kPrintHeaders);
  g->pageSetup.gridFlags |= kPrintGridLines;
  g->options &= ~docopt::kBit3;

  if (ctx->windows) {
    ssInitWinVars(ctx, 0);
    SSWindowRec& w = ctx->windows[0];
    ssGiveWindowBitmaps(ctx, w);
    w.selection = static_cast<int32_t>(xMakeArray(ctx, 16, 0, 256, 256, 0));
    w.view =
        zReadArray(ctx, static_cast<uint32_t>(g->handles[handle::kViews]), nullptr, 0, nullptr);
  }

  ctx->rngHash.ranges =
      static_cast<SSGridBucket**>(TaskCalloc(task, kRngHashBuckets, sizeof(SSGridBucket*)));
  ctx->rngHash.names =
      static_cast<SSGridBucket**>(TaskCalloc(task, kRngHashBuckets, sizeof(SSGridBucket*)));

  SSAttrSet set{};
  set.font = MakeFontWord(0, static_cast<uint32_t>(g->defPointSize), 0, 0, 0);
  set.style = 16u | (15u << 8);
  set.bits = 253u | setbit::kFont | setbit::kStyle | setbit::kColor;
  SSCell sheetDefault{};
  sheetDefault.attr = 1;  // applying a set to record 1 changes the default in place
  ssSetCellAllAttrs(ctx, &sheetDefault, &set);

  initBksPools(ctx);
  return 1;
}

void freeCustomStyles(SSContext* ctx) {
  SSCustomStyles& styles = ctx->docGlobals->customStyles;
  for (int32_t i = 0; styles.entries && i < styles.count; ++i) {
    TaskFree(OwnerTask(ctx), styles.entries[i].name);
    TaskFree(OwnerTask(ctx), styles.entries[i].definition);
  }
  TaskFree(OwnerTask(ctx), styles.entries);
  styles.entries = nullptr;
  styles.count = 0;
}

}  // namespace gridwork
