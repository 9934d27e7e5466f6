// The selection as display text for the dialogs and the express line: the
// marks of a kind joined by commas (with the current cell first when no
// mark holds it), one mark, and the whole-row and whole-column descriptors.
// Pieces come from the range-text routine in its full form (with the sheet
// prefix, at most 512 characters a range).
#include "interaction/selection_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_text.h"
#include "model/cell_store.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_overlap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

constexpr int kRangeText = 512;

int emit(const std::string& s, char* text, int room) {
  const size_t n = std::min(s.size(), static_cast<size_t>(std::max(room, 0)));
  std::memcpy(text, s.data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

int DspRstMarked(SSContext* ctx, int kind, int first, char* text, int room) {
  text[0] = '\0';
  SetFlag(ctx, ctxflag::kExtendMode, false);
  if (!ctx->curWin) return 0;
  const SSCoord current = ctx->curWin->currentCell;
  bool cover = kind == 0 || kind == 1;
  int left = room;
  std::string joined;
  for (int p = 0, seen = 0, n = NthMark(ctx, 0, 0); p < n; ++p) {
    if (!MarkIsOfKind(ctx, p, kind) || seen++ < first) continue;
    SSRange m{};
    GetMark(ctx, 0, p, &m);
    if (cover && CoordInRng(ctx, &current, &m)) cover = false;
    char piece[kRangeText] = {};
    DspOneRange(ctx, &m, piece, sizeof piece);
    const int length = static_cast<int>(std::strlen(piece)) + (joined.empty() ? 0 : 1);
    if (!joined.empty()) joined += ',';
    joined += piece;
    left -= length;
    if (left < 0) {
      bellmsg(ctx, kMsgSelectionTooLong);
      return 0;
    }
  }
  if (cover) {
    const std::string cell = getstrcord(ctx, current);
    left -= static_cast<int>(cell.size()) + 1;
    if (left > 0) return emit(joined.empty() ? cell : cell + "," + joined, text, room);
  }
  return emit(joined, text, room);
}

int DspOneMark(SSContext* ctx, int kind, int n, char* text, int room) {
  text[0] = '\0';
  SSRange m{};
  if (GetMark(ctx, kind, n, &m) == 0) return DspOneRange(ctx, &m, text, room);
  if (kind != 1 || !ctx->curWin) return 0;
  emit(getstrcord(ctx, ctx->curWin->currentCell), text, room);
  return 1;
}

int TellDescriptors(SSContext* ctx, char* text, int room) {
  const int rows = DspRstMarked(ctx, 3, 0, text, room);
  if (rows == 0) return DspRstMarked(ctx, 2, 0, text, room);
  if (rows >= room) return rows;
  text[rows] = ',';
  text[rows + 1] = '\0';
  const int columns = DspRstMarked(ctx, 2, 0, text + rows + 1, room - rows - 1);
  if (columns == 0) {
    text[rows] = '\0';
    return rows;
  }
  return rows + 1 + columns;
}

int TellMarked(SSContext* ctx, int kind, char* text, int room) {
  const int length =
      kind == 4 ? TellDescriptors(ctx, text, room) : DspRstMarked(ctx, kind, 0, text, room);
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kMarksRedisplay);
  return length;
}

}  // namespace gridwork
