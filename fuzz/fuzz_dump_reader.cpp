// Fuzz target over the native document reader: each input is loaded into a
// fresh document, which is then written back (the writer must take whatever
// the reader stored) and freed.
#include "files/dump_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/dump_writer.h"
#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace {

TaskId Task() {
  static TaskId task = WqHostStart("dump-reader-fuzz");
  return task;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  SSContext* ctx = initSS(Task());
  if (ctx == nullptr) return 0;
  static const bool loaded = [ctx] {
    getBlocks(ctx, 1, 1);
    return true;
  }();
  (void)loaded;
  ctx->argSeparator = ',';
  ctx->commentChar = ';';
  ctx->numFormat.decimal = '.';
  ssLoadDumpText(ctx, std::string_view(reinterpret_cast<const char*>(data), size), 0);
  std::string text;
  dump::DumpDocumentText(ctx, 4.41, 1, 80, &text);
  ssFreeSSXObj(ctx);
  return 0;
}
