// The hooks of the lower floors, installed from the top floor. A floor that
// must reach up declares a slot; the body is the upper floor's, and only this
// file names both. Slots whose null means a default of their own (the
// formula links' marks, compile sheet and dialog pokes, the grid's
// remBkptr) are not hooks of the load and stay out of the check.
#include "shell/wiring.h"

#include <string>

#include "commands/clipboard_commands.h"
#include "commands/java/java_bridge.h"
#include "display/formats/display_text.h"
#include "display/paint/area_regen.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/object_paint.h"
#include "display/paint/painter_services.h"
#include "display/pointer_shapes.h"
#include "display/row_heights.h"
#include "display/tabs/tab_push_hooks.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "files/splice_loader.h"
#include "files/splice_state.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/builtin_table.h"
#include "formula/compiler/tokenizer.h"
#include "formula/eval/evaluator.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "formula/recalc/volatile_lists.h"
#include "functions/builtin_handlers.h"
#include "interaction/cell_hooks.h"
#include "interaction/cell_picks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/drag_modes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/key_bindings.h"
#include "interaction/page_breaks.h"
#include "interaction/scroll_steps.h"
#include "interaction/sheet_tab_pushes.h"
#include "interaction/shell_hooks.h"
#include "model/current_window.h"
#include "model/formula_calls.h"
#include "model/java_client/java_hooks.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "objects/chart_objects.h"
#include "objects/display_calls.h"
#include "objects/object_screen.h"
#include "objects/redraw_hooks.h"
#include "restructure/range_clear.h"
#include "restructure/ref_adjust.h"
#include "restructure/transfer_hooks.h"
#include "shell/doc_reload.h"
#include "shell/instance_life.h"
#include "shell/shutdown.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Connects the floors by handing function addresses down, so that lower code can call upper code
// through a slot. ssWireHooks fills the built-in function table from an array generated out of
// builtin_functions.def and then passes on the hook records; the initialiser of wired runs it
// during load. ssUnwiredHook is the other half: it reads the same table and records back through
// their getters and reports the first empty slot by name. The installing and the checking code
// share no list of slots, so a new hook needs a line in both.
constexpr SSBuiltinHandler kBuiltinHandlers[kBuiltinRows] = {
#define GW_BUILTIN(row, name, help, flags, handler) &handler,
#define GW_CALL_THROUGH(row, flags, handler) &handler,
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};

// Built from the same list as kBuiltinHandlers, so one row number serves both arrays. The macros
// ignore their row argument: the place of an entry in the list decides its index, and entries must
// therefore stand in row order. More entries than kBuiltinRows do not compile.
constexpr const char* kBuiltinHandlerNames[kBuiltinRows] = {
#define GW_BUILTIN(row, name, help, flags, handler) #handler,
#define GW_CALL_THROUGH(row, flags, handler) #handler,
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};

// Every new sheet gets its default view when it is made.
void makeDefaultView(SSContext* ctx, int sheet) { mkview(ctx, "", sheet); }

// An undefined link's target cells go with their formats.
void clearLinkCells(SSContext* ctx, const SSRange* range) { RangeDelete(ctx, range, 999, 1); }

}  // namespace

// Passes on addresses and calls none of the hook bodies itself, which is what lets it run before
// there is a context for them to work on. Calling it again puts back the bodies named here over
// whatever a test stored in those slots.
void ssWireHooks() {
  // Only the handler member of each row is written; the other members of Zbuiltins stay as its own
  // floor defined them. The handler array is constexpr, so it is ready however early in the load
  // this loop runs.
  for (int row = 0; row < kBuiltinRows; ++row) Zbuiltins[row].handler = kBuiltinHandlers[row];
  // The formula floor's own: the named ranges into the compiler and the
  // formula links, recalculation's notices into the dependency grid.
  ssInstallNameHooks();
  ssInstallRecalcHooks();
  // Sets one slot instead of assigning the whole record, so the other grid slots keep what they
  // already hold. Assigning a braced record here would empty the ones it did not name.
  ssGridHooks().bksGraph = &BksGraph;
  // The slots are named, so a body cannot slip into a neighbouring slot of the same type. A name
  // left out still compiles and leaves that slot at its default, which is why ssUnwiredHook checks
  // them at run time. Designated initialisers must follow the order in which the record declares
  // its members.
  SetModelFormulaHooks({
      .formMgr = &form_mgr,
      .deleteArrayFormula = &deleteArrayFormula,
      .haveBkptrs = &have_bkptrs,
      .clearCellTimer = &SSClearCellTimer,
      .makeCellObs = &ssMakeCellObs,
      .removeCellFromObsList = &ssRemoveCellFromObsList,
      .senseScan = &ssSenseScan,
      .tagArrayObs = &TagArrayObs,
      .calcCell = &CalcCell,
      .reCalc = &ReCalc,
      .shrinkArrayFormulaTable = &shrinkArrayFormulaTable,
      .cleanUpRngHash = &ssCleanUpRngHash,
  });
  // The hook supplies only a context and a sheet, while mkview also wants a view name;
  // makeDefaultView fills that in.
  SetDefaultViewMaker(&makeDefaultView);
  SetSpansChangedHook(&ssSetObjRngReFormat);
  // clearLinkCells adapts in the same way: the hook passes a context and a range, and the wrapper
  // adds the two fixed arguments RangeDelete needs.
  SetClearLinkCellsHook(&clearLinkCells);
  // The native paste reads the clipboard file (files/splice_loader); clearing
  // its target and checking the references of its formulas are the paste's.
  SetSplicePasteHooks({&ClearOrDelete, &ssCheckPastedForm});
  SetMarksClearedHook(&ssClearWithMarks);
  SetObjectDisplayHooks({
      .wrapTextHeight = &getWrapTextHeight,
      .newDspStr = &NewDspStr,
      .regenKey = &RegenKey,
      .unDrawOpen = &UnDrawOpen,
      .clearBlock = &clear_block,
      .setXORMode = &SetXORMode,
      .resetXORMode = &ResetXORMode,
      .resetColors = &SSResetColors,
      .resetWorkRgn = &ssResetWorkRgn,
      .setGraphicObjsRgn = &ssSetGraphicObjsRgn,
      .xyToCoordinate = &XYtoCoordinate,
      .updateMilPixelHtWidth = &ssUpdateMilPixelHtWidth,
      .changePointer = &SSChangePointer,
  });
  // Here the getter gives access to the record itself and the assignment replaces all of it, so
  // anything stored in an unnamed slot before is lost. The bodies come from two places: the
  // painting ones from objectpaint, the final drag outline from dragbodies.
  ssObjectRedrawHooks() = {
      .tagDamagedObjects = &objectpaint::ssTagDamagedObjects,
      .drawGraphicObj = &objectpaint::SSDrawGraphicObj,
      .handleRandomObjUpdate = &objectpaint::ssHandleRandomObjUpdate,
      .resetGraphicObjRgns = &objectpaint::ssResetGraphicObjRgns,
      .redisplayGraphObj = &objectpaint::RedisplayGraphObj,
      .redispDamagedObjs = &objectpaint::ssRedispDamagedObjs,
      .drawFinalDragOutline = &dragbodies::ssDrawFinalDragOutline,
  };
  ssTabPushHooks() = {
      .pushed = &tabpushes::PPushed,
      .newSheet = &tabpushes::cbackNew,
      .allLeft = &tabpushes::cbackAllLeft,
      .left = &tabpushes::cbackLeft,
      .right = &tabpushes::cbackRight,
      .allRight = &tabpushes::cbackAllRight,
  };
  // These bodies come from several parts of the upper floors, such as the edit line, scrolling and
  // page breaks, but they travel in one record. Moving a body to another file therefore changes
  // only the includes above, not the callers of the slot.
  SetFrontEndHooks({
      .callBack = &SSCallBack,
      .storeLastCell = &SSStoreLastCell,
      .loadEditLine = &LoadEditLine,
      .repost = &SSRepost,
      .updateExpressLine = &SSUpdateExpressLine,
      .pokeDialogs = &ssPokeDialogs,
      .postFrd = &PostFrd,
      .createRowColWin = &SSCreateRowColWin,
      .gorchEditLine = &GorchEditLine,
      .repositionEditWindow = &ssRepositionEditWindow,
      .resetInCellEdit = &ssResetInCellEdit,
      .scrollRows = &ScrollRows,
      .scrollColumns = &ScrollColumns,
      .getPageBreaks = &SSGetPageBreaks,
      .getPageNum = &getPageNum,
      .getDspPageNum = &getDspPageNum,
  });
  ssTransferHooks() = {
      .winXferIn = &clipboard::ssDoWinXferIn,
      .winXferPaste = &clipboard::ssDoWinXferPaste,
  };
  ssJavaHooks() = {
      .smallHammer = &javabridge::SSJVSmallHammer,
      .setCurview = &javabridge::SSJVSetCurview,
      .notifier = &javabridge::SSJVNotifier,
      .selectionNotifyOn = &javabridge::SSJVSelectionNotifyOn,
      .updateObjectInfo = &javabridge::SSJavaUpdateObjectInfo,
      .notifyNewSSTask = &javabridge::SSJavaNotifyNewSSTask,
      .closeWindow = &javabridge::SSJVCloseWindow,
      .setVariable = &javabridge::SSJVSetVariable,
      .setUndoType = &javabridge::SSJVSetUndoType,
      .updateNameFlags = &javabridge::SSJVUpdateNameFlags,
      .notifyChartObsolete = &javabridge::JavaNotifyChartObsolete,
      .updatePageBreaks = &javabridge::SSJVUpdatePageBreaks,
      .flush = &javabridge::SSJVFlush,
      .updateRowColFormat = &javabridge::SSJVUpdateRowColFormat,
  };
  // These are given by position, so their order must match the members of SSShellHooks: exit,
  // shutDown, freeTaskInstances, revert. Swapping two bodies of the same type would compile and
  // pass the check for empty slots. The leading :: takes WqFreeSSXbyPID from the global namespace,
  // outside gridwork.
  SetShellHooks({&SSMoxExit, &SSShutDown, &::WqFreeSSXbyPID, &SSRevert});
}

namespace {

// The variable exists for its initialiser: the comma expression runs ssWireHooks and then yields
// true. C++ does not fix the order of such initialisers between source files, so start-up code of
// another file must not count on the hooks being in place yet.
[[maybe_unused]] const bool wired = (ssWireHooks(), true);

// One line of the check: the text to report and whether the slot was filled at the moment the line
// was built.
struct Slot {
  const char* name;
  bool set;
};

// The preprocessor turns both names into text and the compiler joins the pieces, so type
// SSGridHooks with slot bksGraph gives "SSGridHooks.bksGraph". The slot is also used as a real
// member, so renaming it in the record breaks the build here instead of leaving an outdated name.
// The type argument is only text and is not compared with the record passed.
#define GW_SLOT(type, hooks, slot) \
  Slot { #type "." #slot, (hooks).slot != nullptr }

// A slot added to a record must be added here too: the sizes stop the build
// until it is.
template <typename Hooks>
constexpr bool Slots(size_t n) {
  // Counts members by size, which works for records made of function pointers alone. With 8-byte
  // pointers, 6 slots make 48 bytes; a seventh makes 56 and the assertion fails.
  return sizeof(Hooks) == n * sizeof(void (*)());
}
// Only the count is tested, so raising a number satisfies the build even if the slot's line in
// ssUnwiredHook was forgotten; change the two together. SSGridHooks has 6 members but 5 lines
// below, because remBkptr may rightly be null.
static_assert(Slots<SSGridHooks>(6) && Slots<SSCompilerNameHooks>(2) &&
              Slots<SSModelFormulaHooks>(12) && Slots<SSSplicePasteHooks>(2) &&
              Slots<SSObjectDisplayHooks>(13) && Slots<SSObjectRedrawHooks>(7) &&
              Slots<SSTabPushHooks>(6) && Slots<SSFrontEndHooks>(16) && Slots<SSTransferHooks>(2) &&
              Slots<SSJavaHooks>(14) && Slots<SSShellHooks>(4));

}  // namespace

// Looks at the state at the time of the call, not at what ssWireHooks once stored, so a slot
// emptied later is found too. It stops at the first gap; further gaps show only after that one is
// filled.
const char* ssUnwiredHook() {
  // Static because the returned pointer refers to its characters, which must outlive the call. A
  // later call that finds an empty built-in row rewrites the text, so a caller that wants to keep
  // it must copy it.
  static std::string name;
  for (int row = 0; row < kBuiltinRows; ++row) {
    if (Zbuiltins[row].handler == nullptr) {
      // The name array supplies what the empty slot cannot: for row 12 with handler bltMIRR the
      // text becomes "Zbuiltins[12] bltMIRR".
      name = "Zbuiltins[" + std::to_string(row) + "] " + kBuiltinHandlerNames[row];
      return name.c_str();
    }
  }
  const SSGridHooks& grid = ssGridHooks();
  const SSCompilerNameHooks& compiler = ssCompilerNameHooks();
  const SSFormulaHooks& links = ssFormulaHooks();
  const SSModelFormulaHooks& formula = ssModelFormulaHooks();
  const SSSplicePasteHooks& splice = ssSplicePasteHooks();
  const SSObjectDisplayHooks& display = ssObjectDisplayHooks();
  const SSObjectRedrawHooks& redraw = ssObjectRedrawHooks();
  const SSTabPushHooks& tabs = ssTabPushHooks();
  const SSFrontEndHooks& front = ssFrontEndHooks();
  const SSTransferHooks& transfers = ssTransferHooks();
  const SSJavaHooks& java = ssJavaHooks();
  const SSShellHooks& shell = ssShellHooks();
  // The order of the lines decides which empty slot is reported first. Hooks that are a single
  // function instead of a record have no member for GW_SLOT to name, so their lines are written
  // out with the value of their getter. Slots whose null has a meaning must not be added, or a
  // valid set-up would be reported as unwired.
  const Slot slots[] = {
      GW_SLOT(SSGridHooks, grid, bksGraph),
      GW_SLOT(SSGridHooks, grid, bksName),
      GW_SLOT(SSGridHooks, grid, tagOutputCells),
      GW_SLOT(SSGridHooks, grid, setArrayFormulaCellsObs),
      GW_SLOT(SSGridHooks, grid, addBksRecord),
      GW_SLOT(SSCompilerNameHooks, compiler, lookup),
      GW_SLOT(SSCompilerNameHooks, compiler, text),
      GW_SLOT(SSFormulaHooks, links, getNameID),
      GW_SLOT(SSFormulaHooks, links, nameRange),
      GW_SLOT(SSFormulaHooks, links, entryRange),
      GW_SLOT(SSModelFormulaHooks, formula, formMgr),
      GW_SLOT(SSModelFormulaHooks, formula, deleteArrayFormula),
      GW_SLOT(SSModelFormulaHooks, formula, haveBkptrs),
      GW_SLOT(SSModelFormulaHooks, formula, clearCellTimer),
      GW_SLOT(SSModelFormulaHooks, formula, makeCellObs),
      GW_SLOT(SSModelFormulaHooks, formula, removeCellFromObsList),
      GW_SLOT(SSModelFormulaHooks, formula, senseScan),
      GW_SLOT(SSModelFormulaHooks, formula, tagArrayObs),
      GW_SLOT(SSModelFormulaHooks, formula, calcCell),
      GW_SLOT(SSModelFormulaHooks, formula, reCalc),
      GW_SLOT(SSModelFormulaHooks, formula, shrinkArrayFormulaTable),
      GW_SLOT(SSModelFormulaHooks, formula, cleanUpRngHash),
      Slot{"SSDefaultViewMaker", ssDefaultViewMaker() != nullptr},
      Slot{"SSSpansChangedHook", ssSpansChangedHook() != nullptr},
      Slot{"SSClearLinkCellsHook", ssClearLinkCellsHook() != nullptr},
      GW_SLOT(SSSplicePasteHooks, splice, clearTarget),
      GW_SLOT(SSSplicePasteHooks, splice, checkPastedFormula),
      Slot{"SSMarksClearedHook", ssMarksClearedHook() != nullptr},
      GW_SLOT(SSObjectDisplayHooks, display, wrapTextHeight),
      GW_SLOT(SSObjectDisplayHooks, display, newDspStr),
      GW_SLOT(SSObjectDisplayHooks, display, regenKey),
      GW_SLOT(SSObjectDisplayHooks, display, unDrawOpen),
      GW_SLOT(SSObjectDisplayHooks, display, clearBlock),
      GW_SLOT(SSObjectDisplayHooks, display, setXORMode),
      GW_SLOT(SSObjectDisplayHooks, display, resetXORMode),
      GW_SLOT(SSObjectDisplayHooks, display, resetColors),
      GW_SLOT(SSObjectDisplayHooks, display, resetWorkRgn),
      GW_SLOT(SSObjectDisplayHooks, display, setGraphicObjsRgn),
      GW_SLOT(SSObjectDisplayHooks, display, xyToCoordinate),
      GW_SLOT(SSObjectDisplayHooks, display, updateMilPixelHtWidth),
      GW_SLOT(SSObjectDisplayHooks, display, changePointer),
      GW_SLOT(SSObjectRedrawHooks, redraw, tagDamagedObjects),
      GW_SLOT(SSObjectRedrawHooks, redraw, drawGraphicObj),
      GW_SLOT(SSObjectRedrawHooks, redraw, handleRandomObjUpdate),
      GW_SLOT(SSObjectRedrawHooks, redraw, resetGraphicObjRgns),
      GW_SLOT(SSObjectRedrawHooks, redraw, redisplayGraphObj),
      GW_SLOT(SSObjectRedrawHooks, redraw, redispDamagedObjs),
      GW_SLOT(SSObjectRedrawHooks, redraw, drawFinalDragOutline),
      GW_SLOT(SSTabPushHooks, tabs, pushed),
      GW_SLOT(SSTabPushHooks, tabs, newSheet),
      GW_SLOT(SSTabPushHooks, tabs, allLeft),
      GW_SLOT(SSTabPushHooks, tabs, left),
      GW_SLOT(SSTabPushHooks, tabs, right),
      GW_SLOT(SSTabPushHooks, tabs, allRight),
      GW_SLOT(SSFrontEndHooks, front, callBack),
      GW_SLOT(SSFrontEndHooks, front, storeLastCell),
      GW_SLOT(SSFrontEndHooks, front, loadEditLine),
      GW_SLOT(SSFrontEndHooks, front, repost),
      GW_SLOT(SSFrontEndHooks, front, updateExpressLine),
      GW_SLOT(SSFrontEndHooks, front, pokeDialogs),
      GW_SLOT(SSFrontEndHooks, front, postFrd),
      GW_SLOT(SSFrontEndHooks, front, createRowColWin),
      GW_SLOT(SSFrontEndHooks, front, gorchEditLine),
      GW_SLOT(SSFrontEndHooks, front, repositionEditWindow),
      GW_SLOT(SSFrontEndHooks, front, resetInCellEdit),
      GW_SLOT(SSFrontEndHooks, front, scrollRows),
      GW_SLOT(SSFrontEndHooks, front, scrollColumns),
      GW_SLOT(SSFrontEndHooks, front, getPageBreaks),
      GW_SLOT(SSFrontEndHooks, front, getPageNum),
      GW_SLOT(SSFrontEndHooks, front, getDspPageNum),
      GW_SLOT(SSTransferHooks, transfers, winXferIn),
      GW_SLOT(SSTransferHooks, transfers, winXferPaste),
      GW_SLOT(SSJavaHooks, java, smallHammer),
      GW_SLOT(SSJavaHooks, java, setCurview),
      GW_SLOT(SSJavaHooks, java, notifier),
      GW_SLOT(SSJavaHooks, java, selectionNotifyOn),
      GW_SLOT(SSJavaHooks, java, updateObjectInfo),
      GW_SLOT(SSJavaHooks, java, notifyNewSSTask),
      GW_SLOT(SSJavaHooks, java, closeWindow),
      GW_SLOT(SSJavaHooks, java, setVariable),
      GW_SLOT(SSJavaHooks, java, setUndoType),
      GW_SLOT(SSJavaHooks, java, updateNameFlags),
      GW_SLOT(SSJavaHooks, java, notifyChartObsolete),
      GW_SLOT(SSJavaHooks, java, updatePageBreaks),
      GW_SLOT(SSJavaHooks, java, flush),
      GW_SLOT(SSJavaHooks, java, updateRowColFormat),
      GW_SLOT(SSShellHooks, shell, exit),
      GW_SLOT(SSShellHooks, shell, shutDown),
      GW_SLOT(SSShellHooks, shell, freeTaskInstances),
      GW_SLOT(SSShellHooks, shell, revert),
  };
  // The array ends with the call, but s.name points at a string literal, which lasts as long as
  // the library is loaded, so it can be returned without a copy.
  for (const Slot& s : slots)
    if (!s.set) return s.name;
  return nullptr;
}

}  // namespace gridwork
