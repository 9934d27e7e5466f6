// The index of the host's builtins, built once from the families' tables
// and the macro language's numbered builtins.
#include "host_builtins.h"

#include <map>

#include "../interpreter/builtin_table.h"
#include "../interpreter/interpreter_state.h"

namespace host::interp {

const HostBuiltin* HostBuiltinOfName(const std::string& key) {
  static const auto* index = [] {
    auto* built = new std::map<std::string, HostBuiltin>();  // never destroyed
    for (auto family : {NumberedBuiltins(),
                        host::addins::AddinBuiltins(),
                        host::olap::OlapClientBuiltins(),
                        host::feeds::FeedBuiltins(),
                        host::print::PrintBuiltins(),
                        host::files::FileBuiltins(),
                        host::files::InsetBuiltins(),
                        host::files::ConverterBuiltins(),
                        host::files::InsetSiblingBuiltins(),
                        host::files::TextFileBuiltins(),
                        host::files::FileTreeBuiltins(),
                        NumberBuiltins(),
                        ValueBuiltins(),
                        host::files::FileFactBuiltins(),
                        host::files::UrlFetchBuiltins(),
                        host::files::LinkListBuiltins(),
                        host::prefs::PreferenceBuiltins(),
                        host::x11::DesktopBuiltins(),
                        host::files::DocumentBuiltins(),
                        host::tasks::TaskMessageBuiltins(),
                        host::dialogs::DialogBuiltins(),
                        host::dialogs::MessageBuiltins(),
                        host::dialogs::OpenDialogBuiltins(),
                        host::dialogs::DocMacroBuiltins(),
                        host::mail::ChannelBuiltins(),
                        host::dialogs::SaveCheckBuiltins(),
                        host::texts::MeasureBuiltins(),
                        host::texts::DictionaryBuiltins(),
                        host::x11::WindowBuiltins(),
                        host::dialogs::ClipArtBuiltins(),
                        host::mail::MailFileBuiltins(),
                        host::mail::ShellCommandBuiltins(),
                        host::dialogs::HostDialogBuiltins(),
                        host::dialogs::DialogMenuBuiltins(),
                        host::dialogs::DialogBoxBuiltins(),
                        host::dialogs::TreeBuiltins(),
                        host::dialogs::TableExtraBuiltins(),
                        host::dialogs::ControlBuiltins(),
                        host::dialogs::ControlLayoutBuiltins(),
                        host::dialogs::ClipboardBuiltins()})
      for (const HostBuiltin& b : family) (*built)[NameKey(b.name)] = b;
    return built;
  }();
  auto it = index->find(key);
  return it == index->end() ? nullptr : &it->second;
}

}  // namespace host::interp
