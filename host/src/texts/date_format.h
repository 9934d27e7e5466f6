// The date formatter behind Formatdt and the cell date and time texts.
#pragma once

#include <string>

#include "host/texts.h"

namespace host::texts {

// A date value as text by host format code (Formatdt's codes) with the
// given symbols; false for an unknown code or a value outside the range.
bool FormatDateValue(double value, int code, const UTsymRec& sym, std::string& text);

}  // namespace host::texts
