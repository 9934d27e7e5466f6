// Fuzz target over the readers of the native file's style texts and over
// number formatting. The first byte picks the reader: 0 the style text, 1
// the border text, 2 the attribute text written back and read again, 3
// FmtNumber with the next bytes as value, type, precision, size and flag.
// Every position handed back must lie inside the text; every formatted text
// must fit the size it was given.
#include "display/formats/style_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/borders/border_text.h"
#include "display/formats/attr_text.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/ss_context.h"

namespace {

using namespace gridwork;

SSContext* Context() {
  static SSContext* ctx = [] {
    WqHostStart("fuzz");
    auto* c = new SSContext();
    auto* g = new SSDocGlobals();
    g->revision = 3.0;  // old documents take the date conversion too
    static char face0[] = "Helvetica";
    static char face1[] = "Times";
    static char* names[] = {face0, face1};
    g->faceTable.count = 2;
    g->faceTable.names = names;
    c->docGlobals = g;
    return c;
  }();
  return ctx;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SSContext* ctx = Context();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* t = text.c_str();
  const size_t length = std::strlen(t);
  switch (data[0] % 4) {
    case 0: {
      SSAttrDesc desc{};
      const char* end = nullptr;
      ParseStyle(ctx, t, &end, 0, &desc);
      Check(end >= t && end <= t + length);
      break;
    }
    case 1: {
      SSBorderLine lines[4];
      SSShade shade{};
      const char* end = GetBorders(ctx, t, lines, &shade);
      Check(end >= t && end <= t + length);
      break;
    }
    case 2: {
      uint32_t word = kUnsetFontWord;
      int colour = 0, wrap = 0;
      MakeAttrs(ctx, t, &word, &colour, &wrap);
      char out[kAttrTextSize];
      make_attr_str(ctx, out, word, colour, wrap);
      Check(std::strlen(out) < kAttrTextSize);
      uint32_t again = kUnsetFontWord;
      MakeAttrs(ctx, out, &again, &colour, &wrap);
      Check(FontSize(again) == FontSize(word) || FontSize(word) == 0);
      break;
    }
    case 3: {
      if (size < 13) return 0;
      double value;
      std::memcpy(&value, data + 1, sizeof value);
      const auto type = static_cast<int16_t>(data[9] % 20);
      const int precision = static_cast<int8_t>(data[10]);
      const int outSize = data[11] * 5;
      const int full = data[12] & 1;
      std::string out(static_cast<size_t>(outSize) + 1, '\x7f');
      FmtNumber(&ctx->numFormat, value, type, precision, out.data(), outSize, full);
      Check(out[static_cast<size_t>(outSize)] == '\x7f');
      if (outSize > 0) Check(std::strlen(out.c_str()) < static_cast<size_t>(outSize));
      break;
    }
  }
  return 0;
}
