// The pokes of a dialog box: read from their message, kept for DB_GET_POKE@
// and given to the box's poke controls.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../internal/host_messages.h"
#include "dialog_box_window.h"
#include "dialog_window.h"
#include "host/notices.h"

namespace host::dialogs::box_window {

// Carries a poke from its raw message to the controls that show it. ReadPoke checks and unpacks
// the message, KeepPoke and TakePending queue pokes between displays under pendingMu_, and
// ApplyPoke writes the text into the live box, then runs the callbacks and repaints.
void KeepForReading(Dialog& box, const PokeText& poke) {
  if (box.pokes.size() >= kKeptPokes) box.pokes.erase(box.pokes.begin());
  box.pokes.push_back({poke.code, poke.text});
}

bool ReadPoke(const void* data, int32_t length, PokeText* out) {
  TmDialogPoke head{};
  if (!data || length < static_cast<int32_t>(sizeof head)) return false;
  std::memcpy(&head, data, sizeof head);
  // Subtracting from length, already known to cover the header, avoids the overflow that adding to
  // an untested textLength could cause.
  if (head.textLength < 0 || head.textLength > length - static_cast<int32_t>(sizeof head))
    return false;
  out->code = head.code;
  out->text.assign(static_cast<const char*>(data) + sizeof head,
                   static_cast<size_t>(head.textLength));
  return true;
}

void BoxWindow::ApplyPoke(const PokeText& poke, bool kept) {
  std::vector<std::string> callbacks;
  bool taken = false;
  WithDialog(id_, [&](Dialog& box) {
    if (!box.acceptPokes) return;
    taken = true;
    // A poke already kept on arrival must not enter box.pokes twice.
    if (!kept) KeepForReading(box, poke);
    for (Control& c : box.controls)
      if (IsPokeControl(c)) {
        c.value = poke.text;
        // Callbacks are only collected here and run after the loop, since one may change the
        // controls being walked.
        callbacks.push_back(c.callback);
      }
  });
  if (!taken) return;
  for (const std::string& callback : callbacks) RunControlCallback(id_, callback);
  Sync();
  Paint();
}

void BoxWindow::KeepPoke(PokeText poke) {
  std::lock_guard<std::mutex> guard(pendingMu_);
  if (pending_.size() >= kKeptPokes) pending_.erase(pending_.begin());
  pending_.push_back(std::move(poke));
}

std::vector<PokeText> BoxWindow::TakePending() {
  std::lock_guard<std::mutex> guard(pendingMu_);
  // The exchange empties the queue under the same lock, so a poke is handed out once.
  return std::exchange(pending_, {});
}

}  // namespace host::dialogs::box_window
