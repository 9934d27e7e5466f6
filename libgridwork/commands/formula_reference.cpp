// Cycling the absolute markers of the references in the marked part of the
// formula being typed: relative, then both absolute, then the row only, then
// the column only, then relative again. The first reference of the span
// decides the next markers; every reference of the span takes them.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/tokenizer.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/formula_cells.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

// The longest marked span read (the work text of a reference list).
constexpr int kMaxSpan = kMoxRefTextMax + 1;

struct Markers {
  bool column, row;
};

// The markers that follow a reference's own.
Markers NextMarkers(Markers m) {
  if (!m.column && !m.row) return {true, true};
  if (m.column && m.row) return {false, true};
  if (m.row) return {true, false};
  return {false, false};
}

// One span reference: where it stands in the span, its cells, its markers.
struct SpanRef {
  int32_t start, end;  // [start, end) in the span
  SSCoord first, last;
  bool range;
  Markers markers;
};

void MarkSpan(SSEditLineRec* r, int start, int end) {
  r->marked = 1;
  r->markStart = start;
  r->markEnd = end;
}

}  // namespace

std::string ssGetRef(SSContext* ctx, SSCoord first, SSCoord last, bool range, bool columnAbs,
                     bool rowAbs, int16_t currentSheet) {
  auto corner = [&](SSCoord at) {
    std::string s = at.sheet != currentSheet ? getplatestr(ctx, at.sheet, false) : "";
    if (columnAbs) s += '$';
    s += getcolstr(ctx, at.column);
    if (rowAbs) s += '$';
    return s + getrowstr(ctx, at.row, kRowPlain);
  };
  return range ? corner(first) + ".." + corner(last) : corner(first);
}

void SSMoxFormulaReference(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || !EditIsOpen(ctx->edit)) return;
  const bool inCell = WinFlag(w, SSWinFlag::kInCellEditing);
  SSEditLineRec* primary = inCell ? &w->inCellEditor : EditLineOf(w);
  SSEditLineRec* secondary = inCell ? EditLineOf(w) : &w->inCellEditor;
  if (primary->marked == 0) return;
  const int spanStart = primary->markStart, spanEnd = primary->markEnd;  // inclusive
  const int textLength = static_cast<int>(std::strlen(primary->text));
  if (spanStart < 0 || spanEnd < spanStart || spanEnd >= textLength ||
      spanEnd - spanStart + 1 > kMaxSpan || textLength > kMoxRefTextMax)
    return;
  // The other editor follows only while it holds the same text.
  std::vector<SSEditLineRec*> editors{primary};
  if (secondary != primary && std::strcmp(secondary->text, primary->text) == 0)
    editors.push_back(secondary);

  std::vector<char> span(primary->text + spanStart, primary->text + spanEnd + 1);
  span.push_back('\0');
  const SSCoord origin = ssMoxOrigin(ctx);
  auto cs = std::make_unique<SSCompileState>();
  cs->ctx = ctx;
  cs->text = span.data();
  cs->length = static_cast<int32_t>(span.size() - 1);
  cs->originColumn = origin.column;
  cs->originRow = origin.row;
  cs->originSheet = origin.sheet;
  std::memset(cs->store, 0, sizeof cs->store);
  for (SSEditLineRec* r : editors) ClearEditLineMarks(ctx, r, 1);
  try {
    SSFpRecovery recovery(ctx, kFpCompiler);
    GetToks(cs.get());
  } catch (const std::exception&) {
    // A lexer error: the text stays, its span is marked again.
    for (SSEditLineRec* r : editors) SelectEditLineText(ctx, r, spanStart, spanEnd);
    return;
  }

  std::vector<SpanRef> refs;
  for (size_t i = 0; i < cs->main.size(); ++i) {
    const SSToken* t = cs->main[i];
    const auto type = TokType(t);
    if (type != SSTokenType::kCellRef && type != SSTokenType::kRange) continue;
    int32_t end = cs->length;
    for (size_t j = i + 1; j < cs->main.size(); ++j)
      if (cs->main[j]->ordinal >= 0) {
        end = cs->PositionOf(cs->main[j]);
        break;
      }
    SpanRef ref{cs->PositionOf(t), end, {}, {}, type == SSTokenType::kRange, {}};
    if (ref.range) {
      const auto tok = TokLoad<SSRangeRefTok>(t);
      SSRange r{};
      RngFromRef(ctx, &r, &tok, &origin);
      ref.first = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
      ref.last = SSCoord{r.lastRow, r.lastColumn, r.lastSheet};
      ref.markers = {tok.words[3] != 0, tok.words[4] != 0};
    } else {
      const auto tok = TokLoad<SSCellRefTok>(t);
      CoordFromRef(ctx, &ref.first, &tok, &origin);
      ref.last = ref.first;
      ref.markers = {tok.columnAbs != 0, tok.rowAbs != 0};
    }
    if (ref.end > ref.start) refs.push_back(ref);
  }
  cs.reset();

  int32_t delta = 0;
  if (!refs.empty()) {
    const Markers next = NextMarkers(refs.front().markers);
    for (const SpanRef& ref : refs) {
      const std::string text =
          ssGetRef(ctx, ref.first, ref.last, ref.range, next.column, next.row, origin.sheet);
      for (SSEditLineRec* r : editors) {
        MarkSpan(r, spanStart + ref.start + delta, spanStart + ref.end + delta - 1);
        LoadEditLine(ctx, r, text.c_str());
      }
      delta += static_cast<int32_t>(text.size()) - (ref.end - ref.start);
    }
  }
  for (SSEditLineRec* r : editors) {
    SelectEditLineText(ctx, r, spanStart, spanEnd + delta);
    r->cursor = static_cast<int16_t>(spanStart);
  }
  ssJavaSelectionNotify(ctx);
}

namespace cmdentry {
MoxData SSMoxFormulaReference(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxFormulaReference(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
