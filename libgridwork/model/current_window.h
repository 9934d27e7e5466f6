// Which window of the document is current: the one that drawing and most
// commands work on. SSSetCurWin switches without repainting; callers that
// work on another window switch back with SSResetCurWin, which makes the
// document's active window current again.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSCoord;
struct SSEditLineRec;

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
// (SSUpdateExpressLine) and the dialog pokes (ssPokeDialogs). The front end
// (interaction/front_end_hooks.cpp) installs them at load time.
struct SSFrontEndHooks {
  int (*callBack)(SSContext* ctx, int kind, const SSCoord* addr);
  void (*storeLastCell)(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
  void (*loadEditLine)(SSContext* ctx, SSEditLineRec* editor, const char* text);
  void (*repost)(SSContext* ctx, int flag);
  void (*updateExpressLine)(SSContext* ctx);
  void (*pokeDialogs)(SSContext* ctx, int32_t code, const char* text);
};
void SetFrontEndHooks(const SSFrontEndHooks& hooks);
// Each calls its hook; without the front end nothing is told (FrontCallBack
// gives 0, no macro started).
int FrontCallBack(SSContext* ctx, int kind, const SSCoord* addr);
void FrontStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
void FrontLoadEditLine(SSContext* ctx, SSEditLineRec* editor, const char* text);
void FrontRepost(SSContext* ctx, int flag);
void FrontUpdateExpressLine(SSContext* ctx);
void FrontPokeDialogs(SSContext* ctx, int32_t code, const char* text);

// Dialog codes the sheet pokes.
inline constexpr int32_t kPokeSelection = 10301;
inline constexpr int32_t kPokeWholeColumns = 10303;  // after 10301: it holds whole columns
inline constexpr int32_t kPokeWholeRows = 10305;     // after 10301: whole rows, no columns
inline constexpr int32_t kPokeObjectList = 10306;  // objects deleted or renamed: the document path
inline constexpr int32_t kPokeObjectStatus = 10313;
inline constexpr int32_t kPokeExpressLine = 10316;
inline constexpr int32_t kPokeJavaPath = 10321;

}  // namespace gridwork
