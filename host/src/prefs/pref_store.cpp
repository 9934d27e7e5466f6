// Preference texts by code and their readers. Every text ever handed out is
// kept (interned) so that a pointer from GetProfileByCode stays valid after
// the preference changes; preferences change rarely, so the set stays small.
// Named preferences (user-profile keys) live beside the numbered ones. The
// file named by WQ_PREFS_FILE is loaded at the first call.
#include "pref_store.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "host/prefs.h"
#include "host/testing/prefs_testing.h"

namespace host::prefs {
namespace {

// The read recorder keeps the most recent codes only.
constexpr size_t kKeptReads = 4096;

// mu guards the other members. values and named point into interned, whose set nodes stay put when
// more texts are inserted, and nothing here erases from it. Neither map ever holds an empty text,
// since the setters erase the entry instead, so a missing entry and an empty preference are the
// same thing.
struct Store {
  std::mutex mu;
  std::map<int32_t, const std::string*> values;
  std::map<std::string, const std::string*> named;
  std::set<std::string> interned;
  std::vector<int32_t> reads;
};

void LoadFromEnvironment();

// Gives the store without triggering the load, for LoadFromEnvironment. The object is never
// deleted, so text pointers remain usable even while static objects are destroyed at exit.
Store& RawStore() {
  static Store* store = new Store();
  return *store;
}

// The store, with the environment's file loaded on the first call.
Store& TheStore() {
  // Other threads wait here until the load has finished. The loader must not come back through
  // TheStore, because entering the same call_once from inside it would deadlock.
  static std::once_flag loaded;
  std::call_once(loaded, LoadFromEnvironment);
  return RawStore();
}

// Stores the text; true when the preference changed.
bool Put(Store& store, int32_t code, const std::string& text) {
  std::lock_guard<std::mutex> guard(store.mu);
  const auto it = store.values.find(code);
  // An empty text removes the entry, and counts as a change only if there was one.
  if (text.empty()) {
    if (it == store.values.end()) return false;
    store.values.erase(it);
    return true;
  }
  // Setting the text it already has is no change, so Set sends no notice for it.
  if (it != store.values.end() && *it->second == text) return false;
  store.values[code] = &*store.interned.insert(text).first;
  return true;
}

// Put has released the mutex by the time the notice goes out. The mutex is not recursive, so a
// notice sent under it would deadlock as soon as a receiver read a preference on the same thread.
void Set(Store& store, int32_t code, const std::string& text) {
  if (Put(store, code, text)) NotifyInterestedTasks(code, false);
}

// Unlike Set, this sends no notice; the interest table deals in codes only.
void SetNamed(Store& store, const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> guard(store.mu);
  if (text.empty()) {
    store.named.erase(key);
  } else {
    store.named[key] = &*store.interned.insert(text).first;
  }
}

bool IsKeyStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Names end in a kind mark as the macros write them ("kd5_data_dir@",
// "limited_om_session!", "name$").
bool IsKeyChar(char c) {
  return IsKeyStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '!' || c == '$';
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// One line "code<blank or '='>text" or "key<blank or '='>text"; comment and
// empty lines give neither a code nor a key.
bool ParseLine(const std::string& raw, int32_t& code, std::string& key, std::string& text) {
  // Code 0 means "no code" to LoadFile, so it is set before any return, and a numbered line may
  // not use 0.
  code = 0;
  key.clear();
  const std::string line = Trimmed(raw);
  if (line.empty() || line[0] == '#') return true;
  size_t i = 0;
  if (IsKeyStart(line[0])) {
    while (i < line.size() && IsKeyChar(line[i])) ++i;
  } else {
    int64_t number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      number = number * 10 + (line[i++] - '0');
      // Checked after each digit, so number never gets far past the 32-bit range and cannot
      // overflow its 64 bits: 2147483647 is accepted, 2147483648 is refused at its last digit.
      if (number > INT32_MAX) return false;
    }
    // i is 0 when the line starts with neither a letter nor a digit, as in "-5 x" or "=x".
    if (i == 0 || number == 0) return false;
    code = static_cast<int32_t>(number);
  }
  // The name or number must end at a blank, a '=' or the end of the line, so "12abc" is refused,
  // and the code already taken from it is withdrawn.
  if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '=') {
    code = 0;
    return false;
  }
  if (code == 0) key = line.substr(0, i);
  size_t rest = i;
  while (rest < line.size() && (line[rest] == ' ' || line[rest] == '\t')) ++rest;
  // Only one '=' is a separator; later ones belong to the text. "12 = a=b" gives code 12 and
  // "a=b", while "12" or "12 =" gives an empty text, which clears the preference.
  if (rest < line.size() && line[rest] == '=') ++rest;
  text = Trimmed(line.substr(rest));
  return true;
}

// Lines take effect as they are read: a later line for the same code or key wins, and a malformed
// one is counted without undoing the others. False means the file could not be opened, and
// *rejected is then left alone.
bool LoadFile(Store& store, const std::string& path, int* rejected) {
  std::ifstream in(path);
  if (!in) return false;
  int bad = 0;
  std::string line;
  while (std::getline(in, line)) {
    int32_t code;
    std::string key, text;
    if (!ParseLine(line, code, key, text)) {
      ++bad;
    } else if (code != 0) {
      Set(store, code, text);
    } else if (!key.empty()) {
      SetNamed(store, key, text);
    }
  }
  if (rejected) *rejected = bad;
  return true;
}

void LoadFromEnvironment() {
  const char* path = std::getenv("WQ_PREFS_FILE");
  if (!path || !*path) return;
  int rejected = 0;
  if (!LoadFile(RawStore(), path, &rejected)) {
    std::fprintf(stderr, "%s: %s\n", path, "cannot read the preferences file");
  } else if (rejected > 0) {
    std::fprintf(stderr, "%s: %d %s\n", path, rejected, "malformed preference lines skipped");
  }
}

// The caller holds store.mu. The oldest code is dropped from the front once the list is full, so
// reads stays in the order of reading.
void NoteRead(Store& store, int32_t code) {
  if (store.reads.size() >= kKeptReads) store.reads.erase(store.reads.begin());
  store.reads.push_back(code);
}

}  // namespace

void SetByCode(int32_t code, const std::string& text) { Set(TheStore(), code, text); }
void SetByName(const std::string& key, const std::string& text) { SetNamed(TheStore(), key, text); }

std::string PreferencesFileText() {
  // The text is taken by value, so replacing its line breaks leaves the interned original as it
  // was.
  auto line = [](const std::string& name, std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return name + " " + text + "\n";
  };
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  std::string out;
  for (const auto& [code, text] : store.values) out += line(std::to_string(code), *text);
  for (const auto& [key, text] : store.named) out += line(key, *text);
  return out;
}

std::string PreferencesFilePath() {
  const char* path = std::getenv("WQ_PREFS_FILE");
  return path ? path : "";
}

}  // namespace host::prefs

using namespace host::prefs;

extern "C" {

HOST_API const char* GetProfileByCode(int32_t code) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  // Recorded before the lookup, so reads of unset codes are listed too. GetProfileByStr records
  // nothing.
  NoteRead(store, code);
  const auto it = store.values.find(code);
  return it == store.values.end() ? "" : it->second->c_str();
}

HOST_API const char* GetProfileByStr(const char* key) {
  if (!key) return "";
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  const auto it = store.named.find(key);
  return it == store.named.end() ? "" : it->second->c_str();
}

// Reads four numbers separated by blanks or commas: "10,20 300,400" gives x 10, y 20, width 300,
// height 400 and returns 0. With fewer, as in "10,20", the rest are set to 0 and the result is 1.
// Null output pointers are skipped.
HOST_API int getProfileSizePos(int32_t code, int32_t* x, int32_t* y, int32_t* width,
                               int32_t* height) {
  std::string text;
  {
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.mu);
    NoteRead(store, code);
    const auto it = store.values.find(code);
    if (it != store.values.end()) text = *it->second;
  }
  int32_t values[4] = {0, 0, 0, 0};
  int read = 0;
  const char* p = text.c_str();
  while (read < 4) {
    while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // Stops where no number begins or one does not fit 32 bits; the values read before it are
    // kept.
    if (end == p || v < INT32_MIN || v > INT32_MAX) break;
    values[read++] = static_cast<int32_t>(v);
    p = end;
  }
  int32_t* outs[4] = {x, y, width, height};
  for (int i = 0; i < 4; ++i) {
    if (outs[i]) *outs[i] = values[i];
  }
  return read == 4 ? 0 : 1;
}

}  // extern "C"

namespace hosttest {

void SetPreference(int32_t code, const std::string& text) { Set(TheStore(), code, text); }

void SetPreferenceByName(const std::string& key, const std::string& text) {
  SetNamed(TheStore(), key, text);
}

void ClearPreferences() {
  // TheStore runs the environment load first, so that load cannot refill the store after the
  // clearing. The interned texts stay, since callers may still hold pointers to them.
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  store.values.clear();
  store.named.clear();
}

// Adds to the preferences already set, those of the environment's file included, and overrides the
// ones it names.
bool LoadPreferencesFile(const std::string& path, int* rejected) {
  return LoadFile(TheStore(), path, rejected);
}

std::vector<int32_t> PreferencesRead() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  return store.reads;
}

void ClearPreferencesRead() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.mu);
  store.reads.clear();
}

}  // namespace hosttest
