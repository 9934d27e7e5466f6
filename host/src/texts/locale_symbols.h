// The locale symbols the host's parsers and formatters use: the record a
// caller points special_symbols_ptr at, else the host's own UTprofsym
// (filled on first use). The host's symbols are those of an English (US)
// installation unless a test sets others.
#pragma once

#include "host/texts.h"

namespace host::texts {

// The record in force for this call: *special_symbols_ptr or UTprofsym.
const UTsymRec& CurrentSymbols();
// The host's default symbols.
UTsymRec DefaultSymbols();

}  // namespace host::texts
