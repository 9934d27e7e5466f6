// The search-line indexes (see the header). A context keeps the indexes of
// the few lines it looked up last; a line is indexed on its first exact
// lookup, and a line that cannot be indexed (it holds a formula) is
// remembered as such until the cells change.
#include "functions/lookup_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {

namespace {

constexpr int32_t kMinIndexedLength = 16;
constexpr size_t kKeptLines = 8;
constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

struct LineKey {
  int16_t sheet;
  int16_t vertical;
  int32_t fixed;  // the column (vertical) or row of the line
  int32_t start;  // its first row (vertical) or column
  int32_t length;
  bool operator==(const LineKey&) const = default;
};

struct Line {
  LineKey key{};
  uint32_t epoch = 0;
  uint64_t used = 0;
  bool indexable = false;
  std::vector<std::pair<double, int32_t>> numbers;  // by value, then position
  std::unordered_map<std::string, int32_t> texts;   // first position of each text
  std::unordered_map<std::string, int32_t> folded;  // the same, upper-cased
  int32_t firstError = kNone;
  int16_t errorKind = 0;
};

std::string Folded(const char* text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Atoupper(static_cast<unsigned char>(c)));
  return out;
}

// Reads the line as the argument walk would deliver its cells (fetch mode
// 0: an empty cell is the number 0); false when a cell is a formula (or
// waits to be computed), which only the walk may read.
bool Build(SSContext* ctx, Line& line) {
  const LineKey& k = line.key;
  for (int32_t i = 0; i < k.length; ++i) {
    const int32_t at = k.start + i;
    const uint32_t id =
        k.vertical ? GetCell(ctx, k.fixed, at, k.sheet) : GetCell(ctx, at, k.fixed, k.sheet);
    const SSCell* cell = id ? CellPtr(ctx, id) : nullptr;
    if (cell && (CellIsFormula(ctx, cell->kind) || (cell->flags & cellflag::kObsolete)))
      return false;
    const int kind = cell ? cell->kind : 204;
    if (kind == 200 || kind == 204) {
      const double v = kind == 200 && cell->value != sSPLNOTHING ? cell->value : 0.0;
      if (!std::isfinite(v)) return false;
      line.numbers.emplace_back(v, i);
    } else if (kind == 201) {
      const char* text = SharedText(ctx, static_cast<uint32_t>(cell->objId));
      line.texts.emplace(text, i);  // keeps the first position
      line.folded.emplace(Folded(text), i);
    } else if (line.firstError == kNone) {
      line.firstError = i;
      line.errorKind = kind == 205 ? kArgNa : kArgPending;
    }
  }
  std::sort(line.numbers.begin(), line.numbers.end());
  return true;
}

// The first position of a number equal to the key, kNone when none.
int32_t FindNumber(const Line& line, double key) {
  const double tolerance = 1e-14 + 2e-15 * std::fabs(key);
  auto it = std::lower_bound(line.numbers.begin(), line.numbers.end(),
                             std::make_pair(key - tolerance, std::numeric_limits<int32_t>::min()));
  int32_t best = kNone;
  for (; it != line.numbers.end() && it->first <= key + tolerance; ++it)
    if (dbl_equal(it->first, key) && it->second < best) best = it->second;
  return best;
}

int32_t FindText(const Line& line, const std::string& key, bool ignoreCase) {
  const auto& map = ignoreCase ? line.folded : line.texts;
  const auto it = map.find(ignoreCase ? Folded(key.c_str()) : key);
  return it == map.end() ? kNone : it->second;
}

}  // namespace

struct SSLookupIndexes {
  std::vector<std::unique_ptr<Line>> lines;
  uint64_t clock = 0;
};

namespace {

Line* LineFor(SSContext* ctx, const LineKey& key) {
  if (ctx->lookupIndexes == nullptr) ctx->lookupIndexes = new SSLookupIndexes;
  SSLookupIndexes& all = *ctx->lookupIndexes;
  const uint32_t epoch = ctx->cells.storeEpoch;
  Line* slot = nullptr;
  for (auto& line : all.lines) {
    if (line->key == key) {
      slot = line.get();
      break;
    }
  }
  if (slot == nullptr) {
    if (all.lines.size() < kKeptLines) {
      all.lines.push_back(std::make_unique<Line>());
      slot = all.lines.back().get();
    } else {
      slot = std::min_element(all.lines.begin(), all.lines.end(), [](const auto& a, const auto& b) {
               return a->used < b->used;
             })->get();
    }
    slot->epoch = epoch - 1;  // not built yet
  }
  if (slot->epoch != epoch || !(slot->key == key)) {
    *slot = Line{};
    slot->key = key;
    slot->epoch = epoch;
    slot->indexable = Build(ctx, *slot);
  }
  slot->used = ++all.clock;
  return slot;
}

}  // namespace

SSLookupAnswer ssLookupIndexFind(SSContext* ctx, const lookup::Key& key, int32_t length,
                                 bool vertical, bool skipOthers, bool ignoreCase) {
  const SSArgDesc& d = ssArgDesc(ctx);
  if (length < kMinIndexedLength || !d.rangeWalk || ctx->whatIf.nesting > 0) return {};
  if (!key.isText && !std::isfinite(key.number)) return {};
  const SSRange& r = d.range;
  const LineKey lineKey{r.firstSheet, static_cast<int16_t>(vertical),
                        vertical ? r.firstColumn : r.firstRow,
                        vertical ? r.firstRow : r.firstColumn, length};
  const Line* line = LineFor(ctx, lineKey);
  if (!line->indexable) return {};
  const int32_t match =
      key.isText ? FindText(*line, key.text, ignoreCase) : FindNumber(*line, key.number);
  if (!skipOthers && line->firstError < match) return {true, -1, line->errorKind};
  if (match == kNone) return {true, -1, kBltNa};
  return {true, match, kBltOk};
}

void ssFreeLookupIndexes(SSContext* ctx) {
  delete ctx->lookupIndexes;
  ctx->lookupIndexes = nullptr;
}

}  // namespace gridwork
