// The screen, the bell and the busy pointer as the mail windows ask for
// them: GET_DISPLAY_WIDTH@() and GET_DISPLAY_HEIGHT@() the screen's size in
// pixels (1280 by 1024 without a display, as DISPLAY_SIZE@ answers);
// RING@() the bell; ALL_WINDOWS_BUSY@([ON]) the watch on every window of the
// calling task until it next waits for a message (a false ON leaves the
// pointers alone: they come back by themselves). PLAY_AUDIO@ refuses, sound
// being no part of this system (SUPPORTS_AUDIO@ answers 0).
#include <X11/Xlib.h>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../interpreter/value_ops.h"
#include "host/interpreter.h"
#include "host/x11.h"

namespace host::x11 {
namespace {

constexpr int32_t kNoDisplayWidth = 1280, kNoDisplayHeight = 1024;

MoxData DisplayWidthBuiltin(int32_t, const MoxData*) {
  Display* d = WqXOpenDisplay();
  return WqMakeIntData(d ? DisplayWidth(d, DefaultScreen(d)) : kNoDisplayWidth);
}

MoxData DisplayHeightBuiltin(int32_t, const MoxData*) {
  Display* d = WqXOpenDisplay();
  return WqMakeIntData(d ? DisplayHeight(d, DefaultScreen(d)) : kNoDisplayHeight);
}

MoxData Ring(int32_t, const MoxData*) {
  if (Display* d = WqXOpenDisplay()) {
    XBell(d, 0);
    XFlush(d);
  }
  return 0;
}

MoxData AllWindowsBusy(int32_t n, const MoxData* a) {
  if (n == 0 || host::interp::Truth(host::interp::Slot::Borrowed(a[0]))) XmPutHourglass();
  return 0;
}

MoxData PlayAudio(int32_t, const MoxData*) {
  MoxStrAbort(4135, "Audio is not part of this system", "PLAY_AUDIO@");
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"GET_DISPLAY_WIDTH@", &DisplayWidthBuiltin},
    {"GET_DISPLAY_HEIGHT@", &DisplayHeightBuiltin},
    {"RING@", &Ring},
    {"ALL_WINDOWS_BUSY@", &AllWindowsBusy},
    {"PLAY_AUDIO@", &PlayAudio},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DesktopBuiltins() { return kBuiltins; }

}  // namespace host::x11
