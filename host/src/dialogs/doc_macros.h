// Whether a macro a document names may run (doc_macros.cpp).
#pragma once

#include <string>

namespace host::dialogs {

bool DocumentMacroAllowed(const std::string& name, const std::string& document);
// Whether a test queued an answer for the next box.
bool ScriptedAnswerWaiting();

}  // namespace host::dialogs
