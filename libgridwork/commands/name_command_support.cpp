// What the name and link commands share: the elements of A read by
// position, the current cell moved to an origin and put back on every way
// out, the journal records of names, and a link turned into a plain name.
#include <vector>

#include "commands/name_commands.h"
#include "formula/names/named_ranges.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

constexpr size_t kArgTextMax = 1025;

}  // namespace

std::string ssMoxTextArg(MoxData a, int i, size_t max) {
  if (!WqIsArray(a) || i >= WqArraySize(a) || !WqIsString(WqArrayElement(a, i))) return {};
  std::string text = WqStrPtrFromArray(a, i);
  if (text.size() > max) text.resize(max);
  return text;
}

bool ssMoxArgPresent(MoxData a, int i) {
  return WqIsArray(a) && i < WqArraySize(a) && WqArrayElement(a, i) != 0;
}

int32_t ssMoxIntArg(MoxData a, int i, int32_t absent) {
  return WqIsArray(a) && i < WqArraySize(a) && WqIsNumber(WqArrayElement(a, i))
             ? WqIntFromArray(a, i)
             : absent;
}

std::string ssMoxTrimmedName(MoxData a, int i) {
  std::string text = ssMoxTextArg(a, i, kArgTextMax);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  trim(buffer.data(), 2);
  return buffer.data();
}

SSOriginCell::SSOriginCell(SSContext* ctx) : ctx_(ctx) {}

void SSOriginCell::MoveTo(const SSCoord& cell) {
  if (ctx_->curWin == nullptr) return;
  if (window_ < 0) {
    window_ = ctx_->curWinNum;
    saved_ = ctx_->curWin->currentCell;
  }
  ctx_->curWin->currentCell = cell;
}

SSOriginCell::~SSOriginCell() {
  if (window_ >= 0 && window_ < ctx_->winCount) ctx_->windows[window_].currentCell = saved_;
}

void ssMoxNoteText(SSContext* ctx, const char* text) {
  const std::string kept = text != nullptr ? text : "";
  NoteObject(ctx, int(SSUndoRecord::kObject), 0, kept.c_str(),
             static_cast<int32_t>(kept.size() + 1));
}

void ssMoxNoteName(SSContext* ctx, int kind, uint32_t id) {
  NoteObject(ctx, kind, id, NameEntry(ctx, id), static_cast<int32_t>(sizeof(SSNameEntry)));
}

// The defined entry of a name (at most 1,025 characters of A[i]), or 20508.
uint32_t ssMoxDefinedName(SSContext* ctx, MoxData a, int i, bool withArgument) {
  const std::string text = ssMoxTextArg(a, i, kArgTextMax);
  const uint32_t id = GetNameID(ctx, text.c_str());
  if (id == 0) SSMoxAbort(ctx, kMsgNameNotDefined, withArgument ? text.c_str() : nullptr, nullptr);
  return id;
}

void ssMoxLocaliseLink(SSContext* ctx, uint32_t id) {
  SSNameEntry* e = NameEntry(ctx, id);
  if (e == nullptr || e->sourcePath == nullptr) return;
  // A plain name in every respect: no source, no serial, no option.
  TaskFree(OwnerTask(ctx), e->sourcePath);
  TaskFree(OwnerTask(ctx), e->sourceText);
  e->sourcePath = e->sourceText = nullptr;
  e->linkSerial = 0;
  e->flags &= ~nameflag::kUseExtAttrs;
  if (ctx->docGlobals->extLinkCount > 0) --ctx->docGlobals->extLinkCount;
  SSJVUpdateNameFlags(ctx);
}

}  // namespace gridwork
