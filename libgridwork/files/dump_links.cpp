// The real-time load options of the native file: whether a document's
// real-time feeds, its links, its on-demand feeds and its real-time inserts
// start by themselves when it is opened.
//
//   "No Auto Start Rt: " b  "No Auto Link Update: " b  "No Auto Start OD: " b
//   "No Auto Start Rt Insert: " b
// Each line sets its bit of the option word from bit 0 of its value.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork::dump {
namespace {

struct LoadOption {
  const char* text;
  uint32_t bit;
};
constexpr LoadOption kLoadOptions[] = {
    {"No Auto Start Rt: ", docopt::kRtNoAutoSubscribe},
    {"No Auto Link Update: ", docopt::kNoAutoLinkUpdate},
    {"No Auto Start OD: ", docopt::kNoRtOnDemandOnOpen},
    {"No Auto Start Rt Insert: ", docopt::kNoAutoStartRtInsert},
};

}  // namespace

void RtLoadOptionLine(Loader& ld, const std::string& l) {
  for (const LoadOption& o : kLoadOptions) {
    if (!StartsWith(l, o.text)) continue;
    int v = 0;
    if (std::sscanf(l.c_str() + std::strlen(o.text), "%d", &v) != 1) return;
    uint32_t& options = ld.ctx->docGlobals->options;
    options = (v & 1) != 0 ? options | o.bit : options & ~o.bit;
    if (o.bit == docopt::kRtNoAutoSubscribe) ld.sec.foundRtAutoStart = true;
    return;
  }
}

void DumpRtLinkLoadOptions(SSContext* ctx, DumpOut* out) {
  const uint32_t options = ctx->docGlobals->options;
  for (const LoadOption& o : kLoadOptions)
    out->Linef("%s%d", o.text, (options & o.bit) != 0 ? 1 : 0);
}

}  // namespace gridwork::dump
