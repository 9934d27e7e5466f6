// The document-macro setting: a macro that a document names (a hook, a
// callback kept in the file, an object's start or button macro, an "@macro"
// cell) runs only as the host's setting "docMacros" allows: "ask" (the
// default: a yes/no box naming the document and the macro, asked once per
// document and macro in a run), "always", "never". Without a display "ask"
// means never, traced. A name from a document never reaches a host builtin:
// it must be a macro's name, and a name the host answers itself is refused.
//   RUN_DOC_MACRO$(NAME, INFO [, DOCUMENT]) runs NAME with INFO when allowed;
//   it answers the macro's result, or null when the macro did not run.
#include <cctype>
#include <map>
#include <mutex>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../interpreter/call_targets.h"
#include "../interpreter/interpreter_state.h"
#include "dialog_display.h"
#include "doc_macros.h"
#include "host/doc_macros.h"
#include "host/interpreter.h"
#include "host/prefs.h"
#include "host/testing/dialogs_testing.h"
#include "host/texts.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::TextArg;

std::mutex gMu;
std::map<std::pair<std::string, std::string>, bool> gAsked;

bool MacroName(const std::string& name) {
  if (name.empty() || name.size() > 128 ||
      !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool last = i + 1 == name.size();
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
          (last && (c == '@' || c == '$'))))
      return false;
  }
  return true;
}

MoxData RunDocMacro(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  const std::string document = TextArg(n, a, 2);
  if (name.empty()) return 0;
  if (!DocumentMacroAllowed(name, document)) return 0;
  MoxData args = WqMakeArray(0);
  if (Arg(n, a, 1) != 0) args = WqAddDataToArray(args, 0, Arg(n, a, 1));
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name.c_str(), &result, args);
  WqFreeData(args);
  if (status != 0) {
    const std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
    WqFreeData(result);
    MoxStrAbort(status, text.c_str(), argument.c_str());
  }
  return result;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"RUN_DOC_MACRO$", &RunDocMacro},
};

}  // namespace

bool DocumentMacroAllowed(const std::string& name, const std::string& document) {
  // Not a host builtin, nor a function the host or a sibling registered:
  // what a document may name is a module's macro (or an add-in's).
  const host::interp::CallTarget target =
      host::interp::ResolveTarget(host::interp::NameKey(name.c_str()));
  using Kind = host::interp::CallTarget::Kind;
  if (!MacroName(name) || target.kind == Kind::kBuiltin ||
      (target.kind == Kind::kCallable && !target.fromOutside)) {
    WQTracer("document macro %s refused: not a macro name\n", name.c_str());
    return false;
  }
  const std::string setting = GetProfileByStr("docMacros");
  if (setting == "always") return true;
  if (setting == "never") {
    WQTracer("document macro %s of %s not run: the setting says never\n", name.c_str(),
             document.c_str());
    return false;
  }
  std::lock_guard<std::mutex> guard(gMu);
  const auto key = std::make_pair(document, name);
  if (auto it = gAsked.find(key); it != gAsked.end()) return it->second;
  bool allowed = false;
  if (!HaveDisplay() && !ScriptedAnswerWaiting()) {
    WQTracer("document macro %s of %s not run: no display to ask\n", name.c_str(),
             document.c_str());
  } else {
    const std::string text = "The document " +
                             (document.empty() ? std::string("(unnamed)") : document) +
                             " wants to run the macro " + name + ". Run it?";
    allowed = ShowMessage("yesno", "Document macro", {text}, {"yes", "no"}) == "yes";
  }
  gAsked[key] = allowed;
  return allowed;
}

std::span<const host::interp::HostBuiltin> DocMacroBuiltins() { return kBuiltins; }

}  // namespace host::dialogs

extern "C" HOST_API int WqDocumentMacroAllowed(const char* macro, const char* document) {
  return host::dialogs::DocumentMacroAllowed(macro ? macro : "", document ? document : "") ? 1 : 0;
}

namespace hosttest {

void ForgetDocumentMacroAnswers() {
  std::lock_guard<std::mutex> guard(host::dialogs::gMu);
  host::dialogs::gAsked.clear();
}

}  // namespace hosttest
