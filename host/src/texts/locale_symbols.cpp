// The host's unit-symbol record UTprofsym, the pointer special_symbols_ptr
// that callers set to a document's copy around a parse, and UTgetsym. The
// symbols UTgetsym hands out are kept here; tests replace them through the
// texts test API.
#include "locale_symbols.h"

#include <cstring>
#include <mutex>

#include "host/testing/texts_testing.h"

extern "C" {
HOST_API UTsymRec UTprofsym = {};
HOST_API UTsymRec* special_symbols_ptr = nullptr;
}

namespace host::texts {
namespace {

struct HostSymbols {
  std::mutex mu;
  UTsymRec symbols = DefaultSymbols();
};

HostSymbols& Host() {
  static HostSymbols* host = new HostSymbols();
  return *host;
}

void CopyText(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  std::strncpy(out, text, size - 1);
}

}  // namespace

UTsymRec DefaultSymbols() {
  UTsymRec rec;
  std::memset(&rec, 0, sizeof rec);
  rec.filled = 1;
  rec.dateOrder = WQ_DATE_MDY;
  rec.dateSep = '/';
  rec.decimalChar = '.';
  rec.thousandsChar = ',';
  rec.currencyPos = 0;
  CopyText(rec.currency, sizeof rec.currency, "$");
  CopyText(rec.amText, sizeof rec.amText, "AM");
  CopyText(rec.pmText, sizeof rec.pmText, "PM");
  rec.timeSep = ':';
  return rec;
}

const UTsymRec& CurrentSymbols() {
  if (special_symbols_ptr) return *special_symbols_ptr;
  if (!UTprofsym.filled) UTgetsym();
  return UTprofsym;
}

}  // namespace host::texts

extern "C" HOST_API UTsymRec* UTgetsym(void) {
  auto& host = host::texts::Host();
  std::lock_guard<std::mutex> guard(host.mu);
  UTprofsym = host.symbols;
  UTprofsym.filled = 1;
  return &UTprofsym;
}

namespace hosttest {

void SetLocaleSymbols(const UTsymRec& symbols) {
  auto& host = host::texts::Host();
  {
    std::lock_guard<std::mutex> guard(host.mu);
    host.symbols = symbols;
  }
  UTgetsym();
}

void ResetLocaleSymbols() { SetLocaleSymbols(host::texts::DefaultSymbols()); }

UTsymRec DefaultLocaleSymbols() { return host::texts::DefaultSymbols(); }

}  // namespace hosttest
