// The host's text dictionaries for the spelling checker:
//   TEXT_GET_CURRENT_DICTS@()      [the word list of "wqLanguage", the user's
//                                  dictionary]: paths
//   TEXT_GET_USER_DICT_NAME@()     the user's dictionary, "user.dct" in the
//                                  home folder
//   TEXT_DICT_CREATE@(NAME [, WORDS [, REPLACE]])
//                                  the dictionary NAME (a plain file name in
//                                  the home folder, or a path this host gave)
//                                  made when missing; WORDS (a text or a
//                                  list) added, or with REPLACE its words;
//                                  its path
//   TEXT_GET_DICT_STRS$(DICTS, TEXT [, POS])
//                                  the first problem of TEXT at or after the
//                                  byte POS: [kind, start, length, word],
//                                  null for none; kind 0 a word repeated,
//                                  4 a word of letters and digits, 5 a word
//                                  no dictionary holds
// The word lists are Debian's (/usr/share/dict, "wamerican" and "wbritish";
// WQ_DICT_DIR names another folder). The user's and skip dictionaries are
// created 0600 and always written whole through the runtime's replacement,
// so a failed write leaves the old words. Loaded word sets are
// kept by path and read again when the file changes.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "host/prefs.h"
#include "runtime/file_replace.h"
#include "runtime/paths.h"

namespace host::texts {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kDictError = 4135;
constexpr int32_t kRepeated = 0, kLettersAndDigits = 4, kMisspelled = 5;

std::string HomeFolder() {
  if (const char* set = std::getenv("WQHOME"); set && *set) return set;
  const char* home = AGetWqHomeDir();
  return home ? home : ".";
}

std::string WordListFolder() {
  if (const char* set = std::getenv("WQ_DICT_DIR"); set && *set) return set;
  return "/usr/share/dict";
}

// The word list of the language: British for "british" or "en_GB", else
// American.
std::string LanguageList() {
  std::string lang = GetProfileByStr("wqLanguage");
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool british =
      lang.find("brit") != std::string::npos || lang.find("gb") != std::string::npos;
  return WordListFolder() + (british ? "/british-english" : "/american-english");
}

// A dictionary named by the module: a plain name lives in the home folder;
// a path is taken only when it is one this host gives (the home folder's
// files and the word lists), so no name reaches another folder.
std::string DictPath(const std::string& name) {
  if (name.empty()) MoxStrAbort(kDictError, "A dictionary needs a name", "TEXT_DICT_CREATE@");
  const std::string home = HomeFolder() + "/";
  if (name.find('/') == std::string::npos) {
    if (name == "." || name == "..") MoxStrAbort(kDictError, "Not a dictionary name", name.c_str());
    return home + name;
  }
  if (name.rfind(home, 0) == 0 && name.find('/', home.size()) == std::string::npos &&
      name.find("..") == std::string::npos)
    return name;
  MoxStrAbort(kDictError, "Not a dictionary name", name.c_str());
}

struct WordSet {
  struct timespec mtime {};
  off_t size = -1;
  std::unordered_set<std::string> words;
};

std::mutex gMutex;
std::map<std::string, std::shared_ptr<const WordSet>>* gSets =
    new std::map<std::string, std::shared_ptr<const WordSet>>();  // never destroyed

std::vector<std::string> ReadWords(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

std::shared_ptr<const WordSet> Load(const std::string& path) {
  struct stat st {};
  const bool present = ::stat(path.c_str(), &st) == 0;
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gSets->find(path);
  if (it != gSets->end()) {
    const WordSet& s = *it->second;
    if (!present && s.size < 0) return it->second;
    if (present && s.size == st.st_size && s.mtime.tv_sec == st.st_mtim.tv_sec &&
        s.mtime.tv_nsec == st.st_mtim.tv_nsec)
      return it->second;
  }
  auto set = std::make_shared<WordSet>();
  if (present) {
    set->mtime = st.st_mtim;
    set->size = st.st_size;
    for (std::string& w : ReadWords(path)) set->words.insert(std::move(w));
  }
  (*gSets)[path] = set;
  return set;
}

// Writes the words whole in place of the dictionary (0600).
void WriteWords(const std::string& path, const std::vector<std::string>& words) {
  std::string body;
  for (const std::string& w : words) body += w + "\n";
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  if (const int err = wqrt::ReplaceFile(path.c_str(), body, options); err != 0)
    MoxStrAbort(kDictError, "The dictionary cannot be written", std::strerror(err));
}

void MakeHomeFolder() {
  const std::string home = HomeFolder();
  if (::mkdir(home.c_str(), 0700) != 0 && errno != EEXIST)
    MoxStrAbort(kDictError, "The home folder cannot be made", home.c_str());
}

MoxData DictCreate(int32_t n, const MoxData* a) {
  const std::string path = DictPath(TextArg(n, a, 0));
  const MoxData words = Arg(n, a, 1);
  const bool replace = IntArg(n, a, 2) != 0;
  MakeHomeFolder();
  struct stat st {};
  const bool present = ::stat(path.c_str(), &st) == 0;
  if (present && !S_ISREG(st.st_mode)) MoxStrAbort(kDictError, "Not a dictionary", path.c_str());
  std::vector<std::string> added;
  if (WqIsArray(words)) {
    for (int32_t k = 0; k < WqArraySize(words); ++k) added.emplace_back(WqStrFromArray(words, k));
  } else if (words != 0) {
    added.emplace_back(TextArg(n, a, 1));
  }
  std::erase_if(added, [](const std::string& w) {
    return w.empty() || w.find('\n') != std::string::npos || w.find('\r') != std::string::npos;
  });
  if (!present || replace || !added.empty()) {
    std::vector<std::string> all =
        replace || !present ? std::vector<std::string>() : ReadWords(path);
    std::set<std::string> seen(all.begin(), all.end());
    for (const std::string& w : added)
      if (seen.insert(w).second) all.push_back(w);
    WriteWords(path, all);
  }
  return Text(path);
}

MoxData UserDictName(int32_t, const MoxData*) { return Text(HomeFolder() + "/user.dct"); }

MoxData CurrentDicts(int32_t, const MoxData*) {
  MoxData list = WqAddStrToArray(WqMakeArray(2), 0, LanguageList().c_str());
  return WqAddStrToArray(list, 1, (HomeFolder() + "/user.dct").c_str());
}

bool IsLetter(unsigned char c) { return std::isalpha(c) || c >= 0xC0; }

bool Known(const std::vector<std::shared_ptr<const WordSet>>& sets, const std::string& word) {
  std::string lower = word;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string stem = word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0
                         ? word.substr(0, word.size() - 2)
                         : std::string();
  for (const auto& s : sets) {
    if (s->words.count(word) || s->words.count(lower)) return true;
    if (!stem.empty() && s->words.count(stem)) return true;
  }
  return false;
}

MoxData Problem(int32_t kind, size_t start, const std::string& word) {
  MoxData p = WqAddIntToArray(WqMakeArray(4), 0, kind);
  p = WqAddIntToArray(p, 1, static_cast<int32_t>(start));
  p = WqAddIntToArray(p, 2, static_cast<int32_t>(word.size()));
  return WqAddStrToArray(p, 3, word.c_str());
}

MoxData DictStrs(int32_t n, const MoxData* a) {
  const MoxData dicts = Arg(n, a, 0);
  std::vector<std::shared_ptr<const WordSet>> sets;
  std::vector<std::string> names;
  if (WqIsArray(dicts)) {
    for (int32_t k = 0; k < WqArraySize(dicts); ++k) names.emplace_back(WqStrFromArray(dicts, k));
  } else if (dicts != 0) {
    names.push_back(TextArg(n, a, 0));
  }
  const std::string lists = WordListFolder() + "/";
  for (const std::string& name : names) {
    const bool wordList = name.rfind(lists, 0) == 0 && name.find("..") == std::string::npos &&
                          name.find('/', lists.size()) == std::string::npos;
    sets.push_back(Load(wordList ? name : DictPath(name)));
  }
  const std::string text = TextArg(n, a, 1);
  size_t i = static_cast<size_t>(std::max(0, IntArg(n, a, 2)));
  // The word before POS counts for a repetition.
  std::string previous;
  for (size_t k = 0; k < i && k < text.size();) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (!IsLetter(c)) {
      if (!std::isspace(c)) previous.clear();
      ++k;
      continue;
    }
    const size_t from = k;
    while (k < text.size() && (IsLetter(static_cast<unsigned char>(text[k])) || text[k] == '\''))
      ++k;
    previous = text.substr(from, k - from);
  }
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!IsLetter(c) && !std::isdigit(c)) {
      if (!std::isspace(c)) previous.clear();
      ++i;
      continue;
    }
    const size_t from = i;
    bool digits = false, letters = false;
    while (i < text.size()) {
      const auto d = static_cast<unsigned char>(text[i]);
      if (IsLetter(d)) {
        letters = true;
      } else if (std::isdigit(d)) {
        digits = true;
      } else if (!(d == '\'' && i + 1 < text.size() &&
                   IsLetter(static_cast<unsigned char>(text[i + 1])))) {
        break;
      }
      ++i;
    }
    const std::string word = text.substr(from, i - from);
    if (!letters) {
      previous.clear();
      continue;
    }
    if (digits) return Problem(kLettersAndDigits, from, word);
    if (!previous.empty() && strcasecmp(previous.c_str(), word.c_str()) == 0)
      return Problem(kRepeated, from, word);
    if (!Known(sets, word)) return Problem(kMisspelled, from, word);
    previous = word;
  }
  return 0;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"TEXT_DICT_CREATE@", &DictCreate},
    {"TEXT_GET_USER_DICT_NAME@", &UserDictName},
    {"TEXT_GET_CURRENT_DICTS@", &CurrentDicts},
    {"TEXT_GET_DICT_STRS$", &DictStrs},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DictionaryBuiltins() { return kBuiltins; }

}  // namespace host::texts
