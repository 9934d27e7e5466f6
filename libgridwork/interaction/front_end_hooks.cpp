// The front end's side of what the floors below tell it (model/current_window.h):
// installed once at load time, before any context exists.
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/key_bindings.h"
#include "interaction/page_breaks.h"
#include "interaction/scroll_steps.h"
#include "model/current_window.h"

namespace gridwork {
namespace {

// Hands the lower layers a table of front end functions, so they can ask for scrolling, edit line
// updates or page breaks through pointers. The comma expression runs SetFrontEndHooks for its
// effect and yields true only to give the constant a value, which nothing here reads. The call
// therefore happens during static initialisation, and only if this object file is linked into the
// program. The designated initialisers must follow the order in which the record declares its
// fields, and a field left out takes its default.
[[maybe_unused]] const bool installed = (SetFrontEndHooks({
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
                                         }),
                                         true);

}  // namespace
}  // namespace gridwork
