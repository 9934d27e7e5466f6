// Least bodies (weak, so that the real service wins once it lands) of the neighbouring services in mox_neighbours.h: each does
// the smallest thing that keeps its callers correct, nothing more.
#include "commands/mox_neighbours.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "host/files.h"
#include "host/selection.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_open.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "state/macro_state.h"

namespace gridwork {

// LoadCell: model/typed_input.cpp.

__attribute__((weak)) int ssPasteSpecialAllowed(SSContext* ctx) {
  const int mode = ctx->docGlobals ? ctx->docGlobals->clipState : 0;
  return mode == 1 && ssIOwnSelection(ctx) ? 1 : 0;
}
// Until the column commands land every selection has the standard width.
__attribute__((weak)) int SSGetColWidths(SSContext* ctx, int32_t /*view*/, const char* /*text*/) {
  return ctx->docColWidth;
}

__attribute__((weak)) int MakeAbsolutePathname(char* out, const char* path, int /*flag*/) {
  std::string absolute;
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return -1;
    absolute = std::string(cwd) + "/";
  }
  absolute += path;
  if (absolute.size() > static_cast<size_t>(kMoxPathMax)) return -1;
  std::memcpy(out, absolute.c_str(), absolute.size() + 1);
  return 0;
}

__attribute__((weak)) int WqChmodValueFromCodes(const char* /*path*/, int groupCode, int othersCode) {
  auto bits = [](int code) { return code >= 2 ? 6 : code == 1 ? 4 : 0; };
  return 0600 | (bits(groupCode) << 3) | bits(othersCode);
}

__attribute__((weak)) void FSPokeAll(const char* /*path*/, int /*what*/) {}

__attribute__((weak)) MoxData WqTaskCreateMoxObject(TaskId /*task*/, int32_t /*high*/, int32_t /*low*/,
                                                    int32_t /*flag*/) {
  return 0;
}
__attribute__((weak)) const int32_t* MoxObjPtr(MoxData /*value*/) { return nullptr; }

__attribute__((weak)) void SSPreviewExit(SSContext* /*ctx*/) {}
__attribute__((weak)) void ssDoWinXferIn(SSContext* /*ctx*/, const void* /*body*/, int /*option*/) {
}
__attribute__((weak)) void ssDoWinXferPaste(SSContext* /*ctx*/) {}
__attribute__((weak)) int32_t SSMoxMacroId(SSContext* /*ctx*/, int32_t local) { return local; }
__attribute__((weak)) void SSCloseAllChartObjs(SSContext* /*ctx*/) {}

}  // namespace gridwork
