// Reading a dialog resource into a box (dialog_resources.cpp has the
// grammar).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "dialog_model.h"

namespace host::dialogs {

// The box the text describes, "%N" filled from args; false with the line
// and the reason when a line does not read.
bool ParseResource(std::istream& in, const std::vector<std::string>& args, Dialog* out,
                   std::string* error);
// The file of that plain name and extension in the dialog folder
// (host/data/dialogs/, WQ_DIALOG_DIR when set); "" for a name that is not
// plain (letters, digits, "_" and "-").
std::string ResourceFile(const std::string& name, const char* extension);
// The resource of that plain name from host/data/dialogs/ (WQ_DIALOG_DIR
// when set).
bool LoadResource(const std::string& name, const std::vector<std::string>& args, Dialog* out,
                  std::string* error);

}  // namespace host::dialogs
