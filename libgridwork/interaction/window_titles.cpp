// Window titles, the window-manager requests and the default font's
// measures (host_windows.h).
#include <cstdio>
#include <cstring>

#include "display/paint/cell_text_measure.h"
#include "display/window_sizing.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "interaction/host_windows.h"
#include "model/attr_accessors.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/fault_hook.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/units.h"

namespace gridwork {
namespace {

// The limit applies to the translated prefix alone; the document name and the window number are
// added afterwards and are not cut.
constexpr size_t kPrefixMax = 1025;

// A null or empty startup title falls back to the document name.
std::string ShortName(SSContext* ctx) {
  const char* s = ctx->startup.shortTitle;
  return s && *s ? s : ssDocText(ctx, textbuf::kDocName);
}

std::string Numbered(const std::string& text, int n) {
  // Sixteen bytes are enough for the colon, a 32-bit int of up to 11 characters and the
  // terminator.
  char number[16];
  std::snprintf(number, sizeof number, ":%d", n);
  return text + number;
}

}  // namespace

// n is the window's number counted from 1, and 0 leaves the number out. A read-only "Budget" with
// n = 2 gets the title "(Read Only) Budget:2"; the icon text never carries the prefix.
void ssGetWinTitle(SSContext* ctx, int n, std::string* title, std::string* icon) {
  std::string prefix;
  if (ctx->startup.writable == 0 || TestFlag(ctx, ctxflag::kReadOnly)) {
    prefix = XLT("(Read Only) ");
    if (prefix.size() > kPrefixMax) prefix.resize(kPrefixMax);
  }
  const std::string name = ssDocText(ctx, textbuf::kWindowTitle);
  if (n > 0) {
    *icon = Numbered(ShortName(ctx), n);
    *title = Numbered(prefix + name, n);
  } else {
    *icon = ShortName(ctx);
    *title = prefix + name;
  }
}

void UpdateWinTitle(SSContext* ctx, int n, int exact) {
  std::string title, icon;
  ssGetWinTitle(ctx, n, &title, &icon);
  // With exact set, n is itself the index, so (0, 1) titles window 0 without a number. Otherwise
  // (3, 0) titles the window at index 2 with ":3".
  const int index = exact ? n : (n > 0 ? n - 1 : 0);
  if (!ctx->windows || index < 0 || index >= ctx->winCount) return;
  const int16_t host = ctx->windows[index].hostWindow;
  if (host < 1) return;
  TmNewTitle(host, TestFlag(ctx, ctxflag::kEmbedded) ? "" : title.c_str(), icon.c_str());
}

void RetitleAll(SSContext* ctx) {
  // A single window carries no number, so it needs the exact form.
  if (ctx->winCount == 1) {
    UpdateWinTitle(ctx, 0, 1);
    return;
  }
  for (int i = 0; i < ctx->winCount; ++i) UpdateWinTitle(ctx, i + 1, 0);
}

}  // namespace gridwork
