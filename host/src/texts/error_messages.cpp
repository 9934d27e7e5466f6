// WqErrorMessage and SuperMessage, the host's message display. The stand-in shows a message
// in the status line of the window (the calling task's first window when
// the window is 0) and on standard error; a text that starts with "!" rings
// the bell first, and "!" alone only rings it. The most recent messages are
// recorded for tests. The argument goes in place of the text's first "%s"
// (by plain replacement, never as a printf format) or on a line of its own
// after it.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/host_hooks.h"
#include "host/tasks.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

// The recorder keeps the most recent messages only.
constexpr size_t kKeptMessages = 1024;

struct Recorder {
  std::mutex mu;
  std::vector<hosttest::ShownMessage> shown;
};

Recorder& TheRecorder() {
  static Recorder* recorder = new Recorder();
  return *recorder;
}

std::string Compose(int32_t code, const std::string& argument, const std::string& text) {
  std::string body = text;
  if (body.empty() && code != 0) body = WqGetStr(code);
  if (argument.empty()) return body;
  const size_t slot = body.find("%s");
  if (slot != std::string::npos) return body.replace(slot, 2, argument);
  return body.empty() ? argument : body + "\n" + argument;
}

}  // namespace

extern "C" HOST_API int WqErrorMessage(int32_t window, int32_t code, const char* argument,
                                       const char* text) {
  hosttest::ShownMessage message;
  message.window = window;
  message.code = code;
  message.argument = argument ? argument : "";
  message.text = text ? text : "";
  message.shown = Compose(code, message.argument, message.text);
  std::string visible = message.shown;
  if (!visible.empty() && visible[0] == '!') {
    host::HookSlots().ringBell();
    visible.erase(0, 1);
  }
  if (!visible.empty()) {
    host::HookSlots().showStatusMessage(static_cast<int16_t>(window), DezoMyPid(), visible.c_str());
    std::fprintf(stderr, "%s\n", visible.c_str());
  }
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> guard(recorder.mu);
  if (recorder.shown.size() >= kKeptMessages) recorder.shown.erase(recorder.shown.begin());
  recorder.shown.push_back(std::move(message));
  return 0;
}

extern "C" HOST_API int SuperMessage(const char* text) {
  return WqErrorMessage(0, 0, nullptr, text);
}

extern "C" HOST_API int SystemMessage(const char* text) {
  return WqErrorMessage(0, 0, nullptr, text);
}

namespace hosttest {

std::vector<ShownMessage> ShownMessages() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> guard(recorder.mu);
  return recorder.shown;
}

void ClearShownMessages() {
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> guard(recorder.mu);
  recorder.shown.clear();
}

}  // namespace hosttest
