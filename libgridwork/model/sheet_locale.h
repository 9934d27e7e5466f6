// The document's locale characters, the process-wide cache of the host's
// unit symbols (the only state here), and number and date parsing through
// the host.
#pragma once

#include <cstdint>
#include <string>

#include "host/texts.h"

namespace gridwork {

struct SSContext;

void LoadForeignChars(SSContext* ctx);
// The context's number-format symbols from its locale record (nothing
// without one).
void setNumFormatStruct(SSContext* ctx);
UTsymRec* ssGetUTsym(int refresh);
// The currency text of a locale record: at most kLocaleCurrencyMax
// characters in its six bytes. A text of six is ended by the replaced flag,
// which a currency set here clears.
inline constexpr int kLocaleCurrencyMax = 6;
std::string ssLocaleCurrency(const UTsymRec* symbols);
// Keeps the first kLocaleCurrencyMax characters of the text.
void ssSetLocaleCurrency(UTsymRec* symbols, const char* text);
int SSParseNum(SSContext* ctx, int mode, const char* text, int16_t* style, int16_t* precision,
               double* value);
int GetValidDate(SSContext* ctx, const char* text, double* value, int16_t* format);
int WqIsNan(double value);

}  // namespace gridwork
