// The host's builtins reached by name: macro functions of the host itself
// (the add-in installer, the OLAP client, the feed connector, the print
// dialog's stand-in, files, documents and tasks, the absent siblings'
// answers, dialogs and message boxes, the document-macro setting). Each family lists its builtins
// in a table of its own; MoxCallByName finds them after the functions registered in C, so a test
// can stand in for any of them.
//
// Each entry says whether the builtin acts on its values alone (texts,
// numbers, dates, arrays). Only those may be called by a name that came from
// outside input (a formula of a document); the others reach programs, files,
// libraries, the network, preferences, tasks or windows, and unmarked means
// one of them.
#pragma once

#include <span>
#include <string>

#include "host/interpreter.h"
#include "host_hooks.h"

namespace host::interp {

inline constexpr bool kOnValues = true;
inline constexpr bool kBeyondValues = false;

struct HostBuiltin {
  const char* name;
  MoxFunction function;
  bool onValues = kBeyondValues;
};

// The builtin of that upper-cased name, or null (the index is the builtins
// floor's, reached through its hook).
inline const HostBuiltin* FindHostBuiltinEntry(const std::string& key) {
  return HookSlots().findBuiltin(key);
}
inline MoxFunction FindHostBuiltin(const std::string& key) {
  const HostBuiltin* b = FindHostBuiltinEntry(key);
  return b ? b->function : nullptr;
}

// MIN@ and MAX@.
std::span<const HostBuiltin> NumberBuiltins();
// The other names of the language's builtins, array orders, numbers as
// texts, the error's object, catalogue texts, the time (value_builtins.cpp).
std::span<const HostBuiltin> ValueBuiltins();

}  // namespace host::interp

// The families' tables.
namespace host::addins {
std::span<const host::interp::HostBuiltin> AddinBuiltins();
}
namespace host::olap {
std::span<const host::interp::HostBuiltin> OlapClientBuiltins();
}
namespace host::feeds {
std::span<const host::interp::HostBuiltin> FeedBuiltins();
}
namespace host::print {
std::span<const host::interp::HostBuiltin> PrintBuiltins();
}
namespace host::files {
std::span<const host::interp::HostBuiltin> FileBuiltins();
std::span<const host::interp::HostBuiltin> InsetBuiltins();
std::span<const host::interp::HostBuiltin> ConverterBuiltins();
std::span<const host::interp::HostBuiltin> InsetSiblingBuiltins();
std::span<const host::interp::HostBuiltin> TextFileBuiltins();
std::span<const host::interp::HostBuiltin> FileTreeBuiltins();
std::span<const host::interp::HostBuiltin> FileFactBuiltins();
std::span<const host::interp::HostBuiltin> UrlFetchBuiltins();
std::span<const host::interp::HostBuiltin> LinkListBuiltins();
std::span<const host::interp::HostBuiltin> DocumentBuiltins();
}  // namespace host::files
namespace host::tasks {
std::span<const host::interp::HostBuiltin> TaskMessageBuiltins();
}  // namespace host::tasks
namespace host::texts {
std::span<const host::interp::HostBuiltin> MeasureBuiltins();
std::span<const host::interp::HostBuiltin> DictionaryBuiltins();
}  // namespace host::texts
namespace host::x11 {
std::span<const host::interp::HostBuiltin> WindowBuiltins();
std::span<const host::interp::HostBuiltin> DesktopBuiltins();
}  // namespace host::x11
namespace host::prefs {
std::span<const host::interp::HostBuiltin> PreferenceBuiltins();
}
namespace host::dialogs {
std::span<const host::interp::HostBuiltin> DialogBuiltins();
std::span<const host::interp::HostBuiltin> MessageBuiltins();
std::span<const host::interp::HostBuiltin> OpenDialogBuiltins();
std::span<const host::interp::HostBuiltin> DocMacroBuiltins();
std::span<const host::interp::HostBuiltin> SaveCheckBuiltins();
std::span<const host::interp::HostBuiltin> ClipArtBuiltins();
std::span<const host::interp::HostBuiltin> HostDialogBuiltins();
std::span<const host::interp::HostBuiltin> DialogMenuBuiltins();
std::span<const host::interp::HostBuiltin> DialogBoxBuiltins();
std::span<const host::interp::HostBuiltin> TreeBuiltins();
std::span<const host::interp::HostBuiltin> TableExtraBuiltins();
std::span<const host::interp::HostBuiltin> ControlBuiltins();
std::span<const host::interp::HostBuiltin> ControlLayoutBuiltins();
std::span<const host::interp::HostBuiltin> ClipboardBuiltins();
}  // namespace host::dialogs
namespace host::mail {
std::span<const host::interp::HostBuiltin> ChannelBuiltins();
std::span<const host::interp::HostBuiltin> MailFileBuiltins();
std::span<const host::interp::HostBuiltin> ShellCommandBuiltins();
}  // namespace host::mail
