// Which window of the document is current: the one that drawing and most
// commands work on. SSSetCurWin switches without repainting; callers that
// work on another window switch back with SSResetCurWin, which makes the
// document's active window current again.
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;
struct SSCoord;
struct SSEditLineRec;
struct SSWindowRec;

// Makes window n current: the context's current-window reference and index,
// the window's edit-line reference, and the task's drawing handle in the
// host's task table. Nothing for an n outside the windows.
void SSSetCurWin(SSContext* ctx, int n);
void SSResetCurWin(SSContext* ctx);

// The text in the status line of every window of the document; the active
// window is current afterwards.
void SSStatusMessage(SSContext* ctx, const char* text);

// Makes the sheet's task the host's active task and the interpreter's
// controlling task, before the sheet runs a macro of its own.
void SetCurSSTask(SSContext* ctx);

// What the floors below the front end tell it: a cell entry's hook macro and
// the last cell touched (SSCallBack, SSStoreLastCell), a text for an editor
// (LoadEditLine), the edit line's repost (SSRepost), the express line
// (SSUpdateExpressLine) and the dialog pokes (ssPokeDialogs); and what the
// display asks of it: the edit line's redraw, strip, screen arrays and place
// (PostFrd, SSCreateRowColWin, GorchEditLine, ssRepositionEditWindow), the
// in-cell editor's reset (ssResetInCellEdit), the scroll steps (ScrollRows,
// ScrollColumns) and the views' page breaks (SSGetPageBreaks, getPageNum,
// getDspPageNum). The front end's bodies are installed by shell/wiring.cpp
// at load time.
struct SSFrontEndHooks {
  int (*callBack)(SSContext* ctx, int kind, const SSCoord* addr);
  void (*storeLastCell)(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
  void (*loadEditLine)(SSContext* ctx, SSEditLineRec* editor, const char* text);
  void (*repost)(SSContext* ctx, int flag);
  void (*updateExpressLine)(SSContext* ctx);
  void (*pokeDialogs)(SSContext* ctx, int32_t code, const char* text);
  void (*postFrd)(SSContext* ctx, int force);
  void (*createRowColWin)(SSContext* ctx, unsigned long parent, int ignored, int top);
  void (*gorchEditLine)(SSContext* ctx, SSEditLineRec* editor);
  int (*repositionEditWindow)(SSContext* ctx, SSWindowRec* w);
  void (*resetInCellEdit)(SSContext* ctx, SSWindowRec* w);
  int (*scrollRows)(SSContext* ctx, int32_t count);
  int (*scrollColumns)(SSContext* ctx, int32_t count);
  int (*getPageBreaks)(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow);
  void (*getPageNum)(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol);
  std::string (*getDspPageNum)(SSContext* ctx, int32_t pageRow, int32_t pageCol);
};
void SetFrontEndHooks(const SSFrontEndHooks& hooks);
const SSFrontEndHooks& ssFrontEndHooks();
// Each calls its hook; without the front end nothing is told (FrontCallBack
// gives 0, no macro started).
int FrontCallBack(SSContext* ctx, int kind, const SSCoord* addr);
void FrontStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
void FrontLoadEditLine(SSContext* ctx, SSEditLineRec* editor, const char* text);
void FrontRepost(SSContext* ctx, int flag);
void FrontUpdateExpressLine(SSContext* ctx);
void FrontPokeDialogs(SSContext* ctx, int32_t code, const char* text);
// Without the front end: nothing drawn or moved, 0, pages 0 and 0, "".
void FrontPostFrd(SSContext* ctx, int force);
void FrontCreateRowColWin(SSContext* ctx, unsigned long parent, int ignored, int top);
void FrontGorchEditLine(SSContext* ctx, SSEditLineRec* editor);
int FrontRepositionEditWindow(SSContext* ctx, SSWindowRec* w);
void FrontResetInCellEdit(SSContext* ctx, SSWindowRec* w);
int FrontScrollRows(SSContext* ctx, int32_t count);
int FrontScrollColumns(SSContext* ctx, int32_t count);
int FrontGetPageBreaks(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow);
void FrontGetPageNum(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol);
std::string FrontGetDspPageNum(SSContext* ctx, int32_t pageRow, int32_t pageCol);

// Dialog codes the sheet pokes.
inline constexpr int32_t kPokeSelection = 10301;
inline constexpr int32_t kPokeWholeColumns = 10303;  // after 10301: it holds whole columns
inline constexpr int32_t kPokeWholeRows = 10305;     // after 10301: whole rows, no columns
inline constexpr int32_t kPokeObjectList = 10306;  // objects deleted or renamed: the document path
inline constexpr int32_t kPokeObjectStatus = 10313;
inline constexpr int32_t kPokeExpressLine = 10316;
inline constexpr int32_t kPokeJavaPath = 10321;

}  // namespace gridwork
