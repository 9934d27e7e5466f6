// Dialog resources: the text files of host/data/dialogs/ (docs/formats/
// dialog-resources.md) that STD_DIALOG$ builds a box from. One line a
// title, a help topic or a control; "%N" in a quoted text is the N-th text
// the caller gives (from 1). Grammar:
//   line    := "title" TEXT | "help" TEXT | KIND NAME TEXT [args] ["default"]
//              ["cancel"] ["on" PANEL] | "#" comment | empty
//   KIND    := label | field | noecho | toggle | radio | list | options |
//              scale | button | pixmaps | panel | editbox | table
//   args    := a second TEXT (the initial value, or the choices split at
//              "|", a table's column titles so), and for a scale LOW HIGH
//              [VALUE]
// A resource name is a plain name; a line that does not read fails the
// whole resource with its line number. A resource is read as a document is
// opened: a regular file, without blocking, of 1 MiB at most, with lines of
// 4096 bytes at most.
#include "dialog_resources.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "../internal/data_files.h"
#include "../internal/line_tokens.h"
#include "host/testing/dialogs_testing.h"

namespace host::dialogs {
namespace {

using host::internal::Token;
using host::internal::Tokenize;

std::string Fill(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      size_t j = i + 1;
      size_t n = 0;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
        n = n * 10 + static_cast<size_t>(text[j++] - '0');
      if (n >= 1 && n <= args.size()) out += args[n - 1];
      i = j - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  if (s.empty()) return parts;
  size_t from = 0;
  for (;;) {
    const size_t bar = s.find('|', from);
    parts.push_back(s.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return parts;
    from = bar + 1;
  }
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

bool ParseResource(std::istream& in, const std::vector<std::string>& args, Dialog* out,
                   std::string* error) {
  Dialog d;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<Token> t;
    auto fail = [&](const char* why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (line.size() > host::internal::kMaxDataLineBytes) return fail("the line is too long");
    if (!Tokenize(line, &t)) return fail("a text is not closed");
    if (t.empty()) continue;
    const std::string& word = t[0].text;
    if (word == "title" || word == "help") {
      if (t.size() != 2 || !t[1].quoted) return fail("a title or help line holds one text");
      (word == "title" ? d.title : d.help) = Fill(t[1].text, args);
      continue;
    }
    const auto kind = KindOfWord(word);
    if (!kind) return fail("not a control kind");
    // A name with a blank in it ("new word") is written quoted.
    if (t.size() < 3 || !t[2].quoted || t[1].text.empty())
      return fail("a control is a kind, a name and a text");
    Control c;
    c.kind = *kind;
    c.name = t[1].text;
    c.label = Fill(t[2].text, args);
    size_t i = 3;
    if (i < t.size() && t[i].quoted) {
      const std::string second = Fill(t[i++].text, args);
      if (c.kind == ControlKind::kRadio || c.kind == ControlKind::kList ||
          c.kind == ControlKind::kOptions || c.kind == ControlKind::kPixmaps ||
          c.kind == ControlKind::kTable)
        c.strings = Split(second);
      else
        c.value = second;
    }
    if (c.kind == ControlKind::kScale) {
      if (i + 1 >= t.size()) return fail("a scale has its low and high values");
      c.low = std::atoi(t[i].text.c_str());
      c.high = std::atoi(t[i + 1].text.c_str());
      i += 2;
    }
    for (; i < t.size(); ++i) {
      if (t[i].text == "default" && !t[i].quoted) {
        c.isDefault = true;
      } else if (t[i].text == "cancel" && !t[i].quoted) {
        c.isCancel = true;
      } else if (t[i].text == "on" && !t[i].quoted && i + 1 < t.size()) {
        c.panel = t[++i].text;
      } else if (!t[i].quoted && HoldsNumber(c.kind) && c.kind != ControlKind::kList &&
                 c.kind != ControlKind::kTable) {
        c.value = t[i].text;
      } else {
        return fail("a word the control does not take");
      }
    }
    if (HoldsNumber(c.kind) && c.value.empty()) c.value.assign(1, '0');
    d.controls.push_back(c);
  }
  *out = d;
  return true;
}

std::string ResourceFile(const std::string& name, const char* extension) {
  if (!PlainName(name)) return "";
  const char* dir = std::getenv("WQ_DIALOG_DIR");
  return std::string(dir && *dir ? dir : HOST_DATA_DIR "/dialogs") + "/" + name + extension;
}

bool LoadResource(const std::string& name, const std::vector<std::string>& args, Dialog* out,
                  std::string* error) {
  const std::string path = ResourceFile(name, ".dlg");
  if (path.empty()) {
    *error = "a dialog resource is named by a plain name";
    return false;
  }
  std::string text, why;
  if (!host::internal::ReadDataFile(path, &text, &why)) {
    *error = errno == ENOENT ? "no dialog resource " + name : name + ": " + why;
    return false;
  }
  std::istringstream in(text);
  if (!ParseResource(in, args, out, error)) {
    *error = name + ": " + *error;
    return false;
  }
  out->resource = name;
  return true;
}

}  // namespace host::dialogs

namespace hosttest {

int ReadDialogResourceText(const std::string& text, const std::vector<std::string>& args,
                           std::string* error) {
  std::istringstream in(text);
  host::dialogs::Dialog box;
  if (!host::dialogs::ParseResource(in, args, &box, error)) return -1;
  return static_cast<int>(box.controls.size());
}

}  // namespace hosttest
