// The catalogue in force and the lookups getStr and WqGetStr. The shipped
// file is read once, at the first lookup; a catalogue that a test replaces is
// kept (not freed) so that texts handed out from it stay valid, and the
// placeholders of unknown numbers are made once each and kept.
#include "message_catalogue.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace host::catalogue {
namespace {

#ifndef HOST_DATA_DIR
#define HOST_DATA_DIR "host/data"
#endif

const char kShippedFile[] = HOST_DATA_DIR "/messages.txt";

struct State {
  std::mutex mu;
  bool loaded = false;
  const Catalogue* current = nullptr;
  std::vector<std::unique_ptr<Catalogue>> kept;  // every catalogue ever in force
  std::map<int32_t, std::string> placeholders;
};

State& TheState() {
  static State* state = new State();
  return *state;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return !in.bad();
}

// Installs the catalogue read from the file; an unreadable file installs an
// empty one and is traced, so every lookup then gives placeholders.
bool InstallLocked(State& state, const std::string& path) {
  std::string text;
  const bool ok = ReadFile(path, text);
  if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), "cannot read the message catalogue");
  state.kept.push_back(std::make_unique<Catalogue>(ParseCatalogue(text, nullptr)));
  state.current = state.kept.back().get();
  state.loaded = true;
  return ok;
}

}  // namespace

const char* FindMessage(int32_t id) {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.mu);
  if (!state.loaded) InstallLocked(state, kShippedFile);
  const auto it = state.current->find(id);
  return it == state.current->end() ? nullptr : it->second.c_str();
}

const char* MessagePlaceholder(int32_t id) {
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.mu);
  auto it = state.placeholders.find(id);
  if (it == state.placeholders.end()) {
    it = state.placeholders.emplace(id, "[message " + std::to_string(id) + "]").first;
  }
  return it->second.c_str();
}

}  // namespace host::catalogue

extern "C" {

HOST_API int getStr(int32_t id, char* buffer) {
  using namespace host::catalogue;
  const char* text = FindMessage(id);
  const char* copy = text ? text : MessagePlaceholder(id);
  if (buffer) std::snprintf(buffer, WQ_MSG_TEXT_MAX + 1, "%s", copy);
  return text ? 0 : 1;
}

HOST_API const char* WqGetStr(int32_t id) {
  using namespace host::catalogue;
  const char* text = FindMessage(id);
  return text ? text : MessagePlaceholder(id);
}

}  // extern "C"

namespace hosttest {

bool UseMessageCatalogue(const std::string& path) {
  using namespace host::catalogue;
  State& state = TheState();
  std::lock_guard<std::mutex> guard(state.mu);
  return InstallLocked(state, path.empty() ? std::string(kShippedFile) : path);
}

std::vector<std::pair<int32_t, std::string>> ParseMessageCatalogue(const std::string& text,
                                                                   int* rejected) {
  const host::catalogue::Catalogue catalogue = host::catalogue::ParseCatalogue(text, rejected);
  return {catalogue.begin(), catalogue.end()};
}

std::string ShippedCataloguePath() { return host::catalogue::kShippedFile; }

}  // namespace hosttest
