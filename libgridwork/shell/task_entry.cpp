// The sheet task. Start-up runs in the new task before its first message;
// every failure ends only this task, with the file unlocked and the error
// number as its exit status. Steps that belong to subsystems not built yet
// (fonts check, windows, views, links, timers, the interaction loop) are
// marked where they go.
#include "shell/task_entry.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/java/java_bridge.h"
#include "commands/window_commands.h"
#include "display/paint/display_pass.h"
#include "display/paint/grid_painting.h"
#include "display/pointer_shapes.h"
#include "display/tabs/sheet_tabs.h"
#include "display/window_sizing.h"
#include "files/dump_file.h"
#include "files/save_tidy.h"
#include "files/wp_export.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/fp_recovery.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/volatile_lists.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_fonts.h"
#include "interaction/host_windows.h"
#include "interaction/message_loop.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/instance_registry.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "printing/text_placement.h"
#include "restructure/external_links.h"
#include "shell/batch_actions.h"
#include "shell/context_init.h"
#include "shell/instance_life.h"
#include "shell/screen_metrics.h"
#include "shell/task_switches.h"
#include "shell/wiring.h"
#include "state/macro_state.h"
#include "views/named_views.h"
#include "views/view_names.h"
#include "views/view_spans.h"

namespace gridwork {

const char* SSErrWriteLockFailedStr = nullptr;

namespace {

void DefaultTables(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  if (g->faceTable.count == 0) SSAddFontFace(ctx, &g->faceTable, wqDefaultSansSerifFont);
  if (g->colorTable.count == 0) SSSetDefaultColors(ctx, &g->colorTable);
}

// Releases the start-up lock; a task that holds none is told so by the
// host, which changes nothing.
void UnlockDocument(SSContext* ctx) {
  if (!TestFlag(ctx, ctxflag::kHasFile)) return;
  AFTaskUnlockFile(ssDocText(ctx, textbuf::kFullPath), OwnerTask(ctx),
                   TestFlag(ctx, ctxflag::kReadOnly) ? 1 : 0);
}

}  // namespace

int SplPrsViewPlate(SSContext* ctx, const char* text, std::string* viewName, int16_t* sheet) {
  if (std::strchr(text, ':') == nullptr) {
    viewName->assign(text);
    *sheet = 0;
    return 1;
  }
  return PrsViewPlate(ctx, text, viewName, sheet);
}

void SSExecuteHookMacro(SSContext*) {
  MoxData arg = WqMakeIntData(0);
  MoxData result = 0;
  MoxCallByName("run_win_hook$", &result, 1, arg);
  WqFreeData(arg);
  WqFreeData(result);
}

namespace {

// A task of the Java client tells it of the new document window, or of the
// reloaded one, with its title and size.
void AnnounceToJavaClient(SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  if (task <= 0 || task >= WQ_MAX_TASKS || (TaskInfo[task].flags & WQ_TASK_BOUND) == 0) return;
  const SSWindowRec& w = ctx->windows[0];
  const char* title = ssDocText(ctx, textbuf::kWindowTitle);
  const auto width = static_cast<int>(w.desc.width);
  const auto height = static_cast<int>(w.desc.height);
  if (TestFlag(ctx, ctxflag::kReloading))
    SSJavaNotifyReload(ctx, title, w.menuBarState, width, height, 1);
  else
    SSJavaNotifyNewSSTask(ctx, title, ctx->startup.showState, width, height);
}

// The view the V switch names for the window: the name between the two
// delimiters the starter puts round it ("All" shows every row and column;
// "Current" is the view the document opened with).
void ShowStartView(SSContext* ctx, const std::string& given) {
  std::string text = given;
  if (text.size() >= 2 && text.front() == text.back() &&
      !std::isalnum(static_cast<unsigned char>(text.front())))
    text = text.substr(1, text.size() - 2);
  if (text.empty() || text == (CurrentStr ? CurrentStr : "Current")) return;
  if (strcasecmp(text.c_str(), AllStr ? AllStr : "All") == 0) {
    RvlRows(ctx, 0, kMaxViewRow);
    RvlCols(ctx, 0, kMaxViewColumn);
    return;
  }
  std::string name = text;
  int16_t sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  if (name.find(':') != std::string::npos && !SplPrsViewPlate(ctx, text.c_str(), &name, &sheet))
    return;
  std::vector<char> spaced(name.begin(), name.end());
  spaced.push_back('\0');
  SSPutSpacesInVNames(ctx, spaced.data());
  if (LoadView(ctx, spaced.data(), sheet)) GorchWindow(ctx);
}

}  // namespace

int ssInitLoadStuff(SSContext* ctx, int16_t window, int create, int noWindow,
                    const std::string& viewName, const std::string& exportPath, int runHook) {
  DefaultTables(ctx);
  // A callback the document holds runs and is kept with it.
  if (const SSDocGlobals* g = ctx->docGlobals)
    for (int k = 0; k < 4; ++k)
      if (g->callbackMacros[k] != nullptr)
        ctx->macro.callbackFlags[k] |= callback::kEnabled | callback::kKept;
  AdjustPixelHeightForDefaultSize(ctx);
  // Rebuilding the main window on a reload comes with the interaction front end.
  // The undo kind and edit state are reset by the journal when it lands.
  set_sigs(ctx);
  if (SSDocGlobals* g = ctx->docGlobals) {
    TagArrayObs(ctx, static_cast<uint32_t>(g->handles[handle::kTodayCells]));
    TagArrayObs(ctx, static_cast<uint32_t>(g->handles[handle::kNowCells]));
  }
  ctx->cells.lastTime = ssGetCurTimeOfDay(ctx);
  if (ctx->startup.exportFlag) {
    // The view of the V switch, else the current window's view on its sheet.
    std::string name;
    int16_t sheet = 0;
    if (!viewName.empty()) {
      if (!SplPrsViewPlate(ctx, viewName.c_str(), &name, &sheet)) {
        ctx->exitCode = kExitBadExportRange;
        return 0;
      }
    } else if (ctx->curWin) {
      if (const SSView* view = ssViewOf(ctx, static_cast<uint32_t>(ctx->curWin->view)))
        name = SharedText(ctx, static_cast<uint32_t>(view->name));
      sheet = ctx->windows ? ctx->windows[0].currentCell.sheet : 0;
    }
    ctx->exitCode = DumpWP(ctx, exportPath.c_str(), name.c_str(), sheet, 0, nullptr);
    return 0;
  }
  // Without relinking: the window. Page breaks, the named view and the
  // first paint come with the interaction and display subsystems.
  // A task started where no display answers goes on without a window.
  if (!ctx->startup.relink && !noWindow && ctx->windows && WqXOpenDisplay() != nullptr) {
    const int16_t start = ctx->startup.startWindow > 0 ? ctx->startup.startWindow : 0;
    ctx->windows[0].hostWindow = TestFlag(ctx, ctxflag::kReloading) ? window : start;
    mkwindow(ctx, ctx->startup.showState, ssDocText(ctx, textbuf::kFullPath), ctx->startup.batch);
    if (ctx->windows[0].hostWindow > 0) AnnounceToJavaClient(ctx);
    ShowStartView(ctx, viewName);
    if (SSWindowRec* w = ctx->curWin) {
      const SSCoord at = w->currentCell;
      SSStoreLastCell(ctx, GetCell(ctx, at.column, at.row, at.sheet), &at);
    }
    // The first paint shows the loaded document computed; until the
    // interaction loop runs the pass after each message, start-up runs it
    // here once.
    if (TestFlag(ctx, ctxflag::kLoadNeedsRecalc) && ctx->docGlobals->calcMode == 1) {
      ObsTagAll(ctx);
      ReCalc(ctx);
      SetFlag(ctx, ctxflag::kLoadNeedsRecalc, false);
    }
    if (ctx->windows[0].hostWindow > 0 && PaintAll(ctx) == 0) {
      SSUpdateDisplay(ctx);
      WqSync();
    }
  }
  // The links load from their sources as the document opens (URL sources
  // wait for an explicit update).
  if (TestFlag(ctx, ctxflag::kHasFile) && !TestFlag(ctx, ctxflag::kEmbedded)) {
    if (ctx->windows != nullptr && ctx->windows[0].hostWindow > 0)
      SSStatusMessage(ctx, XLT("Updating external links..."));
    UpdtISRs(ctx, 0, 1);
    UpdateLinkTimeStamps(ctx);
  }
  if (ctx->startup.relink) {
    DoBackISRs(ctx);
    DelTemps(ctx);
    return 0;
  }
  if (runHook) SSExecuteHookMacro(ctx);
  // An instance with a window: the timers, object regions and charts come
  // with their subsystems; the sheet tabs' view names are built here.
  if (!TestFlag(ctx, ctxflag::kWindowless)) {
    ctx->viewNames = ssReCreateViewNameStrs(ctx, ctx->viewNames, ctx->viewNameCount);
    ctx->viewNameCount = getViewStrSize(ctx);
    // The first paint laid the tab strip out before there were names: the
    // next display pass lays it out again with a tab for each.
    SSPlatesDisplayIsOutOfDate(ctx, -1);
  }
  SetFlag(ctx, ctxflag::kReloading, false);
  SetModifiedState(ctx, 0);
  // With a window: the dialogs hear where the cursor is, and the further
  // windows the document was saved with open.
  if (ctx->windows != nullptr && ctx->windows[0].hostWindow > 0) {
    char address[64];
    getfullstrcord(ctx, address, sizeof address, ctx->curWin->currentCell);
    ssPokeDialogs(ctx, 10301, address);
    if (ctx->docGlobals != nullptr && ctx->winCount == 1)
      ssOpenAllSecondaryWindows(ctx, ctx->winInfo,
                                std::min<int>(ctx->docGlobals->windowCount, ctx->winInfoCount));
  }
  (void)create;
  return 1;
}

int SSinit(SSContext* ctx, int argc, char** argv) {
  SSErrWriteLockFailedStr = XLT("Could not get a write lock on the file");
  std::memset(MANY_SPACES, ' ', sizeof MANY_SPACES - 1);
  MANY_SPACES[sizeof MANY_SPACES - 1] = '\0';
  ctx->exitCode = kExitStartupFailed;
  const int16_t hostWindow = ctx->windows ? ctx->windows[0].hostWindow : 0;
  SSStartArgs args;
  const TaskId task = OwnerTask(ctx);
  if (!TestFlag(ctx, ctxflag::kReloading)) {
    ssSetDocText(ctx, textbuf::kDisplayName, "");
    ssSetDocText(ctx, textbuf::kWindowTitle, "");
    ctx->startup.startWindow = -1;
    ssSetDocText(ctx, textbuf::kDocName, XLT("Untitled"));
    if (task > 0 && task < WQ_MAX_TASKS && (TaskInfo[task].flags & WQ_TASK_BACKGROUND) != 0) {
      ctx->startup.batch = 1;
      args.noWindow = true;
    }
    std::string failedPath;
    if (const int error = ssReadSwitches(ctx, argc, argv, args, &failedPath); error != 0) {
      // An open error goes back to the starter with its text and the path.
      if (!failedPath.empty()) SSExitWithData(ctx, error, failedPath.c_str());
      ctx->exitCode = error;
      return 0;
    }
    // A task that will show a window needs the edit line's fonts; without
    // them the start fails.
    if (!args.noWindow && WqXOpenDisplay() != nullptr && !SSCheckFonts(ctx)) return 0;
    const char* path = ssDocText(ctx, textbuf::kFullPath);
    if (TestFlag(ctx, ctxflag::kHasFile)) {
      int readOnly = TestFlag(ctx, ctxflag::kReadOnly) ? 1 : 0;
      if (const int error = AFTaskLockFile(path, task, &readOnly, args.lockMode); error != 0)
        SSExitWithData(ctx, error, path);
      SetFlag(ctx, ctxflag::kReadOnly, readOnly != 0);
    }
  }
  const char* path = ssDocText(ctx, textbuf::kFullPath);
  if (ssDocText(ctx, textbuf::kDisplayName)[0] == '\0')
    ssSetDocText(ctx, textbuf::kDisplayName, path);
  SetFlag(ctx, ctxflag::kEmbedded,
          std::strstr(ssDocText(ctx, textbuf::kWindowTitle), "->") != nullptr ||
              TestFlag(ctx, ctxflag::kEmbedded));
  if (TestFlag(ctx, ctxflag::kHasFile) && !args.notLoaded) {
    XmPutHourglass();
    const int loaded = LoadWimbel(ctx, path, 0, hostWindow, ctx->startup.exportFlag);
    if (loaded != 0) {
      ctx->exitCode = loaded;
      // At start-up the task ends with the error, its text and the path, the
      // lock released first; a reload keeps its task and reports it.
      if (!TestFlag(ctx, ctxflag::kReloading)) {
        const std::string failed = path;
        UnlockDocument(ctx);
        SSExitWithData(ctx, loaded, failed.c_str());
      }
      return 0;
    }
    if (ctx->docGlobals && ctx->docGlobals->calcMode == 1) SetFlag(ctx, ctxflag::kLoadNeedsRecalc);
    ctx->startup.rightsSet = 1;
  } else {
    for (int sheet = 1; sheet <= 3; ++sheet) mkplate(ctx, sheet);
  }
  // The other tasks hear that the document is open for editing.
  const bool background =
      task > 0 && task < WQ_MAX_TASKS && (TaskInfo[task].flags & WQ_TASK_BACKGROUND) != 0;
  if (!ctx->startup.relink && (!args.noWindow || background) && ctx->startup.writable &&
      !TestFlag(ctx, ctxflag::kReadOnly) && path[0] != '\0')
    FSPokeAll(path, 18);
  DefaultTables(ctx);
  // The links are reported from the loaded document: before the load there
  // are none to report.
  if (args.getLinks) {
    ssGetLinksAndEnd(ctx, args.linksNumber);
    return 0;
  }
  if (args.changeLinks) {
    ssChangeLinksAndSave(ctx, args.changeNumber);
    return 0;
  }
  if (args.localize) {
    ssLocalizeAndWrite(ctx, args.localizePath);
    return 0;
  }
  return ssInitLoadStuff(ctx, hostWindow, args.create ? 1 : 0, args.noWindow ? 1 : 0, args.viewName,
                         args.exportPath, args.runHook ? 1 : 0);
}

}  // namespace gridwork

extern "C" {

const char* SSGetEditTypeFaceStr(void) { return gridwork::SSEditTypeFaceStr.c_str(); }

void SSruzudid(int argc, char** argv) {
  using namespace gridwork;
  WqMakeMeTopLevelTask(1);
  WqSetMoxAbortHandler(&SSMoxStrAbort);
  WqProfileInterest(sspreflist);
  SSSetLangVar();
  // A hook the wiring left empty would silently do nothing: the task does
  // not start without it.
  if (const char* slot = ssUnwiredHook()) {
    std::fprintf(stderr, "gridwork: the hook %s is not installed\n", slot);
    THIMexit(kExitStartupFailed);
  }
  const TaskId top = DezoTopPidFromPid(DezoMyPid());
  SSContext* ctx = SSCreateMainSSX(top);
  if (!ctx) THIMexit(kExitStartupFailed);
  WqSetTaskSSXData(top, ctx->instanceUid, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
  SetFlag(ctx, ctxflag::kReloading, false);
  if (!SSinit(ctx, argc, argv)) {
    const int32_t code = ctx->exitCode;
    UnlockDocument(ctx);
    THIMexit(code);
  }
  ssPokeDialogs(ctx, 10306, ssDocText(ctx, textbuf::kFullPath));
  ACImOk();
  // A document loaded in automatic mode is computed before the first wait,
  // as the interaction loop's first turn will compute it.
  if (TestFlag(ctx, ctxflag::kLoadNeedsRecalc)) {
    SetFlag(ctx, ctxflag::kLoadNeedsRecalc, false);
    ObsTagAll(ctx);
    ReCalc(ctx);
  }
  for (;;) {
    SSUImain(ctx);
    // The last window closed while the task went on (a close from a
    // command of this task): nothing is left to wait for.
    if (TestFlag(ctx, ctxflag::kExiting)) THIMexit(0);
    ssMainLoop(ctx);
  }
}

}  // extern "C"
