// Reader of the suite's profile file outside the host, and lookups in what it read.
//
// Grammar, one entry per line:  key ":" value
//   Empty lines, lines starting with ":" and lines without ":" are skipped;
//   key and value lose their surrounding blanks and tabs (the value of
//   "wqPrintShellCmd" is kept as written); an empty key skips the line.
// Lines count up to 2000 characters, keys and values up to 256 each; anything
// beyond is dropped. The list keeps the file's order; entries and their strings
// are owned by the runtime. A new read replaces the list head; the lists of
// earlier reads stay allocated for the process, since values handed out may
// still be in use.
#include "runtime/profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
RT_API StandaloneProfileEntry* standalone_profile = nullptr;
}

namespace wqrt {
namespace {

constexpr size_t kMaxLine = 2000;
constexpr size_t kMaxField = 256;
constexpr const char* kBlanks = " \t";
constexpr const char* kUntrimmedKey = "wqPrintShellCmd";

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// Reads one line without its newline, cut to kMaxLine; false at the end of the file.
bool ReadLine(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
  }
  return any;
}

void FreeList(StandaloneProfileEntry* e) {
  while (e != nullptr) {
    StandaloneProfileEntry* next = e->next;
    std::free(e->key);
    std::free(e->value);
    std::free(e);
    e = next;
  }
}

// Every list read, released only when the process ends.
class ProfileStore {
 public:
  ~ProfileStore() {
    for (StandaloneProfileEntry* head : lists_) FreeList(head);
  }
  void Keep(StandaloneProfileEntry* head) {
    try {
      lists_.push_back(head);
    } catch (const std::bad_alloc&) {
      // Unrecorded, the list simply lives until the process ends.
    }
  }

 private:
  std::vector<StandaloneProfileEntry*> lists_;
};

ProfileStore& Store() {
  static ProfileStore store;
  return store;
}

char* Duplicate(const std::string& s) {
  char* copy = static_cast<char*>(std::malloc(s.size() + 1));
  if (copy != nullptr) std::memcpy(copy, s.c_str(), s.size() + 1);
  return copy;
}

StandaloneProfileEntry* MakeEntry(const std::string& key, const std::string& value) {
  auto* e = static_cast<StandaloneProfileEntry*>(std::malloc(sizeof(StandaloneProfileEntry)));
  char* k = Duplicate(key);
  char* v = Duplicate(value);
  if (e == nullptr || k == nullptr || v == nullptr) {
    std::free(e);
    std::free(k);
    std::free(v);
    return nullptr;
  }
  *e = {nullptr, k, v};
  return e;
}

int Read(std::FILE* f, StandaloneProfileEntry*& head) {
  StandaloneProfileEntry** tail = &head;
  int stored = 0;
  std::string line;
  while (ReadLine(f, line)) {
    if (line.empty() || line[0] == ':') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, std::min(colon, kMaxField)));
    if (key.empty()) continue;
    std::string value = line.substr(colon + 1, kMaxField);
    if (key != kUntrimmedKey) value = Trim(value);
    StandaloneProfileEntry* e = MakeEntry(key, value);
    if (e == nullptr) return stored > 0 ? 2 : 1;
    *tail = e;
    tail = &e->next;
    ++stored;
  }
  return 0;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int standaloneReadProfile(const char* path) {
  standalone_profile = nullptr;
  std::FILE* f = path != nullptr ? std::fopen(path, "r") : nullptr;
  if (f == nullptr) return 1;
  StandaloneProfileEntry* head = nullptr;
  int result;
  try {
    result = wqrt::Read(f, head);
  } catch (const std::bad_alloc&) {
    result = head != nullptr ? 2 : 1;
  }
  std::fclose(f);
  if (head != nullptr) wqrt::Store().Keep(head);
  standalone_profile = head;
  return result;
}

RT_API const char* standaloneUPbyName(const char* key) {
  if (key == nullptr) return nullptr;
  for (const StandaloneProfileEntry* e = standalone_profile; e != nullptr; e = e->next)
    if (std::strcmp(e->key, key) == 0) return e->value;
  return nullptr;
}

RT_API char* standaloneFullTrim(char* out, const char* text) {
  if (out == nullptr) return nullptr;
  if (text == nullptr) {
    out[0] = '\0';
    return out;
  }
  const char* b = text + std::strspn(text, wqrt::kBlanks);
  size_t n = std::strlen(b);
  while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\t')) --n;
  std::memmove(out, b, n);
  out[n] = '\0';
  return out;
}

}  // extern "C"
