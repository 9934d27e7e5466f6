// The display's side of what the sheet objects ask of it
// (objects/display_calls.h): installed once at load time, before any context
// exists.
#include "display/formats/display_text.h"
#include "display/paint/area_regen.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/painter_services.h"
#include "display/pointer_shapes.h"
#include "display/row_heights.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "objects/display_calls.h"

namespace gridwork {
namespace {

// Fills the hook table through which the sheet objects reach the display's painting, measuring and
// pointer functions. The call sits in the initialiser of a namespace-scope constant, so it runs
// during the program's static initialisation, and the comma operator turns its result into the
// value true. Nothing reads the constant; it exists for the side effect, so this object must be
// linked in for the hooks to be set. The initialisers are designated, so they must keep the order
// in which the table declares its members, and a hook not named here gets the default value.
[[maybe_unused]] const bool installed = (SetObjectDisplayHooks({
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
                                         }),
                                         true);

}  // namespace
}  // namespace gridwork
