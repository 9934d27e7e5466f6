// Showing another sheet or view in the current window (sheet_show.h). A cell
// being typed is settled first, the view loaded, the tab pressed and the open
// dialogs told the new place.
#include "interaction/sheet_show.h"

#include <cstring>
#include <string>

#include "display/tabs/sheet_tabs.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/edit_state.h"
#include "views/named_views.h"

namespace gridwork {

namespace {
constexpr size_t kMaxSheetText = 1024;
}  // namespace

MoxData SSMoxSetSheet(SSContext* ctx, MoxData sheet) {
  if (!WqIsString(sheet) || !ctx->curWin) return 0;
  const char* given = WqStrPtrFromDataPtr(sheet);
  if (!given || std::strlen(given) > kMaxSheetText) return 0;
  std::string text = given;
  if (text.find(':') == std::string::npos) text += ':';
  int length = 0;
  int16_t plate = 0;
  if (!IsPlatePrefix(ctx, text.c_str(), &length, &plate)) {
    length = 0;
    plate = 0;
  }
  // A cell being typed takes the current cell's address on the sheet when
  // its formula expects a reference; else it is accepted first.
  if (EditIsOpen(ctx->edit) && !ssPointModeOn(ctx)) {
    const SSCoord at = ctx->curWin->currentCell;
    if (ShouldSSBeInPointMode(ctx, EditLineOf(ctx->curWin))) {
      SSHandlePointMode(ctx, plate, at.row, at.column, at.row, at.column);
    } else if (AutoClose(ctx, nullptr) == 0) {
      SSPlatesDisplayIsOutOfDate(ctx, -1);
      return 0;
    }
  }
  if (LoadView(ctx, text.c_str() + length, plate)) {
    if (ctx->docGlobals->options & docopt::kShowPageBreaks) {
      SetFlag(ctx, ctxflag::kPageBreaksChanged);
      for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kRefit);
    }
    SSRepost(ctx, 1);
    ssPushPopTabs(ctx, given);
  }
  if (!EditIsOpen(ctx->edit)) {
    char address[64];
    getfullstrcord(ctx, address, sizeof address, ctx->curWin->currentCell);
    ssPokeDialogs(ctx, 10301, address);
    ssPokeDialogs(ctx, 10309, given);
  }
  return 0;
}

}  // namespace gridwork
