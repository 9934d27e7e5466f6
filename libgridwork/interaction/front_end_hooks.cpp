// The front end's side of what the floors below tell it (model/current_window.h):
// installed once at load time, before any context exists.
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/key_bindings.h"
#include "model/current_window.h"

namespace gridwork {
namespace {

[[maybe_unused]] const bool installed =
    (SetFrontEndHooks({&SSCallBack, &SSStoreLastCell, &LoadEditLine, &SSRepost,
                       &SSUpdateExpressLine, &ssPokeDialogs}),
     true);

}  // namespace
}  // namespace gridwork
