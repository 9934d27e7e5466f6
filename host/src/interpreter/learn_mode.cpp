// Learn mode: the macro recorder's switch, the recorded lines, and the
// symbol names the recorder writes calls with (by id and macro language,
// falling back to language 0).
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "host/testing/interpreter_testing.h"
#include "interpreter_state.h"

extern "C" {
HOST_API int32_t MoxLanguage = 0;
}

namespace host::interp {
namespace {

struct Recorder {
  bool learning = false;
  std::vector<hosttest::RecordedLine> lines;
  std::map<std::pair<int32_t, int32_t>, std::string> symbols;  // (id, language) -> name
};

Recorder& Rec() {
  static auto* recorder = new Recorder();  // never destroyed
  return *recorder;
}

using Guard = std::lock_guard<SpinLock>;

}  // namespace
}  // namespace host::interp

using namespace host::interp;

extern "C" {

int IsMoxInLearnMode(void) {
  Guard guard(InterpreterLock());
  return Rec().learning ? 1 : 0;
}

void MoxRecord(int32_t kind, const char* line) {
  Guard guard(InterpreterLock());
  if (Rec().learning) Rec().lines.push_back({kind, line ? line : ""});
}

const char* MoxSymbolNameFromId(int32_t id, int32_t language) {
  Guard guard(InterpreterLock());
  const auto& symbols = Rec().symbols;
  auto it = symbols.find({id, language});
  if (it == symbols.end()) it = symbols.find({id, 0});
  return it == symbols.end() ? "" : it->second.c_str();
}

}  // extern "C"

namespace hosttest {

void SetLearnMode(bool on) {
  Guard guard(InterpreterLock());
  Rec().learning = on;
}

std::vector<RecordedLine> RecordedLines() {
  Guard guard(InterpreterLock());
  return Rec().lines;
}

void ClearRecordedLines() {
  Guard guard(InterpreterLock());
  Rec().lines.clear();
}

void DefineMoxSymbol(int32_t id, const std::string& name, int32_t language) {
  Guard guard(InterpreterLock());
  Rec().symbols[{id, language}] = name;
}

void ClearMoxSymbols() {
  Guard guard(InterpreterLock());
  Rec().symbols.clear();
}

}  // namespace hosttest
