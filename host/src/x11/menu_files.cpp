// Menu files. Grammar, one line each:
//   menu TEXT                               a menu of the bar, its title
//   item TEXT MACRO [TEXT] [label MACRO]    an item: its label, the macro it
//                                           starts, the key shown beside it,
//                                           the macro that answers its label
//   separator                               a line between items
//   close MACRO                             what the window manager's close runs
//   # comment, or an empty line
// Items and separators belong to the last menu above them. A menu file is
// read as a document is opened: a regular file, without blocking, of 1 MiB at
// most; a line holds 4096 bytes at most and a title or label 255.
#include "menu_files.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "../internal/data_files.h"
#include "../internal/line_tokens.h"
#include "host/testing/x11_testing.h"
#include "host/texts.h"

namespace host::x11 {
namespace {

using host::internal::Token;
using host::internal::Tokenize;

// A title, label or key text is drawn in one piece on the bar or a pull-down.
constexpr size_t kMaxText = 255;

bool MacroName(const Token& t) {
  if (t.quoted || t.text.empty() || t.text.size() > 63) return false;
  for (char c : t.text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '@' && c != '$')
      return false;
  return true;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

bool ParseMenuFile(std::istream& in, MenuFile* out, std::string* error) {
  MenuFile f;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const char* why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    std::vector<Token> t;
    if (line.size() > host::internal::kMaxDataLineBytes) return fail("the line is too long");
    if (!Tokenize(line, &t)) return fail("a text is not closed");
    if (t.empty()) continue;
    for (const Token& token : t)
      if (token.quoted && token.text.size() > kMaxText) return fail("a text is too long");
    const std::string& word = t[0].quoted ? std::string() : t[0].text;
    if (word == "menu") {
      if (t.size() != 2 || !t[1].quoted || t[1].text.empty()) return fail("a menu has one title");
      f.menus.push_back(Menu{t[1].text, {}});
    } else if (word == "item" || word == "separator") {
      if (f.menus.empty()) return fail("an item comes after its menu");
      MenuItem item;
      if (word == "separator") {
        if (t.size() != 1) return fail("a separator takes nothing");
        item.separator = true;
      } else {
        if (t.size() < 3 || !t[1].quoted || !MacroName(t[2]))
          return fail("an item is a text and a macro name");
        item.label = t[1].text;
        item.macro = t[2].text;
        size_t i = 3;
        if (i < t.size() && t[i].quoted) item.accel = t[i++].text;
        if (i + 1 < t.size() && !t[i].quoted && t[i].text == "label" && MacroName(t[i + 1])) {
          item.labelMacro = t[i + 1].text;
          i += 2;
        }
        if (i != t.size()) return fail("a word the item does not take");
      }
      f.menus.back().items.push_back(item);
    } else if (word == "close") {
      if (t.size() != 2 || !MacroName(t[1])) return fail("close names one macro");
      f.closeMacro = t[1].text;
    } else {
      return fail("not a menu line");
    }
  }
  *out = std::move(f);
  return true;
}

std::shared_ptr<const MenuFile> LoadMenuFile(const std::string& name) {
  if (!PlainName(name)) return nullptr;
  const char* dir = std::getenv("WQ_MENU_DIR");
  const std::string path =
      std::string(dir && *dir ? dir : HOST_DATA_DIR "/menus") + "/" + name + ".menu";
  static std::mutex mu;
  static auto* files = new std::map<std::string, std::shared_ptr<const MenuFile>>();  // by path
  std::lock_guard<std::mutex> guard(mu);
  if (auto it = files->find(path); it != files->end()) return it->second;
  auto f = std::make_shared<MenuFile>();
  std::string text, error;
  std::shared_ptr<const MenuFile> loaded;
  std::istringstream in;
  const bool read = host::internal::ReadDataFile(path, &text, &error);
  if (read) in.str(text);
  if (read && ParseMenuFile(in, f.get(), &error) && !f->menus.empty())
    loaded = f;
  else if (WQTrace)
    WQTracer("menu file %s: %s\n", path.c_str(), error.c_str());
  (*files)[path] = loaded;
  return loaded;
}

}  // namespace host::x11

namespace hosttest {

int ReadMenuFileText(const std::string& text, std::string* error) {
  std::istringstream in(text);
  host::x11::MenuFile file;
  if (!host::x11::ParseMenuFile(in, &file, error)) return -1;
  return static_cast<int>(file.menus.size());
}

}  // namespace hosttest
