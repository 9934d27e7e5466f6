// The macro command interface's record in the sheet context: the callback
// flags of the document's four callback settings, the macro window and the
// call counter of the command entry, the document naming and state flags of
// the file commands, the kept macro object and the two values kept for the
// Java client. Made zero-filled with the context; it owns no memory (the
// texts are bounded arrays), so the context's teardown needs nothing here.
//
// The deferred error of a running command lives in the display record
// (ctx->display.pendingError), which bellmsg writes too.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

// Paths and document names: at most this many characters.
inline constexpr int kMoxPathMax = 1024;

// Bits of SSMacroState::docFlags.
namespace docflag {
inline constexpr uint32_t kFileExists = 1u << 0;
inline constexpr uint32_t kLoading = 1u << 3;
inline constexpr uint32_t kClosing = 1u << 4;
inline constexpr uint32_t kNameChanged = 1u << 6;
inline constexpr uint32_t kSaving = 1u << 7;
inline constexpr uint32_t kRedisplayPending = 1u << 8;
inline constexpr uint32_t kDisplayRunning = 1u << 9;
inline constexpr uint32_t kNoNotice = 1u << 10;
inline constexpr uint32_t kRelativeLinkWriting = 1u << 11;
inline constexpr uint32_t kKeepCalcOff = 1u << 12;
inline constexpr uint32_t kProtectOverride = 1u << 14;  // LoadCell skips its protection check
inline constexpr uint32_t kArrayEntry = 1u << 15;       // LoadCell enters an array formula
inline constexpr uint32_t kNotWritable = 1u << 16;
inline constexpr uint32_t kShutDownPending = 1u
                                             << 17;  // close ended the task: free after the command
}  // namespace docflag

// The document's four callback macros (SSDocGlobals::callbackMacros) and the
// bits of their callbackFlags entries.
namespace callback {
inline constexpr int kDoubleClick = 0;
inline constexpr int kLoadCell = 1;
inline constexpr int kReturn = 2;
inline constexpr int kSelect = 3;
inline constexpr uint32_t kEnabled = 1u << 0;   // the document's macro runs
inline constexpr uint32_t kKept = 1u << 1;      // it is saved with the document
inline constexpr uint32_t kGlobal = 1u << 2;    // the process-wide macro runs
inline constexpr uint32_t kFromFile = 1u << 3;  // the name came with the document's file
}  // namespace callback

// The sixteen document values kept for the macro layer, in their order:
// three doubles, five integers, a text, an integer, five texts, an integer.
// Their meanings are the macro layer's; texts hold at most kMoxPathMax
// characters.
struct SSMacroDocValues {
  double reals[3];
  int32_t ints[5];
  char text[kMoxPathMax + 1];
  int32_t number;
  char texts[5][kMoxPathMax + 1];
  int32_t last;
};

struct SSMacroState {
  uint32_t callbackFlags[4];  // callback:: bits, by callback::k* index
  MoxData javaValues[2];      // freed when the document is reset or released
  // The Java client: selection notices wanted (non-zero), and the reset
  // deferral (0 none, 1 deferred, 2 a partial reset waits, 3 a full one).
  int16_t javaSelectionNotify;
  int32_t javaResetState;
  // Command entry.
  int32_t macroWinId;     // host window id that commands address
  int16_t savedWinIndex;  // current window index saved for the command
  int32_t overrideView;   // the view a command acts on, 0 for the window's own
  int32_t callCounter;    // incremented once per dispatched command
  // The argument of the dialog field whose default text 1004 makes.
  int32_t fieldArgument;
  // The kept macro object of command 1298: its two host words.
  int32_t moxObj[2];
  int32_t moxObjSet;
  // Document naming and state of the file commands.
  uint32_t docFlags;
  char linkPath[kMoxPathMax + 1];  // the path the last open came from
  SSMacroDocValues docValues;      // commands 1025 and 1026
};

// Non-zero while the host runs the Java thin client for this process.
extern int JavaMode;

}  // namespace gridwork
