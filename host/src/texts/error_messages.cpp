// WqErrorMessage, the host's error box. The stand-in has no screen: it
// composes the text the box would show and records the most recent ones for tests. The
// argument goes in place of the text's first "%s" (by plain replacement,
// never as a printf format) or on a line of its own after it.
#include <mutex>
#include <string>
#include <vector>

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
  Recorder& recorder = TheRecorder();
  std::lock_guard<std::mutex> guard(recorder.mu);
  if (recorder.shown.size() >= kKeptMessages) recorder.shown.erase(recorder.shown.begin());
  recorder.shown.push_back(std::move(message));
  return 0;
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
