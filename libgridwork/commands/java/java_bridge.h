// The Java thin client's side of the sheet: its command codes 3000-3022,
// the client's window records and reset protocol, the notices and the
// flush of pending cells, pools and objects, and the view and cell
// descriptions the client draws from.
//
// Every request arrives as a macro call run in the sheet task's context and
// every notice is queued to the host, so nothing here locks. A window has a
// client when its javaClientId is non-zero; its record (javaClient) is made
// by the first notice or noted cell that needs it.
#pragma once

#include <cstdint>

#include "host/api.h"
#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSWindowRec;

inline constexpr int32_t kJavaFirstCode = 3000;
inline constexpr int32_t kJavaLastCode = 3022;

// Notice codes.
namespace jnotice {
inline constexpr int32_t kNewTask = 6;
inline constexpr int32_t kRightMouse = 26;
inline constexpr int32_t kCells = 201;
inline constexpr int32_t kFullReload = 202;
inline constexpr int32_t kCellsAndPools = 203;
inline constexpr int32_t kObjects = 204;
inline constexpr int32_t kChartObsolete = 207;
inline constexpr int32_t kStrokeSelect = 209;
inline constexpr int32_t kSelection = 211;
inline constexpr int32_t kPendingObjects = 215;
inline constexpr int32_t kCurview = 218;
inline constexpr int32_t kVariable = 219;
inline constexpr int32_t kPartialReload = 220;
inline constexpr int32_t kRowColFormat = 221;
inline constexpr int32_t kPageBreaks = 222;
inline constexpr int32_t kZoom = 223;
inline constexpr int32_t kAddin = 224;
inline constexpr int32_t kRename = 225;
inline constexpr int32_t kWindowClosed = 402;
}  // namespace jnotice

// The dispatcher of the client's codes; only codes with a result return one.
MoxData SSJVMoxDoIt(SSContext* ctx, int32_t code, MoxData a1, MoxData a2, MoxData a3, MoxData a4);

// Client state.
int SSJVSetSelectionNotify(SSContext* ctx, int flag);
void SSJVSetObjectFlush(SSContext* ctx, int flag);
void SSJVSetCurWin(SSContext* ctx, int hostWindow);
void JavaFlushAll(SSContext* ctx);

// Resets: deferred between 1311 and 1312, where they collapse into the
// strongest one asked for.
void ssJavaResetClient(SSContext* ctx, int full);
void SSJVDeferHammer(SSContext* ctx);
void SSJVResumeHammer(SSContext* ctx);
void SSJavaNotifyReload(SSContext* ctx, const char* title, int menuBarState, int width, int height,
                        int full);

// Notices and reports.
void SSJVSetRmInfo(SSContext* ctx);
void SSJVKD5AddinInstalled(SSContext* ctx, int flag);
// The RGB value of a colour index: 253 black, 254 white, others from the
// colour map's CMYK.
int32_t SSJVGetColor(SSContext* ctx, int index);
// The client's status line: "?s" and the text; a repeated text shows its
// count.
void ssJavaStatusMessage(SSContext* ctx, const char* text);
// The client type code of an object type, 0 for an object not reported.
int32_t SSJVObjType(int32_t type);
MoxData JavaReportOneObject(SSContext* ctx, SSObject* object, int sheet);
MoxData JavaReportObjects(SSContext* ctx);
MoxData JavaReportPools(SSContext* ctx);
int SSJVFlushObjects(SSContext* ctx);
void SSJavaHandleStrokeSelect(SSContext* ctx, MoxData rectangle);

// The follow-ups the dispatcher runs after some commands: the two reloads
// act only when the current window serves a Java client.
void SSJVBigHammer(SSContext* ctx, int full, const char* text);
void SSJVReportObjects(SSContext* ctx);
// The client starts its rubber band for a new object of the type (command
// 1081).
void SSJavaNotifyStrokeSelectMode(SSContext* ctx, int32_t type);
// The image of the named chart for the client: [name, bitmap], none when
// there is no such chart on the current view's sheet.
MoxData ssJavaGetChart(SSContext* ctx, const char* name);
// The document's new zoom in percent.
void SSJVSetZoomFactor(SSContext* ctx, int zoom);

// The bodies of the notices that the floors below send through their slots
// (model/java_client/java_hooks.h), under the same names; the shell's wiring
// installs them.
namespace javabridge {
void SSJVSmallHammer(SSContext* ctx);
void SSJVSetCurview(SSContext* ctx);
void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data);
int SSJVSelectionNotifyOn(SSContext* ctx);
void SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object, int changed);
void SSJavaNotifyNewSSTask(SSContext* ctx, const char* title, int showState, int width, int height);
void SSJVCloseWindow(SSContext* ctx);
void SSJVSetVariable(SSContext* ctx, int variable, int value);
void SSJVSetUndoType(SSContext* ctx);
void SSJVUpdateNameFlags(SSContext* ctx);
void JavaNotifyChartObsolete(SSContext* ctx, const char* name);
void SSJVUpdatePageBreaks(SSContext* ctx);
int32_t SSJVFlush(SSContext* ctx, int allSheets);
void SSJVUpdateRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr);
}  // namespace javabridge

// Cells and views.
MoxData CellInfo(SSContext* ctx, int column, int row, int sheet, int current);
MoxData SSJVGetCells(SSContext* ctx, int allSheets);
MoxData SSJavaGetRangeInfo(SSContext* ctx, const char* ranges);
void SSJVMoxSetDispRange(SSContext* ctx, const char* range, int width, int height);
void SSJVRedefWindow(SSContext* ctx, int width, int height);
int SSJVLoadCell(SSContext* ctx, MoxData cell, const char* text);
void SSJavaReshapeObject(SSContext* ctx, const char* name, MoxData rectangle);
void ssJavaAddObjToWin(SSContext* ctx, SSObject* object);
// The pixmap an object is drawn into for the client, set only inside one
// ssJavaGetChart (0 otherwise).
extern unsigned long JavaPix;
// Draws the object into JavaPix through the current window's widget at its
// size on the screen; rect becomes the drawn rectangle (0, 0, width, height).
void ssDrawChartForJava(SSContext* ctx, SSObject* object, int openFlag, SSRect* rect);
MoxData JavaGetOneViewInfo(SSContext* ctx, const char* viewName);
MoxData SSJavaGetViewInfo(SSContext* ctx);

}  // namespace gridwork

// The host window id word of the task's entry, with a sheet task's current
// window id in bits 16-31 (export table).
extern "C" int32_t SSJVGetCurwinId(TaskId task);
