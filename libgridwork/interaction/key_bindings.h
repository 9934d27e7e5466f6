// The key-binding table and the dispatch of logical key codes.
//
// The sheet interprets no physical key: the host translates key presses
// into logical codes, which reach SSHandleLogicalKeyEvent (through the
// work window's key handling or the macro layer); the scroll bars and
// pointer drags call DspFkey with the scroll codes. DspFkey maps a code to
// a row of `bindings` (key_bindings.def) and guards it: rows without bit 0
// are refused while a cell is edited, rows without bit 3 mark the document
// changed. A handler answers non-zero when the sheet changed and wants a
// display pass, 0 when only the edit line and the cell cursor need
// refreshing (SSRepost).
#pragma once

#include <array>
#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

using SSKeyHandler = int (*)(SSContext* ctx, int32_t argument);

struct SSKeyBinding {
  SSKeyHandler handler;  // null: no command on the row
  uint16_t flags;
  int16_t argument;
};

namespace keyflag {
inline constexpr uint16_t kWhileEditing = 0x1;
inline constexpr uint16_t kNoChange = 0x8;
}  // namespace keyflag

inline constexpr int kKeyBindingRows = 120;
extern const std::array<SSKeyBinding, kKeyBindingRows> bindings;

// One logical key code: codes up to the highest plain code through DspFkey,
// 3400-3403 the shift arrows; anything else 0.
int SSHandleLogicalKeyEvent(SSContext* ctx, int code);
// Dispatches one code through `bindings` with every guard.
int DspFkey(SSContext* ctx, int code);
// A logical key from the host as the macro layer delivers one: an open edit
// gets it first, else SSHandleLogicalKeyEvent; a non-zero result asks for a
// display pass, 0 reposts (SSRepost with 1) and flushes the display.
int ssLogicalKey(SSContext* ctx, int code);

// After a command: with flag the edit line is reloaded from the current
// cell; the current cell is shown (PostFrd) and the cell cursor drawn.
void SSRepost(SSContext* ctx, int flag);
// Point-mode cursor: kill clears the point-mark-drawn flag; a cell sets it
// and makes the point range that cell (the cell wins).
void KillAndDispEditCellCursor(SSContext* ctx, int kill, const SSCoord* cell);
// Writes the reference of the range into the formula being edited.
void PastePointModeInfo(SSContext* ctx, const SSRange* range);

// The handlers that live beside the table (each (context, argument)).
int DelKey(SSContext* ctx, int32_t argument);
int ClrKey(SSContext* ctx, int32_t argument);
int MarkKey(SSContext* ctx, int32_t argument);
int EscKey(SSContext* ctx, int32_t argument);
int UndoKey(SSContext* ctx, int32_t argument);
int MovKey(SSContext* ctx, int32_t argument);
int CopyKey(SSContext* ctx, int32_t argument);
int GotoMark(SSContext* ctx, int32_t direction);
int GotoSection(SSContext* ctx, int32_t direction);
int GotoGoto(SSContext* ctx, int32_t direction);
int GotoHelp(SSContext* ctx, int32_t argument);
int ClosKey(SSContext* ctx, int32_t argument);
int HelpKey(SSContext* ctx, int32_t argument);
int RetKey(SSContext* ctx, int32_t direction);
int CalcKey(SSContext* ctx, int32_t argument);
int PickKey(SSContext* ctx, int32_t argument);
int PostMenu(SSContext* ctx, int32_t argument);
int ReadOnly(SSContext* ctx, int32_t argument);
// Explains the cell when it is in a state worth explaining.
void HelpForCell(SSContext* ctx, int column, int32_t row, int sheet);
// Rows whose routine has a signature of its own: re-read the window
// geometry (40-42), repaint the window (32), redraw changed charts (92).
int SSRedefWindowKey(SSContext* ctx, int32_t argument);
int RegenKeyRow(SSContext* ctx, int32_t argument);
int DrawGraphsKey(SSContext* ctx, int32_t argument);

}  // namespace gridwork
