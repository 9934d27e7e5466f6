// What the sheet tells the host's open dialogs and the Java thin client: a
// dialog code with a text, the selection state (notice 211), an object's
// status (notice 217), the express line, and the default texts of dialog
// fields. Nothing here keeps state beyond the per-context counter of
// LoadOneDefault's field 4.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "model/current_window.h"

namespace gridwork {

struct SSContext;

// Java client notices.
inline constexpr int32_t kNoticeSelection = 211;
inline constexpr int32_t kNoticePath = 214;
inline constexpr int32_t kNoticeObjectStatus = 217;

// Tells the dialogs (and the Java client) of a change: with a context the
// dialogs of its current window (the parasite dialogs of its task when a
// Java client serves the window); without one the dialogs of every window.
void ssPokeDialogs(SSContext* ctx, int32_t code, const char* text);
// Tells the open dialogs (code 10301) the full text of the first selected
// range; an empty selection tells nothing.
void ssPokeMarks(SSContext* ctx);
// Notice 211 to the Java client, when it wants selection notices.
void ssJavaSelectionNotify(SSContext* ctx);
// Notice 217 for the object name, when the client wants selection notices.
void ssJavaObjStatusNotify(SSContext* ctx, const char* name);
// One {first column, row, sheet, last column, row, sheet} array per mark;
// 0 when there are no marks. The caller owns the array.
MoxData ssJavaGetSelections(SSContext* ctx);
// Pokes code 10316 with the selected ranges, "," and the current cell.
void SSUpdateExpressLine(SSContext* ctx);
// The text in the current window's status line (when it has a host
// window); the window's status memory becomes -1.
void SSUpdateStatusMessage(SSContext* ctx, const char* text);
// A pending macro error in the status line ("argument:" first when there
// is one), then forgotten; nothing when none is pending.
void ssPostErrorMessage(SSContext* ctx);
// The default text (at most length - 1 bytes) of a dialog field.
void LoadOneDefault(SSContext* ctx, int code, char* text, int length);

}  // namespace gridwork
