// Fuzz target over the formula compiler and printer. The first byte picks
// the origin cell and the locale (decimal point or comma); the rest is the
// text. A compiled formula must print, and its printed text must compile
// and print again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/plate_record.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace {

using namespace gridwork;

UTsymRec gComma{};

SSContext* Context() {
  static SSContext* ctx = [] {
    auto* c = new SSContext();
    c->heap.ownerTask = WqHostStart("fuzz");
    objDefaults(c);
    objInit(c);
    auto* g = new SSDocGlobals();
    static std::vector<SSPlateRec> plates(4);
    static char costs[] = "Costs";
    plates[1].name = costs;
    g->sheets = plates.data();
    g->sheetCount = 4;
    c->docGlobals = g;
    g->handles[handle::kFreeSlotArrays] = static_cast<int32_t>(xMakeArray(c, 4, 0, 512, 512, 1));
    ssMakeSharedTables(c);
    getBlocks(c, 1, 1);
    c->numFormat.currency = "$";
    gComma.decimalChar = ',';
    gComma.thousandsChar = '.';
    return c;
  }();
  return ctx;
}

void SetLocale(SSContext* ctx, bool comma) {
  ctx->locale = comma ? &gComma : nullptr;
  ctx->argSeparator = comma ? ';' : ',';
  ctx->commentChar = comma ? '!' : ';';
  ctx->numFormat.decimal = comma ? ',' : '.';
  ctx->numFormat.thousands = comma ? '.' : ',';
}

uint32_t Compile(SSContext* ctx, const std::string& text, SSCoord at) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  int32_t msg = 0;
  int16_t pos = 0;
  const uint32_t id = GetExp(ctx, buffer.data(), at.column, at.row, at.sheet, &msg, &pos);
  if (id == 0 && (pos < 0 || pos > static_cast<int32_t>(text.size()))) std::abort();
  if (id != 0) form_in_use(ctx, id);
  return id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SSContext* ctx = Context();
  const uint8_t pick = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.c_str();  // a text ends at its first NUL
  SetLocale(ctx, (pick & 1) != 0);
  const SSCoord at{(pick >> 1) & 7, static_cast<int16_t>((pick >> 4) & 3),
                   static_cast<int16_t>((pick >> 6) & 1)};
  const uint32_t id = Compile(ctx, text, at);
  if (id != 0) {
    const std::string printed = dGetDspForm(ctx, id, at.column, at.row, at.sheet);
    const uint32_t again = Compile(ctx, printed, at);
    if (again == 0) std::abort();
    if (dGetDspForm(ctx, again, at.column, at.row, at.sheet) != printed) std::abort();
    formfree(ctx, again);
    formfree(ctx, id);
  }
  return 0;
}
