// Fuzz target over the expansion of header and footer texts: any text a
// document may carry, expanded into a buffer of exactly the expansion's
// room (so that a write past it is caught), with the page's across index
// from the first byte and long names for the name codes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/tasks.h"
#include "model/ss_context.h"
#include "printing/hdrftr_expand.h"
#include "shell/context_init.h"

namespace {

gridwork::SSContext* Context() {
  static gridwork::SSContext* ctx = gridwork::initSS(WqHostStart("hdrftr-expand-fuzz"));
  return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  SSContext* ctx = Context();
  if (ctx == nullptr || size == 0) return 0;
  const int32_t across = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string name(300, 'n'), path = "/no/such/folder/" + std::string(500, 'p');
  const auto out = std::make_unique<char[]>(kHdrFtrTextMax + 1);
  expandHdrftrText(ctx, text.c_str(), out.get(), path.c_str(), name.c_str(), 2147483647, 7, across,
                   "view", "A:", -2147483647 - 1);
  return 0;
}
