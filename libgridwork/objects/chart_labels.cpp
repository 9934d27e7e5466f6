// The text of a wrapped cell as its column shows it, for the graphics
// engine and the range queries.
#include "objects/chart_labels.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "objects/display_calls.h"
#include "runtime/mb_strings.h"

namespace gridwork {

std::string ssGetWrapTextForBg(SSContext* ctx, uint32_t cell, int32_t row, int column) {
  const SSCell* c = CellPtr(ctx, cell);
  uint32_t text = 0;
  if (c->kind == 201) text = static_cast<uint32_t>(c->objId);
  if (c->kind == 101) text = static_cast<uint32_t>(static_cast<int64_t>(c->value));
  const char* s = text != 0 ? SharedText(ctx, text) : nullptr;
  if (s == nullptr || *s == '\0') return {};
  const std::string source(s);
  std::vector<char> wide(source.size() + 1, '\0');
  MbToWStr(source.c_str(), wide.data());
  // A break may fall inside a word: room for a newline after every byte.
  std::vector<char> lines(2 * source.size() + 2, '\0');
  DispWrapTextHeight(ctx, wide.data(), SS_GET_CELL_FONT_INFO_CP(ctx, c)->word, row, column,
                     lines.data());
  std::vector<char> out(lines.size(), '\0');
  WToMbStr(lines.data(), out.data());
  return out.data();
}

}  // namespace gridwork
