// Fuzz target over the reference parsers and the prompt lists of the
// formula language. The first byte picks the reader (and the prompt kind);
// the rest is the text. A range read with sheet letters must be written and
// read back to the same coordinates.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace {

using namespace gridwork;

// Built on the first call and shared by all later inputs. The plates are static because the
// globals keep a bare pointer to them; only plates 1 and 3 have names, one of them with a space in
// it.
SSContext* Context() {
  static SSContext* ctx = [] {
    WqHostStart("fuzz");
    auto* c = new SSContext();
    auto* g = new SSDocGlobals();
    static std::vector<SSPlateRec> plates(5);
    static char costs[] = "Costs";
    static char plan[] = "Plan B";
    plates[1].name = costs;
    plates[3].name = plan;
    g->sheets = plates.data();
    g->sheetCount = static_cast<int32_t>(plates.size());
    c->docGlobals = g;
    return c;
  }();
  return ctx;
}

bool Same(const SSRange& a, const SSRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow && a.firstColumn == b.firstColumn &&
         a.lastColumn == b.lastColumn && a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SSContext* ctx = Context();
  const uint8_t pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* t = text.c_str();
  // Set for each input, since the context outlives it and would otherwise carry the previous
  // input's choice.
  ctx->formula.fileVocabulary = (pick >> 7) & 1;
  SSRange r{};
  SSRelRange rel{};
  // The choices share bits of one byte: 131 gives reader 5 (131 % 6) with the file vocabulary on.
  switch (pick % 6) {
    case 0:
      if (ssPrsArea(ctx, t, &r, 2)) {
        SSRange back{};
        const std::string written = getrngstr(ctx, r);
        // Only ranges on the five plates of the context must survive the round trip; for others
        // the text is written but not read back.
        if (r.firstSheet < 5 && r.lastSheet < 5 &&
            (!ssPrsArea(ctx, written.c_str(), &back, 2) || !Same(r, back))) {
          std::abort();
        }
      }
      break;
    case 1:
      ssPrsCols(ctx, t, &r, 0);
      ssPrsRows(ctx, t, &r, 0);
      break;
    case 2:
      if (ssPrsRArea(ctx, t, &rel, 1)) {
        getRfullrngstr(ctx, rel, SSCoord{static_cast<int32_t>(pick), pick, 0});
      }
      break;
    case 3: {
      int position = 0;
      int items = 0;
      // For pick 27 the reader is 3 and the prompt kind is also 3 (27 >> 3). The position carries
      // over between calls, and the item limit ends the loop even if it stops advancing.
      while (ReadPrompt(ctx, (pick >> 3) % 8, t, &r, &position) == kPromptItem && ++items < 4096) {
        if (position > static_cast<int>(text.size())) std::abort();
      }
      VfyPrompt(ctx, (pick >> 3) % 8, t, 0);
      break;
    }
    case 4: {
      int length = 0;
      int16_t sheet = 0;
      std::string rest;
      IsPlatePrefix(ctx, t, &length, &sheet);
      PrsViewPlate(ctx, t, &rest, &sheet);
      IsDefPlateStr(ctx, t);
      break;
    }
    case 5: {
      char small[9];
      // The small buffer makes the writer meet its size limit on longer ranges.
      if (ssPrsRng(ctx, t, &r, 4)) getrngstr(ctx, small, sizeof small, r);
      break;
    }
  }
  return 0;
}
