// The shell's side of what the floors below ask of it
// (interaction/shell_hooks.h): installed once at load time, before any
// context exists.
#include "interaction/shell_hooks.h"
#include "shell/doc_reload.h"
#include "shell/instance_life.h"
#include "shell/shutdown.h"

namespace gridwork {
namespace {

[[maybe_unused]] const bool installed =
    (SetShellHooks({&SSMoxExit, &SSShutDown, &::WqFreeSSXbyPID, &SSRevert}), true);

}  // namespace
}  // namespace gridwork
