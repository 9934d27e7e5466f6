// The checks every menu query passes before its index's rule (sheet lock,
// cell editing, local-copy writing, read-only and second windows), the
// selection state shared by one request stamp, and the comparisons the
// font, size and zoom items answer with.
#include "interaction/command_status.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "display/formats/range_state.h"
#include "display/sheet_locks.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "formula/range_lists.h"
#include "host/tasks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/message_loop.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/instance_registry.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// Index ranges, inclusive.
struct Span {
  int16_t first, last;
};

// Both this list and the edit-mode list become lookup tables at compile time, so the order of
// entries has no effect. The highest index here is 450.
constexpr Span kSheetLockList[] = {
    {6, 6},     {10, 10},   {34, 34},   {46, 46},   {125, 126}, {128, 128}, {130, 130}, {133, 135},
    {148, 148}, {150, 152}, {154, 155}, {176, 176}, {178, 178}, {182, 182}, {265, 270}, {273, 278},
    {280, 282}, {289, 289}, {297, 297}, {299, 299}, {304, 317}, {319, 325}, {327, 328}, {330, 332},
    {337, 339}, {372, 372}, {375, 420}, {424, 425}, {428, 428}, {431, 450},
};

constexpr int16_t kEditModeList[] = {
    4,   5,   7,   8,   9,   26,  27,  33,  34,  35,  36,  10,  42,  43,  40,  41,  106,
    107, 110, 111, 112, 113, 114, 115, 117, 118, 116, 119, 120, 121, 136, 137, 138, 139,
    140, 142, 143, 145, 146, 147, 156, 157, 159, 160, 162, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 193, 196, 195,
    199, 200, 45,  207, 208, 209, 210, 212, 213, 214, 215, 216, 217, 218, 222, 223, 224,
    225, 226, 233, 234, 235, 236, 237, 238, 239, 240, 241, 243, 244, 245, 247, 249, 250,
    251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 279, 281, 282, 283, 284, 285, 286,
    287, 288, 290, 291, 292, 293, 294, 295, 296, 298, 299, 300, 301, 317, 303, 450,
};
// The expected length is fixed here, so adding or dropping an entry stops the build until this
// count is changed with it.
static_assert(std::size(kEditModeList) == 135);

constexpr int kLocalCopyIndex = 29;
// Size of both lookup tables. A listed index must stay below it; a larger one would index past the
// array during constant evaluation, which the compiler rejects.
constexpr int kIndexLimit = 512;

// One membership bitmap per list, built at compile time.
template <size_t N>
constexpr std::array<bool, kIndexLimit> SpanBits(const Span (&spans)[N]) {
  std::array<bool, kIndexLimit> bits{};
  for (const Span& s : spans)
    for (int i = s.first; i <= s.last; ++i) bits[static_cast<size_t>(i)] = true;
  return bits;
}
template <size_t N>
constexpr std::array<bool, kIndexLimit> ListBits(const int16_t (&list)[N]) {
  std::array<bool, kIndexLimit> bits{};
  for (int16_t i : list) bits[static_cast<size_t>(i)] = true;
  return bits;
}
constexpr auto kLockedBits = SpanBits(kSheetLockList);
constexpr auto kEditBits = ListBits(kEditModeList);

// The range test comes before the lookup, so a negative index or one of 512 and above counts as
// not listed instead of reading outside the table.
bool In(const std::array<bool, kIndexLimit>& bits, int index) {
  return index >= 0 && index < kIndexLimit && bits[static_cast<size_t>(index)];
}

bool OneOf(int index, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// The module's first macro id, asked once per process.
int32_t ModuleStart(SSContext* ctx) {
  // The static is initialised by the first call, with that call's context; later calls return the
  // stored id and ignore ctx.
  static const int32_t start = SSMoxMacroId(ctx, 0);
  return start;
}

}  // namespace

// Both conditions must hold: on a locked sheet index 151 gives 1 through the range {150, 152},
// while 153 gives 0. The 1 is the value of kCmdGreyed.
int ssGreyMBItemsWhenSheetLocked(SSContext* ctx, int index, const SSCoord& cell) {
  return isSheetLocked(ctx, cell.sheet) && In(kLockedBits, index) ? 1 : 0;
}

// The first check that applies decides, and the index's rule runs only when none does. A greyed
// answer from here therefore never refreshes the selection state.
int ssCmdStatusOf(SSContext* ctx, int32_t stamp, int index, int32_t hostWindow) {
  // The checks below dereference curWin, so this test has to stay first.
  if (!ctx->curWin) return kCmdAvailable;
  if (ssGreyMBItemsWhenSheetLocked(ctx, index, ctx->curWin->currentCell)) return kCmdGreyed;
  if (EditIsOpen(ctx->edit) && In(kEditBits, index)) return kCmdGreyed;
  if (TestFlag(ctx, ctxflag::kLocalizeLinks) && index == kLocalCopyIndex) return kCmdGreyed;
  // Window 0 is handled here; further windows grey the same three indexes in the test below,
  // whether or not the document is read-only.
  if (TestFlag(ctx, ctxflag::kReadOnly) && ctx->curWinNum == 0 && OneOf(index, {29, 186, 194}))
    return kCmdGreyed;
  if (ctx->winCount >= 2) {
    // The host may ask about a window other than the current one. SetNewSSXWin is called for it
    // before the curWinNum test and the rule, which both work on the current window. A negative
    // lookup result leaves the current window as it is, and nothing here switches back afterwards.
    if (hostWindow != ctx->curWin->hostWindow) {
      const int i = SSWinIdxFromATMWin(ctx, hostWindow);
      if (i >= 0) SetNewSSXWin(ctx, ctx->windows[i].xWindow, 0);
    }
    if (ctx->curWinNum != 0 && OneOf(index, {29, 141, 186, 194, 228})) return kCmdGreyed;
  }
  return ssCmdRule(ctx, stamp, index, hostWindow);
}

// The selection text is rebuilt on every call, while the formatting state behind it is computed
// once per stamp.
void ssRefreshMenuState(SSContext* ctx, int32_t stamp) {
  SSMenuStatus& m = ctx->ui.menuStatus;
  LoadOneDefault(ctx, 1, m.selection, static_cast<int>(sizeof m.selection) - 1);
  // With no selection text the current cell stands in as a one-cell range. Rows come first in the
  // initialiser: column 2, row 5, sheet 0 becomes {5, 5, 2, 0, 2, 0}.
  if (m.selection[0] == '\0' && ctx->curWin) {
    const SSCoord c = ctx->curWin->currentCell;
    const SSRange one{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
    getrngstr(ctx, m.selection, sizeof m.selection, one);
  }
  // stateValid is tested as well, because before the first computation the stored stamp could
  // happen to equal the requested one.
  if (m.stateValid && stamp == m.stamp) return;
  m.stamp = stamp;
  m.stateValid = true;
  std::string text = m.selection;
  // With this switch on, the state describes the current cell alone; m.selection keeps the text of
  // the whole selection.
  if (SSUseOpenCellForRanges && ctx->curWin) {
    const SSCoord c = ctx->curWin->currentCell;
    text = getrngstr(ctx, SSRange{c.row, c.row, c.column, c.sheet, c.column, c.sheet});
  }
  // The parsed list is needed only while the state is filled in, and is released here.
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  ssGetRangeState(ctx, list, &m.state);
  ssFreeRngList(ctx, list);
}

int IsSameTypeface(SSContext* ctx, const char* family) {
  const int32_t face = ctx->ui.menuStatus.state.face;
  const SSFaceTable& t = ctx->docGlobals->faceTable;
  // The bounds and null tests protect the table read, so a face number outside them answers "off".
  // The name comparison is exact, including case.
  return face >= 1 && face <= 255 && face < t.count && t.names[face] &&
                 std::strcmp(t.names[face], family) == 0
             ? kCmdOptionOn
             : kCmdOptionOff;
}

int IsSamePointSize(SSContext* ctx, int size) {
  const int32_t s = ctx->ui.menuStatus.state.size;
  // A size outside 1 to 254 never matches, even when the asked size is the same number: 12 against
  // 12 is on, 255 against 255 is off.
  return s >= 1 && s <= 254 && s == size ? kCmdOptionOn : kCmdOptionOff;
}

int IsSameZoomFactor(SSContext* ctx, int percent) {
  return ctx->docGlobals->zoom == percent ? kCmdOptionOn : kCmdOptionOff;
}

int IsCustomZoomFactor(SSContext* ctx) {
  // These are the values of kZooms348 in command_status_rules.cpp, and the two lists must change
  // together. At zoom 110 the nine fixed items are off and the custom item is on; at 120 it is the
  // reverse for one of them.
  return OneOf(ctx->docGlobals->zoom, {40, 60, 80, 100, 120, 150, 200, 300, 400}) ? kCmdOptionOff
                                                                                  : kCmdOptionOn;
}

int ssHasNames(SSContext* ctx, int kind) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  if (list == 0) return 0;
  for (int32_t i = 0, n = zSizeArray(ctx, list); i < n; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSNameEntry* e = NameEntry(ctx, id);
    // Entries that cannot be resolved or are flagged undefined do not count as names.
    if (!e || (e->flags & nameflag::kUndefined)) continue;
    const bool link = e->sourcePath && *e->sourcePath;
    // Kind 3 accepts any entry. Otherwise the comparison pairs kind 2 with entries that have a
    // source path and kind 1 with those that have none; the first match ends the search.
    if (kind == 3 || (kind == 2) == link) return 1;
  }
  return 0;
}

}  // namespace gridwork

extern "C" int SSCmdStatus(void*, int32_t stamp, void*, int32_t macroId, int32_t hostWindow) {
  using namespace gridwork;
  SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  if (!ctx) return kCmdAvailable;
  const int32_t start = ModuleStart(ctx);
  if (macroId < start) return kCmdAvailable;
  // With a first id of 1000, macro 1045 becomes index 45. There is no upper check: a large index
  // is in neither list and matches no rule, so it comes out available.
  return ssCmdStatusOf(ctx, stamp, macroId - start, hostWindow);
}

extern "C" void SSUpdateMenuBarInfo(int32_t value) {
  gridwork::SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  // The cast keeps the low 16 bits, so 70000 is stored as 4464.
  if (ctx && ctx->curWin) ctx->curWin->menuBarState = static_cast<int16_t>(value);
}
