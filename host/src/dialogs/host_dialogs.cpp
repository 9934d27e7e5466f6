// The host's own dialogs the modules call, each a box of the dialog service
// built from a resource of host/data/dialogs/ and shown as an X window:
//   SAVE_AS_DLG@(PROPOSED, EXTENSION): the path to save under ("" when the
//     user cancelled); a name without an extension takes EXTENSION, and an
//     existing file is replaced only when the user says so.
//   SPECIAL_CHARS@(FONTS, CALLBACK): the characters of one of the fonts
//     named ("Courier" and "Symbol" when none is); Insert calls
//     CALLBACK(CHARACTER, FONT_NAME) and the box stays until Close. 1 when a
//     character was inserted.
//   PASTE_DLG$(LABELS, TYPES [, TITLE]): the format and the file of a paste
//     from a file, [TYPE, PATH] (the type of the chosen label), 0 when
//     cancelled.
//   HDRFTR2_DLG_(RESOURCE, DATA, INFO, UNITS): the margins of a HDRFTR_DATA_
//     record (inches, shown in the user's unit: UNITS " (cm)" or
//     " (inches)"), its three toggles and the header and footer texts of the
//     HDRFTR_INFO record; the changed record with the changed HDRFTR_INFO as
//     an eleventh element, 0 when cancelled.
// A value the box refuses is told in an error box and the box shows again.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "dialog_resources.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kDialogError = 4135;

// A box of the resource, in the dialog table; aborts the macro when the
// resource cannot be read.
int32_t NewBox(const std::string& resource) {
  Dialog d;
  std::string error;
  if (!LoadResource(resource, {}, &d, &error))
    MoxStrAbort(kDialogError, "The dialog cannot be built", error.c_str());
  d.owner = DezoMyPid();
  return AddDialog(std::move(d));
}

// Removes the box however the builtin ends.
struct BoxScope {
  int32_t id;
  ~BoxScope() { RemoveDialog(id); }
};

void Set(int32_t id, const std::string& name, const std::string& value) {
  WithDialog(id, [&](Dialog& d) {
    if (Control* c = FindControl(d, name)) c->value = value;
  });
}

void SetStrings(int32_t id, const std::string& name, std::vector<std::string> strings) {
  WithDialog(id, [&](Dialog& d) {
    if (Control* c = FindControl(d, name)) c->strings = std::move(strings);
  });
}

std::string Value(int32_t id, const std::string& name) {
  std::string value;
  WithDialog(id, [&](Dialog& d) {
    if (Control* c = FindControl(d, name)) value = c->value;
  });
  return value;
}

// Shows the box; the exit control, "" when cancelled.
std::string Show(int32_t id) {
  if (!ShowDialog(id, "dialog")) return "";
  auto box = CopyOfDialog(id);
  return box && !box->cancelled ? box->exitControl : "";
}

void Refuse(const std::string& text) { ShowMessage("error", "Error", {text}, {"OK"}); }

std::string CurrentFolder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// The texts of an array (none for anything else).
std::vector<std::string> Texts(MoxData array) {
  std::vector<std::string> texts;
  for (int32_t i = 0; WqIsArray(array) && i < WqArraySize(array); ++i) {
    const char* t = WqStrFromArray(array, i);
    texts.emplace_back(t ? t : "");
  }
  return texts;
}

// ---- SAVE_AS_DLG@ ----

std::vector<std::string> FilesWith(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) &&
        (extension.empty() || entry.path().extension() == "." + extension))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

MoxData SaveAs(int32_t n, const MoxData* a) {
  const std::string proposed = TextArg(n, a, 0);
  std::string extension = TextArg(n, a, 1);
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  const std::filesystem::path path(proposed);
  std::string folder = path.has_parent_path() ? path.parent_path().string() : CurrentFolder();
  const BoxScope box{NewBox("saveas")};
  Set(box.id, "folder", folder);
  Set(box.id, "name", path.filename().string());
  SetStrings(box.id, "files", FilesWith(folder, extension));
  for (;;) {
    if (Show(box.id).empty()) return Text("");
    std::string name = Value(box.id, "name");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) {
      Refuse("File name: is not optional");
      continue;
    }
    std::filesystem::path chosen(name);
    if (chosen.is_relative()) chosen = std::filesystem::path(folder) / chosen;
    if (!extension.empty() && !chosen.has_extension()) chosen += "." + extension;
    const std::string target = chosen.string();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        Refuse(target + " is a folder");
        continue;
      }
      if (ShowMessage("yesno", "Question", {"Replace the existing file " + target + "?"},
                      {"yes", "no"}) != "yes")
        continue;
    } else if (!std::filesystem::is_directory(chosen.parent_path())) {
      Refuse("There is no folder " + chosen.parent_path().string());
      continue;
    }
    return Text(target);
  }
}

// ---- SPECIAL_CHARS@ ----

// The characters offered: the printable ones of the fonts' 8-bit codes.
std::vector<int> CharCodes() {
  std::vector<int> codes;
  for (int c = 33; c < 256; ++c)
    if (c < 127 || c > 160) codes.push_back(c);
  return codes;
}

MoxData SpecialChars(int32_t n, const MoxData* a) {
  std::vector<std::string> fonts = Texts(Arg(n, a, 0));
  if (fonts.empty()) fonts = {"Courier", "Symbol"};
  const std::string callback = TextArg(n, a, 1);
  const BoxScope box{NewBox("specchar")};
  const std::vector<int> codes = CharCodes();
  std::vector<std::string> shown;
  for (int c : codes) {
    char line[32];
    std::snprintf(line, sizeof line, "%c   %d", static_cast<char>(c), c);
    shown.push_back(line);
  }
  SetStrings(box.id, "chars", shown);
  Set(box.id, "chars", "0");
  SetStrings(box.id, "font", fonts);
  Set(box.id, "font", "0");
  int inserted = 0;
  for (;;) {
    if (Show(box.id) != "insert") return WqMakeIntData(inserted);
    const int at = std::atoi(Value(box.id, "chars").c_str());
    if (at < 0 || at >= static_cast<int>(codes.size())) continue;
    const int f = std::atoi(Value(box.id, "font").c_str());
    const char* face = fonts[f > 0 && f < static_cast<int>(fonts.size()) ? f : 0].c_str();
    if (callback.empty()) continue;
    const char character[2] = {static_cast<char>(codes[static_cast<size_t>(at)]), '\0'};
    MoxData args = WqAddStrToArray(0, 0, character);
    args = WqAddStrToArray(args, 1, face);
    MoxData result = 0;
    const int32_t status = MoxCallByNameMoxArgArray(callback.c_str(), &result, args);
    WqFreeData(args);
    if (status != 0) {
      const char* text = WqIsArray(result) ? WqStrFromArray(result, 0) : nullptr;
      Refuse(text && *text ? text : "The character could not be inserted");
    } else {
      inserted = 1;
    }
    WqFreeData(result);
  }
}

// ---- PASTE_DLG$ ----

MoxData PasteFrom(int32_t n, const MoxData* a) {
  const std::vector<std::string> labels = Texts(Arg(n, a, 0));
  const std::vector<std::string> types = Texts(Arg(n, a, 1));
  const BoxScope box{NewBox("pastedlg")};
  if (Arg(n, a, 2)) {
    const std::string title = TextArg(n, a, 2);
    WithDialog(box.id, [&](Dialog& d) { d.title = title; });
  }
  SetStrings(box.id, "formats", labels);
  Set(box.id, "formats", "0");
  for (;;) {
    if (Show(box.id).empty()) return 0;
    const int at = std::atoi(Value(box.id, "formats").c_str());
    std::string file = Value(box.id, "file");
    if (at < 0 || at >= static_cast<int>(labels.size())) {
      Refuse("Select a file format");
      continue;
    }
    if (file.empty()) {
      Refuse("File name: is not optional");
      continue;
    }
    if (file[0] != '/') file = CurrentFolder() + "/" + file;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      Refuse(file + " is not a file");
      continue;
    }
    const std::string type = static_cast<size_t>(at) < types.size()
                                 ? types[static_cast<size_t>(at)]
                                 : labels[static_cast<size_t>(at)];
    MoxData r = WqAddStrToArray(0, 0, type.c_str());
    return WqAddStrToArray(r, 1, file.c_str());
  }
}

// ---- HDRFTR2_DLG_ ----

// The fields of HDRFTR_DATA_ the box edits: the six margins, then the three
// toggles.
const char* const kMarginFields[] = {"left_margin",   "right_margin",  "top_margin",
                                     "bottom_margin", "header_margin", "footer_margin"};
const char* const kToggleFields[] = {"swap_margins", "first_page", "even_pages"};

// A copy of the array with element i replaced by the value (which it takes).
MoxData WithElement(MoxData array, int32_t i, MoxData value) {
  const int32_t size = WqIsArray(array) ? WqArraySize(array) : 0;
  MoxData out = WqMakeArray(0);
  for (int32_t k = 0; k < std::max(size, i + 1); ++k)
    out = WqWriteArray(out, k,
                       k == i     ? value
                       : k < size ? WqCopyData(WqArrayElement(array, k))
                                  : 0);
  return out;
}

// The centre text of the first line of a page's headers (part 2) or footers
// (part 3).
std::string LineText(MoxData info, int32_t part) {
  const MoxData base = WqIsArray(info) ? WqArrayElement(info, 3) : 0;
  const MoxData lines = WqIsArray(base) ? WqArrayElement(base, part) : 0;
  const MoxData line = WqIsArray(lines) && WqArraySize(lines) > 0 ? WqArrayElement(lines, 0) : 0;
  const MoxData centre = WqIsArray(line) ? WqArrayElement(line, 1) : 0;
  const char* t = WqIsArray(centre) ? WqStrFromArray(centre, 0) : nullptr;
  return t ? t : "";
}

// A text group as the sheet writes one: text, face, size, colour and the
// five style flags.
MoxData NewGroup(const std::string& text) {
  MoxData g = WqAddStrToArray(0, 0, text.c_str());
  g = WqAddStrToArray(g, 1, "Helvetica");
  g = WqAddFloatToArray(g, 2, 10.0);
  g = WqAddStrToArray(g, 3, "Black");
  for (int32_t i = 4; i < 9; ++i) g = WqAddIntToArray(g, i, 0);
  return g;
}

// INFO with the first line's centre text of the part set (a line made
// when there was none and the text is not empty).
MoxData WithLineText(MoxData info, int32_t part, const std::string& text) {
  if (LineText(info, part) == text) return WqCopyData(info);
  const MoxData base = WqArrayElement(info, 3);
  const MoxData lines = WqIsArray(base) ? WqArrayElement(base, part) : 0;
  MoxData line = WqIsArray(lines) && WqArraySize(lines) > 0 ? WqArrayElement(lines, 0) : 0;
  MoxData newLine = 0;
  if (WqIsArray(line)) {
    const MoxData centre = WqArrayElement(line, 1);
    const MoxData group = WqIsArray(centre) ? WithElement(centre, 0, Text(text)) : NewGroup(text);
    newLine = WithElement(line, 1, group);
  } else {
    newLine =
        WqWriteArray(WqWriteArray(WqWriteArray(WqMakeArray(0), 0, NewGroup("")), 1, NewGroup(text)),
                     2, NewGroup(""));
  }
  MoxData newLines =
      WqIsArray(lines) ? WithElement(lines, 0, newLine) : WqWriteArray(WqMakeArray(0), 0, newLine);
  return WithElement(info, 3, WithElement(base, part, newLines));
}

std::string ShowLength(double inches, bool cm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", cm ? inches * 2.54 : inches);
  return text;
}

MoxData HeadersFooters(int32_t n, const MoxData* a) {
  const std::string resource = Arg(n, a, 0) ? TextArg(n, a, 0) : "wqhdrftr";
  const MoxData data = Arg(n, a, 1);
  const MoxData info = Arg(n, a, 2);
  const std::string units = TextArg(n, a, 3);
  const bool cm = units.find("cm") != std::string::npos;
  const BoxScope box{NewBox(resource)};
  WithDialog(box.id, [&](Dialog& d) {
    for (const char* name : kMarginFields)
      if (Control* c = FindControl(d, name)) c->label += units;
  });
  double given[6];
  std::string shown[6];
  for (int32_t i = 0; i < 6; ++i) {
    given[i] = WqIsArray(data) ? WqFloatFromArray(data, i) : 0;
    shown[i] = ShowLength(given[i], cm);
    Set(box.id, kMarginFields[i], shown[i]);
  }
  for (int32_t i = 0; i < 3; ++i)
    Set(box.id, kToggleFields[i], WqIsArray(data) && WqIntFromArray(data, 6 + i) ? "1" : "0");
  if (WqIsArray(info)) {
    Set(box.id, "header", LineText(info, 2));
    Set(box.id, "footer", LineText(info, 3));
  }
  for (;;) {
    if (Show(box.id).empty()) return 0;
    double inches[6];
    bool ok = true;
    for (int32_t i = 0; i < 6 && ok; ++i) {
      const std::string text = Value(box.id, kMarginFields[i]);
      if (text == shown[i]) {  // as shown, so as given: no rounding through the unit
        inches[i] = given[i];
        continue;
      }
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(text.c_str(), &end);
      if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0) {
        Refuse(std::string("Invalid margin: ") + (text.empty() ? "(empty)" : text));
        ok = false;
      }
      inches[i] = cm ? v / 2.54 : v;
    }
    if (!ok) continue;
    MoxData out = WqMakeArray(0);
    for (int32_t i = 0; i < 6; ++i) out = WqAddFloatToArray(out, i, inches[i]);
    for (int32_t i = 0; i < 3; ++i)
      out = WqAddIntToArray(out, 6 + i, Value(box.id, kToggleFields[i]) == "1" ? 1 : 0);
    MoxData newInfo = 0;
    if (WqIsArray(info)) {
      MoxData withHeader = WithLineText(info, 2, Value(box.id, "header"));
      newInfo = WithLineText(withHeader, 3, Value(box.id, "footer"));
      WqFreeData(withHeader);
      // The page's offsets are the header and footer margins.
      const MoxData base = WqArrayElement(newInfo, 3);
      MoxData header = WithElement(base, 0, WqMakeFloatData(inches[4]));
      MoxData offsets = WithElement(header, 1, WqMakeFloatData(inches[5]));
      WqFreeData(header);
      MoxData replaced = WithElement(newInfo, 3, offsets);
      WqFreeData(newInfo);
      newInfo = replaced;
      // SPECIAL_FIRST and SPECIAL_EVEN_ODD follow the toggles.
      replaced = WithElement(newInfo, 1, WqMakeIntData(Value(box.id, "first_page") == "1"));
      WqFreeData(newInfo);
      newInfo = WithElement(replaced, 0, WqMakeIntData(Value(box.id, "even_pages") == "1"));
      WqFreeData(replaced);
    }
    const MoxData group = WqIsArray(data) ? WqArrayElement(data, 9) : 0;
    out = WqWriteArray(out, 9, WqIsArray(group) ? WqCopyData(group) : NewGroup(""));
    return WqWriteArray(out, 10, newInfo);
  }
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SAVE_AS_DLG@", &SaveAs},
    {"SPECIAL_CHARS@", &SpecialChars},
    {"PASTE_DLG$", &PasteFrom},
    {"HDRFTR2_DLG_", &HeadersFooters},
};

}  // namespace

std::span<const host::interp::HostBuiltin> HostDialogBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
